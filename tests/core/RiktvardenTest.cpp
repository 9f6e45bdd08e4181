// Guideline sets: the built-in sets' rows, sets of one's own read and written,
// every refusal naming what is wrong, and a study keeping its choice.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/Riktvarden.h"
#include "core/Utredning.h"
#include "support/TempMapp.h"

using namespace skenbrus;
using nlohmann::json;

namespace {

// Joins the rows in their stored order as place, quantity and limit, so that one string comparison
// checks the number of rows, their order and their values together. A row fasad/Ekv/60 followed by
// uteplats/Ekv/50 gives "fasad Ekv 60; uteplats Ekv 50"; the separator is left out while the
// string is still empty.
std::string rader(const Riktvarden& r) {
    std::string s;
    for (const Riktvardesrad& rad : r.rader)
        s += std::string(s.empty() ? "" : "; ") + PlatsOrd(rad.plats) + " " + StorhetOrd(rad.storhet) + " " +
             std::to_string(rad.grans);
    return s;
}

}  // namespace

TEST(Riktvarden, TheBuiltInSetsHoldTheirRows) {
    const struct {
        const char* namn;
        const char* rader;
        bool inomhus;
    } fall[] = {
        {"nybyggnad", "fasad Ekv 60; uteplats Ekv 50; uteplats Max 70", false},
        {"nybyggnad-liten", "fasad Ekv 65; uteplats Ekv 50; uteplats Max 70", false},
        {"infrastruktur", "inomhus Ekv 30; inomhus Max 45; fasad Ekv 55; uteplats Max 70", true},
        {"ljudklass-c", "inomhus Ekv 30; inomhus Max 45", true},
    };
    // An assertion and not an expectation: the loop below indexes both lists with the same i, so a
    // built-in list of another length must end the test here.
    ASSERT_EQ(InbyggdaRiktvarden().size(), std::size(fall));
    for (std::size_t i = 0; i < std::size(fall); ++i) {
        const Riktvarden& r = InbyggdaRiktvarden()[i];
        SCOPED_TRACE(fall[i].namn);
        EXPECT_EQ(r.namn, fall[i].namn);
        EXPECT_EQ(rader(r), fall[i].rader);
        EXPECT_EQ(r.harInomhus(), fall[i].inomhus);
        EXPECT_TRUE(r.inbyggd);
        EXPECT_FALSE(r.titel.empty());
        EXPECT_FALSE(r.kalla.empty());
        EXPECT_FALSE(r.villkor.empty());
        // Compares addresses: looking a set up by name has to hand out the element of the built-in
        // list itself, not a copy, so the list must stay in place between calls.
        EXPECT_EQ(InbyggdRiktvarden(fall[i].namn), &r);
    }
    EXPECT_EQ(InbyggdRiktvarden(StandardRiktvarden)->namn, "nybyggnad");
    // Names are matched with their case, and an unknown one gives null instead of an exception.
    EXPECT_EQ(InbyggdRiktvarden("Nybyggnad"), nullptr);
    EXPECT_EQ(InbyggdaNamn(), "nybyggnad, nybyggnad-liten, infrastruktur, ljudklass-c");
    // Set 2, row 1 is infrastruktur's "inomhus Max 45" in the table above; RadText uses other
    // words than the file does and puts the quantity before the place.
    EXPECT_EQ(RadText(InbyggdaRiktvarden()[2].rader[1]), "Max. inomhus 45 dBA");
    EXPECT_EQ(RadText(InbyggdaRiktvarden()[0].rader[0]), "Ekv. vid fasad 60 dBA");
    EXPECT_EQ(RadText(InbyggdaRiktvarden()[0].rader[2]), "Max. på uteplats 70 dBA");
}

