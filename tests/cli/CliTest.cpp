// skenbrus-cli run as a separate program: exit codes, messages, JSON output,
// trace files and the settings it reads. Every run gets its own working folder
// (trace files land there) and its own configuration folder (the settings file).

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/KorProgram.h"
#include "support/TempMapp.h"
#include "version/Version.h"

namespace fs = std::filesystem;
using nlohmann::json;
using skenbrus::test::LasFil;
using skenbrus::test::SkrivFil;
using skenbrus::test::TempMapp;
using namespace skenbrus::test;

namespace {

const std::string Cli = SKENBRUS_CLI;
const fs::path Exempel = SKENBRUS_EXAMPLES;

// Runs the program with arg in katalog, with the settings under konfig; stdout
// and stderr are captured in files under fanga.
Korning KorCli(const std::vector<std::string>& arg, const fs::path& katalog, const fs::path& konfig,
               const fs::path& fanga, unsigned tidsgrans = 0,
               const std::vector<std::pair<std::string, std::string>>& miljo = {}) {
    std::vector<std::string> alla{Cli};
    alla.insert(alla.end(), arg.begin(), arg.end());
    return KorProgram(alla, katalog, konfig, fanga, tidsgrans, miljo);
}

std::size_t ForstaSkillnad(const std::string& a, const std::string& b) {
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    return i;
}

std::set<std::string> Filnamn(const fs::path& mapp) {
    std::set<std::string> namn;
    for (const auto& e : fs::directory_iterator(mapp)) namn.insert(e.path().filename().string());
    return namn;
}

double EnergiSumma(const std::vector<double>& nivaer) {
    double e = 0;
    for (double l : nivaer) e += std::pow(10.0, l / 10);
    return 10 * std::log10(e);
}

// Rounding to a whole number, halves to the even neighbour (the default mode).
double Avrunda(double x) { return std::nearbyint(x); }

const std::set<std::string> EkvFiler{"_ekvivalent", "_ekvivalentLd", "_ekvivalentLa",
                                     "_ekvivalentLs", "_ekvivalentLg"};
const std::set<std::string> MaxFiler{"_maximal", "_maximallD", "_maximallA", "_maximallG",
                                     "_maximallS"};

std::set<std::string> Union(const std::set<std::string>& a, const std::set<std::string>& b) {
    std::set<std::string> u = a;
    u.insert(b.begin(), b.end());
    return u;
}

// A complete one-segment project: a Swedish train on a straight segment 20 m away.
json BasProjekt() {
    return json{{"TagLangd", {1000}}, {"MaxTagLangd", {100}}, {"Hastighet", {100}},
                {"VinkelrattAvstand", {20.0}}};
}

class CliTest : public ::testing::Test {
protected:
    TempMapp arbete;  // working folder of the program
    TempMapp konfig;  // XDG_CONFIG_HOME
    TempMapp data;    // inputs and captured output

    // tidsgrans: seconds after which the program is stopped; 0 none.
    Korning Kor(const std::vector<std::string>& arg, unsigned tidsgrans = 0,
                const std::vector<std::pair<std::string, std::string>>& miljo = {}) {
        return KorCli(arg, arbete.sokvag(), konfig.sokvag(), data.sokvag(), tidsgrans, miljo);
    }

    fs::path InstallningsFil() const { return konfig / "Skenbrus" / "skenbrus.ini"; }

    void SkrivInstallningar(const std::string& text) {
        fs::create_directories(InstallningsFil().parent_path());
        SkrivFil(InstallningsFil(), text);
    }

    // Writes j as namn.json and makes namn.skv from it.
    fs::path Skapa(const json& j, const std::string& namn = "projekt") {
        const fs::path in = data / (namn + ".json");
        const fs::path ut = data / (namn + ".skv");
        SkrivFil(in, j.dump());
        const Korning k = Kor({"skapa", in.string(), ut.string()});
        EXPECT_EQ(k.kod, 0) << k;
        return ut;
    }

    // The base project with the keys of andring laid over it.
    fs::path SkapaBas(const json& andring, const std::string& namn = "projekt") {
        json j = BasProjekt();
        j.update(andring);
        return Skapa(j, namn);
    }

