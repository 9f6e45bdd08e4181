// Guideline values in the document: the own sets in the settings file, the
// set chosen (the study's, else the one last chosen), a choice as an edit that
// keeps the results and the summary and judges them anew, the verdict table of
// the result page and the summary's verdict columns.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QBrush>
#include <QSortFilterProxyModel>
#include <fstream>
#include <sstream>

#include "app/BedomningModell.h"
#include "app/Riktvardeslista.h"
#include "app/SammanstallningModell.h"
#include "app/Talformat.h"
#include "support/DokumentFixtur.h"
#include "support/Utredningsexempel.h"

using namespace skenbrus;
using namespace skenbrus::test;
using Lage = QAbstractItemModelTester::FailureReportingMode;
using Svar = Dialogtjanst::Svar;

namespace {

// Fills in just name and rows. Whatever else a set holds keeps its default, which matters because
// the tests compare whole sets.
Riktvarden eget(const std::string& namn, std::vector<Riktvardesrad> rader) {
    Riktvarden r;
    r.namn = namn;
    r.rader = std::move(rader);
    return r;
}

// The lookup's result is dereferenced unchecked, so the name must be that of a built-in set.
const Riktvarden& inbyggd(const char* namn) { return *InbyggdRiktvarden(namn); }

// Starts the document for each test and gives access to the own sets as raw text, past
// Riktvardeslista, so that a test can plant damaged entries and see exactly what was left in the
// settings.
class RiktvardenTest : public ::testing::Test, public DokumentFixtur {
protected:
    void SetUp() override { dok().Starta(); }

