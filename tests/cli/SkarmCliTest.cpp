// skenbrus-cli skarm run as a separate program: each crest height's levels
// are those berakna gives the project with that crest height, the answer
// line, the refusals with their exit codes, and a point of a study.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/KorProgram.h"
#include "support/TempMapp.h"

namespace fs = std::filesystem;
using nlohmann::json;
using nlohmann::ordered_json;
using namespace skenbrus::test;

namespace {

const std::string Cli = SKENBRUS_CLI;
const fs::path Exempel = SKENBRUS_EXAMPLES;

class SkarmCliTest : public ::testing::Test {
protected:
    TempMapp arbete;  // working folder of the program
    TempMapp konfig;  // XDG_CONFIG_HOME
    TempMapp data;    // inputs and captured output

    Korning Kor(const std::vector<std::string>& arg) {
        std::vector<std::string> alla{Cli};
        alla.insert(alla.end(), arg.begin(), arg.end());
        return KorProgram(alla, arbete.sokvag(), konfig.sokvag(), data.sokvag());
    }

    // Makes namn.skv of a JSON project.
    fs::path Skapa(const json& j, const std::string& namn) {
        const fs::path in = data / (namn + ".json");
        const fs::path ut = data / (namn + ".skv");
        SkrivFil(in, j.dump());
        const Korning k = Kor({"skapa", in.string(), ut.string()});
        EXPECT_EQ(k.kod, 0) << k;
        return ut;
    }

    ordered_json JsonAv(const Korning& k) {
        try {
            return ordered_json::parse(k.ut);
        } catch (const json::exception& e) {
            ADD_FAILURE() << "not JSON: " << e.what() << "\n" << k;
            return ordered_json();
        }
    }
};

// dubbelspar with a screen 10 m from the track of segment 1 (40 m away).
json Dubbelspar() { return json::parse(LasFil(Exempel / "dubbelspar.json")); }

// A screen on segment 1 and, on segment 2 of the same track, a bank of 6 m
// halfway to the receiver: the line of sight of a receiver at 2 m runs
// through it, that of one at 30 m passes over it.
json SkarmOchVall() {
    return json{{"TagLangd", {4000}},
                {"MaxTagLangd", {250}},
                {"Hastighet", {160}},
                {"TagTyp", {1}},
                {"AntalDelstrackor", 2},
                {"Spar", {1, 1}},
                {"Ordning", {1, 2}},
                {"VinkelFran", {10, 90}},
                {"VinkelTill", {90, 170}},
                {"VinkelrattAvstand", {30.0, 30.0}},
                {"SkarmTyp", {1, 0}},
                {"SkarmAvst", {5.0, 0.0}},
                {"SkarmKronHojd", {2.0, 0.0}},
                {"Tvarsektion", {0, 1}},
                {"BPAntal", {2, 3}},
                {"BPAvst", {{0.0, 30.0}, {0.0, 15.0, 30.0}}},
                {"BPHojd", {{0.0, 0.0}, {0.0, 6.0, 0.0}}},
                {"BPTyp", {{"SM", "MT"}, {"SM", "BP", "MT"}}}};
}

}  // namespace