    json JsonAv(const Korning& k) {
        EXPECT_EQ(k.kod, 0) << k;
        try {
            return json::parse(k.ut);
        } catch (const json::exception& e) {
            ADD_FAILURE() << "not JSON: " << e.what() << "\n" << k;
            return json();
        }
    }
    json Visa(const fs::path& fil) { return JsonAv(Kor({"visa", "--json", fil.string()})); }
    json Berakna(std::vector<std::string> arg) {
        arg.insert(arg.begin(), {"berakna", "--json"});
        return JsonAv(Kor(arg));
    }
};

// ---- Usage ----

TEST_F(CliTest, WrongUsageExitsWithTwo) {
    const std::string enkel = (Exempel / "enkel.skv").string();
    const std::vector<std::vector<std::string>> fall{
        {},
        {"rakna", enkel},
        {"visa", "--bogus", enkel},
        {"visa"},
        {"visa", enkel, enkel},
        {"emission", "--xml", enkel},
        {"skapa", "bara-en.json"},
        {"berakna", "--segmentlangd", "0", enkel},
        {"berakna", "--segmentlangd", "1,5", enkel},
        {"berakna", "--segmentlangd"},
        {"berakna", "--fasad", "kanske", enkel},
        {"berakna", "--okand", enkel},
        {"berakna"},
    };
    for (const auto& arg : fall) {
        std::string text;
        for (const auto& a : arg) text += a + " ";
        SCOPED_TRACE(text);
        const Korning k = Kor(arg);
        EXPECT_EQ(k.kod, 2) << k;
        EXPECT_TRUE(k.ut.empty()) << k;
        EXPECT_TRUE(Innehaller(k.fel, "Användning")) << k;
    }
    EXPECT_TRUE(Filnamn(arbete.sokvag()).empty());
}

TEST_F(CliTest, HelpOfEveryCommandExitsWithZero) {
    const std::vector<std::pair<std::vector<std::string>, std::string>> fall{
        {{"--help"}, "Användning: skenbrus-cli KOMMANDO"},
        {{"visa", "--help"}, "Användning: skenbrus-cli visa"},
        {{"skapa", "--help"}, "Användning: skenbrus-cli skapa"},
        {{"emission", "--help"}, "Användning: skenbrus-cli emission"},
        {{"berakna", "--help"}, "Användning: skenbrus-cli berakna"},
        {{"bedom", "--help"}, "Användning: skenbrus-cli bedom"},
        {{"utredning", "--help"}, "Användning: skenbrus-cli utredning ny"},
        {{"skarm", "--help"}, "Användning: skenbrus-cli skarm"},
    };
    for (const auto& [arg, rubrik] : fall) {
        SCOPED_TRACE(rubrik);
        const Korning k = Kor(arg);
        EXPECT_EQ(k.kod, 0) << k;
        EXPECT_TRUE(Innehaller(k.ut, rubrik)) << k;
        EXPECT_TRUE(k.fel.empty()) << k;
    }
}

// The options the tool's parsers know, as the sources spell them: every
// quoted "--word", "--two-words" or "-x" of src/cli outside the table of the
// usage texts.
std::set<std::string> OptionerIKallan() {
    const std::regex flagga(R"re("(--?[a-z]+(?:-[a-z]+)*)")re");
    std::set<std::string> ut;
    for (const auto& e : fs::recursive_directory_iterator(fs::path(SKENBRUS_KALLA) / "src" / "cli")) {
        if (e.path().extension() != ".cpp" || e.path().filename() == "Anvandning.cpp") continue;
        const std::string text = LasFil(e.path());
        for (std::sregex_iterator m(text.begin(), text.end(), flagga), slut; m != slut; ++m) ut.insert((*m)[1]);
    }
    return ut;
}

// The manual page as text: troff's escaped minus signs made plain.
std::string Manualsida() {
    std::string text = LasFil(SKENBRUS_MANUALSIDA);
    for (std::size_t i; (i = text.find("\\-")) != std::string::npos;) text.replace(i, 2, "-");
    return text;
}

bool HarOrd(const std::string& text, const std::string& ord) {
    return std::regex_search(text, std::regex("(^|[^-a-z])" + ord + "([^-a-z]|$)"));
}

// The synopsis of a command's help: its form with project files, or the form
// with a study after "eller:".
std::string Synopsis(const std::string& hjalp, bool studie) {
    std::size_t slut = hjalp.find('\n');
    while (slut != std::string::npos && slut + 1 < hjalp.size() && hjalp[slut + 1] == ' ')
        slut = hjalp.find('\n', slut + 1);
    const std::string s = hjalp.substr(0, slut);
    const std::size_t eller = s.find("\n     eller: ");
    if (eller == std::string::npos) return studie ? std::string() : s;
    return studie ? s.substr(eller) : s.substr(0, eller);
}

TEST_F(CliTest, EveryOptionTheParsersTakeIsInTheUsageTheCommandsHelpAndTheManualPage) {
    const std::set<std::string> optioner = OptionerIKallan();
    // The options known today; a new one shows up in the loops below too.
    for (const char* o : {"--json", "--segmentlangd", "--fasad", "--inneniva", "--sparning", "--hojder", "--decimal",
                          "--tvarsektioner", "--papper", "--liggande", "--namn", "--riktvarden", "--skarmar", "--mal-ekv",
                          "--mal-max", "--fran", "--till", "--steg", "--punkt", "--scenario", "--help", "-h", "--version",
                          "-v"})
        EXPECT_TRUE(optioner.count(o)) << o;
    const Korning topp = Kor({"--help"});
    ASSERT_EQ(topp.kod, 0) << topp;
    const std::string man = Manualsida();
    ASSERT_TRUE(Innehaller(man, ".SH KOMMANDON")) << man;
    for (const std::string& o : optioner) {
        SCOPED_TRACE(o);
        EXPECT_TRUE(HarOrd(topp.ut, o)) << topp.ut;
        EXPECT_TRUE(HarOrd(man, o));
    }

    // Each command: an option it takes is in its help and its part of the
    // manual page, and an option its help lists is taken. Whether it is
    // taken shows in the exit code: 2 for a refused option, 1 for the
    // missing project file after it. A command taken with a project file and
    // with a study is run with each, the synopsis of that form checked; its
    // help lists the options taken with either.
    const std::map<std::string, std::string> varden{
        {"--segmentlangd", "1"}, {"--fasad", "ja"},         {"--inneniva", "nej"}, {"--hojder", "1.5,4.5"},
        {"--decimal", ","},      {"--tvarsektioner", "nej"}, {"--papper", "A3"},
        {"--namn", "Kv 1"},      {"--skarmar", "1"},         {"--mal-ekv", "60"},   {"--mal-max", "70"},
        {"--fran", "0"},         {"--till", "2"},            {"--steg", "1"},       {"--punkt", "1"},
        {"--scenario", "Nu"},    {"--riktvarden", "nybyggnad"}};
    const std::string saknas = (data / "saknas.skv").string();
    const std::string saknasStudie = (data / "saknas.skvu").string();
    const std::vector<std::pair<std::string, std::vector<std::vector<std::string>>>> kommandon{
        {"visa", {{saknas}}},
        {"skapa", {{saknas, saknas}}},
        {"emission", {{saknas}}},
        {"berakna", {{saknas}}},
        {"bedom", {{saknas}}},
        {"export", {{"resultat", saknas}}},
        // With the options of the scan, which need --skarmar and a target.
        {"rapport", {{"--skarmar", "1", "--mal-ekv", "60", saknas, (data / "ut.pdf").string()}}},
        {"utredning", {{"ny", (data / "ut.skvu").string(), saknas}}},
        {"skarm", {{"--skarmar", "1", "--mal-ekv", "60", saknas}, {"--skarmar", "1", "--mal-ekv", "60", saknasStudie}}},
    };
    for (const auto& [kommando, varianter] : kommandon) {
        SCOPED_TRACE(kommando);
        const Korning hjalp = Kor({kommando, "--help"});
        ASSERT_EQ(hjalp.kod, 0) << hjalp;
        ASSERT_TRUE(Innehaller(hjalp.ut, "Användning: skenbrus-cli " + kommando)) << hjalp;
        const std::size_t start = man.find(".SS " + kommando + "\n");
        ASSERT_NE(start, std::string::npos) << "no section in the manual page";
        const std::string avsnitt = man.substr(start, man.find(".S", start + 3) - start);
        std::set<std::string> tagna;
        for (const std::vector<std::string>& filer : varianter) {
            const bool studie = filer.back().ends_with(".skvu");
            SCOPED_TRACE(studie ? "utredning" : "projekt");
            const std::string form = Synopsis(hjalp.ut, studie);
            for (const std::string& o : optioner) {
                if (o == "--help" || o == "-h" || o == "--version" || o == "-v") continue;
                SCOPED_TRACE(o);
                // A subcommand (export resultat, utredning ny) comes first.
                const bool under = kommando == "export" || kommando == "utredning";
                std::vector<std::string> arg{kommando};
                if (under) arg.push_back(filer[0]);
                arg.push_back(o);
                if (varden.count(o)) arg.push_back(varden.at(o));
                arg.insert(arg.end(), filer.begin() + (under ? 1 : 0), filer.end());
                const Korning k = Kor(arg);
                const bool tagen = k.kod != 2;
                EXPECT_TRUE(tagen || Innehaller(k.fel, "Användning")) << k;
                // In the synopsis (in brackets, or without them when it is
                // required), not only in a sentence that mentions it.
                const bool iSynopsis = Innehaller(form, "[" + o + (varden.count(o) ? " " : "]")) ||
                                       Innehaller(form, " " + o + " ");
                EXPECT_EQ(iSynopsis, tagen) << form << k;
                if (tagen) tagna.insert(o);
            }
        }
        for (const std::string& o : optioner) {
            if (o == "--help" || o == "-h" || o == "--version" || o == "-v") continue;
            SCOPED_TRACE(o);
            const bool tagen = tagna.count(o) == 1;
            EXPECT_EQ(std::regex_search(hjalp.ut, std::regex("\n  " + o + "[ \n]")), tagen) << hjalp.ut;
            EXPECT_EQ(Innehaller(avsnitt, ".TP\n\\fB" + o + "\\fR"), tagen) << avsnitt;
        }
        const std::map<std::string, std::size_t> antal{{"visa", 1},    {"skapa", 0},  {"emission", 1},
                                                      {"berakna", 6}, {"bedom", 7},  {"export", 7},
                                                      {"rapport", 16}, {"utredning", 1}, {"skarm", 14}};
        EXPECT_EQ(tagna.size(), antal.at(kommando));
    }
}

TEST_F(CliTest, VersionIsPrintedWithoutADisplay) {
    for (const std::string flagga : {"--version", "-v"}) {
        const Korning k = Kor({flagga}, 0, {{"DISPLAY", ""}, {"QT_QPA_PLATFORM", ""}});
        EXPECT_EQ(k.kod, 0) << k;
        EXPECT_EQ(k.ut, std::string("skenbrus-cli ") + skenbrus::VersionNummer + "\n") << k;
        EXPECT_TRUE(k.fel.empty()) << k;
    }
    EXPECT_TRUE(std::regex_match(std::string(skenbrus::VersionNummer), std::regex(R"(\d+\.\d+\.\d+\.\d+)")));
}

// ---- visa and skapa ----

TEST_F(CliTest, ShowAsJsonHasEveryRecordFieldInRecordOrder) {
    const std::vector<std::string> falt{
        "Land", "Objekt", "Beskrivning", "Handlaggare", "SenasteUppdatering", "AntalTag",
        "AntalDelstrackor", "Fonsteryta", "Ljudabsorption", "Rw", "InnenivaVald", "Fasadisolering",
        "FasadKorrektion", "FasadAvstand", "VinkelFran", "VinkelTill", "Spar", "Ordning", "SparHojd",
        "StrackForm", "VinkelrattAvstand", "AvstandStart", "AvstandSlut", "Radie",
        "MottagarMarkHojd", "Reserv", "MarkKalla", "MarkMottagare", "MarkMellan", "SkarmTyp",
        "SkarmMarkHojd", "SkarmAvst", "SkarmEffektEkvMin", "SkarmEffektEkvMax",
        "SkarmEffektMaxMin", "SkarmEffektMaxMax", "Bankorrektion", "Vaxel", "VaxelAvstand",
        "Tvarsektion", "BPAntal", "BerLinje", "MottagarHojd", "SkarmKronHojd", "TagLangd",
        "MaxTagLangd", "Hastighet", "TagTyp", "Nationalitet", "SparKoppling", "BPAvst", "BPHojd",
        "BPTyp"};
    // The raw output is parsed with an ordered object so that the key order shows.
    const Korning k = Kor({"visa", "--json", (Exempel / "dubbelspar.skv").string()});
    ASSERT_EQ(k.kod, 0) << k;
    const auto j = nlohmann::ordered_json::parse(k.ut);
    std::vector<std::string> nycklar;
    for (const auto& [nyckel, varde] : j.items()) nycklar.push_back(nyckel);
    EXPECT_EQ(nycklar, falt);

    const std::vector<std::string> perDelstracka{"VinkelFran", "Spar", "SparHojd", "Reserv",
                                                 "SkarmKronHojd", "MottagarHojd"};
    for (const auto& namn : perDelstracka) {
        ASSERT_TRUE(j[namn].is_array()) << namn;
        EXPECT_EQ(j[namn].size(), 8u) << namn;
    }
    for (const auto& namn : {"TagLangd", "Nationalitet"}) EXPECT_EQ(j[namn].size(), 6u) << namn;
    ASSERT_EQ(j["SparKoppling"].size(), 6u);
    for (const auto& rad : j["SparKoppling"]) {
        ASSERT_EQ(rad.size(), 8u);
        for (const auto& v : rad) EXPECT_TRUE(v.is_boolean());
    }
    for (const auto& namn : {"BPAvst", "BPHojd", "BPTyp"}) {
        ASSERT_EQ(j[namn].size(), 8u) << namn;
        for (const auto& rad : j[namn]) EXPECT_EQ(rad.size(), 33u) << namn;
    }
    EXPECT_EQ(j["VinkelFran"][0], 20);
    EXPECT_EQ(j["SparKoppling"][1], json({true, false, true, true, true, true, true, true}));
    EXPECT_EQ(j["BPTyp"][0][3], "MT");
    EXPECT_EQ(j["BPTyp"][0][4], "");
    EXPECT_EQ(j["Objekt"], "Exempel: två spår");  // UTF-8, read from Windows-1252
}

TEST_F(CliTest, CreateThenShowGivesTheProjectBack) {
    const json in{
        {"Land", 2},
        {"Objekt", "Åby bangård – etapp 2"},
        {"Beskrivning", "Räkneexempel €"},
        {"Handlaggare", "Ødegård"},
        {"AntalTag", 2},
        {"TagLangd", {1500, 2500}},
        {"Nationalitet", {2, 0}},
        {"SparKoppling", {{true, false, true}, {false, true}}},
        {"AntalDelstrackor", 2},
        {"Spar", {1, 2}},
        {"VinkelTill", {120}},
        {"VinkelrattAvstand", {12.5, 0.1}},
        {"Fasadisolering", -27.3},
        {"Tvarsektion", {1}},
        {"BPAntal", {3}},
        {"BPAvst", {{0.0, 4.5, 12.5}}},
        {"BPHojd", {{0.0, -0.7, 1.25}}},
        {"BPTyp", {{"SM", "BP", "MT"}}},
        {"MottagarMarkHojd", {1.25}},
    };
    const fs::path skv = Skapa(in);
    ASSERT_EQ(fs::file_size(skv), 4212u);
    // Texts are stored in Windows-1252: "Å" is one byte.
    const std::string bytes = LasFil(skv);
    EXPECT_EQ(static_cast<unsigned char>(bytes[4]), 21u);  // length of Objekt
    EXPECT_EQ(static_cast<unsigned char>(bytes[5]), 0xC5u);
    EXPECT_EQ(static_cast<unsigned char>(bytes[5 + 12]), 0x96u);  // the dash

    const json ut = Visa(skv);
    for (const auto& [nyckel, varde] : in.items()) {
        SCOPED_TRACE(nyckel);
        if (!varde.is_array()) {
            EXPECT_EQ(ut[nyckel], varde);
            continue;
        }
        // Arrays may be shorter than the field; the given elements come back.
        for (std::size_t i = 0; i < varde.size(); ++i) {
            if (!varde[i].is_array()) {
                EXPECT_EQ(ut[nyckel][i], varde[i]) << i;
                continue;
            }
            for (std::size_t q = 0; q < varde[i].size(); ++q) EXPECT_EQ(ut[nyckel][i][q], varde[i][q]);
        }
    }
    // Elements that were not given keep the values of a new project.
    EXPECT_EQ(ut["VinkelTill"][1], 180);
    EXPECT_EQ(ut["SparKoppling"][0][3], true);
    EXPECT_EQ(ut["BPTyp"][1][0], "SM");
    EXPECT_EQ(ut["BPTyp"][1][1], "MT");
    // The receiver height of segment 1 is copied to all eight.
    EXPECT_EQ(ut["MottagarHojd"], json(std::vector<double>(8, 2.0)));

    // Shown as JSON, the project creates an identical file.
    const std::string igen = LasFil(Skapa(ut, "igen"));
    ASSERT_EQ(igen.size(), bytes.size());
    EXPECT_EQ(ForstaSkillnad(igen, bytes), igen.size()) << "first differing byte";

    const Korning text = Kor({"visa", skv.string()});
    EXPECT_EQ(text.kod, 0) << text;
    EXPECT_TRUE(Innehaller(text.ut, "Åby bangård – etapp 2")) << text;
}

TEST_F(CliTest, CreateRefusesBadInputAndWritesNothing) {
    struct Fall {
        std::string json;
        std::string nyckel;  // named on stderr
    };
    const std::vector<Fall> fall{
        {R"({"Okand": 1})", "Okand"},
        {R"({"AntalTag": "3"})", "AntalTag"},
        {R"({"VinkelrattAvstand": [20, "langt"]})", "VinkelrattAvstand[2]"},
        {R"({"SparKoppling": [[true, 1]]})", "SparKoppling[1][2]"},
        {R"({"Objekt": "0123456789012345678901234567890123456789"})", "Objekt"},
        {R"({"Handlaggare": "Ω"})", "Handlaggare"},
        {R"({"BPTyp": [["SMX"]]})", "BPTyp[1][1]"},
        {R"({"VinkelFran": [1, 2, 3, 4, 5, 6, 7, 8, 9]})", "VinkelFran"},
        {R"({"AntalTag": 7})", "AntalTag"},
        {R"({"AntalDelstrackor": 0})", "AntalDelstrackor"},
        {R"({"AntalDelstrackor": 1, "Spar": [5]})", "Spar[1]"},
        {R"({"AntalDelstrackor": 2, "BPAntal": [2, 34]})", "BPAntal[2]"},
        {R"({"Rw": 3000000000})", "Rw"},
        {R"([1, 2])", "JSON-objekt"},
        {R"({"Land": 1,)", "JSON"},
        // Numbers beyond their field's type, named by key in the tool's own words.
        {R"({"Rw": 1e400})", "Rw: talet ligger utanför heltalsområdet"},
        {R"({"Radie": [1, 2, -1e400]})", "Radie[3]: talet ligger utanför området för enkel precision"},
        {R"({"BPAvst": [[0], [0, 1e999]]})", "BPAvst[2][2]: talet ligger utanför området för enkel"},
        {R"({"Hastighet": [99999999999999999999]})", "Hastighet[1]: talet ligger utanför heltalsområdet"},
        {R"({"VinkelFran": [-2147483649]})", "VinkelFran[1]: talet ligger utanför heltalsområdet"},
        {R"({"TagLangd": [1e10]})", "TagLangd[1]: talet ligger utanför heltalsområdet"},
        {R"({"Fonsteryta": 3.5e38})", "Fonsteryta: talet ligger utanför området för enkel precision"},
        {R"({"Fasadisolering": -1e39})", "Fasadisolering: talet ligger utanför området för enkel"},
        // The texts that stand for what is no number: only as visa writes
        // them, and only in a slot the project does not use.
        {R"({"Radie": ["nan"]})", "Radie[1]: måste vara ett tal"},
        {R"({"Radie": ["NaN:0x7FC0000"]})", "Radie[1]: måste vara ett tal"},
        {R"({"Radie": ["NaN:0x3F800000"]})", "Radie[1]: måste vara ett tal"},
        {R"({"AntalDelstrackor": 1, "VinkelrattAvstand": ["NaN"]})", "VinkelrattAvstand"},
        {R"({"Fonsteryta": "Infinity"})", "Fonsteryta"},
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.json);
        SkrivFil(data / "fel.json", f.json);
        const fs::path ut = data / "fel.skv";
        const Korning k = Kor({"skapa", (data / "fel.json").string(), ut.string()});
        EXPECT_EQ(k.kod, 1) << k;
        EXPECT_TRUE(Innehaller(k.fel, f.nyckel)) << k;
        EXPECT_FALSE(Innehaller(k.fel, "json.exception")) << k;
        EXPECT_FALSE(fs::exists(ut));
    }
    // A refusal leaves an existing file as it was.
    SkrivFil(data / "fel.json", R"({"AntalTag": 7})");
    SkrivFil(data / "finns.skv", "gammalt");
    EXPECT_EQ(Kor({"skapa", (data / "fel.json").string(), (data / "finns.skv").string()}).kod, 1);
    EXPECT_EQ(LasFil(data / "finns.skv"), "gammalt");
}

