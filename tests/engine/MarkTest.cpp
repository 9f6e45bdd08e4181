#include "engine/Mark.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/Sparning.h"
#include "support/TempMapp.h"

namespace skenbrus {
namespace {

namespace fs = std::filesystem;

constexpr int S = 3;  // the segment the tests use

struct Punkt {
    float avst;
    float hojd;
};

// A zeroed record whose segment S is straight with the receiver 100 m from the
// track and a profile of the given points (two points: no profile).
ProjektRec Record(const std::vector<Punkt>& profil = {{0, 0}, {100, 0}}) {
    ProjektRec p{};
    for (int s = 1; s <= 8; ++s) p.BPAntal[s] = 2;
    p.VinkelrattAvstand[S] = 100;
    p.BPAntal[S] = static_cast<int>(profil.size());
    for (std::size_t i = 0; i < profil.size(); ++i) {
        p.BPAvst[S][static_cast<int>(i) + 1] = profil[i].avst;
        p.BPHojd[S][static_cast<int>(i) + 1] = profil[i].hojd;
    }
    return p;
}

double Mark(const ProjektRec& p, int b, double r, double Zg, double Cm, double Bh, double Gs,
            double Gr, double Gm, double He = 0) {
    double dLg = 99;
    MarkKorr(p, S, b, dLg, r, Zg, Cm, Bh, Gs, Gr, Gm, He);
    return dLg;
}

TEST(MarkKorr, Band1FarFromTheTrackIsSixDecibelsWhateverTheGround) {
    const ProjektRec p = Record();
    const double faktorer[][3] = {{0, 0, 0}, {1, 1, 1}, {0.5, 0, 1}, {1, 0.25, 0}};
    for (const auto& g : faktorer) {
        SCOPED_TRACE(testing::Message() << g[0] << " " << g[1] << " " << g[2]);
        EXPECT_NEAR(Mark(p, 1, 1e9, 0, 0, 2, g[0], g[1], g[2]), 6.0, 1e-6);
    }
}

TEST(MarkKorr, HardGroundGivesThreeDecibelsPlusTheMiddleZone) {
    // r = 300, hr = 2: q = 1 - 30·(hs + 2)/300 with hs the band's source height.
    const ProjektRec p = Record();
    const struct {
        int b;
        double dLg;
    } fall[] = {{1, 3 + 3 * 0.58}, {2, 3 + 3 * 0.63}, {3, 3 + 3 * 0.70}, {4, 3 + 3 * 0.75},
                {5, 3 + 3 * 0.74}, {6, 3 + 3 * 0.73}, {7, 3 + 3 * 0.72}};
    for (const auto& f : fall) {
        SCOPED_TRACE(f.b);
        EXPECT_NEAR(Mark(p, f.b, 300, 0, 0, 2, 0, 0, 0), f.dLg, 1e-12);
    }
}

TEST(MarkKorr, MiddleZoneStartsBeyondThirtyTimesTheHeights) {
    // Band 1 (hs = 2.2) and hr = 2: 30·(hs + hr) = 126 m. The height
    // difference between track and receiver ground counts in dp.
    const ProjektRec p = Record();
    const struct {
        double r, Zg, Cm, dLg;
    } fall[] = {
        {10, 0, 0, 3.0},  {100, 0, 0, 3.0}, {126, 0, 0, 3.0},
        {252, 0, 0, 4.5},  // q = 1/2
        {120, 0, 0, 3.0},  {120, 5, 65, 3 + 3 * (1 - 126.0 / std::sqrt(60 * 60 + 120 * 120))},
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.r);
        EXPECT_NEAR(Mark(p, 1, f.r, f.Zg, f.Cm, 2, 1, 1, 1), f.dLg, 1e-12);
    }
}

TEST(MarkKorr, BandFunctionsOnPartlyPorousGround) {
    // r = 200 on flat ground, hs from the band, hr = 2, Gs = 1, Gr = 0.5,
    // Gm = 0.25: q = 1 - 30·(hs + 2)/200, E = 1 - e^-4.
    // Band 4 by hand: c(0.5) = 1.5 + 14·e^-0.115·E = 13.7507,
    // c(2) = 1.5 + 14·e^-1.84·E = 3.68272; dLg = (1.5 - 13.7507) +
    // 3·0.625·0.75 + (1.5 - 0.5·3.68272) = -11.18567.
    const ProjektRec p = Record();
    const struct {
        int b;
        double dLg;
    } fall[] = {
        {1, 4.11},
        {2, -0.22230302588235973},
        {3, -8.673411919941199},
        {4, -11.185672933331222},
        {5, -1.4945754381057488},
        {6, 0.75 + 3 * (1 - 81.0 / 200) * 0.75},
        {7, 0.75 + 3 * (1 - 84.0 / 200) * 0.75},
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.b);
        EXPECT_NEAR(Mark(p, f.b, 200, 0, 0, 2, 1, 0.5, 0.25), f.dLg, 1e-9);
    }
}

