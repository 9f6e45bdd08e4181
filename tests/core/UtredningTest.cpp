// The study file: what it holds survives writing and reading exactly, a
// written file is written again byte for byte, and everything the reader does
// not know is refused with a message that says where.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "core/ProjektJson.h"
#include "core/Utredning.h"
#include "support/SlumpProjekt.h"
#include "support/TempMapp.h"

using namespace skenbrus;
using namespace skenbrus::test;
using nlohmann::json;
using nlohmann::ordered_json;

namespace {

// Builds three points with random projects from g. Names, scenarios and heights are fixed, and the
// tests below count on them: the first scenario changes nothing, the second changes two train
// fields, and the middle point has no heights. g is taken by reference and moves on with the
// draws, so the same seed and the same sequence of calls give the same studies.
Utredning slumpUtredning(std::mt19937& g) {
    Utredning u;
    u.namn = "Kv Spårvakten 3";
    Scenario nu{"Nuläge", ordered_json::object()};
    Scenario prognos{"Prognos 2040", ordered_json::object()};
    // Two values, though the field has more places (TagLangd[3] is read below), to try that a
    // short list leaves the rest alone.
    prognos.andringar["TagLangd"] = {1200, 800};
    prognos.andringar["Hastighet"] = {160, 120, 80, 0, 0, 0};
    u.scenarier = {nu, prognos};
    for (int i = 0; i < 3; ++i) {
        Punkt p;
        p.namn = "Hus " + std::string(1, static_cast<char>('A' + i)) + ", fasad mot spåret";
        if (i != 1) p.hojder = {1.5, 4.5, 7.5, 10.5 + i};
        p.projekt = SlumpProjekt(g);
        p.projekt.Objekt.satt("Objekt");
        u.punkter.push_back(p);
    }
    return u;
}

// Binary mode keeps the line endings as they are; on a platform that translates them, the
// comparison byte for byte would otherwise miss differences.
std::string lasFil(const std::filesystem::path& f) {
    std::ifstream in(f, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST(UtredningTest, RoundTripsExactlyAndRewritesByteForByte) {
    std::mt19937 g(24);
    for (int varv = 0; varv < 20; ++varv) {
        const Utredning u = slumpUtredning(g);
        const std::string text = UtredningText(u);
        const Utredning las = TolkaUtredning(text);
        // Equality finds a field lost or changed on the way through the text; the text comparison
        // after it finds a difference that only the writer shows.
        EXPECT_EQ(las, u) << varv;
        EXPECT_EQ(UtredningText(las), text) << varv;
    }
    // Through a file, and the keys in their order.
    TempMapp mapp;
    const auto fil = mapp.sokvag() / "studie.skvu";
    const Utredning u = slumpUtredning(g);
    ASSERT_TRUE(SkrivUtredning(fil, u).ok);
    const std::string skriven = lasFil(fil);
    const UtredningLasResultat r = LasUtredning(fil);
    ASSERT_TRUE(r.ok) << r.meddelande;
    // Overwrites the same path, which is why the first content was taken into skriven beforehand.
    ASSERT_TRUE(SkrivUtredning(fil, r.utredning).ok);
    EXPECT_EQ(lasFil(fil), skriven);
    // find gives the first hit, and scenarios and points have a "Namn" of their own, so the
    // comparisons below hold only when the study's name is written before the scenarios.
    const std::size_t format = skriven.find("\"Format\""), version = skriven.find("\"Version\""),
                      namn = skriven.find("\"Namn\""), scen = skriven.find("\"Scenarier\""),
                      punkter = skriven.find("\"Punkter\"");
    EXPECT_LT(format, version);
    EXPECT_LT(version, namn);
    EXPECT_LT(namn, scen);
    EXPECT_LT(scen, punkter);
    // A point without heights is written without the key.
    EXPECT_EQ(json::parse(skriven)["Punkter"][1].count("Hojder"), 0u);
}

TEST(UtredningTest, ScenarioReplacesTheTrainFieldsItGivesInEveryPoint) {
    std::mt19937 g(7);
    const Utredning u = slumpUtredning(g);
    for (std::size_t i = 0; i < u.punkter.size(); ++i) {
        const ProjektRec& egen = u.punkter[i].projekt;
        // Scenario indexes count from 0, and 0 is "Nuläge" with its empty set of changes: the
        // record has to come back with every byte alike.
        const ProjektRec nu = PunktUnderScenario(u, i, 0);
        EXPECT_EQ(std::memcmp(&nu, &egen, sizeof nu), 0);
        const ProjektRec prognos = PunktUnderScenario(u, i, 1);
        // The record's arrays are used from 1 and the JSON lists from 0, so item 0 of the list,
        // 1200, lands in TagLangd[1] and the third Hastighet value, 80, in Hastighet[3].
        EXPECT_EQ(prognos.TagLangd[1], 1200);
        EXPECT_EQ(prognos.TagLangd[2], 800);
        // A shorter list keeps the point's own values after it.
        EXPECT_EQ(prognos.TagLangd[3], egen.TagLangd[3]);
        EXPECT_EQ(prognos.Hastighet[3], 80);
        // Fields the scenario does not name keep the point's own values, train fields and segment
        // fields alike.
        EXPECT_EQ(prognos.MaxTagLangd[1], egen.MaxTagLangd[1]);
        EXPECT_EQ(std::memcmp(&prognos.VinkelrattAvstand, &egen.VinkelrattAvstand, sizeof egen.VinkelrattAvstand), 0);
    }
}

TEST(UtredningTest, RefusesWhatItDoesNotKnowNamingWhere) {
    std::mt19937 g(3);
    const Utredning u = slumpUtredning(g);
    const json bas = json::parse(UtredningText(u));
    struct Fall {
        const char* namn;
        std::function<void(json&)> andra;
        // Every one of these fragments must be in the message. Places in them count from 1 where
        // the JSON index counts from 0: a change to Punkter[1] is reported as Punkt 2, and one to
        // Hojder[2] as Hojder[3].
        std::vector<std::string> texter;
    };
    const std::vector<Fall> fall = {
        {"another format", [](json& j) { j["Format"] = "skenbrus-projekt"; }, {"ingen utredningsfil"}},
        {"no format", [](json& j) { j.erase("Format"); }, {"ingen utredningsfil"}},
        {"version 2", [](json& j) { j["Version"] = 2; }, {"version 2", "kan inte läsas av denna version"}},
        {"unknown top key", [](json& j) { j["Bullergranser"] = "x"; }, {"okänd nyckel \"Bullergranser\""}},
        {"unknown guideline set", [](json& j) { j["Riktvarden"] = "x"; },
         {"Riktvarden", "okända riktvärden \"x\"", "infrastruktur"}},
        {"unknown point key", [](json& j) { j["Punkter"][1]["Vaningar"] = 3; },
         {"Punkt 2 (Hus B, fasad mot spåret)", "okänd nyckel \"Vaningar\""}},
        {"unknown scenario key", [](json& j) { j["Scenarier"][0]["Ar"] = 2040; },
         {"Scenarier[1]", "okänd nyckel \"Ar\""}},
        {"scenario changes a segment", [](json& j) { j["Scenarier"][1]["Andringar"]["Radie"] = {1}; },
         {"Prognos 2040", "\"Radie\" är inget tågfält"}},
        {"scenario value of wrong type", [](json& j) { j["Scenarier"][1]["Andringar"]["TagLangd"] = {"lång"}; },
         {"Prognos 2040", "TagLangd[1]", "heltal"}},
        {"point's project refused by the gate", [](json& j) { j["Punkter"][2]["Projekt"]["AntalTag"] = 9; },
         {"Punkt 3 (Hus C, fasad mot spåret)", "Projekt.AntalTag"}},
        {"point's project with an unknown key", [](json& j) { j["Punkter"][0]["Projekt"]["Hojd"] = 1; },
         {"Punkt 1 (Hus A, fasad mot spåret)", "Hojd", "okänd nyckel"}},
        {"scenario refused in a point", [](json& j) { j["Scenarier"][1]["Andringar"]["AntalTag"] = 7; },
         {"Prognos 2040", "AntalTag"}},
        {"height zero", [](json& j) { j["Punkter"][0]["Hojder"][2] = 0; },
         {"Punkt 1", "Hojder[3]", "större än 0"}},
        {"height not a number", [](json& j) { j["Punkter"][0]["Hojder"][0] = "1,5"; }, {"Hojder[1]", "tal"}},
        {"no points", [](json& j) { j["Punkter"] = json::array(); }, {"inga punkter"}},
        {"two scenarios of one name", [](json& j) { j["Scenarier"][1]["Namn"] = "Nuläge"; },
         {"Scenarier[2]", "\"Nuläge\" finns redan"}},
        {"scenario without a name", [](json& j) { j["Scenarier"][0].erase("Namn"); }, {"Scenarier[1]", "Namn"}},
    };
    for (const Fall& f : fall) {
        // Each case changes a fresh copy, so that the refusal belongs to that change alone.
        json j = bas;
        f.andra(j);
        try {
            TolkaUtredning(j.dump());
            ADD_FAILURE() << f.namn << ": not refused";
        } catch (const UtredningsFel& e) {
            for (const std::string& t : f.texter)
                EXPECT_NE(std::string(e.what()).find(t), std::string::npos) << f.namn << ": " << e.what();
        }
    }
    // Text broken off in the middle also comes out as UtredningsFel, not as the JSON library's own
    // exception.
    EXPECT_THROW(TolkaUtredning("{\"Format\": "), UtredningsFel);

    // A refused file names the file and reads nothing.
    TempMapp mapp;
    const auto fil = mapp.sokvag() / "fel.skvu";
    json j = bas;
    j["Version"] = 3;
    std::ofstream(fil) << j.dump();
    // Reading from a file reports through ok and meddelande where TolkaUtredning throws.
    const UtredningLasResultat r = LasUtredning(fil);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.meddelande.find("fel.skvu"), std::string::npos) << r.meddelande;
    EXPECT_TRUE(r.utredning.punkter.empty());
}

TEST(UtredningTest, AProjectFileHoldsOnlyOnePlainPoint) {
    std::mt19937 g(1);
    Utredning u = UtredningAvProjekt(SlumpProjekt(g));
    // The starting study must pass, otherwise the refusals below would prove nothing about their
    // single change.
    EXPECT_TRUE(u.ryms_i_projektfil());
    struct Fall {
        const char* namn;
        std::function<void(Utredning&)> andra;
    };
    const std::vector<Fall> fall = {
        {"second point", [&](Utredning& x) { x.punkter.push_back(x.punkter[0]); }},
        {"scenario", [](Utredning& x) { x.scenarier.push_back({"Nuläge", ordered_json::object()}); }},
        {"heights", [](Utredning& x) { x.punkter[0].hojder = {1.5}; }},
        {"study name", [](Utredning& x) { x.namn = "Kv 3"; }},
        {"point name", [](Utredning& x) { x.punkter[0].namn = "Hus A"; }},
    };
    for (const Fall& f : fall) {
        Utredning x = u;
        f.andra(x);
        EXPECT_FALSE(x.ryms_i_projektfil()) << f.namn;
    }
    // The ending is compared without regard to case, and .skv is not taken for .skvu although the
    // one begins the other.
    EXPECT_TRUE(ArUtredningsfil("a/b/Studie.SKVU"));
    EXPECT_FALSE(ArUtredningsfil("a/b/projekt.skv"));
}
