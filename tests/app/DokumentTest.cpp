/*
 * Runs the document's commands with scripted dialog answers and checks what they leave behind: the
 * record in memory, the files on disk, the stored settings, the undo stack and the log of dialogs
 * shown. A test queues button answers in dialoger.svar and file names in dialoger.filer, gives a
 * command and then reads dialoger.logg. Both queues are used up from the front, so answers must
 * stand in the order the questions come. Table-driven tests keep one document for all their rows,
 * so a row starts by discarding the previous row's changes and clearing the log. The calculation
 * is checked against the command-line tool run on the same file.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QProcess>
#include <QSettings>
#include <cstring>
#include <filesystem>
#include <functional>

#include "app/ResultatModeller.h"
#include "support/DokumentFixtur.h"
#include "app/Version.h"

using namespace skenbrus;
using namespace skenbrus::test;
using Svar = Dialogtjanst::Svar;

namespace {

// The document is already started when a test body begins. A test that needs a setting in place
// before the start builds its own DokumentFixtur instead.
class DokumentTest : public ::testing::Test, public DokumentFixtur {
protected:
    void SetUp() override { dok().Starta(); }

    // A new project, discarding any unsaved changes.
    void nytt() {
        // Queued at the front so that Ny's question takes it and answers the test has queued stay
        // for later. Queued only when there are changes, since otherwise no question comes and the
        // No would answer some later one.
        if (dok().dataAndrad()) dialoger.svar.push_front(Svar::Nej);
        // A failed ASSERT in a helper leaves only the helper: the test body goes on after it.
        ASSERT_TRUE(dok().Ny());
        dialoger.logg.clear();
    }
    // A small edit through the document, as the windows make one.
    void redigera() {
        // Writing through p() goes straight into the record, so the document learns of the edit
        // only from the MarkeraAndrad call that follows.
        p().TagLangd[1] += 10;
        dok().MarkeraAndrad();
    }
    // Compares raw bytes, so a difference counts wherever it is in the record, also in segments
    // and trains beyond the numbers in use.
    bool projektLika(const ProjektRec& a, const ProjektRec& b) {
        return std::memcmp(&a, &b, sizeof a) == 0;
    }
    // Makes a save to fil fail, whoever runs the tests (root ignores file
    // permissions): a folder takes the file's place. Returns what it held.
    std::string gorOskrivbar(const QString& fil) {
        // Read before the file is removed, since the caller needs the contents to put the file
        // back.
        const std::string innehall = LasFil(fil.toStdString());
        QFile::remove(fil);
        QDir().mkpath(fil);
        return innehall;
    }
    // Undoes gorOskrivbar. It must run before the file is read or opened again. rmdir removes only
    // an empty folder, so this relies on the failed save having left nothing inside.
    void aterstall(const QString& fil, const std::string& innehall) {
        QDir().rmdir(fil);
        SkrivFil(fil.toStdString(), innehall);
    }
};

// Reads a file independently of the open document, to see what a save really wrote. EXPECT is used
// because ASSERT cannot stand in a function that returns a value; after a failed read the test
// goes on with whatever the record then holds.
ProjektRec lasFil(const QString& fil) {
    ProjektRec p;
    StartVarden(p, "");
    EXPECT_EQ(LasProjekt(fil.toStdString(), p).status, LasResultat::Status::Ok);
    return p;
}

}  // namespace

// ---- Start-up and settings ----

TEST_F(DokumentTest, FirstStartWritesTheDefaultsButNoFolder) {
    // Read through a QSettings object of its own, so that the keys and their text form are checked
    // and not what installningar makes of them.
    QSettings ini(iniFil, QSettings::IniFormat);
    EXPECT_EQ(ini.value("Skenbrus/Segment").toString(), "1");
    EXPECT_EQ(ini.value("Skenbrus/Land").toString(), "Sverige");
    EXPECT_EQ(ini.value("Debug/Ekvivalent").toString(), "0");
    EXPECT_EQ(ini.value("Debug/Max").toString(), "0");
    EXPECT_FALSE(ini.contains("Skenbrus/CurrentDir"));
    EXPECT_FALSE(dok().dataAndrad());
    // The empty brackets are the place of the file name. With no folder stored, no path stands
    // before them.
    EXPECT_EQ(dok().rubrik(), "Skenbrus - [] - " + VersionText());
    EXPECT_TRUE(dialoger.logg.empty());
}

TEST(DokumentStart, StoredCountryDecidesNationality) {
    struct Fall {
        const char* land;
        // The name must match exactly: "norge" in lower case and "Sverige " with a trailing blank
        // both end as 2, the same code as Finland.
        int kod;
    } fall[] = {{"Norge", 0}, {"Sverige", 1}, {"Finland", 2}, {"norge", 2}, {"Sverige ", 2}};
    for (const auto& f : fall) {
        // A fresh fixture for each row, because the country has to be stored before Starta reads
        // it and one row's project must not carry over to the next.
        DokumentFixtur fx;
        fx.installningar->SkrivText("Skenbrus", "Land", f.land);
        fx.dok().Starta();
        EXPECT_EQ(fx.dok().land(), f.kod) << f.land;
        EXPECT_EQ(fx.p().Land, f.kod) << f.land;
        for (int t = 1; t <= 6; ++t) EXPECT_EQ(fx.p().Nationalitet[t], f.kod) << f.land;
    }
}

TEST_F(DokumentTest, ChoosingTheTickedCountryWritesNothing) {
    // With the file gone, even a write of the same value would show, as it would create the file
    // again. Country 1 is the one ticked after a first start.
    QFile::remove(iniFil);
    dok().ValjLand(1);
    EXPECT_FALSE(QFile::exists(iniFil));
    EXPECT_FALSE(dok().dataAndrad());
    dok().ValjLand(0);
    EXPECT_EQ(installningar->Land(), "Norge");
    EXPECT_EQ(p().Land, 0);
    EXPECT_EQ(p().Nationalitet[1], 1) << "existing trains keep their catalogue";
    EXPECT_TRUE(dok().dataAndrad()) << "Land is stored in the project file";
}

TEST(DokumentStart, FirstActivationReadsTheArgumentOnce) {
    DokumentFixtur fx;
    fx.dok().Starta();
    const QString fil = fx.exempel("dubbelspar.skv");
    // Activation moves the whole process to the project's folder, so the old working directory is
    // kept here and put back at the end for the tests that follow.
    const QString fore = QDir::currentPath();
    fx.dok().ForstaAktivering(fil);
    EXPECT_EQ(fx.dok().aktuellFil(), QFileInfo(fil).absoluteFilePath());
    EXPECT_EQ(fx.p().AntalDelstrackor, 3);
    EXPECT_TRUE(fx.dok().rubrik().contains("[dubbelspar.skv]"));
    EXPECT_EQ(QDir::currentPath(), QFileInfo(fil).absolutePath());
    // Opening from the argument changes the working directory but stores no folder, unlike opening
    // through the dialog.
    EXPECT_FALSE(fx.installningar->Finns("Skenbrus", "CurrentDir"));
    // A second activation reads nothing.
    fx.p().AntalTag = 2;
    // The number of trains set by hand is the marker: reading the file again would replace it.
    fx.dok().ForstaAktivering(fil);
    EXPECT_EQ(fx.p().AntalTag, 2);
    QDir::setCurrent(fore);
}

// ---- Open ----

TEST_F(DokumentTest, OpenWithUnsavedChangesAsksAndFollowsTheAnswer) {
    const QString gammal = exempel("enkel.skv");
    const QString ny = exempel("dubbelspar.skv");
    // oppnad is the expected return value of Hamta, and sparad tells whether the edit must be
    // found on disk. In the row where the answer is Yes but the save fails, neither happens: a
    // failed save stops the opening, so the edits are not lost.
    struct Fall {
        bool harFil;
        Svar svar;
        bool sparaMisslyckas;
        bool oppnad;
        bool sparad;
    } fall[] = {
        {true, Svar::Ja, false, true, true},   {true, Svar::Nej, false, true, false},
        {true, Svar::Avbryt, false, false, false}, {true, Svar::Ja, true, false, false},
        // A project never saved is asked about too; Yes saves it under a name.
        {false, Svar::Ja, false, true, true},  {false, Svar::Nej, false, true, false},
        {false, Svar::Avbryt, false, false, false},
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(::testing::Message() << f.harFil << " " << int(f.svar) << " " << f.sparaMisslyckas);
        dialoger.logg.clear();
        nytt();
        QString sparadSom = sokvag("namnlos.skv");
        // Removed first, so that a file left by an earlier row cannot pass for this row's save.
        QFile::remove(sparadSom);
        if (f.harFil) {
            ASSERT_TRUE(dok().HamtaFil(gammal));
        }
        redigera();
        const ProjektRec redigerad = p();
        const QString fore = dok().aktuellFil();
        dialoger.svar = {f.svar};
        if (!f.harFil) dialoger.filer = {sparadSom};
        std::string innehall;
        if (f.sparaMisslyckas) innehall = gorOskrivbar(gammal);
        // The open dialog comes before the question about changes, so its answer goes first. For a
        // project never saved the queue is then dubbelspar.skv, namnlos.skv: the first is the file
        // to open, the second the name that the Yes saves under.
        dialoger.filer.push_front(ny);
        EXPECT_EQ(dok().Hamta(), f.oppnad);
        // Put back before the checks below read the file and before the next row opens it.
        if (f.sparaMisslyckas) aterstall(gammal, innehall);

        const QString fraga = f.harFil ? "Vill du spara ändringar i enkel.skv?" : "Vill du spara ändringar?";
        EXPECT_TRUE(dialoger.fragat(fraga));
        if (f.oppnad) {
            EXPECT_EQ(dok().aktuellFil(), QFileInfo(ny).absoluteFilePath());
            EXPECT_EQ(p().AntalDelstrackor, 3);
            EXPECT_FALSE(dok().dataAndrad());
        } else {
            EXPECT_EQ(dok().aktuellFil(), fore);
            // A stopped opening must leave the edited record byte for byte as it was, not merely
            // keep the file name.
            EXPECT_TRUE(projektLika(p(), redigerad));
            EXPECT_TRUE(dok().dataAndrad());
        }
        if (f.sparaMisslyckas) {
            EXPECT_TRUE(dialoger.typer().contains("Fel"));
        }
        if (f.sparad) {
            const QString mal = f.harFil ? gammal : sparadSom;
            // Compared with this row's own copy and not with a fixed number, because the rows
            // build on each other: the first row saves its edit, so later rows open a file whose
            // train is already 10 longer.
            EXPECT_EQ(lasFil(mal).TagLangd[1], redigerad.TagLangd[1]);
        } else if (f.harFil) {
            EXPECT_NE(lasFil(gammal).TagLangd[1], redigerad.TagLangd[1]);
        }
    }
}

TEST_F(DokumentTest, OpenRefusals) {
    // Cancelled dialog, a file that does not exist, a file too short to be a project.
    dialoger.filer = {""};
    // An empty file name stands for a cancelled dialog. The log then holds the open dialog alone,
    // so cancelling gives no message.
    EXPECT_FALSE(dok().Hamta());
    EXPECT_EQ(dialoger.typer(), QStringList({"OppnaProjekt"}));

    dialoger.logg.clear();
    dialoger.filer = {sokvag("finns-inte.skv")};
    EXPECT_FALSE(dok().Hamta());
    EXPECT_TRUE(dialoger.fragat("Du måste välja en giltig skenbrus-databasfil!"));

    const QString forra = exempel("enkel.skv");
    ASSERT_TRUE(dok().HamtaFil(forra));
    // Record and title are taken before the refused read, to show that a file turned down leaves
    // no trace in the open project.
    const ProjektRec fore = p();
    const QString rubrik = dok().rubrik();
    SkrivFil(mapp / "kort.skv", std::string(4211, '\0'));
    dialoger.logg.clear();
    EXPECT_FALSE(dok().HamtaFil(sokvag("kort.skv")));
    EXPECT_TRUE(dialoger.fragat("kort.skv är ingen giltig skenbrusfil!"));
    EXPECT_EQ(dialoger.logg.front().typ, "Varning");
    // The refused file does not become current: saving writes the previous file.
    EXPECT_EQ(dok().aktuellFil(), QFileInfo(forra).absoluteFilePath());
    EXPECT_EQ(dok().rubrik(), rubrik);
    EXPECT_TRUE(projektLika(p(), fore));
    EXPECT_TRUE(dok().Spara());
    EXPECT_EQ(LasFil(mapp / "kort.skv"), std::string(4211, '\0'));
}

TEST_F(DokumentTest, OpenStoresTheFolderAndTheRecentList) {
    const QString fil = exempel("enkel.skv");
    dialoger.filer = {fil};
    ASSERT_TRUE(dok().Hamta());
    // The folder is stored with native separators and without a final slash; the title checked
    // below adds the slash itself.
    EXPECT_EQ(installningar->CurrentDir(), QDir::toNativeSeparators(mapp.sokvag().c_str()));
    dialoger.filer = {""};
    dok().Hamta();
    // The log entry of an open dialog carries the folder it was started in, which must now be the
    // stored one.
    EXPECT_EQ(dialoger.logg.back(), (TestDialogtjanst::Post{"OppnaProjekt", installningar->CurrentDir()}));
    EXPECT_EQ(dok().senasteProjekt(), QStringList({QFileInfo(fil).absoluteFilePath()}));
    EXPECT_EQ(dok().rubrik(), "Skenbrus  " + QDir::toNativeSeparators(mapp.sokvag().c_str()) + "/ - [enkel.skv] - " +
                                  VersionText());

    // Six projects: the oldest drops off, the newest comes first.
    for (int i = 0; i < 6; ++i) {
        const QString f = sokvag("p" + std::to_string(i) + ".skv");
        QFile::copy(fil, f);
        // Together with enkel.skv, seven names go through a list of five: enkel.skv and p0 fall
        // out, and p5, p4, p3, p2, p1 remain. Index 2 used below is therefore p3.
        ASSERT_TRUE(dok().HamtaFil(f));
    }
    const QStringList senaste = dok().senasteProjekt();
    ASSERT_EQ(senaste.size(), 5);
    EXPECT_TRUE(senaste.front().endsWith("p5.skv"));
    EXPECT_TRUE(senaste.back().endsWith("p1.skv"));

    // A recent project that has gone says that it no longer exists and
    // leaves the list; the others keep their order.
    QFile::remove(sokvag("p3.skv"));
    dialoger.logg.clear();
    EXPECT_FALSE(dok().HamtaFil(senaste[2]));
    // The whole log is compared, so this message must come alone, without the general one about
    // choosing a valid file.
    EXPECT_EQ(dialoger.logg, (std::vector<TestDialogtjanst::Post>{
                                 {"Meddelande", "Filen " + QDir::toNativeSeparators(senaste[2]) + " finns inte längre."}}));
    QStringList utan = senaste;
    utan.removeAt(2);
    EXPECT_EQ(dok().senasteProjekt(), utan);
    // Once gone from the list, the name is like any other missing file.
    dialoger.logg.clear();
    EXPECT_FALSE(dok().HamtaFil(senaste[2]));
    EXPECT_EQ(dialoger.logg.back().text, "Du måste välja en giltig skenbrus-databasfil!");
}

// ---- Save, save as, new ----

// The file holds the time of the save that wrote it, as the record in
// memory does; undo and redo keep the stamp that is in the file.
TEST_F(DokumentTest, SaveWritesTheStampOfThisSave) {
    dialoger.filer = {sokvag("a")};
    ASSERT_TRUE(dok().SparaSom());
    EXPECT_EQ(dok().aktuellFil(), QFileInfo(sokvag("a.skv")).absoluteFilePath()) << "the default extension";
    EXPECT_FALSE(dok().dataAndrad());
    EXPECT_EQ(lasFil(sokvag("a.skv")).SenasteUppdatering.vy(), p().SenasteUppdatering.vy());
    // Puts a known text in the stamp, so that it shows whether the save replaced it both in memory
    // and in the file.
    dok().Andra("Ändra", [](ProjektRec& q) {
        q.TagLangd[1] += 10;
        q.SenasteUppdatering.satt("stampel-ett");
    });
    ASSERT_TRUE(dok().Spara());
    const ProjektRec fil = lasFil(sokvag("a.skv"));
    EXPECT_NE(p().SenasteUppdatering.vy(), "stampel-ett");
    EXPECT_EQ(fil.SenasteUppdatering.vy(), p().SenasteUppdatering.vy()) << "this save's stamp";
    EXPECT_EQ(std::memcmp(&fil, &p(), sizeof fil), 0) << "the file holds the record";
    EXPECT_FALSE(dok().dataAndrad());
    // Undone and redone, the record is the one in the file again.
    dok().angra().undo();
    // The edit being redone was made while the stamp was "stampel-ett". If redo brought back that
    // record unaltered, it would differ from the file while the project counted as unchanged.
    dok().angra().redo();
    EXPECT_EQ(std::memcmp(&fil, &p(), sizeof fil), 0);
    EXPECT_FALSE(dok().dataAndrad());
}

// The list of receiver heights belongs to the project: it goes with an
// unnamed project to the file it is saved as, and a new project starts
// without it.
TEST_F(DokumentTest, HeightsListGoesWithTheProjectToItsFile) {
    dok().SattMottagarHojder({1.5, 4.5});
    // A project file cannot hold the heights: saved as a study.
    dialoger.filer = {sokvag("hojder.skvu")};
    ASSERT_TRUE(dok().SparaSom());
    // sparaTyper holds the file types the save dialog was offered. Having a list of heights makes
    // it the study types.
    EXPECT_EQ(dialoger.sparaTyper, Dialogtjanst::Filtyper::Utredning);
    ASSERT_TRUE(dok().Ny());
    EXPECT_TRUE(dok().mottagarHojder().empty());
    ASSERT_TRUE(dok().HamtaFil(sokvag("hojder.skvu")));
    EXPECT_EQ(dok().mottagarHojder(), (std::vector<double>{1.5, 4.5}));
}

TEST_F(DokumentTest, SaveFailuresKeepTheWork) {
    // Save as into a folder that does not exist.
    redigera();
    // The target folder is missing, so the command is refused with its own message and the project
    // stays without a file name.
    dialoger.filer = {sokvag("saknas/x.skv")};
    EXPECT_FALSE(dok().SparaSom());
    EXPECT_TRUE(dialoger.fragat("Du måste spara filen i en existerande katalog!"));
    EXPECT_TRUE(dok().aktuellFil().isEmpty());
    // A target that cannot be written (a folder): the error, the flag and the stamp stay.
    QDir(mapp.sokvag().c_str()).mkdir("mapp.skv");
    // Copied into a string, because the record it is read from is the very thing a failing save
    // might change.
    const std::string stampel(p().SenasteUppdatering.vy());
    dialoger.filer = {sokvag("mapp.skv")};
    EXPECT_FALSE(dok().SparaSom());
    EXPECT_TRUE(dialoger.typer().contains("Fel"));
    EXPECT_TRUE(dok().dataAndrad());
    EXPECT_TRUE(dok().aktuellFil().isEmpty());
    EXPECT_EQ(p().SenasteUppdatering.vy(), stampel);
}

// Another program writes the current file after it was opened: saving over
// it asks first; No leaves the file and the open project as they are and
// the project still changed. A file that changed nowhere but on this
// program's own save is saved without a question.
TEST_F(DokumentTest, SavingOverAnotherProgramsVersionAsksFirst) {
    const QString Fraga = "Filen har ändrats av ett annat program sedan den öppnades. Vill du skriva över den?";
    const QString fil = exempel("enkel.skv");
    ASSERT_TRUE(dok().HamtaFil(fil));
    redigera();
    // Two saves in a row: after the first, the document must take the file it has just written as
    // the known version, or the second would ask about its own change.
    ASSERT_TRUE(dok().Spara());
    redigera();
    ASSERT_TRUE(dok().Spara());
    EXPECT_TRUE(dialoger.logg.empty()) << "unchanged on disk: no question";

    struct Fall {
        const char* namn;
        std::function<void()> andra;  // what the other program does
        std::function<bool()> spara;  // the command that saves over the file
        Svar svar;
        bool sparat;
    };
    // A readable project that differs in the number of trains, so the other program's version is a
    // valid file and not a damaged one.
    ProjektRec annat = lasFil(fil);
    annat.AntalTag = 2;
    const auto skrivAnnat = [&] { SkrivFil(fil.toStdString(), std::string(reinterpret_cast<const char*>(&annat), sizeof annat)); };
    // The same size and modification time, other bytes: the hash tells.
    const auto skrivAnnatSammaTid = [&] {
        // Writing the file gives it a new modification time, so the old one is read first and set
        // again afterwards.
        const auto tid = std::filesystem::last_write_time(fil.toStdString());
        skrivAnnat();
        std::filesystem::last_write_time(fil.toStdString(), tid);
    };
    const auto spara = [&] { return dok().Spara(); };
    const auto stang = [&] {
        // The answer to the overwrite question is already in the queue. Closing asks about unsaved
        // changes before that, so this Yes goes in front: for "close question, No" the queue is
        // Yes, No.
        dialoger.svar.push_front(Svar::Ja);
        return dok().StangFraga();
    };
    // Opening another project reaches the same save by way of its question about changes. A No to
    // overwriting therefore stops the opening too, and Hamta returns false.
    const auto oppnaAnnan = [&] {
        dialoger.svar.push_front(Svar::Ja);
        dialoger.filer = {exempel("dubbelspar.skv")};
        return dok().Hamta();
    };
    const Fall fall[] = {
        {"save, No", skrivAnnat, spara, Svar::Nej, false},
        {"save, Yes", skrivAnnat, spara, Svar::Ja, true},
        {"save, same size and time, No", skrivAnnatSammaTid, spara, Svar::Nej, false},
        {"close question, No", skrivAnnat, stang, Svar::Nej, false},
        {"close question, Yes", skrivAnnat, stang, Svar::Ja, true},
        {"open another, No", skrivAnnat, oppnaAnnan, Svar::Nej, false},
    };
    for (const Fall& f : fall) {
        SCOPED_TRACE(f.namn);
        nytt();
        ASSERT_TRUE(dok().HamtaFil(fil));
        redigera();
        const ProjektRec redigerad = p();
        // The order matters: the other program writes after this document has read the file and
        // before it saves, so the document's knowledge of the file is out of date.
        f.andra();
        const std::string andras = LasFil(fil.toStdString());
        dialoger.logg.clear();
        dialoger.svar.push_back(f.svar);
        EXPECT_EQ(f.spara(), f.sparat);
        EXPECT_EQ(dialoger.logg.back(), (TestDialogtjanst::Post{"FragaJaNej", Fraga}));
        // An answer left over would mean that one of the expected questions was never asked.
        EXPECT_TRUE(dialoger.svar.empty());
        if (f.sparat) {
            EXPECT_EQ(lasFil(fil).TagLangd[1], redigerad.TagLangd[1]);
            EXPECT_FALSE(dok().dataAndrad());
        } else {
            EXPECT_EQ(LasFil(fil.toStdString()), andras);
            EXPECT_TRUE(projektLika(p(), redigerad));
            EXPECT_TRUE(dok().dataAndrad());
            EXPECT_EQ(dok().aktuellFil(), QFileInfo(fil).absoluteFilePath());
            // Declining to overwrite is the user's choice and must not be reported as a failed
            // save.
            EXPECT_FALSE(dialoger.typer().contains("Fel"));
        }
    }

    // A file another program removed is saved again without a question.
    nytt();
    ASSERT_TRUE(dok().HamtaFil(fil));
    redigera();
    QFile::remove(fil);
    dialoger.logg.clear();
    EXPECT_TRUE(dok().Spara());
    EXPECT_TRUE(dialoger.logg.empty());
    EXPECT_EQ(lasFil(fil).TagLangd[1], p().TagLangd[1]);
}

TEST_F(DokumentTest, NewProjectAsksAndStopsWhenTheSaveDoesNotHappen) {
    // ny is the expected return value of Ny. Yes followed by a cancelled save dialog counts as no
    // save, so the edited project stays, just as after Cancel.
    struct Fall {
        Svar svar;
        QString fil;  // save-as answer; "" cancels
        bool ny;
    } fall[] = {{Svar::Ja, "ny.skv", true}, {Svar::Ja, "", false}, {Svar::Nej, "", true},
                {Svar::Avbryt, "", false}};
    for (const auto& f : fall) {
        SCOPED_TRACE(int(f.svar));
        nytt();
        redigera();
        dialoger.logg.clear();
        dialoger.svar = {f.svar};
        // A file name is queued only for Yes, the one answer that leads to the save dialog; in the
        // other rows it would be left unused.
        if (f.svar == Svar::Ja) dialoger.filer = {f.fil.isEmpty() ? QString() : sokvag(f.fil.toStdString())};
        EXPECT_EQ(dok().Ny(), f.ny);
        EXPECT_TRUE(dialoger.fragat("Vill du spara ändringar?"));
        EXPECT_EQ(dok().dataAndrad(), !f.ny);
        // The edit makes the train length 10 and a new project has 0, so the length shows which of
        // the two records is in memory.
        EXPECT_EQ(p().TagLangd[1] == 0, f.ny);
    }
}

// ---- Close question ----

TEST_F(DokumentTest, CloseQuestion) {
    const QString fil = exempel("enkel.skv");
    // slut is the expected return value of StangFraga, true when the program may end. It is false
    // after Cancel, and also after a Yes whose save fails or whose save dialog is cancelled.
    struct Fall {
        bool harFil;
        Svar svar;
        QString sparaSom;  // answer to the save-as dialog of a never-saved project
        bool lasSkrivskyddad;
        bool slut;
    } fall[] = {
        {true, Svar::Ja, "", false, true},       {true, Svar::Nej, "", false, true},
        {true, Svar::Avbryt, "", false, false},  {true, Svar::Ja, "", true, false},
        {false, Svar::Ja, "ut.skv", false, true}, {false, Svar::Ja, "", false, false},
        {false, Svar::Nej, "", false, true},     {false, Svar::Avbryt, "", false, false},
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(::testing::Message() << f.harFil << " " << int(f.svar) << " " << f.lasSkrivskyddad);
        nytt();
        if (f.harFil) {
            ASSERT_TRUE(dok().HamtaFil(fil));
        }
        redigera();
        dialoger.logg.clear();
        dialoger.svar = {f.svar};
        if (!f.harFil && f.svar == Svar::Ja)
            dialoger.filer = {f.sparaSom.isEmpty() ? QString() : sokvag(f.sparaSom.toStdString())};
        std::string innehall;
        if (f.lasSkrivskyddad) innehall = gorOskrivbar(fil);
        EXPECT_EQ(dok().StangFraga(), f.slut);
        if (f.lasSkrivskyddad) aterstall(fil, innehall);
        // The first dialog is checked and not the last, since a failing save may add more after
        // the question.
        EXPECT_EQ(dialoger.logg.front().text,
                  f.harFil ? "Data har ändrats i enkel.skv. Vill du spara innan programmet stängs?"
                           : "Data har ändrats. Vill du spara innan programmet stängs?");
        // A Yes that did not lead to a save must leave the project marked as changed, so that the
        // next attempt to close asks again.
        if (!f.slut && f.svar == Svar::Ja) {
            EXPECT_TRUE(dok().dataAndrad());
        }
    }
    // Without changes the program ends at once.
    nytt();
    EXPECT_TRUE(dok().StangFraga());
    EXPECT_TRUE(dialoger.logg.empty());
}

// ---- Editing ----

TEST_F(DokumentTest, ReceiverHeightField) {
    // hojd is the height expected afterwards: 2 is a new project's height, which refused texts
    // leave in place. Comma and point both work as decimal separator and blanks around the number
    // are ignored. "1e40" is a number but too large for a float, so it is refused like "abc".
    struct Fall {
        const char* text;
        float hojd;
        bool andrad;
    } fall[] = {{"abc", 2.0f, false}, {"0", 2.0f, false}, {"-3", 2.0f, false},
                {"2,5", 2.5f, true},  {"2.5", 2.5f, true}, {" 4 ", 4.0f, true}, {"1e40", 2.0f, false}};
    for (const auto& f : fall) {
        SCOPED_TRACE(f.text);
        nytt();
        dok().HojdText(f.text);
        EXPECT_EQ(dok().GetListenerHeight(), static_cast<double>(f.hojd));
        // The one field sets the height of all eight segments, also of those beyond the number in
        // use.
        for (int s = 1; s <= 8; ++s) EXPECT_EQ(p().MottagarHojd[s], f.hojd);
        EXPECT_EQ(dok().dataAndrad(), f.andrad);
    }
}

TEST_F(DokumentTest, InformationTextsAreCutAndConverted) {
    dok().SattInfoText(0, QString(45, QChar(0x00E5)));  // å
    // The 45 characters are cut to the 39 the field holds. Each takes one byte in the record, so å
    // is stored as the single byte 0xE5 and not as two bytes of UTF-8.
    EXPECT_EQ(p().Objekt.langd, 39);
    EXPECT_EQ(static_cast<unsigned char>(p().Objekt.tecken[0]), 0xE5);
    EXPECT_EQ(dok().InfoText(0), QString(39, QChar(0x00E5)));
    dok().SattInfoText(3, "2026-12-15 10:00:00 och mer");
    // The date row is shorter than the object row: it keeps 19 characters, exactly a date and a
    // time with seconds.
    EXPECT_EQ(dok().InfoText(3), "2026-12-15 10:00:00");
    EXPECT_TRUE(dok().dataAndrad());
    // A pasted tab, line break or other control character becomes a blank.
    dok().SattInfoText(2, QString::fromUtf8("A\tB\r\nC\x7f\u0085D"));
    // One blank for each character, not one for each run: the carriage return and line feed give
    // two, and so do 0x7F and U+0085.
    EXPECT_EQ(dok().InfoText(2), "A B  C  D");
}

// A character the project file's code page cannot hold is refused with a
// message naming it, and the text stays as it was: it never turns into "?".
TEST_F(DokumentTest, ACharacterTheFileCannotHoldIsRefusedWithAMessage) {
    const struct {
        int rad;
        const char* text;
        const char* tecken;
    } fall[] = {
        {0, "Łódź", "Ł"},
        {1, "Buller 漢", "漢"},
        {2, "Anna 😀", "😀"},  // outside the basic plane: one character, not two halves
        {3, "2026-12-15 10:00 ≈", "≈"},
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.text);
        nytt();
        // Gives the row a text of its own first, so that a refusal that emptied the field would
        // show.
        ASSERT_TRUE(dok().SattInfoText(f.rad, "Före"));
        dialoger.logg.clear();
        const int steg = dok().angra().count();
        EXPECT_FALSE(dok().SattInfoText(f.rad, QString::fromUtf8(f.text)));
        EXPECT_EQ(dok().InfoText(f.rad), "Före");
        // A refused text must not leave an empty undo step behind.
        EXPECT_EQ(dok().angra().count(), steg);
        EXPECT_EQ(dialoger.logg, (std::vector<test::TestDialogtjanst::Post>{
                                     {"Fel", "Tecknet " + QString::fromUtf8(f.tecken) + " kan inte sparas i projektfilen."}}));
    }
    // What the code page holds is taken as typed, the euro sign too.
    dialoger.logg.clear();
    EXPECT_TRUE(dok().SattInfoText(0, QString::fromUtf8("Åre – 5 €")));
    EXPECT_EQ(dok().InfoText(0), QString::fromUtf8("Åre – 5 €"));
    EXPECT_TRUE(dialoger.logg.empty());
}

TEST_F(DokumentTest, SegmentLengthMaximum) {
    // The expected maxima fit half the shortest distance, rounded down: 25 / 2 = 12.5 gives 12, 9
    // / 2 = 4.5 gives 4 and 0.8 / 2 = 0.4 gives 0. In the last two rows d2 is 0 but lies beyond
    // the number of segments, so it has no say.
    struct Fall {
        float d1, d2;
        int antal;
        int max;
    } fall[] = {{41, 25, 2, 12}, {9, 0, 1, 4}, {0.8f, 0, 1, 0}};
    for (const auto& f : fall) {
        nytt();
        // A stored length above all the maxima, so that the length in use has to be brought down
        // to the limit.
        installningar->SkrivHeltal("Skenbrus", "Segment", 50);
        p().AntalDelstrackor = f.antal;
        p().VinkelrattAvstand[1] = f.d1;
        p().VinkelrattAvstand[2] = f.d2;
        p().Spar[2] = 1;
        // The distances were written straight into the record; this run of the completeness test
        // brings the maximum up to date with them.
        dok().KorKomplett();
        EXPECT_EQ(dok().segmentMax(), f.max) << f.d1;
        // The length never goes below 1, even where the maximum is 0 as in the last row.
        EXPECT_EQ(dok().segmentLangd(), std::max(1, f.max)) << f.d1;
    }
    // A change by the user is stored; the stored value then decides.
    dok().SattSegmentLangd(1, true);
    EXPECT_EQ(installningar->Segment(), 1);
}

// ---- Calculation ----

namespace {

// Runs the command-line tool on a file and returns its JSON. It gets a settings folder of its own,
// so neither the user's settings nor the fixture's influence the numbers, and a fixed locale. If
// the tool gives no valid JSON the object is empty and its numbers read as 0.
QJsonObject cliBerakna(const QString& fil, const QString& konfig) {
    QProcess cli;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", konfig);
    env.insert("LC_ALL", "C.UTF-8");
    cli.setProcessEnvironment(env);
    cli.start(SKENBRUS_CLI, {"berakna", fil, "--json"});
    EXPECT_TRUE(cli.waitForFinished(60000));
    return QJsonDocument::fromJson(cli.readAllStandardOutput()).object();
}

}  // namespace

TEST_F(DokumentTest, CalculationGivesTheToolsNumbersAndAnEditHidesThem) {
    for (const char* namn : {"enkel.skv", "dubbelspar.skv"}) {
        SCOPED_TRACE(namn);
        const QString fil = exempel(namn);
        nytt();
        ASSERT_TRUE(dok().HamtaFil(fil));
        ASSERT_TRUE(dok().komplett());
        // The models are made before the calculation and stay through the edit, so the testers
        // watch them both filling and emptying.
        ResultatModell total(ResultatModell::Typ::Total, dok());
        ResultatModell del(ResultatModell::Typ::Delstracka, dok());
        ResultatModell spar(ResultatModell::Typ::Spar, dok());
        QAbstractItemModelTester t1(&total), t2(&del), t3(&spar);
        std::vector<int> procent;
        // Of the four callbacks only the second does anything here: it collects the percentages,
        // which must begin at 0 and end at 100.
        Framstegsvisning vis{[] {}, [&](int p) { procent.push_back(p); }, [] {}, {}};
        ASSERT_TRUE(dok().Berakna(vis));
        EXPECT_TRUE(dok().resultatSynligt());
        EXPECT_EQ(dok().sida(), Dokument::Sida::Resultat);
        ASSERT_FALSE(procent.empty());
        EXPECT_EQ(procent.front(), 0);
        EXPECT_EQ(procent.back(), 100);

        const QJsonObject cli = cliBerakna(fil, QString::fromStdString(mapp.sokvag().string()) + "/cli");
        // A reference to the document's live state, not a copy: the check after the edit reads the
        // same object again.
        const BerakningsTillstand& bt = dok().tillstand();
        EXPECT_EQ(bt.ResEkv, cli["ResEkv"].toDouble());
        // JSON numbers are read as doubles. Narrowing to float first makes an exact comparison
        // possible.
        EXPECT_EQ(bt.ResMax, static_cast<float>(cli["ResMax"].toDouble()));
        EXPECT_EQ(bt.ResMaxSamv, cli["ResMaxSamv"].toDouble());
        // The JSON array counts from 0 and the segments from 1, hence s - 1 below.
        const QJsonArray delEkv = cli["DelResEkv"].toArray();
        ASSERT_EQ(delEkv.size(), p().AntalDelstrackor);
        for (int s = 1; s <= p().AntalDelstrackor; ++s)
            EXPECT_EQ(bt.DelResEkv[s], static_cast<float>(delEkv[s - 1].toDouble()));

        // The models show the new results only after Uppdatera, so it must come before their cells
        // and columns are read.
        total.Uppdatera();
        del.Uppdatera();
        spar.Uppdatera();
        EXPECT_EQ(total.data(total.index(0, 1)).toString(), QString::number(cli["ResEkv"].toDouble()));
        EXPECT_EQ(del.columnCount(), p().AntalDelstrackor + 1);
        EXPECT_EQ(spar.columnCount(), p().Spar[p().AntalDelstrackor] + 1);
        // The track of the last segment serves as the number of tracks. With more than one, the
        // table of totals has a fourth column.
        EXPECT_EQ(total.columnCount(), p().Spar[p().AntalDelstrackor] > 1 ? 4 : 3);
        EXPECT_EQ(del.headerData(1, Qt::Horizontal).toString(),
                  QString("%1:%2").arg(p().Spar[1]).arg(p().Ordning[1]));

        // Any edit hides the page; the results stay in the state.
        const float ekv = bt.ResEkv;
        redigera();
        EXPECT_FALSE(dok().resultatSynligt());
        EXPECT_NE(dok().sida(), Dokument::Sida::Resultat);
        total.Uppdatera();
        // The table is empty although the numbers are still in the state: the model goes by
        // whether the results are shown.
        EXPECT_EQ(total.rowCount(), 0);
        EXPECT_EQ(bt.ResEkv, ekv);
    }
}

TEST_F(DokumentTest, SegmentHeadingsNameTheTracksAsCalculated) {
    // A single-track project read, then a two-track project typed over it
    // (as after "Ny"): the headings name the tracks of the calculation.
    ASSERT_TRUE(dok().HamtaFil(exempel("enkel.skv")));
    const ProjektRec tva = lasFil(exempel("dubbelspar.skv"));
    // Without a second track the headings would be the same for both projects and the test would
    // show nothing.
    ASSERT_GT(tva.Spar[tva.AntalDelstrackor], 1);
    // Replaces the record without opening a file, so headings remembered from the reading of
    // enkel.skv would be wrong here.
    p() = tva;
    dok().MarkeraAndrad();
    ASSERT_TRUE(dok().Berakna());
    ResultatModell del(ResultatModell::Typ::Delstracka, dok());
    del.Uppdatera();
    ASSERT_EQ(del.columnCount(), tva.AntalDelstrackor + 1);
    for (int s = 1; s <= tva.AntalDelstrackor; ++s)
        EXPECT_EQ(del.headerData(s, Qt::Horizontal).toString(),
                  QString("%1:%2").arg(tva.Spar[s]).arg(tva.Ordning[s]))
            << "segment " << s;
}

TEST_F(DokumentTest, BlockedSightOnAnySegmentRefusesTheCalculation) {
    ASSERT_TRUE(dok().HamtaFil(exempel("dubbelspar.skv")));
    // Segment 1 (not the last) gets a hill above the line of sight and no screen.
    p().SkarmTyp[1] = 0;
    p().BPAntal[1] = 3;
    p().BPAvst[1][2] = 20;
    p().BPHojd[1][2] = 15;
    p().BPTyp[1][2].satt("BP");
    // The last point lies at the segment's own distance, so the cross-section reaches all the way
    // and the hill at 20, with height 15, stands within it.
    p().BPAvst[1][3] = p().VinkelrattAvstand[1];
    p().BPTyp[1][3].satt("MT");
    dok().MarkeraAndrad();
    // The changed project still counts as complete, so the refusal below comes from the line of
    // sight and not from a missing value.
    ASSERT_TRUE(dok().komplett());
    bool visad = false;
    EXPECT_FALSE(dok().Berakna({[&] { visad = true; }, {}, {}, {}}));
    EXPECT_FALSE(visad) << "no progress window on a refusal";
    EXPECT_EQ(dialoger.typer(), QStringList({"Pip", "Varning"}));
    EXPECT_EQ(dialoger.logg.back().text,
              "Tvärsnittet bör räknas som skärmfall eftersom\nnågon/några brytpunkter ligger ovanför siktlinjen!");
    EXPECT_FALSE(dok().resultatSynligt());
}

// The value gate's refusal speaks with the program's decimal separator.
TEST_F(DokumentTest, RefusalOfAValueWritesTheNumbersWithTheProgramsDecimalSeparator) {
    const std::pair<QLocale, QString> fall[] = {
        {QLocale(QLocale::Swedish, QLocale::Sweden), "0,1"},
        {QLocale(QLocale::English, QLocale::UnitedStates), "0.1"},
    };
    // A QLocale made without arguments is the current default. It is kept because setDefault works
    // on the whole process and would affect later tests.
    const QLocale fore;
    for (const auto& [sprak, tal] : fall) {
        SCOPED_TRACE(tal.toStdString());
        QLocale::setDefault(sprak);
        // The first row leaves its project changed, so opening the file in the second row asks
        // about it.
        if (dok().dataAndrad()) dialoger.svar = {Dialogtjanst::Svar::Nej};
        ASSERT_TRUE(dok().HamtaFil(exempel("enkel.skv")));
        // 0.05 lies below the lowest allowed height, 0.1. All eight segments get it, and the
        // message names the first.
        for (int s = 1; s <= 8; ++s) p().MottagarHojd[s] = 0.05f;
        dok().MarkeraAndrad();
        dialoger.logg.clear();
        EXPECT_FALSE(dok().Berakna());
        EXPECT_EQ(dialoger.logg, (std::vector<TestDialogtjanst::Post>{
                                     {"Fel", "Delsträcka 1: Mottagarens höjd över marken (m) måste vara mellan " + tal +
                                                 " och 1000."}}));
    }
    QLocale::setDefault(fore);
}

TEST_F(DokumentTest, ProjectCommandsHideTheResults) {
    ASSERT_TRUE(dok().HamtaFil(exempel("enkel.skv")));
    ASSERT_TRUE(dok().Berakna());
    ASSERT_TRUE(dok().resultatSynligt());
    ASSERT_TRUE(dok().HamtaFil(exempel("dubbelspar.skv")));
    EXPECT_FALSE(dok().resultatSynligt());
    // Opening a project also leaves the results page, which would otherwise have nothing to show.
    EXPECT_EQ(dok().sida(), Dokument::Sida::TagInfo);
    ASSERT_TRUE(dok().Berakna());
    dok().Ny();
    EXPECT_FALSE(dok().resultatSynligt());
}

// ---- Undo and redo ----

TEST_F(DokumentTest, UndoAndRedoWholeEdits) {
    ASSERT_TRUE(dok().HamtaFil(exempel("enkel.skv")));
    const ProjektRec start = p();
    // Keystrokes of one height are one step; a table edit is another.
    dok().HojdText("3");
    // Continues the step begun by "3". With the speed edit that makes two steps: the first undo
    // takes back the speed alone and leaves 3.5, the second takes back both keystrokes at once.
    dok().HojdText("3,5");
    dok().Andra("Ändra hastighet", [](ProjektRec& q) { q.Hastighet[1] = 90; });
    const ProjektRec slut = p();
    EXPECT_EQ(dok().angra().count(), 2);

    dok().angra().undo();
    EXPECT_EQ(p().Hastighet[1], start.Hastighet[1]);
    EXPECT_EQ(p().MottagarHojd[1], 3.5f);
    dok().angra().undo();
    EXPECT_TRUE(projektLika(p(), start));
    // The document's own height must follow the record back, or the height field would show the
    // undone value.
    EXPECT_EQ(dok().GetListenerHeight(), static_cast<double>(start.MottagarHojd[1]));
    EXPECT_FALSE(dok().dataAndrad()) << "undone back to the project as it was read";
    dok().angra().redo();
    dok().angra().redo();
    EXPECT_TRUE(projektLika(p(), slut));

    // An unchanged record makes no step; a project command clears the stack.
    EXPECT_FALSE(dok().Andra("inget", [](ProjektRec&) {}));
    EXPECT_EQ(dok().angra().count(), 2);
    dialoger.svar = {Svar::Nej};
    dok().Ny();
    EXPECT_EQ(dok().angra().count(), 0);
}

TEST_F(DokumentTest, UndoHidesTheResults) {
    ASSERT_TRUE(dok().HamtaFil(exempel("enkel.skv")));
    // This edit comes before the calculation, so undoing it afterwards changes a value the shown
    // results were worked out from.
    dok().SattFasadKorrektion(true);
    ASSERT_TRUE(dok().Berakna());
    dok().angra().undo();
    EXPECT_FALSE(dok().resultatSynligt());
    EXPECT_FALSE(dok().fasadIkryssad());
    EXPECT_EQ(p().FasadKorrektion, 0);
}

TEST_F(DokumentTest, GoToVisitsEveryMissingFieldInOrder) {
    // A train with length 0 and speed 0: rows 1 and 3, the focus ends on row 3.
    p().TagLangd[1] = 0;
    // A maximum length is filled in so that row 2, between the two faulty rows, is not missing as
    // well.
    p().MaxTagLangd[1] = 100;
    p().Hastighet[1] = 0;
    std::vector<Falt> besokta;
    QObject::connect(&dok(), &Dokument::gaTill, [&](const Falt& f) { besokta.push_back(f); });
    // With false the test runs without moving the focus, as it must when it follows an ordinary
    // edit. With true gaTill is sent once for each missing field.
    dok().KorKomplett(false);
    EXPECT_TRUE(besokta.empty());
    dok().KorKomplett(true);
    ASSERT_EQ(besokta.size(), 2u);
    // Table, row and column: row 3 is the speed and column 1 the first train.
    EXPECT_EQ(besokta.back(), (Falt{Falt::Tabell::Tag, 3, 1}));
}
