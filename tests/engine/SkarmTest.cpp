#include "engine/Skarm.h"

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
#include "engine/Termer.h"

namespace skenbrus {
namespace {

namespace fs = std::filesystem;

constexpr int S = 5;  // the segment the tests use

// A zeroed record; segment S has a screen of the given type and a flat
// two-point cross-section at height 0.
ProjektRec Record(int skarmTyp = 1) {
    ProjektRec p{};
    for (int s = 1; s <= 8; ++s) p.BPAntal[s] = 2;
    p.SkarmTyp[S] = skarmTyp;
    p.BPAvst[S][2] = 100;
    return p;
}

// The standard geometry: band b, the receiver 100 m from the track, the source
// point 100 m away, the screen halfway (ds = dr = 50 m, so the bent ray lies
// 2500/1600 = 1.5625 m above the straight line there). Source and receiver
// both at height 0 in band 4 (track ground -0.5, source 0.5 above it).
struct Resultat {
    double Vag, He, dLs;
};

Resultat Skarm(const ProjektRec& p, int b, float F, float Em, float Dk, float H = 100,
               float Bh = 0, int s = S, Sparning* sp = nullptr) {
    Resultat r{-1, 7.25, 99};
    SkarmKorr(p, s, Frekvens[b], b, 100, H, -0.5f, F, Em, Dk, 0, Bh, r.Vag, r.He, r.dLs, sp);
    return r;
}

TEST(SkarmKorr, WithoutScreenTheRayBendsUpByAQuarterOfASixteenth) {
    // H = 64: the bent ray is 64/64 = 1 m above the straight line at mid-path.
    const struct {
        const char* namn;
        int typ;
        float F;
        float Bh;
        int s;
        double Vag;
    } fall[] = {
        {"no screen type", 0, 50, 0, S, 2 * std::sqrt(1 + 32.0 * 32)},
        {"absorbing at distance 0", 1, 0, 0, S, 2 * std::sqrt(1 + 32.0 * 32)},
        {"reflecting at distance 0", 2, 0, 0, S, 2 * std::sqrt(1 + 32.0 * 32)},
        // Receiver 4 m up: straight line at 2 m mid-path, ray at 3 m.
        {"receiver higher", 0, 50, 4, S, std::sqrt(9 + 32.0 * 32) + std::sqrt(1 + 32.0 * 32)},
        {"segment outside the record", 1, 50, 0, 9, 2 * std::sqrt(1 + 32.0 * 32)},
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.namn);
        const Resultat r = Skarm(Record(f.typ), 4, f.F, 0, 30, 64, f.Bh, f.s);
        EXPECT_NEAR(r.Vag, f.Vag, 1e-12);
        EXPECT_EQ(r.He, 0.0);
        EXPECT_EQ(r.dLs, 0.0);
    }
}

TEST(SkarmKorr, InvalidInputLeavesHeUnchanged) {
    const ProjektRec p = Record();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        const char* namn;
        float L, H;
        int b;
    } fall[] = {
        {"H = 0", 100, 0, 4},     {"H < 0", 100, -1, 4},   {"H NaN", 100, nan, 4},
        {"L = 0", 0, 100, 4},     {"L < 0", -5, 100, 4},   {"band 0", 100, 100, 0},
        {"band 8", 100, 100, 8},
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.namn);
        double Vag = 5, He = 7.25, dLs = 5;
        SkarmKorr(p, S, 500, f.b, f.L, f.H, -0.5f, 50, 0, 3, 0, 0, Vag, He, dLs);
        EXPECT_EQ(Vag, 0.0);
        EXPECT_EQ(He, 7.25);
        EXPECT_EQ(dLs, 0.0);
    }
}

TEST(SkarmKorr, PathOverOrUnderTheCrestByHand) {
    // Source and receiver at height 0; the straight line is at 0 at the
    // screen and the bent ray at 1.5625. Absorbing screen, band 4, flat
    // ground at 0 (Ch = 1 above it).
    const ProjektRec p = Record();
    const double under = 2 * std::sqrt(1.5625 * 1.5625 + 2500);  // along the bent ray
    const struct {
        const char* namn;
        float Em, Dk;
        double Vag, He, dLs;
    } fall[] = {
        // ε = 2·(√2509 - √2502.44) = 0.131022, T = 0.094·ε·500 + 3 = 9.158038.
        {"crest 3 m up", 0, 3, 2 * std::sqrt(9 + 2500.0), 1.4375, -9.61802432214947},
        // A crest between the straight line and the bent ray: ε < 0.
        {"crest 1 m up", 0, 1, under, -0.5625, -2.1630953998903903},
        {"crest at the bent ray", 1, 0.5625, under, 0, -10 * std::log10(3.0)},
        {"crest far up", 0, 30, 2 * std::sqrt(900 + 2500.0), 28.4375, -20},
        // ε = 200 - 2·√2502.44 - 2·√2600 < 0 and T < 0.
        {"crest far down", -10, 0, under, -11.5625, 0},
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.namn);
        const Resultat r = Skarm(p, 4, 50, f.Em, f.Dk);
        EXPECT_NEAR(r.Vag, f.Vag, 1e-9);
        EXPECT_NEAR(r.He, f.He, 1e-12);
        EXPECT_NEAR(r.dLs, f.dLs, 1e-9);
    }
}