TEST(MarkKorr, InvalidBandOrDistanceGivesZero) {
    const ProjektRec p = Record();
    const struct {
        int b;
        double r;
    } fall[] = {{1, 0},   {4, 0},  {7, -10}, {0, 100},
                {8, 100}, {-1, 100}, {4, std::numeric_limits<double>::quiet_NaN()}};
    for (const auto& f : fall) {
        SCOPED_TRACE(testing::Message() << f.b << " " << f.r);
        EXPECT_EQ(Mark(p, f.b, f.r, 0, 0, 2, 1, 1, 1), 0.0);
    }
}

TEST(MarkHojd, ScreenLiftsLowHeightsByTheShareOutsideTheirZone) {
    // Band 4: hs = 0.5, Ls = 15; flat ground, so dp = r.
    const ProjektRec p = Record();
    const struct {
        double r, Bh, He, hs, hr;
    } fall[] = {
        {60, 1, 4, 3.5, 3},   // hs 0.5 + 4·(1 - 15/60), hr 1 + 4·(1 - 30/60)
        {60, 2, 4, 3.5, 2},   // Lr = 60 = dp: nothing left to lift hr by
        {60, 1, 0, 0.5, 1},   // no crest above the ray
        {60, 1, -4, 0.5, 1},
        {200, 4.5, 4, 4.2, 4.5 + 4 * (1 - 135.0 / 200)},
        {200, 5, 4, 4.2, 5},  // 5 m or more is not lifted
        {200, 6, 4, 4.2, 6},
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(testing::Message() << f.r << " " << f.Bh << " " << f.He);
        const MarkHojder m = MarkHojd(p, S, 4, f.r, 0, 0, f.Bh, f.He);
        EXPECT_DOUBLE_EQ(m.hs, f.hs);
        EXPECT_DOUBLE_EQ(m.hr, f.hr);
    }
}

TEST(MarkKorr, ScreenLiftChangesTheCorrection) {
    // Porous source zone, band 4 at dp = 60: the lifted source (3.5 m) sees
    // far less ground effect than the unlifted one (0.5 m).
    const ProjektRec p = Record();
    const double E = 1 - std::exp(-60.0 / 50);
    const double lyft = 1.5 - (1.5 + 14 * std::exp(-0.46 * 3.5 * 3.5) * E) + 1.5;
    EXPECT_NEAR(Mark(p, 4, 60, 0, 0, 1, 1, 0, 1, 4), lyft, 1e-12);
    EXPECT_LT(Mark(p, 4, 60, 0, 0, 1, 1, 0, 1, 0), lyft - 5);
}

// Cross-section profiles worked through by hand. Band 4 and Bh = 2 with
// r = 100: Ls = 15, Lr = 60, so the middle zone is 15..40 (Lm = 25) and the
// receiver zone begins at Re = 40.
struct ProfilFall {
    const char* namn;
    std::vector<Punkt> profil;
    int form;     // StrackForm
    float dref;   // the reference distance the form selects
    double Zg, Cm, Hm, hs, hr;
};

