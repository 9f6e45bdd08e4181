// Walks and searches of the maximum level, over the element levels and over
// level functions of the tests' own.
#include "engine/Vandring.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Sparning.h"
#include "support/MaxFixtur.h"
#include "support/TempMapp.h"

namespace skenbrus {
namespace {

using namespace skenbrus::test;

// Walks placement pl as a train of l metres and returns the elements walked;
// the middle counts the same elements.
std::int64_t Gang(Spar1& k, const Placering& pl, int l) {
    const auto fore = k.element.AntalElement;
    k.v.PlaceringsNiva(pl.Start, l);
    const std::int64_t gang = k.element.AntalElement - fore;
    EXPECT_EQ(k.kedja.Element(pl.Start, l), gang);
    return gang;
}

// ---- Walks ----

TEST(Vandring, TrainWalkCrossesSegmentsAndEndsWithTheTrack) {
    ProjektRec p = TomtProjekt();
    Rak(p, 1, 1, 1, 45, 90, 10);   // 10 m before the normal
    Rak(p, 2, 1, 2, 90, 135, 10);  // 10 m after it
    Spar1 k(p);
    struct Fall {
        const char* namn;
        SparPosition start;
        int l, element;
    } fall[] = {
        {"whole train on the track", {1, -10}, 15, 15},
        {"front runs off the track", {1, -5}, 30, 15},
        {"rear on the far end of segment 1", {1, 0}, 30, 10},
        {"rear on the end of the track", {2, 10}, 30, 0},
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.namn);
        const auto fore = k.element.AntalElement;
        k.v.PlaceringsNiva(f.start, f.l);
        EXPECT_EQ(k.element.AntalElement - fore, f.element);
    }
    // A rear on a boundary stands on the next segment.
    EXPECT_EQ(k.v.PlaceringsNiva({1, 0}, 5), k.v.PlaceringsNiva({2, 0}, 5));
    // A level is an energy sum: two elements mirrored about the normal.
    EXPECT_NEAR(k.v.PlaceringsNiva({1, -1}, 2), k.v.PlaceringsNiva({1, -1}, 1) + 10 * std::log10(2.0),
                1e-9);
}

// Element positions and switch terms of the confined walk, read from the trace.
std::vector<std::pair<std::string, std::string>> Vaxeltermer(int fran, int till, int l) {
    TempMapp mapp;
    Sparning sp(false, true, '.', mapp.sokvag());
    ProjektRec p = TomtProjekt();
    Rak(p, 1, 1, 1, fran, till, 10);
    p.Vaxel[1] = 1;
    p.VaxelAvstand[1] = 20;
    p.MaxTagLangd[1] = l;
    Spar1 k(p, &sp);
    sp.OppnaMax();
    k.v.FonsterNiva(1);
    sp.StangMax();
    std::vector<std::pair<std::string, std::string>> termer;
    std::string meter;
    for (const auto& rad : Rader(mapp.sokvag() / "_maximal")) {
        if (rad.rfind("meter: ", 0) == 0) meter = rad.substr(7, rad.find(' ', 7) - 7);
        if (rad.rfind("dLCv: ", 0) == 0 && rad != "dLCv: 0.00") termer.push_back({meter, rad.substr(6)});
    }
    return termer;
}

TEST(Vandring, SwitchZoneEndsWhereTheWalkLeavesIt) {
    using Termer = std::vector<std::pair<std::string, std::string>>;
    const Termer zon = {{"20.50", "6.00"}, {"21.50", "6.00"}, {"22.50", "6.00"},
                        {"23.50", "6.00"}, {"24.50", "6.00"}, {"25.50", "6.00"},
                        {"26.50", "6.00"}, {"27.50", "6.00"}, {"28.50", "6.00"},
                        {"29.50", "6.00"}};
    Termer mot(zon.rbegin(), zon.rend());
    // Walking away from the normal (0.5 .. 39.5 m after it).
    EXPECT_EQ(Vaxeltermer(90, 180, 40), zon);
    // Walking towards it (39.5 .. 0.5 m before it).
    EXPECT_EQ(Vaxeltermer(0, 90, 40), mot);
    // Across the normal the zone is passed before it and not used again after it.
    EXPECT_EQ(Vaxeltermer(0, 180, 80), mot);
}

// ---- Walks and searches with a level function of the test's own ----

// Element levels given by a function of the segment, the position and the
// switch term.
struct Syntetisk : Elementkalla {
    std::function<double(int, double, double)> niva;
    int antal = 0;
    explicit Syntetisk(std::function<double(int, double, double)> f) : niva(std::move(f)) {}
    double Rak(double dLCv, int s, double x, bool) override {
        ++antal;
        return niva(s, x, dLCv);
    }
    double Kurva(int s, double a, bool) override {
        ++antal;
        return niva(s, a, 0);
    }
};

// 573 m before the normal, 10 m after it, 47 m further after: segment 2 is
// shorter than a 30 m train.
struct TreStrackor {
    ProjektRec p = TomtProjekt();
    BerakningsTillstand bt;
    Sparkedja kedja{p, bt};
    TreStrackor() {
        Rak(p, 1, 1, 1, 0, 90, 10);
        Rak(p, 2, 1, 2, 90, 135, 10);
        Rak(p, 3, 1, 3, 135, 170, 10);
        kedja.Bygg(1);
        for (int k = 1; k <= 3; ++k) {
            kedja.Utstrackning(k);
            kedja.Fonster(k, 30);
        }
    }
};

TEST(Vandring, AWalkIsTheEnergySumOfItsElements) {
    TreStrackor t;
    Syntetisk femtio([](int, double, double) { return 50.0; });
    Vandringar v(t.p, t.kedja, femtio);
    const struct {
        SparPosition start;
        int l, element;
    } fall[] = {{{1, -100}, 30, 30}, {{1, -5}, 30, 30}, {{3, 40}, 30, 17}};
    for (const auto& f : fall) {
        femtio.antal = 0;
        EXPECT_NEAR(v.PlaceringsNiva(f.start, f.l), 50 + 10 * std::log10(f.element), 1e-12);
        EXPECT_EQ(femtio.antal, f.element);
    }
}

// With walks kept, a walk asked for again asks no element and gives the
// first walk's level bit for bit; another start or length, or new levels,
// walk anew.
TEST(Vandring, AWalkAskedForAgainIsTakenFromTheFirst) {
    TreStrackor t;
    double hojning = 0;  // the levels of the category
    Syntetisk niva([&](int s, double x, double) { return 40.0 + s + 0.01 * x + hojning; });
    Vandringar v(t.p, t.kedja, niva);
    Vandringar utan(t.p, t.kedja, niva);
    v.NyaNivaer(true);
    const double forsta = v.PlaceringsNiva({1, -20}, 30);
    const int fragade = niva.antal;
    EXPECT_EQ(fragade, 30);
    EXPECT_EQ(v.PlaceringsNiva({1, -20}, 30), forsta);
    EXPECT_EQ(niva.antal, fragade);
    EXPECT_EQ(forsta, utan.PlaceringsNiva({1, -20}, 30));
    const struct {
        SparPosition start;
        int l;
    } andra[] = {{{1, -19}, 30}, {{1, -20}, 29}, {{2, 0}, 30}};
    for (const auto& f : andra) {
        niva.antal = 0;
        EXPECT_EQ(v.PlaceringsNiva(f.start, f.l), utan.PlaceringsNiva(f.start, f.l));
        EXPECT_GT(niva.antal, 0);
    }
    // New levels: the walk is made again with them.
    hojning = 3;
    v.NyaNivaer(true);
    niva.antal = 0;
    EXPECT_EQ(v.PlaceringsNiva({1, -20}, 30), utan.PlaceringsNiva({1, -20}, 30));
    EXPECT_EQ(niva.antal, 60);
    EXPECT_NE(v.PlaceringsNiva({1, -20}, 30), forsta);
    // Without keeping, every walk is made.
    v.NyaNivaer(false);
    niva.antal = 0;
    v.PlaceringsNiva({1, -20}, 30);
    v.PlaceringsNiva({1, -20}, 30);
    EXPECT_EQ(niva.antal, 60);
}

TEST(Vandring, GrowthFollowsTheLouderEnd) {
    TreStrackor t;
    const struct {
        const char* namn;
        std::function<double(int, double, double)> niva;
        SparPosition start, stopp;
    } fall[] = {
        {"louder ahead", [](int s, double, double) { return s == 3 ? 10.0 : 0.0; }, {2, 0}, {3, 30}},
        {"louder behind", [](int s, double, double) { return s == 1 ? 10.0 : 0.0; }, {1, -20}, {2, 10}},
        // Equal levels take the front, until the track ends there.
        {"equal", [](int, double, double) { return 0.0; }, {2, 0}, {3, 30}},
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.namn);
        Syntetisk niva(f.niva);
        Vandringar v(t.p, t.kedja, niva);
        const Placering pl = v.ForlangTag(2, 30);
        EXPECT_EQ(pl.Start, f.start);
        EXPECT_EQ(pl.Stopp, f.stopp);
    }
}

