#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <numbers>
#include <utility>
#include <vector>

#include "core/Projektfil.h"
#include "core/Vardekontroll.h"
#include "crosssection/Tvarsektion.h"
#include "engine/Berakning.h"
#include "engine/Ekvivalent.h"
#include "engine/Katalog.h"
#include "engine/Sparning.h"
#include "support/TempMapp.h"

using namespace skenbrus;
using skenbrus::test::TempMapp;

namespace {

// One Swedish passenger train on track 1, one straight segment 10..170° at 30 m.
ProjektRec projekt() {
    ProjektRec p;
    StartVarden(p, "2026-12-15 10:00:00");
    p.TagLangd[1] = 5000;
    p.MaxTagLangd[1] = 200;
    p.Hastighet[1] = 160;
    p.TagTyp[1] = 1;
    p.VinkelFran[1] = 10;
    p.VinkelTill[1] = 170;
    p.VinkelrattAvstand[1] = 30;
    p.FasadAvstand = 2.5f;
    return p;
}

// A run with what it wrote laid over its record, as the callers do.
struct Korning {
    ProjektRec p;
    BerakningsTillstand bt;
    BerakningsUtfall u;
};

Korning kor(ProjektRec p, BerakningsVal val = {}) {
    Korning k{p, {}, {}};
    k.u = Berakna(k.p, k.bt, val);
    TillampaAndringar(k.p, k.u.andringar);
    return k;
}

// A cross-section on segment s: a breakpoint of height h at 10 m, the receiver
// at the segment's distance.
void profil(ProjektRec& p, int s, float h) {
    p.Tvarsektion[s] = 1;
    p.BPAntal[s] = 3;
    p.BPAvst[s][2] = 10;
    p.BPAvst[s][3] = p.VinkelrattAvstand[s];
    p.BPHojd[s][2] = h;
    p.BPTyp[s][2].satt("BP");
    p.BPTyp[s][3].satt("MT");
}

double energi(double a, double b) { return 10 * std::log10(std::pow(10, a / 10) + std::pow(10, b / 10)); }

}  // namespace

TEST(Berakning, FacadeCorrection) {
    struct Fall {
        double d, korr;
    } fall[] = {{0.4, 0}, {0.5, 3}, {2, 3}, {2.5, 2.625}, {20, 0}, {20.1, 0}, {0, 0}};
    for (const auto& f : fall) EXPECT_DOUBLE_EQ(FasadKorrektion(f.d), f.korr) << f.d;
}

TEST(Berakning, ResultRowsByOptions) {
    struct Fall {
        bool inne, fasad;
        int rader;
        const char* text2;
        const char* text3;
    } fall[] = {
        {true, true, 4, "Innenivå efter korrektion för fasadisolering (-30,0 dBA)",
         "Utenivå framför fasad, efter korrektion för fasadreflex (+2,6 dBA)"},
        {true, false, 3, "Innenivå efter korrektion för fasadisolering (-30,0 dBA)", ""},
        {false, true, 3, "Utenivå framför fasad, efter korrektion för fasadreflex (+2,6 dBA)", ""},
        {false, false, 2, "", ""},
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.rader);
        BerakningsVal val;
        val.inneniva = f.inne;
        val.fasadKorrektion = f.fasad;
        const Korning k = kor(projekt(), val);
        ASSERT_EQ(k.u.status, BerakningsUtfall::Status::Klar);
        EXPECT_TRUE(k.u.visaResultat);
        EXPECT_EQ(k.u.resultatRader, f.rader);
        EXPECT_EQ(k.u.resultatKolumner, 3);  // one track
        EXPECT_EQ(k.bt.ResText2, f.text2);
        EXPECT_EQ(k.bt.ResText3, f.text3);
        const auto& bt = k.bt;
        EXPECT_EQ(bt.ResEkv, std::nearbyint(bt.ResEkv));
        EXPECT_GT(bt.ResEkv, 40);
        if (f.inne) {
            EXPECT_EQ(bt.ResEkv2, std::nearbyint(bt.ResEkv - 30.0));
            EXPECT_EQ(bt.ResMax2, std::nearbyint(bt.ResMax - 30.0));
        } else if (f.fasad) {
            EXPECT_EQ(bt.ResEkv2, std::nearbyint(bt.ResEkv + 2.625));
        }
        // no second row otherwise
        if (f.inne && f.fasad) {
            EXPECT_EQ(bt.ResMaxSamv3, std::nearbyint(bt.ResMaxSamv + 2.625));
        }
        // With the facade option off the stored distance is cleared after use.
        EXPECT_EQ(k.p.FasadAvstand, f.fasad ? 2.5f : 0.0f);
        EXPECT_DOUBLE_EQ(bt.FasadKorr, 2.625);
    }
}