TEST(SkarmKorr, CorrectionStaysBetweenMinusTwentyAndZero) {
    // Ground far below everything, so that Ch = 1 throughout.
    ProjektRec p = Record();
    p.BPHojd[S][1] = -500;
    for (int typ : {1, 2}) {
        p.SkarmTyp[S] = typ;
        for (int b = 1; b <= 7; ++b) {
            SCOPED_TRACE(testing::Message() << "type " << typ << " band " << b);
            EXPECT_EQ(Skarm(p, b, 50, 0, 200).dLs, -20.0);
            EXPECT_EQ(Skarm(p, b, 10, 0, 200).dLs, -20.0);
            // Crests below the ray: a small loss at most (10·lg 3), never a gain.
            for (float unter : {0.0f, 0.5f, 1.0f, 2.0f, 5.0f, 20.0f, 200.0f}) {
                const double dLs = Skarm(p, b, 50, -unter, 0).dLs;
                EXPECT_LE(dLs, 0.0) << unter;
                EXPECT_GE(dLs, -10 * std::log10(3.0) - 1e-12) << unter;
            }
        }
    }
}

TEST(SkarmKorr, HeightFactorFromTheCrestAboveTheLowestGround) {
    // The same geometry with the lowest ground 1 m below the crest and far
    // below it: the corrections differ by Ch = f/250 up to 1.
    const auto med = [](std::vector<float> hojder, int antal) {
        ProjektRec p = Record();
        for (std::size_t i = 0; i < hojder.size(); ++i) p.BPHojd[S][static_cast<int>(i) + 1] = hojder[i];
        p.BPAntal[S] = antal;
        return p;
    };
    const ProjektRec djup = med({-1000, 2}, 2);
    const struct {
        const char* namn;
        ProjektRec p;
        Falt1<double, 7> Ch;
    } fall[] = {
        {"lowest point first", med({2, 5, 9}, 3), {{0.252, 0.5, 1, 1, 1, 1, 1}}},
        {"lowest point last", med({9, 5, 2}, 3), {{0.252, 0.5, 1, 1, 1, 1, 1}}},
        {"lower point beyond the count", med({9, 5, 2, -1000}, 3), {{0.252, 0.5, 1, 1, 1, 1, 1}}},
        {"lower point at the count", med({9, 5, 2, -1000}, 4), {{1, 1, 1, 1, 1, 1, 1}}},
        // Crest 3 m above ground 0: 3·f/250.
        {"crest 3 m up", med({0, 0}, 2), {{0.756, 1, 1, 1, 1, 1, 1}}},
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.namn);
        for (int b = 1; b <= 7; ++b) {
            SCOPED_TRACE(b);
            const double full = Skarm(djup, b, 50, 0, 3).dLs;
            ASSERT_LT(full, -1);
            ASSERT_GT(full, -20);
            EXPECT_NEAR(Skarm(f.p, b, 50, 0, 3).dLs / full, f.Ch[b], 1e-12);
        }
    }
}

TEST(SkarmKorr, PointCountOutsideTheRecordUsesThePointsThereAre) {
    ProjektRec p = Record();
    for (int k = 1; k <= 33; ++k) p.BPHojd[S][k] = 2;
    p.BPHojd[S + 1][1] = -1000;  // next segment: never part of this profile
    for (int antal : {33, 34, 100}) {
        p.BPAntal[S] = antal;
        EXPECT_NEAR(Skarm(p, 1, 50, 0, 3).dLs / Skarm(Record(), 1, 50, 0, 3).dLs, 0.252 / 0.756,
                    1e-12)
            << antal;
    }
    // A count of one or less: the first point alone.
    for (int antal : {1, 0, -3}) {
        p.BPAntal[S] = antal;
        p.BPHojd[S][2] = -1000;
        EXPECT_NEAR(Skarm(p, 1, 50, 0, 3).dLs / Skarm(Record(), 1, 50, 0, 3).dLs, 0.252 / 0.756,
                    1e-12)
            << antal;
    }
}