    QString egnaText() const { return installningar->LasText("Riktvarden", "Egna", QString()); }
    void skrivEgnaText(const QString& t) { installningar->SkrivText("Riktvarden", "Egna", t); }
    std::string innehall(const QString& fil) {
        // Opened in binary mode so that the length of the text is the size of the file in bytes.
        std::ifstream in(fil.toStdString(), std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The example study, opened and calculated.
    void studie() {
        // A failed ASSERT in here leaves this helper only, not the test that called it; the caller
        // goes on with whatever state was reached.
        const auto r = SkrivUtredning(mapp / "studie.skvu", ExempelUtredning());
        ASSERT_TRUE(r.ok) << r.meddelande;
        ASSERT_TRUE(dok().HamtaFil(sokvag("studie.skvu")));
        ASSERT_TRUE(dok().Berakna());
        ASSERT_TRUE(dok().sammanstallningSynlig());
    }
    static QStringList kolumn(const QAbstractItemModel& m, int k, int roll = Qt::DisplayRole) {
        // One text per row, in row order. A cell without data gives an empty string, so the list
        // is as long as the table.
        QStringList t;
        for (int r = 0; r < m.rowCount(); ++r) t << m.index(r, k).data(roll).toString();
        return t;
    }
};

}  // namespace

// ---- The own sets in the settings file ----

TEST_F(RiktvardenTest, OwnSetsAreWrittenToTheSettingsFileAndReadBack) {
    // The comma, the quotation marks and the Swedish letters are there on purpose: they must come
    // through both the JSON and the settings file unchanged.
    const std::vector<Riktvarden> egna = {
        eget("Vägen, kvarter 3", {{Plats::Fasad, Storhet::Ekv, 55}, {Plats::Inomhus, Storhet::Max, 45}}),
        eget("Skolgård \"norr\"", {{Plats::Uteplats, Storhet::Ekv, 50}})};
    Riktvardeslista l = Riktvardeslista::Las(*installningar);
    EXPECT_TRUE(l.egna().empty());
    l.Skriv(*installningar, egna);

    // Another run of the program reads them from the file.
    Installningar annan(iniFil);
    // A second settings object on the same file, so nothing can come from what the first one holds
    // in memory.
    const Riktvardeslista last = Riktvardeslista::Las(annan);
    EXPECT_EQ(last.egna(), egna);
    EXPECT_TRUE(last.fel().isEmpty());
    ASSERT_NE(last.Hitta("Vägen, kvarter 3"), nullptr);
    EXPECT_EQ(last.Hitta("Vägen, kvarter 3")->rader[1].grans, 45);
    // Looking up a set distinguishes upper and lower case, whereas the check before saving treats
    // names that differ just in case as the same.
    EXPECT_EQ(last.Hitta("vägen, kvarter 3"), nullptr);
    // As a set file has them.
    const auto j = nlohmann::json::parse(annan.LasText("Riktvarden", "Egna", QString()).toStdString());
    // The stored text is a JSON array in which an entry can be parsed on its own, in the same way
    // as a set file.
    ASSERT_TRUE(j.is_array());
    EXPECT_EQ(TolkaRiktvarden(j[1]), egna[1]);
}

TEST_F(RiktvardenTest, DamagedOwnSetsAreReportedAndKeptNotDropped) {
    const std::string gott = R"({"Namn": "Vägen", "Rader": [{"Plats": "fasad", "Storhet": "Ekv", "Grans": 55}]})";
    // Five entries, the first of them good. The others have an unknown place, a built-in name, a
    // name already taken and a limit of 151, one above the highest allowed.
    const QString lagrad = QString::fromStdString(
        "[" + gott + R"(, {"Namn": "Balkong", "Rader": [{"Plats": "balkong", "Storhet": "Ekv", "Grans": 55}]})" +
        R"(, {"Namn": "nybyggnad", "Rader": [{"Plats": "fasad", "Storhet": "Ekv", "Grans": 50}]})" + ", " + gott +
        R"(, {"Namn": "Hög", "Rader": [{"Plats": "fasad", "Storhet": "Max", "Grans": 151}]}])");
    skrivEgnaText(lagrad);
    Riktvardeslista l = Riktvardeslista::Las(*installningar);
    ASSERT_EQ(l.egna().size(), 1u);
    EXPECT_EQ(l.egna()[0].namn, "Vägen");
    // Entries and rows are numbered from 1 in the message. Of two entries with the same name the
    // first is kept and the later one reported, even though the two are identical here.
    EXPECT_EQ(l.fel(), QString::fromUtf8(
                           "Några egna riktvärden i inställningsfilen kan inte läsas och kan inte väljas:\n"
                           "post 2 (Balkong): Rader[1].Plats: okänd plats \"balkong\" (fasad, uteplats eller inomhus)\n"
                           "post 3 (nybyggnad): namnet nybyggnad är ett inbyggt namn\n"
                           "post 4 (Vägen): namnet Vägen finns redan\n"
                           "post 5 (Hög): Rader[1].Grans: 151 ligger utanför 0–150 dBA\n"
                           "De ligger kvar i inställningsfilen."));
    // Reading writes nothing.
    EXPECT_EQ(egnaText(), lagrad);

    // Saving the own sets keeps the damaged entries after them, as they stood.
    l.Skriv(*installningar, {eget("Ny", {{Plats::Inomhus, Storhet::Ekv, 30}})});
    // The good entry, Vägen, is replaced by the new list, and the four damaged ones follow in
    // their old order: 1 + 4 = 5. Dropping them would lose values that the user may still want to
    // correct by hand.
    const auto j = nlohmann::json::parse(egnaText().toStdString());
    const auto fore = nlohmann::json::parse(lagrad.toStdString());
    ASSERT_EQ(j.size(), 5u);
    EXPECT_EQ(j[0]["Namn"], "Ny");
    for (std::size_t i = 1; i < 5; ++i) EXPECT_EQ(j[i], fore[i]) << i;

    // A value that is no list at all is said to be replaced by a save.
    skrivEgnaText("[{\"Namn\": ");
    // The text breaks off in the middle, so there are no separate entries to carry over. This is
    // why the message warns of overwriting instead of promising that they stay.
    const Riktvardeslista trasig = Riktvardeslista::Las(*installningar);
    EXPECT_TRUE(trasig.egna().empty());
    EXPECT_NE(trasig.fel().indexOf("skrivs över om du sparar egna riktvärden"), -1);
}

TEST_F(RiktvardenTest, TheDocumentReportsDamagedOwnSetsOnceBeforeAVerdict) {
    skrivEgnaText(R"([{"Namn": "Tom", "Rader": []}])");
    ASSERT_TRUE(dok().HamtaFil(exempel("enkel.skv")));
    // Clears whatever opening the file may have logged, so that the log holds just what follows.
    dialoger.logg.clear();
    EXPECT_TRUE(dok().egnaRiktvarden().empty());
    EXPECT_TRUE(dialoger.logg.empty());  // reading alone says nothing
    // The calculation leads to a verdict, and this is where the damaged set is reported.
    ASSERT_TRUE(dok().Berakna());
    ASSERT_EQ(dialoger.typer(), QStringList({"Varning"}));
    EXPECT_NE(dialoger.logg[0].text.indexOf("post 1 (Tom): Rader: minst en rad behövs"), -1);
    // Changes an input so that the next calculation has something new to work out. Neither it nor
    // the direct call after it may add a second warning.
    dok().Andra("test", [](ProjektRec& p) { p.TagLangd[1] += 10; });
    ASSERT_TRUE(dok().Berakna());
    dok().RapporteraRiktvardesfel();
    EXPECT_EQ(dialoger.typer(), QStringList({"Varning"}));
}

TEST_F(RiktvardenTest, OwnSetsAreCheckedBeforeTheyAreKept) {
    const Riktvardesrad fasad{Plats::Fasad, Storhet::Ekv, 55};
    // Each case breaks one rule. The field vilken is the index from 0 of the set at fault, while
    // the row numbers in the texts count from 1.
    const struct {
        const char* fall;
        std::vector<Riktvarden> egna;
        std::size_t vilken;
        const char* text;
    } fall[] = {
        {"no name", {eget("A", {fasad}), eget("  ", {fasad})}, 1, "Ange ett namn på riktvärdena."},
        {"a built-in name, in other letters",
         {eget("Nybyggnad", {fasad})},
         0,
         "Nybyggnad är namnet på de inbyggda riktvärdena Nya bostäder, trafikbullerförordningen (SFS 2015:216). "
         "Välj ett annat namn."},
        {"a name twice, in other letters",
         {eget("Vägen", {fasad}), eget("B", {fasad}), eget("vägen", {fasad})},
         2,
         "Det finns redan riktvärden som heter vägen."},
        {"no rows", {eget("A", {fasad}), eget("Tom", {})}, 1, "Riktvärdena Tom har inga rader. Lägg till minst en rad."},
        {"a limit above 150",
         {eget("A", {fasad, {Plats::Inomhus, Storhet::Max, 151}})},
         0,
         "Gränsen på rad 2 i A måste ligga mellan 0 och 150 dBA."},
        {"a limit below 0", {eget("A", {{Plats::Inomhus, Storhet::Max, -1}})}, 0,
         "Gränsen på rad 1 i A måste ligga mellan 0 och 150 dBA."},
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.fall);
        // Gives the first fault found, or nothing when the sets can be kept. For a name used twice
        // the later set is blamed: index 2 in the case with vägen.
        const auto v = KontrolleraEgnaRiktvarden(f.egna);
        ASSERT_TRUE(v.has_value());
        EXPECT_EQ(v->vilken, f.vilken);
        EXPECT_EQ(v->text, QString::fromUtf8(f.text));
    }
    // Both limits belong to the range: 0 and 150 are accepted, -1 and 151 are not.
    EXPECT_FALSE(KontrolleraEgnaRiktvarden({eget("A", {fasad}), eget("B", {{Plats::Uteplats, Storhet::Max, 0}}),
                                            eget("C", {{Plats::Inomhus, Storhet::Ekv, 150}})}));
}

// ---- The set chosen ----

TEST_F(RiktvardenTest, TheChosenSetIsTheStudysElseTheLastChosenElseNybyggnad) {
    // An own set has to exist in the settings before the last case can choose it by name.
    Riktvardeslista::Las(*installningar).Skriv(*installningar, {eget("Vägen", {{Plats::Fasad, Storhet::Ekv, 55}})});
    const struct {
        const char* vald;
        // Null stands for the own set, which is no built-in and is fetched from the document in
        // the loop.
        const Riktvarden* vantat;
    } fall[] = {
        {"", &inbyggd("nybyggnad")},
        {"infrastruktur", &inbyggd("infrastruktur")},
        {"okänd", &inbyggd("nybyggnad")},
        {"Vägen", nullptr},  // the own set
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.vald);
        // The name is stored before the file is opened. An empty or unknown name must not leave
        // the document without a set, so both end at nybyggnad.
        Riktvardeslista::SattVald(*installningar, f.vald);
        ASSERT_TRUE(dok().HamtaFil(exempel("enkel.skv")));
        const Riktvarden r = dok().riktvarden();
        if (f.vantat)
            EXPECT_EQ(r, *f.vantat);
        else
            EXPECT_EQ(r, dok().egnaRiktvarden().at(0));
    }
    // The study's own choice comes first.
    ASSERT_TRUE(dok().AndraUtredning("test", [](Utredning& u) {
        // The settings still name Vägen from the last case, so the set put into the study here has
        // something to win over.
        u.riktvarden = inbyggd("ljudklass-c");
        return true;
    }));
    EXPECT_EQ(dok().riktvarden(), inbyggd("ljudklass-c"));
}