// Each crest height's row holds, for each receiver height, the ResEkv and
// ResMax berakna --json gives the project with that crest height typed in.
TEST_F(SkarmCliTest, EachRowIsWhatBeraknaGivesTheProjectWithThatCrestHeight) {
    const json projekt = Dubbelspar();
    const fs::path skv = Skapa(projekt, "dubbelspar");
    const Korning k = Kor({"skarm", skv.string(), "--skarmar", "1", "--mal-ekv", "64", "--fran", "0,5", "--till",
                           "4.5", "--steg", "2", "--hojder", "1.5,7.5", "--json"});
    ASSERT_EQ(k.kod, 0) << k;
    EXPECT_TRUE(k.fel.empty()) << k;
    const ordered_json r = JsonAv(k);
    EXPECT_EQ(k.ut, r.dump(2) + "\n");
    std::vector<std::string> nycklar;
    for (const auto& [nyckel, varde] : r.items()) nycklar.push_back(nyckel);
    EXPECT_EQ(nycklar, (std::vector<std::string>{"Fil", "Delstrackor", "MalEkv", "MalMax", "Rader", "KravdSkarmHojd"}));
    EXPECT_EQ(r["Fil"], skv.string());
    EXPECT_EQ(r["Delstrackor"], json({1}));
    EXPECT_EQ(r["MalEkv"], 64);
    EXPECT_TRUE(r["MalMax"].is_null());

    const std::vector<double> kronor{0.5, 2.5, 4.5};
    ASSERT_EQ(r["Rader"].size(), kronor.size());
    json kravd = nullptr;
    for (std::size_t i = 0; i < kronor.size(); ++i) {
        const ordered_json& rad = r["Rader"][i];
        EXPECT_EQ(rad["SkarmHojd"], kronor[i]);
        json ensam = projekt;
        ensam["SkarmKronHojd"][0] = kronor[i];
        const fs::path fil = Skapa(ensam, "kron" + std::to_string(i));
        const Korning b = Kor({"berakna", "--json", "--hojder", "1.5,7.5", fil.string()});
        ASSERT_EQ(b.kod, 0) << b;
        const json facit = json::parse(b.ut);
        ASSERT_EQ(rad["Hojder"].size(), 2u);
        bool nar = true;
        for (std::size_t j = 0; j < 2; ++j) {
            SCOPED_TRACE(std::to_string(kronor[i]) + " m, " + facit[j]["MottagarHojd"].dump());
            const ordered_json& h = rad["Hojder"][j];
            EXPECT_EQ(h["MottagarHojd"], facit[j]["MottagarHojd"]);
            // The same numbers in the same text.
            EXPECT_EQ(h["ResEkv"].dump(), facit[j]["ResEkv"].dump());
            EXPECT_EQ(h["ResMax"].dump(), facit[j]["ResMax"].dump());
            EXPECT_EQ(h["Fel"], "");
            nar = nar && facit[j]["ResEkv"].get<double>() <= 64;
        }
        if (nar && kravd.is_null()) kravd = kronor[i];
    }
    EXPECT_EQ(r["KravdSkarmHojd"], kravd);
    // The screen brings the level down to the target within the scan.
    EXPECT_FALSE(kravd.is_null());
    EXPECT_NE(r["Rader"][0]["Hojder"][0]["ResMax"], r["Rader"][2]["Hojder"][0]["ResMax"]);
}

TEST_F(SkarmCliTest, AnswerLineNamesTheHeightOrTheLevelReachedAtTheTop) {
    const std::string fil = Skapa(Dubbelspar(), "dubbelspar").string();
    const std::vector<std::string> skanning{"skarm", fil, "--skarmar", "1", "--fran", "0", "--till", "3", "--steg",
                                            "1.5", "--hojder", "1.5,7.5", "--decimal", ","};
    auto kor = [&](const std::vector<std::string>& mal, bool somJson) {
        std::vector<std::string> arg = skanning;
        arg.insert(arg.end(), mal.begin(), mal.end());
        if (somJson) arg.push_back("--json");
        return Kor(arg);
    };
    const ordered_json r = JsonAv(kor({"--mal-ekv", "200"}, true));
    ASSERT_EQ(r["Rader"].size(), 3u);
    long ekv = 0, max = 0;
    for (const auto& h : r["Rader"][2]["Hojder"]) {
        ekv = std::max(ekv, std::lround(h["ResEkv"].get<double>()));
        max = std::max(max, static_cast<long>(std::nearbyint(h["ResMax"].get<double>())));
    }
    struct Fall {
        std::vector<std::string> mal;
        std::string svar;
    };
    const std::vector<Fall> fall{
        {{"--mal-ekv", "200"}, "Lägsta skärmhöjd som når målet: 0,0 m (delsträcka 1)"},
        {{"--mal-ekv", std::to_string(ekv - 1)},
         "Ingen skärmhöjd upp till 3,0 m når målet; lägst nivå " + std::to_string(ekv) + " dBA (Ekv.) vid 3,0 m"},
        {{"--mal-max", std::to_string(max - 1)},
         "Ingen skärmhöjd upp till 3,0 m når målet; lägst nivå " + std::to_string(max) + " dBA (Max.) vid 3,0 m"},
        {{"--mal-ekv", "0", "--mal-max", "0"}, "Ingen skärmhöjd upp till 3,0 m når målet; lägst nivå " +
                                                   std::to_string(ekv) + " dBA (Ekv.) och " + std::to_string(max) +
                                                   " dBA (Max.) vid 3,0 m"},
    };
    for (const Fall& f : fall) {
        SCOPED_TRACE(f.svar);
        const Korning k = kor(f.mal, false);
        EXPECT_EQ(k.kod, 0) << k;
        EXPECT_TRUE(Innehaller(k.ut, "\n\n" + f.svar + "\n")) << k;
        EXPECT_TRUE(k.ut.ends_with(f.svar + "\n")) << k;
    }
    // The table: a line per crest height and receiver height, the crest
    // height and the verdict on its first line.
    const Korning k = kor({"--mal-ekv", "200"}, false);
    EXPECT_TRUE(Innehaller(k.ut, "Skärmhöjd (m)  Når målet  Mottagarhöjd (m)   Ekv.   Max.")) << k;
    EXPECT_TRUE(Innehaller(k.ut, "\n          1,5  ja                      1,5  ")) << k;
    EXPECT_TRUE(Innehaller(k.ut, "\n                                       7,5  ")) << k;
}

