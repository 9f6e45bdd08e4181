// skenbrus-cli bedom run as a separate program: the levels of a calculation
// judged against guideline values, checked against the levels berakna gives
// for the same calculation; the window requirement; sets of one's own and
// their refusals; and the verdict export resultat and rapport add with
// --riktvarden or a study's own choice.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Riktvarden.h"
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
// receiver at 2 m, not one at 30 m (the project's own height).
json BankProjekt() {
    json p = BasProjekt();
    p.update({{"Tvarsektion", {1}},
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

// A study of two points, the first with two floors, under a scenario as it
// is and one that cannot be calculated; riktvarden its own choice (none: null).
json Studie(const json& riktvarden) {
    json s{{"Format", "skenbrus-utredning"},
           {"Version", 1},
           {"Namn", "Kv Test"},
           {"Scenarier", {{{"Namn", "Nu"}}, {{"Namn", "Stopp"}, {"Andringar", {{"Hastighet", {0}}}}}}},
           {"Punkter",
            {Punkt("Hus A", json::parse(LasFil(Exempel / "dubbelspar.json")), {1.5, 7.5}), Punkt("Fri", BasProjekt())}}};
    if (!riktvarden.is_null()) s["Riktvarden"] = riktvarden;
    return s;
}

const std::string Stopp = "Indata saknas: tåg 1: Hastighet (km/h)";

int Heltal(const json& v) { return static_cast<int>(std::nearbyint(v.get<double>())); }

std::vector<std::string> Nycklar(const ordered_json& j) {
    std::vector<std::string> n;
    for (const auto& [nyckel, varde] : j.items()) n.push_back(nyckel);
    return n;
}

// The level a row is judged by, from the object berakna --json gives for the
// same calculation with the indoor option: outdoors the free-field value,
// indoors the value of the indoor row, both whole dB as the result page shows them.
int Niva(const json& resultat, const std::string& plats, const std::string& storhet) {
    if (plats == "inomhus") {
        EXPECT_TRUE(resultat["ResText2"].get<std::string>().starts_with("Innenivå")) << resultat["ResText2"];
        return Heltal(resultat[storhet == "Ekv" ? "ResEkv2" : "ResMax2"]);
    }
    return Heltal(resultat[storhet == "Ekv" ? "ResEkv" : "ResMax"]);
}

// "Ekv. vid fasad" as the verdict names a row.
std::string RadNamn(const json& rad) {
    const std::map<std::string, std::string> plats{{"fasad", "vid fasad"}, {"uteplats", "på uteplats"},
                                                   {"inomhus", "inomhus"}};
    return rad["Storhet"].get<std::string>() + ". " + plats.at(rad["Plats"].get<std::string>());
}

// The summary's cell of a verdict: the largest exceedance, "uppfyllt", or
// empty when some row was not judged.
std::string Kort(const json& b) {
    int storst = 0;
    bool alla = true;
    for (const json& rad : b["Rader"]) {
        if (rad["Niva"].is_null()) alla = false;
        else storst = std::max(storst, rad["Overskridande"].get<int>());
    }
    if (storst > 0) return "+" + std::to_string(storst) + " dB";
    return alla ? "uppfyllt" : "";
}

std::vector<std::string> Celler(const std::string& rad) {
    std::vector<std::string> c;
    std::size_t start = 0;
    for (std::size_t tab; (tab = rad.find('\t', start)) != std::string::npos; start = tab + 1)
        c.push_back(rad.substr(start, tab - start));
    c.push_back(rad.substr(start));
    return c;
}

std::vector<std::string> CrLfRaderAv(const std::string& text) {
    std::vector<std::string> r;
    std::size_t start = 0;
    for (std::size_t slut; (slut = text.find("\r\n", start)) != std::string::npos; start = slut + 2)
        r.push_back(text.substr(start, slut - start));
    return r;
}

class BedomCliTest : public ::testing::Test {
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
    std::string Skapa(const json& j, const std::string& namn) {
        const fs::path in = data / (namn + ".json");
        const fs::path ut = data / (namn + ".skv");
        SkrivFil(in, j.dump());
        const Korning k = Kor({"skapa", in.string(), ut.string()});
        EXPECT_EQ(k.kod, 0) << k;
        return ut.string();
    }

    std::string SkrivJson(const json& j, const std::string& namn) {
        const fs::path fil = data / namn;
        SkrivFil(fil, j.dump(1));
        return fil.string();
    }

    ordered_json JsonAv(const Korning& k) {
        try {
            return ordered_json::parse(k.ut);
        } catch (const json::exception& e) {
            ADD_FAILURE() << "not JSON: " << e.what() << "\n" << k;
            return ordered_json();
        }
    }

    // A verdict object against the set and the object berakna --json gives
    // for the same calculation (with the indoor option): the set's rows in
    // its order, each judged by the level the result shows; a calculation
    // without results judges nothing and has berakna's reason.
    void Jamfor(const ordered_json& b, const json& resultat, const skenbrus::Riktvarden& r) {
        EXPECT_EQ(b["Riktvarden"], r.namn);
        // berakna's reason on one line.
        std::string fel = resultat.value("Fel", "");
        for (std::size_t i; (i = fel.find("\r\n")) != std::string::npos;) fel.replace(i, 2, " ");
        const bool beraknad = fel.empty();
        EXPECT_EQ(b["Fel"], fel);
        ASSERT_EQ(b["Rader"].size(), r.rader.size());
        for (std::size_t i = 0; i < r.rader.size(); ++i) {
            const ordered_json& rad = b["Rader"][i];
            SCOPED_TRACE(rad.dump());
            EXPECT_EQ(Nycklar(rad),
                      (std::vector<std::string>{"Plats", "Storhet", "Grans", "Niva", "Uppfyllt", "Overskridande"}));
            EXPECT_EQ(rad["Plats"], skenbrus::PlatsOrd(r.rader[i].plats));
            EXPECT_EQ(rad["Storhet"], skenbrus::StorhetOrd(r.rader[i].storhet));
            const int grans = r.rader[i].grans;
            EXPECT_EQ(rad["Grans"], grans);
            if (!beraknad) {
                EXPECT_TRUE(rad["Niva"].is_null() && rad["Uppfyllt"].is_null() && rad["Overskridande"].is_null());
                continue;
            }
            const int niva = Niva(resultat, rad["Plats"], rad["Storhet"]);
            EXPECT_EQ(rad["Niva"], niva);
            EXPECT_EQ(rad["Uppfyllt"], niva <= grans);
            EXPECT_EQ(rad["Overskridande"], std::max(0, niva - grans));
        }
        if (!r.harInomhus() || !beraknad) {
            EXPECT_TRUE(b["FonsterRwKrav"].is_null());
            EXPECT_TRUE(b["FonsterRwStyrs"].is_null());
        } else {
            EXPECT_TRUE(b["FonsterRwKrav"].is_number_integer()) << b;
            EXPECT_TRUE(b["FonsterRwStyrs"].get<std::string>().ends_with(" inomhus 45 dBA")) << b;
        }
    }
};

const skenbrus::Riktvarden& Inbyggd(const std::string& namn) {
    const skenbrus::Riktvarden* r = skenbrus::InbyggdRiktvarden(namn);
    if (!r) throw std::runtime_error("no built-in set " + namn);
    return *r;
}

// ---- A project file ----

// The objects and their levels against berakna --json of the same files and
// options: one object for a single project, an array with several or with
// --hojder (exactly the heights asked for); a height without results has
// berakna's reason and the exit code 1; an exceedance is no error.
TEST_F(BedomCliTest, EachHeightIsJudgedByTheLevelsBeraknaGivesForIt) {
    const std::string dubbel = (Exempel / "dubbelspar.skv").string();
    const std::string enkel = (Exempel / "enkel.skv").string();
    const std::string bank = Skapa(BankProjekt(), "bank");
    struct Fall {
        std::vector<std::string> filer;
        std::string riktvarden;  // empty: the standard set
        std::vector<std::string> val;
        int kod;
    };
    const std::vector<Fall> fall{
        {{dubbel}, "", {}, 0},
        {{dubbel}, "infrastruktur", {"--fasad", "nej"}, 0},
        {{enkel}, "ljudklass-c", {"--inneniva", "nej", "--hojder", "4.5,1.5"}, 0},
        {{enkel, dubbel}, "nybyggnad-liten", {"--segmentlangd", "2"}, 0},
        {{bank}, "infrastruktur", {"--hojder", "2,30"}, 1},
    };
    for (const Fall& f : fall) {
        std::vector<std::string> arg{"bedom", "--json"};
        arg.insert(arg.end(), f.filer.begin(), f.filer.end());
        arg.insert(arg.end(), f.val.begin(), f.val.end());
        std::vector<std::string> berakna = arg;
        berakna[0] = "berakna";
        berakna.insert(berakna.end(), {"--inneniva", "ja"});
        if (!f.riktvarden.empty()) arg.insert(arg.end(), {"--riktvarden", f.riktvarden});
        SCOPED_TRACE(json(arg).dump());
        const Korning k = Kor(arg);
        EXPECT_EQ(k.kod, f.kod) << k;
        const Korning kb = Kor(berakna);
        EXPECT_EQ(kb.kod, f.kod) << kb;
        EXPECT_EQ(k.fel, kb.fel);
        const ordered_json b = JsonAv(k);
        EXPECT_EQ(k.ut, b.dump(2) + "\n");
        const json r = json::parse(kb.ut);
        // An object or an array, as berakna decides.
        ASSERT_EQ(b.is_array(), r.is_array());
        const ordered_json bl = b.is_array() ? b : ordered_json::array({b});
        const json rl = r.is_array() ? r : json::array({r});
        ASSERT_EQ(bl.size(), rl.size());
        const skenbrus::Riktvarden& set = Inbyggd(f.riktvarden.empty() ? "nybyggnad" : f.riktvarden);
        for (std::size_t i = 0; i < bl.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(Nycklar(bl[i]), (std::vector<std::string>{"Fil", "MottagarHojd", "Riktvarden", "Fel", "Rader",
                                                                "FonsterRwKrav", "FonsterRwStyrs"}));
            EXPECT_EQ(bl[i]["Fil"], rl[i]["Fil"]);
            // The height asked for; without a list the project's own (2 m in the examples).
            EXPECT_EQ(bl[i]["MottagarHojd"], rl[i].value("MottagarHojd", json(2.0)));
            Jamfor(bl[i], rl[i], set);
        }
    }
    // The heights in the order asked for; the one the line of sight refuses told on stderr.
    const json b = JsonAv(Kor({"bedom", "--json", enkel, "--hojder", "4.5,1.5"}));
    EXPECT_EQ(b[0]["MottagarHojd"], 4.5);
    EXPECT_EQ(b[1]["MottagarHojd"], 1.5);
    const Korning k = Kor({"bedom", bank, "--hojder", "2,30"});
    EXPECT_TRUE(Innehaller(k.fel, bank + ": 2.0 m: Tvärsnittet bör räknas som skärmfall")) << k;
}

// The window requirement is the smallest Rw at which every indoor row is
// met: with it the rows are met and the project's windows suffice, one dB
// less and the governing row is exceeded.
TEST_F(BedomCliTest, WindowRequirementIsTheSmallestRwThatMeetsEveryIndoorRow) {
    const json dubbel = json::parse(LasFil(Exempel / "dubbelspar.json"));
    const Korning k = Kor({"bedom", "--json", "--riktvarden", "infrastruktur", (Exempel / "dubbelspar.skv").string()});
    ASSERT_EQ(k.kod, 0) << k;
    const json b = json::parse(k.ut);
    const int krav = b["FonsterRwKrav"];
    const std::string styrs = b["FonsterRwStyrs"];
    EXPECT_GT(krav, dubbel["Rw"].get<int>());
    // The indoor maximum at night is the stricter one here.
    EXPECT_EQ(styrs, "Max. inomhus 45 dBA");
    const Korning t = Kor({"bedom", "--riktvarden", "infrastruktur", (Exempel / "dubbelspar.skv").string()});
    EXPECT_TRUE(Innehaller(t.ut, "\n  Krav på fönstrets ljudreduktion: Rw ≥ " + std::to_string(krav) +
                                     " dB (styrs av Max. inomhus 45 dBA)\n  Fönstrens Rw 29 dB räcker inte.\n"))
        << t;

    for (const int rw : {krav, krav - 1}) {
        SCOPED_TRACE(rw);
        json p = dubbel;
        p["Rw"] = rw;
        const std::string fil = Skapa(p, "rw" + std::to_string(rw));
        const Korning kr = Kor({"bedom", "--json", "--riktvarden", "infrastruktur", fil});
        ASSERT_EQ(kr.kod, 0) << kr;
        const json br = json::parse(kr.ut);
        EXPECT_EQ(br["FonsterRwKrav"], krav);
        for (const json& rad : br["Rader"]) {
            if (rad["Plats"] != "inomhus") continue;
            if (rw == krav) {
                EXPECT_EQ(rad["Uppfyllt"], true) << rad;
            } else if (RadNamn(rad) + " " + std::to_string(rad["Grans"].get<int>()) + " dBA" == styrs) {
                EXPECT_EQ(rad["Uppfyllt"], false) << rad;
            }
        }
        const Korning tr = Kor({"bedom", "--riktvarden", "infrastruktur", fil});
        EXPECT_TRUE(Innehaller(tr.ut, "\n  Fönstrens Rw " + std::to_string(rw) + " dB " +
                                          (rw == krav ? "räcker.\n" : "räcker inte.\n")))
            << tr;
    }

    // Window data that give no facade insulation: the outdoor rows are
    // judged, the indoor rows and the requirement not, and that is told.
    json utanFonster = BasProjekt();
    utanFonster["Fonsteryta"] = 0;
    const std::string fil = Skapa(utanFonster, "utanfonster");
    const Korning u = Kor({"bedom", "--json", "--riktvarden", "infrastruktur", fil});
    EXPECT_EQ(u.kod, 1) << u;
    EXPECT_TRUE(Innehaller(u.fel, fil + ": 2.0 m: Fasadisoleringen kan inte beräknas.")) << u;
    const json bu = json::parse(u.ut);
    EXPECT_TRUE(bu["Fel"].get<std::string>().starts_with("Fasadisoleringen kan inte beräknas.")) << bu;
    for (const json& rad : bu["Rader"]) EXPECT_EQ(rad["Niva"].is_null(), rad["Plats"] == "inomhus") << rad;
    EXPECT_TRUE(bu["FonsterRwKrav"].is_null());
    EXPECT_TRUE(bu["FonsterRwStyrs"].is_null());
    // A set without indoor rows does not need the windows.
    const Korning n = Kor({"bedom", "--json", fil});
    EXPECT_EQ(n.kod, 0) << n;
    EXPECT_EQ(json::parse(n.ut)["Fel"], "");
}

// The text: the set's title, per height a row per guideline value with its
// limit, level and verdict, the window requirement and the project's windows.
TEST_F(BedomCliTest, TextShowsTheRowsOfEachHeightInColumns) {
    const std::string fil = (Exempel / "dubbelspar.skv").string();
    const json b = json::parse(Kor({"bedom", "--json", "--riktvarden", "infrastruktur", "--hojder", "7.5", fil}).ut);
    const Korning k = Kor({"bedom", "--riktvarden", "infrastruktur", "--hojder", "7.5", fil});
    ASSERT_EQ(k.kod, 0) << k;
    EXPECT_TRUE(k.ut.starts_with("Projekt: " + fil + "   (segmentlängd ")) << k;
    EXPECT_TRUE(Innehaller(k.ut, "\nRiktvärden: Ny eller väsentligt ombyggd järnväg (prop. 1996/97:53)\n\n")) << k;
    // The project's own height joins the list, marked.
    const std::size_t egen = k.ut.find("\nMottagarhöjd 2.0 m (projektets egen)\n");
    const std::size_t hojd = k.ut.find("\nMottagarhöjd 7.5 m\n");
    ASSERT_NE(egen, std::string::npos) << k;
    ASSERT_NE(hojd, std::string::npos) << k;
    EXPECT_LT(egen, hojd);
    const std::string block = k.ut.substr(hojd);
    // The names in a column as wide as the longest, "Max. på uteplats";
    // the limits and levels right-aligned under their headings.
    auto vanster = [](std::string text, std::size_t bredd) {
        std::size_t tecken = 0;
        for (unsigned char c : text) tecken += (c & 0xC0) != 0x80;
        return text + std::string(bredd - tecken, ' ');
    };
    auto hoger = [](const std::string& text, std::size_t bredd) { return std::string(bredd - text.size(), ' ') + text; };
    std::string forvantat = "\nMottagarhöjd 7.5 m\n  Riktvärde         Gräns  Nivå  Bedömning\n";
    for (const json& rad : b[0]["Rader"]) {
        const int niva = rad["Niva"];
        const int grans = rad["Grans"];
        forvantat += "  " + vanster(RadNamn(rad), 16) + "  " + hoger(std::to_string(grans), 5) + "  " +
                     hoger(std::to_string(niva), 4) + "  " +
                     (niva <= grans ? std::string("uppfyllt") : "överskrids med " + std::to_string(niva - grans) + " dB") +
                     "\n";
    }
    forvantat += "  Krav på fönstrets ljudreduktion: Rw ≥ " + std::to_string(b[0]["FonsterRwKrav"].get<int>()) +
                 " dB (styrs av " + b[0]["FonsterRwStyrs"].get<std::string>() + ")\n" +
                 "  Fönstrens Rw 29 dB räcker inte.\n\n";
    EXPECT_EQ(block, forvantat);
}

// ---- Sets of one's own ----

// A set file read by its path, relative to the working folder too; a row
// that no Rw up to 99 dB can meet leaves the requirement open and says so.
TEST_F(BedomCliTest, SetFileOfOnesOwnIsJudgedRowByRow) {
    const json eget{{"Namn", "Kv Eget"},
                    {"Rader", {{{"Plats", "uteplats"}, {"Storhet", "Max"}, {"Grans", 85}},
                               {{"Plats", "fasad"}, {"Storhet", "Ekv"}, {"Grans", 50}},
                               {{"Plats", "inomhus"}, {"Storhet", "Max"}, {"Grans", 0}}}}};
    SkrivFil(arbete / "eget.json", eget.dump());
    // Large windows in a room without absorption.
    json p = json::parse(LasFil(Exempel / "dubbelspar.json"));
    p.update({{"Fonsteryta", 100.0}, {"Ljudabsorption", 1.0}});
    const std::string fil = Skapa(p, "stora-fonster");
    const std::string absolut = SkrivJson(eget, "eget-absolut.json");
    for (const std::string& vag : {std::string("eget.json"), absolut}) {
        SCOPED_TRACE(vag);
        const Korning k = Kor({"bedom", "--json", fil, "--riktvarden", vag});
        ASSERT_EQ(k.kod, 0) << k;
        const json b = json::parse(k.ut);
        EXPECT_EQ(b["Riktvarden"], "Kv Eget");
        ASSERT_EQ(b["Rader"].size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(b["Rader"][i]["Plats"], eget["Rader"][i]["Plats"]);
            EXPECT_EQ(b["Rader"][i]["Storhet"], eget["Rader"][i]["Storhet"]);
            EXPECT_EQ(b["Rader"][i]["Grans"], eget["Rader"][i]["Grans"]);
        }
        EXPECT_EQ(b["Rader"][2]["Uppfyllt"], false);
        EXPECT_TRUE(b["FonsterRwKrav"].is_null());
        EXPECT_EQ(b["FonsterRwStyrs"], "Max. inomhus 0 dBA");
    }
    const Korning t = Kor({"bedom", fil, "--riktvarden", "eget.json"});
    EXPECT_TRUE(Innehaller(t.ut, "\nRiktvärden: Kv Eget\n")) << t;
    EXPECT_TRUE(Innehaller(t.ut, "\n  Krav på fönstrets ljudreduktion: inget Rw upp till 99 dB räcker "
                                 "(styrs av Max. inomhus 0 dBA)\n  Fönstrens Rw 29 dB räcker inte.\n"))
        << t;
}

// A name the program does not know is wrong usage (2) and the known ones
// are listed; a set file that cannot be used is an input that cannot be (1),
// its message naming the field. Nothing is written.
TEST_F(BedomCliTest, UnknownSetsAndBadSetFilesAreRefused) {
    const std::string enkel = (Exempel / "enkel.skv").string();
    const std::string pdf = (data / "ut.pdf").string();
    auto fil = [&](const json& rader, const std::string& namn) {
        return SkrivJson({{"Namn", "Trasig"}, {"Rader", rader}}, namn);
    };
    const std::string balkong = fil({{{"Plats", "balkong"}, {"Storhet", "Ekv"}, {"Grans", 55}}}, "balkong.json");
    const std::string utanGrans = fil({{{"Plats", "fasad"}, {"Storhet", "Ekv"}, {"Grans", 55}},
                                       {{"Plats", "uteplats"}, {"Storhet", "Max"}}},
                                      "utan-grans.json");
    const std::string for_hog = fil({{{"Plats", "inomhus"}, {"Storhet", "Max"}, {"Grans", 151}}}, "151.json");
    const std::string okand = "Okända riktvärden \"tyst\". Kända: nybyggnad, nybyggnad-liten, infrastruktur, ljudklass-c.";
    struct Fall {
        std::vector<std::string> kommando;
        std::string riktvarden;
        int kod;
        std::string meddelande;
    };
    std::vector<Fall> fall;
    for (const std::vector<std::string>& kommando :
         {std::vector<std::string>{"bedom", enkel}, {"export", "resultat", enkel}, {"rapport", enkel, pdf}}) {
        fall.push_back({kommando, "tyst", 2, okand + "\nAnvändning: skenbrus-cli " + kommando[0]});
        fall.push_back({kommando, balkong, 1,
                        "Riktvärdesfilen " + balkong +
                            ": Rader[1].Plats: okänd plats \"balkong\" (fasad, uteplats eller inomhus)\n"});
        fall.push_back({kommando, utanGrans, 1, "Riktvärdesfilen " + utanGrans + ": Rader[2].Grans saknas\n"});
        fall.push_back({kommando, for_hog, 1, "Riktvärdesfilen " + for_hog + ": Rader[1].Grans: 151 ligger utanför 0–150 dBA\n"});
        fall.push_back({kommando, (data / "saknas.json").string(), 1, "saknas.json kan inte läsas."});
    }
    fall.push_back({{"bedom", enkel}, "", 2, "--riktvarden ska följas av"});
    for (const Fall& f : fall) {
        std::vector<std::string> arg = f.kommando;
        arg.push_back("--riktvarden");
        if (!f.riktvarden.empty()) arg.push_back(f.riktvarden);
        SCOPED_TRACE(json(arg).dump());
        const Korning k = Kor(arg);
        EXPECT_EQ(k.kod, f.kod) << k;
        EXPECT_TRUE(k.ut.empty()) << k;
        EXPECT_TRUE(Innehaller(k.fel, f.meddelande)) << k;
        EXPECT_FALSE(fs::exists(pdf));
    }
}

// "--riktvarden lista": each built-in set with its title, rows and source;
// and the help names every one of them.
TEST_F(BedomCliTest, ListOfTheBuiltInSets) {
    for (const std::vector<std::string>& arg : {std::vector<std::string>{"bedom", "--riktvarden", "lista"},
                                                 {"export", "resultat", "--riktvarden", "lista"}}) {
        SCOPED_TRACE(arg[0]);
        const Korning k = Kor(arg);
        EXPECT_EQ(k.kod, 0) << k;
        EXPECT_TRUE(k.fel.empty()) << k;
        std::size_t forra = 0;
        for (const skenbrus::Riktvarden& r : skenbrus::InbyggdaRiktvarden()) {
            SCOPED_TRACE(r.namn);
            const std::size_t i = k.ut.find(r.namn + ": " + r.titel + "\n");
            ASSERT_NE(i, std::string::npos) << k;
            EXPECT_TRUE(i == 0 || k.ut[i - 1] == '\n');
            EXPECT_GE(i, forra);
            forra = i;
            const std::size_t slut = k.ut.find("\n\n", i);
            const std::string block = k.ut.substr(i, slut == std::string::npos ? std::string::npos : slut - i);
            for (const skenbrus::Riktvardesrad& rad : r.rader) EXPECT_TRUE(Innehaller(block, skenbrus::RadText(rad)));
            EXPECT_TRUE(Innehaller(block, "\n  Källa: " + r.kalla)) << block;
        }
    }
    const Korning hjalp = Kor({"bedom", "--help"});
    for (const skenbrus::Riktvarden& r : skenbrus::InbyggdaRiktvarden()) EXPECT_TRUE(Innehaller(hjalp.ut, r.namn));
}

// ---- A study ----

// One object per point, scenario and height, as berakna gives them; the
// study's own set unless --riktvarden gives another; the standard set when
// it has none.
TEST_F(BedomCliTest, StudyIsJudgedPerPointScenarioAndHeightAgainstItsOwnChoice) {
    const json eget{{"Namn", "Eget"}, {"Rader", {{{"Plats", "fasad"}, {"Storhet", "Max"}, {"Grans", 80}}}}};
    const std::string studie = SkrivJson(Studie("infrastruktur"), "studie.skvu");
    const json r = json::parse(Kor({"berakna", "--json", "--inneniva", "ja", studie}).ut);
    ASSERT_EQ(r.size(), 6u);
    const std::string egenFil = SkrivJson(eget, "eget.json");
    struct Fall {
        json val;  // the study's choice
        std::vector<std::string> flaggor;
        std::string namn;
    };
    const std::vector<Fall> fall{
        {"infrastruktur", {}, "infrastruktur"},
        {"infrastruktur", {"--riktvarden", "nybyggnad"}, "nybyggnad"},
        {eget, {}, "Eget"},
        {json(), {}, "nybyggnad"},
        {json(), {"--riktvarden", egenFil}, "Eget"},
    };
    for (const Fall& f : fall) {
        SCOPED_TRACE(f.val.dump() + " " + json(f.flaggor).dump());
        const std::string fil = SkrivJson(Studie(f.val), "val.skvu");
        std::vector<std::string> arg{"bedom", "--json", fil};
        arg.insert(arg.end(), f.flaggor.begin(), f.flaggor.end());
        const Korning k = Kor(arg);
        EXPECT_EQ(k.kod, 1) << k;  // the scenario Stopp cannot be calculated
        EXPECT_TRUE(Innehaller(k.fel, "Hus A, Stopp, 1.5 m: " + Stopp)) << k;
        const ordered_json b = JsonAv(k);
        // Written as delivered, yet what dump(2) makes of the whole array.
        EXPECT_EQ(k.ut, b.dump(2) + "\n");
        ASSERT_EQ(b.size(), r.size());
        const skenbrus::Riktvarden set =
            f.namn == "Eget" ? skenbrus::TolkaRiktvarden(eget) : Inbyggd(f.namn);
        for (std::size_t i = 0; i < b.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(Nycklar(b[i]), (std::vector<std::string>{"Fil", "MottagarHojd", "Punkt", "Scenario", "Riktvarden",
                                                               "Fel", "Rader", "FonsterRwKrav", "FonsterRwStyrs"}));
            EXPECT_EQ(b[i]["Fil"], fil);
            for (const char* nyckel : {"MottagarHojd", "Punkt", "Scenario"}) EXPECT_EQ(b[i][nyckel], r[i][nyckel]);
            Jamfor(b[i], r[i], set);
        }
    }
    // The text: each verdict under its point, scenario and height.
    const Korning t = Kor({"bedom", studie});
    EXPECT_EQ(t.kod, 1) << t;
    EXPECT_TRUE(t.ut.starts_with("Utredning: Kv Test\nRiktvärden: Ny eller väsentligt ombyggd järnväg")) << t;
    for (const std::string& del : std::vector<std::string>{"\n\nHus A, Nu, mottagarhöjd 1.5 m\n  Riktvärde", "\n\nHus A, Nu, mottagarhöjd 7.5 m\n",
                                  "\n\nFri, Nu, mottagarhöjd 2.0 m\n",
                                  "\n\nFri, Stopp, mottagarhöjd 2.0 m\n  Riktvärde         Gräns  Nivå  Bedömning\n"
                                  "  Ekv. inomhus         30     -\n",
                                  "\n  Kan inte bedömas: " + Stopp + "\n  Krav på fönstrets ljudreduktion: kan inte beräknas\n"})
        EXPECT_TRUE(Innehaller(t.ut, del)) << del << "\n" << t;
}

// ---- export resultat and rapport ----

// With a set the result export ends with the verdict as tab-separated lines,
// the same verdict bedom gives; without one it is what it was.
TEST_F(BedomCliTest, ResultExportEndsWithTheVerdictLines) {
    const std::string fil = (Exempel / "dubbelspar.skv").string();
    const std::vector<std::string> val{"--decimal", ",", "--hojder", "2,5.5"};
    std::vector<std::string> arg{"export", "resultat", fil};
    arg.insert(arg.end(), val.begin(), val.end());
    const Korning utan = Kor(arg);
    ASSERT_EQ(utan.kod, 0) << utan;
    EXPECT_FALSE(Innehaller(utan.ut, "Bedömning")) << utan;
    arg.insert(arg.end(), {"--riktvarden", "infrastruktur"});
    const Korning med = Kor(arg);
    ASSERT_EQ(med.kod, 0) << med;
    ASSERT_TRUE(med.ut.starts_with(utan.ut)) << med;

    const json b = json::parse(Kor({"bedom", "--json", fil, "--hojder", "2,5.5", "--riktvarden", "infrastruktur"}).ut);
    ASSERT_EQ(b.size(), 2u);
    std::vector<std::string> rader{"", "Bedömning mot riktvärden\tNy eller väsentligt ombyggd järnväg (prop. 1996/97:53)",
                                   "Riktvärde\tGräns (dBA)\tNivå 2,0 m\tBedömning 2,0 m\tNivå 5,5 m\tBedömning 5,5 m"};
    for (std::size_t i = 0; i < b[0]["Rader"].size(); ++i) {
        std::string rad = RadNamn(b[0]["Rader"][i]) + "\t" + std::to_string(b[0]["Rader"][i]["Grans"].get<int>());
        for (const json& h : b) {
            const json& r = h["Rader"][i];
            rad += "\t" + std::to_string(r["Niva"].get<int>()) + "\t" +
                   (r["Uppfyllt"] == true ? std::string("uppfyllt")
                                          : "överskrids med " + std::to_string(r["Overskridande"].get<int>()) + " dB");
        }
        rader.push_back(rad);
    }
    std::string krav = "Krav på fönstrets ljudreduktion, Rw (dB)\t";
    for (const json& h : b)
        krav += "\t" + std::to_string(h["FonsterRwKrav"].get<int>()) + "\tstyrs av " + h["FonsterRwStyrs"].get<std::string>();
    rader.push_back(krav);
    EXPECT_EQ(med.ut.substr(utan.ut.size()), CrLfRader(rader));
}

// A study's summary gets a column "Bedömning" after each scenario's values
// with its own choice or --riktvarden, the verdict bedom gives; the other
// columns stay as they are without a set.
TEST_F(BedomCliTest, StudyExportHasAVerdictColumnPerScenario) {
    const std::string utanVal = SkrivJson(Studie(json()), "utan.skvu");
    const std::string medVal = SkrivJson(Studie("infrastruktur"), "med.skvu");
    const Korning utan = Kor({"export", "resultat", utanVal, "--decimal", ","});
    EXPECT_EQ(utan.kod, 1) << utan;
    EXPECT_FALSE(Innehaller(utan.ut, "Bedömning")) << utan;
    const std::vector<std::string> utanRader = CrLfRaderAv(utan.ut);

    struct Fall {
        std::vector<std::string> arg;
        std::string riktvarden;
    };
    const std::vector<Fall> fall{{{"export", "resultat", medVal, "--decimal", ","}, "infrastruktur"},
                                 {{"export", "resultat", utanVal, "--decimal", ",", "--riktvarden", "nybyggnad"}, "nybyggnad"},
                                 {{"export", "resultat", medVal, "--decimal", ",", "--riktvarden", "ljudklass-c"}, "ljudklass-c"}};
    for (const Fall& f : fall) {
        SCOPED_TRACE(json(f.arg).dump());
        const Korning k = Kor(f.arg);
        EXPECT_EQ(k.kod, 1) << k;
        const std::vector<std::string> rader = CrLfRaderAv(k.ut);
        ASSERT_EQ(rader.size(), utanRader.size()) << k;
        const json b = json::parse(Kor({"bedom", "--json", f.arg[2], "--riktvarden", f.riktvarden}).ut);
        // The rows: point A's two floors, then point Fri; the objects of
        // bedom in the order point, scenario, height, so scenario Nu's at 0, 1, 4.
        const std::size_t nuObjekt[] = {0, 1, 4};
        // Point, height, then per scenario six values (Hus A has the indoor
        // and facade options) and the verdict.
        const std::size_t nu = 8, stopp = 15;
        for (std::size_t r = 0; r < rader.size(); ++r) {
            SCOPED_TRACE(rader[r]);
            std::vector<std::string> c = Celler(rader[r]);
            const std::vector<std::string> u = Celler(utanRader[r]);
            ASSERT_EQ(c.size(), u.size() + 2);
            if (r == 0) {
                EXPECT_EQ(c[nu], "Nu Bedömning");
                EXPECT_EQ(c[stopp], "Stopp Bedömning");
            } else {
                EXPECT_EQ(c[nu], Kort(b[nuObjekt[r - 1]]));
                EXPECT_EQ(c[stopp], "");  // not calculated
            }
            // Without the verdict columns, the summary without a set.
            c.erase(c.begin() + stopp);
            c.erase(c.begin() + nu);
            EXPECT_EQ(c, u);
        }
    }
}

// rapport takes the set, given or the study's own, and writes its PDF.
TEST_F(BedomCliTest, ReportTakesTheSetAndWritesThePdf) {
    json studie = Studie("ljudklass-c");
    studie["Scenarier"].erase(1);  // every calculation made: the exit code 0
    const std::string fil = SkrivJson(studie, "rapport.skvu");
    const std::string eget = SkrivJson({{"Namn", "Eget"}, {"Rader", {{{"Plats", "fasad"}, {"Storhet", "Ekv"}, {"Grans", 60}}}}},
                                       "eget.json");
    const std::vector<std::vector<std::string>> fall{
        {(Exempel / "dubbelspar.skv").string(), "--riktvarden", "infrastruktur", "--hojder", "1.5,4.5"},
        {(Exempel / "enkel.skv").string(), "--riktvarden", eget},
        {fil},
        {fil, "--riktvarden", "nybyggnad"},
    };
    for (std::size_t i = 0; i < fall.size(); ++i) {
        const std::string pdf = (data / ("r" + std::to_string(i) + ".pdf")).string();
        std::vector<std::string> arg{"rapport", fall[i][0], pdf};
        arg.insert(arg.end(), fall[i].begin() + 1, fall[i].end());
        SCOPED_TRACE(json(arg).dump());
        const Korning k = Kor(arg);
        EXPECT_EQ(k.kod, 0) << k;
        ASSERT_TRUE(fs::exists(pdf));
        EXPECT_TRUE(LasFil(pdf).starts_with("%PDF"));
    }
}

}  // namespace