TEST_F(RiktvardenTest, ChoosingASetIsOneUndoStepThatKeepsTheResults) {
    const QString skv = exempel("dubbelspar.skv");
    ASSERT_TRUE(dok().HamtaFil(skv));
    ASSERT_TRUE(dok().Berakna());
    ASSERT_EQ(dok().sida(), Dokument::Sida::Resultat);
    BedomningModell m(dok());
    QAbstractItemModelTester tester(&m, Lage::Fatal);
    ASSERT_EQ(m.riktvarden(), inbyggd("nybyggnad"));
    // Step count and changed flag are noted before the choice, since the undo below has to bring
    // the flag back to just this value.
    const int steg = dok().angra().count();
    const bool andrad = dok().dataAndrad();

    dok().ValjRiktvarden(inbyggd("infrastruktur"));
    EXPECT_EQ(dok().angra().count(), steg + 1);
    EXPECT_TRUE(dok().resultatSynligt());
    EXPECT_EQ(dok().sida(), Dokument::Sida::Resultat);
    EXPECT_TRUE(dok().dataAndrad());
    // The choice is stored twice: the study gets the whole set, the settings just its name for
    // documents that have none of their own.
    EXPECT_EQ(dok().utredning().riktvarden, inbyggd("infrastruktur"));
    EXPECT_EQ(Riktvardeslista::Vald(*installningar), "infrastruktur");
    // The verdict follows at once.
    EXPECT_EQ(m.riktvarden(), inbyggd("infrastruktur"));
    EXPECT_EQ(m.rowCount(), 4);

    // Undone: the set judged against before, the results still on show.
    dok().angra().undo();
    // Emptying the study's set would not be enough for this: a study without one falls back on the
    // name in the settings, and the choice has just written infrastruktur there.
    EXPECT_EQ(dok().riktvarden(), inbyggd("nybyggnad"));
    EXPECT_EQ(m.riktvarden(), inbyggd("nybyggnad"));
    EXPECT_TRUE(dok().resultatSynligt());
    EXPECT_EQ(dok().dataAndrad(), andrad);
    dok().angra().redo();
    EXPECT_EQ(dok().riktvarden(), inbyggd("infrastruktur"));
    EXPECT_TRUE(dok().resultatSynligt());

    // The project file is saved as one, without a question: the choice lives
    // in the settings.
    const std::string fore = innehall(skv);
    // With the log emptied, a question asked during the save would show up in it.
    dialoger.logg.clear();
    ASSERT_TRUE(dok().Spara());
    EXPECT_TRUE(dialoger.logg.empty());
    EXPECT_FALSE(dok().arUtredning());
    // The file is exactly one record long, so the chosen set has not been added to it.
    EXPECT_EQ(innehall(skv).size(), sizeof(ProjektRec));
    EXPECT_FALSE(dok().dataAndrad());
    // A new document and the reopened file carry no set of their own; infrastruktur comes from the
    // settings in both cases, as the empty optional below confirms.
    ASSERT_TRUE(dok().Ny());
    EXPECT_EQ(dok().riktvarden(), inbyggd("infrastruktur"));
    ASSERT_TRUE(dok().HamtaFil(skv));
    EXPECT_EQ(dok().riktvarden(), inbyggd("infrastruktur"));
    EXPECT_FALSE(dok().utredning().riktvarden.has_value());

    // An edit that is a calculation input still hides the results.
    ASSERT_TRUE(dok().Berakna());
    // Choosing a set touches the verdict alone, but this setting enters the calculation. The old
    // levels no longer hold, so the results are hidden and the verdict table has no rows.
    dok().SattInneniva(false);
    EXPECT_FALSE(dok().resultatSynligt());
    EXPECT_EQ(m.rowCount(), 0);
}