TEST_F(SkarmCliTest, RefusalsAndExitCodes) {
    const std::string storsta = (Exempel / "storsta.skv").string();
    struct Fall {
        std::vector<std::string> arg;
        int kod;
        std::string fel;
    };
    const std::string anv = "Användning: skenbrus-cli skarm";
    const std::vector<Fall> fall{
        {{storsta, "--skarmar", "3,1", "--mal-ekv", "60"}, 1, storsta + ": Delsträcka 1 har ingen skärm.\n"},
        {{storsta, "--skarmar", "9", "--mal-ekv", "60"}, 1, storsta + ": Delsträcka 9 finns inte i projektet.\n"},
        {{storsta, "--skarmar", "3", "--mal-ekv", "60", "--steg", "0"}, 2, "måste vara större än 0 m"},
        {{storsta, "--skarmar", "3", "--mal-ekv", "60", "--steg", "-0.5"}, 2, "måste vara större än 0 m"},
        {{storsta, "--skarmar", "3", "--mal-ekv", "60", "--fran", "4", "--till", "3"}, 2, "får inte vara lägre"},
        {{storsta, "--skarmar", "3", "--mal-ekv", "60", "--steg", "0.001"}, 2, "Högst 1000 skärmhöjder"},
        {{storsta, "--skarmar", "3"}, 2, "Ange ett mål"},
        {{storsta, "--mal-ekv", "60"}, 2, "--skarmar krävs"},
        {{storsta, "--skarmar", "3,x", "--mal-ekv", "60"}, 2, "--skarmar ska vara"},
        {{storsta, "--skarmar", "3", "--mal-ekv", "60,5"}, 2, "--mal-ekv ska vara ett heltal"},
        {{storsta, "--skarmar", "3", "--mal-ekv", "60", "--steg", "tio"}, 2, "--steg ska vara ett tal"},
        {{storsta, "--skarmar", "3", "--mal-ekv", "60", "--sparning"}, 2, "--sparning tas inte"},
        {{storsta, "--skarmar", "3", "--mal-ekv", "60", "--punkt", "1"}, 2, "gäller en utredning"},
        {{storsta, storsta, "--skarmar", "3", "--mal-ekv", "60"}, 2, anv},
        {{storsta, "--skarmar", "3", "--mal-ekv", "60", "--okand"}, 2, "Okänd flagga: --okand"},
        {{(data / "saknas.skv").string(), "--skarmar", "3", "--mal-ekv", "60"}, 1, "saknas.skv"},
    };
    for (const Fall& f : fall) {
        std::vector<std::string> arg{"skarm"};
        arg.insert(arg.end(), f.arg.begin(), f.arg.end());
        SCOPED_TRACE(json(arg).dump());
        const Korning k = Kor(arg);
        EXPECT_EQ(k.kod, f.kod) << k;
        EXPECT_TRUE(k.ut.empty()) << k;
        EXPECT_TRUE(Innehaller(k.fel, f.fel)) << k;
        EXPECT_EQ(Innehaller(k.fel, anv), f.kod == 2) << k;
    }
    EXPECT_TRUE(fs::is_empty(arbete.sokvag()));
}

// A receiver height the line of sight refuses carries the reason on its
// rows, the others are calculated, no height meets the target, and the exit
// code says some calculation could not be made.
TEST_F(SkarmCliTest, RefusedReceiverHeightHasItsReasonOnEveryRow) {
    const std::string fil = Skapa(SkarmOchVall(), "vall").string();
    const Korning k = Kor({"skarm", fil, "--skarmar", "1", "--mal-ekv", "200", "--steg", "3", "--hojder", "2,30",
                           "--json"});
    EXPECT_EQ(k.kod, 1) << k;
    const std::string sikt =
        "Tvärsnittet bör räknas som skärmfall eftersom någon/några brytpunkter ligger ovanför siktlinjen!";
    EXPECT_EQ(k.fel, fil + ": 2.0 m: " + sikt + "\n");
    const ordered_json r = JsonAv(k);
    ASSERT_EQ(r["Rader"].size(), 3u);
    for (const auto& rad : r["Rader"]) {
        EXPECT_EQ(rad["Hojder"][0]["Fel"], sikt);
        EXPECT_TRUE(rad["Hojder"][0]["ResEkv"].is_null());
        EXPECT_EQ(rad["Hojder"][1]["Fel"], "");
        EXPECT_TRUE(rad["Hojder"][1]["ResEkv"].is_number());
    }
    EXPECT_TRUE(r["KravdSkarmHojd"].is_null());
}

