#include "engine/Maxniva.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "core/Tal.h"
#include "engine/Huvuden.h"
#include "engine/Kurva.h"
#include "engine/Sparning.h"
#include "support/TempMapp.h"

namespace skenbrus {
namespace {

namespace fs = std::filesystem;

}  // namespace

void PrintTo(const Meddelande& m, std::ostream* os) {
    *os << (m.typ == MeddelandeTyp::Varning ? "Varning: " : "Information: ") << m.text;
}

namespace {

// ---- Fixtures ----

// A project of one Swedish electric freight category ("Gods", 100 km/h, 100 m
// trains) and no segments; every ground hard, receiver 2 m above its ground.
ProjektRec TomtProjekt() {
    ProjektRec p{};
    p.AntalTag = 1;
    for (int u = 1; u <= 6; ++u) {
        p.Nationalitet[u] = 1;
        p.TagTyp[u] = 5;
        p.Hastighet[u] = 100;
        p.TagLangd[u] = 1000;
        p.MaxTagLangd[u] = 100;
        for (int t = 1; t <= 8; ++t) p.SparKoppling[u][t] = 1;
    }
    for (int s = 1; s <= 8; ++s) {
        p.MottagarHojd[s] = 2;
        p.BPAntal[s] = 2;
    }
    return p;
}

// Adds straight segment s on track t at order k with the angle range
// fran..till and the perpendicular distance d.
void Rak(ProjektRec& p, int s, int t, int k, int fran, int till, float d) {
    p.AntalDelstrackor = std::max(p.AntalDelstrackor, s);
    p.Spar[s] = t;
    p.Ordning[s] = k;
    p.StrackForm[s] = 0;
    p.VinkelFran[s] = fran;
    p.VinkelTill[s] = till;
    p.VinkelrattAvstand[s] = d;
}

// Adds curved segment s (form 1 convex, 2 concave) as the only one of track 1.
void Kurva(ProjektRec& p, int s, int form, int till, float r1, float r2, float radie) {
    p.AntalDelstrackor = std::max(p.AntalDelstrackor, s);
    p.Spar[s] = 1;
    p.Ordning[s] = 1;
    p.StrackForm[s] = form;
    p.VinkelFran[s] = 0;
    p.VinkelTill[s] = till;
    p.AvstandStart[s] = r1;
    p.AvstandSlut[s] = r2;
    p.Radie[s] = radie;
}

// The curve geometry that the equivalent level stores before the maximum
// level runs.
void LagraKurvor(const ProjektRec& p, BerakningsTillstand& bt) {
    for (int s = 1; s <= p.AntalDelstrackor; ++s) {
        if (p.StrackForm[s] == 0) continue;
        const Kurvgeometri k = BeraknaKurva(p, s);
        if (k.mojlig) LagraKurva(k, s, bt);
    }
}

// Track 1 set up for category 1: its chain with extents and windows, the
// element levels and the walks over them.
struct Spar1 {
    ProjektRec p;
    BerakningsTillstand bt;
    Sparkedja kedja;
    Elementnivaer element;
    Vandringar v;
    explicit Spar1(const ProjektRec& projekt, Sparning* sp = nullptr)
        : p(projekt), kedja(p, bt), element(p, bt, sp), v(p, kedja, element) {
        LagraKurvor(p, bt);
        kedja.Bygg(1);
        element.ValjKategori(1);
        for (int k = 1; k <= kedja.Antal(); ++k) {
            kedja.Utstrackning(k);
            kedja.Fonster(k, p.MaxTagLangd[1]);
        }
    }
};

using skenbrus::test::TempMapp;

std::vector<std::string> Rader(const fs::path& fil) {
    std::ifstream in(fil, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> rader;
    std::size_t fran = 0;
    for (std::size_t i; (i = text.find("\r\n", fran)) != std::string::npos; fran = i + 2)
        rader.push_back(text.substr(fran, i - fran));
    return rader;
}

const char* const MaxFiler[] = {"_maximal", "_maximallD", "_maximallA", "_maximallG", "_maximallS"};

// ---- Segment extent ----

TEST(MaxNivaGeometri, StraightAndCurvedExtents) {
    struct Fall {
        const char* namn;
        int form, fran, till;
        float d, r1, r2, radie;
        StrackLage lage;
        int start, slut;
        long long langd;
    } fall[] = {
        {"0-180 d10 spans tan 89", 0, 0, 180, 10, 0, 0, 0, StrackLage::OverNormalen, 573, 573, 1146},
        {"0-90 before", 0, 0, 90, 10, 0, 0, 0, StrackLage::ForeNormalen, 573, 0, 573},
        {"90-180 after", 0, 90, 180, 10, 0, 0, 0, StrackLage::EfterNormalen, 0, 573, 573},
        {"45-60 before", 0, 45, 60, 10, 0, 0, 0, StrackLage::ForeNormalen, 10, 6, 4},
        {"90-90 is one metre", 0, 90, 90, 10, 0, 0, 0, StrackLage::ForeNormalen, 1, 0, 1},
        {"90-91 short after", 0, 90, 91, 0.5f, 0, 0, 0, StrackLage::EfterNormalen, 0, 1, 1},
        {"89-91 short across", 0, 89, 91, 0.5f, 0, 0, 0, StrackLage::OverNormalen, 1, 1, 2},
        {"60 degree arc", 2, 0, 60, 0, 100, 100, 100, StrackLage::Kurva, 0, 104, 104},
        {"half circle", 1, 0, 180, 0, 50, 50, 50, StrackLage::Kurva, 0, 157, 157},
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.namn);
        ProjektRec p = TomtProjekt();
        if (f.form == 0)
            Rak(p, 1, 1, 1, f.fran, f.till, f.d);
        else
            Kurva(p, 1, f.form, f.till, f.r1, f.r2, f.radie);
        Spar1 k(p);
        EXPECT_TRUE(k.kedja.Utstrackning(1));
        EXPECT_EQ(k.kedja.Lage(1), f.lage);
        EXPECT_EQ(k.kedja.Utstrackt(1).Start, f.start);
        EXPECT_EQ(k.kedja.Utstrackt(1).Slut, f.slut);
        EXPECT_EQ(k.kedja.Langd(1), f.langd);
        EXPECT_EQ(k.kedja.SparLangd(), f.langd);
        // The train confined to the segment (100 m) is walked over its
        // elements, at least the one of a segment without length.
        const auto fore = k.element.AntalElement;
        k.v.FonsterNiva(1);
        EXPECT_EQ(k.element.AntalElement - fore, std::max<long long>(1, std::min<long long>(f.langd, 100)));
    }
}

TEST(MaxNivaGeometri, SegmentsAreChainedByOrderOnTheirTrack) {
    ProjektRec p = TomtProjekt();
    Rak(p, 1, 1, 2, 0, 90, 10);
    Rak(p, 2, 1, 1, 90, 180, 10);
    Rak(p, 3, 2, 1, 0, 180, 10);
    Rak(p, 4, 1, 9, 0, 180, 10);  // no place on the chain
    Rak(p, 5, 1, 4, 0, 180, 10);  // after a gap
    Spar1 k(p);
    EXPECT_EQ(k.kedja.Antal(), 2);
    EXPECT_EQ(k.kedja.Segment(1), 2);
    EXPECT_EQ(k.kedja.Segment(2), 1);
    EXPECT_EQ(k.kedja.Segment(4), 5);

    // Of two segments with the same order the later one wins.
    p.Ordning[5] = 1;
    Spar1 igen(p);
    EXPECT_EQ(igen.kedja.Segment(1), 5);
}

// ---- Windows of a train confined to a segment ----

TEST(MaxNivaFonster, TrainStandsAgainstTheEndNearestTheNormal) {
    struct Fall {
        const char* namn;
        StrackLage lage;
        int start, slut, l;
        int fonsterStart, fonsterSlut;
    } fall[] = {
        {"across 300/300", StrackLage::OverNormalen, 300, 300, 100, 50, 50},
        {"across 20/300", StrackLage::OverNormalen, 20, 300, 100, 20, 80},
        {"across 300/20", StrackLage::OverNormalen, 300, 20, 100, 80, 20},
        {"across, train as long", StrackLage::OverNormalen, 60, 40, 100, 60, 40},
        {"before the normal", StrackLage::ForeNormalen, 300, 20, 100, 120, 20},
        {"after the normal", StrackLage::EfterNormalen, 20, 300, 100, 20, 120},
        {"before, train as long", StrackLage::ForeNormalen, 120, 20, 100, 120, 20},
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.namn);
        EXPECT_EQ(RaktFonster(f.lage, {f.start, f.slut}, f.l), (Stracka{f.fonsterStart, f.fonsterSlut}));
    }
}

TEST(MaxNivaFonster, CurvedWindowLiesAroundTheNearestPointOfTheArc) {
    struct Fall {
        const char* namn;
        int form, till;
        float r1, r2, radie;
        int l, start, stopp;
    } fall[] = {
        {"nearest in the middle", 2, 60, 100, 100, 100, 20, 42, 62},
        {"near the start, moved onto the arc", 2, 40, 80, 140, 100, 30, 0, 30},
        {"near the end, moved onto the arc", 2, 60, 150, 100, 100, 100, 44, 144},
        {"nearest at the start", 1, 60, 100, 150, 100, 10, 0, 10},
        // Every position of a half circle around the receiver is equally near:
        // distances equal but for rounding are a tie, and the first one wins.
        {"receiver at the centre of a half circle", 1, 180, 100, 100, 100, 20, 0, 20},
        {"receiver at the centre, a longer train", 1, 180, 37, 37, 37, 50, 0, 50},
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.namn);
        ProjektRec p = TomtProjekt();
        Kurva(p, 1, f.form, f.till, f.r1, f.r2, f.radie);
        p.MaxTagLangd[1] = f.l;
        Spar1 k(p);
        EXPECT_EQ(k.kedja.Fonstret(1).Start, f.start);
        EXPECT_EQ(k.kedja.Fonstret(1).Slut, f.stopp);
    }
}