// Whatever text a project file holds, visa --json shows it so that skapa
// stores the same bytes again: every byte of the code page, the control
// characters and the five it leaves undefined included.
TEST_F(CliTest, EveryTextShownIsAcceptedBack) {
    std::string tecken;
    for (int b = 0x00; b <= 0xFF; ++b) tecken.push_back(static_cast<char>(b));
    const std::string original = LasFil(Exempel / "enkel.skv");
    ASSERT_EQ(original.size(), 4212u);
    // Objekt, Beskrivning and Handlaggare follow Land, 40 bytes each.
    for (std::size_t start = 0; start < tecken.size(); start += 3 * 39) {
        SCOPED_TRACE(start);
        std::string fil = original;
        std::string del;
        for (int t = 0; t < 3; ++t) {
            del = tecken.substr(std::min(tecken.size(), start + 39 * static_cast<std::size_t>(t)), 39);
            fil[4 + 40 * static_cast<std::size_t>(t)] = static_cast<char>(del.size());
            fil.replace(5 + 40 * static_cast<std::size_t>(t), del.size(), del);
        }
        SkrivFil(data / "tecken.skv", fil);
        const json visad = Visa(data / "tecken.skv");
        const std::string igen = LasFil(Skapa(visad, "igen"));
        ASSERT_EQ(igen.size(), fil.size());
        for (int t = 0; t < 3; ++t) {
            const std::size_t b = 4 + 40 * static_cast<std::size_t>(t);
            const std::size_t n = static_cast<unsigned char>(fil[b]);
            EXPECT_EQ(igen.substr(b, n + 1), fil.substr(b, n + 1)) << t;
        }
    }
}