TEST(Berakning, SegmentsTracksAndTotals) {
    ProjektRec p = projekt();
    p.AntalDelstrackor = 3;
    p.VinkelTill[1] = 90;
    p.Spar[2] = 1;
    p.Ordning[2] = 2;
    p.VinkelFran[2] = 90;
    p.VinkelTill[2] = 170;
    p.VinkelrattAvstand[2] = 30;
    p.Spar[3] = 2;
    p.VinkelFran[3] = 20;
    p.VinkelTill[3] = 160;
    p.VinkelrattAvstand[3] = 60;
    const Korning k = kor(p);
    ASSERT_TRUE(k.u.visaResultat);
    EXPECT_EQ(k.u.resultatKolumner, 4);

    // Each segment's level as the integration alone gives it.
    double Lp[4] = {};
    for (int s = 1; s <= 3; ++s) {
        Band lw = LwEkv(p, 1), sum{};
        BerakningsTillstand bt;
        EkvNivaStracka(p, s, lw, Lp[s], 0.0, sum, 1, bt);
        EXPECT_EQ(k.bt.DelResEkv[s], static_cast<float>(std::nearbyint(10 * Lp[s]) / 10)) << s;
    }
    EXPECT_NEAR(k.bt.SparResEkv[1], energi(Lp[1], Lp[2]), 1e-9);
    EXPECT_NEAR(k.bt.SparResEkv[2], Lp[3], 1e-12);
    EXPECT_EQ(k.bt.ResEkv, std::nearbyint(energi(energi(Lp[1], Lp[2]), Lp[3])));
    // The maximum is the larger track maximum, unrounded.
    EXPECT_EQ(k.bt.ResMax, static_cast<float>(std::max(k.bt.SparResMax[1], k.bt.SparResMax[2])));
    EXPECT_GT(k.bt.ResMaxSamv, k.bt.ResMax - 0.5f);
}

TEST(Berakning, IndoorLevelNeedsAFiniteInsulation) {
    ProjektRec p = projekt();
    p.Fasadisolering = -std::numeric_limits<float>::infinity();
    BerakningsVal val;
    EXPECT_EQ(kor(p, val).u.status, BerakningsUtfall::Status::Klar);
    val.inneniva = true;
    const Korning k = kor(p, val);
    EXPECT_EQ(k.u.status, BerakningsUtfall::Status::Vagrad);
    EXPECT_NE(k.u.fel.find("Fasadisoleringen"), std::string::npos);
    EXPECT_EQ(k.bt.ResEkv2, 0.0f);
}

TEST(Berakning, ScreenEffectsAreStored) {
    ProjektRec p = projekt();
    p.SkarmTyp[1] = 1;
    p.SkarmAvst[1] = 15;
    p.SkarmKronHojd[1] = 3;
    const Korning k = kor(p);
    double min = 0, max = 0;
    Riktningsfaktorer f;
    ASSERT_TRUE(BeraknaRiktningsfaktorer(p, 1, f));
    SkarmEffekt(p, 1, f.ekv, min, max);
    EXPECT_EQ(k.p.SkarmEffektEkvMin[1], static_cast<float>(min));
    EXPECT_EQ(k.p.SkarmEffektEkvMax[1], static_cast<float>(max));
    SkarmEffekt(p, 1, f.max, min, max);
    EXPECT_EQ(k.p.SkarmEffektMaxMin[1], static_cast<float>(min));
    EXPECT_NE(k.p.SkarmEffektMaxMax[1], 0.0f);
    // The screen lowers the level.
    EXPECT_LT(k.bt.DelResEkv[1], kor(projekt()).bt.DelResEkv[1]);
}

