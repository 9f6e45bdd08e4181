#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "core/Projektfil.h"
#include "engine/Ekvivalent.h"
#include "engine/Sparning.h"
#include "support/TempMapp.h"

using namespace skenbrus;
using skenbrus::test::LasFil;
using skenbrus::test::TempMapp;

namespace {

struct Punkt {
    double pos, r, w, dLCv;
};

struct Logg : PunktObservator {
    std::vector<Punkt> punkter;
    void punkt(double pos, double r, double w, double dLCv) override {
        punkter.push_back({pos, r, w, dLCv});
    }
};

ProjektRec rakStracka(int fran, int till, float d) {
    ProjektRec p;
    StartVarden(p, "2026-12-15 10:00:00");
    p.VinkelFran[1] = fran;
    p.VinkelTill[1] = till;
    p.VinkelrattAvstand[1] = d;
    p.MarkKalla[1] = p.MarkMottagare[1] = p.MarkMellan[1] = 0.0f;
    return p;
}

Band konstant(double v) {
    Band b;
    for (int i = 1; i <= 7; ++i) b[i] = v;
    return b;
}

struct Korning {
    double Lp = 0;
    Band LpSum{};
    BerakningsTillstand bt;
    Logg logg;
};

Korning kor(const ProjektRec& p, int S, Sparning* sp = nullptr, double Lw = 80) {
    Korning k;
    EkvNivaStracka(p, 1, konstant(Lw), k.Lp, 0.0, k.LpSum, S, k.bt, sp, &k.logg);
    return k;
}

std::vector<std::pair<double, double>> lagen(const Korning& k) {
    std::vector<std::pair<double, double>> v;
    for (const auto& q : k.logg.punkter) v.push_back({q.pos, q.w});
    return v;
}

using PW = std::vector<std::pair<double, double>>;

}  // namespace

TEST(EkvNivaStracka, PointPositionsAndWeightsOnOneSide) {
    struct Fall {
        const char* namn;
        int fran, till;
        float d;
        int S;
        PW vantat;
    } fall[] = {
        // 0..10 m before the normal
        {"0-10 S2", 45, 90, 10, 2, {{0, 2}, {2, 2}, {4, 2}, {6, 2}, {8, 2}, {9, 1}}},
        {"0-10 S1", 45, 90, 10, 1,
         {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}, {9, 1}, {9.5, 0.5}}},
        {"0-5 S2", 45, 90, 5, 2, {{0, 2}, {2, 2}, {4, 2}}},
        // after the normal, the same extents
        {"0-10 efter S2", 90, 135, 10, 2, {{0, 2}, {2, 2}, {4, 2}, {6, 2}, {8, 2}, {9, 1}}},
        // start and end on the same whole metre: one point of weight S
        {"en punkt", 89, 90, 10, 2, {{0, 2}}},
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.namn);
        const Korning k = kor(rakStracka(f.fran, f.till, f.d), f.S);
        ASSERT_EQ(lagen(k).size(), f.vantat.size());
        for (std::size_t i = 0; i < f.vantat.size(); ++i) {
            EXPECT_DOUBLE_EQ(lagen(k)[i].first, f.vantat[i].first) << i;
            EXPECT_DOUBLE_EQ(lagen(k)[i].second, f.vantat[i].second) << i;
        }
        // The horizontal distance is the hypotenuse, rounded to Single.
        for (const auto& q : k.logg.punkter)
            EXPECT_EQ(q.r, static_cast<double>(static_cast<float>(std::hypot(f.d, q.pos))));
        EXPECT_GT(k.Lp, 0);
    }
}