// A train longer than the track grows to the whole of it whatever the
// levels: none is asked for, and the placement is the one the growth step by
// step reaches, to the metre, from every segment and for every length that
// reaches both ends.
TEST(Vandring, TrainLongerThanTheTrackGrowsToAllOfItWithoutLevels) {
    TreStrackor t;
    // 573 + 10 + 47 m: 630 steps.
    Syntetisk niva([](int s, double x, double) { return s == 1 ? 50.0 - 0.01 * x : 60.0 - s; });
    Vandringar v(t.p, t.kedja, niva);
    for (int k = 1; k <= 3; ++k)
        for (const int l : {630, 631, 5000}) {
            SCOPED_TRACE(std::to_string(k) + ", " + std::to_string(l));
            niva.antal = 0;
            const Placering pl = v.ForlangTag(k, l);
            EXPECT_EQ(niva.antal, 0);
            EXPECT_TRUE(pl.Satt);
            EXPECT_EQ(pl.Start, (SparPosition{1, t.kedja.XStart(1)}));
            EXPECT_EQ(pl.Stopp, (SparPosition{3, t.kedja.XSlut(3)}));
        }
    // One step short of both ends: the levels choose.
    niva.antal = 0;
    const Placering kort = v.ForlangTag(2, 629);
    EXPECT_GT(niva.antal, 0);
    EXPECT_FALSE(kort.Start == (SparPosition{1, t.kedja.XStart(1)}) && kort.Stopp == (SparPosition{3, t.kedja.XSlut(3)}));
}

