// The document as a study: a project file opens as a study of one point and
// is saved back as one while that is all it holds; points and scenarios are
// edited with one history; the whole study is calculated for its summary.
#include <gtest/gtest.h>

#include <QFile>
#include <QUrl>
#include <cstring>
#include <fstream>
#include <sstream>

#include "support/DokumentFixtur.h"

using namespace skenbrus;
using namespace skenbrus::test;
using Svar = Dialogtjanst::Svar;

namespace {

class UtredningDokumentTest : public ::testing::Test, public DokumentFixtur {
protected:
    void SetUp() override { dok().Starta(); }

    std::string innehall(const QString& fil) {
        std::ifstream in(fil.toStdString(), std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    bool lika(const ProjektRec& a, const ProjektRec& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
    // A study of the two example projects, opened.
    void tvaPunkter() {
        ASSERT_TRUE(dok().HamtaFil(exempel("enkel.skv")));
        ASSERT_TRUE(dok().HamtaPunktFil(exempel("dubbelspar.skv")));
        ASSERT_EQ(dok().utredning().punkter.size(), 2u);
    }
};

}  // namespace

TEST_F(UtredningDokumentTest, AProjectFileStaysOneUntilItHoldsMore) {
    const QString skv = exempel("enkel.skv");
    const std::string fore = innehall(skv);
    ASSERT_TRUE(dok().HamtaFil(skv));
    EXPECT_FALSE(dok().arUtredning());
    EXPECT_EQ(dok().utredning().punkter.size(), 1u);
    // An edit and a save: still the project file.
    ASSERT_TRUE(dok().Andra("test", [](ProjektRec& p) { p.TagLangd[1] += 10; }));
    ASSERT_TRUE(dok().Spara());
    EXPECT_TRUE(dialoger.logg.empty());
    const std::string sparad = innehall(skv);
    EXPECT_EQ(sparad.size(), sizeof(ProjektRec));

    // A second point: the save asks for a study and leaves the .skv alone.
    dok().NyPunkt();
    EXPECT_TRUE(dok().arUtredning());
    EXPECT_EQ(dok().valdPunkt(), 1u);
    dialoger.svar = {Svar::Nej};
    EXPECT_FALSE(dok().Spara());
    EXPECT_EQ(dialoger.logg.back().typ, "FragaJaNej");
    EXPECT_TRUE(dok().dataAndrad());
    dialoger.svar = {Svar::Ja};
    dialoger.filer = {sokvag("enkel.skvu")};
    ASSERT_TRUE(dok().Spara());
    EXPECT_EQ(dialoger.sparaForslag, "enkel.skvu");
    EXPECT_EQ(dialoger.sparaTyper, Dialogtjanst::Filtyper::Utredning);
    EXPECT_EQ(innehall(skv), sparad);
    EXPECT_FALSE(dok().dataAndrad());
    EXPECT_TRUE(dok().aktuellFil().endsWith("enkel.skvu"));
    EXPECT_NE(dok().rubrik().indexOf("enkel.skvu"), -1);

    // Read back: the same study; saved again: the same bytes.
    const Utredning u = dok().utredning();
    const std::string skvu = innehall(sokvag("enkel.skvu"));
    ASSERT_TRUE(dok().Ny());
    ASSERT_TRUE(dok().HamtaFil(sokvag("enkel.skvu")));
    EXPECT_EQ(dok().utredning(), u);
    // A study name shows in the caption.
    ASSERT_TRUE(dok().BytNamnUtredning("Kv Spårvakten 3"));
    EXPECT_TRUE(dok().rubrik().startsWith("Kv Spårvakten 3 - Skenbrus"));

    // A study file holds both; save as offers both while a project file can hold it.
    dialoger.svar = {Svar::Nej};
    ASSERT_TRUE(dok().Ny());
    dialoger.filer = {sokvag("ny.skvu")};
    ASSERT_TRUE(dok().SparaSom());
    EXPECT_EQ(dialoger.sparaTyper, Dialogtjanst::Filtyper::Bada);
    EXPECT_EQ(TolkaUtredning(innehall(sokvag("ny.skvu"))).punkter.size(), 1u);
}

TEST_F(UtredningDokumentTest, ARefusedStudyLeavesTheOpenOneAsItIs) {
    tvaPunkter();
    const Utredning fore = dok().utredning();
    const QString fil = sokvag("fel.skvu");
    std::ofstream(fil.toStdString()) << "{\"Format\": \"skenbrus-utredning\", \"Version\": 2, \"Punkter\": []}";
    dialoger.svar = {Svar::Nej};
    EXPECT_FALSE(dok().HamtaFil(fil));
    ASSERT_FALSE(dialoger.logg.empty());
    EXPECT_EQ(dialoger.logg.back().typ, "Varning");
    EXPECT_NE(dialoger.logg.back().text.indexOf("kan inte läsas av denna version"), -1);
    EXPECT_EQ(dok().utredning(), fore);
}

TEST_F(UtredningDokumentTest, OneHistoryAcrossPoints) {
    tvaPunkter();
    const Utredning start = dok().utredning();
    dok().ValjPunkt(1);
    const float fore = dok().projekt().VinkelrattAvstand[1];
    ASSERT_TRUE(dok().Andra("avstånd", [](ProjektRec& p) { p.VinkelrattAvstand[1] += 5; }));
    EXPECT_EQ(dok().utredning().punkter[1].projekt.VinkelrattAvstand[1], fore + 5);
    dok().ValjPunkt(0);
    // Undo goes back to the point it undoes.
    dok().angra().undo();
    EXPECT_EQ(dok().valdPunkt(), 1u);
    EXPECT_EQ(dok().projekt().VinkelrattAvstand[1], fore);
    dok().angra().redo();
    EXPECT_EQ(dok().projekt().VinkelrattAvstand[1], fore + 5);

    // Removing a point is one step too; the last point stays.
    ASSERT_TRUE(dok().TaBortPunkt(0));
    EXPECT_EQ(dok().utredning().punkter.size(), 1u);
    EXPECT_FALSE(dok().TaBortPunkt(0));
    EXPECT_EQ(dialoger.logg.back().typ, "Meddelande");
    dok().angra().undo();
    dok().angra().undo();  // back to the point just fetched
    EXPECT_EQ(dok().utredning().punkter.size(), 2u);
    EXPECT_EQ(dok().utredning(), start);

    // Copy, rename, move.
    dok().KopieraPunkt(0);
    ASSERT_EQ(dok().utredning().punkter.size(), 3u);
    EXPECT_EQ(dok().valdPunkt(), 1u);
    ASSERT_TRUE(dok().BytNamnPunkt(1, "Hus B"));
    ASSERT_TRUE(dok().FlyttaPunkt(1, 2));
    EXPECT_EQ(dok().utredning().punkter[2].namn, "Hus B");
    EXPECT_EQ(dok().valdPunkt(), 2u);
    EXPECT_TRUE(lika(dok().utredning().punkter[2].projekt, dok().utredning().punkter[0].projekt));
}

TEST_F(UtredningDokumentTest, AScenarioEditsItsOwnTrains) {
    tvaPunkter();
    const ProjektRec egen0 = dok().utredning().punkter[0].projekt;
    const ProjektRec egen1 = dok().utredning().punkter[1].projekt;
    ASSERT_TRUE(dok().NyttScenario("Prognos 2040"));
    ASSERT_EQ(dok().utredning().scenarier.size(), 2u);
    EXPECT_EQ(dok().utredning().scenarier[0].namn, "Nuläge");
    EXPECT_EQ(dok().valtScenario(), 1u);
    EXPECT_FALSE(dok().NyttScenario("Nuläge"));
    EXPECT_FALSE(dok().NyttScenario("  "));

    // A train cell in the scenario: the scenario changes it, not the point.
    ASSERT_TRUE(dok().Andra("tåglängd", [](ProjektRec& p) { p.TagLangd[1] = 9999; }));
    EXPECT_EQ(dok().projekt().TagLangd[1], 9999);
    EXPECT_TRUE(lika(dok().utredning().punkter[0].projekt, egen0));
    EXPECT_TRUE(dok().scenarioAndrar("TagLangd", 1));
    EXPECT_FALSE(dok().scenarioAndrar("TagLangd", 2));
    EXPECT_FALSE(dok().scenarioAndrar("Hastighet", 1));
    EXPECT_EQ(dok().utredning().scenarier[1].andringar.dump(), "{\"TagLangd\":[9999]}");
    // ...in every point.
    dok().ValjPunkt(1);
    EXPECT_EQ(dok().projekt().TagLangd[1], 9999);
    EXPECT_EQ(dok().projekt().TagLangd[2], egen1.TagLangd[2]);
    // Anything but the trains belongs to the point, whichever scenario shows.
    ASSERT_TRUE(dok().Andra("avstånd", [](ProjektRec& p) { p.VinkelrattAvstand[1] += 1; }));
    EXPECT_EQ(dok().utredning().punkter[1].projekt.VinkelrattAvstand[1], egen1.VinkelrattAvstand[1] + 1);
    EXPECT_EQ(dok().utredning().scenarier[1].andringar.size(), 1u);
    // The first scenario shows and edits the points' own trains.
    dok().ValjScenario(0);
    EXPECT_EQ(dok().projekt().TagLangd[1], egen1.TagLangd[1]);
    EXPECT_FALSE(dok().scenarioAndrar("TagLangd", 1));
    ASSERT_TRUE(dok().Andra("tåglängd", [](ProjektRec& p) { p.TagLangd[2] = 1234; }));
    EXPECT_EQ(dok().utredning().punkter[1].projekt.TagLangd[2], 1234);
    // Undo of the scenario's change, from the other scenario.
    dok().angra().undo();
    dok().angra().undo();
    dok().angra().undo();
    EXPECT_EQ(dok().valtScenario(), 1u);
    EXPECT_TRUE(dok().utredning().scenarier[1].andringar.empty());
    EXPECT_TRUE(dok().TaBortScenario(0));
    EXPECT_FALSE(dok().TaBortScenario(0));
}

TEST_F(UtredningDokumentTest, TheWholeStudyIsCalculatedAndCanBeStopped) {
    tvaPunkter();
    dok().SattMottagarHojder({1.5, 4.5});
    ASSERT_TRUE(dok().NyttScenario("Prognos"));
    ASSERT_TRUE(dok().Andra("fart", [](ProjektRec& p) { p.Hastighet[1] += 7; }));
    dok().ValjScenario(0);
    ASSERT_TRUE(dok().komplett()) << dok().komplettText().toStdString();

    std::vector<QString> texter;
    Framstegsvisning v;
    v.utredning = [&](std::size_t, std::size_t antal, const QString& t) {
        EXPECT_EQ(antal, 2u * (2 + 1));
        texter.push_back(t);
    };
    ASSERT_TRUE(dok().Berakna(v));
    EXPECT_EQ(texter.front(), "Punkt 1 av 2, Nuläge");
    EXPECT_NE(std::find(texter.begin(), texter.end(), "Punkt 2 av 2, Prognos"), texter.end());
    EXPECT_TRUE(dok().sammanstallningSynlig());
    EXPECT_EQ(dok().sida(), Dokument::Sida::Sammanstallning);
    const Sammanstallning& t = dok().sammanstallning();
    ASSERT_EQ(t.rader.size(), 3u);
    EXPECT_EQ(t.scenarier, (std::vector<std::string>{"Nuläge", "Prognos"}));
    for (std::size_t r = 0; r < t.rader.size(); ++r) EXPECT_TRUE(t.rader[r].varden[0].has_value()) << r;
    // The result page is the selected point's under the selected scenario.
    EXPECT_TRUE(dok().resultatSynligt());
    EXPECT_EQ(dok().korning().projekt.Hastighet[1], dok().utredning().punkter[dok().valdPunkt()].projekt.Hastighet[1]);

    // Choosing a point keeps the summary; an edit hides it.
    dok().ValjPunkt(1);
    EXPECT_TRUE(dok().sammanstallningSynlig());
    ASSERT_TRUE(dok().Andra("tåglängd", [](ProjektRec& p) { p.TagLangd[1] += 1; }));
    EXPECT_FALSE(dok().sammanstallningSynlig());

    // A stop: nothing shown, not even the summary of the calculation before.
    dialoger.logg.clear();
    ASSERT_TRUE(dok().Berakna({}));
    dok().ValjPunkt(0);
    ASSERT_TRUE(dok().sammanstallningSynlig());
    std::atomic<bool> stopp{false};
    v.avbryt = &stopp;
    v.utredning = [&](std::size_t klara, std::size_t, const QString&) {
        if (klara == 1) stopp = true;
    };
    EXPECT_FALSE(dok().Berakna(v));
    EXPECT_FALSE(dok().sammanstallningSynlig());
    EXPECT_FALSE(dok().resultatSynligt());
}

TEST_F(UtredningDokumentTest, AHeightsListKeptInTheSettingsIsOfferedOnce) {
    const QString skv = exempel("enkel.skv");
    const QString nyckel = QString::fromLatin1(QUrl::toPercentEncoding(QFileInfo(skv).absoluteFilePath()));
    installningar->SkrivText("Mottagarhojder", nyckel, "1.5 4.5");
    dialoger.svar = {Svar::Ja};
    ASSERT_TRUE(dok().HamtaFil(skv));
    EXPECT_EQ(dialoger.logg.back().typ, "FragaJaNej");
    EXPECT_EQ(dok().mottagarHojder(), (std::vector<double>{1.5, 4.5}));
    EXPECT_TRUE(dok().dataAndrad());
    EXPECT_FALSE(installningar->Finns("Mottagarhojder", nyckel));
    // Declined: the list goes all the same.
    installningar->SkrivText("Mottagarhojder", nyckel, "1.5 4.5");
    dialoger.svar = {Svar::Nej, Svar::Nej};
    ASSERT_TRUE(dok().HamtaFil(skv));
    EXPECT_TRUE(dok().mottagarHojder().empty());
    EXPECT_FALSE(installningar->Finns("Mottagarhojder", nyckel));
}