TEST(EkvNivaStracka, SpanningTheNormal) {
    // d = 10 m, 45..135 degrees: e1 = e2 = 10 m.
    const Korning k = kor(rakStracka(45, 135, 10), 2);
    const PW sida = {{2, 2}, {4, 2}, {6, 2}, {8, 2}, {9.5, 1}};
    PW vantat = {{0, 2}};
    vantat.insert(vantat.end(), sida.begin(), sida.end());
    vantat.insert(vantat.end(), sida.begin(), sida.end());
    ASSERT_EQ(lagen(k).size(), vantat.size());
    for (std::size_t i = 0; i < vantat.size(); ++i) {
        EXPECT_NEAR(lagen(k)[i].first, vantat[i].first, 1e-5) << i;
        EXPECT_NEAR(lagen(k)[i].second, vantat[i].second, 1e-5) << i;
    }

    // 0..180 degrees is taken as 1..179: e1 = e2 = tan 89°·d, covered to the end.
    const Korning hel = kor(rakStracka(0, 180, 10), 1);
    const double e = std::tan(static_cast<double>(static_cast<float>(89 * std::numbers::pi / 180))) * 10;
    double vikt = 0;
    for (const auto& q : hel.logg.punkter) vikt += q.w;
    EXPECT_NEAR(e, 572.9, 0.1);
    EXPECT_LE(vikt, 2 * e + 1e-6);
    // The integration stops early once a point adds less than 0.0001 dB; a
    // hard-ground segment 10 m away still runs over 100 points on each side.
    EXPECT_GT(hel.logg.punkter.size(), 200u);

    // A segment shorter than one step on both sides: one point of the whole length.
    const Korning kort = kor(rakStracka(88, 92, 10), 2);
    ASSERT_EQ(kort.logg.punkter.size(), 1u);
    const double e2 = std::tan(static_cast<double>(static_cast<float>(2 * std::numbers::pi / 180))) * 10;
    EXPECT_NEAR(kort.logg.punkter[0].w, 2 * e2, 1e-12);
}

TEST(EkvNivaStracka, SwitchesAndCrossings) {
    // One side: 6 dB for every point with 20 <= p <= 30.
    ProjektRec p = rakStracka(10, 90, 10);
    p.Vaxel[1] = 1;
    p.VaxelAvstand[1] = 20;
    const Korning k = kor(p, 1);
    int medVaxel = 0;
    for (const auto& q : k.logg.punkter) {
        const bool inne = q.pos >= 20 && q.pos <= 30;
        EXPECT_EQ(q.dLCv, inne ? 6.0 : 0.0) << q.pos;
        medVaxel += inne;
    }
    EXPECT_EQ(medVaxel, 11);

    // Spanning: on side 1 when it is long enough, else on side 2, else nowhere.
    struct Fall {
        int fran, till;
        int sidaMedVaxel;  // 0 none
    } fall[] = {{10, 170, 1}, {80, 170, 2}, {80, 100, 0}};
    for (const auto& f : fall) {
        SCOPED_TRACE(f.fran);
        ProjektRec q = rakStracka(f.fran, f.till, 10);
        q.Vaxel[1] = 1;
        q.VaxelAvstand[1] = 20;
        const Korning kk = kor(q, 1);
        // Side 2 starts when the position falls back towards the normal.
        int sida = 1, sidaMedVaxel = 0, antal = 0;
        double forra = -1;
        for (const auto& pt : kk.logg.punkter) {
            if (pt.pos < forra) sida = 2;
            forra = pt.pos;
            if (pt.dLCv == 6.0) {
                sidaMedVaxel = sida;
                ++antal;
                EXPECT_TRUE(pt.pos >= 20 && pt.pos <= 30);
            }
        }
        EXPECT_EQ(sidaMedVaxel, f.sidaMedVaxel);
        // Pieces of 1 m centred on whole metres from the normal: 20 .. 30.
        EXPECT_EQ(antal, f.sidaMedVaxel != 0 ? 11 : 0);
    }

    // A curved segment never gets the switch term.
    ProjektRec c = rakStracka(0, 60, 0);
    c.StrackForm[1] = 1;
    c.AvstandStart[1] = 50;
    c.AvstandSlut[1] = 60;
    c.Radie[1] = 500;
    c.Vaxel[1] = 1;
    c.VaxelAvstand[1] = 0;
    for (const auto& pt : kor(c, 1).logg.punkter) EXPECT_EQ(pt.dLCv, 0.0);
}