TEST(MarkHojd, RefersHeightsToTheMiddleZoneOfTheProfile) {
    const std::vector<Punkt> alla = {{0, 0}, {10, 2}, {20, 4}, {30, 6}, {50, 2}, {100, 0}};
    const std::vector<Punkt> halva = {{0, 0}, {5, 2}, {10, 4}, {15, 6}, {25, 2}, {50, 0}};
    const ProfilFall fall[] = {
        // 0..10 in the source zone: nothing.
        // 10..20 (B): Hm += 5/25 · z(17.5) = 0.2 · 3.5
        // 20..30 (A): Hm += 10/25 · (4 + 6)/2 = 2
        // 30..50 (C): Hm += 10/25 · z(35) = 0.4 · 5; Hi += 10/40 · z(45) = 0.25 · 3
        // 50..100 (E): Hi += 50/40 · (2 + 0)/2 = 1.25 (the raw heights, not Cm)
        // Hm = 4.7, Hi = 2, Gmid = 6: hs = 6 - 4.7 + 0.5, hr = (6 - 4.7 + 2) + (2 - 2).
        {"B A C E", alla, 0, 100, 5, 7, 4.7, 1.8, 3.3},
        // The same profile drawn at half scale on curved segments: the
        // reference distance is AvstandStart.
        {"convex", halva, 1, 50, 5, 7, 4.7, 1.8, 3.3},
        {"concave", halva, 2, 50, 5, 7, 4.7, 1.8, 3.3},
        // 0..80 (D): Hm += z(27.5) = 4 + 27.5/20; Hi += 40/40 · z(60) = 7
        // 80..100 (E): Hi += 20/40 · (8 + 9)/2 = 4.25
        // Gmid = 6.5: hs = 6.5 - 5.375 + 0.5; hr = 3.125 - 9.25 < 0 gives 0.
        {"D E", {{0, 4}, {80, 8}, {100, 9}}, 0, 100, 4, 9, 5.375, 1.625, 0},
        // Both intervals inside the middle zone (A): the first starts at the
        // track ground Zg, the last ends at the receiver ground Cm.
        // Hm = 10/25 · (1 + 4)/2 + 5/25 · (4 + 3)/2 = 1 + 0.7, Gmid = 2.
        {"A A", {{20, 2}, {30, 4}, {35, 6}}, 0, 100, 1, 3, 1.7, 0.8, 4.3},
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.namn);
        ProjektRec p = Record(f.profil);
        p.StrackForm[S] = f.form;
        if (f.form == 0) {
            p.VinkelrattAvstand[S] = f.dref;
        } else {
            p.AvstandStart[S] = f.dref;
            p.VinkelrattAvstand[S] = 2 * f.dref;  // must not be used
        }
        const MarkHojder m = MarkHojd(p, S, 4, 100, f.Zg, f.Cm, 2, 0);
        EXPECT_NEAR(m.Gmid, f.Zg - (f.Zg - f.Cm) / 2, 1e-12);
        EXPECT_NEAR(m.Hm, f.Hm, 1e-12);
        EXPECT_NEAR(m.hs, f.hs, 1e-12);
        EXPECT_NEAR(m.hr, f.hr, 1e-12);
    }
}

TEST(MarkHojd, NegativeHeightsAfterTheReferralBecomeZero) {
    // A hill in the middle zone, far above the source and receiver ground.
    const ProjektRec p = Record({{0, 0}, {30, 40}, {100, 0}});
    const MarkHojder m = MarkHojd(p, S, 4, 100, 0, 0, 2, 0);
    EXPECT_GT(m.Hm, 10);
    EXPECT_EQ(m.hs, 0.0);
    EXPECT_EQ(m.hr, 0.0);
    // q then spans the whole path.
    EXPECT_EQ(m.q, 1.0);
}

TEST(MarkKorr, ProfileIsUsedOnlyWithBreakpointsAndAMiddleZone) {
    // A raised profile that would lower both heights if it were used.
    const std::vector<Punkt> hog = {{0, 6}, {50, 6}, {100, 6}};
    const ProjektRec utan = Record();
    ProjektRec tva = Record({{0, 6}, {100, 6}});  // two points: no breakpoints
    tva.BPAvst[S][3] = 50;                          // beyond BPAntal: ignored
    tva.BPHojd[S][3] = 30;
    const ProjektRec med = Record(hog);

    const struct {
        const char* namn;
        const ProjektRec* p;
        double r;
        int b;
        bool lika;
    } fall[] = {
        {"two points", &tva, 100, 4, true},
        {"zones cover the path", &med, 70, 4, true},   // Ls + Lr = 15 + 60 = 75 >= 70
        {"zones just cover it", &med, 75, 4, true},
        {"band 1 zones cover it", &med, 120, 1, true},  // 66 + 60 = 126
        {"middle zone", &med, 100, 4, false},
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.namn);
        const double medProfil = Mark(*f.p, f.b, f.r, 0, 0, 2, 1, 1, 0.5);
        const double utanProfil = Mark(utan, f.b, f.r, 0, 0, 2, 1, 1, 0.5);
        if (f.lika)
            EXPECT_EQ(medProfil, utanProfil);
        else
            EXPECT_GT(std::abs(medProfil - utanProfil), 0.1);
        const MarkHojder m = MarkHojd(*f.p, S, f.b, f.r, 0, 0, 2, 0);
        EXPECT_EQ(m.Hm == 0.0, f.lika);
    }
}

