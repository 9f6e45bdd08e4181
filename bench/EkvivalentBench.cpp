// Integration of the equivalent level over one segment.
#include <benchmark/benchmark.h>

#include "BenchStod.h"
#include "engine/Katalog.h"
#include "engine/Termer.h"

using namespace skenbrus;
using namespace skenbrus::bench;

namespace {

// A straight segment from 0 to 180 degrees at perpendicular distance d with
// step S; items are integration points.
void BM_EkvNivaStracka(benchmark::State& state) {
    const auto d = static_cast<float>(state.range(0));
    // The arguments come in the order of ArgNames, so {800, 2} means d = 800 and S = 2.
    const auto S = static_cast<int>(state.range(1));
    const ProjektRec p = RakProjekt(0, 180, d);
    const Band lw = LwEkv(p, 1);
    const double dLc = BankKorr(p, 1);
    BerakningsTillstand bt;

    // The points are counted in a run of their own, so the observer's virtual call for each point
    // stays out of the timed loop.
    PunktRaknare raknare;
    {
        double Lp = 0;
        Band summa{};
        EkvNivaStracka(p, 1, lw, Lp, dLc, summa, S, bt, nullptr, &raknare);
    }

    // Lp and summa start from zero in every call, while bt is carried over from one call to the
    // next.
    auto integrera = [&] {
        double Lp = 0;
        Band summa{};
        EkvNivaStracka(p, 1, lw, Lp, dLc, summa, S, bt);
        benchmark::DoNotOptimize(Lp);
    };
    // Measured on the second integration with bt, so storage that bt already holds from the
    // counting run is not included.
    const AllokeringsMatare matare;
    integrera();
    const Allokerat allokerat = matare.Sedan();

    for (auto _ : state) integrera();
    state.SetItemsProcessed(state.iterations() * raknare.antal);
    state.counters["punkter"] = static_cast<double>(raknare.antal);
    state.counters["allok/anrop"] = static_cast<double>(allokerat.antal);
}

BENCHMARK(BM_EkvNivaStracka)
    ->ArgNames({"d", "S"})
    ->Args({800, 1})
    ->Args({800, 2})
    ->Args({50, 1})
    ->Args({5, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