TEST(SkarmKorr, ReflectingScreenLosesPartOfItsEffectNearTheSource) {
    // ds = F here (L = H = 100); the factor is 1 - 5/(3·ds), at least 0.7.
    const ProjektRec absorberande = Record(1);
    const ProjektRec reflekterande = Record(2);
    const struct {
        float F;
        double faktor;
    } fall[] = {
        {5, 0.7},  {5.5f, 0.7}, {5.6f, 1 - 5 / (3 * static_cast<double>(5.6f))},
        {10, 1 - 1.0 / 6},      {50, 1 - 1.0 / 30},
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.F);
        const double full = Skarm(absorberande, 4, f.F, 0, 3).dLs;
        ASSERT_LT(full, -1);
        EXPECT_NEAR(Skarm(reflekterande, 4, f.F, 0, 3).dLs / full, f.faktor, 1e-12);
    }
    // A screen almost at the source: the smallest factor, and nothing
    // infinite (crest 1 m up: ε = 1.005, T = 50.23).
    const Resultat r = Skarm(reflekterande, 4, 1e-30f, 0, 1);
    EXPECT_NEAR(r.dLs, 0.7 * -10 * std::log10(50.23499412529368), 1e-9);
    EXPECT_TRUE(std::isfinite(r.Vag) && std::isfinite(r.He));
}

// ---- Trace lines ----

class SkarmSparning : public testing::Test {
protected:
    std::string Las(const char* namn) const { return skenbrus::test::LasFil(mapp_ / namn); }
    static std::string Rader(const std::vector<std::string>& rader) {
        return skenbrus::test::CrLfRader(rader);
    }

    skenbrus::test::TempMapp mapp_;
    const fs::path& katalog_ = mapp_.sokvag();
};

TEST_F(SkarmSparning, FiveLinesWithAScreenOneWithout) {
    ProjektRec lag = Record();
    lag.BPHojd[S][1] = -10;  // lowest ground at the screen's foot
    const struct {
        const char* namn;
        ProjektRec p;
        float F, Em, Dk, H;
        std::vector<std::string> rader;
    } fall[] = {
        // The hand-worked crest 3 m above the line of sight.
        {"over the crest", Record(), 50, 0, 3, 100,
         {"Dh = (50,00*50,00)/(1600,00)=1,5625  ", "He = 3,00-1,56=1,44",
          "& = 50,09+50,09-50,02-50,02=0,13", "Ch = 500(3,00)/250=1,00",
          "dLs = -10*1,00*lg(0.0094*0,13*500+3)=-9,62"}},
        {"under the line of sight", lag, 50, -10, 0, 100,
         {"Dh = (50,00*50,00)/(1600,00)=1,5625  ", "He = -(-10,00+1,56)=-11,56",
          "& = 2*100,00-50,02-50,02-50,99-50,99=-2,03", "Ch = 500(0,00)/250=0,00",
          "dLs = -10*0,00*lg(0.0094*-2,03*500+3)=0,00"}},
        {"no screen", Record(0), 50, 0, 3, 100, {"dLs = 0"}},
        {"invalid", Record(), 50, 0, 3, 0, {"dLs = 0"}},
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.namn);
        Sparning sp(true, false, ',', katalog_);
        sp.OppnaEkv();
        sp.EkvPagar = true;
        const Resultat r = Skarm(f.p, 4, f.F, f.Em, f.Dk, f.H, 0, S, &sp);
        sp.StangEkv();
        EXPECT_EQ(Las("_ekvivalentLs"), Rader(f.rader));
        EXPECT_EQ(Las("_ekvivalentLg"), "");
        // Tracing does not change the result.
        const Resultat utan = Skarm(f.p, 4, f.F, f.Em, f.Dk, f.H);
        EXPECT_EQ(r.Vag, utan.Vag);
        EXPECT_EQ(r.He, utan.He);
        EXPECT_EQ(r.dLs, utan.dLs);
    }
}

TEST_F(SkarmSparning, MaximumSetGetsTheSameLines) {
    Sparning sp(false, true, '.', katalog_);
    sp.OppnaMax();
    Skarm(Record(), 4, 50, 0, 3, 100, 0, S, &sp);
    sp.StangMax();
    EXPECT_EQ(Las("_maximallS"),
              Rader({"Dh = (50.00*50.00)/(1600.00)=1.5625  ", "He = 3.00-1.56=1.44",
                     "& = 50.09+50.09-50.02-50.02=0.13", "Ch = 500(3.00)/250=1.00",
                     "dLs = -10*1.00*lg(0.0094*0.13*500+3)=-9.62"}));
}

}  // namespace
}  // namespace skenbrus
