// Element levels of the maximum level. They keep each element's propagation
// terms for the run; the store must change no number: every result of a
// calculation with it is bit for bit the result of the same calculation
// without it.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <numbers>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/Projektfil.h"
#include "engine/Berakning.h"
#include "engine/Elementniva.h"
#include "engine/Forberedelse.h"
#include "engine/Maxniva.h"
#include "support/BitForBit.h"
#include "support/MaxFixtur.h"
#include "support/SlumpProjekt.h"

using namespace skenbrus;
using namespace skenbrus::test;

namespace {

constexpr const char* Stampel = "2026-12-15 10:00:00";

BerakningsKorning Kor(const ProjektRec& p, BerakningsVal val, bool lager) {
    val.elementLager = lager;
    BerakningsKorning k;
    k.utfall = Berakna(p, k.bt, val);
    return k;
}

}  // namespace

TEST(Elementniva, ExamplesCalculateBitForBitAsWithoutTheStore) {
    for (const char* namn : {"enkel", "dubbelspar", "storsta"}) {
        SCOPED_TRACE(namn);
        ProjektRec p;
        StartVarden(p, Stampel);
        ASSERT_EQ(LasProjekt(std::string(SKENBRUS_EXAMPLES) + "/" + namn + ".skv", p).status,
                  LasResultat::Status::Ok);
        for (int steg : {1, 2}) {
            BerakningsVal val;
            val.segmentLangd = steg;
            val.fasadKorrektion = steg > 1;
            const BerakningsKorning med = Kor(p, val, true);
            ASSERT_EQ(med.utfall.status, BerakningsUtfall::Status::Klar) << med.utfall.fel;
            JamforBitForBit(med, Kor(p, val, false));
        }
    }
}

// Long trains on short and long segments reach beyond the reserved parts of
// the store, where the terms are worked out anew.
TEST(Elementniva, RandomProjectsCalculateBitForBitAsWithoutTheStore) {
    std::mt19937 g(1215);
    int jamforda = 0;
    for (int i = 0; i < 60; ++i) {
        const ProjektRec p = test::SlumpProjekt(g, i % 2 == 0 ? 2000 : 60);
        BerakningsVal val;
        val.segmentLangd = 1 + i % 3;
        if (KontrolleraInforBerakning(p, false, val.segmentLangd)) continue;
        SCOPED_TRACE(i);
        JamforBitForBit(Kor(p, val, true), Kor(p, val, false));
        ++jamforda;
    }
    EXPECT_GT(jamforda, 40);
}

// The store is what makes the largest example fast: each propagation is
// worked out once, however many walks come back to it.
TEST(Elementniva, LargestExampleWorksEachPropagationOutOnce) {
    ProjektRec p;
    StartVarden(p, Stampel);
    ASSERT_EQ(LasProjekt(std::string(SKENBRUS_EXAMPLES) + "/storsta.skv", p).status,
              LasResultat::Status::Ok);
    BerakningsTillstand bt;
    BerakningsVal val;
    TillampaAndringar(p, Berakna(p, bt, val).andringar);

    auto rakna = [&](bool lager) {
        BerakningsTillstand kopia = bt;
        MaxBerakning m(p, kopia, nullptr);
        m.AnvandLager(lager);
        m.Berakna({});
        return std::pair{m.AntalElement(), m.AntalUtbredningar()};
    };
    const auto [begarda, utan] = rakna(false);
    const auto [begardaMed, med] = rakna(true);
    EXPECT_EQ(begarda, begardaMed);
    EXPECT_EQ(utan, begarda);
    EXPECT_LT(med * 10, begarda) << med << " of " << begarda;
}

TEST(Elementniva, ReservedPartsReachFromEachEndTheNormalAndTheNearestMetre) {
    const struct {
        const char* namn;
        StrackLage lage;
        Stracka e;
        int narmast;
        std::vector<std::pair<int, int>> delar;
    } fall[] = {
        {"long, before the normal", StrackLage::ForeNormalen, {573, 0}, 0, {{0, 102}, {471, 574}}},
        {"short, after the normal: one part", StrackLage::EfterNormalen, {0, 50}, 0, {{0, 51}}},
        {"across the normal", StrackLage::OverNormalen, {300, 20}, 0, {{0, 102}, {198, 301}}},
        {"arc", StrackLage::Kurva, {0, 1000}, 500, {{0, 102}, {398, 602}, {898, 1001}}},
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.namn);
        std::vector<std::pair<int, int>> delar;
        for (const Intervall& d : Nabara(f.lage, f.e, f.narmast, 102))
            if (d.fran <= d.till) delar.emplace_back(d.fran, d.till);
        EXPECT_EQ(delar, f.delar);
    }
}

