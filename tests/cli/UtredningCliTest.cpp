// skenbrus-cli with a study file (.skvu), run as a separate program: the
// calculation of every point under every scenario at every height, each the
// calculation of that point's project alone; making a study of project files;
// showing and exporting it; and the commands that take only project files.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Utredning.h"
#include "support/KorProgram.h"
#include "support/TempMapp.h"

namespace fs = std::filesystem;
using nlohmann::json;
using nlohmann::ordered_json;
using namespace skenbrus::test;

namespace {

const std::string Cli = SKENBRUS_CLI;
const fs::path Exempel = SKENBRUS_EXAMPLES;

// A complete one-segment project: a Swedish train on a straight segment 20 m away.
json BasProjekt() {
    return json{{"TagLangd", {1000}}, {"MaxTagLangd", {100}}, {"Hastighet", {100}},
                {"VinkelrattAvstand", {20.0}}};
}

// A bank of 6 m halfway to the receiver: the line of sight refuses a
// receiver at 2 m, not one at 30 m.
json BankProjekt() {
    json p = BasProjekt();
    p.update({{"Objekt", "Bank"},
              {"Tvarsektion", {1}},
              {"BPAntal", {3}},
              {"BPAvst", {{0.0, 10.0, 20.0}}},
              {"BPHojd", {{0.0, 6.0, 0.0}}},
              {"BPTyp", {{"SM", "BP", "MT"}}},
              {"MottagarHojd", std::vector<double>(8, 30.0)}});
    return p;
}

json Punkt(const std::string& namn, const json& projekt, const std::vector<double>& hojder = {}) {
    json p{{"Namn", namn}, {"Projekt", projekt}};
    if (!hojder.empty()) p["Hojder"] = hojder;
    return p;
}

json Studie(const std::string& namn, const std::vector<json>& scenarier, const std::vector<json>& punkter) {
    json s{{"Format", "skenbrus-utredning"}, {"Version", 1}, {"Namn", namn}, {"Punkter", punkter}};
    if (!scenarier.empty()) s["Scenarier"] = scenarier;
    return s;
}

// A scenario's change laid over a project as the study lays it: a shorter
// list replaces the first elements.
json LaggOver(const json& mal, const json& andring) {
    if (!mal.is_array() || !andring.is_array()) return andring;
    json ut = mal;
    for (std::size_t i = 0; i < andring.size(); ++i) {
        if (i < ut.size())
            ut[i] = LaggOver(ut[i], andring[i]);
        else
            ut.push_back(andring[i]);
    }
    return ut;
}

std::vector<std::string> Rader(const std::string& text) {
    std::vector<std::string> r;
    std::size_t start = 0;
    for (std::size_t slut; (slut = text.find('\n', start)) != std::string::npos; start = slut + 1)
        r.push_back(text.substr(start, slut - start));
    if (start < text.size()) r.push_back(text.substr(start));
    return r;
}

// A UTF-8 text with one byte per character, so that columns can be compared.
std::string Tecken(const std::string& text) {
    std::string ut;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ut += c < 0x80 ? static_cast<char>(c) : '?';
    return ut;
}

std::string Heltal(const json& v) { return std::to_string(static_cast<long long>(std::nearbyint(v.get<double>()))); }

class UtredningCliTest : public ::testing::Test {
protected:
    TempMapp arbete;  // working folder of the program
    TempMapp konfig;  // XDG_CONFIG_HOME
    TempMapp data;    // inputs and captured output

    Korning Kor(const std::vector<std::string>& arg) {
        std::vector<std::string> alla{Cli};
        alla.insert(alla.end(), arg.begin(), arg.end());
        return KorProgram(alla, arbete.sokvag(), konfig.sokvag(), data.sokvag());
    }