TEST_F(RiktvardenTest, TheChosenOwnSetFollowsItsEdit) {
    const Riktvarden vagen = eget("Vägen", {{Plats::Fasad, Storhet::Ekv, 55}});
    const Riktvarden annan = eget("Annan", {{Plats::Fasad, Storhet::Ekv, 70}});
    Riktvardeslista::Las(*installningar).Skriv(*installningar, {vagen, annan});
    ASSERT_TRUE(dok().HamtaFil(exempel("dubbelspar.skv")));
    ASSERT_TRUE(dok().Berakna());
    dok().ValjRiktvarden(vagen);
    const int steg = dok().angra().count();

    // Another set edited: the choice stays as it is.
    Riktvarden annan2 = annan;
    annan2.rader[0].grans = 65;
    // The second list gives, for each set in the first, the name it had before the edit. It is
    // this pairing, not the position, that ties an edited set to its old self.
    dok().SattEgnaRiktvarden({vagen, annan2}, {"Vägen", "Annan"});
    EXPECT_EQ(dok().angra().count(), steg);
    EXPECT_EQ(dok().riktvarden(), vagen);
    EXPECT_EQ(dok().egnaRiktvarden(), (std::vector<Riktvarden>{vagen, annan2}));

    // The chosen one renamed and changed: the study takes it as one step,
    // the settings remember its new name, the results stay.
    Riktvarden vagen2 = eget("Vägen 2", {{Plats::Fasad, Storhet::Ekv, 60}, {Plats::Uteplats, Storhet::Max, 70}});
    // The order is changed as well as the name: the entry Vägen in the second list tells that
    // Vägen 2 is the chosen set under a new name.
    dok().SattEgnaRiktvarden({annan2, vagen2}, {"Annan", "Vägen"});
    EXPECT_EQ(dok().angra().count(), steg + 1);
    EXPECT_EQ(dok().utredning().riktvarden, vagen2);
    EXPECT_EQ(Riktvardeslista::Vald(*installningar), "Vägen 2");
    EXPECT_TRUE(dok().resultatSynligt());

    // Removed: the study keeps the set it holds.
    dok().SattEgnaRiktvarden({annan2}, {"Annan"});
    EXPECT_EQ(dok().riktvarden(), vagen2);
    EXPECT_EQ(dok().angra().count(), steg + 1);
}

