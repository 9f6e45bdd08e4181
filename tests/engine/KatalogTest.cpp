/*
 * Checks the train type catalogue and the sound levels calculated from it. An entry is found by
 * country and zero-based index, and a lookup outside the tables must throw AssertionFel. The first
 * tests pin counts, names, texts, flags and coefficients of chosen entries; the later ones put a
 * country, type, speed and length into a project's train category and compare LwEkv and LwMax,
 * band by band, with values worked out from the entry's coefficients.
 */
#include "engine/Katalog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace skenbrus;

namespace {

// Turns the out parameter into a return value. A bad index lets the exception pass through and
// fail the calling test, so tests that expect the throw call HamtaTagTyp themselves or go through
// LwEkv and LwMax.
TagTypRec Hamta(int land, int index) {
    TagTypRec typ{};
    HamtaTagTyp(land, index, typ);
    return typ;
}

// Fills category 1 and leaves the rest of the record zero, so callers must ask for category 1.
ProjektRec Kategori(int land, int typ, int hastighet, int langd) {
    ProjektRec p{};
    p.Nationalitet[1] = land;
    p.TagTyp[1] = typ;
    p.Hastighet[1] = hastighet;
    p.TagLangd[1] = langd;
    return p;
}

TEST(Katalog, EntryCounts) {
    struct Fall {
        int land, antal;
    };
    // A country without a table, above or below the range, has zero entries instead of failing,
    // unlike a lookup in it.
    for (const Fall c : {Fall{0, 5}, Fall{1, 23}, Fall{2, 4}, Fall{3, 0}, Fall{-1, 0}}) {
        EXPECT_EQ(AntalTagTyper(c.land), c.antal) << "land " << c.land;
    }
}

TEST(Katalog, NameLists) {
    // The separator follows the last name too, so a list of four names holds four separators.
    EXPECT_EQ(TagTypNamn(2, "\r\n"), "Sm\r\nSr1\r\nGods\r\nGodsRy\r\n");
    EXPECT_EQ(TagTypNamn(0, ";"), "Pass;Gods;BM65;BM70;BM69;");
    const std::string sverige = TagTypNamn(1, "|");
    // Searching backwards from position 0 can match at the start alone, which makes this a test of
    // the prefix.
    EXPECT_EQ(sverige.rfind("X2|Pass|PassTrä|X10-11|GodsDi|Gods|", 0), 0u) << sverige;
    EXPECT_NE(sverige.find("|M97 gräs|"), std::string::npos);
    // The distance from the last match to the end equals the length of the match, so the list ends
    // with this name. Both sides count bytes, so letters outside ASCII do not upset the sum.
    EXPECT_EQ(sverige.size() - sverige.rfind("|M06/A34 gräs|"), std::string("|M06/A34 gräs|").size());
    EXPECT_EQ(TagTypNamn(3, "\r\n"), "");
    EXPECT_EQ(TagTypNamn(-1, "\r\n"), "");
}

TEST(Katalog, IndexOutsideTableFailsAndCopiesNothing) {
    struct Fall {
        int land, index;
    };
    // The first three are one past the end of their tables, which hold 5, 23 and 4 entries. The
    // rest try negative indexes and countries without a table.
    const Fall fallen[] = {{0, 5}, {1, 23}, {2, 4}, {0, -1}, {1, -1}, {3, 0}, {-1, 0}, {7, 1}};
    for (const Fall& c : fallen) {
        SCOPED_TRACE(testing::Message() << "land " << c.land << " index " << c.index);
        TagTypRec typ{};
        // A marker value: if the lookup wrote anything to the name before throwing, the check
        // after the catch would see it.
        typ.Namn = "orörd";
        try {
            HamtaTagTyp(c.land, c.index, typ);
            // Reached when the lookup returns normally. It records the failure and the loop goes
            // on to the next case.
            ADD_FAILURE() << "no exception";
        } catch (const AssertionFel& fel) {
            EXPECT_STREQ(fel.what(), "Assertion failure");
        }
        EXPECT_EQ(typ.Namn, "orörd");
    }
    // The last entry of each table is inside.
    EXPECT_EQ(Hamta(0, 4).Namn, "BM69");
    EXPECT_EQ(Hamta(1, 22).Namn, "M06/A34 gräs");
    EXPECT_EQ(Hamta(2, 3).Namn, "GodsRy");
    EXPECT_EQ(Hamta(1, 5).Namn, "Gods");
}

TEST(Katalog, Texts) {
    struct Fall {
        int land, index;
        const char *namn, *drift, *sliper, *klass;
    };
    // The same name can occur in more than one country with different texts: Gods has no sleeper
    // text in country 0 but Trä in country 2. An entry is therefore identified by the pair, not by
    // its name.
    const Fall fallen[] = {
        {0, 0, "Pass", "El", "", "Pass"},
        {0, 1, "Gods", "El", "", "Gods"},
        {1, 2, "PassTrä", "El", "Trä", "Pass"},
        {1, 4, "GodsDi", "Diesel", "Betong", "Gods"},
        {1, 8, "Y31/32", "Diesel", "Betong", "Pass"},
        {1, 11, "M28/M29", "El", "", "Pass"},
        {1, 16, "M97 gräs", "El", "", "Pass"},
        {2, 1, "Sr1", "Huvudsakligen el", "Betong", "Pass"},
        {2, 2, "Gods", "Huvudsakligen el", "Trä", "Gods"},
    };
    for (const Fall& c : fallen) {
        SCOPED_TRACE(c.namn);
        const TagTypRec typ = Hamta(c.land, c.index);
        EXPECT_EQ(typ.Namn, c.namn);
        EXPECT_EQ(typ.Drift, c.drift);
        EXPECT_EQ(typ.Sliper, c.sliper);
        EXPECT_EQ(typ.Klass, c.klass);
    }
}

TEST(Katalog, FlagsOfEveryEntry) {
    for (int land = 0; land <= 2; ++land) {
        for (int i = 0; i < AntalTagTyper(land); ++i) {
            const TagTypRec typ = Hamta(land, i);
            SCOPED_TRACE(std::string(typ.Namn));
            // Hard is checked twice, against the name and against fixed positions. An asphalt
            // entry that is added or moved must have its flag set and the index list here updated.
            const bool asfalt = typ.Namn.find("asfalt") != std::string_view::npos;
            EXPECT_EQ(typ.Hard, asfalt);
            EXPECT_EQ(typ.Hard, land == 1 && (i == 14 || i == 17 || i == 20));
            EXPECT_EQ(typ.Diesel, land == 1 && (i == 4 || i == 8));
            EXPECT_TRUE(typ.Klass == "Pass" || typ.Klass == "Gods");
        }
    }
}

TEST(Katalog, Coefficients) {
    // Bands run from 1 to 7, and within a band Ab holds the slope a at 1 and the constant b at 2.
    // The expected values are float on purpose: 27.4f rounds exactly as the table does, while the
    // double 27.4 would not compare equal.
    struct Fall {
        int land, index, band;
        float a, b;
    };
    const Fall fallen[] = {
        {0, 0, 1, 10, 33},        {0, 0, 7, 24, 37},        {0, 1, 1, 10, 36},
        {0, 4, 1, 0, 34},         {0, 4, 3, -6, 36},        {0, 2, 7, 24, 27},
        {1, 0, 6, 29, 33},        {1, 1, 4, -10, 40},       {1, 2, 4, -5, 45},
        {1, 4, 1, -12, 36},       {1, 7, 2, -6, 35},        {1, 8, 1, -7, 39},
        {1, 9, 1, 25.5f, 27.4f},  {1, 9, 6, 41.5f, 22.7f},  {1, 9, 7, 24, 18.4f},
        {1, 10, 4, 0, 29.6f},     {1, 11, 4, 31.6f, 48},    {1, 12, 1, 0.3f, 28.3f},
        {1, 15, 1, -1.2f, 27.4f}, {1, 16, 2, -0.5f, 31.5f}, {1, 16, 5, 33.3f, 45.2f},
        {1, 19, 2, -0.3f, 27.1f}, {1, 20, 2, 11, 33.4f},    {1, 20, 5, 25.7f, 41},
        {1, 22, 5, 34.1f, 40.8f}, {1, 22, 7, 17.4f, 18.5f}, {2, 0, 1, 29, 39},
        {2, 1, 5, 39, 35},        {2, 2, 1, -13, 31},       {2, 3, 7, 26, 39},
    };
    for (const Fall& c : fallen) {
        SCOPED_TRACE(testing::Message() << c.land << "/" << c.index << " band " << c.band);
        const TagTypRec typ = Hamta(c.land, c.index);
        EXPECT_EQ(typ.Ab[c.band][1], c.a);
        EXPECT_EQ(typ.Ab[c.band][2], c.b);
    }
}

TEST(Katalog, DieselTrains) {
    struct Fall {
        int land, typ;
        bool diesel;
    };
    // Index 4 is diesel in country 1 and electric in country 0, so the answer must depend on both
    // numbers.
    const Fall fallen[] = {{1, 4, true},   {1, 8, true},  {0, 4, false}, {2, 3, false},
                           {1, 0, false},  {1, 3, false}, {1, 5, false}, {1, 7, false},
                           {1, 9, false},  {1, 22, false}};
    for (const Fall& c : fallen) {
        const ProjektRec p = Kategori(c.land, c.typ, 100, 1000);
        EXPECT_EQ(DieselTag(p, 1), c.diesel) << c.land << "/" << c.typ;
    }
    // Read from the asked category, not the first one.
    ProjektRec p{};
    p.Nationalitet[1] = 1;
    p.TagTyp[1] = 4;
    p.Nationalitet[6] = 1;
    p.TagTyp[6] = 5;
    EXPECT_TRUE(DieselTag(p, 1));
    EXPECT_FALSE(DieselTag(p, 6));
}

TEST(Katalog, WorkedExample) {
    const ProjektRec p = Kategori(0, 0, 100, 1000);
    // At 100 km/h the speed term a·lg(v/100) is 0. Band 1 has b = 33, so the equivalent level is
    // 33 + 10·lg(1000) = 63 and the maximum is 33 + 10·lg(100) + 43.8 = 96.8.
    const double ekv[] = {63, 61, 65, 74, 74, 71, 67};
    const double max[] = {96.8, 94.8, 98.8, 107.8, 107.8, 104.8, 100.8};
    const Band lwEkv = LwEkv(p, 1);
    const Band lwMax = LwMax(p, 1);
    for (int b = 1; b <= 7; ++b) {
        EXPECT_NEAR(lwEkv[b], ekv[b - 1], 1e-9) << "band " << b;
        EXPECT_NEAR(lwMax[b], max[b - 1], 1e-9) << "band " << b;
    }
}

TEST(Katalog, EmissionDependsOnSpeedAndLength) {
    // Swedish X40: decimal coefficients, every a_b non-zero.
    const TagTypRec x40 = Hamta(1, 9);
    struct Fall {
        int hastighet, langd;
        double ekvTillagg;  // expected LwEkv[b] - b_b = a_b·k + this
        double maxTillagg;  // expected LwMax[b] - b_b = a_b·k + this
        double k;           // lg(v/100)
    };
    // For 200 km/h and 500 m, band 1 (a = 25.5, b = 27.4) gives 7.68 + 26.99 + 27.4 = 62.07
    // equivalent and 7.68 + 23.01 + 43.8 + 27.4 = 101.89 maximum. The length enters the equivalent
    // level alone. A speed of 0 or less has no logarithm, so both speed terms drop out.
    const Fall fallen[] = {
        {100, 1000, 30, 63.8, 0},
        {200, 500, 10 * std::log10(500.0), 10 * std::log10(200.0) + 43.8, std::log10(2.0)},
        {50, 1, 0, 10 * std::log10(50.0) + 43.8, std::log10(0.5)},
        {0, 400, 10 * std::log10(400.0), 43.8, 0},  // speed 0: no speed terms
        {-20, 400, 10 * std::log10(400.0), 43.8, 0},
        {120, 0, 0, 10 * std::log10(120.0) + 43.8, std::log10(1.2)},  // length 0: as 1 m
    };
    for (const Fall& c : fallen) {
        SCOPED_TRACE(testing::Message() << "v " << c.hastighet << " L " << c.langd);
        const ProjektRec p = Kategori(1, 9, c.hastighet, c.langd);
        const Band lwEkv = LwEkv(p, 1);
        const Band lwMax = LwMax(p, 1);
        for (int b = 1; b <= 7; ++b) {
            // Read from the catalogue rather than typed in as decimals, since a float such as
            // 27.4f differs from 27.4 by more than the 1e-9 tolerance.
            const double a = x40.Ab[b][1];
            const double konstant = x40.Ab[b][2];
            EXPECT_NEAR(lwEkv[b], a * c.k + c.ekvTillagg + konstant, 1e-9) << "band " << b;
            EXPECT_NEAR(lwMax[b], a * c.k + c.maxTillagg + konstant, 1e-9) << "band " << b;
        }
    }
    // Length 0 and 1 m per day give the same level.
    const Band noll = LwEkv(Kategori(2, 1, 80, 0), 1);
    // Exact equality is asked for: 10·lg(1) is 0, so a length of 0 must add precisely nothing.
    const Band en = LwEkv(Kategori(2, 1, 80, 1), 1);
    for (int b = 1; b <= 7; ++b) EXPECT_EQ(noll[b], en[b]);
}

TEST(Katalog, EmissionOfUnknownTypeFails) {
    // Index 5 is one past the five entries of country 0, and country 3 has no table; the level
    // functions must let the failed lookup's exception through.
    EXPECT_THROW(LwEkv(Kategori(0, 5, 100, 1000), 1), AssertionFel);
    EXPECT_THROW(LwMax(Kategori(3, 0, 100, 1000), 1), AssertionFel);
}

}  // namespace