    fs::path SkrivStudie(const json& s, const std::string& namn = "studie") {
        const fs::path fil = data / (namn + ".skvu");
        SkrivFil(fil, s.dump(1));
        return fil;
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

    json JsonAv(const Korning& k) {
        try {
            return json::parse(k.ut);
        } catch (const json::exception& e) {
            ADD_FAILURE() << "not JSON: " << e.what() << "\n" << k;
            return json();
        }
    }
};

// ---- berakna ----

TEST_F(UtredningCliTest, EveryRowIsTheCalculationOfItsPointsProjectAtThatHeightUnderThatScenario) {
    const json dubbelspar = json::parse(LasFil(Exempel / "dubbelspar.json"));
    const json prognos{{"TagLangd", {9000}}, {"Hastighet", {160, 120}}};
    const std::vector<json> punkter{Punkt("Hus A", dubbelspar, {1.5, 7.5}), Punkt("", BasProjekt())};
    const fs::path studie =
        SkrivStudie(Studie("Kv Test", {{{"Namn", "Nuläge"}}, {{"Namn", "Prognos 2040"}, {"Andringar", prognos}}},
                           punkter));
    const Korning k = Kor({"berakna", "--json", studie.string()});
    ASSERT_EQ(k.kod, 0) << k;
    EXPECT_TRUE(k.fel.empty()) << k;
    // Written row by row, yet exactly what dump(2) makes of the whole array.
    const ordered_json rader = ordered_json::parse(k.ut);
    EXPECT_EQ(k.ut, rader.dump(2) + "\n");

    // Points first, then scenarios, then heights; a point without heights
    // at its own (2 m), named as shown.
    const std::vector<std::tuple<std::string, std::string, double>> ordning{
        {"Hus A", "Nuläge", 1.5},       {"Hus A", "Nuläge", 7.5},      {"Hus A", "Prognos 2040", 1.5},
        {"Hus A", "Prognos 2040", 7.5}, {"Punkt 2", "Nuläge", 2.0}, {"Punkt 2", "Prognos 2040", 2.0}};
    ASSERT_EQ(rader.size(), ordning.size());
    const std::vector<double> hojder{1.5, 7.5};
    for (std::size_t i = 0; i < ordning.size(); ++i) {
        const auto& [punkt, scenario, hojd] = ordning[i];
        SCOPED_TRACE(punkt + ", " + scenario + ", " + std::to_string(hojd));
        const ordered_json& rad = rader[i];
        EXPECT_EQ(rad["Punkt"], punkt);
        EXPECT_EQ(rad["Scenario"], scenario);
        EXPECT_EQ(rad["MottagarHojd"], hojd);
        EXPECT_EQ(rad["Fel"], "");

        // The point's project with the scenario's fields, alone, at that height.
        json projekt = punkter[punkt == "Hus A" ? 0 : 1]["Projekt"];
        if (scenario == "Prognos 2040")
            for (const auto& [falt, varde] : prognos.items())
                projekt[falt] = LaggOver(projekt.value(falt, json::array()), varde);
        const fs::path skv = Skapa(projekt, "ensam" + std::to_string(i));
        const Korning e = Kor({"berakna", "--json", "--hojder", std::to_string(hojd), skv.string()});
        ASSERT_EQ(e.kod, 0) << e;
        const ordered_json ensam = ordered_json::parse(e.ut).at(0);

        // The row: Punkt, Scenario, MottagarHojd, the fields of the single
        // object in its order, Fel last.
        std::vector<std::string> nycklar{"Punkt", "Scenario", "MottagarHojd"};
        for (const auto& [nyckel, varde] : ensam.items())
            if (nyckel != "MottagarHojd" && nyckel != "Fel") nycklar.push_back(nyckel);
        nycklar.push_back("Fel");
        std::vector<std::string> radNycklar;
        for (const auto& [nyckel, varde] : rad.items()) radNycklar.push_back(nyckel);
        EXPECT_EQ(radNycklar, nycklar);
        EXPECT_EQ(rad["Fil"], studie.string());
        for (const auto& [nyckel, varde] : ensam.items())
            if (nyckel != "Fil") {
                EXPECT_EQ(rad[nyckel], varde) << nyckel;
            }
    }
    // The scenario and the height change the levels; the options are the point's own.
    EXPECT_NE(rader[0]["SparResEkv"], rader[2]["SparResEkv"]);
    EXPECT_NE(rader[0]["DelResEkv"], rader[1]["DelResEkv"]);
    EXPECT_TRUE(rader[0]["ResText2"].get<std::string>().starts_with("Innenivå"));
    EXPECT_EQ(rader[4]["ResText2"], "");
}

TEST_F(UtredningCliTest, OptionsGivenApplyToEveryPointAndTheOthersArePerPoint) {
    const json dubbelspar = json::parse(LasFil(Exempel / "dubbelspar.json"));
    json nara = BasProjekt();
    nara["VinkelrattAvstand"] = {6.0};  // allows a segment step of 3 m
    const fs::path studie = SkrivStudie(Studie("", {}, {Punkt("A", dubbelspar), Punkt("B", nara)}));
    fs::create_directories(konfig / "Skenbrus");
    SkrivFil(konfig / "Skenbrus" / "skenbrus.ini", "[Skenbrus]\nSegment=5\n");
    struct Fall {
        std::vector<std::string> val;
        int stegA, stegB;
        const char* text2A;  // start of point A's ResText2
    };
    const std::vector<Fall> fall{
        {{}, 5, 3, "Innenivå"},
        {{"--segmentlangd", "2"}, 2, 2, "Innenivå"},
        {{"--inneniva", "nej"}, 5, 3, "Utenivå"},
        {{"--fasad", "nej", "--inneniva", "nej"}, 5, 3, ""},
    };
    for (const Fall& f : fall) {
        std::vector<std::string> arg{"berakna", "--json", studie.string()};
        arg.insert(arg.end(), f.val.begin(), f.val.end());
        SCOPED_TRACE(json(f.val).dump());
        const Korning k = Kor(arg);
        ASSERT_EQ(k.kod, 0) << k;
        const json r = JsonAv(k);
        ASSERT_EQ(r.size(), 2u);
        EXPECT_EQ(r[0]["Segmentlangd"], f.stegA);
        EXPECT_EQ(r[1]["Segmentlangd"], f.stegB);
        EXPECT_TRUE(r[0]["ResText2"].get<std::string>().starts_with(f.text2A)) << r[0]["ResText2"];
        EXPECT_EQ(r[0]["ResText2"] == "", *f.text2A == '\0');
        EXPECT_EQ(r[1]["ResText2"], "");
    }
}

TEST_F(UtredningCliTest, CalculationThatCannotBeMadeHasItsReasonWhileTheOthersAreCalculated) {
    const fs::path studie = SkrivStudie(
        Studie("Bank", {{{"Namn", "Nu"}}, {{"Namn", "Stopp"}, {"Andringar", {{"Hastighet", {0}}}}}},
               {Punkt("Bakom banken", BankProjekt(), {2, 30}), Punkt("Fri", BasProjekt())}));
    const std::string sikt =
        "Tvärsnittet bör räknas som skärmfall eftersom någon/några brytpunkter ligger ovanför siktlinjen!";
    const std::string stopp = "Indata saknas: tåg 1: Hastighet (km/h)";

    const Korning k = Kor({"berakna", "--json", studie.string()});
    EXPECT_EQ(k.kod, 1) << k;
    const ordered_json r = ordered_json::parse(k.ut);
    EXPECT_EQ(k.ut, r.dump(2) + "\n");
    // Point × scenario × height: what is refused, and why.
    const std::vector<std::tuple<std::string, std::string, double, std::string>> rader{
        {"Bakom banken", "Nu", 2, sikt}, {"Bakom banken", "Nu", 30, ""},     {"Bakom banken", "Stopp", 2, stopp},
        {"Bakom banken", "Stopp", 30, stopp}, {"Fri", "Nu", 2, ""},          {"Fri", "Stopp", 2, stopp}};
    ASSERT_EQ(r.size(), rader.size());
    for (std::size_t i = 0; i < rader.size(); ++i) {
        const auto& [punkt, scenario, hojd, fel] = rader[i];
        SCOPED_TRACE(punkt + ", " + scenario + ", " + std::to_string(hojd));
        EXPECT_EQ(r[i]["Punkt"], punkt);
        EXPECT_EQ(r[i]["Scenario"], scenario);
        EXPECT_EQ(r[i]["MottagarHojd"], hojd);
        EXPECT_EQ(r[i]["Fel"], fel);
        EXPECT_EQ(r[i]["Resultat"], fel.empty());
        EXPECT_EQ(r[i]["ResEkv"].get<double>() > 0, fel.empty());
        // Every row has every field.
        EXPECT_EQ(r[i].size(), r[1].size());
        // Each refusal is told on stderr too.
        if (!fel.empty()) {
            EXPECT_TRUE(Innehaller(k.fel, punkt + ", " + scenario + ", " + (hojd == 2 ? "2.0" : "30.0") + " m: " + fel))
                << k;
        }
    }

    // The summary: the reasons in the last column, the other levels given.
    const Korning t = Kor({"berakna", studie.string()});
    EXPECT_EQ(t.kod, 1) << t;
    const std::vector<std::string> text = Rader(t.ut);
    ASSERT_EQ(text.size(), 6u) << t;
    EXPECT_TRUE(text[3].ends_with(" Nu: " + sikt + " Stopp: " + stopp)) << t;
    for (const std::size_t i : {4, 5}) {
        EXPECT_TRUE(text[i].starts_with(i == 4 ? "Bakom banken " : "Fri ")) << t;
        EXPECT_TRUE(text[i].ends_with(" Stopp: " + stopp)) << t;
        EXPECT_TRUE(Innehaller(text[i], " " + Heltal(r[i == 4 ? 1 : 4]["ResEkv"]) + " ")) << t;
    }
}

TEST_F(UtredningCliTest, SummaryTextHasTheStudysNameAndAlignedColumns) {
    const json prognos{{"TagLangd", {4000}}};
    const fs::path studie = SkrivStudie(
        Studie("Kv Spårvakten 3", {{{"Namn", "Nuläge"}}, {{"Namn", "Prognos"}, {"Andringar", prognos}}},
               {Punkt("Hus A, fasad mot spåret", BasProjekt(), {1.5, 10.5}), Punkt("B", BasProjekt())}));
    const Korning k = Kor({"berakna", studie.string()});
    ASSERT_EQ(k.kod, 0) << k;
    const json r = JsonAv(Kor({"berakna", "--json", studie.string()}));
    const std::vector<std::string> rader = Rader(k.ut);
    ASSERT_EQ(rader.size(), 6u) << k;
    EXPECT_EQ(rader[0], "Utredning: Kv Spårvakten 3");
    EXPECT_EQ(rader[1], "");
    const std::string rubrik = Tecken(rader[2]);
    EXPECT_TRUE(rubrik.starts_with("Punkt ")) << k;
    // Each value ends under the end of its heading; the point's name starts the line.
    const std::vector<std::string> rubriker{"Mottagarh?jd (m)", "Nul?ge Ekv.", "Nul?ge Max.", "Prognos Ekv.",
                                            "Prognos Max."};
    const std::vector<std::pair<std::string, std::size_t>> punkter{
        {"Hus A, fasad mot spåret", 0}, {"Hus A, fasad mot spåret", 1}, {"B", 4}};
    for (std::size_t i = 0; i < punkter.size(); ++i) {
        SCOPED_TRACE(i);
        const std::string rad = Tecken(rader[3 + i]);
        EXPECT_TRUE(rader[3 + i].starts_with(punkter[i].first + " ")) << k;
        const std::size_t j = punkter[i].second;  // its first row of JSON (scenario Nuläge)
        const std::size_t prognosRad = j < 4 ? j + 2 : j + 1;
        const std::vector<std::string> varden{
            i == 0 ? "1.5" : i == 1 ? "10.5" : "2.0", Heltal(r[j]["ResEkv"]), Heltal(r[j]["ResMax"]),
            Heltal(r[prognosRad]["ResEkv"]), Heltal(r[prognosRad]["ResMax"])};
        for (std::size_t c = 0; c < rubriker.size(); ++c) {
            const std::size_t slut = rubrik.find(rubriker[c]) + rubriker[c].size();
            ASSERT_LE(slut, rad.size()) << rad;
            EXPECT_EQ(rad.substr(slut - varden[c].size(), varden[c].size()), varden[c]) << rubriker[c] << "\n" << k;
            EXPECT_EQ(rad[slut - varden[c].size() - 1], ' ') << rubriker[c] << "\n" << k;
        }
    }
    // More traffic, more noise.
    EXPECT_GT(r[2]["ResEkv"].get<double>(), r[0]["ResEkv"].get<double>());
}

// ---- utredning ny ----

TEST_F(UtredningCliTest, NewStudyHasOnePointPerFileNamedByItsObjectOrFile) {
    json utanObjekt = BasProjekt();
    utanObjekt["Objekt"] = "";
    const fs::path a = Skapa(utanObjekt, "hus-b");
    const fs::path dubbel = Exempel / "dubbelspar.skv";
    const fs::path ut = data / "kv.skvu";
    SkrivFil(ut, "en äldre fil");  // replaced, as skapa replaces its target
    const Korning k = Kor({"utredning", "ny", ut.string(), dubbel.string(), a.string(), "--namn", "Kv 3"});
    ASSERT_EQ(k.kod, 0) << k;
    EXPECT_TRUE(k.ut.empty() && k.fel.empty()) << k;

    const std::string text = LasFil(ut);
    const json s = json::parse(text);
    // The normal form of the file.
    EXPECT_EQ(text, skenbrus::UtredningText(skenbrus::TolkaUtredning(text)));
    EXPECT_EQ(s["Namn"], "Kv 3");
    EXPECT_FALSE(s.contains("Scenarier"));
    ASSERT_EQ(s["Punkter"].size(), 2u);
    EXPECT_EQ(s["Punkter"][0]["Namn"], "Exempel: två spår");
    EXPECT_EQ(s["Punkter"][1]["Namn"], "hus-b");
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(s["Punkter"][i].contains("Hojder"));
        // The project as visa --json shows the file.
        const json projekt = JsonAv(Kor({"visa", "--json", (i == 0 ? dubbel : a).string()}));
        EXPECT_EQ(s["Punkter"][i]["Projekt"], projekt);
    }

