// Several receiver heights of the largest example: the floors 1,5 to 58,5 m in
// steps of 3 m, on every core against one after the other, and the memory a
// run holds beyond its results as the number of heights grows.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchStod.h"
#include "engine/Hojder.h"

using namespace skenbrus;
using namespace skenbrus::bench;

namespace {

std::vector<double> vaningar(int n) {
    std::vector<double> h;
    for (int k = 0; k < n; ++k) h.push_back(1.5 + 3.0 * k);
    return h;
}

// tradar 0: one run per core; 1: the heights one after the other.
void BM_Hojder(benchmark::State& state, int tradar) {
    ProjektRec p;
    if (!LasExempel("storsta", p)) {
        state.SkipWithError("cannot read storsta.skv");
        return;
    }
    const std::vector<double> hojder = vaningar(static_cast<int>(state.range(0)));
    HojdKorning k;
    k.tradar = tradar;
    std::int64_t utover = 0;
    for (auto _ : state) {
        const std::int64_t fore = LevandeByte();
        NollstallTopp();
        std::vector<HojdResultat> r = BeraknaHojder(p, hojder, BerakningsVal{}, k);
        // What the run held at most beyond what it returned.
        utover = ToppByte() - (LevandeByte() - fore);
        benchmark::DoNotOptimize(r.data());
    }
    state.counters["hojder"] = static_cast<double>(hojder.size());
    state.counters["topp-byte utover resultaten"] = static_cast<double>(utover);
}

BENCHMARK_CAPTURE(BM_Hojder, parallellt, 0)
    ->Arg(20)->Arg(10)->Arg(5)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Hojder, efter_varandra, 1)->Arg(20)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
