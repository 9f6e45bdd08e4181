// Whole calculations: the bundled example projects, and one segment of
// growing length for the allocation behaviour.
#include <benchmark/benchmark.h>

#include <string>

#include "BenchStod.h"

using namespace skenbrus;
using namespace skenbrus::bench;

namespace {

// One calculation of p per iteration with step 1 and no trace files. Items
// are point and element evaluations.
void KorBerakning(benchmark::State& state, const ProjektRec& p) {
    BerakningsVal val;
    val.segmentLangd = 1;
    const Utvarderingar u = RaknaUtvarderingar(p, val);
    if (!u.lpStammer) {
        state.SkipWithError("the recounted segment levels differ from the calculation");
        return;
    }

    auto berakna = [&] {
        BerakningsTillstand bt;
        const BerakningsUtfall utfall = Berakna(p, bt, val);
        benchmark::DoNotOptimize(bt.ResEkv);
        benchmark::DoNotOptimize(utfall.visaResultat);
    };
    const AllokeringsMatare matare;
    berakna();
    const Allokerat allokerat = matare.Sedan();

    for (auto _ : state) berakna();
    state.SetItemsProcessed(state.iterations() * (u.punkter + u.element));
    state.counters["punkter"] = static_cast<double>(u.punkter);
    state.counters["element"] = static_cast<double>(u.element);
    state.counters["utbredningar"] = static_cast<double>(u.utbredningar);
    state.counters["allok/berakning"] = static_cast<double>(allokerat.antal);
    state.counters["byte/berakning"] = static_cast<double>(allokerat.bytes);
}

void BM_Berakna(benchmark::State& state, const char* namn) {
    ProjektRec p;
    if (!LasExempel(namn, p)) {
        state.SkipWithError((std::string("cannot read ") + namn + ".skv").c_str());
        return;
    }
    KorBerakning(state, p);
}

BENCHMARK_CAPTURE(BM_Berakna, enkel, "enkel")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Berakna, dubbelspar, "dubbelspar")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Berakna, storsta, "storsta")->Unit(benchmark::kMillisecond);

// One straight segment from 0 to 180 degrees at distance d: the segment is
// about 115·d metres long, while the allocations should stay the same.
void BM_BeraknaSegmentLangd(benchmark::State& state) {
    KorBerakning(state, RakProjekt(0, 180, static_cast<float>(state.range(0))));
}

BENCHMARK(BM_BeraknaSegmentLangd)->ArgName("d")->Arg(5)->Arg(50)->Arg(800)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