// A point of a study under a scenario, at the point's heights: the scan of
// that point's project with the scenario's changes.
TEST_F(SkarmCliTest, PointOfAStudyIsScannedUnderItsScenarioAtItsHeights) {
    const json dubbelspar = Dubbelspar();
    const json prognos{{"TagLangd", {9000}}, {"Hastighet", {160, 120}}};
    const json studie{
        {"Format", "skenbrus-utredning"},
        {"Version", 1},
        {"Namn", "Kv Test"},
        {"Scenarier", {{{"Namn", "Nuläge"}}, {{"Namn", "Prognos 2040"}, {"Andringar", prognos}}}},
        {"Punkter",
         {{{"Namn", "Enkel"}, {"Projekt", json::parse(LasFil(Exempel / "enkel.json"))}},
          {{"Namn", "Hus A"}, {"Hojder", {1.5, 7.5}}, {"Projekt", dubbelspar}}}}};
    const fs::path skvu = data / "studie.skvu";
    SkrivFil(skvu, studie.dump(1));
    const std::vector<std::string> skanning{"--skarmar", "1", "--mal-ekv", "60", "--steg", "2", "--json"};
    std::vector<std::string> arg{"skarm", skvu.string(), "--punkt", "2", "--scenario", "Prognos 2040"};
    arg.insert(arg.end(), skanning.begin(), skanning.end());
    const Korning k = Kor(arg);
    ASSERT_EQ(k.kod, 0) << k;
    const ordered_json r = JsonAv(k);
    EXPECT_EQ(r["Punkt"], "Hus A");
    EXPECT_EQ(r["Scenario"], "Prognos 2040");

    // The point's project with the scenario's trains, alone.
    json ensam = dubbelspar;
    ensam["TagLangd"][0] = 9000;
    ensam["Hastighet"][0] = 160;
    ensam["Hastighet"][1] = 120;
    std::vector<std::string> earg{"skarm", Skapa(ensam, "ensam").string(), "--hojder", "1.5,7.5"};
    earg.insert(earg.end(), skanning.begin(), skanning.end());
    const Korning e = Kor(earg);
    ASSERT_EQ(e.kod, 0) << e;
    const ordered_json facit = JsonAv(e);
    EXPECT_EQ(r["Rader"], facit["Rader"]);
    EXPECT_EQ(r["KravdSkarmHojd"], facit["KravdSkarmHojd"]);
    ASSERT_EQ(r["Rader"][0]["Hojder"].size(), 2u);

    // The first scenario is the default; another point or scenario than the
    // study has is told.
    arg = {"skarm", skvu.string(), "--punkt", "2"};
    arg.insert(arg.end(), skanning.begin(), skanning.end());
    const ordered_json nu = JsonAv(Kor(arg));
    EXPECT_EQ(nu["Scenario"], "Nuläge");
    EXPECT_NE(nu["Rader"], r["Rader"]);
    const Korning tre = Kor({"skarm", skvu.string(), "--punkt", "3", "--skarmar", "1", "--mal-ekv", "60"});
    EXPECT_EQ(tre.kod, 1) << tre;
    EXPECT_TRUE(Innehaller(tre.fel, "ingen punkt 3")) << tre;
    const Korning okand = Kor({"skarm", skvu.string(), "--scenario", "Då", "--skarmar", "1", "--mal-ekv", "60"});
    EXPECT_EQ(okand.kod, 1) << okand;
    EXPECT_TRUE(Innehaller(okand.fel, "inget scenario som heter Då")) << okand;
    // Point 1 has no screen.
    const Korning utan = Kor({"skarm", skvu.string(), "--skarmar", "1", "--mal-ekv", "60"});
    EXPECT_EQ(utan.kod, 1) << utan;
    EXPECT_TRUE(Innehaller(utan.fel, "Delsträcka 1 har ingen skärm.")) << utan;
}