TEST(Vandring, WindowSlidesOnlyTowardsALouderNeighbour) {
    TreStrackor t;
    t.kedja.Fonster(1, 10);
    t.kedja.Fonster(2, 10);
    const struct {
        const char* namn;
        int k;
        std::function<double(int, double, double)> niva;
        bool flyttad;
        SparPosition start, stopp;
    } fall[] = {
        // Forwards until the rear reaches the end of segment 1.
        {"louder ahead", 1, [](int s, double, double) { return s == 2 ? 10.0 : 0.0; }, true,
         {1, 0}, {2, 10}},
        {"equal levels stay", 1, [](int, double, double) { return 0.0; }, false, {1, -10}, {1, 0}},
        // Backwards from segment 2 as far as the front may go: to its start.
        {"louder behind", 2, [](int s, double, double) { return s == 1 ? 10.0 : 0.0; }, true,
         {1, -10}, {2, 0}},
        // Louder nearer the normal: the train ends balanced about it.
        {"louder at the normal", 2, [](int, double x, double) { return -x; }, true, {1, -5}, {2, 5}},
        {"louder at the normal, seen from before it", 1, [](int, double x, double) { return -x; },
         true, {1, -5}, {2, 5}},
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.namn);
        Syntetisk niva(f.niva);
        Vandringar v(t.p, t.kedja, niva);
        const Vandringar::Flytt flytt = v.FlyttaFonster(f.k);
        EXPECT_EQ(flytt.flyttad, f.flyttad);
        EXPECT_EQ(flytt.pl.Start, f.start);
        EXPECT_EQ(flytt.pl.Stopp, f.stopp);
    }
}

