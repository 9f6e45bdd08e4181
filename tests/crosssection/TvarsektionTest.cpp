/*
 * Checks the cross-section model behind a noise profile: direction factors, screen heights, line
 * of sight, and editing of profile points. Profil builds a one-segment record, a
 * TvarsektionsModell works on it, and the helpers read distances, heights and types back so that a
 * whole profile is compared at once. The record holds stored distances along the normal, while the
 * model holds the displayed ones, equal to stored distance times Skala. Displayed values must
 * therefore be refreshed by UppdateraVisning, ValjBerLinje or Oppna before a point is edited, and
 * RFaktor must run before a line that depends on its factors is chosen. Refused edits are checked
 * by comparing the record with an earlier copy.
 */
#include "crosssection/Tvarsektion.h"
#include "engine/Harledda.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

namespace skenbrus {
namespace {

struct Punkt {
    float avst;
    float hojd;
};

// A default Skarm has typ 0, which means no screen: BeraknaSkarmMarkHojd then leaves the record
// alone, and Siktkontroll judges the direct line only.
struct Skarm {
    int typ = 0;
    float avst = 0;
    float kron = 0;
};

// A straight segment 1 whose profile runs through the given points; the first
// is the track centre, the last the receiver.
ProjektRec Profil(const std::vector<Punkt>& punkter, float mottagarHojd = 2.0f, Skarm skarm = {}) {
    // Value-initialised, so entries beyond the last point start at zero; the Flytta test compares
    // one such entry with the displayed distances.
    ProjektRec p{};
    const int s = 1;
    const int n = static_cast<int>(punkter.size());
    // Record arrays count from 1 and the vector from 0, hence q - 1. The list must not be empty,
    // since front() and back() are read below.
    for (int q = 1; q <= n; ++q) {
        p.BPAvst[s][q] = punkter[q - 1].avst;
        p.BPHojd[s][q] = punkter[q - 1].hojd;
        p.BPTyp[s][q].satt(q == 1 ? "SM" : q == n ? "MT" : "BP");
    }
    p.BPAntal[s] = n;
    p.SparHojd[s] = punkter.front().hojd;
    p.MottagarMarkHojd[s] = punkter.back().hojd;
    // The receiver distance is taken from the last point, so record and profile agree from the
    // start. Tests that need them to differ overwrite it afterwards.
    p.VinkelrattAvstand[s] = punkter.back().avst;
    // Indexed by something other than the segment; all eight entries get the same height, so a
    // test does not depend on which one the model reads.
    for (int t = 1; t <= 8; ++t) p.MottagarHojd[t] = mottagarHojd;
    p.SkarmTyp[s] = skarm.typ;
    p.SkarmAvst[s] = skarm.avst;
    p.SkarmKronHojd[s] = skarm.kron;
    return p;
}

// Compares bytes, not values, so a change in any field of any segment shows, including entries
// beyond BPAntal. It is meant for a record against its own earlier copy.
bool Lika(const ProjektRec& a, const ProjektRec& b) {
    return std::memcmp(&a, &b, sizeof(ProjektRec)) == 0;
}

// Reads only the BPAntal points in use, so a comparison with a vector literal also checks the
// point count.
std::vector<float> Avstand(const ProjektRec& p) {
    std::vector<float> v;
    for (int q = 1; q <= p.BPAntal[1]; ++q) v.push_back(p.BPAvst[1][q]);
    return v;
}

std::vector<float> Hojder(const ProjektRec& p) {
    std::vector<float> v;
    for (int q = 1; q <= p.BPAntal[1]; ++q) v.push_back(p.BPHojd[1][q]);
    return v;
}

std::string Typer(const ProjektRec& p) {
    std::string t;
    for (int q = 1; q <= p.BPAntal[1]; ++q) t += std::string(p.BPTyp[1][q].vy()) + " ";
    return t;
}

// "SM BP ... BP MT " for a profile of n points.
std::string Ordnad(int n) {
    std::string t = "SM ";
    for (int q = 2; q < n; ++q) t += "BP ";
    return t + "MT ";
}

// For an entry just past the end after a point has gone: the removal must clear the vacated slot
// and not merely lower BPAntal.
void ForvantaRensad(const ProjektRec& p, int q) {
    EXPECT_EQ(p.BPAvst[1][q], 0.0f) << "entry " << q;
    EXPECT_EQ(p.BPHojd[1][q], 0.0f) << "entry " << q;
    EXPECT_TRUE(p.BPTyp[1][q].lika("")) << "entry " << q;
}

// Takes the angle from the normal, in degrees, and narrows to float because the model's factors
// are floats. The absolute value makes the side of the normal irrelevant.
float Cos(double grader) {
    return static_cast<float>(std::fabs(std::cos(grader * std::numbers::pi / 180)));
}

// Direction factors ---------------------------------------------------------

TEST(RFaktor, FactorsOfTheTwoCalculationLines) {
    struct Fall {
        int fran, till;
        float ekv, max;
    };
    // The normal lies at 90 degrees. The max factor uses the angle nearest to it: 1 when 90 is
    // inside the range, and for 100..140 the edge 100, so Cos(10). The equivalent factor uses the
    // middle of the range when it lies on one side: 100..140 gives 120, so Cos(30). When the range
    // spans the normal, it uses half of the wider side: 60..100 has 30 degrees below and 10 above,
    // giving Cos(15).
    const Fall fall[] = {
        {30, 150, Cos(30), 1.0f},  {150, 30, Cos(30), 1.0f}, {100, 140, Cos(30), Cos(10)},
        {90, 120, Cos(15), 1.0f},  {0, 180, Cos(45), 1.0f},  {40, 80, Cos(30), Cos(10)},
        {60, 100, Cos(15), 1.0f},
    };
    for (const Fall& f : fall) {
        ProjektRec p{};
        p.VinkelFran[3] = f.fran;
        p.VinkelTill[3] = f.till;
        TvarsektionsModell m;  // current segment 1: the segment argument decides
        m.RFaktor(p, 3);
        EXPECT_FLOAT_EQ(m.EkvFaktor, f.ekv) << f.fran << ".." << f.till;
        EXPECT_FLOAT_EQ(m.MaxFaktor, f.max) << f.fran << ".." << f.till;
        double e = 0, x = 0;
        m.outRFaktor(e, x);
        // Exact equality is right here, because widening a float to double loses nothing.
        EXPECT_EQ(e, static_cast<double>(m.EkvFaktor));
        EXPECT_EQ(x, static_cast<double>(m.MaxFaktor));
    }
}

TEST(RFaktor, EqualAnglesKeepThePreviousFactors) {
    ProjektRec p{};
    TvarsektionsModell m;
    p.VinkelFran[1] = 100;
    p.VinkelTill[1] = 140;
    m.RFaktor(p);
    // A range of zero width says nothing about direction, so the factors of 100..140 must remain:
    // middle 120 gives Cos(30), nearest edge 100 gives Cos(10).
    p.VinkelFran[1] = p.VinkelTill[1] = 70;
    m.RFaktor(p);
    EXPECT_FLOAT_EQ(m.EkvFaktor, Cos(30));
    EXPECT_FLOAT_EQ(m.MaxFaktor, Cos(10));
}

// Effective screen heights --------------------------------------------------

// Flat ground at 0, receiver 2 m above it at 100 m, crest 3 m high at 50 m.
ProjektRec HalvvagsSkarm() {
    ProjektRec p = Profil({{0, 0}, {100, 0}}, 2.0f, {1, 50, 3});
    p.SkarmMarkHojd[1] = 0;
    return p;
}

TEST(SkarmEffekt, EffectiveHeightsForDirectionFactors) {
    // e1 = 0.9 − 1.5625·f (band-1 source, allowance along the line),
    // e2 = 0.1875 (band-4 source, allowance along the normal).
    struct Fall {
        double f, min, max;
    };
    // The results come back sorted, not tied to a source. At f = 0.5 the first height is 0.9 -
    // 0.78125 = 0.11875, below 0.1875; at f = 0 it is 0.9 and becomes the larger, so the two
    // change places.
    const Fall fall[] = {{1.0, -0.6625, 0.1875}, {0.5, 0.11875, 0.1875}, {0.0, 0.1875, 0.9}};
    const ProjektRec p = HalvvagsSkarm();
    for (const Fall& f : fall) {
        // Starting at 99 shows that both outputs are written.
        double lo = 99, hi = 99;
        TvarsektionsModell::SkarmEffekt(p, 1, f.f, lo, hi);
        EXPECT_NEAR(lo, f.min, 1e-12) << "f = " << f.f;
        EXPECT_NEAR(hi, f.max, 1e-12) << "f = " << f.f;
    }
}

TEST(SkarmEffekt, CurvedSegmentUsesTheStartDistance) {
    ProjektRec p = HalvvagsSkarm();
    p.StrackForm[1] = 1;
    // The normal distance of 40 would put the receiver in front of the screen at 50. The results
    // equal those of the straight case at 100 m, so AvstandStart must have been used.
    p.VinkelrattAvstand[1] = 40;
    p.AvstandStart[1] = 100;
    double lo = 0, hi = 0;
    TvarsektionsModell::SkarmEffekt(p, 1, 1.0, lo, hi);
    EXPECT_NEAR(lo, -0.6625, 1e-12);
    EXPECT_NEAR(hi, 0.1875, 1e-12);
}

TEST(SkarmEffekt, NoReceiverDistanceGivesZero) {
    ProjektRec p = HalvvagsSkarm();
    // With no distance there is no sight line to measure against; both outputs must be set to zero
    // instead of keeping 99 or coming from a division by zero.
    p.VinkelrattAvstand[1] = 0;
    double lo = 99, hi = 99;
    TvarsektionsModell::SkarmEffekt(p, 1, 1.0, lo, hi);
    EXPECT_EQ(lo, 0.0);
    EXPECT_EQ(hi, 0.0);
}

// Ground level at the screen ------------------------------------------------

TEST(BeraknaSkarmMarkHojd, HeightAtPointOrInterpolated) {
    struct Fall {
        float skarmAvst, hojd;
    };
    // A screen at 40 lies halfway between (20, 2) and (60, 4), giving 3; one at 80 lies halfway
    // down to (100, 0), giving 2. The ends 0 and 100 count as inside the profile.
    const Fall fall[] = {{20, 2}, {40, 3}, {50, 3.5f}, {80, 2}, {100, 0}, {0, 0}};
    for (const Fall& f : fall) {
        ProjektRec p = Profil({{0, 0}, {20, 2}, {60, 4}, {100, 0}}, 2.0f, {2, f.skarmAvst, 3});
        // An impossible start value, so that the cases expecting 0 prove that a height was
        // written.
        p.SkarmMarkHojd[1] = -7;
        TvarsektionsModell::BeraknaSkarmMarkHojd(p, 1);
        EXPECT_FLOAT_EQ(p.SkarmMarkHojd[1], f.hojd) << "screen at " << f.skarmAvst;
        EXPECT_EQ(p.SkarmTyp[1], 2);
    }
}

TEST(BeraknaSkarmMarkHojd, ScreenBeforePointOneIsDropped) {
    // The profile starts at 5 and the screen stands at 4, so no ground exists under it. The type
    // is set to 0 and the ground level keeps its old value.
    ProjektRec p = Profil({{5, 1}, {20, 2}, {100, 0}}, 2.0f, {1, 4, 3});
    p.SkarmMarkHojd[1] = 0.5f;
    TvarsektionsModell::BeraknaSkarmMarkHojd(p, 1);
    EXPECT_EQ(p.SkarmTyp[1], 0);
    EXPECT_EQ(p.SkarmMarkHojd[1], 0.5f);
}

TEST(BeraknaSkarmMarkHojd, WithoutScreenNothingChanges) {
    ProjektRec p = Profil({{0, 1}, {100, 0}});
    p.SkarmMarkHojd[1] = 0.5f;
    const ProjektRec fore = p;
    TvarsektionsModell::BeraknaSkarmMarkHojd(p, 1);
    EXPECT_TRUE(Lika(p, fore));
}

TEST(BeraknaSkarmMarkHojd, CoincidentPointsGiveAFiniteHeight) {
    // A profile whose points all lie at 0 (no receiver distance yet).
    ProjektRec p = Profil({{0, 1}, {0, 3}}, 2.0f, {1, 5, 2});
    TvarsektionsModell::BeraknaSkarmMarkHojd(p, 1);
    EXPECT_EQ(p.SkarmMarkHojd[1], 1.0f);
}

// Mean height of the middle part --------------------------------------------

TEST(BeraknaMedelHojd, LengthWeightedMeanOfTheMiddlePart) {
    // Receiver height 1: source part 0..15 m, receiver part 70..100 m.
    struct Fall {
        const char* namn;
        std::vector<Punkt> punkter;
        float medel;
    };
    // In the first case the middle part is 15..70, which is 55 m long: 5 · 1.75 + 40 · 3 + 10 ·
    // 3.5 = 163.75. In the last case the receiver part reaches back 30 m from 40 to 10, past the
    // end of the source part at 15, so nothing is left to average and the mean is 0.
    const Fall fall[] = {
        // 15..20 averages 1.75, 20..60 averages 3, 60..70 averages 3.5.
        {"pieces crossing both ends", {{0, 0}, {20, 2}, {60, 4}, {100, 0}}, 163.75f / 55},
        // One piece covers the middle part; its height at 42.5 m.
        {"one piece over the whole part", {{0, 0}, {100, 10}}, 4.25f},
        {"no middle part", {{0, 5}, {40, 5}}, 0.0f},
    };
    for (const Fall& f : fall) {
        const ProjektRec p = Profil(f.punkter, 1.0f);
        TvarsektionsModell m;
        // Must be overwritten in every case, also when the middle part is missing.
        m.MedelHojdMellan = 99;
        m.UppdateraVisning(p);
        m.BeraknaMedelHojd(p);
        EXPECT_NEAR(m.MedelHojdMellan, f.medel, 1e-5) << f.namn;
    }
}

// Line of sight -------------------------------------------------------------

TEST(Siktkontroll, VerdictOnThePixelGrid) {
    // Receiver 2 m above ground 0 at 100 m, source 0.5 m above the track centre;
    // a screen stands on ground 0.
    struct Fall {
        const char* namn;
        std::vector<Punkt> punkter;
        Skarm skarm;
        int status;
    };
    // Status 0 is clear, 4 is ground above the direct line without a screen, and 3 the same with a
    // screen too low to matter. With an effective screen the line is split at the crest: 1 is
    // ground above the source side, 2 above the receiver side. With the crest at (60, 4) the
    // source line is at 2.25 m at 30 m, so ground at 3 gives 1. With the crest at (30, 4) the
    // receiver line is at about 3.14 m at 60 m, so ground at 3.5 gives 2.
    const Fall fall[] = {
        {"clear, no screen", {{0, 0}, {50, 0}, {100, 0}}, {}, 0},
        {"above the line, no screen", {{0, 0}, {50, 3}, {100, 0}}, {}, 4},
        {"clear, screen below the line", {{0, 0}, {50, 0}, {100, 0}}, {1, 30, 0.5f}, 0},
        {"above the line, screen below it", {{0, 0}, {30, 0}, {50, 3}, {100, 0}}, {1, 30, 0.5f}, 3},
        {"clear, effective screen", {{0, 0}, {30, 0}, {60, 0}, {100, 0}}, {1, 50, 4}, 0},
        {"above source to crest", {{0, 0}, {30, 3}, {60, 0}, {100, 0}}, {1, 60, 4}, 1},
        {"above crest to receiver", {{0, 0}, {30, 0}, {60, 3.5f}, {100, 0}}, {2, 30, 4}, 2},
        {"later point wins", {{0, 0}, {30, 3}, {45, 0}, {60, 3.5f}, {100, 0}}, {1, 45, 4}, 2},
    };
    for (const Fall& f : fall) {
        ProjektRec p = Profil(f.punkter, 2.0f, f.skarm);
        TvarsektionsModell::BeraknaSkarmMarkHojd(p, 1);
        TvarsektionsModell m;
        // A value outside the verdicts, so a clear profile must also store its 0 and not just
        // return it.
        m.SiktStatus = 9;
        EXPECT_EQ(m.Siktkontroll(p), f.status) << f.namn;
        EXPECT_EQ(m.SiktStatus, f.status) << f.namn;
    }
}

TEST(Siktkontroll, DrawingCoordinates) {
    // Heights 0..4 m map to rows 160..60; the source at 0.5 m lies 12.5 rows
    // up, rounded to the even 12.
    const ProjektRec p = Profil({{0, 0}, {30, 3}, {100, 0}}, 2.0f, {1, 60, 4});
    TvarsektionsModell m;
    const Profilbild b = m.Bild(p);
    EXPECT_EQ(b.ymin, 0.0f);
    EXPECT_EQ(b.ymax, 4.0f);
    EXPECT_EQ(b.ySrc, 148);
    EXPECT_EQ(b.yRcv, 110);
    EXPECT_EQ(b.xScr, 350);
    EXPECT_EQ(b.yScr, 60);
    EXPECT_TRUE(b.SkarmEffektiv);
    EXPECT_EQ(b.X(0), 50);
    EXPECT_EQ(b.X(100), 550);
}

TEST(Siktkontroll, DegenerateProfilesGiveAVerdict) {
    // No receiver distance; heights so large that the height range vanishes
    // in Single precision.
    const ProjektRec utanAvstand = Profil({{0, 0}, {0, 1}}, 2.0f, {1, 0, 1});
    // Near 1e9 neighbouring floats are 64 apart, so the source's 0.5 m is lost in the sum and the
    // highest and lowest heights become equal.
    const ProjektRec utanSpann = Profil({{0, 1e9f}, {50, 1e9f}, {100, 1e9f}}, 0.0f);
    for (const ProjektRec* p : {&utanAvstand, &utanSpann}) {
        TvarsektionsModell m;
        EXPECT_EQ(m.Siktkontroll(*p), 0);
        const Profilbild b = m.Bild(*p);
        EXPECT_TRUE(std::isfinite(b.Hlos));
    }
    TvarsektionsModell m;
    EXPECT_EQ(m.Bild(utanAvstand).xScr, 0);
}

// Inserting breakpoints -----------------------------------------------------

class Brytpunkt : public ::testing::Test {
protected:
    void SetUp() override {
        // The profile comes first, since the displayed distances are derived from it, and new
        // points are matched against those.
        p = Profil({{0, 0}, {40, 1}, {100, 3}});
        m.UppdateraVisning(p);
    }
    ProjektRec p;
    TvarsektionsModell m;
};

TEST_F(Brytpunkt, InsertsInOrder) {
    EXPECT_EQ(m.NyBrytpunkt(p, 70, 2), NyPunkt::Infogad);
    EXPECT_EQ(Avstand(p), (std::vector<float>{0, 40, 70, 100}));
    EXPECT_EQ(Hojder(p), (std::vector<float>{0, 1, 2, 3}));
    EXPECT_EQ(Typer(p), Ordnad(4));
    EXPECT_EQ(m.VisAvst[3], 70.0f);
    EXPECT_EQ(m.VisAvst[4], 100.0f);
}

TEST_F(Brytpunkt, SameDisplayedDistanceOnlyChangesHeight) {
    // Distances are matched to one decimal: 40.04 and 39.96 both show as 40.0, so the existing
    // point keeps its stored 40 and takes only the new height.
    for (float a : {40.04f, 39.96f, 40.0f}) {
        ProjektRec q = p;
        EXPECT_EQ(m.NyBrytpunkt(q, a, 7), NyPunkt::HojdAndrad) << a;
        EXPECT_EQ(Avstand(q), (std::vector<float>{0, 40, 100})) << a;
        EXPECT_EQ(Hojder(q), (std::vector<float>{0, 7, 3})) << a;
    }
}

TEST_F(Brytpunkt, RefusedAtZeroAndAtOrBeyondTheReceiver) {
    const ProjektRec fore = p;
    // Rounding to one decimal also decides the limits: 0.04 becomes 0.0 and 99.96 becomes 100.0,
    // so both land on a fixed end point and are refused.
    for (float a : {0.0f, 0.04f, -3.0f, 100.0f, 99.96f, 150.0f}) {
        EXPECT_EQ(m.NyBrytpunkt(p, a, 2), NyPunkt::Avvisad) << a;
        EXPECT_TRUE(Lika(p, fore)) << a;
    }
}

TEST_F(Brytpunkt, FullProfileRefusesANewPoint) {
    std::vector<Punkt> punkter;
    for (int q = 0; q < MaxPunkter; ++q) punkter.push_back({static_cast<float>(q * 10), 0});
    p = Profil(punkter);
    m.UppdateraVisning(p);
    const ProjektRec fore = p;
    // The distance 15 falls between two points and would need a slot. The edit at 20 below hits
    // point 3 and needs none, so a match must be looked for before the profile is called full.
    EXPECT_EQ(m.NyBrytpunkt(p, 15, 2), NyPunkt::Full);
    EXPECT_TRUE(Lika(p, fore));
    // A point at an existing distance only changes a height.
    EXPECT_EQ(m.NyBrytpunkt(p, 20, 2), NyPunkt::HojdAndrad);
    EXPECT_EQ(p.BPAntal[1], MaxPunkter);
    EXPECT_EQ(p.BPHojd[1][3], 2.0f);
}

TEST_F(Brytpunkt, DistanceAlongACalculationLineIsStoredAlongTheNormal) {
    p.VinkelFran[1] = 30;
    p.VinkelTill[1] = 150;
    // ValjBerLinje takes its scale from the factors, so they must be computed first. For 30..150
    // the factor is Cos(30) = 0.8660, and 11.547 · 0.8660 gives the stored 10.
    m.RFaktor(p);
    m.ValjBerLinje(p, LinjeEkvivalent);
    EXPECT_EQ(m.NyBrytpunkt(p, 11.547f, 2), NyPunkt::Infogad);
    EXPECT_NEAR(p.BPAvst[1][2], 10.0f, 1e-4);
}

// Deleting breakpoints ------------------------------------------------------

TEST(TaBortBrytpunkt, DeletesOnlyBreakpoints) {
    ProjektRec p = Profil({{0, 0}, {20, 1}, {40, 2}, {100, 3}});
    TvarsektionsModell m;
    m.UppdateraVisning(p);
    EXPECT_TRUE(m.TaBortBrytpunkt(p, 2));
    EXPECT_EQ(Avstand(p), (std::vector<float>{0, 40, 100}));
    EXPECT_EQ(Hojder(p), (std::vector<float>{0, 2, 3}));
    EXPECT_EQ(Typer(p), Ordnad(3));
    ForvantaRensad(p, 4);
    EXPECT_EQ(m.VisAvst[3], 100.0f);

    const ProjektRec fore = p;
    // After the deletion three points remain, so 1 is the track centre and 3 the receiver, which
    // may not be deleted; 0, 4 and 34 are not points of the profile.
    for (int pt : {1, 3, 0, 4, 34}) {
        EXPECT_FALSE(m.TaBortBrytpunkt(p, pt)) << pt;
        EXPECT_TRUE(Lika(p, fore)) << pt;
    }
}

// Moving points -------------------------------------------------------------

class Flytta : public ::testing::Test {
protected:
    void SetUp() override {
        p = Profil({{0, 0}, {20, 1}, {40, 2}, {60, 3}, {100, 4}});
        m.UppdateraVisning(p);
    }
    ProjektRec p;
    TvarsektionsModell m;
};

TEST_F(Flytta, PointMovesAndKeepsItsHeight) {
    struct Fall {
        const char* namn;
        int pt;
        float v;
        std::vector<float> avst, hojd;
    };
    // A move re-sorts the profile, and the height travels with the point. Point 4 at (60, 3) moved
    // to 10 becomes entry 2. Moved onto 20 it replaces the point there: its height 3 stays, the
    // old height 1 goes, and the count falls to four.
    const Fall fall[] = {
        {"in place", 3, 45, {0, 20, 45, 60, 100}, {0, 1, 2, 3, 4}},
        {"towards the track", 4, 10, {0, 10, 20, 40, 100}, {0, 3, 1, 2, 4}},
        {"towards the receiver", 2, 50, {0, 40, 50, 60, 100}, {0, 2, 1, 3, 4}},
        {"past every breakpoint", 2, 80, {0, 40, 60, 80, 100}, {0, 2, 3, 1, 4}},
        {"onto a point towards the track", 4, 20, {0, 20, 40, 100}, {0, 3, 2, 4}},
        {"onto a point towards the receiver", 2, 60, {0, 40, 60, 100}, {0, 2, 1, 4}},
    };
    for (const Fall& f : fall) {
        // Restores the five-point profile and its displayed distances, so no case builds on the
        // one before.
        SetUp();
        EXPECT_TRUE(m.FlyttaPunkt(p, f.pt, f.v)) << f.namn;
        EXPECT_EQ(Avstand(p), f.avst) << f.namn;
        EXPECT_EQ(Hojder(p), f.hojd) << f.namn;
        const int n = static_cast<int>(f.avst.size());
        EXPECT_EQ(Typer(p), Ordnad(n)) << f.namn;
        if (n < 5) ForvantaRensad(p, 5);
        // The scale is 1, so displayed and stored distances match exactly. Running to 6 also
        // covers slots past the end, where an old displayed value could linger after a merge.
        for (int q = 1; q <= 6; ++q) EXPECT_EQ(m.VisAvst[q], p.BPAvst[1][q]) << f.namn;
    }
}

TEST_F(Flytta, RefusedOutsideTheProfileOrForTheFixedPoints) {
    struct Fall {
        int pt;
        float v;
    };
    // The limits themselves are refused, 0 and 100 as well as values beyond them. Points 1 and 5
    // are the fixed ends, and 0 and 6 do not exist.
    const Fall fall[] = {{3, 0}, {3, 100}, {3, -5}, {3, 120}, {1, 10}, {5, 50}, {0, 10}, {6, 10}};
    const ProjektRec fore = p;
    for (const Fall& f : fall) {
        EXPECT_FALSE(m.FlyttaPunkt(p, f.pt, f.v)) << f.pt << " to " << f.v;
        EXPECT_TRUE(Lika(p, fore)) << f.pt << " to " << f.v;
    }
}

TEST_F(Flytta, PasteInAnEditorRoundsOnlyAPointThatKeepsItsPlace) {
    struct Fall {
        bool tiondel;
        int pt;
        float v;
        int dit;
        float lagrad;
    };
    // Point 3 moved to 45.04 stays entry 3, so the rounding variant stores 45.0. Point 2 moved to
    // 50.04 passes the one at 40 and becomes entry 3, and then even that variant stores the full
    // value.
    const Fall fall[] = {
        {true, 3, 45.04f, 3, 45.0f},
        {false, 3, 45.04f, 3, 45.04f},
        {true, 2, 50.04f, 3, 50.04f},
    };
    for (const Fall& f : fall) {
        SetUp();
        EXPECT_TRUE(f.tiondel ? m.FlyttaPunktTiondel(p, f.pt, f.v) : m.FlyttaPunkt(p, f.pt, f.v));
        EXPECT_EQ(p.BPAvst[1][f.dit], f.lagrad) << f.v;
    }
}

TEST_F(Flytta, DisplayedDistanceIsDividedByTheScale) {
    p.StrackForm[1] = 1;
    p.AvstandStart[1] = 100;
    p.AvstandSlut[1] = 200;
    // The end position's scale is 200 / 100 = 2, so the stored 40 shows as 80, and a move to a
    // displayed 90 stores 45.
    m.ValjBerLinje(p, LinjeSlut);
    ASSERT_EQ(m.VisAvst[3], 80.0f);
    EXPECT_TRUE(m.FlyttaPunkt(p, 3, 90));
    EXPECT_EQ(p.BPAvst[1][3], 45.0f);
}

TEST_F(Flytta, ReceiverPointSurvivesAMoveJustShortOfIt) {
    // Along a calculation line the displayed distance is rounded to Single:
    // the value just below the receiver's 260.96466 divides back to 257.
    p = Profil({{0, 0}, {20, 1}, {40, 2}, {60, 3}, {257, 4}});
    p.VinkelFran[1] = 100;
    p.VinkelTill[1] = 140;
    m.RFaktor(p);
    m.ValjBerLinje(p, LinjeMax);
    float v = m.VisAvst[5];
    // Each pass takes the next smaller float and a fresh copy of record and model. The move's
    // return value is left open: it may be refused or carried out, but the receiver must stay the
    // last of five points at exactly 257, and not be merged away as an ordinary breakpoint would.
    for (int steg = 0; steg < 16; ++steg) {
        v = std::nextafter(v, 0.0f);
        ProjektRec q = p;
        TvarsektionsModell mq = m;
        mq.FlyttaPunkt(q, 2, v);
        EXPECT_EQ(q.BPAntal[1], 5) << v;
        EXPECT_EQ(Typer(q), Ordnad(5)) << v;
        EXPECT_EQ(q.BPAvst[1][5], 257.0f) << v;
    }
}

// Calculation line and opening ----------------------------------------------

TEST(ValjBerLinje, ScaleOfTheChosenLine) {
    struct Fall {
        int linje;
        float skala;
    };
    // The factor lines divide by their factor, since a slanting path is longer than the normal.
    // The end position gives 150 / 100 = 1.5. The segment here is straight, so ValjBerLinje itself
    // does not reject the two position lines.
    const Fall fall[] = {{LinjeVinkelratt, 1.0f},
                         {LinjeEkvivalent, 1.0f / Cos(30)},
                         {LinjeMax, 1.0f / Cos(10)},
                         {LinjeStart, 1.0f},
                         {LinjeSlut, 1.5f}};
    for (const Fall& f : fall) {
        ProjektRec p = Profil({{0, 0}, {40, 1}, {100, 3}}, 2.0f, {1, 20, 2});
        p.VinkelFran[1] = 100;
        p.VinkelTill[1] = 140;
        p.AvstandStart[1] = 100;
        p.AvstandSlut[1] = 150;
        TvarsektionsModell m;
        m.RFaktor(p);
        m.ValjBerLinje(p, f.linje);
        EXPECT_FLOAT_EQ(m.Skala, f.skala) << f.linje;
        EXPECT_EQ(p.BerLinje[1], f.linje);
        EXPECT_EQ(m.VisAvst[2], 40.0f * m.Skala) << f.linje;
        EXPECT_EQ(m.VisSkarmAvst[1], 20.0f * m.Skala) << f.linje;
    }
}

TEST(ValjBerLinje, EndPositionWithoutStartDistanceKeepsAFiniteScale) {
    ProjektRec p = Profil({{0, 0}, {100, 3}});
    // AvstandStart is still zero, so the ratio of end to start has no value; a scale of 1 keeps
    // displayed distances usable.
    p.AvstandSlut[1] = 150;
    TvarsektionsModell m;
    m.ValjBerLinje(p, LinjeSlut);
    EXPECT_EQ(m.Skala, 1.0f);
}

// Opening shows the segment along its calculation line when that fits the
// segment's shape, otherwise along the normal or the start position; the
// record is not changed (its derived values come with its edits).
TEST(Oppna, ShowsTheSegmentAlongItsLineAndLeavesTheRecordAlone) {
    ProjektRec p = Profil({{0, 0}, {40, 1}, {90, 3}});
    p.VinkelrattAvstand[2] = 120;
    p.VinkelFran[2] = 100;
    p.VinkelTill[2] = 140;
    for (int q = 1; q <= 3; ++q) {
        p.BPAvst[2][q] = p.BPAvst[1][q];
        p.BPTyp[2][q] = p.BPTyp[1][q];
    }
    p.BPAntal[2] = 3;
    p.VinkelrattAvstand[1] = 100;
    p.StrackForm[1] = 2;
    p.AvstandStart[1] = 80;
    p.AvstandSlut[1] = 160;
    p.AntalDelstrackor = 2;
    // Moves the receiver point to the distance that fits the shape: the curved segment 1 uses its
    // start distance 80, not the normal's 100, and the straight segment 2 uses 120. It runs before
    // Oppna, which only reads the record.
    HarledVarden(p);
    EXPECT_EQ(p.BPAvst[1][3], 80.0f);
    EXPECT_EQ(p.BPAvst[2][3], 120.0f);

    TvarsektionsModell m;
    m.Oppna(p, 1);
    m.ValjBerLinje(p, LinjeSlut);
    EXPECT_EQ(m.Skala, 2.0f);
    // Copied after ValjBerLinje, because that call stores the chosen line in the record.
    const ProjektRec fore = p;
    m.Oppna(p, 1);  // curved, at its end position: shown there again
    EXPECT_EQ(m.Skala, 2.0f);
    EXPECT_EQ(m.EkvFaktor, 1.0f);  // factors untouched
    p.BerLinje[1] = LinjeVinkelratt;  // a line a curved segment has not
    m.Oppna(p, 1);
    EXPECT_EQ(m.Skala, 1.0f);
    EXPECT_EQ(PassandeBerLinje(p, 1), LinjeStart);
    // Puts back the line changed by the test itself, so that the final comparison shows only what
    // Oppna might have altered.
    p.BerLinje[1] = LinjeSlut;

    m.Oppna(p, 2);  // straight: along the normal, factors of its angles
    EXPECT_EQ(m.Delstracka(), 2);
    EXPECT_EQ(PassandeBerLinje(p, 2), LinjeVinkelratt);
    EXPECT_EQ(m.VisAvst[3], 120.0f);
    EXPECT_FLOAT_EQ(m.MaxFaktor, Cos(10));
    EXPECT_EQ(std::memcmp(&fore, &p, sizeof p), 0);
}

}  // namespace
}  // namespace skenbrus