// A file may hold what is no number (NaN, infinite) in a slot the project does
// not use; visa --json shows it as a text and skapa stores the same bits.
TEST_F(CliTest, NoNumberInAnUnusedSlotGoesRoundWithItsBits) {
    std::string fil = LasFil(Exempel / "enkel.skv");
    ASSERT_EQ(Visa(Exempel / "enkel.skv")["AntalDelstrackor"], 1);
    const std::size_t radie = 468, radie8 = radie + 7 * 4;  // Radie[1..8], Single
    const std::vector<std::pair<std::uint32_t, std::string>> fall{
        {0x7FC00000u, "NaN"},           {0xFFC00000u, "NaN:0xFFC00000"}, {0x7F800001u, "NaN:0x7F800001"},
        {0x7F800000u, "Infinity"},      {0xFF800000u, "-Infinity"},     {0x7FFFFFFFu, "NaN:0x7FFFFFFF"}};
    for (std::size_t i = 0; i < fall.size(); ++i) {
        const std::uint32_t bitar = fall[i].first;
        std::memcpy(&fil[radie8 - 4 * i], &bitar, 4);
    }
    SkrivFil(data / "ickeTal.skv", fil);
    const json visad = Visa(data / "ickeTal.skv");
    for (std::size_t i = 0; i < fall.size(); ++i) EXPECT_EQ(visad["Radie"][7 - i], fall[i].second) << i;
    const std::string igen = LasFil(Skapa(visad, "igen"));
    ASSERT_EQ(igen.size(), fil.size());
    EXPECT_EQ(igen.substr(radie, 32), fil.substr(radie, 32));
    EXPECT_EQ(Visa(data / "igen.skv"), visad);
}

// A file holding tabs, line breaks and other control characters in its texts
// (another program may write them) goes round visa --json and skapa unchanged,
// as its JSON and as its bytes.
TEST_F(CliTest, ControlCharactersInTextsGoRoundUnchanged) {
    const json in{{"Objekt", "a\tb"},          {"Beskrivning", "rad 1\r\nrad 2"},
                  {"Handlaggare", std::string("x\0y", 3)}, {"SenasteUppdatering", "\x1f"},
                  {"BPTyp", json::array({json::array({"S\x7f", "MT"})})}};
    const fs::path skv = Skapa(in);
    // Nothing of the new project's date and time is left behind the shorter
    // text, or the same JSON would make a different file a second later.
    EXPECT_EQ(LasFil(skv).substr(125 + 1, 18), std::string(18, '\0'));
    const json visad = Visa(skv);
    for (const auto& [nyckel, varde] : in.items()) {
        if (!varde.is_array()) {
            EXPECT_EQ(visad[nyckel], varde) << nyckel;
        }
    }
    EXPECT_EQ(visad["BPTyp"][0][0], "S\x7f");
    const fs::path igen = Skapa(visad, "igen");
    EXPECT_EQ(Visa(igen), visad);
    EXPECT_EQ(LasFil(igen), LasFil(skv));
}

// A text that is not JSON is refused in Swedish, with the line and the column
// where it goes wrong.
TEST_F(CliTest, JsonSyntaxErrorsAreToldInSwedishWithLineAndColumn) {
    const std::vector<std::pair<std::string, std::string>> fall{
        {R"({"Land": tru})", "ogiltigt värde (true, false, null, ett tal, en text, en lista eller ett objekt "
                              "väntades) på rad 1, kolumn 10"},
        {"{\n  \"Land\": 1,\n  \"Rw\": 29,\n}", "oväntat tecken på rad 4, kolumn 1"},
        {"{\"Objekt\": \"Åby\",\n \"Rw\": 2x}", "ogiltigt värde (true, false, null, ett tal, en text, en lista "
                                                "eller ett objekt väntades) på rad 2, kolumn 9"},
        {R"({"Land": 1)", "texten tar slut för tidigt på rad 1, kolumn 11"},
        {"{\"Objekt\": \"a\tb\"}", "ett styrtecken i en text måste skrivas som \\t, \\n eller \\uXXXX på rad 1"},
        {"{\"Objekt\": \"\xe5\"}", "ogiltig UTF-8-byte på rad 1, kolumn 13"},
        {R"({"Land": 1} 2)", "text efter JSON-värdets slut på rad 1, kolumn 13"},
        {R"({"Rw": -})", "ogiltigt tal på rad 1"},
    };
    for (const auto& [text, fel] : fall) {
        SCOPED_TRACE(text);
        SkrivFil(data / "fel.json", text);
        const Korning k = Kor({"skapa", (data / "fel.json").string(), (data / "fel.skv").string()});
        EXPECT_EQ(k.kod, 1) << k;
        EXPECT_TRUE(Innehaller(k.fel, (data / "fel.json").string() + " är ingen giltig JSON-fil: " + fel)) << k;
        EXPECT_FALSE(Innehaller(k.fel, "json.exception")) << k;
        EXPECT_FALSE(Innehaller(k.fel, "error")) << k;
        EXPECT_FALSE(fs::exists(data / "fel.skv"));
    }
}

// A project file whose name is not UTF-8 (written in another code page) is
// calculated; the JSON output shows the bytes that are not UTF-8 as \xHH.
TEST_F(CliTest, FileNameThatIsNotUtf8IsEscapedInJson) {
    const fs::path skv = data / "b\xe5ngard\xff.skv";
    fs::copy_file(Exempel / "enkel.skv", skv);
    const json j = Berakna({skv.string()});
    EXPECT_EQ(j["Fil"], data.sokvag().string() + "/b\\xe5ngard\\xff.skv");
    EXPECT_EQ(j["ResEkv"], Berakna({(Exempel / "enkel.skv").string()})["ResEkv"]);
    // A valid UTF-8 name is shown as it is.
    const fs::path utf8 = data / "Åby.skv";
    fs::copy_file(Exempel / "enkel.skv", utf8);
    EXPECT_EQ(Berakna({utf8.string()})["Fil"], utf8.string());
}

// A project path that is a pipe is refused at once by every command that reads
// one, instead of waiting for a writer; a settings file that is a pipe or
// larger than 1 MiB is ignored with a warning, and the defaults are used.
TEST_F(CliTest, PipesAreNotWaitedFor) {
    const fs::path ror = data / "ror.skv";
    ASSERT_EQ(::mkfifo(ror.c_str(), 0600), 0);
    for (const std::string kommando : {"visa", "emission", "berakna"}) {
        SCOPED_TRACE(kommando);
        const Korning k = Kor({kommando, ror.string()}, 60);
        ASSERT_NE(k.kod, -1) << "stopped after waiting";
        EXPECT_EQ(k.kod, 1) << k;
        EXPECT_TRUE(Innehaller(k.fel, ror.string() + " är ingen vanlig fil")) << k;
    }

    const std::string fil = (Exempel / "enkel.skv").string();
    const json vanlig = Berakna({fil});
    fs::create_directories(InstallningsFil().parent_path());
    ASSERT_EQ(::mkfifo(InstallningsFil().c_str(), 0600), 0);
    Korning k = Kor({"berakna", "--json", fil}, 60);
    ASSERT_NE(k.kod, -1) << "stopped after waiting";
    EXPECT_EQ(k.kod, 0) << k;
    EXPECT_TRUE(Innehaller(k.fel, "Inställningsfilen " + InstallningsFil().string() +
                                      " är ingen vanlig fil; standardvärdena används.")) << k;
    EXPECT_EQ(json::parse(k.ut), vanlig);
    EXPECT_TRUE(fs::is_fifo(InstallningsFil()));

    // Larger than 1 MiB: ignored unread (its trace switch is not followed).
    fs::remove(InstallningsFil());
    SkrivInstallningar("[Debug]\nMax=1\n" + std::string(1024 * 1024, '#'));
    k = Kor({"berakna", "--json", fil});
    EXPECT_EQ(k.kod, 0) << k;
    EXPECT_TRUE(Innehaller(k.fel, "är större än 1 MiB; standardvärdena används.")) << k;
    EXPECT_TRUE(Filnamn(arbete.sokvag()).empty());
    // At 1 MiB it is read.
    SkrivInstallningar("[Debug]\nMax=1\n" + std::string(1024 * 1024 - 14, '\n'));
    ASSERT_EQ(fs::file_size(InstallningsFil()), 1024u * 1024u);
    k = Kor({"berakna", "--json", fil});
    EXPECT_EQ(k.kod, 0) << k;
    EXPECT_TRUE(k.fel.empty()) << k;
    EXPECT_EQ(Filnamn(arbete.sokvag()), MaxFiler);
}

// An input larger than 4 MiB is refused unread; one of exactly 4 MiB is read.
TEST_F(CliTest, CreateRefusesAHugeInput) {
    const std::size_t Grans = 4 * 1024 * 1024;
    const std::string projekt = R"({"Objekt": "stor"})";
    for (const std::size_t storlek : {Grans, Grans + 1}) {
        SCOPED_TRACE(storlek);
        SkrivFil(data / "stor.json", projekt + std::string(storlek - projekt.size(), ' '));
        const fs::path ut = data / "stor.skv";
        const Korning k = Kor({"skapa", (data / "stor.json").string(), ut.string()});
        if (storlek == Grans) {
            EXPECT_EQ(k.kod, 0) << k;
            EXPECT_EQ(Visa(ut)["Objekt"], "stor");
        } else {
            EXPECT_EQ(k.kod, 1) << k;
            EXPECT_TRUE(Innehaller(k.fel, "stor.json är för stor")) << k;
            EXPECT_FALSE(fs::exists(ut));
        }
        fs::remove(ut);
    }
}

