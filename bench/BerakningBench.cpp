// Whole calculations at step 1: the bundled example projects, and one
// segment of growing length for the allocation behaviour.
#include <benchmark/benchmark.h>

#include <string>

#include "BenchStod.h"

using namespace skenbrus;
using namespace skenbrus::bench;

namespace {

void BM_Berakna(benchmark::State& state, const char* namn) {
    ProjektRec p;
    if (!LasExempel(namn, p)) {
        state.SkipWithError((std::string("cannot read ") + namn + ".skv").c_str());
        return;
    }
    KorBerakning(state, p, BerakningsVal{});
}

BENCHMARK_CAPTURE(BM_Berakna, enkel, "enkel")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Berakna, dubbelspar, "dubbelspar")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Berakna, storsta, "storsta")->Unit(benchmark::kMillisecond);

// One straight segment from 0 to 180 degrees at distance d: the segment is
// about 115·d metres long, while the allocations should stay the same.
void BM_BeraknaSegmentLangd(benchmark::State& state) {
    KorBerakning(state, RakProjekt(0, 180, static_cast<float>(state.range(0))), BerakningsVal{});
}

BENCHMARK(BM_BeraknaSegmentLangd)->ArgName("d")->Arg(5)->Arg(50)->Arg(800)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