TEST(Riktvarden, AnOwnSetReadsBackAsWritten) {
    // 0 and 150 are the two ends of the allowed range and both pass. 150.0 is a floating-point
    // number in JSON but whole, so it is taken and later written as 150.
    const json j = json::parse(R"({"Namn": "Kommunens krav", "Rader": [
        {"Plats": "fasad", "Storhet": "Ekv", "Grans": 55},
        {"Plats": "inomhus", "Storhet": "Max", "Grans": 0},
        {"Plats": "uteplats", "Storhet": "Max", "Grans": 150.0}]})");
    const Riktvarden r = TolkaRiktvarden(j);
    EXPECT_EQ(r.namn, "Kommunens krav");
    EXPECT_EQ(rader(r), "fasad Ekv 55; inomhus Max 0; uteplats Max 150");
    EXPECT_FALSE(r.inbyggd);
    EXPECT_EQ(r.rubrik(), "Kommunens krav");
    EXPECT_EQ(TolkaRiktvarden(json::parse(RiktvardenJson(r).dump())), r);
    // Plats, Storhet, Grans is not alphabetical, so the writer has to keep the order in which the
    // keys were added; a plain nlohmann::json object would sort them.
    EXPECT_EQ(RiktvardenJson(r).dump(), R"({"Namn":"Kommunens krav","Rader":[{"Plats":"fasad","Storhet":"Ekv","Grans":55},)"
                                        R"({"Plats":"inomhus","Storhet":"Max","Grans":0},)"
                                        R"({"Plats":"uteplats","Storhet":"Max","Grans":150}]})");
}

TEST(Riktvarden, ABadSetIsRefusedNamingWhatIsWrong) {
    const struct {
        const char* json;
        // A fragment that what() must contain. Row numbers in it count from 1, so a fault in the
        // second row reads Rader[2].
        const char* fel;
    } fall[] = {
        {R"({"Namn": "A", "Rader": [{"Plats": "balkong", "Storhet": "Ekv", "Grans": 55}]})",
         "Rader[1].Plats: okänd plats \"balkong\""},
        {R"({"Namn": "A", "Rader": [{"Plats": "fasad", "Storhet": "Ekv", "Grans": 55},
                                    {"Plats": "fasad", "Storhet": "Lden", "Grans": 55}]})",
         "Rader[2].Storhet: okänd storhet \"Lden\""},
        {R"({"Namn": "A", "Rader": [{"Plats": "fasad", "Storhet": "Ekv"}]})", "Rader[1].Grans saknas"},
        {R"({"Namn": "A", "Rader": [{"Plats": "fasad", "Storhet": "Ekv", "Grans": 151}]})",
         "Rader[1].Grans: 151 ligger utanför 0–150 dBA"},
        {R"({"Namn": "A", "Rader": [{"Plats": "fasad", "Storhet": "Ekv", "Grans": -1}]})",
         "Rader[1].Grans: -1 ligger utanför 0–150 dBA"},
        {R"({"Namn": "A", "Rader": [{"Plats": "fasad", "Storhet": "Ekv", "Grans": 55.5}]})",
         "Rader[1].Grans: måste vara ett heltal"},
        {R"({"Namn": "A", "Rader": [{"Plats": "fasad", "Storhet": "Ekv", "Grans": "55"}]})",
         "Rader[1].Grans: måste vara ett heltal"},
        {R"({"Namn": "A", "Rader": [{"Plats": "fasad", "Storhet": "Ekv", "Grans": 55, "Tid": "natt"}]})",
         "Rader[1]: okänd nyckel \"Tid\""},
        {R"({"Namn": "A", "Rader": [{"Storhet": "Ekv", "Grans": 55}]})", "Rader[1].Plats saknas"},
        {R"({"Namn": "A", "Rader": []})", "Rader: minst en rad behövs"},
        {R"({"Namn": "  ", "Rader": [{"Plats": "fasad", "Storhet": "Ekv", "Grans": 55}]})", "Namn: får inte vara tomt"},
        {R"({"Rader": [{"Plats": "fasad", "Storhet": "Ekv", "Grans": 55}]})", "Namn saknas"},
        {R"([1, 2])", "JSON-objekt"},
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.json);
        try {
            TolkaRiktvarden(json::parse(f.json));
            // Reached only when nothing was thrown. An exception of another type is not caught
            // here and fails the test as well, so the refusal has to be a RiktvardesFel.
            ADD_FAILURE() << "accepted";
        } catch (const RiktvardesFel& e) {
            EXPECT_NE(std::string(e.what()).find(f.fel), std::string::npos) << e.what();
        }
    }
}