TEST_F(CliTest, TooShortFileIsRefusedByEveryCommand) {
    const std::string projekt = LasFil(Exempel / "enkel.skv");
    ASSERT_EQ(projekt.size(), 4212u);
    SkrivFil(data / "kort.skv", projekt.substr(0, 4211));
    SkrivFil(data / "lang.skv", projekt + std::string(788, '\x7f'));
    for (const std::string kommando : {"visa", "emission", "berakna"}) {
        SCOPED_TRACE(kommando);
        const Korning kort = Kor({kommando, (data / "kort.skv").string()});
        EXPECT_EQ(kort.kod, 1) << kort;
        EXPECT_TRUE(kort.ut.empty()) << kort;
        // The file name without its folder.
        EXPECT_TRUE(Innehaller(kort.fel, "kort.skv är ingen giltig skenbrusfil!")) << kort;
        EXPECT_FALSE(Innehaller(kort.fel, data.sokvag().string())) << kort;

        const Korning lang = Kor({kommando, (data / "lang.skv").string()});
        EXPECT_EQ(lang.kod, 0) << lang;
    }
    // Bytes after the record are ignored.
    json lang = Visa(data / "lang.skv");
    json enkel = Visa(Exempel / "enkel.skv");
    EXPECT_EQ(lang, enkel);

    const Korning saknas = Kor({"visa", (data / "saknas.skv").string()});
    EXPECT_EQ(saknas.kod, 1) << saknas;
    EXPECT_FALSE(saknas.fel.empty());
}

// Each bundled project matches the JSON it is made from.
TEST_F(CliTest, BundledProjectsMatchTheirJson) {
    for (const std::string namn : {"enkel", "dubbelspar", "storsta"}) {
        SCOPED_TRACE(namn);
        json fil = Visa(Exempel / (namn + ".skv"));
        json nygjord = Visa(Skapa(json::parse(LasFil(Exempel / (namn + ".json"))), namn));
        fil.erase("SenasteUppdatering");
        nygjord.erase("SenasteUppdatering");
        EXPECT_EQ(fil, nygjord);
    }
}

// ---- emission ----

TEST_F(CliTest, EmissionOfNorwegianPassengerTrain) {
    const fs::path skv = SkapaBas(
        {{"Land", 0}, {"Nationalitet", {0}}, {"TagTyp", {0}}, {"Hastighet", {100}}, {"TagLangd", {1000}}});
    const json j = JsonAv(Kor({"emission", "--json", skv.string()}));
    ASSERT_EQ(j["Tag"].size(), 1u);
    const json& tag = j["Tag"][0];
    EXPECT_EQ(tag["Namn"], "Pass");
    EXPECT_EQ(tag["Nationalitet"], 0);
    const double ekv[] = {63, 61, 65, 74, 74, 71, 67};
    const double max[] = {96.8, 94.8, 98.8, 107.8, 107.8, 104.8, 100.8};
    ASSERT_EQ(tag["LwEkv"].size(), 7u);
    ASSERT_EQ(tag["LwMax"].size(), 7u);
    for (int b = 0; b < 7; ++b) {
        EXPECT_NEAR(tag["LwEkv"][b].get<double>(), ekv[b], 1e-9) << b;
        EXPECT_NEAR(tag["LwMax"][b].get<double>(), max[b], 1e-9) << b;
    }
}

TEST_F(CliTest, EmissionFollowsSpeedAndDailyLength) {
    // Twice the daily length adds 10·lg 2 to LwEkv only; twice the speed adds
    // 10·lg 2 + a·lg 2 to LwMax and a·lg 2 to LwEkv, with the same a per band.
    auto emission = [&](int v, int l) {
        const fs::path skv = SkapaBas({{"Hastighet", {v}}, {"TagLangd", {l}}, {"TagTyp", {5}}});
        return JsonAv(Kor({"emission", "--json", skv.string()}))["Tag"][0];
    };
    const json bas = emission(100, 1000), langre = emission(100, 2000), snabbare = emission(200, 1000);
    const double lg2 = 10 * std::log10(2.0);
    for (int b = 0; b < 7; ++b) {
        SCOPED_TRACE(b);
        const double e0 = bas["LwEkv"][b], m0 = bas["LwMax"][b];
        EXPECT_NEAR(langre["LwEkv"][b].get<double>() - e0, lg2, 1e-9);
        EXPECT_NEAR(langre["LwMax"][b].get<double>(), m0, 1e-9);
        const double aLg2 = snabbare["LwEkv"][b].get<double>() - e0;
        EXPECT_NEAR(snabbare["LwMax"][b].get<double>() - m0, aLg2 + lg2, 1e-9);
    }
}

// ---- berakna: refusals ----

TEST_F(CliTest, CalculationRefusesUnusableProjects) {
    struct Fall {
        const char* namn;
        json andring;
        std::vector<std::string> meddelande;
    };
    const std::vector<Fall> fall{
        {"train without daily length",
         {{"AntalTag", 2}, {"TagLangd", {1000, 0}}, {"MaxTagLangd", {100, 100}}, {"Hastighet", {100, 90}}},
         {"Tåglängd (m/dygn)", "tåg 2"}},
        {"train without speed", {{"Hastighet", {0}}}, {"Hastighet (km/h)", "tåg 1"}},
        {"train on no track", {{"SparKoppling", {{false, false, false, false}}}}, {"tåg 1"}},
        {"straight segment without distance", {{"VinkelrattAvstand", {0.0}}},
         {"Vinkelrätt mottagaravstånd (m)", "delsträcka 1"}},
        {"curved segment without radius",
         {{"StrackForm", {1}}, {"AvstandStart", {50.0}}, {"AvstandSlut", {60.0}}},
         {"Radie (m)", "delsträcka 1"}},
        {"angle from above angle to", {{"VinkelFran", {120}}, {"VinkelTill", {100}}},
         {"Delsträcka 1", "Vinkelområde från (grader)", "får ej vara större än"}},
        {"equal angles", {{"VinkelFran", {100}}, {"VinkelTill", {100}}},
         {"Vinkelområde från (grader)"}},
        {"angle to beyond 180", {{"VinkelTill", {181}}}, {"Vinkelområde till (grader)"}},
        {"breakpoint beyond the receiver",
         {{"Tvarsektion", {1}}, {"BPAntal", {3}}, {"BPAvst", {{0, 25, 20}}}, {"BPTyp", {{"SM", "BP", "MT"}}}},
         {"Vinkelrätt mottagaravstånd (m)", "brytpunkt"}},
        {"terrain above the line of sight",
         {{"Tvarsektion", {1}}, {"BPAntal", {3}}, {"BPAvst", {{0, 10, 20}}}, {"BPHojd", {{0, 5, 0}}},
          {"BPTyp", {{"SM", "BP", "MT"}}}},
         {"Tvärsnittet bör räknas som skärmfall", "någon/några brytpunkter ligger ovanför siktlinjen!"}},
        {"terrain above the line of sight on segment 2",
         {{"AntalDelstrackor", 2}, {"VinkelFran", {0, 90}}, {"VinkelTill", {90, 180}},
          {"VinkelrattAvstand", {20.0, 30.0}}, {"Ordning", {1, 2}}, {"Tvarsektion", {0, 1}},
          {"BPAntal", {2, 3}}, {"BPAvst", {{0, 20}, {0, 15, 30}}}, {"BPHojd", {{0, 0}, {0, 4, 0}}},
          {"BPTyp", {{"SM", "MT"}, {"SM", "BP", "MT"}}}},
         {"någon/några brytpunkter ligger ovanför siktlinjen!"}},
        {"terrain above the line of sight on segment 1 of 2",
         {{"AntalDelstrackor", 2}, {"VinkelFran", {0, 90}}, {"VinkelTill", {90, 180}},
          {"VinkelrattAvstand", {20.0, 30.0}}, {"Ordning", {1, 2}}, {"Tvarsektion", {1, 0}},
          {"BPAntal", {3, 2}}, {"BPAvst", {{0, 10, 20}, {0, 30}}}, {"BPHojd", {{0, 5, 0}, {0, 0}}},
          {"BPTyp", {{"SM", "BP", "MT"}, {"SM", "MT"}}}},
         {"Tvärsnittet bör räknas som skärmfall eftersom\nnågon/några brytpunkter ligger ovanför "
          "siktlinjen!\n"}},
        // Typing mistakes once calculated and reported as results.
        {"receiver 100 m below ground", {{"MottagarHojd", {-100.0}}},
         {"Delsträcka 1: Mottagarens höjd över marken (m) måste vara mellan 0,1 och 1000."}},
        {"receiver 10 km below ground", {{"MottagarHojd", {-1e4}}}, {"Mottagarens höjd över marken (m)"}},
        {"ground factor -1000", {{"MarkMellan", {-1000.0}}},
         {"Delsträcka 1: Marktyp mellandel måste vara mellan 0 (hård) och 1 (porös)."}},
        {"largest whole number as speed", {{"Hastighet", {2147483647}}},
         {"Tåg 1: Hastighet (km/h) måste vara mellan 1 och 500."}},
        {"negative speed", {{"Hastighet", {-100}}}, {"Tåg 1: Hastighet (km/h)"}},
        {"negative daily length", {{"TagLangd", {-4000}}}, {"Tåg 1: Tåglängd (m/dygn)"}},
        {"negative train length", {{"MaxTagLangd", {-250}}}, {"Tåg 1: Maximal tåglängd (m)"}},
        {"train of 2000 km far away", {{"MaxTagLangd", {2000000000}}, {"VinkelrattAvstand", {1e6}}},
         {"Tåg 1: Maximal tåglängd (m)"}},
        {"insulation 1e30 with the indoor level", {{"InnenivaVald", 1}, {"Fasadisolering", 1e30}},
         {"Fasadisoleringen (dB) måste vara mellan -100 och 50."}},
        {"order 5", {{"Ordning", {5}}}, {"Delsträcka 1: Sträckans ordning inom spåret måste vara 1."}},
        {"order 1, 1 on one track",
         {{"AntalDelstrackor", 2}, {"VinkelFran", {0, 90}}, {"VinkelTill", {90, 180}},
          {"VinkelrattAvstand", {20.0, 30.0}}, {"Ordning", {1, 1}}},
         {"Delsträcka 2: Sträckans ordning inom spåret måste vara 2."}},
        {"screen beyond the receiver", {{"SkarmTyp", {1}}, {"SkarmAvst", {100.0}}, {"SkarmKronHojd", {3.0}}},
         {"Delsträcka 1: Avstånd spårmitt-skärm (m) måste ligga mellan"}},
        {"screen at a negative distance", {{"SkarmTyp", {1}}, {"SkarmAvst", {-5.0}}, {"SkarmKronHojd", {3.0}}},
         {"Avstånd spårmitt-skärm (m)"}},
        {"radius 8e9",
         {{"StrackForm", {1}}, {"VinkelFran", {0}}, {"VinkelTill", {60}}, {"AvstandStart", {46.2}},
          {"AvstandSlut", {120.0}}, {"Radie", {8e9}}},
         {"Delsträcka 1: Radie (m) måste vara mellan 10 och 100000."}},
        {"half a metre from the track", {{"VinkelrattAvstand", {0.5}}},
         {"Delsträcka 1: Vinkelrätt mottagaravstånd (m) måste vara mellan 1 och 100000."}},
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.namn);
        const fs::path skv = SkapaBas(f.andring);
        const Korning k = Kor({"berakna", "--sparning", skv.string()});
        EXPECT_EQ(k.kod, 1) << k;
        EXPECT_TRUE(k.ut.empty()) << k;
        for (const auto& m : f.meddelande) EXPECT_TRUE(Innehaller(k.fel, m)) << m << "\n" << k;
        // A refused calculation starts nothing, not even the trace files.
        EXPECT_TRUE(Filnamn(arbete.sokvag()).empty());
    }
}