TEST(Berakning, RefusalAndImpossibleRadius) {
    // A cross-section judged as a screen case: nothing runs, nothing changes.
    BerakningsVal val;
    Korning fore = kor(projekt());
    BerakningsTillstand bt = fore.bt;
    ProjektRec p = fore.p;
    profil(p, 1, 5);
    int anrop = 0;
    val.framsteg = [&](int) { ++anrop; };
    const BerakningsUtfall u = Berakna(p, bt, val);
    EXPECT_EQ(u.status, BerakningsUtfall::Status::Vagrad);
    ASSERT_EQ(u.meddelanden.size(), 1u);
    EXPECT_EQ(u.meddelanden[0].text,
              "Tvärsnittet bör räknas som skärmfall eftersom\r\nnågon/några brytpunkter ligger ovanför siktlinjen!");
    EXPECT_EQ(anrop, 0);
    EXPECT_EQ(bt.ResEkv, fore.bt.ResEkv);
    EXPECT_EQ(bt.DelResEkv[1], fore.bt.DelResEkv[1]);

    // A curved segment with an impossible radius: messages in order, per-segment
    // results zeroed, the result page withheld.
    ProjektRec q = projekt();
    q.Spar[2] = 2;  // a track of its own
    q.AntalDelstrackor = 2;
    q.StrackForm[2] = 1;
    q.VinkelFran[2] = 0;
    q.VinkelTill[2] = 90;
    q.AvstandStart[2] = 20;
    q.AvstandSlut[2] = 25;
    q.Radie[2] = 10;
    const Korning k = kor(q);
    EXPECT_EQ(k.u.status, BerakningsUtfall::Status::Klar);
    EXPECT_FALSE(k.u.visaResultat);
    EXPECT_EQ(k.u.resultatRader, 2);
    EXPECT_TRUE(k.bt.BerakningsFel);
    // Once from the equivalent level, once more when the maximum level meets
    // the segment; the train is also longer than what remains of the track.
    ASSERT_EQ(k.u.meddelanden.size(), 3u);
    EXPECT_EQ(k.u.meddelanden[0].text, FelaktigRadieText);
    EXPECT_EQ(k.u.meddelanden[1].text, FelaktigRadieText);
    EXPECT_EQ(k.u.meddelanden[2].typ, MeddelandeTyp::Varning);
    for (int s = 1; s <= 8; ++s) {
        EXPECT_EQ(k.bt.DelResEkv[s], 0.0f);
        EXPECT_EQ(k.bt.DelResMax[s], 0.0f);
    }
}