TEST(MarkHojd, DegenerateProfilesStayFiniteAndHarmless) {
    const ProjektRec vanlig = Record({{0, 0}, {20, 4}, {30, 6}, {50, 2}, {100, 0}});
    const MarkHojder ref = MarkHojd(vanlig, S, 4, 100, 0, 0, 2, 0);

    // No reference distance: the profile cannot be placed, heights stay.
    {
        ProjektRec p = vanlig;
        p.VinkelrattAvstand[S] = 0;
        const MarkHojder m = MarkHojd(p, S, 4, 100, 0, 0, 2, 0);
        EXPECT_EQ(m.Hm, 0.0);
        EXPECT_EQ(m.hs, 0.5);
        EXPECT_EQ(m.hr, 2.0);
    }
    // A repeated point encloses no ground: as without the repetition.
    {
        const ProjektRec p = Record({{0, 0}, {20, 4}, {30, 6}, {30, 6}, {50, 2}, {100, 0}});
        const MarkHojder m = MarkHojd(p, S, 4, 100, 0, 0, 2, 0);
        EXPECT_DOUBLE_EQ(m.Hm, ref.Hm);
        EXPECT_DOUBLE_EQ(m.hs, ref.hs);
        EXPECT_DOUBLE_EQ(m.hr, ref.hr);
    }
    // More points than the record holds: the 33 there are.
    {
        std::vector<Punkt> pkt;
        for (int i = 0; i < 33; ++i)
            pkt.push_back({3.125f * static_cast<float>(i), i % 2 ? 1.0f : 2.0f});
        ProjektRec p = Record(pkt);
        for (int k = 1; k <= 33; ++k) p.BPHojd[S + 1][k] = 7;  // next segment's heights
        const MarkHojder m33 = MarkHojd(p, S, 4, 100, 0, 0, 2, 0);
        p.BPAntal[S] = 40;
        const MarkHojder m40 = MarkHojd(p, S, 4, 100, 0, 0, 2, 0);
        EXPECT_GT(m33.Hm, 0.0);
        EXPECT_EQ(m40.Hm, m33.Hm);
        EXPECT_EQ(m40.hr, m33.hr);
    }
    // A point count below 2 is no profile.
    {
        ProjektRec p = vanlig;
        for (int n : {1, 0, -5}) {
            p.BPAntal[S] = n;
            EXPECT_EQ(MarkHojd(p, S, 4, 100, 0, 0, 2, 0).Hm, 0.0);
        }
    }
    // A segment number outside the record has no profile.
    for (int s : {0, 9, -1}) {
        double dLg = 99;
        MarkKorr(vanlig, s, 4, dLg, 100, 0, 0, 2, 1, 1, 1, 0);
        EXPECT_EQ(dLg, Mark(Record(), 4, 100, 0, 0, 2, 1, 1, 1));
    }
    // Zones that leave no middle zone or no room before the receiver zone,
    // on steep ground (dp > r), and a profile drawn backwards.
    const struct {
        const char* namn;
        std::vector<Punkt> profil;
        double r, Cm;
    } fall[] = {
        {"receiver zone from the track", {{0, 0}, {30, 10}, {60, 50}}, 60, 50},  // Re = 0
        {"no middle zone", {{0, 0}, {20, 5}, {10, 3}, {75, 50}}, 75, 50},      // Lm = 0
        // Re = 0 < x = 10 < Ls = 15: the repeated point spans the "middle zone".
        {"repeated point, zones overlap", {{0, 0}, {10, 3}, {10, 3}, {60, 50}}, 60, 50},
        {"backwards", {{100, 0}, {50, 10}, {0, 0}}, 100, 0},
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.namn);
        ProjektRec p = Record(f.profil);
        p.VinkelrattAvstand[S] = static_cast<float>(f.r);
        for (int b = 1; b <= 7; ++b) {
            const MarkHojder m = MarkHojd(p, S, b, f.r, 0, f.Cm, 2, 0);
            EXPECT_TRUE(std::isfinite(m.hs) && std::isfinite(m.hr) && std::isfinite(m.Hm));
            EXPECT_TRUE(std::isfinite(Mark(p, b, f.r, 0, f.Cm, 2, 1, 1, 1)));
        }
    }
}

// ---- Trace lines ----

class MarkSparning : public testing::Test {
protected:
    std::string Las(const char* namn) const { return skenbrus::test::LasFil(mapp_ / namn); }
    static std::string Rader(const std::vector<std::string>& rader) {
        return skenbrus::test::CrLfRader(rader);
    }

    skenbrus::test::TempMapp mapp_;
    const fs::path& katalog_ = mapp_.sokvag();
};