TEST_F(CliTest, ScreenAndLowTerrainAreNotRefused) {
    // The same raised breakpoint is fine behind a screen, and a low one without.
    const json profil{{"Tvarsektion", {1}}, {"BPAntal", {3}}, {"BPAvst", {{0, 10, 20}}},
                      {"BPTyp", {{"SM", "BP", "MT"}}}};
    json skarm = profil;
    skarm.update({{"BPHojd", {{0, 5, 0}}}, {"SkarmTyp", {1}}, {"SkarmAvst", {5.0}},
                  {"SkarmKronHojd", {8.0}}});
    json lag = profil;
    lag.update({{"BPHojd", {{0, 0.5, 0}}}});
    for (const json& andring : {skarm, lag}) {
        SCOPED_TRACE(andring.dump());
        const json r = Berakna({SkapaBas(andring).string()});
        EXPECT_EQ(r["Resultat"], true);
        EXPECT_GT(r["ResEkv"].get<double>(), 0);
    }
}

TEST_F(CliTest, ImpossibleRadiusWithholdsTheResults) {
    const Korning k = Kor({"berakna", "--json",
                           SkapaBas({{"StrackForm", {1}}, {"AvstandStart", {100.0}},
                                     {"AvstandSlut", {100.0}}, {"VinkelTill", {120}},
                                     {"Radie", {50.0}}})
                               .string()});
    // The run ends, but a script must see that nothing may be reported.
    EXPECT_EQ(k.kod, 1);
    EXPECT_NE(k.fel.find("inga resultat visas"), std::string::npos) << k;
    const json r = json::parse(k.ut);
    EXPECT_EQ(r["Resultat"], false);
    EXPECT_EQ(r["BerakningsFel"], true);
    ASSERT_FALSE(r["Meddelanden"].empty());
    EXPECT_EQ(r["Meddelanden"][0], "Felaktig radie. Beräkning kan ej utföras på sträckan!");
    EXPECT_EQ(r["DelResEkv"], json({0.0}));
    EXPECT_EQ(r["DelResMax"], json({0.0}));
}

// ---- berakna: results ----

TEST_F(CliTest, JsonResultOfTwoTrackProject) {
    const json r = Berakna({(Exempel / "dubbelspar.skv").string()});
    for (const auto& nyckel :
         {"Fil", "Segmentlangd", "Resultat", "ResEkv", "ResMax", "ResMaxSamv", "ResText2", "ResEkv2",
          "ResMax2", "ResMaxSamv2", "ResText3", "ResEkv3", "ResMax3", "ResMaxSamv3", "FasadKorr",
          "DelResEkv", "DelResMax", "DelResMaxHel", "SparResEkv", "SparResMax", "SparResMaxStracka",
          "SparResMaxVinkel", "BerakningsFel", "TagLangreAnSpar", "Meddelanden"})
        EXPECT_TRUE(r.contains(nyckel)) << nyckel;
    EXPECT_EQ(r["Resultat"], true);
    EXPECT_EQ(r["Segmentlangd"], 1);
    for (const auto& nyckel : {"DelResEkv", "DelResMax", "DelResMaxHel"}) EXPECT_EQ(r[nyckel].size(), 3u);
    for (const auto& nyckel : {"SparResEkv", "SparResMax", "SparResMaxStracka", "SparResMaxVinkel"})
        EXPECT_EQ(r[nyckel].size(), 2u);
    ASSERT_TRUE(r["Meddelanden"].is_array());
    EXPECT_EQ(r["TagLangreAnSpar"], true);  // the 600 m train on a short track
    EXPECT_TRUE(Innehaller(r["Meddelanden"].dump(), "maxlängd är längre än spåren"));

    // The totals combine the track values.
    const std::vector<double> sparEkv = r["SparResEkv"], sparMax = r["SparResMax"];
    const std::vector<double> delEkv = r["DelResEkv"];
    EXPECT_EQ(r["ResEkv"].get<double>(), Avrunda(EnergiSumma(sparEkv)));
    EXPECT_EQ(r["ResMaxSamv"].get<double>(), Avrunda(EnergiSumma(sparMax)));
    EXPECT_FLOAT_EQ(r["ResMax"].get<float>(), static_cast<float>(std::max(sparMax[0], sparMax[1])));
    // Segments 1 and 2 lie on track 1, segment 3 on track 2.
    EXPECT_NEAR(EnergiSumma({delEkv[0], delEkv[1]}), sparEkv[0], 0.1);
    EXPECT_NEAR(delEkv[2], sparEkv[1], 0.05);

    // Indoor row (insulation -29.99 dB) before the facade row (2.5 m gives 2.625 dB).
    EXPECT_DOUBLE_EQ(r["FasadKorr"].get<double>(), 2.625);
    EXPECT_TRUE(r["ResText2"].get<std::string>().starts_with("Innenivå efter korrektion"));
    EXPECT_TRUE(r["ResText3"].get<std::string>().starts_with("Utenivå framför fasad"));
    const double ekv = r["ResEkv"], samv = r["ResMaxSamv"];
    EXPECT_EQ(r["ResEkv2"].get<double>(), Avrunda(ekv - 29.99));
    EXPECT_EQ(r["ResMaxSamv2"].get<double>(), Avrunda(samv - 29.99));
    EXPECT_EQ(r["ResEkv3"].get<double>(), Avrunda(ekv + 2.625));
    EXPECT_EQ(r["ResMaxSamv3"].get<double>(), Avrunda(samv + 2.625));
}

TEST_F(CliTest, FacadeAndIndoorOptionsChooseTheRows) {
    const std::string fil = (Exempel / "dubbelspar.skv").string();
    struct Fall {
        const char* fasad;
        const char* inne;
        const char* rad2;  // start of ResText2, empty when the row is not shown
        const char* rad3;
    };
    const Fall fall[] = {
        {"ja", "ja", "Innenivå", "Utenivå"},
        {"nej", "ja", "Innenivå", ""},
        {"ja", "nej", "Utenivå", ""},
        {"nej", "nej", "", ""},
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(std::string(f.fasad) + " " + f.inne);
        const json r = Berakna({"--fasad", f.fasad, "--inneniva", f.inne, fil});
        const std::string rad2 = r["ResText2"], rad3 = r["ResText3"];
        EXPECT_TRUE(rad2.starts_with(f.rad2)) << rad2;
        EXPECT_TRUE(rad3.starts_with(f.rad3)) << rad3;
        EXPECT_EQ(rad2.empty(), *f.rad2 == '\0');
        EXPECT_EQ(rad3.empty(), *f.rad3 == '\0');
    }
}