TEST(Berakning, ProgressAndTrace) {
    std::vector<int> procent;
    BerakningsVal val;
    val.framsteg = [&](int v) { procent.push_back(v); };
    const Korning utan = kor(projekt(), val);
    ASSERT_GE(procent.size(), 4u);
    EXPECT_EQ(procent.front(), 0);
    EXPECT_EQ(procent[1], 50);  // one segment
    EXPECT_EQ(procent.back(), 100);

    TempMapp mapp;
    Sparning sp(true, true, ',', mapp.sokvag());
    BerakningsVal spar;
    spar.sparning = &sp;
    const Korning med = kor(projekt(), spar);
    EXPECT_EQ(med.bt.ResEkv, utan.bt.ResEkv);
    EXPECT_EQ(med.bt.DelResEkv[1], utan.bt.DelResEkv[1]);
    EXPECT_EQ(med.bt.SparResMax[1], utan.bt.SparResMax[1]);
    for (const char* f : {"_ekvivalent", "_ekvivalentLd", "_ekvivalentLa", "_ekvivalentLs",
                          "_ekvivalentLg", "_maximal", "_maximallD", "_maximallA", "_maximallG",
                          "_maximallS"})
        EXPECT_TRUE(std::filesystem::exists(mapp / f)) << f;
    const std::string ekv = skenbrus::test::LasFil(mapp / "_ekvivalent");
    EXPECT_EQ(ekv.rfind("***** STRÄCKA 1 *****\r\nSträckform: Rak\r\nVinkelområde: 10-170\r\n", 0), 0u);
    EXPECT_NE(ekv.find("***** TÅG 1 *****\r\nTotal tåglängd: 5000\r\nTågets längd: 200\r\n"
                       "Hastighet: 160\r\nTågTyp: Pass\r\n"),
              std::string::npos);
    EXPECT_NE(ekv.find("Totalt: "), std::string::npos);

    // A trace folder that cannot be written ends the run with the error.
    Sparning fel(true, false, ',', mapp / "saknas");
    BerakningsVal felval;
    felval.sparning = &fel;
    const Korning k = kor(projekt(), felval);
    EXPECT_EQ(k.u.status, BerakningsUtfall::Status::Avbruten);
    EXPECT_NE(k.u.fel.find("_ekvivalent"), std::string::npos);
}

namespace {

// The record as the calculation used to leave it when it wrote in place: the
// screen effects of screened segments with the direction factors of one
// cross-section model carried from segment to segment, and the facade
// distance cleared with the option off.
ProjektRec somIPlats(ProjektRec p, bool fasad, TvarsektionsModell& tvs) {
    for (int s = 1; s <= p.AntalDelstrackor; ++s) {
        if (p.SkarmTyp[s] > 0) {
            double efak = 0, mfak = 0, min = 0, max = 0;
            tvs.RFaktor(p, s);
            tvs.outRFaktor(efak, mfak);
            TvarsektionsModell::SkarmEffekt(p, s, efak, min, max);
            p.SkarmEffektEkvMin[s] = static_cast<float>(min);
            p.SkarmEffektEkvMax[s] = static_cast<float>(max);
            TvarsektionsModell::SkarmEffekt(p, s, mfak, min, max);
            p.SkarmEffektMaxMin[s] = static_cast<float>(min);
            p.SkarmEffektMaxMax[s] = static_cast<float>(max);
        }
        if (!fasad) p.FasadAvstand = 0;
    }
    return p;
}

bool orort(const PostAndringar& a) {
    for (int s = 1; s <= 8; ++s)
        if (a.skarmEffekt[s].satt) return false;
    return !a.fasadAvstandNollat && !a.riktning;
}

}  // namespace