TEST_F(MarkSparning, EquivalentSetShowsTheTermsAndHeights) {
    const struct {
        const char* namn;
        std::vector<Punkt> profil;
        int b;
        double r, Zg, Cm, Gs, Gr, Gm;
        std::vector<std::string> rader;
    } fall[] = {
        // The hand-worked "B A C E" profile: hs = 1.8, hr = 3.3, Hm = 4.7,
        // Gmid = 6, 30·5.1 > dp so q = 0; E = 1 - e^(-100.02/50).
        {"profile band 4",
         {{0, 0}, {10, 2}, {20, 4}, {30, 6}, {50, 2}, {100, 0}},
         4, 100, 5, 7, 0.5, 1, 0.25,
         {"dLgs = 1.5 - 0,50*c(h)=-0,61", "dLgi = 1.5 - 1,00*c(h)=-0,08",
          "dLgc = 3*0,00(1-0,25)=0,00", "Hsi: 6,00", "Hgg: 4,70", "Hsc: 1,80", "Hic: 3,30",
          "dLg = -0,69"}},
        {"band 1, q = 1/2",
         {{0, 0}, {100, 0}},
         1, 252, 0, 0, 0.5, 1, 0.25,
         {"dLgs = 1.5", "dLgi = 1.5", "m = 1-30(2,20+2,00)/252,00=0,50", "dLgc = 3*0,50=1,50",
          "Hsi: 0,00", "Hgg: 0,00", "Hsc: 2,20", "Hic: 2,00", "dLg = 4,50"}},
        {"band 1, short path",
         {{0, 0}, {100, 0}},
         1, 100, 0, 0, 0.5, 1, 0.25,
         {"dLgs = 1.5", "dLgi = 1.5", "m = 0", "dLgc = 3*0,00=0,00", "Hsi: 0,00", "Hgg: 0,00",
          "Hsc: 2,20", "Hic: 2,00", "dLg = 3,00"}},
        // q = 1 - 81/252 = 0.678571; dLgc = 3·q·0.75 = 1.526786.
        {"band 6",
         {{0, 0}, {100, 0}},
         6, 252, 0, 0, 0.5, 1, 0.25,
         {"dLgs = 1.5 - (1-0,50)=0,75", "dLgi = 1.5 - (1-1,00)=0,00",
          "dLgc = 3*0,68(1-0,25)=1,53", "Hsi: 0,00", "Hgg: 0,00", "Hsc: 0,70", "Hic: 2,00",
          "dLg = 2,28"}},
        {"invalid", {{0, 0}, {100, 0}}, 8, 100, 0, 0, 1, 1, 1, {"dLg = 0"}},
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.namn);
        const ProjektRec p = Record(f.profil);
        Sparning sp(true, false, ',', katalog_);
        sp.OppnaEkv();
        sp.EkvPagar = true;
        double dLg = 0;
        MarkKorr(p, S, f.b, dLg, f.r, f.Zg, f.Cm, 2, f.Gs, f.Gr, f.Gm, 0, &sp);
        sp.StangEkv();
        EXPECT_EQ(Las("_ekvivalentLg"), Rader(f.rader));
        EXPECT_EQ(Las("_ekvivalentLs"), "");
        // Tracing does not change the result.
        EXPECT_EQ(dLg, Mark(p, f.b, f.r, f.Zg, f.Cm, 2, f.Gs, f.Gr, f.Gm));
    }
}

TEST_F(MarkSparning, MaximumSetLeavesOutTheHeightsAndDecimalPointFollowsTheWriter) {
    const ProjektRec p = Record();
    Sparning sp(false, true, '.', katalog_);
    sp.OppnaMax();
    double dLg = 0;
    MarkKorr(p, S, 6, dLg, 252, 0, 0, 2, 0.5, 1, 0.25, 0, &sp);
    sp.EkvPagar = true;  // the equivalent level runs: nothing goes to the max set
    MarkKorr(p, S, 6, dLg, 252, 0, 0, 2, 0.5, 1, 0.25, 0, &sp);
    sp.StangMax();
    EXPECT_EQ(Las("_maximallG"), Rader({"dLgs = 1.5 - (1-0.50)=0.75", "dLgi = 1.5 - (1-1.00)=0.00",
                                        "dLgc = 3*0.68(1-0.25)=1.53", "dLg = 2.28"}));
    EXPECT_FALSE(fs::exists(katalog_ / "_ekvivalentLg"));
}

}  // namespace
}  // namespace skenbrus
