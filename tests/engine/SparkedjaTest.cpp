// The track chain: extents, windows, coordinates, middle and direction.
#include "engine/Sparkedja.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

#include "support/MaxFixtur.h"

namespace skenbrus {
namespace {

using namespace skenbrus::test;

// ---- Segment extent ----

TEST(Sparkedja, StraightAndCurvedExtents) {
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

TEST(Sparkedja, SegmentsAreChainedByOrderOnTheirTrack) {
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

TEST(SparkedjaFonster, TrainStandsAgainstTheEndNearestTheNormal) {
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

TEST(SparkedjaFonster, CurvedWindowLiesAroundTheNearestPointOfTheArc) {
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


TEST(SparkedjaMitt, DirectionOfTheMiddleInWholeDegrees) {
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
TEST(SparkedjaMitt, MiddleIsHalfTheWalkFromTheRear) {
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
        const SparPosition m = k.kedja.Mitt({true, bak, fram}, steg);
        EXPECT_EQ(m.Stracka, mitt.Stracka);
        EXPECT_EQ(m.X, mitt.X);
        EXPECT_EQ(k.kedja.Element(bak, steg), steg);
    }

    // A rear on the segment without length, on its start or one metre
    // before its end as a step back puts it, stands before its one element:
    // a train of 4 walks it and 3 metres of segment 3, its middle 1 m after
    // the normal.
    const SparPosition tillbaka = k.kedja.Bakom({3, k.kedja.XStart(3)});
    ASSERT_EQ(tillbaka, (SparPosition{2, k.kedja.XSlut(2) - 1}));
    for (const SparPosition& rear : {tillbaka, SparPosition{2, k.kedja.XStart(2)}}) {
        SCOPED_TRACE(rear.X);
        const auto fore = k.element.AntalElement;
        k.v.PlaceringsNiva(rear, 4);
        EXPECT_EQ(k.element.AntalElement - fore, 4);
        EXPECT_EQ(k.kedja.Element(rear, 4), 4);
        EXPECT_EQ(k.kedja.Mitt({true, rear, {3, 3}}, 4), (SparPosition{3, 1}));
    }
    // Fewer elements where the track ends; none from its far end.
    EXPECT_EQ(k.kedja.Element({3, 570}, 10), 3);
    EXPECT_EQ(k.kedja.Element({3, 573}, 10), 0);
}

}  // namespace
}  // namespace skenbrus