// ---- The verdict of the result page ----

TEST_F(RiktvardenTest, VerdictTableJudgesEveryHeightAndAsksForAWindow) {
    ASSERT_TRUE(dok().HamtaFil(exempel("dubbelspar.skv")));
    // 2.0 m is also the project's own receiver height, which is why its column gets the star.
    dok().SattMottagarHojder({2.0, 4.5});
    ASSERT_TRUE(dok().Berakna());
    BedomningModell m(dok());
    QAbstractItemModelTester tester(&m, Lage::Fatal);
    dok().ValjRiktvarden(inbyggd("infrastruktur"));

    // The heights of the list, the project's own (2 m) marked.
    ASSERT_EQ(m.columnCount(), 4);
    QStringList rubriker;
    for (int k = 0; k < m.columnCount(); ++k) rubriker << m.headerData(k, Qt::Horizontal).toString();
    EXPECT_EQ(rubriker, QStringList({"Riktvärde", "Gräns (dBA)", "2,0 m *", "4,5 m"}));
    EXPECT_EQ(kolumn(m, 0), QStringList({"Ekv. inomhus", "Max. inomhus", "Ekv. vid fasad", "Max. på uteplats"}));
    EXPECT_EQ(kolumn(m, 1), QStringList({"30", "45", "55", "70"}));
    // Indoors the result page's indoor row (33 and 60 dBA with Rw 29),
    // outdoors its free-field row (63 and 90 dBA).
    EXPECT_EQ(kolumn(m, 2), QStringList({"33 dBA – överskrids med 3 dB", "60 dBA – överskrids med 15 dB",
                                         "63 dBA – överskrids med 8 dB", "90 dBA – överskrids med 20 dB"}));
    for (int r = 0; r < m.rowCount(); ++r) {
        EXPECT_EQ(m.index(r, 2).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red)) << r;
        // The cells hold a verdict here; a tooltip is given when a cell holds a reason instead, as
        // in the last part of this test.
        EXPECT_FALSE(m.index(r, 2).data(Qt::ToolTipRole).isValid()) << r;
    }
    EXPECT_FALSE(m.index(0, 0).data(Qt::ForegroundRole).isValid());
    EXPECT_TRUE(m.index(0, 3).data().toString().contains(QString::fromUtf8(" dBA – ")));

    // The window requirement per height, named.
    const QStringList krav = m.FonsterText().split('\n');
    ASSERT_EQ(krav.size(), 2);
    EXPECT_EQ(krav[0], QString::fromUtf8("2,0 m: Krav på fönstrets ljudreduktion: Rw ≥ 44 dB (styrs av Max. inomhus "
                                         "45 dBA) Fönstrens Rw 29 dB räcker inte."));
    EXPECT_TRUE(krav[1].startsWith(QString::fromUtf8("4,5 m: Krav på fönstrets ljudreduktion: Rw ≥ ")));

    // A window of Rw 44 meets it: the edit hides the results; calculated
    // again, every indoor row at 2 m is met, in black.
    dok().Andra("Rw", [](ProjektRec& p) { p.Rw = 44; });
    EXPECT_EQ(m.rowCount(), 0);
    ASSERT_TRUE(dok().Berakna());
    // Rows 0 and 1 are the indoor ones. A window that has exactly the required value counts as
    // enough.
    for (int r : {0, 1}) {
        EXPECT_TRUE(m.index(r, 2).data().toString().endsWith(QString::fromUtf8(" dBA – uppfyllt"))) << r;
        EXPECT_FALSE(m.index(r, 2).data(Qt::ForegroundRole).isValid()) << r;
    }
    EXPECT_TRUE(m.FonsterText().startsWith(
        QString::fromUtf8("2,0 m: Krav på fönstrets ljudreduktion: Rw ≥ 44 dB (styrs av Max. inomhus 45 dBA) "
                          "Fönstrens Rw 44 dB räcker.")));

    // Without a list: one column, the own height, unmarked; no indoor rows:
    // no requirement.
    dok().SattMottagarHojder({});
    ASSERT_TRUE(dok().Berakna());
    dok().ValjRiktvarden(inbyggd("nybyggnad"));
    // Two leading columns plus one height. With a single height there is nothing to tell apart, so
    // the star is left out.
    ASSERT_EQ(m.columnCount(), 3);
    EXPECT_EQ(m.headerData(2, Qt::Horizontal).toString(), "2,0 m");
    // The same outdoor levels against other limits: 63 − 60 = 3, 63 − 50 = 13 and 90 − 70 = 20.
    EXPECT_EQ(kolumn(m, 2), QStringList({"63 dBA – överskrids med 3 dB", "63 dBA – överskrids med 13 dB",
                                         "90 dBA – överskrids med 20 dB"}));
    EXPECT_TRUE(m.FonsterText().isEmpty());

    // A height the line of sight refuses (a bank without a screen hides the
    // track from 1,5 m, not from the own height of 60 m): its reason in
    // every cell, in black, and no requirement for it.
    dialoger.svar = {Svar::Nej};
    ASSERT_TRUE(dok().HamtaFil(exempel("enkel.skv")));
    dok().Andra("bank", [](ProjektRec& p) {
        // The bank is point 2, 6 m high and halfway to the receiver. With both ends near level
        // ground, a sight line to 1,5 m passes the middle far below 6 m and is blocked, while one
        // to 60 m passes at about 30 m and is clear.
        const float d = p.VinkelrattAvstand[1];
        p.Tvarsektion[1] = 1;
        p.BPAntal[1] = 3;
        p.BPTyp[1][2].satt("BP");
        p.BPTyp[1][3].satt("MT");
        p.BPAvst[1][2] = d / 2;
        p.BPHojd[1][2] = 6;
    });
    dok().HojdText("60");
    // The own height of 60 m is not in this list but still gets a column, so there are two heights
    // after the two leading columns.
    dok().SattMottagarHojder({1.5});
    ASSERT_TRUE(dok().Berakna());
    dok().ValjRiktvarden(inbyggd("infrastruktur"));
    ASSERT_EQ(m.columnCount(), 4);
    EXPECT_EQ(m.headerData(2, Qt::Horizontal).toString(), "1,5 m");
    EXPECT_EQ(m.headerData(3, Qt::Horizontal).toString(), "60,0 m *");
    // The infrastruktur set has four rows, and each of them gives the same reason. The line break
    // in the message is turned into a space to fit a table cell.
    EXPECT_EQ(kolumn(m, 2), QStringList(4, Meddelandetext(SiktlinjeVagranText).replace('\n', ' ')));
    EXPECT_EQ(m.index(1, 2).data(Qt::ToolTipRole).toString(), m.index(1, 2).data().toString());
    // Red is kept for an exceeded limit. Without a level there is no verdict, and so no colour.
    EXPECT_FALSE(m.index(1, 2).data(Qt::ForegroundRole).isValid());
    EXPECT_TRUE(m.index(1, 3).data().toString().contains(QString::fromUtf8(" dBA – ")));
    // The blocked height keeps its line in the window text, so the lines still match the heights
    // one for one.
    EXPECT_TRUE(m.FonsterText().startsWith(QString::fromUtf8("1,5 m: Krav på fönstrets ljudreduktion: kan inte "
                                                             "beräknas\n60,0 m: Krav på fönstrets ljudreduktion: Rw ≥ ")))
        << m.FonsterText().toStdString();
}

