/*
 * Checks the term functions one by one against values worked out by hand: logarithms and powers,
 * energy sum, spreading, air absorption, track bed correction, slant distance and the band tables.
 * The functions are called without a trace writer, so just the numbers count. Much of the weight
 * lies on edge input such as zero distance, bands that do not exist and codes outside their list.
 */
#include "engine/Termer.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

using namespace skenbrus;

namespace {

TEST(Termer, DecibelFunctions) {
    struct Fall {
        double x;
        double lg;
    };
    // Zero and negative arguments give 0, not minus infinity.
    const Fall fallen[] = {{1, 0}, {1000, 3}, {0.001, -3}, {0, 0}, {-5, 0}, {-1e-300, 0}};
    for (const Fall& c : fallen) {
        SCOPED_TRACE(c.x);
        const double lg = Lg(c.x);
        EXPECT_TRUE(std::isfinite(lg));
        EXPECT_NEAR(lg, c.lg, 1e-12);
    }
    EXPECT_EQ(Lg(1), 0.0);

    EXPECT_DOUBLE_EQ(TioPotens(0), 1.0);
    EXPECT_NEAR(TioPotens(2), 100.0, 1e-12);
    EXPECT_NEAR(TioPotens(-1), 0.1, 1e-15);
    EXPECT_NEAR(Potens(10, -6), 0.000001, 1e-18);
    EXPECT_NEAR(Potens(2, 10), 1024.0, 1e-9);

    // The decibel functions take ln 10 as a constant: it must be the very
    // number the library's logarithm of 10 gives, or every level would move
    // in its last bits.
    volatile double tio = 10.0;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(std::log(tio)), std::bit_cast<std::uint64_t>(Ln10));
}

TEST(Termer, EnergySumTreatsExactZeroAsEmpty) {
    EXPECT_EQ(EnergiSumma(0.0, 55.5), 55.5);
    // 0.0 stands for no level yet, not for 0 dB. As a real level it would add energy 1, and the
    // sum with -3 would be about 1.76.
    EXPECT_EQ(EnergiSumma(0.0, -3.0), -3.0);
    EXPECT_NEAR(EnergiSumma(60.0, 60.0), 60.0 + 10.0 * std::log10(2.0), 1e-9);
    EXPECT_NEAR(EnergiSumma(70.0, 50.0), 70.0432, 1e-4);
}

TEST(Termer, SpreadingTerm) {
    struct Fall {
        double r;
        double dLd;
        double tolerans;
    };
    const Fall fallen[] = {
        {10, -30.99, 0.005},
        {-10, -30.99, 0.005},  // depends on r² only
        {1, -10.0 * std::log10(12.566370614359172), 1e-12},
        {0, 0, 0},
    };
    for (const Fall& c : fallen) {
        SCOPED_TRACE(c.r);
        // The start value 123 shows that the function assigns its result and does not add to it,
        // also when the result is 0.
        double dLd = 123;
        AvstandsTerm(dLd, c.r);
        EXPECT_NEAR(dLd, c.dLd, c.tolerans);
    }
    double plus = 0, minus = 0;
    AvstandsTerm(plus, 37.5);
    AvstandsTerm(minus, -37.5);
    EXPECT_EQ(plus, minus);
}

TEST(Termer, AirAbsorption) {
    struct Fall {
        int b;
        double r;
        double dLa;
    };
    const Fall fallen[] = {
        {7, 100, -1.7}, {6, 100, -0.7}, {5, 250, -1.0}, {3, 1000, -1.0},
        {1, 100, 0},    {2, 100, 0},                        // coefficient 0
        {0, 100, 0},    {8, 100, 0},   {-1, 100, 0},       // no such band
        {7, 0, 0},                                          // no distance
    };
    for (const Fall& c : fallen) {
        SCOPED_TRACE(testing::Message() << "b " << c.b << " r " << c.r);
        double dLa = 123;
        LuftAbsorption(c.b, dLa, c.r);
        EXPECT_NEAR(dLa, c.dLa, 1e-12);
    }
}

TEST(Termer, TrackBedCorrection) {
    ProjektRec p{};
    // Codes 1 to 3 give a correction; 0, 4 and -1 lie outside and give 0.
    const int varden[] = {0, 1, 2, 3, 4, -1};
    const double vantat[] = {0, 3, 6, 3, 0, 0};
    for (int i = 0; i < 6; ++i) {
        p.Bankorrektion[i + 1] = varden[i];
        EXPECT_EQ(BankKorr(p, i + 1), vantat[i]) << "Bankorrektion " << varden[i];
    }
}

TEST(Termer, Hypotenuse) {
    EXPECT_EQ(Hypotenusa(30, 0, 40), 50.0f);
    // The last two arguments are added before squaring: 10 + 30 = 40, and 30 and 40 give 50. In
    // the next line -50 + 10 = -40 gives the same.
    EXPECT_EQ(Hypotenusa(30, 10, 30), 50.0f);
    EXPECT_EQ(Hypotenusa(30, -50, 10), 50.0f);
    EXPECT_EQ(Hypotenusa(0, 0, 0), 0.0f);
}

TEST(Termer, BandTables) {
    const int frekvens[] = {63, 125, 250, 500, 1000, 2000, 4000};
    // The engine's tables are read from index 1, the local array from 0.
    for (int b = 1; b <= 7; ++b) EXPECT_EQ(Frekvens[b], frekvens[b - 1]);
    EXPECT_EQ(AVagning[1], -26.2);
    EXPECT_EQ(AVagning[5], 0.0);
    EXPECT_EQ(LuftDampning[7], 0.017);
    EXPECT_EQ(KallHojd[1], 2.2);
    EXPECT_EQ(KallHojd[4], 0.5);
}

}  // namespace
