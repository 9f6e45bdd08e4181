#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "core/Projektfil.h"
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

struct Korning {
    ProjektRec p;
    BerakningsTillstand bt;
    TvarsektionsModell tvs;
    BerakningsUtfall u;
};

Korning kor(ProjektRec p, BerakningsVal val = {}) {
    Korning k{p, {}, {}, {}};
    k.u = Berakna(k.p, k.bt, k.tvs, val);
    return k;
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
    TvarsektionsModell m;
    m.RFaktor(p, 1);
    double efak = 0, mfak = 0;
    m.outRFaktor(efak, mfak);
    TvarsektionsModell::SkarmEffekt(p, 1, efak, min, max);
    EXPECT_EQ(k.p.SkarmEffektEkvMin[1], static_cast<float>(min));
    EXPECT_EQ(k.p.SkarmEffektEkvMax[1], static_cast<float>(max));
    TvarsektionsModell::SkarmEffekt(p, 1, mfak, min, max);
    EXPECT_EQ(k.p.SkarmEffektMaxMin[1], static_cast<float>(min));
    EXPECT_NE(k.p.SkarmEffektMaxMax[1], 0.0f);
    // The screen lowers the level.
    EXPECT_LT(k.bt.DelResEkv[1], kor(projekt()).bt.DelResEkv[1]);
}

TEST(Berakning, RefusalAndImpossibleRadius) {
    // A cross-section judged as a screen case: nothing runs, nothing changes.
    BerakningsVal val;
    val.siktStatus = 4;
    Korning fore = kor(projekt());
    BerakningsTillstand bt = fore.bt;
    ProjektRec p = fore.p;
    TvarsektionsModell tvs;
    int anrop = 0;
    val.framsteg = [&](int) { ++anrop; };
    const BerakningsUtfall u = Berakna(p, bt, tvs, val);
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