// A walk gives 6 dB to an element lying wholly within the 10 m of a switch
// zone; a search candidate at a whole metre gets them from the zone start to
// 10 m beyond, both included.
TEST(Vandring, TheTwoSwitchZoneRules) {
    ProjektRec p = TomtProjekt();
    Rak(p, 1, 1, 1, 90, 180, 10);
    p.Vaxel[1] = 1;
    p.VaxelAvstand[1] = 20;
    const std::pair<int, double> kandidat[] = {{19, 0}, {20, 6}, {25, 6}, {30, 6}, {31, 0}};
    for (auto [pos, term] : kandidat) EXPECT_EQ(KandidatensVaxelterm(p, 1, pos), term) << pos;

    VandringensVaxelzon zon{true, 20, false};
    const std::pair<double, double> vandring[] = {{19.5, 0}, {20.5, 6}, {29.5, 6}, {30.5, 0}};
    for (auto [x, term] : vandring) EXPECT_EQ(zon.Term(x, false), term) << x;
    EXPECT_TRUE(zon.Passerad);
    EXPECT_EQ(zon.Term(25.5, false), 0) << "a passed zone gives nothing";

    // The searches ask the level source with the candidate's rule.
    BerakningsTillstand bt;
    Sparkedja kedja(p, bt);
    kedja.Bygg(1);
    Syntetisk term([](int, double, double dLCv) { return dLCv; });
    Vandringar v(p, kedja, term);
    EXPECT_EQ(v.ElementNiva(1, 30), 6.0);
    EXPECT_EQ(v.ElementNiva(1, 31), 0.0);
}


// ---- Growth and sliding ----

TEST(VandringPlacering, GrowthTakesTheFrontOnEqualLevels) {
    // 573 m before the normal, 10 m after it, 47 m further after. Growing a
    // 39 m train from segment 2 takes the rear up to 10 m before the normal,
    // then alternately the front and the rear, the front first on equal
    // distances.
    ProjektRec p = TomtProjekt();
    Rak(p, 1, 1, 1, 0, 90, 10);
    Rak(p, 2, 1, 2, 90, 135, 10);
    Rak(p, 3, 1, 3, 135, 170, 10);
    p.MaxTagLangd[1] = 39;
    Spar1 k(p);
    const Placering pl = k.v.ForlangTag(2, 39);
    EXPECT_EQ(pl.Start, (SparPosition{1, -19}));
    EXPECT_EQ(pl.Stopp, (SparPosition{3, 20}));
    // 39 elements; the middle 19 of them from the rear, at the normal.
    EXPECT_EQ(Gang(k, pl, 39), 39);
    EXPECT_EQ(k.kedja.Mitt(pl, 39), (SparPosition{1, 0}));
}

