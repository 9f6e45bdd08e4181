// The screen-height scan of the largest example: 61 crest heights (0 to 6 m
// in steps of 0,1 m) at 4 floors (1,5, 4,5, 7,5 and 10,5 m), 244 whole
// calculations, on every core, against one calculation of the project as the
// tool makes it (the aim: at most 15 times as long), and the memory the scan
// holds beyond its table as the crest heights grow.
//
// The scans:
// - narspar: the screen a consultant would build for this facade: along
//   track 1, 5 m from the receiver, whose segments 1 and 2 give the facade
//   most of its level (77,5 and 82,6 dBA of 87). The example has no screen
//   there; both segments get an absorbing screen 2,5 m from the track
//   centre, halfway to the receiver (where segment 1's profile has a point).
// - befintliga: the example's own screens on track 2 (segments 3 and 4, 800 m
//   away, 40 and 41 dBA), which are also the dearest segments of the whole
//   calculation: their equivalent levels and track 2's maximum level are two
//   thirds of the work of one calculation, and a crest height changes all of
//   it.
// Counters: kvot, the scan's time over one calculation; arbete, the scan's
// processor time over that of one calculation alone (on a machine whose two
// cores are free, kvot comes to about half of it); andel punkter/element
// lasta, the share of the points' and elements' propagation terms the scan
// read from its stores instead of working them out (whole levels of segments
// and tracks included); nivaer/spar, the segment levels and track results
// taken whole.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include <time.h>

#include "BenchStod.h"
#include "engine/Harledda.h"
#include "engine/Helberakning.h"
#include "engine/Skarmdimensionering.h"

using namespace skenbrus;
using namespace skenbrus::bench;

namespace {

enum class Fall { Narspar, Befintliga };

// The project and the request of a scan with n crest heights.
bool skanning(Fall f, int n, ProjektRec& p, SkarmBegaran& b) {
    if (!LasExempel("storsta", p)) return false;
    b = {};
    if (f == Fall::Narspar) {
        for (const int s : {1, 2}) {
            p.SkarmTyp[s] = 1;
            p.SkarmAvst[s] = 2.5f;
            p.SkarmKronHojd[s] = 2;
        }
        b.delstrackor = {1, 2};
    } else {
        b.delstrackor = {3, 4};
    }
    HarledVarden(p);
    b.lagst = 0;
    b.steg = 0.1;
    b.hogst = 0.1 * (n - 1);
    b.hojder = {1.5, 4.5, 7.5, 10.5};
    b.malEkv = 60;
    b.segmentLangd = 1;
    b.fasadKorrektion = true;
    return true;
}

double processTid() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// One calculation of p as the tool makes it (on every core), the median time
// of several; and its work, the least processor time of several made one
// after the other. In seconds.
struct EttProjekt {
    double tid = 0;
    double arbete = 0;
};
EttProjekt ettProjekt(const ProjektRec& p) {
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

void BM_Skarm(benchmark::State& state, Fall f, bool inkrementell) {
    ProjektRec p;
    SkarmBegaran b;
    if (!skanning(f, 61, p, b)) {
        state.SkipWithError("cannot read storsta.skv");
        return;
    }
    SkarmKorning k;
    k.inkrementell = inkrementell;
    Skarmdimensionering d;
    double sekunder = 0, arbete = 0;
    for (auto _ : state) {
        const double fore = processTid();
        const auto start = std::chrono::steady_clock::now();
        d = Dimensionera(p, b, k);
        sekunder += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        arbete += processTid() - fore;
    }
    std::size_t beraknade = 0;
    for (const SkarmRad& r : d.rader)
        for (const SkarmCell& c : r.celler) beraknade += c.beraknad;
    if (beraknade != 244) {
        state.SkipWithError("some calculation of the scan has no results");
        return;
    }
    const EttProjekt ett = ettProjekt(p);
    const double n = static_cast<double>(state.iterations());
    const Skarmdimensionering::Statistik& s = d.statistik;
    auto andel = [](std::size_t lasta, std::size_t utraknade) {
        return lasta + utraknade > 0 ? static_cast<double>(lasta) / static_cast<double>(lasta + utraknade) : 0.0;
    };
    state.counters["berakningar"] = static_cast<double>(s.berakningar);
    state.counters["ett projekt ms"] = ett.tid * 1e3;
    state.counters["kvot"] = ett.tid > 0 ? sekunder / n / ett.tid : 0;
    state.counters["arbete"] = ett.arbete > 0 ? arbete / n / ett.arbete : 0;
    state.counters["andel punkter lasta"] = andel(s.lastaPunkter, s.utraknadePunkter);
    state.counters["andel element lasta"] = andel(s.lastaElement, s.utraknadeElement);
    state.counters["nivaer"] = static_cast<double>(s.lastaNivaer);
    state.counters["spar"] = static_cast<double>(s.lastaSpar);
}

BENCHMARK_CAPTURE(BM_Skarm, narspar, Fall::Narspar, true)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Skarm, befintliga, Fall::Befintliga, true)->UseRealTime()->Unit(benchmark::kMillisecond);
// Every calculation from nothing, for comparison.
BENCHMARK_CAPTURE(BM_Skarm, narspar_utan_lager, Fall::Narspar, false)
    ->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// What the scan held at most beyond its table (rows and cells, which the
// caller keeps), for a growing number of crest heights: it must not grow
// with them.
void BM_SkarmMinne(benchmark::State& state) {
    ProjektRec p;
    SkarmBegaran b;
    if (!skanning(Fall::Narspar, static_cast<int>(state.range(0)), p, b)) {
        state.SkipWithError("cannot read storsta.skv");
        return;
    }
    std::int64_t utover = 0;
    std::size_t rader = 0;
    for (auto _ : state) {
        const std::int64_t fore = LevandeByte();
        NollstallTopp();
        Skarmdimensionering d = Dimensionera(p, b);
        const std::int64_t tabell = LevandeByte() - fore;
        utover = ToppByte() - fore - tabell;
        rader = d.rader.size();
        benchmark::DoNotOptimize(d);
    }
    state.counters["rader"] = static_cast<double>(rader);
    state.counters["topp-byte utover tabellen"] = static_cast<double>(utover);
}

BENCHMARK(BM_SkarmMinne)->ArgName("kronhojder")->Arg(11)->Arg(61)->Arg(241)
    ->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