TEST(Berakning, ChangesHoldWhatTheRunWrote) {
    // Three segments on track 1: a screen on 100..140°, none on the middle one
    // (its stale screen effects stay), and a screen on a segment with equal
    // angles, which keeps the factors of the segment before it.
    ProjektRec p = projekt();
    p.AntalDelstrackor = 3;
    for (int s = 1; s <= 3; ++s) {
        p.Spar[s] = 1;
        p.Ordning[s] = s;
        p.VinkelrattAvstand[s] = 30;
    }
    p.VinkelFran[1] = 100;
    p.VinkelTill[1] = 140;
    p.VinkelFran[2] = 10;
    p.VinkelTill[2] = 100;
    p.VinkelFran[3] = 60;
    p.VinkelTill[3] = 60;
    p.SkarmTyp[1] = 1;
    p.SkarmAvst[1] = 12;
    p.SkarmKronHojd[1] = 3;
    p.SkarmEffektEkvMin[2] = 7.5f;
    p.SkarmEffektMaxMax[2] = -7.5f;
    p.SkarmTyp[3] = 2;
    p.SkarmAvst[3] = 20;
    p.SkarmKronHojd[3] = 2;
    p.SkarmMarkHojd[3] = 0.5f;

    for (bool fasad : {false, true}) {
        SCOPED_TRACE(fasad);
        BerakningsVal val;
        val.fasadKorrektion = fasad;
        BerakningsTillstand bt;
        const BerakningsUtfall u = Berakna(p, bt, val);
        ASSERT_EQ(u.status, BerakningsUtfall::Status::Klar) << u.fel;
        const PostAndringar& a = u.andringar;

        TvarsektionsModell tvs;
        const ProjektRec forvantad = somIPlats(p, fasad, tvs);
        ProjektRec q = p;
        TillampaAndringar(q, a);
        EXPECT_EQ(std::memcmp(&q, &forvantad, sizeof q), 0);
        EXPECT_EQ(a.fasadAvstandNollat, !fasad);
        ASSERT_TRUE(a.riktning.has_value());
        EXPECT_EQ(*a.riktning, (Riktningsfaktorer{tvs.EkvFaktor, tvs.MaxFaktor}));
        EXPECT_FLOAT_EQ(a.riktning->ekv, static_cast<float>(std::cos(30 * std::numbers::pi / 180)));
        EXPECT_FLOAT_EQ(a.riktning->max, static_cast<float>(std::cos(10 * std::numbers::pi / 180)));
        for (int s = 1; s <= 8; ++s) EXPECT_EQ(a.skarmEffekt[s].satt, s == 1 || s == 3) << s;
        EXPECT_EQ(a.skarmEffekt[3].EkvMin, forvantad.SkarmEffektEkvMin[3]);
        EXPECT_NE(a.skarmEffekt[3].EkvMin, 0.0f);

        // The results are those of a run on the record that holds the changes.
        BerakningsTillstand igen;
        ASSERT_EQ(Berakna(q, igen, val).status, BerakningsUtfall::Status::Klar);
        EXPECT_EQ(igen.ResEkv, bt.ResEkv);
        EXPECT_EQ(igen.DelResEkv[3], bt.DelResEkv[3]);
        EXPECT_EQ(igen.SparResMax[1], bt.SparResMax[1]);
    }

    // Without a screen no factors are computed and no screen effect is set.
    BerakningsTillstand bt;
    BerakningsVal val;
    val.fasadKorrektion = true;
    const BerakningsUtfall u = Berakna(projekt(), bt, val);
    ASSERT_EQ(u.status, BerakningsUtfall::Status::Klar);
    EXPECT_TRUE(orort(u.andringar));
}

TEST(Berakning, NonFiniteValuesAreRefusedBeforeAnythingRuns) {
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();
    struct Fall {
        const char* namn;
        void (*andra)(ProjektRec&);
        const char* fel;
    } fall[] = {
        {"perpendicular distance", [](ProjektRec& p) { p.VinkelrattAvstand[1] = nan; },
         "Delsträcka 1: Vinkelrätt mottagaravstånd (m) är inte ett giltigt tal."},
        {"receiver height", [](ProjektRec& p) { p.MottagarHojd[1] = inf; },
         "Mottagarens höjd över marken (m) är inte ett giltigt tal."},
        {"track height", [](ProjektRec& p) { p.SparHojd[1] = -inf; },
         "Delsträcka 1: Markhöjd vid spårmitt (m) är inte ett giltigt tal."},
        {"ground type", [](ProjektRec& p) { p.MarkMottagare[1] = nan; },
         "Delsträcka 1: Marktyp mottagardel är inte ett giltigt tal."},
        {"breakpoint height",
         [](ProjektRec& p) {
             profil(p, 1, 0);
             p.BPHojd[1][2] = inf;
         },
         "Delsträcka 1: Markhöjd för punkt 2 i tvärsektionen är inte ett giltigt tal."},
        {"start distance of a curve",
         [](ProjektRec& p) {
             p.StrackForm[1] = 1;
             p.VinkelFran[1] = 0;
             p.Radie[1] = 500;
             p.AvstandStart[1] = inf;
             p.AvstandSlut[1] = 40;
         },
         "Delsträcka 1: Mottagaravstånd startpunkt (m) är inte ett giltigt tal."},
        {"screen crest",
         [](ProjektRec& p) {
             p.SkarmTyp[1] = 1;
             p.SkarmAvst[1] = 10;
             p.SkarmKronHojd[1] = nan;
         },
         "Delsträcka 1: Skärmkrönets höjd över mark (m) är inte ett giltigt tal."},
    };
    const Korning fore = kor(projekt());
    ASSERT_TRUE(fore.u.visaResultat);
    for (const auto& f : fall) {
        SCOPED_TRACE(f.namn);
        ProjektRec p = projekt();
        f.andra(p);
        BerakningsTillstand bt = fore.bt;
        BerakningsVal val;
        int anrop = 0;
        val.framsteg = [&](int) { ++anrop; };
        const BerakningsUtfall u = Berakna(p, bt, val);
        EXPECT_EQ(u.status, BerakningsUtfall::Status::Vagrad);
        EXPECT_FALSE(u.visaResultat);
        EXPECT_EQ(u.fel, f.fel);
        EXPECT_EQ(Vardefel(p), f.fel);
        EXPECT_TRUE(u.meddelanden.empty());
        EXPECT_TRUE(orort(u.andringar));
        EXPECT_EQ(anrop, 0);
        // The state keeps the results of the run before.
        EXPECT_EQ(bt.ResEkv, fore.bt.ResEkv);
        EXPECT_EQ(bt.ResMax, fore.bt.ResMax);
        EXPECT_EQ(bt.DelResEkv[1], fore.bt.DelResEkv[1]);
    }
}