// ---- The summary ----

TEST_F(RiktvardenTest, TheSummaryIsJudgedAnewWithoutACalculation) {
    studie();
    SammanstallningModell m(dok());
    QAbstractItemModelTester tester(&m, Lage::Fatal);
    // A copy, because the document's own summary is rewritten when another set is chosen.
    const Sammanstallning fore = dok().sammanstallning();
    EXPECT_EQ(fore.riktvarden, inbyggd("nybyggnad").rubrik());

    dok().ValjRiktvarden(inbyggd("ljudklass-c"));
    ASSERT_TRUE(dok().sammanstallningSynlig());
    EXPECT_EQ(dok().sida(), Dokument::Sida::Sammanstallning);
    const Sammanstallning bedomd = dok().sammanstallning();
    EXPECT_EQ(bedomd.riktvarden, inbyggd("ljudklass-c").rubrik());
    EXPECT_NE(bedomd.rader, fore.rader);
    // Exactly what a calculation judged against the set gives.
    ASSERT_TRUE(dok().Berakna());
    // Judging anew and calculating afresh have to give the same rows; otherwise the summary would
    // depend on the order in which the user did things.
    EXPECT_EQ(dok().sammanstallning().rader, bedomd.rader);
    EXPECT_EQ(dok().sammanstallning().riktvarden, bedomd.riktvarden);
    // Undone: the verdict before.
    dok().angra().undo();
    ASSERT_TRUE(dok().sammanstallningSynlig());
    EXPECT_EQ(dok().sammanstallning().rader, fore.rader);
    // The table model must have followed the undo too, and its text uses the decimal sign of the
    // system.
    EXPECT_EQ(m.Text(), QString::fromStdString(fore.Text(DecimalTecken())));
}