TEST(EkvNivaStracka, CurvedSegments) {
    // A half circle is π·R long whatever the distances, and its geometry is stored.
    ProjektRec p = rakStracka(0, 180, 0);
    p.StrackForm[1] = 2;
    p.AvstandStart[1] = 30;
    p.AvstandSlut[1] = 35;
    p.Radie[1] = 10;
    const Korning k = kor(p, 2);
    const double Larc = static_cast<float>(std::numbers::pi) * 10.0;
    double vikt = 0;
    for (const auto& q : k.logg.punkter) vikt += q.w;
    EXPECT_NEAR(vikt, Larc, 1e-9);
    EXPECT_DOUBLE_EQ(k.logg.punkter.front().pos, 1.0);  // centre of [0, 2]
    EXPECT_NEAR(k.logg.punkter.back().pos, (30.0 + Larc) / 2, 1e-9);
    EXPECT_EQ(k.bt.Punkt1X[1], -10.0);
    EXPECT_EQ(k.bt.Punkt2X[1], 10.0);
    EXPECT_EQ(k.bt.Punkt2Y[1], 0.0);
    // Concave with β = 0: receiver R1 from the start point, on the far side.
    EXPECT_NEAR(k.bt.MottagareX[1], -10 + 30 * std::cos((std::numbers::pi - Larc / 10) / 2), 1e-6);
    EXPECT_FALSE(k.bt.BerakningsFel);
    EXPECT_TRUE(k.bt.Meddelanden.empty());

    // Impossible radius, and a triangle that cannot be solved: a message per
    // segment, level 0, the flag kept for the rest of the run.
    struct Fall {
        const char* namn;
        float R1, R2, R;
        int till;
    } fall[] = {
        {"radie 10, korda 25", 20, 25, 10, 90},
        {"startavstånd 0", 0, 25, 100, 60},
        {"samma punkt", 25, 25, 100, 1},
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.namn);
        ProjektRec q = p;
        q.VinkelTill[1] = f.till;
        q.AvstandStart[1] = f.R1;
        q.AvstandSlut[1] = f.R2;
        q.Radie[1] = f.R;
        if (std::string(f.namn) == "samma punkt") q.VinkelFran[1] = 1;  // Δθ = 0, c = 0
        Korning kk;
        kk.Lp = 0;
        EkvNivaStracka(q, 1, konstant(80), kk.Lp, 0, kk.LpSum, 1, kk.bt);
        EXPECT_TRUE(kk.bt.BerakningsFel);
        EXPECT_EQ(kk.Lp, 0.0);
        ASSERT_EQ(kk.bt.Meddelanden.size(), 1u);
        EXPECT_EQ(kk.bt.Meddelanden[0].text, "Felaktig radie. Beräkning kan ej utföras på sträckan!");
        // A later curved segment of the same run gets the message too, even a half circle.
        EkvNivaStracka(p, 1, konstant(80), kk.Lp, 0, kk.LpSum, 1, kk.bt);
        EXPECT_EQ(kk.bt.Meddelanden.size(), 2u);
        EXPECT_EQ(kk.Lp, 0.0);
    }
}

TEST(EkvNivaStracka, StoppingRules) {
    // A first point whose level is below 0.0001 dB ends the segment.
    const Korning lag = kor(rakStracka(45, 90, 10), 1, nullptr, -200);
    EXPECT_EQ(lag.logg.punkter.size(), 1u);

    // Energy sum of levels in a known case: hard ground, no screen, one point.
    const Korning en = kor(rakStracka(89, 90, 10), 2);
    ASSERT_EQ(en.logg.punkter.size(), 1u);
    double P = 0;
    for (int b = 1; b <= 7; ++b) P += std::pow(10.0, en.LpSum[b] / 10);
    EXPECT_NEAR(10 * std::log10(P), en.Lp, 1e-9);
}

