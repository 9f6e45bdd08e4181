// Random projects that the input rules let through must calculate to finite,
// non-negative results, whatever their geometry.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Berakning.h"
#include "engine/Forberedelse.h"
#include "support/SlumpProjekt.h"

using namespace skenbrus;

TEST(Robusthet, RandomProjectsGiveFiniteResults) {
    // The fixed seed repeats the same random sequence in each run, so the index printed with a
    // failure leads back to its project.
    std::mt19937 g(20261215);
    int beraknade = 0;
    for (int i = 0; i < 300; ++i) {
        ProjektRec p = test::SlumpProjekt(g);
        ASSERT_TRUE(GiltigtProjekt(p)) << i;
        BerakningsVal val;
        // The three options repeat with periods 2, 3 and 5, so every combination turns up within
        // 30 projects.
        val.segmentLangd = 1 + i % 2;
        val.fasadKorrektion = i % 3 == 0;
        val.inneniva = i % 5 == 0;
        // A project refused here is skipped, not failed; the count at the end keeps the test from
        // passing on skipped projects alone.
        if (KontrolleraInforBerakning(p, val.inneniva, val.segmentLangd)) continue;
        BerakningsTillstand bt;
        const BerakningsUtfall u = Berakna(p, bt, val);
        // The changes go into the project before the screen effects are read from it below.
        TillampaAndringar(p, u.andringar);
        ASSERT_EQ(u.status, BerakningsUtfall::Status::Klar) << i << " " << u.fel;
        ++beraknade;
        SCOPED_TRACE(i);
        for (float v : {bt.ResEkv, bt.ResMax, bt.ResMaxSamv, bt.ResEkv2, bt.ResMax2,
                         bt.ResMaxSamv2, bt.ResEkv3, bt.ResMax3, bt.ResMaxSamv3}) {
            EXPECT_TRUE(std::isfinite(v));
            EXPECT_GE(v, 0.0f);
        }
        for (int s = 1; s <= 8; ++s) {
            // NaN already fails the comparison with 0, but positive infinity would pass it, hence
            // both checks.
            EXPECT_TRUE(std::isfinite(bt.DelResEkv[s]) && bt.DelResEkv[s] >= 0);
            EXPECT_TRUE(std::isfinite(bt.DelResMax[s]) && bt.DelResMax[s] >= 0);
            EXPECT_TRUE(std::isfinite(bt.DelResMaxHel[s]) && bt.DelResMaxHel[s] >= 0);
            // Coordinates may be negative, so they only have to be finite.
            EXPECT_TRUE(std::isfinite(bt.Punkt1X[s]) && std::isfinite(bt.MottagareX[s]) &&
                        std::isfinite(bt.MottagareY[s]));
        }
        for (int t = 1; t <= 4; ++t) {
            EXPECT_TRUE(std::isfinite(bt.SparResEkv[t]) && bt.SparResEkv[t] >= 0);
            EXPECT_TRUE(std::isfinite(bt.SparResMax[t]) && bt.SparResMax[t] >= 0);
            EXPECT_LE(bt.SparResMaxVinkel[t], 180);
        }
        for (int s = 1; s <= p.AntalDelstrackor; ++s)
            EXPECT_TRUE(std::isfinite(p.SkarmEffektEkvMin[s]) && std::isfinite(p.SkarmEffektMaxMax[s]));
    }
    EXPECT_GT(beraknade, 200);
}