TEST(Berakning, TerrainAboveTheLineOfSightOnAnySegmentRefuses) {
    // Two segments on track 1, each with a breakpoint at 10 m that stays below
    // the line of sight.
    ProjektRec bas = projekt();
    bas.AntalDelstrackor = 2;
    bas.VinkelTill[1] = 90;
    bas.Spar[2] = 1;
    bas.Ordning[2] = 2;
    bas.VinkelFran[2] = 90;
    bas.VinkelTill[2] = 170;
    bas.VinkelrattAvstand[2] = 40;
    profil(bas, 1, 0.5f);
    profil(bas, 2, 0.5f);
    const Korning fore = kor(bas);
    ASSERT_EQ(fore.u.status, BerakningsUtfall::Status::Klar);
    ASSERT_TRUE(fore.u.visaResultat);

    auto hojd = [&](int s, float h) {
        ProjektRec p = bas;
        p.BPHojd[s][2] = h;
        return p;
    };
    // The stored distance of the last point is stale; the receiver distance
    // decides, as when the cross-section window opens the segment.
    ProjektRec inaktuell = hojd(1, 1.2f);
    inaktuell.VinkelrattAvstand[1] = 40;
    inaktuell.BPAvst[1][3] = 10.5f;
    ProjektRec bakomSkarm = hojd(1, 5);
    bakomSkarm.SkarmTyp[1] = 1;
    bakomSkarm.SkarmAvst[1] = 5;
    bakomSkarm.SkarmKronHojd[1] = 8;
    struct Fall {
        const char* namn;
        ProjektRec p;
        int vagrad;  // the refusing segment; 0 when the run goes ahead
    } fall[] = {
        {"first of two", hojd(1, 5), 1},
        {"last of two", hojd(2, 5), 2},
        {"receiver distance, not the stored last point", inaktuell, 1},
        {"behind a screen", bakomSkarm, 0},
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.namn);
        EXPECT_EQ(SiktlinjenBlockerar(f.p), f.vagrad);
        BerakningsTillstand bt = fore.bt;
        BerakningsVal val;
        int anrop = 0;
        val.framsteg = [&](int) { ++anrop; };
        const BerakningsUtfall u = Berakna(f.p, bt, val);
        if (f.vagrad == 0) {
            EXPECT_EQ(u.status, BerakningsUtfall::Status::Klar);
            EXPECT_TRUE(u.visaResultat);
            continue;
        }
        EXPECT_EQ(u.status, BerakningsUtfall::Status::Vagrad);
        EXPECT_EQ(u.vagradDelstracka, f.vagrad);
        EXPECT_EQ(u.meddelanden,
                  (std::vector<Meddelande>{{MeddelandeTyp::Varning, SiktlinjeVagranText}}));
        EXPECT_TRUE(u.fel.empty());
        EXPECT_FALSE(u.visaResultat);
        EXPECT_TRUE(orort(u.andringar));
        EXPECT_EQ(anrop, 0);
        EXPECT_EQ(bt.ResEkv, fore.bt.ResEkv);
        EXPECT_EQ(bt.DelResEkv[2], fore.bt.DelResEkv[2]);
    }
}

