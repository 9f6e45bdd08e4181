// Recovery after a crash and the lock of an open project: the copy of the
// unsaved changes, the offer at the next start, and the lock another window
// sees, in this process and across processes (one of them killed).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QSysInfo>
#include <QTest>
#include <cstring>
#include <memory>

#include "app/Aterstallning.h"
#include "app/Projektlas.h"
#include "app/Version.h"
#include "support/DokumentFixtur.h"

using namespace skenbrus;
using namespace skenbrus::test;
using Svar = Dialogtjanst::Svar;

namespace {

bool lika(const ProjektRec& a, const ProjektRec& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

ProjektRec lasFil(const QString& fil) {
    ProjektRec p;
    StartVarden(p, "");
    EXPECT_EQ(LasProjekt(fil.toStdString(), p).status, LasResultat::Status::Ok) << fil.toStdString();
    return p;
}

// A process id no process can have (above the kernel's largest).
constexpr qint64 DodPid = 1 << 30;

QString tidText(const QDateTime& t) { return t.toLocalTime().toString("yyyy-MM-dd HH:mm"); }

class AterstallningTest : public ::testing::Test, public DokumentFixtur {
protected:
    QString mapp = sokvag("tillstand/skenbrus");

    void SetUp() override { dok().Starta(); }

    // A project different from the new one.
    ProjektRec projekt(int tagLangd, const char* objekt) {
        ProjektRec p = std::as_const(dok()).projekt();
        p.TagLangd[1] = tagLangd;
        p.Objekt.satt(objekt);
        return p;
    }
    void redigera(int tagLangd) {
        dok().Andra("Ändra", [&](ProjektRec& p) { p.TagLangd[1] = tagLangd; });
    }
    // A copy as a program that is gone left it.
    QString lamna(const std::string& namn, const ProjektRec& p, const QString& fil, const QDateTime& tid) {
        Kopiainfo info = Aterstallning::DennaProcess();
        info.pid = DodPid;
        info.fil = fil;
        info.tid = tid;
        const QString kopia = mapp + "/" + QString::fromStdString(namn);
        QDir().mkpath(mapp);
        QString fel;
        EXPECT_TRUE(Aterstallning::SkrivKopia(kopia, p, info, &fel)) << fel.toStdString();
        return kopia;
    }
    static QString fraga(const QString& projekt, const QDateTime& tid) {
        return "Skenbrus avslutades oväntat. Vill du återställa ändringarna i " + projekt + " från " + tidText(tid) +
               "?";
    }
};

}  // namespace

// ---- The copy -------------------------------------------------------------

TEST_F(AterstallningTest, CopyIsKeptWhileThereAreUnsavedChanges) {
    auto aterstallning = std::make_unique<Aterstallning>(dok(), mapp, 10);
    const QString kopia = aterstallning->kopia();
    EXPECT_TRUE(QFileInfo(kopia).fileName().startsWith(QString::number(QCoreApplication::applicationPid()) + "-"));

    redigera(111);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(kopia), 5000);
    // The folder is the user's alone, and the copy is the record with its description.
    struct stat st {};
    ASSERT_EQ(::stat(mapp.toLocal8Bit().constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_TRUE(lika(lasFil(kopia), std::as_const(dok()).projekt()));
    auto info = Aterstallning::LasKopiainfo(kopia);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->fil, QString());
    EXPECT_EQ(info->pid, QCoreApplication::applicationPid());
    EXPECT_TRUE(Aterstallning::Upptagen(*info));

    // Undone back to the state without changes: the copy goes at once.
    dok().angra().undo();
    EXPECT_FALSE(QFile::exists(kopia));
    dok().angra().redo();
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(kopia), 5000);

    // Saved: gone; the next change writes the saved file's name into it.
    const QString fil = sokvag("projekt.skv");
    dialoger.filer = {fil};
    ASSERT_TRUE(dok().SparaSom());
    EXPECT_FALSE(QFile::exists(kopia));
    redigera(222);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(kopia), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(lasFil(kopia).TagLangd[1], 222, 5000);
    info = Aterstallning::LasKopiainfo(kopia);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->fil, QFileInfo(fil).absoluteFilePath());
    ASSERT_TRUE(info->avtryck);
    EXPECT_EQ(info->avtryck, LasAvtryck(fil.toStdString()));

    // A new project with the changes thrown away: gone.
    dialoger.svar = {Svar::Nej};
    ASSERT_TRUE(dok().Ny());
    EXPECT_FALSE(QFile::exists(kopia));

    // The normal end takes the copy of changes the user left unsaved.
    redigera(333);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(kopia), 5000);
    aterstallning.reset();
    EXPECT_FALSE(QFile::exists(kopia));
}