TEST(VandringPlacering, GrowthTakesTheLouderEndAndFrontOnEqualLevels) {
    // 17 m before the normal, 10 m after it, 47 m further after: a 40 m train
    // grown from segment 2 takes the nearer metre each step, the front on
    // equal distances, and the front only once the rear is at the track start.
    ProjektRec p = TomtProjekt();
    Rak(p, 1, 1, 1, 30, 90, 10);
    Rak(p, 2, 1, 2, 90, 135, 10);
    Rak(p, 3, 1, 3, 135, 170, 10);
    p.MaxTagLangd[1] = 40;
    Spar1 k(p);
    ASSERT_EQ(k.kedja.Utstrackt(1).Start, 17);
    ASSERT_EQ(k.kedja.Utstrackt(3).Slut, 57);
    Placering pl = k.v.ForlangTag(2, 40);
    EXPECT_EQ(pl.Start, (SparPosition{1, -17}));
    EXPECT_EQ(pl.Stopp, (SparPosition{3, 23}));

    // From the start of the track only the front grows; the window of the
    // segment stays the segment.
    pl = k.v.ForlangTag(1, 40);
    EXPECT_EQ(pl.Start, (SparPosition{1, -17}));
    EXPECT_EQ(pl.Stopp, (SparPosition{3, 23}));
    EXPECT_EQ(k.kedja.Fonstret(1).Start, 17);
    EXPECT_EQ(k.kedja.Fonstret(1).Slut, 0);

    // A train longer than the track stops at both of its ends.
    pl = k.v.ForlangTag(2, 500);
    EXPECT_EQ(pl.Start, (SparPosition{1, -17}));
    EXPECT_EQ(pl.Stopp, (SparPosition{3, 57}));
}

TEST(VandringPlacering, WindowSlidesTowardsTheLouderNeighbour) {
    struct Fall {
        const char* namn;
        int fran1, till1;
        float d1;
        int fran2, till2, l, k;
        bool flyttad;
        SparPosition start, stopp, mitt;
        int stracka, vinkel;
    } fall[] = {
        // The front slides onto segment 2 until both ends are 5 m from the
        // normal; the middle on the boundary belongs to segment 1.
        {"forwards until balanced", 45, 90, 10, 90, 170, 10, 1, true, {1, -5}, {2, 5}, {1, 0}, 1, 90},
        // Equal levels stop the slide, forwards and backwards.
        {"forwards stops on equal levels", 45, 90, 10, 90, 170, 9, 1, true, {1, -5}, {2, 4},
         {1, -1}, 1, 84},
        {"backwards stops on equal levels", 45, 90, 10, 90, 170, 9, 2, true, {1, -4}, {2, 5},
         {1, 0}, 1, 90},
        // The rear may reach the end of segment 1: the train stands wholly on segment 2.
        {"wholly onto segment 2", 45, 90, 100, 90, 170, 10, 1, true, {1, 0}, {2, 10}, {2, 5}, 2, 116},
        // The front may reach the window end of segment 2, here its end, not pass it.
        {"front up to the end of a short segment 2", 45, 90, 100, 90, 120, 10, 1, true, {1, -4},
         {2, 6}, {2, 1}, 2, 95},
        // The rear may reach the window start of segment 1 (10 m), not pass it.
        {"back to the window of segment 1", 45, 90, 10, 135, 170, 20, 2, true, {1, -10}, {2, 20},
         {1, 0}, 1, 90},
        // The front may reach the start of segment 2: the train stands wholly on segment 1.
        {"wholly onto segment 1", 0, 90, 10, 135, 150, 7, 2, true, {1, -7}, {2, 10}, {1, -4}, 1, 68},
        // The neighbour is farther from the receiver: nothing moves.
        {"no slide", 45, 90, 10, 135, 170, 10, 1, false, {1, -10}, {1, 0}, {1, -5}, 1, 63},
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.namn);
        ProjektRec p = TomtProjekt();
        Rak(p, 1, 1, 1, f.fran1, f.till1, f.d1);
        Rak(p, 2, 1, 2, f.fran2, f.till2, 10);
        p.MaxTagLangd[1] = f.l;
        Spar1 k(p);
        const Vandringar::Flytt flytt = k.v.FlyttaFonster(f.k);
        const Placering& pl = flytt.pl;
        EXPECT_EQ(flytt.flyttad, f.flyttad);
        EXPECT_EQ(pl.Start, f.start);
        EXPECT_EQ(pl.Stopp, f.stopp);
        const SparPosition mitt = k.kedja.Mitt(pl, f.l);
        EXPECT_EQ(mitt, f.mitt);
        EXPECT_EQ(k.kedja.Segment(mitt.Stracka), f.stracka);
        EXPECT_EQ(k.kedja.Riktning(mitt), f.vinkel);
        // The slid train is walked over its l elements from its rear.
        EXPECT_EQ(Gang(k, pl, f.l), f.l);
    }
}