// One straight segment at 10 m whose store holds 0..10 m and the half metre
// beyond.
struct EttSegment {
    ProjektRec p;
    BerakningsTillstand bt;
    Elementnivaer med{p, bt, nullptr}, utan{p, bt, nullptr};
    EttSegment() {
        StartVarden(p, Stampel);
        NyttProjekt(p, 1, Stampel);
        p.AntalTag = 2;
        for (int u = 1; u <= 2; ++u) {
            p.TagTyp[u] = u;
            p.Hastighet[u] = 80 * u;
            p.TagLangd[u] = 1000;
            p.MaxTagLangd[u] = 100;
        }
        p.AntalDelstrackor = 1;
        p.VinkelTill[1] = 180;
        p.VinkelrattAvstand[1] = 10;
        Falt1<Lagerzoner, 8> zoner{};
        zoner[1][0] = {0, 10};
        med.Reservera(zoner);
        utan.AnvandLager(false);
        utan.Reservera(zoner);
        med.ValjKategori(1);
        utan.ValjKategori(1);
    }
    // Level from both; they must be equal to the bit.
    double Rak(double dLCv, double x) {
        const double a = med.Rak(dLCv, 1, x, false);
        EXPECT_TRUE(Lika(a, utan.Rak(dLCv, 1, x, false))) << x << " " << dLCv;
        return a;
    }
};

TEST(Elementniva, EachPropagationOnceAndEachLevelOncePerCategory) {
    EttSegment e;
    const double a = e.Rak(0, 3.5);
    e.Rak(0, 3.5);
    EXPECT_EQ(e.med.AntalUtbredningar, 1);
    EXPECT_EQ(e.med.AntalElement, 2);
    // A whole metre is another position than the half metres beside it.
    e.Rak(0, 3.0);
    EXPECT_EQ(e.med.AntalUtbredningar, 2);
    // A switch term is added to the same propagation.
    EXPECT_GT(e.Rak(6, 3.5), a);
    EXPECT_EQ(e.med.AntalUtbredningar, 2);
    // Outside the reserved part every element is worked out anew.
    e.Rak(0, 11.5);
    e.Rak(0, 11.5);
    EXPECT_EQ(e.med.AntalUtbredningar, 4);
    // Another category: a new level from the propagation already kept.
    e.med.ValjKategori(2);
    e.utan.ValjKategori(2);
    EXPECT_NE(e.Rak(0, 3.5), a);
    EXPECT_EQ(e.med.AntalUtbredningar, 4);
    // Without the store nothing is kept.
    EXPECT_EQ(e.utan.AntalUtbredningar, e.utan.AntalElement);
}

// ---- Element level ----

TEST(Elementniva, NearTrackTermOnlyWhenEveryCategoryIsSwedish) {
    struct Fall {
        const char* namn;
        int typ;
        float r;
        double term;
    } fall[] = {
        {"diesel at 50 m", 4, 50, 4.5},
        {"electric at 50 m", 5, 50, 1.5},
        {"diesel at 150 m", 4, 150, 1.5},
        {"electric at 150 m", 5, 150, 0.0},
        {"diesel Y31/32 at 200 m", 8, 200, 0.0},
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.namn);
        ProjektRec p = TomtProjekt();
        Rak(p, 1, 1, 1, 0, 180, f.r);
        p.AntalTag = 2;
        p.TagTyp[1] = f.typ;
        Spar1 svenska(p);
        p.Nationalitet[2] = 0;
        p.TagTyp[2] = 0;
        Spar1 blandade(p);
        const double med = svenska.element.Rak(0, 1, 0, false);
        const double utan = blandade.element.Rak(0, 1, 0, false);
        EXPECT_NEAR(med - utan, f.term, 1e-9);
    }
}

TEST(Elementniva, CurvedElementLiesOnTheStoredCircle) {
    // Concave 60 degree arc with R1 = R2 = R = 100: the receiver is 100 m from
    // both ends, and the element in the middle of the arc is the nearest.
    ProjektRec p = TomtProjekt();
    Kurva(p, 1, 2, 60, 100, 100, 100);
    Spar1 k(p);
    ProjektRec rak = TomtProjekt();
    Rak(rak, 1, 1, 1, 0, 180, 100);
    Spar1 r(rak);
    // With L = AvstandStart = d, the straight element at the normal has the same distance.
    EXPECT_NEAR(k.element.Kurva(1, 0, false), r.element.Rak(0, 1, 0, false), 1e-4);
    EXPECT_GT(k.element.Kurva(1, 100 * std::numbers::pi / 6, false), k.element.Kurva(1, 0, false));
}