TEST_F(AterstallningTest, WriterStillRunning) {
    const Kopiainfo denna = Aterstallning::DennaProcess();
    struct Fall {
        const char* namn;
        std::function<void(Kopiainfo&)> andra;
        bool upptagen;
    } fall[] = {
        {"this process", [](Kopiainfo&) {}, true},
        {"no such process", [](Kopiainfo& k) { k.pid = DodPid; }, false},
        {"the id reused by a later process", [](Kopiainfo& k) { k.processStart = "1"; }, false},
        {"before the computer last started", [](Kopiainfo& k) { k.uppstart = "annan-uppstart"; }, false},
        {"another computer", [](Kopiainfo& k) { k.pid = DodPid, k.maskin = "annan-dator", k.dator = "annan"; }, true},
        {"without machine id, another name", [](Kopiainfo& k) { k.pid = DodPid, k.maskin.clear(), k.dator = "annan"; },
         true},
        {"without machine id, this computer", [](Kopiainfo& k) { k.pid = DodPid, k.maskin.clear(); }, false},
    };
    for (const Fall& f : fall) {
        Kopiainfo k = denna;
        f.andra(k);
        EXPECT_EQ(Aterstallning::Upptagen(k), f.upptagen) << f.namn;
    }

    // A program that was killed but not yet waited for by whoever started it.
    const pid_t barn = ::fork();
    ASSERT_GE(barn, 0);
    if (barn == 0) ::_exit(0);
    Kopiainfo k = denna;
    k.pid = barn;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        QFile stat(QString("/proc/%1/stat").arg(barn));
        return stat.open(QIODevice::ReadOnly) && stat.readAll().contains(") Z ");
    }));
    k.processStart.clear();
    EXPECT_FALSE(Aterstallning::Upptagen(k)) << "zombie";
    ::waitpid(barn, nullptr, 0);
}

// ---- The offer at the next start ------------------------------------------

TEST_F(AterstallningTest, CopiesAreOfferedOneByOne) {
    const QDateTime t0 = QDateTime::currentDateTime().addSecs(-3600);
    // The named project's file as it was before the changes.
    const QString fil = QFileInfo(skriv("a.skv", projekt(10, "A sparad"))).absoluteFilePath();
    const ProjektRec pa = projekt(11, "A andrad");
    const ProjektRec pb = projekt(22, "B");
    const QString a = lamna("100-1.skv", pa, fil, t0);
    const QString b = lamna("200-1.skv", pb, QString(), t0.addSecs(60));
    // A damaged record and a damaged description: refused, removed, nothing asked.
    ProjektRec trasig = pb;
    trasig.AntalTag = 99;
    const QString c = lamna("300-1.skv", trasig, fil, t0.addSecs(-60));
    const QString d = mapp + QString("/%1-1.skv").arg(DodPid);
    SkrivFil(d.toStdString(), std::string(sizeof(ProjektRec), '\0') + "SKENBRUS-ATERSTALLNING 1\n{trasig");
    // Still running, on another computer, not a copy: left alone.
    const QString levandeKopia = mapp + QString("/%1-999.skv").arg(QCoreApplication::applicationPid());
    Kopiainfo levande = Aterstallning::DennaProcess();
    ASSERT_TRUE(Aterstallning::SkrivKopia(levandeKopia, pb, levande, nullptr));
    Kopiainfo fjarran = levande;
    fjarran.pid = DodPid;
    fjarran.maskin = "annan-dator";
    fjarran.dator = "annan";
    const QString e = mapp + "/500-1.skv";
    ASSERT_TRUE(Aterstallning::SkrivKopia(e, pb, fjarran, nullptr));
    const QString f = mapp + "/projekt.skv";
    ASSERT_TRUE(QFile::copy(a, f));
    // Half written when the program ended: removed; this one's own: kept.
    const QString halv = mapp + QString("/%1-2.skv.AbC123").arg(DodPid);
    const QString egenHalv = mapp + QString("/%1-2.skv.XyZ789").arg(QCoreApplication::applicationPid());
    ASSERT_TRUE(QFile::copy(a, halv));
    ASSERT_TRUE(QFile::copy(a, egenHalv));

    Aterstallning aterstallning(dok(), mapp, 10);
    // A restored; B too, in its place once A is saved (the save question).
    dialoger.svar = {Svar::Ja, Svar::Ja, Svar::Ja};
    aterstallning.Erbjud();
    const QString kopiaC = QDir::toNativeSeparators(QFileInfo(c).absoluteFilePath());
    const QString kopiaD = QDir::toNativeSeparators(QFileInfo(d).absoluteFilePath());
    EXPECT_EQ(dialoger.logg,
              (std::vector<TestDialogtjanst::Post>{
                  {"Varning", "Återställningskopian " + kopiaD + " är ingen giltig skenbrusfil och tas bort."},
                  {"Varning", "Återställningskopian av " + QDir::toNativeSeparators(fil) + " från " +
                                  tidText(t0.addSecs(-60)) + " är ingen giltig skenbrusfil och tas bort."},
                  {"FragaAterstall", fraga(QDir::toNativeSeparators(fil), t0)},
                  {"FragaAterstall", fraga("ett osparat projekt", t0.addSecs(60))},
                  {"Fraga", "Vill du spara ändringar i a.skv?"},
              }));
    // A's changes went to its own file, B is open unnamed with its changes unsaved.
    EXPECT_TRUE(lika(lasFil(fil), pa));
    EXPECT_TRUE(lika(std::as_const(dok()).projekt(), pb));
    EXPECT_TRUE(dok().aktuellFil().isEmpty());
    EXPECT_TRUE(dok().dataAndrad());
    EXPECT_EQ(dok().rubrik(), "Skenbrus - [] - " + VersionText());
    for (const QString& borta : {a, b, c, d, halv}) EXPECT_FALSE(QFile::exists(borta)) << borta.toStdString();
    for (const QString& kvar : {levandeKopia, e, f, egenHalv}) EXPECT_TRUE(QFile::exists(kvar)) << kvar.toStdString();
    // B lives on as this program's copy.
    ASSERT_TRUE(QFile::exists(aterstallning.kopia()));
    EXPECT_TRUE(lika(lasFil(aterstallning.kopia()), pb));
}