    // Calculated, each point equals its project file.
    const json r = JsonAv(Kor({"berakna", "--json", ut.string()}));
    ASSERT_EQ(r.size(), 2u);
    json ensam = JsonAv(Kor({"berakna", "--json", dubbel.string()}));
    json rad = r[0];
    for (const char* nyckel : {"Punkt", "Scenario", "MottagarHojd", "Fil", "Fel"}) rad.erase(nyckel);
    ensam.erase("Fil");
    EXPECT_EQ(rad, ensam);
    // Without --namn the study has no name of its own.
    ASSERT_EQ(Kor({"utredning", "ny", ut.string(), a.string()}).kod, 0);
    EXPECT_EQ(json::parse(LasFil(ut))["Namn"], "");
}

TEST_F(UtredningCliTest, NewStudyIsRefusedAndNothingWritten) {
    const std::string enkel = (Exempel / "enkel.skv").string();
    const std::string projekt = LasFil(Exempel / "enkel.skv");
    SkrivFil(data / "kort.skv", projekt.substr(0, 4211));
    const std::string studie = SkrivStudie(Studie("", {}, {Punkt("A", BasProjekt())}), "annan").string();
    const std::string ut = (data / "ut.skvu").string();
    struct Fall {
        std::vector<std::string> arg;
        int kod;
        std::string meddelande;
        std::string mal;  // the file that must not be written
    };
    const std::vector<Fall> fall{
        {{"ny", ut, enkel, (data / "saknas.skv").string()}, 1, "saknas.skv", ut},
        {{"ny", ut, (data / "kort.skv").string(), enkel}, 1, "kort.skv är ingen giltig skenbrusfil!", ut},
        {{"ny", (data / "ut.skv").string(), enkel}, 2, "ut.skv: en utredning sparas i en fil som slutar på .skvu",
         (data / "ut.skv").string()},
        {{"ny", ut, enkel, studie}, 2, "berakna, bedom, visa, skarm, rapport och export resultat tar en utredning", ut},
        {{"ny", ut}, 2, "Användning: skenbrus-cli utredning ny", ut},
        {{"ny", ut, enkel, "--namn"}, 2, "--namn", ut},
        {{"ny", ut, enkel, "--okand"}, 2, "Okänd flagga: --okand", ut},
        {{"gammal", ut, enkel}, 2, "Okänt utredningskommando: gammal", ut},
        {{}, 2, "Användning: skenbrus-cli utredning", ut},
    };
    for (const Fall& f : fall) {
        std::vector<std::string> arg{"utredning"};
        arg.insert(arg.end(), f.arg.begin(), f.arg.end());
        SCOPED_TRACE(json(arg).dump());
        const Korning k = Kor(arg);
        EXPECT_EQ(k.kod, f.kod) << k;
        EXPECT_TRUE(k.ut.empty()) << k;
        EXPECT_TRUE(Innehaller(k.fel, f.meddelande)) << k;
        EXPECT_FALSE(fs::exists(f.mal));
    }
    // An existing study is left as it was when the new one is refused.
    SkrivFil(ut, "förra");
    EXPECT_EQ(Kor({"utredning", "ny", ut, enkel, (data / "saknas.skv").string()}).kod, 1);
    EXPECT_EQ(LasFil(ut), "förra");
    std::set<std::string> kvar;
    for (const auto& e : fs::directory_iterator(data.sokvag()))
        if (e.path().filename().string().starts_with(".skenbrus-")) kvar.insert(e.path().filename().string());
    EXPECT_TRUE(kvar.empty());
}

// ---- visa ----

TEST_F(UtredningCliTest, ShowGivesNameScenariosAndPoints) {
    json lang = json::parse(LasFil(Exempel / "dubbelspar.json"));
    const json prognos{{"TagLangd", {9000, 4000}}, {"SparKoppling", {{true, false}}}};
    const json s = Studie("Kv Spårvakten 3", {{{"Namn", "Nuläge"}}, {{"Namn", "Prognos 2040"}, {"Andringar", prognos}}},
                          {Punkt("Hus A", lang, {1.5, 4.5, 10.25}), Punkt("", BasProjekt())});
    const fs::path studie = SkrivStudie(s);
    const Korning k = Kor({"visa", studie.string()});
    ASSERT_EQ(k.kod, 0) << k;
    for (const std::string del :
         {"Utredning: Kv Spårvakten 3\n", "  1: Nuläge\n     inga ändringar\n",
          "  2: Prognos 2040\n     TagLangd: [9000,4000]\n     SparKoppling: [[true,false]]\n",
          "  1: Hus A\n     mottagarhöjder: 1,5; 4,5; 10,25 m\n", "  2: Punkt 2\n     mottagarhöjd: 2,0 m (projektets egen)\n",
          "     objekt: Exempel: två spår; Sverige; 3 tåg; 3 delsträckor; ...\n",
          "     Sverige; 1 tåg; 1 delsträcka; fasadkorrektion: Nej; innenivå: Nej\n"})
        EXPECT_TRUE(Innehaller(k.ut, del)) << del << "\n" << k;
    // A long line of key facts is shortened to the width of the help texts.
    for (const std::string& rad : Rader(k.ut)) EXPECT_LE(Tecken(rad).size(), 96u) << rad;

    // --json: the file's normal text, whatever the form it was written in.
    const Korning j = Kor({"visa", "--json", studie.string()});
    ASSERT_EQ(j.kod, 0) << j;
    EXPECT_EQ(j.ut, skenbrus::UtredningText(skenbrus::TolkaUtredning(s.dump())));
    EXPECT_EQ(json::parse(j.ut)["Punkter"][0]["Hojder"], json({1.5, 4.5, 10.25}));
    EXPECT_NE(j.ut, LasFil(studie));

    // A file that is no study is refused with the reason.
    SkrivFil(data / "trasig.skvu", "{\"Format\": \"annat\"}");
    const Korning t = Kor({"visa", (data / "trasig.skvu").string()});
    EXPECT_EQ(t.kod, 1) << t;
    EXPECT_TRUE(Innehaller(t.fel, "trasig.skvu: ingen utredningsfil för Skenbrus")) << t;
}

// ---- export resultat ----

TEST_F(UtredningCliTest, ResultExportIsTheSummaryAsTabSeparatedText) {
    json fasad = BasProjekt();
    fasad.update({{"FasadKorrektion", 1}, {"FasadAvstand", 2.0}});
    const fs::path studie = SkrivStudie(Studie(
        "Kv", {{{"Namn", "Nu"}}, {{"Namn", "Sedan"}, {"Andringar", {{"Hastighet", {140}}}}}},
        {Punkt("A", BasProjekt(), {1.5, 4.5}), Punkt("B", fasad)}));
    const json r = JsonAv(Kor({"berakna", "--json", studie.string()}));
    ASSERT_EQ(r.size(), 6u);
    for (const char dec : {',', '.'}) {
        SCOPED_TRACE(dec);
        const Korning k = Kor({"export", "resultat", studie.string(), "--decimal", std::string(1, dec)});
        ASSERT_EQ(k.kod, 0) << k;
        // Row by row from the calculation: A's rows at (Nu, Sedan) 0/2 and
        // 1/3, B's at 4/5; only B has the facade values.
        auto hojd = [&](const char* h) {
            std::string t = h;
            for (char& c : t)
                if (c == '.') c = dec;
            return t;
        };
        auto varden = [&](std::size_t i) {
            std::string t = Heltal(r[i]["ResEkv"]) + "\t" + Heltal(r[i]["ResMax"]) + "\t";
            return t + (r[i]["ResText2"] == "" ? "\t" : Heltal(r[i]["ResEkv2"]) + "\t" + Heltal(r[i]["ResMax2"]));
        };
        const std::string forvantat =
            CrLfRader({"Punkt\tMottagarhöjd (m)\tNu Ekv.\tNu Max.\tNu Ekv. fasad\tNu Max. fasad\tSedan Ekv.\t"
                       "Sedan Max.\tSedan Ekv. fasad\tSedan Max. fasad\tAnmärkning",
                       "A\t" + hojd("1.5") + "\t" + varden(0) + "\t" + varden(2) + "\t",
                       "A\t" + hojd("4.5") + "\t" + varden(1) + "\t" + varden(3) + "\t",
                       "B\t" + hojd("2.0") + "\t" + varden(4) + "\t" + varden(5) + "\t"});
        EXPECT_EQ(k.ut, forvantat);
    }
    EXPECT_TRUE(r[4]["ResText2"].get<std::string>().starts_with("Utenivå"));
    // A calculation that cannot be made: its reason, the exit code 1.
    const Korning steg = Kor({"export", "resultat", studie.string(), "--segmentlangd", "1000"});
    EXPECT_EQ(steg.kod, 1) << steg;
    EXPECT_TRUE(Innehaller(steg.ut, "\tNu: Segmentlängden 1000 m kan inte användas")) << steg;
}

// ---- Usage ----

// The help's form with a study lists exactly the options taken with a study.
TEST_F(UtredningCliTest, StudyFormOfEachCommandsHelpListsTheOptionsTakenWithAStudy) {
    const std::string studie = SkrivStudie(Studie("", {}, {Punkt("A", BasProjekt())})).string();
    const std::map<std::string, std::string> varden{
        {"--segmentlangd", "1"}, {"--fasad", "ja"},    {"--inneniva", "nej"},
        {"--hojder", "1.5"},     {"--decimal", ","},  {"--riktvarden", "nybyggnad"}};
    const std::regex flagga(R"(\[(--[a-z]+))");
    const std::vector<std::vector<std::string>> kommandon{{"visa"}, {"berakna"}, {"bedom"}, {"export", "resultat"}};
    for (const std::vector<std::string>& kommando : kommandon) {
        SCOPED_TRACE(kommando[0]);
        const Korning hjalp = Kor({kommando[0], "--help"});
        ASSERT_EQ(hjalp.kod, 0) << hjalp;
        // The synopsis lines: the project form, then "eller:" and the study form.
        const std::size_t eller = hjalp.ut.find("\n     eller: skenbrus-cli " + kommando[0] + " ");
        ASSERT_NE(eller, std::string::npos) << hjalp;
        std::size_t slut = eller + 1;
        while ((slut = hjalp.ut.find('\n', slut) + 1) < hjalp.ut.size() && hjalp.ut[slut] == ' ') {
        }
        const std::string projektform = hjalp.ut.substr(0, eller);
        const std::string studieform = hjalp.ut.substr(eller, slut - eller);
        EXPECT_TRUE(Innehaller(studieform, ".skvu")) << studieform;
        std::set<std::string> listade, alla;
        for (std::sregex_iterator m(studieform.begin(), studieform.end(), flagga), e; m != e; ++m)
            listade.insert((*m)[1]);
        for (std::sregex_iterator m(projektform.begin(), projektform.end(), flagga), e; m != e; ++m)
            alla.insert((*m)[1]);
        EXPECT_FALSE(listade.empty());
        for (const std::string& o : alla) {
            SCOPED_TRACE(o);
            std::vector<std::string> arg = kommando;
            arg.push_back(o);
            if (varden.count(o)) arg.push_back(varden.at(o));
            arg.push_back(studie);
            const Korning k = Kor(arg);
            EXPECT_EQ(k.kod == 0, listade.count(o) == 1) << k;
            if (k.kod != 0) {
                EXPECT_EQ(k.kod, 2) << k;
            }
        }
    }
}

// ---- The commands that take only project files ----

TEST_F(UtredningCliTest, CommandsOfProjectFilesRefuseAStudy) {
    const std::string studie = SkrivStudie(Studie("", {}, {Punkt("A", BasProjekt())})).string();
    const std::string enkel = (Exempel / "enkel.skv").string();
    const std::string in = (data / "in.json").string();
    SkrivFil(in, BasProjekt().dump());
    const std::string ny = (data / "ny.skv").string();
    const std::string alla = "berakna, bedom, visa, skarm, rapport och export resultat tar en utredning";
    const std::string hojder = "höjderna är punkternas egna och sparas i utredningen";
    const std::vector<std::pair<std::vector<std::string>, std::string>> fall{
        {{"emission", studie}, alla},
        {{"emission", "--json", studie}, alla},
        {{"skapa", in, (data / "ny.skvu").string()}, alla},
        {{"skapa", studie, ny}, alla},
        {{"export", "tagdata", studie}, alla},
        {{"export", "strackdata", studie, "--decimal", ","}, alla},
        {{"berakna", studie, "--hojder", "1.5,4.5"}, hojder},
        {{"export", "resultat", studie, "--hojder", "1.5"}, hojder},
        {{"berakna", enkel, studie}, "En utredning beräknas ensam"},
        {{"berakna", "--sparning", studie}, "--sparning tas inte för en utredning"},
        {{"visa", studie, enkel}, "Användning: skenbrus-cli visa"},
    };
    for (const auto& [arg, meddelande] : fall) {
        SCOPED_TRACE(json(arg).dump());
        const Korning k = Kor(arg);
        EXPECT_EQ(k.kod, 2) << k;
        EXPECT_TRUE(k.ut.empty()) << k;
        EXPECT_TRUE(Innehaller(k.fel, meddelande)) << k;
        EXPECT_TRUE(Innehaller(k.fel, "Användning: skenbrus-cli " + arg[0])) << k;
    }
    EXPECT_FALSE(fs::exists(ny));
    EXPECT_FALSE(fs::exists(data / "ny.skvu"));
    EXPECT_TRUE(fs::is_empty(arbete.sokvag()));
    // A study by any case of its extension.
    const std::string versaler = (data / "STUDIE.SKVU").string();
    fs::copy_file(studie, versaler);
    EXPECT_EQ(Kor({"emission", versaler}).kod, 2);
    const Korning k = Kor({"berakna", versaler});
    EXPECT_EQ(k.kod, 0) << k;
}

}  // namespace