TEST_F(RiktvardenTest, TheSummarysVerdictColumnsShowRedExceedancesAndSortByThem) {
    studie();
    // A single façade limit of 60 dBA, for which the example study has rows both above and within
    // the limit.
    dok().ValjRiktvarden(eget("Fasad 60", {{Plats::Fasad, Storhet::Ekv, 60}}));
    SammanstallningModell m(dok());
    QAbstractItemModelTester tester(&m, Lage::Fatal);
    const Sammanstallning& s = dok().sammanstallning();
    // A verdict column after each scenario's levels.
    std::vector<int> bedomning;
    // Finds the verdict columns by their headings, so that their positions can be checked against
    // the expected layout.
    for (int k = 0; k < m.columnCount(); ++k)
        if (m.headerData(k, Qt::Horizontal).toString().endsWith(QString::fromUtf8("Bedömning"))) bedomning.push_back(k);
    const int n = static_cast<int>(s.vardeRubriker.size());
    // Two leading columns, then n levels and a verdict for each scenario. The first verdict is
    // therefore at 2 + n and the second at 2 + n + 1 + n = 3 + 2n.
    ASSERT_EQ(bedomning, (std::vector<int>{2 + n, 3 + 2 * n}));
    EXPECT_EQ(m.headerData(bedomning[1], Qt::Horizontal).toString(), QString::fromUtf8("Prognos 2040 Bedömning"));
    // The clipboard's text carries it.
    EXPECT_TRUE(m.Text().section("\r\n", 0, 0).contains(QString::fromUtf8("\tNuläge Bedömning\t")));

    // Both must turn true below. Without them the loop would also pass on a table where nothing
    // was judged, or where everything came out the same.
    bool rod = false, uppfyllt = false;
    for (int k : bedomning)
        for (int r = 0; r < m.rowCount(); ++r) {
            const QString t = m.index(r, k).data().toString();
            // A cell has one of three forms: a plus sign with the excess, uppfyllt, or empty when
            // the row is not judged. Just the first is coloured.
            const bool over = t.startsWith('+');
            EXPECT_TRUE(over || t == "uppfyllt" || t.isEmpty()) << t.toStdString();
            EXPECT_EQ(m.index(r, k).data(Qt::ForegroundRole).isValid(), over) << r << " " << k;
            if (over) {
                EXPECT_EQ(m.index(r, k).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
            }
            rod = rod || over;
            uppfyllt = uppfyllt || t == "uppfyllt";
        }
    EXPECT_TRUE(rod);
    EXPECT_TRUE(uppfyllt);
    // The levels keep sorting by their own values beside the new columns.
    EXPECT_EQ(m.index(0, 2 + n + 1).data(SammanstallningModell::SorteringsRoll), QVariant(*s.rader[0].varden[n]));

    // Sorted by the verdict: by how much a limit is exceeded, met first, not judged last.
    QSortFilterProxyModel sortering;
    sortering.setSourceModel(&m);
    sortering.setSortRole(SammanstallningModell::SorteringsRoll);
    sortering.sort(bedomning[0], Qt::AscendingOrder);
    std::vector<int> ordning;
    for (int r = 0; r < sortering.rowCount(); ++r) {
        const QString t = sortering.index(r, bedomning[0]).data().toString();
        const QVariant v = sortering.index(r, bedomning[0]).data(SammanstallningModell::SorteringsRoll);
        // A row that is not judged has no sort value at all, which keeps it apart from a met limit
        // with the value 0.
        EXPECT_EQ(v.isValid(), !t.isEmpty());
        if (t.isEmpty()) continue;
        // Reads the number back from the text by dropping the plus sign and taking what stands
        // before the first space.
        EXPECT_EQ(v.toInt(), t == "uppfyllt" ? 0 : t.mid(1).section(' ', 0, 0).toInt());
        ordning.push_back(v.toInt());
    }
    EXPECT_TRUE(std::is_sorted(ordning.begin(), ordning.end()));
}