TEST_F(AterstallningTest, AnswersToTheOffer) {
    const QDateTime tid = QDateTime::currentDateTime();
    const QString fil = QFileInfo(skriv("a.skv", projekt(10, "sparad"))).absoluteFilePath();
    const ProjektRec andrad = projekt(11, "andrad");
    struct Fall {
        Svar svar;
        bool kopiaKvar;
    } fall[] = {{Svar::Nej, false}, {Svar::Avbryt, true}};
    for (const Fall& f : fall) {
        const QString kopia = lamna("100-1.skv", andrad, fil, tid);
        Aterstallning aterstallning(dok(), mapp, 10);
        dialoger.logg.clear();
        dialoger.svar = {f.svar};
        aterstallning.Erbjud();
        EXPECT_EQ(dialoger.typer(), QStringList{"FragaAterstall"});
        EXPECT_EQ(QFile::exists(kopia), f.kopiaKvar);
        // Nothing restored: the new project is still open, unchanged.
        EXPECT_TRUE(dok().aktuellFil().isEmpty());
        EXPECT_FALSE(dok().dataAndrad());
        EXPECT_FALSE(lika(std::as_const(dok()).projekt(), andrad));
    }
}

TEST_F(AterstallningTest, RestoredProjectIsTheNamedOneChanged) {
    const QString fil = QFileInfo(skriv("a.skv", projekt(10, "sparad"))).absoluteFilePath();
    const ProjektRec andrad = projekt(11, "andrad");
    Kopiainfo info = Aterstallning::DennaProcess();
    info.pid = DodPid;
    info.fil = fil;
    info.avtryck = LasAvtryck(fil.toStdString());
    QDir().mkpath(mapp);
    ASSERT_TRUE(Aterstallning::SkrivKopia(mapp + "/100-1.skv", andrad, info, nullptr));

    Aterstallning aterstallning(dok(), mapp, 10);
    dialoger.svar = {Svar::Ja};
    aterstallning.Erbjud();
    EXPECT_EQ(dok().aktuellFil(), fil);
    EXPECT_TRUE(dok().dataAndrad());
    EXPECT_TRUE(dok().rubrik().contains("[a.skv]"));
    EXPECT_TRUE(lika(std::as_const(dok()).projekt(), andrad));
    // Undo has nothing to take back to: the changes came with the copy.
    EXPECT_FALSE(dok().angra().canUndo());
    // Saving writes the named file without a question: it is as the crashed
    // program left it.
    ASSERT_TRUE(dok().Spara());
    EXPECT_EQ(dialoger.typer(), QStringList{"FragaAterstall"});
    EXPECT_EQ(lasFil(fil).TagLangd[1], 11);
    EXPECT_FALSE(dok().dataAndrad());
    EXPECT_FALSE(QFile::exists(aterstallning.kopia()));
}