// ---- Walks ----

TEST(MaxNivaVandring, TrainWalkCrossesSegmentsAndEndsWithTheTrack) {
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

TEST(MaxNivaVandring, SwitchZoneEndsWhereTheWalkLeavesIt) {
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

TEST(MaxNivaVandring, AWalkIsTheEnergySumOfItsElements) {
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

TEST(MaxNivaVandring, GrowthFollowsTheLouderEnd) {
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

TEST(MaxNivaVandring, WindowSlidesOnlyTowardsALouderNeighbour) {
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
TEST(MaxNivaVandring, TheTwoSwitchZoneRules) {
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

// ---- Element level ----

TEST(MaxNivaElement, NearTrackTermOnlyWhenEveryCategoryIsSwedish) {
    struct Fall {
        const char* namn;
        int typ;
        float r;
        double term;
    } fall[] = {
        {"diesel at 50 m", 4, 50, 4.5},
        {"electric at 50 m", 5, 50, 1.5},
        {"diesel at 150 m", 4, 150, 1.5},
        {"electric at 150 m", 5, 150, 0.0},
        {"diesel Y31/32 at 200 m", 8, 200, 0.0},
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.namn);
        ProjektRec p = TomtProjekt();
        Rak(p, 1, 1, 1, 0, 180, f.r);
        p.AntalTag = 2;
        p.TagTyp[1] = f.typ;
        Spar1 svenska(p);
        p.Nationalitet[2] = 0;
        p.TagTyp[2] = 0;
        Spar1 blandade(p);
        const double med = svenska.element.Rak(0, 1, 0, false);
        const double utan = blandade.element.Rak(0, 1, 0, false);
        EXPECT_NEAR(med - utan, f.term, 1e-9);
    }
}

TEST(MaxNivaElement, CurvedElementLiesOnTheStoredCircle) {
    // Concave 60 degree arc with R1 = R2 = R = 100: the receiver is 100 m from
    // both ends, and the element in the middle of the arc is the nearest.
    ProjektRec p = TomtProjekt();
    Kurva(p, 1, 2, 60, 100, 100, 100);
    Spar1 k(p);
    ProjektRec rak = TomtProjekt();
    Rak(rak, 1, 1, 1, 0, 180, 100);
    Spar1 r(rak);
    // With L = AvstandStart = d, the straight element at the normal has the same distance.
    EXPECT_NEAR(k.element.Kurva(1, 0, false), r.element.Rak(0, 1, 0, false), 1e-4);
    EXPECT_GT(k.element.Kurva(1, 100 * std::numbers::pi / 6, false), k.element.Kurva(1, 0, false));
}

// ---- Growth and sliding ----

TEST(MaxNivaPlacering, GrowthTakesTheFrontOnEqualLevels) {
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
}

TEST(MaxNivaPlacering, GrowthTakesTheLouderEndAndFrontOnEqualLevels) {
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

TEST(MaxNivaPlacering, WindowSlidesTowardsTheLouderNeighbour) {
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
        const SparPosition mitt = k.kedja.Mitt(pl);
        EXPECT_EQ(mitt, f.mitt);
        EXPECT_EQ(k.kedja.Segment(mitt.Stracka), f.stracka);
        EXPECT_EQ(k.kedja.Riktning(mitt), f.vinkel);
        // The slid train is walked over its l elements from its rear.
        const auto fore = k.element.AntalElement;
        k.v.PlaceringsNiva(pl.Start, f.l);
        EXPECT_EQ(k.element.AntalElement - fore, f.l);
    }
}

TEST(MaxNivaPlacering, TrainSlidWhollyOntoTheNextSegmentIsWalkedThere) {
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

TEST(MaxNivaPlacering, DirectionOfTheMiddleInWholeDegrees) {
    ProjektRec p = TomtProjekt();
    Rak(p, 1, 1, 1, 0, 180, 10);
    Spar1 k(p);
    const std::pair<int, int> rak[] = {{0, 90}, {-20, 26}, {20, 153}, {-1, 84}, {1, 95}, {-573, 0}};
    for (auto [x, vinkel] : rak) EXPECT_EQ(k.kedja.Riktning({1, x}), vinkel) << x;

    // Convex arc whose receiver is the circle's centre: the angle at the
    // receiver is the central angle.
    ProjektRec kp = TomtProjekt();
    Kurva(kp, 1, 1, 60, 100, 100, 100);
    Spar1 kurva(kp);
    const std::pair<int, int> bage[] = {{0, 0}, {52, 29}, {104, 59}};
    for (auto [a, vinkel] : bage) EXPECT_EQ(kurva.kedja.Riktning({1, a}), vinkel) << a;

    // No distance leaves the range of angles.
    p.VinkelrattAvstand[1] = 0;
    Spar1 noll(p);
    EXPECT_EQ(noll.kedja.Riktning({1, -5}), 0);
    EXPECT_EQ(noll.kedja.Riktning({1, 5}), 180);
    p.VinkelrattAvstand[1] = std::numeric_limits<float>::quiet_NaN();
    Spar1 nan(p);
    const int v = nan.kedja.Riktning({1, 5});
    EXPECT_TRUE(v >= 0 && v <= 180);
}

// The middle of a placement lies as many walking steps from its rear as from
// its front, counting a zero-length segment's one element as the walk does.
TEST(MaxNivaPlacering, MiddleIsHalfTheWalkFromTheRear) {
    ProjektRec p = TomtProjekt();
    Rak(p, 1, 1, 1, 0, 90, 10);
    Rak(p, 2, 1, 2, 135, 135, 10);  // no length
    Rak(p, 3, 1, 3, 90, 180, 10);
    Spar1 k(p);
    ASSERT_EQ(k.kedja.Langd(2), 0);
    const SparPosition bak{1, k.kedja.XSlut(1) - 3};
    for (int steg = 2; steg <= 10; steg += 2) {
        SCOPED_TRACE(steg);
        SparPosition fram = bak, mitt = bak;
        for (int i = 0; i < steg; ++i) fram = k.kedja.Framfor(fram);
        for (int i = 0; i < steg / 2; ++i) mitt = k.kedja.Framfor(mitt);
        const SparPosition m = k.kedja.Mitt({true, bak, fram});
        EXPECT_EQ(m.Stracka, mitt.Stracka);
        EXPECT_EQ(m.X, mitt.X);
    }
}

// ---- The whole calculation ----

struct Korning {
    BerakningsTillstand bt;
    double samv = 0;
    std::vector<int> framsteg;
};

Korning Kor(const ProjektRec& p, Sparning* sp = nullptr, bool fel = false) {
    Korning k;
    k.bt.BerakningsFel = fel;
    LagraKurvor(p, k.bt);
    k.samv = MaxNiva(p, k.bt, sp, [&k](int procent) { k.framsteg.push_back(procent); });
    return k;
}

TEST(MaxNiva, TrackMaximaAreSummedAsEnergies) {
    struct Fall {
        Falt1<double, 4> spar;
        int antal;
        double samv;
    } fall[] = {
        {{{80, 80, 0, 0}}, 2, 83.0103},
        {{{80, 0, 0, 0}}, 2, 80},
        {{{0, 80, 0, 0}}, 2, 80},
        {{{80, 80, 80, 80}}, 3, 84.7712},
        {{{0, 0, 0, 0}}, 4, 0},
    };
    for (const auto& f : fall) EXPECT_NEAR(SamtidigNiva(f.spar, f.antal), f.samv, 5e-5);
    EXPECT_EQ(SamtidigNiva({{80, 0, 0, 0}}, 2), 80.0);
}

TEST(MaxNiva, SimultaneousTrainsAddTheTrackMaxima) {
    ProjektRec p = TomtProjekt();
    Rak(p, 1, 1, 1, 0, 180, 10);
    Rak(p, 2, 2, 1, 0, 180, 10);
    const Korning tva = Kor(p);
    ASSERT_GT(tva.bt.SparResMax[1], 0);
    EXPECT_EQ(tva.bt.SparResMax[1], tva.bt.SparResMax[2]);
    EXPECT_NEAR(tva.samv, tva.bt.SparResMax[1] + 10 * std::log10(2.0), 1e-9);

    // A track without trains is empty and adds nothing.
    p.SparKoppling[1][2] = 0;
    const Korning en = Kor(p);
    EXPECT_EQ(en.bt.SparResMax[2], 0);
    EXPECT_EQ(en.samv, en.bt.SparResMax[1]);
}

TEST(MaxNiva, ConfinedLevelRoundedToTenthsTheOthersNot) {
    ProjektRec p = TomtProjekt();
    Rak(p, 1, 1, 1, 0, 180, 10);
    const Korning k = Kor(p);
    const double hel = k.bt.DelResMaxHel[1];
    ASSERT_GT(hel, 0);
    EXPECT_NE(hel, AvrundaTiondel(hel));
    EXPECT_EQ(k.bt.DelResMax[1], static_cast<float>(AvrundaTiondel(hel)));
    EXPECT_EQ(k.bt.SparResMax[1], static_cast<double>(static_cast<float>(hel)));
    EXPECT_EQ(k.bt.SparResMaxStracka[1], 1);
    EXPECT_EQ(k.bt.SparResMaxVinkel[1], 90);
    EXPECT_TRUE(k.bt.Meddelanden.empty());
}

TEST(MaxNiva, SegmentResultsKeepTheLoudestCategory) {
    ProjektRec p = TomtProjekt();
    Rak(p, 1, 1, 1, 0, 180, 10);
    p.Hastighet[1] = 200;
    const Korning ensam = Kor(p);
    p.AntalTag = 2;
    p.Hastighet[2] = 50;
    const Korning bada = Kor(p);
    EXPECT_EQ(bada.bt.DelResMax[1], ensam.bt.DelResMax[1]);
    EXPECT_EQ(bada.bt.DelResMaxHel[1], ensam.bt.DelResMaxHel[1]);
    EXPECT_EQ(bada.bt.SparResMax[1], ensam.bt.SparResMax[1]);
}

TEST(MaxNiva, EqualTrackMaximumKeepsTheEarlierCategory) {
    // 20 m before the normal, 573 m after it: a 100 m train stands from 20 m
    // before to 80 m after (middle 30 m after: 161 degrees), a 300 m train to
    // 280 m after (middle 130 m after: 175 degrees).
    struct Fall {
        const char* namn;
        int fart1, langd1, fart2, langd2;
        int vinkel;
    } fall[] = {
        {"loud first", 200, 100, 50, 300, 161},
        {"loud second", 50, 300, 200, 100, 161},
        {"long train loud", 200, 300, 50, 100, 175},
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.namn);
        ProjektRec p = TomtProjekt();
        Rak(p, 1, 1, 1, 27, 180, 10);
        p.AntalTag = 2;
        p.Hastighet[1] = f.fart1;
        p.MaxTagLangd[1] = f.langd1;
        p.Hastighet[2] = f.fart2;
        p.MaxTagLangd[2] = f.langd2;
        const Korning k = Kor(p);
        EXPECT_EQ(k.bt.SparResMaxStracka[1], 1);
        EXPECT_EQ(k.bt.SparResMaxVinkel[1], f.vinkel);
    }
}

TEST(MaxNiva, TrainLongerThanItsTrackWarnsOnce) {
    ProjektRec p = TomtProjekt();
    Rak(p, 1, 1, 1, 45, 90, 10);
    Rak(p, 2, 2, 1, 45, 135, 10);
    p.AntalTag = 2;
    p.MaxTagLangd[1] = 15;
    p.MaxTagLangd[2] = 30;
    const Korning k = Kor(p);
    EXPECT_TRUE(k.bt.TagLangreAnSpar);
    ASSERT_EQ(k.bt.Meddelanden.size(), 1u);
    EXPECT_EQ(k.bt.Meddelanden[0], (Meddelande{MeddelandeTyp::Varning, TagLangreAnSparText}));
    // The train still stands on the whole track.
    EXPECT_GT(k.bt.SparResMax[1], 0);

    p.MaxTagLangd[1] = p.MaxTagLangd[2] = 10;
    const Korning kort = Kor(p);
    EXPECT_FALSE(kort.bt.TagLangreAnSpar);
    EXPECT_TRUE(kort.bt.Meddelanden.empty());
}

TEST(MaxNiva, ImpossibleRadiusStopsThePlacements) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Fall {
        const char* namn;
        int till;
        float r1, r2, radie;
    } fall[] = {
        {"chord 25 m, radius 10 m", 180, 12.5f, 12.5f, 10},
        {"radius 0", 60, 10, 10, 0},
        {"no chord", 60, 0, 0, 10},
        {"negative radius", 60, 10, 10, -10},
        {"radius not a number", 60, 10, 10, nan},
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.namn);
        ProjektRec p = TomtProjekt();
        Kurva(p, 1, 2, f.till, f.r1, f.r2, f.radie);
        p.AntalTag = 2;
        const Korning k = Kor(p);
        EXPECT_TRUE(k.bt.BerakningsFel);
        // Once for each category that meets the curve; the curve has no
        // length, so the trains are also longer than the track.
        const Meddelande radie{MeddelandeTyp::Information, FelaktigRadieText};
        const Meddelande langre{MeddelandeTyp::Varning, TagLangreAnSparText};
        EXPECT_EQ(k.bt.Meddelanden, (std::vector<Meddelande>{radie, radie, langre}));
        EXPECT_EQ(k.samv, 0);
        EXPECT_EQ(k.bt.DelResMax[1], 0);
        EXPECT_EQ(k.bt.DelResMaxHel[1], 0);
        EXPECT_EQ(k.bt.SparResMax[1], 0);
    }
}

TEST(MaxNiva, ImpossibleCurveShowsAnExtentOfZeroInTheTrace) {
    ProjektRec p = TomtProjekt();
    Kurva(p, 1, 2, 90, 20, 20, 10);
    TempMapp mapp;
    Sparning sp(false, true, ',', mapp.sokvag());
    Kor(p, &sp);
    const std::string text = skenbrus::test::LasFil(mapp.sokvag() / "_maximal");
    EXPECT_NE(text.find("Fasadreflektion: 0\r\nSträckan börjar vid 0m \r\nSträckan slutar vid 0m\r\n\r\n"),
              std::string::npos)
        << text;
}

TEST(MaxNiva, EarlierCalculationErrorStillShowsTheCurveMessage) {
    ProjektRec p = TomtProjekt();
    Kurva(p, 1, 2, 60, 100, 100, 100);
    const Korning k = Kor(p, nullptr, true);
    EXPECT_EQ(k.bt.Meddelanden,
              (std::vector<Meddelande>{{MeddelandeTyp::Information, FelaktigRadieText}}));
    EXPECT_EQ(k.samv, 0);
    EXPECT_EQ(k.bt.SparResMax[1], 0);

    // The same curve in a clean run is calculated.
    const Korning ren = Kor(p);
    EXPECT_TRUE(ren.bt.Meddelanden.empty());
    EXPECT_GT(ren.bt.DelResMax[1], 0);
}

TEST(MaxNiva, ProgressMovesFromFiftyToHundredPercent) {
    ProjektRec p = TomtProjekt();
    Rak(p, 1, 1, 1, 0, 180, 10);
    Rak(p, 2, 2, 1, 0, 180, 20);
    p.AntalTag = 2;
    p.SparKoppling[2][1] = 0;
    EXPECT_EQ(Kor(p).framsteg, (std::vector<int>{62, 75, 88, 100}));
}

TEST(MaxNiva, TraceFilesAreWrittenOnlyWhenSwitchedOn) {
    ProjektRec p = TomtProjekt();
    Rak(p, 1, 1, 1, 0, 180, 10);
    Rak(p, 2, 1, 2, 27, 180, 30);
    p.AntalTag = 2;

    TempMapp av;
    Sparning spAv(false, false, ',', av.sokvag());
    const Korning utan = Kor(p, &spAv);
    EXPECT_TRUE(fs::is_empty(av.sokvag()));

    TempMapp pa;
    Sparning spPa(false, true, ',', pa.sokvag());
    const Korning med = Kor(p, &spPa);
    EXPECT_FALSE(spPa.MaxOppen());
    for (const char* namn : MaxFiler) EXPECT_TRUE(fs::exists(pa.sokvag() / namn)) << namn;
    EXPECT_FALSE(fs::exists(pa.sokvag() / "_ekvivalent"));

    EXPECT_EQ(med.samv, utan.samv);
    for (int s = 1; s <= 8; ++s) {
        EXPECT_EQ(med.bt.DelResMax[s], utan.bt.DelResMax[s]);
        EXPECT_EQ(med.bt.DelResMaxHel[s], utan.bt.DelResMaxHel[s]);
    }
    for (int t = 1; t <= 4; ++t) {
        EXPECT_EQ(med.bt.SparResMax[t], utan.bt.SparResMax[t]);
        EXPECT_EQ(med.bt.SparResMaxStracka[t], utan.bt.SparResMaxStracka[t]);
        EXPECT_EQ(med.bt.SparResMaxVinkel[t], utan.bt.SparResMaxVinkel[t]);
    }

    std::vector<std::string> vantat = {
        "***** SPÅR 1 *****", "", "***** TÅG 1 *****", "Total tåglängd: 1000",
        "Tågets längd: 100", "Hastighet: 100", "Tågtyp: 5", "", "***** STRÄCKA 1 *****"};
    auto huvud = SegmentHuvudRader(p, 1, ',');
    huvud.pop_back();
    vantat.insert(vantat.end(), huvud.begin(), huvud.end());
    vantat.insert(vantat.end(), {"Sträckan börjar 573m före normalen",
                                 "Sträckan slutar 573m efter normalen", "",
                                 "***** STRÄCKA 2 *****"});
    const auto rader = Rader(pa.sokvag() / "_maximal");
    ASSERT_GE(rader.size(), vantat.size());
    EXPECT_EQ(std::vector<std::string>(rader.begin(), rader.begin() + static_cast<long>(vantat.size())),
              vantat);
    for (const char* namn : {"_maximallD", "_maximallA", "_maximallG", "_maximallS"}) {
        const auto term = Rader(pa.sokvag() / namn);
        ASSERT_GE(term.size(), 4u) << namn;
        EXPECT_EQ(term[0], "***** SPÅR 1 *****") << namn;
        EXPECT_EQ(term[2], "***** FULL TÅGLÄNGD *****") << namn;
        EXPECT_EQ(term[3], "***** STRÄCKA 1 *****") << namn;
    }
    // Windows of both segments, and the summaries of both walks.
    const auto har = [&rader](const std::string& text) {
        return std::find(rader.begin(), rader.end(), text) != rader.end();
    };
    EXPECT_TRUE(har("***** STRÄCKA 1 (full tåglängd) *****"));
    EXPECT_TRUE(har("***** STRÄCKA 2 (tåglängd ej längre än sträckan) *****"));
    EXPECT_TRUE(har("Sträcka 1: " + FormatF(med.bt.DelResMaxHel[1], ',')));
    EXPECT_TRUE(har("Sträcka 2: " + FormatF(med.bt.DelResMax[2], ',')));
}

TEST(SegmentHuvud, LinesOfStraightAndCurvedSegments) {
    ProjektRec p = TomtProjekt();
    Rak(p, 1, 1, 1, 10, 170, 12.3f);
    p.MarkKalla[1] = 0.5f;
    p.MarkMottagare[1] = 1;
    p.Bankorrektion[1] = 2;
    p.FasadKorrektion = 1;
    EXPECT_EQ(SegmentHuvudRader(p, 1, ','),
              (std::vector<std::string>{
                  "Sträckform: Rak", "Vinkelområde: 10-170",
                  "Vinkelrätt mottagaravstånd: 12,3000001907349", "Marktyp källdel: 0,5",
                  "Marktyp mottagardel: 1", "Marktyp mellandel: 0",
                  "Bankorrektion: Bro utan ballast (6dB)", "Fasadreflektion: 1", ""}));

    Kurva(p, 2, 2, 60, 100, 150.5f, 80);
    p.Bankorrektion[2] = 7;
    p.StrackForm[2] = 5;
    EXPECT_EQ(SegmentHuvudRader(p, 2, '.'),
              (std::vector<std::string>{"Vinkelområde: 0-60", "Mottagaravstånd startpunkt: 100",
                                        "Mottagaravstånd slutpunkt: 150.5", "Radie: 80",
                                        "Marktyp källdel: 0", "Marktyp mottagardel: 0",
                                        "Marktyp mellandel: 0", "Fasadreflektion: 1", ""}));
}

}  // namespace
}  // namespace skenbrus