TEST_F(CliTest, SeveralFilesGiveAnArrayInTheirOrder) {
    const std::string dubbel = (Exempel / "dubbelspar.skv").string();
    const std::string enkel = (Exempel / "enkel.skv").string();
    const json var = Berakna({dubbel, enkel});
    ASSERT_TRUE(var.is_array());
    ASSERT_EQ(var.size(), 2u);
    EXPECT_EQ(var[0], Berakna({dubbel}));
    EXPECT_EQ(var[1], Berakna({enkel}));
    EXPECT_EQ(var[1]["Fil"], enkel);
}

TEST_F(CliTest, SegmentStepLongerThanHalfTheDistanceIsRefused) {
    const std::string fil = (Exempel / "enkel.skv").string();
    const Korning k = Kor({"berakna", "--segmentlangd", "1000", fil});
    EXPECT_EQ(k.kod, 1) << k;
    EXPECT_TRUE(Innehaller(k.fel, "Segmentlängden 1000 m kan inte användas")) << k;
    EXPECT_EQ(Kor({"berakna", "--segmentlangd", "25", fil}).kod, 0);
    EXPECT_EQ(Kor({"berakna", "--segmentlangd", "26", fil}).kod, 1);
}

// A used train's nationality outside the list is damage, refused by every
// command that reads the file, with a message instead of an assertion.
TEST_F(CliTest, NationalityOutsideItsListIsADamagedFile) {
    for (const int nationalitet : {7, -1}) {
        SCOPED_TRACE(nationalitet);
        const fs::path skv = SkapaBas(json::object());
        std::string bytes = LasFil(skv);
        constexpr std::size_t NationalitetTag1 = 1236;  // byte offset in the file
        std::memcpy(bytes.data() + NationalitetTag1, &nationalitet, 4);
        SkrivFil(data / "nat.skv", bytes);
        for (const char* kommando : {"visa", "emission", "berakna"}) {
            const Korning k = Kor({kommando, (data / "nat.skv").string()});
            EXPECT_EQ(k.kod, 1) << kommando << k;
            EXPECT_FALSE(Innehaller(k.fel, "Assertion")) << k;
        }
    }
}

TEST_F(CliTest, SegmentLengthOptionIsUsedAndReported) {
    const std::string fil = (Exempel / "dubbelspar.skv").string();
    const json s1 = Berakna({fil});
    const json s2 = Berakna({"--segmentlangd", "2", fil});
    EXPECT_EQ(s1["Segmentlangd"], 1);
    EXPECT_EQ(s2["Segmentlangd"], 2);
    // A coarser step moves the equivalent level a little, not the maximum level.
    EXPECT_NE(s1["SparResEkv"], s2["SparResEkv"]);
    EXPECT_NEAR(s1["SparResEkv"][0].get<double>(), s2["SparResEkv"][0].get<double>(), 0.5);
    EXPECT_EQ(s1["SparResMax"], s2["SparResMax"]);
}

TEST_F(CliTest, StoredSegmentLengthIsTheDefaultWithinWhatTheProjectAllows) {
    struct Fall {
        const char* installning;  // contents of the settings file; null for none
        json andring;             // the project
        int steg;
    };
    const std::vector<Fall> fall{
        {nullptr, json::object(), 1},
        {"[Skenbrus]\nSegment=2\n", json::object(), 2},
        {"[Skenbrus]\nSegment=0\n", json::object(), 1},
        {"[Skenbrus]\nSegment=5\n", json::object(), 5},  // 20 m allows up to 10
        // round(d / 2) with halves to even: 3 m allows 2, 2 m and 1 m allow 1.
        {"[Skenbrus]\nSegment=2\n", {{"VinkelrattAvstand", {3.0}}}, 2},
        {"[Skenbrus]\nSegment=2\n", {{"VinkelrattAvstand", {2.0}}}, 1},
        {"[Skenbrus]\nSegment=2\n", {{"VinkelrattAvstand", {1.0}}}, 1},
        // The smallest over the segments; a curved one by its nearer end.
        {"[Skenbrus]\nSegment=5\n",
         {{"AntalDelstrackor", 2}, {"Ordning", {1, 2}}, {"VinkelFran", {0, 90}}, {"VinkelTill", {90, 180}},
          {"VinkelrattAvstand", {20.0, 6.0}}},
         3},
        {"[Skenbrus]\nSegment=5\n",
         {{"AntalDelstrackor", 2}, {"Ordning", {1, 2}}, {"StrackForm", {0, 2}}, {"VinkelFran", {0, 0}},
          {"VinkelTill", {90, 40}}, {"AvstandStart", {0.0, 30.0}}, {"AvstandSlut", {0.0, 8.0}},
          {"Radie", {0.0, 500.0}}},
         4},
    };
    int n = 0;
    for (const auto& f : fall) {
        SCOPED_TRACE(std::string(f.installning ? f.installning : "(no settings)") + f.andring.dump());
        std::error_code ec;
        fs::remove(InstallningsFil(), ec);
        if (f.installning) SkrivInstallningar(f.installning);
        const fs::path skv = SkapaBas(f.andring, "steg" + std::to_string(n++));
        const json r = Berakna({skv.string()});
        EXPECT_EQ(r["Segmentlangd"], f.steg);
        // The command line wins over the settings.
        EXPECT_EQ(Berakna({"--segmentlangd", "1", skv.string()})["Segmentlangd"], 1);
        // The settings are read, never written.
        if (f.installning)
            EXPECT_EQ(LasFil(InstallningsFil()), f.installning);
        else
            EXPECT_FALSE(fs::exists(InstallningsFil()));
    }
    EXPECT_TRUE(Filnamn(arbete.sokvag()).empty());
}

TEST_F(CliTest, StoredStepGivesTheSameResultAsTheOption) {
    const std::string fil = (Exempel / "dubbelspar.skv").string();
    const json flagga = Berakna({"--segmentlangd", "2", fil});
    SkrivInstallningar("[Skenbrus]\nSegment=2\n");
    EXPECT_EQ(Berakna({fil}), flagga);
}

// ---- Trace files ----

TEST_F(CliTest, TracingWritesTheTenFilesAndChangesNoResult) {
    const std::string fil = (Exempel / "dubbelspar.skv").string();
    const json utan = Berakna({fil});
    ASSERT_TRUE(Filnamn(arbete.sokvag()).empty());

    const json med = Berakna({"--sparning", fil});
    EXPECT_EQ(med, utan);
    EXPECT_EQ(Filnamn(arbete.sokvag()), Union(EkvFiler, MaxFiler));
    std::vector<std::uintmax_t> storlek;
    for (const auto& namn : Union(EkvFiler, MaxFiler)) {
        storlek.push_back(fs::file_size(arbete / namn));
        EXPECT_GT(storlek.back(), 0u) << namn;
    }
    EXPECT_TRUE(Innehaller(LasFil(arbete / "_ekvivalent"), "***** STRÄCKA 3 *****"));
    EXPECT_TRUE(Innehaller(LasFil(arbete / "_maximal"), "***** SPÅR 2 *****"));

    // A second run starts the files afresh.
    EXPECT_EQ(Berakna({"--sparning", fil}), utan);
    std::size_t i = 0;
    for (const auto& namn : Union(EkvFiler, MaxFiler))
        EXPECT_EQ(fs::file_size(arbete / namn), storlek[i++]) << namn;
}

TEST_F(CliTest, TraceSwitchesInTheSettings) {
    const std::string fil = (Exempel / "enkel.skv").string();
    struct Fall {
        const char* installning;
        std::set<std::string> filer;
    };
    const std::vector<Fall> fall{
        {"[Debug]\nEkvivalent=1\n", EkvFiler},
        {"[Debug]\nMax=1\n", MaxFiler},
        {"[Debug]\nEkvivalent=1\nMax=1\n", Union(EkvFiler, MaxFiler)},
        {"[Debug]\nEkvivalent=0\nMax=0\n", {}},
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.installning);
        for (const auto& namn : Filnamn(arbete.sokvag())) fs::remove(arbete / namn);
        SkrivInstallningar(f.installning);
        const Korning k = Kor({"berakna", fil});
        EXPECT_EQ(k.kod, 0) << k;
        EXPECT_EQ(Filnamn(arbete.sokvag()), f.filer);
    }
}

// ---- The largest bundled project ----