TEST_F(AterstallningTest, AStudyIsRecoveredWhole) {
    // A study of two points and a scenario, unsaved, kept by this program.
    ASSERT_TRUE(dok().HamtaFil(exempel("enkel.skv")));
    ASSERT_TRUE(dok().HamtaPunktFil(exempel("dubbelspar.skv")));
    ASSERT_TRUE(dok().NyttScenario("Prognos 2040"));
    dok().SattMottagarHojder({1.5, 4.5});
    const Utredning studie = dok().utredning();
    QString kopia;
    {
        Aterstallning egen(dok(), mapp, 10);
        dok().Andra("Ändra", [&](ProjektRec& p) { p.TagLangd[1] += 1; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return !egen.kopia().isEmpty() && QFile::exists(egen.kopia()); }));
        kopia = egen.kopia();
        // As a program that ended unexpectedly leaves it.
        QFile::copy(kopia, mapp + "/100-1.skv");
        Kopiainfo info = *Aterstallning::LasKopiainfo(kopia);
        EXPECT_FALSE(info.utredning.isEmpty());
        info.pid = DodPid;
        ProjektRec forsta = dok().utredning().punkter[0].projekt;
        QFile::remove(mapp + "/100-1.skv");
        ASSERT_TRUE(Aterstallning::SkrivKopia(mapp + "/100-1.skv", forsta, info, nullptr));
    }
    const Utredning andrad = dok().utredning();
    EXPECT_NE(andrad, studie);
    dialoger.svar = {Svar::Nej};
    ASSERT_TRUE(dok().Ny());

    Aterstallning aterstallning(dok(), mapp, 10);
    dialoger.svar = {Svar::Ja};
    aterstallning.Erbjud();
    EXPECT_EQ(dok().utredning(), andrad);
    EXPECT_TRUE(dok().dataAndrad());
    EXPECT_EQ(dok().utredning().punkter.size(), 2u);
}

// ---- The lock ---------------------------------------------------------------

namespace {

// A second window's document: its own settings and message service.
struct AndraFonstret {
    TempMapp mapp;
    Installningar installningar{QString::fromStdString((mapp / "skenbrus.ini").string())};
    TestDialogtjanst dialoger;
    Dokument dokument{dialoger, installningar};
    Projektlas las{dokument};
    AndraFonstret() { dokument.Starta(); }
};

QString upptaget(const QString& fil) {
    const QFileInfo las(LasfilFor(fil));
    return "Projektet är redan öppet i ett annat Skenbrus-fönster (" + las.owner() + ", " +
           QSysInfo::machineHostName() + ", sedan " + las.lastModified().toString("HH:mm") + ").";
}

}  // namespace

TEST_F(AterstallningTest, LockSeenByAnotherWindow) {
    Projektlas las(dok());
    const QString fil = QFileInfo(skriv("a.skv", projekt(10, "a"))).absoluteFilePath();
    ASSERT_TRUE(dok().HamtaFil(fil));
    EXPECT_EQ(las.lastFil(), fil);
    EXPECT_TRUE(QFile::exists(LasfilFor(fil)));
    // Opened again here: this window's own lock asks nothing.
    ASSERT_TRUE(dok().HamtaFil(fil));
    EXPECT_TRUE(dialoger.logg.empty());

    AndraFonstret andra;
    andra.dialoger.svar = {Svar::Avbryt};
    EXPECT_FALSE(andra.dokument.HamtaFil(fil));
    EXPECT_EQ(andra.dialoger.logg, (std::vector<TestDialogtjanst::Post>{{"FragaOppnaAnda", upptaget(fil)}}));
    EXPECT_TRUE(andra.dokument.aktuellFil().isEmpty());
    andra.dialoger.svar = {Svar::Ja};
    EXPECT_TRUE(andra.dokument.HamtaFil(fil));
    EXPECT_EQ(andra.dokument.aktuellFil(), fil);
    EXPECT_TRUE(andra.las.lastFil().isEmpty());

    // Saved under another name: that one is locked, the first one free.
    const QString ny = sokvag("b.skv");
    dialoger.filer = {ny};
    ASSERT_TRUE(dok().SparaSom());
    EXPECT_FALSE(LasInnehavare(fil));
    EXPECT_TRUE(LasInnehavare(ny));
    // The window that opened it anyway takes its lock at its next change.
    andra.dokument.Andra("Ändra", [](ProjektRec& p) { p.TagLangd[1] = 7; });
    EXPECT_EQ(andra.las.lastFil(), fil);
    // A new project gives it up.
    ASSERT_TRUE(dok().Ny());
    EXPECT_FALSE(LasInnehavare(ny));
    EXPECT_FALSE(QFile::exists(LasfilFor(ny)));
}