// On a convex half circle the receiver stands at the centre, equally far from
// every metre of the arc: the nearest metre is the first one, so a 20 m train
// confined to the arc stands at its start, and the direction of the track
// maximum is that of its middle, 10 m along a radius of 100 m (5.7 degrees).
TEST(Berakning, HalfCircleAroundTheReceiverPutsTheTrainAtItsStart) {
    ProjektRec p = projekt();
    p.MaxTagLangd[1] = 20;
    p.StrackForm[1] = 1;
    p.VinkelFran[1] = 0;
    p.VinkelTill[1] = 180;
    p.AvstandStart[1] = 100;
    p.AvstandSlut[1] = 100;
    p.Radie[1] = 100;
    p.BPAvst[1][2] = 100;
    for (int steg : {1, 2}) {
        SCOPED_TRACE(steg);
        BerakningsVal val;
        val.segmentLangd = steg;
        const Korning k = kor(p, val);
        ASSERT_EQ(k.u.status, BerakningsUtfall::Status::Klar) << k.u.fel;
        ASSERT_TRUE(k.u.visaResultat);
        EXPECT_EQ(k.bt.MottagareX[1], 0);
        EXPECT_EQ(k.bt.MottagareY[1], 0);
        EXPECT_EQ(k.bt.SparResMaxStracka[1], 1);
        EXPECT_EQ(k.bt.SparResMaxVinkel[1], 5);
    }
}

// A segment without length (1 m after the normal at both ends) before one from
// 1 to 6 m after the normal at 80 m: the loudest placement stands from one
// metre before the end of the first to the end of the second and is walked as
// 6 elements (0.5, then 1.5 .. 5.5); its middle is 3 elements from the rear,
// 3 m after the normal, 90 + atan(3/80) = 92.1 degrees. A 5 m train is walked
// from the first segment's element over 4 m of the second: its middle lies
// 2 m after the normal (91.4 degrees).
TEST(Berakning, SegmentWithoutLengthCountsOnceForTheDirectionOfTheMaximum) {
    ProjektRec p;
    StartVarden(p, "2026-12-15 10:00:00");
    NyttProjekt(p, 1, "2026-12-15 10:00:00");
    p.AntalDelstrackor = 2;
    p.VinkelFran[1] = 94;
    p.VinkelTill[1] = 96;
    p.VinkelFran[2] = 91;
    p.VinkelTill[2] = 94;
    p.Ordning[2] = 2;
    p.VinkelrattAvstand[1] = 12.5f;
    p.VinkelrattAvstand[2] = 80;
    p.BPAvst[1][2] = 12.5f;
    p.BPAvst[2][2] = 80;
    p.TagLangd[1] = 100;
    p.Hastighet[1] = 100;
    p.TagTyp[1] = 1;
    const std::pair<int, int> langder[] = {{100, 92}, {7, 92}, {6, 92}, {5, 91}};
    for (int steg : {1, 2}) {
        for (auto [langd, vinkel] : langder) {
            SCOPED_TRACE(testing::Message() << "step " << steg << ", train " << langd);
            p.MaxTagLangd[1] = langd;
            BerakningsVal val;
            val.segmentLangd = steg;
            const Korning k = kor(p, val);
            ASSERT_EQ(k.u.status, BerakningsUtfall::Status::Klar) << k.u.fel;
            EXPECT_EQ(k.bt.SparResMaxStracka[1], 2);
            EXPECT_EQ(k.bt.SparResMaxVinkel[1], vinkel);
        }
    }
}