TEST(Riktvarden, TheToolTakesANameOrAFile) {
    EXPECT_EQ(RiktvardenAvNamnEllerFil("infrastruktur"), *InbyggdRiktvarden("infrastruktur"));
    try {
        // A misspelt name is answered with the known names, the same list in the same order as
        // InbyggdaNamn() gives.
        RiktvardenAvNamnEllerFil("nybygnad");
        ADD_FAILURE();
    } catch (const RiktvardesFel& e) {
        EXPECT_STREQ(e.what(), "Okända riktvärden \"nybygnad\". Kända: nybyggnad, nybyggnad-liten, "
                               "infrastruktur, ljudklass-c.");
    }
    test::TempMapp mapp;
    const std::string fil = (mapp.sokvag() / "egna.json").string();
    {
        // The stream is a temporary, closed at the end of the statement, so the text is in the
        // file before the set is read.
        std::ofstream(fil) << R"({"Namn": "Egna", "Rader": [{"Plats": "fasad", "Storhet": "Max", "Grans": 72}]})";
    }
    EXPECT_EQ(rader(RiktvardenAvNamnEllerFil(fil)), "fasad Max 72");
    {
        // Opening the file again truncates it: the valid set is replaced by one whose row lacks
        // Grans.
        std::ofstream(fil) << R"({"Namn": "Egna", "Rader": [{"Plats": "fasad", "Storhet": "Max"}]})";
    }
    try {
        RiktvardenAvNamnEllerFil(fil);
        ADD_FAILURE();
    } catch (const RiktvardesFel& e) {
        // The reason is worded as for a set that comes from no file, with the path put in front.
        EXPECT_EQ(std::string(e.what()), "Riktvärdesfilen " + fil + ": Rader[1].Grans saknas");
    }
    EXPECT_THROW(RiktvardenAvNamnEllerFil((mapp.sokvag() / "saknas.json").string()), RiktvardesFel);
}

TEST(Riktvarden, AStudyKeepsItsChoiceByNameOrWhole) {
    Utredning u = UtredningAvProjekt(ProjektRec{});
    StartVarden(u.punkter[0].projekt, "2026-12-18 08:00:00");
    u.namn = "Kv Test";
    u.riktvarden = *InbyggdRiktvarden("infrastruktur");
    std::string text = UtredningText(u);
    // A built-in set goes into the study as its name alone; an own set, as in v below, goes in
    // whole with its rows.
    EXPECT_NE(text.find("\"Riktvarden\": \"infrastruktur\""), std::string::npos);
    EXPECT_EQ(TolkaUtredning(text), u);
    EXPECT_TRUE(u.ryms_i_projektfil() == false);  // the name, not the choice

    Utredning v = UtredningAvProjekt(u.punkter[0].projekt);
    v.riktvarden = TolkaRiktvarden(json::parse(R"({"Namn": "nybyggnad", "Rader": [
        {"Plats": "fasad", "Storhet": "Ekv", "Grans": 58}]})"));
    EXPECT_TRUE(v.ryms_i_projektfil());
    text = UtredningText(v);
    const Utredning las = TolkaUtredning(text);
    ASSERT_TRUE(las.riktvarden);
    EXPECT_FALSE(las.riktvarden->inbyggd);  // an own set of a built-in's name stays the own set
    EXPECT_EQ(rader(*las.riktvarden), "fasad Ekv 58");
    EXPECT_EQ(UtredningText(las), text);

    // An unknown name and an own set without rows, so that both written forms of the choice are
    // tried.
    for (const char* fel : {R"("tyst")", R"({"Namn": "X", "Rader": []})"}) {
        // Parsed with the keys in their order, so that Riktvarden alone differs from the text that
        // was just accepted.
        nlohmann::ordered_json j = nlohmann::ordered_json::parse(text);
        j["Riktvarden"] = json::parse(fel);
        try {
            TolkaUtredning(j.dump());
            ADD_FAILURE() << fel;
        } catch (const UtredningsFel& e) {
            // rfind with position 0 can match only at the very start: the message has to open with
            // the key at fault.
            EXPECT_EQ(std::string(e.what()).rfind("Riktvarden: ", 0), 0u) << e.what();
        }
    }
}