TEST_F(CliTest, LargestProjectCalculates) {
    const json p = Visa(Exempel / "storsta.skv");
    EXPECT_EQ(p["AntalTag"], 6);
    EXPECT_EQ(p["AntalDelstrackor"], 8);
    for (const std::string steg : {"1", "2"}) {
        SCOPED_TRACE(steg);
        const json r = Berakna({"--segmentlangd", steg, (Exempel / "storsta.skv").string()});
        EXPECT_EQ(r["Resultat"], true);
        EXPECT_EQ(r["BerakningsFel"], false);
        EXPECT_FALSE(Innehaller(r["Meddelanden"].dump(), "Felaktig radie"));
        ASSERT_EQ(r["DelResEkv"].size(), 8u);
        ASSERT_EQ(r["SparResMax"].size(), 4u);
        for (const auto& v : r["DelResEkv"]) EXPECT_GT(v.get<double>(), 0);
        for (const auto& v : r["DelResMax"]) EXPECT_GT(v.get<double>(), 0);
    }
}

}  // namespace

// ---- Several receiver heights ----

TEST_F(CliTest, HeightsGiveOneResultPerHeightEqualToASingleRunAtThatHeight) {
    const fs::path storsta = Exempel / "storsta.skv";
    const json alla = Berakna({"--hojder", "1.5,4.5,7.5", storsta.string()});
    ASSERT_TRUE(alla.is_array());
    ASSERT_EQ(alla.size(), 3u);
    const std::vector<double> hojder{1.5, 4.5, 7.5};
    json projekt = Visa(storsta);
    for (std::size_t i = 0; i < hojder.size(); ++i) {
        SCOPED_TRACE(hojder[i]);
        EXPECT_EQ(alla[i]["MottagarHojd"], hojder[i]);
        EXPECT_EQ(alla[i]["Fel"], "");
        // The same project file with that height, calculated alone.
        projekt["MottagarHojd"] = std::vector<double>(8, hojder[i]);
        const fs::path skv = Skapa(projekt, "hojd" + std::to_string(i));
        json ensam = Berakna({skv.string()});
        json rad = alla[i];
        for (json* j : {&ensam, &rad}) {
            j->erase("Fil");
            j->erase("MottagarHojd");
            j->erase("Fel");
        }
        EXPECT_EQ(rad, ensam);
    }
    // The levels differ from floor to floor.
    EXPECT_NE(alla[0]["DelResEkv"], alla[2]["DelResEkv"]);
    // Semicolons with decimal commas give the same heights.
    EXPECT_EQ(Berakna({"--hojder", "1,5; 4,5;7,5", storsta.string()}), alla);
}

TEST_F(CliTest, WrongHeightsAreRefused) {
    const std::string fil = (Exempel / "enkel.skv").string();
    const std::string omrade = "Mottagarens höjd över marken (m) måste vara mellan 0,1 och 1000.";
    struct Fall {
        const char* hojder;
        int kod;
    } fall[] = {{"0.05", 1}, {"1.5,1000.5", 1}, {"-2", 1}, {"0", 1}, {"1e300", 1}, {"nan", 1},
                {"abc", 2},  {"", 2},           {"1.5,,3", 2}, {"1.5 m", 2}};
    for (const Fall& f : fall) {
        SCOPED_TRACE(f.hojder);
        for (const char* kommando : {"berakna", "rapport"}) {
            std::vector<std::string> arg{kommando, fil, "--hojder", f.hojder};
            if (std::string(kommando) == "rapport") arg.push_back((data / "r.pdf").string());
            const Korning k = Kor(arg);
            EXPECT_EQ(k.kod, f.kod) << k;
            EXPECT_TRUE(k.ut.empty()) << k;
            if (f.kod == 1) {
                EXPECT_EQ(k.fel, omrade + "\n");
            }
            EXPECT_FALSE(fs::exists(data / "r.pdf"));
        }
    }
    EXPECT_EQ(Kor({"berakna", fil, "--hojder", "0.1,1000"}).kod, 0);
}

TEST_F(CliTest, HeightRefusedByTheLineOfSightHasItsRowWhileTheOthersCalculate) {
    // A bank of 6 m halfway to a receiver 20 m away, without a screen.
    const fs::path skv = SkapaBas({{"Tvarsektion", {1}},
                                   {"BPAntal", {3}},
                                   {"BPAvst", {{0.0, 10.0, 20.0}}},
                                   {"BPHojd", {{0.0, 6.0, 0.0}}},
                                   {"BPTyp", {{"SM", "BP", "MT"}}}});
    const std::string sikt =
        "Tvärsnittet bör räknas som skärmfall eftersom\r\nnågon/några brytpunkter ligger ovanför siktlinjen!";
    const Korning ensam = Kor({"berakna", skv.string()});
    EXPECT_EQ(ensam.kod, 1) << ensam;
    // The project's own height (2 m) refused: refused whatever the list holds.
    const Korning egen = Kor({"berakna", "--hojder", "30", skv.string()});
    EXPECT_EQ(egen.kod, 1) << egen;
    EXPECT_TRUE(egen.ut.empty()) << egen;
    EXPECT_TRUE(Innehaller(egen.fel, "någon/några brytpunkter ligger ovanför siktlinjen!")) << egen;

    // The project's own height 30 m: the list's 2 m has the refusal on its row.
    const fs::path skv30 = SkapaBas({{"Tvarsektion", {1}},
                                     {"BPAntal", {3}},
                                     {"BPAvst", {{0.0, 10.0, 20.0}}},
                                     {"BPHojd", {{0.0, 6.0, 0.0}}},
                                     {"BPTyp", {{"SM", "BP", "MT"}}},
                                     {"MottagarHojd", {30.0, 30.0, 30.0, 30.0, 30.0, 30.0, 30.0, 30.0}}});
    const Korning k = Kor({"berakna", "--json", "--hojder", "2,30", skv30.string()});
    EXPECT_EQ(k.kod, 1) << k;
    EXPECT_TRUE(Innehaller(k.fel, "2,0 m: Tvärsnittet bör räknas som skärmfall") ||
                Innehaller(k.fel, "2.0 m: Tvärsnittet bör räknas som skärmfall"))
        << k;
    const json r = json::parse(k.ut);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0]["Resultat"], false);
    EXPECT_EQ(r[0]["Fel"], sikt);
    EXPECT_EQ(r[1]["Resultat"], true);
    EXPECT_EQ(r[1]["Fel"], "");
    EXPECT_GT(r[1]["ResEkv"].get<double>(), 0);

    // The text shows the calculated height above its table and the refusal on its row.
    const Korning text = Kor({"berakna", "--hojder", "2,30", skv30.string()});
    EXPECT_TRUE(Innehaller(text.ut, "mottagarhöjd 30.0 m") || Innehaller(text.ut, "mottagarhöjd 30,0 m")) << text;
    EXPECT_TRUE(Innehaller(text.ut, "Nivå per mottagarhöjd")) << text;
    EXPECT_TRUE(Innehaller(text.ut, "Tvärsnittet bör räknas som skärmfall eftersom någon/några")) << text;
    EXPECT_TRUE(Innehaller(text.ut, "\n30.0 *") || Innehaller(text.ut, "\n30,0 *")) << "the own height marked\n" << text;

    // The list's heights in JSON exactly as asked, the own height added to
    // the text table only.
    const Korning utan = Kor({"berakna", "--json", "--hojder", "2", skv30.string()});
    const json u = json::parse(utan.ut);
    ASSERT_EQ(u.size(), 1u);
    EXPECT_EQ(u[0]["MottagarHojd"], 2.0);
}

TEST_F(CliTest, ResultExportWithHeightsAddsTheTableLines) {
    const std::string fil = (Exempel / "dubbelspar.skv").string();
    // The project's own height first, so that the blocks above are its own.
    const Korning ensam = Kor({"export", "resultat", "--decimal", ",", fil});
    const Korning k = Kor({"export", "resultat", "--decimal", ",", "--hojder", "2,5.5", fil});
    ASSERT_EQ(ensam.kod, 0) << ensam;
    ASSERT_EQ(k.kod, 0) << k;
    ASSERT_TRUE(k.ut.starts_with(ensam.ut)) << k;
    const json r = Berakna({"--hojder", "2,5.5", fil});
    auto heltal = [](const json& v) { return std::to_string(static_cast<long long>(std::nearbyint(v.get<double>()))); };
    std::string forvantat =
        "\r\nNivå per mottagarhöjd\r\n"
        "Mottagarhöjd (m)\tEkv.\tMax.\tMax. samv. tåg/spår\tEkv. inne\tMax. inne\tMax. samv. inne\t"
        "Ekv. fasad\tMax. fasad\tMax. samv. fasad\r\n";
    for (std::size_t i = 0; i < 2; ++i) {
        forvantat += i == 0 ? "2,0" : "5,5";
        for (const char* nyckel : {"ResEkv", "ResMax", "ResMaxSamv", "ResEkv2", "ResMax2", "ResMaxSamv2", "ResEkv3",
                                   "ResMax3", "ResMaxSamv3"})
            forvantat += "\t" + heltal(r[i][nyckel]);
        forvantat += "\r\n";
    }
    EXPECT_EQ(k.ut.substr(ensam.ut.size()), forvantat);
}

// The tool loads no Qt library: only the report's own program does.
TEST_F(CliTest, ToolLoadsNoQtLibrary) {
    const Korning k = Kor({"--help"}, 0, {{"LD_TRACE_LOADED_OBJECTS", "1"}});
    EXPECT_TRUE(Innehaller(k.ut, "libc.so")) << k;
    EXPECT_FALSE(Innehaller(k.ut, "libQt")) << k;
}