TEST(EkvNivaStracka, TraceDoesNotChangeResultsAndHasItsFormat) {
    TempMapp mapp;
    ProjektRec p = rakStracka(45, 90, 10);
    p.Vaxel[1] = 1;
    p.VaxelAvstand[1] = 0;
    const Korning utan = kor(p, 2);
    for (char decimal : {',', '.'}) {
        SCOPED_TRACE(decimal);
        TempMapp m;
        Sparning sp(true, false, decimal, m.sokvag());
        sp.OppnaEkv();
        sp.EkvPagar = true;
        const Korning med = kor(p, 2, &sp);
        sp.EkvPagar = false;
        sp.StangEkv();
        EXPECT_EQ(med.Lp, utan.Lp);

        const std::string ekv = LasFil(m / "_ekvivalent");
        const std::string c(1, decimal);
        const std::string huvud = "***** POSITION *****\r\nStartPosition: 0" + c +
                                  "00m före normalen\r\nSlutPosition: 10" + c +
                                  "00m före normalen\r\n\r\n" + std::string(70, '*') + "\r\n\r\n";
        EXPECT_EQ(ekv.substr(0, huvud.size()), huvud);
        EXPECT_NE(ekv.find("meter: 0 avstånd: 10 \r\nLw: 80" + c + "00 80" + c + "00 80" + c +
                           "00 80" + c + "00 80" + c + "00 80" + c + "00 80" + c + "00  \r\ndLc: 0" +
                           c + "00\r\n"),
                  std::string::npos);
        const double r9 = static_cast<float>(std::hypot(10.0, 9.0));
        EXPECT_NE(ekv.find("meter: 9 avstånd: " + FormatG(r9, 15, decimal) + " \r\n"), std::string::npos);
        EXPECT_EQ(FormatG(r9, 15, decimal), "13" + c + "4536237716675");
        EXPECT_NE(ekv.find("dLCv: 6" + c + "00\r\n"), std::string::npos);
        // Spreading at 10 m over the bent ray: the term file holds band prefix and term on one line.
        const std::string ld = LasFil(m / "_ekvivalentLd");
        const std::string forsta = "meter: 0 avstånd: 10 \r\n1: -10*Log(4*Pi*";
        EXPECT_EQ(ld.substr(0, forsta.size()), forsta);
        EXPECT_NE(ld.find("\r\n7: -10*Log(4*Pi*"), std::string::npos);
        // Screen file: the band prefix on its own line, then "dLs = 0".
        const std::string ls = LasFil(m / "_ekvivalentLs");
        EXPECT_NE(ls.find("1: \r\ndLs = 0\r\n2: \r\ndLs = 0\r\n"), std::string::npos);
    }
}

TEST(EkvNivaStracka, PointBlockOfAOnePointSegment) {
    // 89..90 degrees at 10 m: one point at the foot of the normal, weight 2.
    const ProjektRec p = rakStracka(89, 90, 10);
    for (char decimal : {',', '.'}) {
        SCOPED_TRACE(decimal);
        TempMapp m;
        Sparning sp(true, false, decimal, m.sokvag());
        sp.OppnaEkv();
        sp.EkvPagar = true;
        const Korning k = kor(p, 2, &sp, 70);
        sp.StangEkv();
        ASSERT_EQ(k.logg.punkter.size(), 1u);

        auto lista = [&](const Band& v) {
            std::string t;
            for (int b = 1; b <= 7; ++b) t += FormatF(v[b], decimal) + " ";
            return t + " ";
        };
        // Without a screen the screen term is 0 and the path is the bent ray.
        Band noll{};
        Band dLd{}, dLa{};
        for (int b = 1; b <= 7; ++b) {
            const double Zs = KallHojd[b], Zr = 2.0, H = 10.0;
            const double Zc = Zs - (Zs - Zr) / 2 + H / 64;
            const double vag = std::hypot(Zc - Zs, H / 2) + std::hypot(Zc - Zr, H / 2);
            dLd[b] = -10 * std::log10(vag * vag * 4 * std::numbers::pi);
            dLa[b] = -vag * LuftDampning[b];
        }
        const std::string c(1, decimal);
        const std::string vantat = "meter: 0 avstånd: 10 \r\nLw: " + lista(konstant(70)) +
                                   "\r\ndLc: 0" + c + "00\r\ndLd: " + lista(dLd) + "\r\ndLa: " +
                                   lista(dLa) + "\r\n";
        const std::string ekv = LasFil(m / "_ekvivalent");
        EXPECT_NE(ekv.find(vantat), std::string::npos) << ekv;
        const std::string slut = "dLs: " + lista(noll) + "\r\ndLr: 0" + c + "00\r\ndLCv: 0" + c +
                                 "00\r\nLp: " + lista(k.LpSum) + "\r\nLpSum: " + lista(k.LpSum) +
                                 "\r\nLpTotal: " + FormatF(k.Lp, decimal) + "\r\n\r\n";
        EXPECT_NE(ekv.find(slut), std::string::npos) << ekv;
        EXPECT_EQ(ekv.substr(ekv.size() - slut.size()), slut);
    }
}