TEST(VandringPlacering, TrainSlidWhollyOntoTheNextSegmentIsWalkedThere) {
    ProjektRec p = TomtProjekt();
    Rak(p, 1, 1, 1, 45, 90, 100);
    Rak(p, 2, 1, 2, 90, 170, 10);
    p.MaxTagLangd[1] = 10;
    Spar1 k(p);
    const Placering pl = k.v.FlyttaFonster(1).pl;
    ASSERT_EQ(pl.Start, (SparPosition{1, 0}));
    EXPECT_EQ(k.v.PlaceringsNiva(pl.Start, 10),
              k.v.PlaceringsNiva({2, 0}, 10));
}

// A segment without length before a longer one: its one element is walked
// once, whether the rear stands on its start or one metre before its end (as
// the growth puts it), and the middle counts it once too.
TEST(VandringPlacering, SegmentWithoutLengthCountsOnceForTheMiddle) {
    ProjektRec p = TomtProjekt();
    Rak(p, 1, 1, 1, 94, 96, 12.5f);  // 1 m after the normal at both ends
    Rak(p, 2, 1, 2, 91, 94, 80);     // 1 .. 6 m after the normal
    struct Fall {
        int l, k;
        SparPosition start, stopp;
        std::int64_t element;
        SparPosition mitt;
        int vinkel;
    } fall[] = {
        // The rear grows back from segment 2 to one metre before the end of
        // segment 1: 6 elements (0.5, then 1.5 .. 5.5), the middle 3 of them
        // from the rear, 3 m after the normal: 90 + atan(3/80) = 92.1.
        {100, 2, {1, 0}, {2, 6}, 6, {2, 3}, 92},
        {7, 2, {1, 0}, {2, 6}, 6, {2, 3}, 92},
        {6, 2, {1, 0}, {2, 6}, 6, {2, 3}, 92},
        // The front grows from segment 1 as far as the track goes.
        {100, 1, {1, 1}, {2, 6}, 6, {2, 3}, 92},
        // A train of 5 metres on segment 2 alone: its middle 2 m in.
        {5, 2, {2, 1}, {2, 6}, 5, {2, 3}, 92},
        // A train of 3 grown from segment 1: the element of segment 1 (its
        // centre 1.5 m from the normal), then 1.5 and 2.5 on segment 2; the
        // middle one element from the rear, where that element ends.
        {3, 1, {1, 1}, {2, 4}, 3, {1, 2}, 99},
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(testing::Message() << "l " << f.l << ", from " << f.k);
        p.MaxTagLangd[1] = f.l;
        Spar1 k(p);
        ASSERT_EQ(k.kedja.Langd(1), 0);
        ASSERT_EQ(k.kedja.XStart(2), 1);
        ASSERT_EQ(k.kedja.XSlut(2), 6);
        const Placering pl = k.kedja.Langd(f.k) < f.l ? k.v.ForlangTag(f.k, f.l) : k.v.FlyttaFonster(f.k).pl;
        EXPECT_EQ(pl.Start, f.start);
        EXPECT_EQ(pl.Stopp, f.stopp);
        EXPECT_EQ(Gang(k, pl, f.l), f.element);
        const SparPosition mitt = k.kedja.Mitt(pl, f.l);
        EXPECT_EQ(mitt, f.mitt);
        EXPECT_EQ(k.kedja.Riktning(mitt), f.vinkel);
    }
}

}  // namespace
}  // namespace skenbrus