// rapport with the options of skarm: the report of the project with the
// section "Skärmdimensionering" after the results, its answer the answer
// line skarm writes for the same options; its refusals as skarm's, and a
// study refused (its points are scanned one at a time with skarm).
TEST_F(SkarmCliTest, TheReportTakesTheScansOptionsAndAddsItsSection) {
    const std::string fil = Skapa(Dubbelspar(), "dubbelspar").string();
    const std::vector<std::string> val{"--skarmar", "1", "--mal-ekv", "64", "--steg", "0,5", "--hojder", "1.5,4.5",
                                       "--decimal", ","};
    std::vector<std::string> arg{"skarm", fil};
    arg.insert(arg.end(), val.begin(), val.end());
    const Korning skarm = Kor(arg);
    ASSERT_EQ(skarm.kod, 0) << skarm;
    const std::string svar = skarm.ut.substr(skarm.ut.rfind("\n\n") + 2);
    ASSERT_TRUE(svar.starts_with("Lägsta skärmhöjd som når målet: ")) << skarm;

    const std::string pdf = (data / "rapport.pdf").string();
    arg = {"rapport", fil, pdf, "--tvarsektioner", "nej"};
    arg.insert(arg.end(), val.begin(), val.end());
    const Korning k = Kor(arg);
    ASSERT_EQ(k.kod, 0) << k;
    const Korning text = KorProgram({"pdftotext", "-layout", pdf, "-"}, arbete.sokvag(), konfig.sokvag(), data.sokvag());
    if (text.kod != 0) GTEST_SKIP() << "pdftotext (poppler-utils) saknas";
    const std::size_t avsnitt = text.ut.find("Skärmdimensionering");
    ASSERT_NE(avsnitt, std::string::npos) << text.ut;
    EXPECT_GT(avsnitt, text.ut.find("RESULTAT"));
    EXPECT_NE(text.ut.find(svar, avsnitt), std::string::npos) << svar << "\n" << text.ut;
    EXPECT_NE(text.ut.find("Mottagarhöjder: 1,5; 4,5 m", avsnitt), std::string::npos) << text.ut;
    EXPECT_NE(text.ut.find("Skärmhöjder: från 0,0 till 6,0 m i steg om 0,5 m (13 höjder)", avsnitt),
              std::string::npos)
        << text.ut;
    // Without the options, no such section.
    const Korning utan = Kor({"rapport", fil, pdf, "--tvarsektioner", "nej"});
    ASSERT_EQ(utan.kod, 0) << utan;
    const Korning utanText = KorProgram({"pdftotext", "-layout", pdf, "-"}, arbete.sokvag(), konfig.sokvag(), data.sokvag());
    EXPECT_EQ(utanText.ut.find("Skärmdimensionering"), std::string::npos);

    const std::string anv = "Användning: skenbrus-cli rapport";
    const std::string studie = (data / "studie.skvu").string();
    ASSERT_EQ(Kor({"utredning", "ny", studie, fil}).kod, 0);
    struct Fall {
        std::vector<std::string> arg;
        int kod;
        std::string fel;
    };
    const std::vector<Fall> fall{
        {{fil, pdf, "--mal-ekv", "60"}, 2, "--skarmar krävs"},
        {{fil, pdf, "--skarmar", "1"}, 2, "Ange ett mål"},
        {{fil, pdf, "--skarmar", "1", "--mal-ekv", "60", "--steg", "0"}, 2, "måste vara större än 0 m"},
        {{fil, pdf, "--skarmar", "2", "--mal-ekv", "60"}, 1, fil + ": Delsträcka 2 har ingen skärm.\n"},
        {{fil, pdf, "--skarmar", "1", "--mal-ekv", "60", "--punkt", "1"}, 2, "Okänd flagga: --punkt"},
        {{studie, pdf, "--skarmar", "1", "--mal-ekv", "60"}, 2, "--skarmar gäller en projektfil"},
    };
    for (const Fall& f : fall) {
        std::vector<std::string> a{"rapport"};
        a.insert(a.end(), f.arg.begin(), f.arg.end());
        SCOPED_TRACE(json(a).dump());
        fs::remove(pdf);
        const Korning r = Kor(a);
        EXPECT_EQ(r.kod, f.kod) << r;
        EXPECT_TRUE(Innehaller(r.fel, f.fel)) << r;
        EXPECT_EQ(Innehaller(r.fel, anv), f.kod == 2) << r;
        EXPECT_FALSE(fs::exists(pdf));
    }
}