TEST_F(AterstallningTest, StaleLockIsTakenOverSilently) {
    const QString fil = QFileInfo(skriv("a.skv", projekt(10, "a"))).absoluteFilePath();
    // What a crashed program of this computer left beside the project.
    SkrivFil(LasfilFor(fil).toStdString(),
             std::to_string(DodPid) + "\nskenbrus\n" + QSysInfo::machineHostName().toStdString() + "\n");
    Projektlas las(dok());
    ASSERT_TRUE(dok().HamtaFil(fil));
    EXPECT_TRUE(dialoger.logg.empty());
    EXPECT_EQ(las.lastFil(), fil);
    qint64 pid = 0;
    QString dator, program;
    ASSERT_TRUE(QLockFile(LasfilFor(fil)).getLockInfo(&pid, &dator, &program));
    EXPECT_EQ(pid, QCoreApplication::applicationPid());
}

// ---- A crash, for real --------------------------------------------------------

TEST_F(AterstallningTest, KilledInstanceIsRecoveredAndItsLockTakenOver) {
    const ProjektRec fore = projekt(10, "Fore krasch");
    const QString fil = QFileInfo(skriv("a.skv", fore)).absoluteFilePath();
    const QString tillstand = sokvag("tillstand");
    QProcess annan;
    QProcessEnvironment miljo = QProcessEnvironment::systemEnvironment();
    miljo.insert("XDG_STATE_HOME", tillstand);
    miljo.insert("XDG_CONFIG_HOME", sokvag("konfig-annan"));
    annan.setProcessEnvironment(miljo);
    annan.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    annan.start(SKENBRUS_TESTINSTANS, {fil});
    ASSERT_TRUE(annan.waitForStarted(30000));
    QByteArray ut;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        annan.waitForReadyRead(100);
        ut += annan.readAllStandardOutput();
        return ut.contains('\n') || annan.state() == QProcess::NotRunning;
    }, 60000));
    ASSERT_TRUE(ut.startsWith("klar ")) << ut.toStdString();
    const QString kopia = QString::fromLocal8Bit(ut.mid(5).trimmed());
    EXPECT_EQ(QFileInfo(kopia).absolutePath(), QFileInfo(mapp).absoluteFilePath());

    // While the other instance runs: its project is locked, its copy is its own.
    Projektlas las(dok());
    dialoger.svar = {Svar::Avbryt};
    EXPECT_FALSE(dok().HamtaFil(fil));
    EXPECT_EQ(dialoger.logg, (std::vector<TestDialogtjanst::Post>{{"FragaOppnaAnda", upptaget(fil)}}));
    dialoger.logg.clear();
    Aterstallning vidStart(dok(), mapp, 10);
    vidStart.Erbjud();
    EXPECT_TRUE(dialoger.logg.empty());
    EXPECT_TRUE(QFile::exists(kopia));

    const auto info = Aterstallning::LasKopiainfo(kopia);
    ASSERT_TRUE(info);
    ::kill(static_cast<pid_t>(annan.processId()), SIGKILL);
    ASSERT_TRUE(annan.waitForFinished(30000));
    EXPECT_EQ(annan.exitStatus(), QProcess::CrashExit);

    // The next start: offered, restored as the named project with its
    // changes unsaved, the stale lock taken over without a word.
    dialoger.svar = {Svar::Ja};
    vidStart.Erbjud();
    EXPECT_EQ(dialoger.logg,
              (std::vector<TestDialogtjanst::Post>{{"FragaAterstall", fraga(QDir::toNativeSeparators(fil), info->tid)}}));
    EXPECT_EQ(dok().aktuellFil(), fil);
    EXPECT_TRUE(dok().dataAndrad());
    EXPECT_EQ(std::as_const(dok()).projekt().TagLangd[1], 4321);
    EXPECT_EQ(dok().InfoText(0), "Efter krasch");
    EXPECT_EQ(las.lastFil(), fil);
    EXPECT_FALSE(QFile::exists(kopia));
    EXPECT_TRUE(QFile::exists(vidStart.kopia()));
    EXPECT_TRUE(lika(lasFil(fil), fore));

    // Saving writes the original file; the copy goes.
    ASSERT_TRUE(dok().Spara());
    EXPECT_EQ(lasFil(fil).TagLangd[1], 4321);
    EXPECT_FALSE(QFile::exists(vidStart.kopia()));
    EXPECT_EQ(dialoger.logg.size(), 1u);
}
