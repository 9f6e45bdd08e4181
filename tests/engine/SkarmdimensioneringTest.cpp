// The screen-height scan: every cell of it is the whole calculation of the
// project after the crest height was typed into the scanned segments, at that
// receiver height, whether the unscanned segments and tracks come from the
// stores or not and on any number of workers; the required height is the
// lowest crest height at which every receiver height meets the targets.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "core/Projektfil.h"
#include "engine/Berakning.h"
#include "engine/Forberedelse.h"
#include "engine/Harledda.h"
#include "engine/Helberakning.h"
#include "engine/Hojder.h"
#include "engine/Skarmdimensionering.h"
#include "support/SlumpProjekt.h"

using namespace skenbrus;

namespace {

constexpr const char* Stampel = "2026-12-15 10:00:00";

bool lika(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

ProjektRec exempel(const char* namn) {
    ProjektRec p;
    StartVarden(p, Stampel);
    EXPECT_EQ(LasProjekt(std::string(SKENBRUS_EXAMPLES) + "/" + namn + ".skv", p).status, LasResultat::Status::Ok);
    HarledVarden(p);
    return p;
}

// Two straight segments of one track 30 m away, one on each side of the
// normal: the first with an absorbing screen 5 m from the track, the second
// without a screen but with a bank of 6 m halfway, which the line of sight
// of a receiver at 1,5 m runs through and that of one at 30 m passes over.
ProjektRec skarmOchVall() {
    ProjektRec p;
    StartVarden(p, Stampel);
    NyttProjekt(p, 1, Stampel);
    p.AntalTag = 1;
    p.TagLangd[1] = 4000;
    p.MaxTagLangd[1] = 250;
    p.Hastighet[1] = 160;
    p.TagTyp[1] = 1;
    p.AntalDelstrackor = 2;
    for (int s = 1; s <= 2; ++s) {
        p.Spar[s] = 1;
        p.Ordning[s] = s;
        p.VinkelrattAvstand[s] = 30;
        p.BPAvst[s][2] = 30;
    }
    p.VinkelFran[1] = 10;
    p.VinkelTill[1] = 90;
    p.VinkelFran[2] = 90;
    p.VinkelTill[2] = 170;
    p.SkarmTyp[1] = 1;
    p.SkarmAvst[1] = 5;
    p.SkarmKronHojd[1] = 2;
    p.Tvarsektion[2] = 1;
    p.BPAntal[2] = 3;
    p.BPAvst[2][2] = 15;
    p.BPHojd[2][2] = 6;
    p.BPTyp[2][2].satt("BP");
    p.BPAvst[2][3] = 30;
    p.BPTyp[2][3].satt("MT");
    KopieraMottagarHojd(p);
    HarledVarden(p);
    return p;
}

// One cell as the desktop gets it: the crest height typed into every scanned
// segment, the derived values worked out, the height laid on (unless the
// project's own), the whole calculation.
Helberakning ensam(const ProjektRec& p, const SkarmBegaran& b, float krona, const double* hojd) {
    ProjektRec q = p;
    for (const int s : b.delstrackor) q.SkarmKronHojd[s] = krona;
    if (hojd) SattMottagarHojd(q, *hojd);
    HarledVarden(q);
    HelberakningsVal v;
    v.segmentLangd = b.segmentLangd;
    v.fasadKorrektion = b.fasadKorrektion;
    v.inneniva = b.inneniva;
    return KorProjekt(q, v);
}

std::string enRad(std::string text) {
    for (std::size_t i; (i = text.find("\r\n")) != std::string::npos;) text.replace(i, 2, " ");
    return text;
}

// Scans p with b in every way (from the stores and not, one and two
// workers) and holds every cell to the calculation alone. Returns the cells
// with results.
int jamfor(const ProjektRec& p, const SkarmBegaran& b, const std::string& namn) {
    const int antal = AntalSkarmHojder(b);
    const std::vector<double> hojder = b.hojder.empty() ? std::vector<double>{p.MottagarHojd[1]} : b.hojder;
    std::vector<std::vector<Helberakning>> facit(static_cast<std::size_t>(antal));
    int beraknade = 0;
    for (int i = 0; i < antal; ++i)
        for (const double h : hojder) {
            facit[static_cast<std::size_t>(i)].push_back(
                ensam(p, b, static_cast<float>(b.lagst + i * b.steg), b.hojder.empty() ? nullptr : &h));
            beraknade += facit[static_cast<std::size_t>(i)].back().harResultat();
        }

    for (const bool inkrementell : {true, false})
        for (const int tradar : {1, 2}) {
            const std::string var = namn + (inkrementell ? ", ur lagren" : ", utan lager") + ", " +
                                    std::to_string(tradar) + " trådar";
            SkarmKorning k;
            k.inkrementell = inkrementell;
            k.tradar = tradar;
            const Skarmdimensionering d = Dimensionera(p, b, k);
            EXPECT_FALSE(d.vagran) << var << ": " << d.vagran->text;
            EXPECT_FALSE(d.avbruten) << var;
            EXPECT_EQ(d.mottagarHojder, hojder) << var;
            if (d.rader.size() != facit.size()) {
                ADD_FAILURE() << var << ": " << d.rader.size() << " rader";
                continue;
            }
            for (std::size_t i = 0; i < facit.size(); ++i) {
                const SkarmRad& rad = d.rader[i];
                EXPECT_TRUE(lika(rad.skarmHojd, static_cast<float>(b.lagst + static_cast<double>(i) * b.steg)))
                    << var;
                if (rad.celler.size() != hojder.size()) {
                    ADD_FAILURE() << var << ": " << rad.celler.size() << " celler";
                    continue;
                }
                for (std::size_t j = 0; j < hojder.size(); ++j) {
                    const std::string cell = var + ", krön " + std::to_string(rad.skarmHojd) + " m, höjd " +
                                             std::to_string(hojder[j]) + " m";
                    const Helberakning& f = facit[i][j];
                    const SkarmCell& c = rad.celler[j];
                    EXPECT_EQ(c.mottagarHojd, hojder[j]) << cell;
                    EXPECT_EQ(c.beraknad, f.harResultat()) << cell << ": " << c.fel;
                    if (c.beraknad != f.harResultat()) continue;
                    if (!c.beraknad) {
                        const std::string fel = f.vagran ? f.vagran->text
                                                : f.status == Helberakning::Status::Avbruten
                                                    ? f.u.fel
                                                    : "Beräkningen kunde inte utföras på alla sträckor.";
                        EXPECT_EQ(c.fel, enRad(fel)) << cell;
                        continue;
                    }
                    EXPECT_EQ(c.fel, "") << cell;
                    EXPECT_EQ(d.rubriker.size(), f.rader.size()) << cell;
                    if (d.rubriker.size() != f.rader.size()) continue;
                    for (std::size_t r = 0; r < f.rader.size(); ++r) {
                        EXPECT_EQ(d.rubriker[r].slag, f.rader[r].slag) << cell;
                        EXPECT_EQ(d.rubriker[r].etikett, f.rader[r].etikett) << cell;
                        EXPECT_TRUE(lika(c.rader[r].ekv, f.rader[r].ekv) && lika(c.rader[r].max, f.rader[r].max) &&
                                    lika(c.rader[r].maxSamv, f.rader[r].maxSamv))
                            << cell << ", rad " << r << ": " << c.rader[r].max << " / " << f.rader[r].max;
                    }
                    EXPECT_EQ(d.samv, f.kolumner() > 3) << cell;
                }
            }
        }
    return beraknade;
}

SkarmBegaran begaran(std::vector<int> delstrackor, double lagst, double hogst, double steg,
                     std::vector<double> hojder = {}) {
    SkarmBegaran b;
    b.delstrackor = std::move(delstrackor);
    b.lagst = lagst;
    b.hogst = hogst;
    b.steg = steg;
    b.hojder = std::move(hojder);
    b.malEkv = 60;
    return b;
}

}  // namespace

TEST(Skarmdimensionering, ExamplesEqualTheCalculationAfterTheCrestHeightWasTyped) {
    struct Fall {
        const char* namn;
        SkarmBegaran b;
        bool fasad, inne;
    };
    const std::vector<Fall> fall{
        // The screen of a straight segment whose track has a curve too.
        {"dubbelspar", begaran({1}, 0, 6, 2), false, false},
        {"dubbelspar", begaran({1}, 0.5, 2.5, 1, {1.5, 7.5}), true, true},
        // Two screens on two tracks (a straight and a curved segment), among
        // four tracks with curves and screens that stay as they are.
        {"storsta", begaran({5, 8}, 1, 4, 1.5, {1.5, 10.5}), true, false},
    };
    for (const Fall& f : fall) {
        SkarmBegaran b = f.b;
        b.fasadKorrektion = f.fasad;
        b.inneniva = f.inne;
        ProjektRec p = exempel(f.namn);
        p.FasadAvstand = 2.5f;
        const int celler = AntalSkarmHojder(b) * static_cast<int>(std::max<std::size_t>(1, b.hojder.size()));
        EXPECT_EQ(jamfor(p, b, f.namn), celler) << f.namn;
    }
}

TEST(Skarmdimensionering, RandomProjectsWithScreensEqualTheCalculationAfterTheCrestHeightWasTyped) {
    std::mt19937 g(2041);
    int projekt = 0, beraknade = 0;
    for (int i = 0; projekt < 8 && i < 200; ++i) {
        ProjektRec p = test::SlumpProjekt(g);
        for (int s = 1; s <= p.AntalDelstrackor; ++s) p.Tvarsektion[s] = 1;
        HarledVarden(p);
        std::vector<int> skarmar;
        for (int s = 1; s <= p.AntalDelstrackor; ++s)
            if (p.SkarmTyp[s] > 0) skarmar.push_back(s);
        if (skarmar.empty() || KontrolleraInforBerakning(p, false, 1)) continue;
        ++projekt;
        SkarmBegaran b = begaran(skarmar, 0, 4, 2, projekt % 2 ? std::vector<double>{1.5, 12} : std::vector<double>{});
        b.fasadKorrektion = projekt % 3 == 0;
        beraknade += jamfor(p, b, "slumpprojekt " + std::to_string(i));
    }
    EXPECT_EQ(projekt, 8);
    EXPECT_GT(beraknade, 20);
}

// What a crest height does not change comes from the store: the levels of
// the other segments and the maximum levels of the other tracks, after the
// first crest height of each store.
TEST(Skarmdimensionering, OnlyTheScannedSegmentsAndTheirTracksAreCalculatedAgain) {
    const ProjektRec p = exempel("storsta");
    // Segment 5 lies on track 3 with segment 6; four tracks, eight segments.
    SkarmBegaran b = begaran({5}, 1, 3, 1);
    SkarmKorning k;
    k.tradar = 1;
    const Skarmdimensionering d = Dimensionera(p, b, k);
    ASSERT_EQ(d.rader.size(), 3u);
    EXPECT_EQ(d.statistik.berakningar, 3u);
    EXPECT_EQ(d.statistik.lastaNivaer, 2u * 7);
    EXPECT_EQ(d.statistik.lastaSpar, 2u * 3);
    // Segment 6's elements on track 3 keep their terms.
    EXPECT_GT(d.statistik.lastaElement, 0u);
    EXPECT_GT(d.statistik.lastaPunkter, d.statistik.utraknadePunkter);

    // Two heights on two workers: a store per height.
    b.hojder = {1.5, 7.5};
    k.tradar = 2;
    const Skarmdimensionering tva = Dimensionera(p, b, k);
    EXPECT_EQ(tva.statistik.berakningar, 6u);
    EXPECT_EQ(tva.statistik.lastaNivaer, 2u * 2 * 7);
    EXPECT_EQ(tva.statistik.lastaSpar, 2u * 2 * 3);

    k.inkrementell = false;
    const Skarmdimensionering utan = Dimensionera(p, b, k);
    EXPECT_EQ(utan.statistik.lastaNivaer + utan.statistik.lastaSpar + utan.statistik.lastaPunkter, 0u);
}

TEST(Skarmdimensionering, RequiredHeightIsTheLowestAtWhichEveryReceiverHeightMeetsTheTargets) {
    const ProjektRec p = exempel("dubbelspar");
    SkarmBegaran b = begaran({1}, 0, 6, 1, {1.5, 4.5});
    b.malEkv = 200;
    const Skarmdimensionering alla = Dimensionera(p, b);
    ASSERT_EQ(alla.rader.size(), 7u);
    // The highest levels over the receiver heights at each crest height.
    std::vector<int> ekv, max;
    for (const SkarmRad& r : alla.rader) {
        int e = 0, m = 0;
        for (const SkarmCell& c : r.celler) {
            ASSERT_TRUE(c.beraknad) << c.fel;
            e = std::max(e, c.ekv());
            m = std::max(m, c.max());
        }
        ekv.push_back(e);
        max.push_back(m);
    }
    // The screen lowers both levels: there is a middle to find.
    ASSERT_GT(ekv.front(), ekv.back());
    ASSERT_GT(max.front(), max.back());
    auto forstaBada = [&](int malEkv, int malMax) -> std::optional<std::size_t> {
        for (std::size_t i = 0; i < ekv.size(); ++i)
            if (ekv[i] <= malEkv && max[i] <= malMax) return i;
        return std::nullopt;
    };
    auto forsta = [&](const std::vector<int>& v, int mal) {
        return &v == &ekv ? forstaBada(mal, 1000) : forstaBada(1000, mal);
    };

    struct Fall {
        const char* namn;
        std::optional<int> malEkv, malMax;
        std::optional<std::size_t> kravd;
    };
    const std::vector<Fall> fall{
        {"met at the lowest", 200, std::nullopt, 0},
        {"Ekv. met higher up", ekv.back(), std::nullopt, forsta(ekv, ekv.back())},
        {"never", ekv.back() - 1, std::nullopt, std::nullopt},
        {"Max. governs", 200, max.back(), forsta(max, max.back())},
        {"Max. alone", std::nullopt, max.back(), forsta(max, max.back())},
        {"both, each met somewhere", ekv[2], max[4], forstaBada(ekv[2], max[4])},
        {"Max. never", 200, max.back() - 1, std::nullopt},
    };
    for (const Fall& f : fall) {
        SCOPED_TRACE(f.namn);
        b.malEkv = f.malEkv;
        b.malMax = f.malMax;
        const Skarmdimensionering d = Dimensionera(p, b);
        EXPECT_EQ(d.kravd, f.kravd);
        ASSERT_EQ(d.rader.size(), 7u);
        for (std::size_t i = 0; i < d.rader.size(); ++i) {
            const bool ekvNar = !f.malEkv || ekv[i] <= *f.malEkv;
            const bool maxNar = !f.malMax || max[i] <= *f.malMax;
            EXPECT_EQ(d.rader[i].uppfyllt, ekvNar && maxNar) << i;
        }
        EXPECT_EQ(d.HogstaEkvVidTopp(), ekv.back());
        EXPECT_EQ(d.HogstaMaxVidTopp(), max.back());
    }
    // A middle crest height was found for the Ekv. target.
    EXPECT_GT(*forsta(ekv, ekv.back()), 0u);
}

TEST(Skarmdimensionering, AReceiverHeightTheLineOfSightRefusesCarriesTheReasonAndMeetsNoTarget) {
    const ProjektRec p = skarmOchVall();
    SkarmBegaran b = begaran({1}, 0, 4, 2, {1.5, 30});
    b.malEkv = 200;
    jamfor(p, b, "vall");
    const Skarmdimensionering d = Dimensionera(p, b);
    ASSERT_EQ(d.rader.size(), 3u);
    for (const SkarmRad& r : d.rader) {
        EXPECT_FALSE(r.celler[0].beraknad);
        EXPECT_EQ(r.celler[0].fel, enRad(SiktlinjeVagranText));
        EXPECT_TRUE(r.celler[1].beraknad) << r.celler[1].fel;
        EXPECT_FALSE(r.uppfyllt);
    }
    EXPECT_FALSE(d.kravd);
    // The level at the top is that of the height calculated there.
    EXPECT_EQ(d.HogstaEkvVidTopp(), d.rader.back().celler[1].ekv());
}

TEST(Skarmdimensionering, RefusalsNameTheirReason) {
    const ProjektRec p = exempel("storsta");
    using Slag = SkarmVagran::Slag;
    struct Fall {
        const char* namn;
        std::function<void(SkarmBegaran&)> andra;
        Slag slag;
        std::string text;
    };
    const std::vector<Fall> fall{
        {"no segment", [](SkarmBegaran& b) { b.delstrackor.clear(); }, Slag::Begaran,
         "Välj minst en delsträcka med skärm."},
        {"no target", [](SkarmBegaran& b) { b.malEkv.reset(); }, Slag::Begaran,
         "Ange ett mål för ekvivalent nivå eller för maximal nivå."},
        {"step 0", [](SkarmBegaran& b) { b.steg = 0; }, Slag::Begaran,
         "Steget mellan skärmhöjderna måste vara större än 0 m."},
        {"negative step", [](SkarmBegaran& b) { b.steg = -0.1; }, Slag::Begaran,
         "Steget mellan skärmhöjderna måste vara större än 0 m."},
        {"step not a number", [](SkarmBegaran& b) { b.steg = std::nan(""); }, Slag::Begaran,
         "Steget mellan skärmhöjderna måste vara större än 0 m."},
        {"highest below lowest", [](SkarmBegaran& b) { b.hogst = b.lagst - 0.1; }, Slag::Begaran,
         "Den högsta skärmhöjden får inte vara lägre än den lägsta."},
        {"infinite", [](SkarmBegaran& b) { b.hogst = INFINITY; }, Slag::Begaran,
         "Skärmhöjderna måste vara tal i meter."},
        {"1001 heights", [](SkarmBegaran& b) { b.hogst = 100; }, Slag::Begaran,
         "Högst 1000 skärmhöjder kan beräknas: välj ett längre steg eller ett kortare intervall."},
        {"no screen", [](SkarmBegaran& b) { b.delstrackor = {3, 1}; }, Slag::Projekt, "Delsträcka 1 har ingen skärm."},
        {"no such segment", [](SkarmBegaran& b) { b.delstrackor = {9}; }, Slag::Projekt,
         "Delsträcka 9 finns inte i projektet."},
    };
    for (const Fall& f : fall) {
        SCOPED_TRACE(f.namn);
        SkarmBegaran b = begaran({3, 4}, 0, 6, 0.1);
        f.andra(b);
        const auto v = KontrolleraSkarmBegaran(p, b);
        ASSERT_TRUE(v);
        EXPECT_EQ(v->slag, f.slag);
        EXPECT_EQ(v->text, f.text);
        bool kallad = false;
        SkarmKorning k;
        k.rad = [&](const SkarmRad&) { kallad = true; };
        const Skarmdimensionering d = Dimensionera(p, b, k);
        ASSERT_TRUE(d.vagran);
        EXPECT_EQ(d.vagran->text, f.text);
        EXPECT_TRUE(d.rader.empty());
        EXPECT_FALSE(kallad);
    }
    // The limits themselves are taken: 1000 heights, a single height, the
    // default 0 to 6 m in steps of 0,1 m (61, although 6/0,1 is a little
    // less than 60 in binary).
    EXPECT_EQ(AntalSkarmHojder(begaran({3}, 0, 99.9, 0.1)), 1000);
    EXPECT_FALSE(KontrolleraSkarmBegaran(p, begaran({3}, 0, 99.9, 0.1)));
    EXPECT_EQ(AntalSkarmHojder(begaran({3}, 2, 2, 0.1)), 1);
    EXPECT_EQ(AntalSkarmHojder(begaran({3}, 0, 6, 0.1)), 61);
    EXPECT_EQ(AntalSkarmHojder(begaran({3}, 0, 0.3, 0.1)), 4);
    EXPECT_TRUE(lika(SkarmHojd(begaran({3}, 0, 6, 0.1), 34), 3.4f));
}

// The rows come on the calling thread in crest-height order; a stop lets no
// further row through.
TEST(Skarmdimensionering, RowsArriveInOrderOnTheCallingThreadAndAStopEndsThem) {
    const ProjektRec p = exempel("dubbelspar");
    const SkarmBegaran b = begaran({1}, 0, 3, 0.5, {1.5, 4.5, 7.5});
    for (const int tradar : {1, 2, 3}) {
        SCOPED_TRACE(tradar);
        const std::thread::id anropare = std::this_thread::get_id();
        std::vector<float> hojder;
        std::vector<std::size_t> klara;
        SkarmKorning k;
        k.tradar = tradar;
        k.rad = [&](const SkarmRad& r) {
            EXPECT_EQ(std::this_thread::get_id(), anropare);
            EXPECT_EQ(r.celler.size(), 3u);
            hojder.push_back(r.skarmHojd);
        };
        k.framsteg = [&](std::size_t n, std::size_t antal) {
            EXPECT_EQ(antal, 7u);
            klara.push_back(n);
        };
        const Skarmdimensionering d = Dimensionera(p, b, k);
        EXPECT_EQ(hojder, (std::vector<float>{0, 0.5f, 1, 1.5f, 2, 2.5f, 3}));
        EXPECT_EQ(klara, (std::vector<std::size_t>{1, 2, 3, 4, 5, 6, 7}));
        EXPECT_FALSE(d.avbruten);

        std::atomic<bool> stopp{false};
        int efter = 0;
        k.avbryt = &stopp;
        k.rad = [&](const SkarmRad&) {
            if (stopp) ++efter;
            stopp = true;
        };
        k.framsteg = nullptr;
        const Skarmdimensionering stoppad = Dimensionera(p, b, k);
        EXPECT_TRUE(stoppad.avbruten);
        EXPECT_EQ(stoppad.rader.size(), 1u);
        EXPECT_EQ(efter, 0);
    }
}
