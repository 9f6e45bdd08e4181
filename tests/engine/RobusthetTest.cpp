// Random projects that the input rules let through must calculate to finite,
// non-negative results, whatever their geometry.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "core/Katalogstorlek.h"
#include "core/Projektfil.h"
#include "engine/Berakning.h"
#include "engine/Forberedelse.h"

using namespace skenbrus;

namespace {

ProjektRec slumpProjekt(std::mt19937& g) {
    auto heltal = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(g); };
    auto tal = [&](double a, double b) {
        return static_cast<float>(std::uniform_real_distribution<double>(a, b)(g));
    };
    ProjektRec p;
    StartVarden(p, "2026-12-15 10:00:00");
    p.AntalTag = heltal(1, 3);
    for (int u = 1; u <= p.AntalTag; ++u) {
        p.Nationalitet[u] = heltal(0, 2);
        p.TagTyp[u] = heltal(0, AntalTagTyper(p.Nationalitet[u]) - 1);
        p.TagLangd[u] = heltal(1, 20000);
        p.MaxTagLangd[u] = heltal(1, 400);
        p.Hastighet[u] = heltal(1, 250);
    }
    p.AntalDelstrackor = heltal(1, 4);
    int spar = 1, ordning = 0;
    for (int s = 1; s <= p.AntalDelstrackor; ++s) {
        if (s > 1 && heltal(0, 2) == 0 && spar < 4) {
            ++spar;
            ordning = 0;
        }
        p.Spar[s] = spar;
        p.Ordning[s] = ++ordning;
        p.StrackForm[s] = heltal(0, 2);
        if (p.StrackForm[s] == 0) {
            p.VinkelFran[s] = heltal(0, 179);
            p.VinkelTill[s] = heltal(p.VinkelFran[s] + 1, 180);
            p.VinkelrattAvstand[s] = tal(1, 300);
            p.Vaxel[s] = heltal(0, 1);
            p.VaxelAvstand[s] = heltal(-50, 200);
        } else {
            p.VinkelFran[s] = 0;
            p.VinkelTill[s] = heltal(1, 180);
            p.AvstandStart[s] = tal(1, 300);
            p.AvstandSlut[s] = tal(1, 300);
            p.Radie[s] = tal(1, 3000);
        }
        p.MarkKalla[s] = tal(0, 1);
        p.MarkMottagare[s] = tal(0, 1);
        p.MarkMellan[s] = tal(0, 1);
        p.Bankorrektion[s] = heltal(0, 3);
        p.SparHojd[s] = tal(-5, 5);
        p.MottagarMarkHojd[s] = tal(-5, 5);
        const float d = p.StrackForm[s] == 0 ? p.VinkelrattAvstand[s] : p.AvstandStart[s];
        if (heltal(0, 1) == 1) {
            p.SkarmTyp[s] = heltal(1, 2);
            p.SkarmAvst[s] = tal(0.1, d * 0.9);
            p.SkarmKronHojd[s] = tal(0, 6);
            p.SkarmMarkHojd[s] = tal(-3, 3);
        }
        const int n = heltal(2, 6);
        p.BPAntal[s] = n;
        for (int q = 1; q <= n; ++q) {
            p.BPAvst[s][q] = d * static_cast<float>(q - 1) / static_cast<float>(n - 1);
            p.BPHojd[s][q] = tal(-4, 4);
            p.BPTyp[s][q].satt(q == 1 ? "SM" : q == n ? "MT" : "BP");
        }
    }
    for (int u = 1; u <= 6; ++u)
        for (int k = 1; k <= 8; ++k) p.SparKoppling[u][k] = 1;
    p.MottagarHojd = Falt1<float, 8>{};
    const float h = tal(0.5, 20);
    for (int s = 1; s <= 8; ++s) p.MottagarHojd[s] = h;
    p.FasadAvstand = tal(0, 25);
    return p;
}

}  // namespace

TEST(Robusthet, RandomProjectsGiveFiniteResults) {
    std::mt19937 g(20261215);
    int beraknade = 0;
    for (int i = 0; i < 300; ++i) {
        ProjektRec p = slumpProjekt(g);
        ASSERT_TRUE(GiltigtProjekt(p)) << i;
        BerakningsVal val;
        val.segmentLangd = 1 + i % 2;
        val.fasadKorrektion = i % 3 == 0;
        val.inneniva = i % 5 == 0;
        if (KontrolleraInforBerakning(p, val.inneniva, val.segmentLangd)) continue;
        BerakningsTillstand bt;
        const BerakningsUtfall u = Berakna(p, bt, val);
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
            EXPECT_TRUE(std::isfinite(bt.DelResEkv[s]) && bt.DelResEkv[s] >= 0);
            EXPECT_TRUE(std::isfinite(bt.DelResMax[s]) && bt.DelResMax[s] >= 0);
            EXPECT_TRUE(std::isfinite(bt.DelResMaxHel[s]) && bt.DelResMaxHel[s] >= 0);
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
