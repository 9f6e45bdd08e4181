// A study of the largest example: points that are each the largest project
// with its distances moved a little, under today's traffic and a forecast
// with longer and faster trains, at four floors. The study on every core
// against one calculation of the largest project as the tool makes it, and
// the memory the study holds beyond its results as the points grow.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include <time.h>

#include "BenchStod.h"
#include "core/Komplett.h"
#include "engine/Harledda.h"
#include "engine/Helberakning.h"
#include "engine/Utredningsberakning.h"

using namespace skenbrus;
using namespace skenbrus::bench;

namespace {

// The forecast: every train category runs more metres a day; with alla,
// every category also runs faster, otherwise the first two only (the other
// categories keep their speed, as a forecast mostly has them).
Scenario prognos(bool alla) {
    Scenario s{"Prognos 2040", nlohmann::ordered_json::object()};
    s.andringar["TagLangd"] = {25000, 15000, 2500, 10000, 20000, 12500};
    if (alla)
        s.andringar["Hastighet"] = {250, 200, 100, 120, 200, 160};
    else
        s.andringar["Hastighet"] = {250, 200};
    return s;
}

// n points of the largest example, point i with every receiver distance
// i/2 m longer, so that no two are alike; floors 1,5 to 10,5 m.
bool studie(int n, bool allaHastigheter, Utredning& u) {
    ProjektRec p;
    if (!LasExempel("storsta", p)) return false;
    u = {};
    u.namn = "Största exemplet";
    u.scenarier = {{"Nuläge", nlohmann::ordered_json::object()}, prognos(allaHastigheter)};
    for (int i = 0; i < n; ++i) {
        Punkt pt;
        pt.namn = "Punkt " + std::to_string(i + 1);
        pt.hojder = {1.5, 4.5, 7.5, 10.5};
        pt.projekt = p;
        const float d = 0.5f * static_cast<float>(i);
        for (int s = 1; s <= pt.projekt.AntalDelstrackor; ++s) {
            if (pt.projekt.StrackForm[s] == 0) {
                pt.projekt.VinkelrattAvstand[s] += d;
            } else {
                pt.projekt.AvstandStart[s] += d;
                pt.projekt.AvstandSlut[s] += d;
            }
        }
        HarledVarden(pt.projekt);
        u.punkter.push_back(std::move(pt));
    }
    return true;
}

UtredningsVal utredningsVal() {
    UtredningsVal v;
    v.segmentLangd = 1;
    return v;
}

double processTid() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// One calculation of the largest example: as the tool makes it (on every
// core), the median time of several; and its work, the least processor time
// of several made one after the other. In seconds.
struct EttProjekt {
    double tid = 0;
    double arbete = 0;
};
EttProjekt ettProjekt() {
    ProjektRec p;
    if (!LasExempel("storsta", p)) return {};
    HelberakningsVal v;
    v.segmentLangd = 1;
    v.fasadKorrektion = true;
    std::vector<double> t;
    double arbete = 1e9;
    for (int i = 0; i < 15; ++i) {
        v.parallellt = true;
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(KorProjekt(p, v).bt.ResEkv);
        t.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        v.parallellt = false;
        const double fore = processTid();
        benchmark::DoNotOptimize(KorProjekt(p, v).bt.ResEkv);
        arbete = std::min(arbete, processTid() - fore);
    }
    std::nth_element(t.begin(), t.begin() + 7, t.end());
    return {t[7], arbete};
}

// The 8 points × 2 scenarios × 4 floors on every core. kvot: the study's
// time over one calculation of the largest project (the aim: at most 30);
// arbete/resultat: the processor time of a result over that of one
// calculation alone (1 without anything shared).
void BM_Utredning(benchmark::State& state, bool allaHastigheter) {
    Utredning u;
    if (!studie(8, allaHastigheter, u)) {
        state.SkipWithError("cannot read storsta.skv");
        return;
    }
    const UtredningsVal val = utredningsVal();
    std::size_t resultat = 0, klara = 0;
    double sekunder = 0, arbete = 0;
    const AllokeringsMatare matare;
    for (auto _ : state) {
        resultat = klara = 0;
        const double fore = processTid();
        const auto start = std::chrono::steady_clock::now();
        KorUtredning(u, val, [&](UtredningsRad&& r) {
            ++resultat;
            if (r.k.harResultat()) ++klara;
        });
        sekunder += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        arbete += processTid() - fore;
    }
    if (klara != resultat) {
        state.SkipWithError("some calculation of the study has no results");
        return;
    }
    const double n = static_cast<double>(state.iterations());
    const Allokerat allokerat = matare.Sedan();
    const EttProjekt ett = ettProjekt();
    state.counters["resultat"] = static_cast<double>(resultat);
    state.counters["ett projekt ms"] = ett.tid * 1e3;
    state.counters["kvot"] = ett.tid > 0 ? sekunder / n / ett.tid : 0;
    state.counters["byte/resultat"] = static_cast<double>(allokerat.bytes) / n / static_cast<double>(resultat);
    state.counters["arbete/resultat"] = ett.arbete > 0 ? arbete / n / static_cast<double>(resultat) / ett.arbete : 0;
}

// The forecast runs the first two categories faster; with alla_hastigheter,
// every category, so that no category's maximum level is shared.
BENCHMARK_CAPTURE(BM_Utredning, parallellt, false)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Utredning, alla_hastigheter, true)->UseRealTime()->Unit(benchmark::kMillisecond);

// What the study held at most beyond the results it delivered (which this
// caller lets go of at once), for a growing number of points: it must not
// grow with them.
void BM_UtredningMinne(benchmark::State& state) {
    Utredning u;
    if (!studie(static_cast<int>(state.range(0)), false, u)) {
        state.SkipWithError("cannot read storsta.skv");
        return;
    }
    const UtredningsVal val = utredningsVal();
    std::int64_t utover = 0;
    std::size_t resultat = 0;
    for (auto _ : state) {
        resultat = 0;
        const std::int64_t fore = LevandeByte();
        NollstallTopp();
        KorUtredning(u, val, [&](UtredningsRad&& r) {
            benchmark::DoNotOptimize(r.k.bt.ResEkv);
            ++resultat;
        });
        utover = ToppByte() - fore;
    }
    state.counters["resultat"] = static_cast<double>(resultat);
    state.counters["topp-byte utover resultaten"] = static_cast<double>(utover);
}

BENCHMARK(BM_UtredningMinne)->ArgName("punkter")->Arg(1)->Arg(4)->Arg(8)->Arg(16)
    ->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
