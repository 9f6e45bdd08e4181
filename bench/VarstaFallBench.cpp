// The slowest project the value gate lets through: six trains of the longest
// length at speeds across the allowed range, every train on all four tracks,
// eight segments seen from 0 to 180 degrees, on each track a straight one at
// the largest distance and a curve of the largest radius, step 1 m. No
// calculation may take more than a second.
#include <benchmark/benchmark.h>

#include "BenchStod.h"
#include "core/Projektfil.h"
#include "core/Vardekontroll.h"

using namespace skenbrus;
using namespace skenbrus::bench;

namespace {

// d: perpendicular distance of the straight segments and the larger distance
// of the curves.
ProjektRec VarstaFall(float d) {
    ProjektRec p;
    StartVarden(p, "2026-01-01 00:00:00");
    NyttProjekt(p, 1, "2026-01-01 00:00:00");
    p.AntalTag = 6;
    const int hastighet[] = {1, 100, 200, 300, 400, static_cast<int>(grans::HastighetMax)};
    for (int t = 1; t <= 6; ++t) {
        p.Nationalitet[t] = 1;
        p.TagTyp[t] = t - 1;
        p.TagLangd[t] = static_cast<int>(grans::TagLangdMax);
        p.MaxTagLangd[t] = static_cast<int>(grans::MaxTagLangdMax);
        p.Hastighet[t] = hastighet[t - 1];
        for (int k = 1; k <= 4; ++k) p.SparKoppling[t][k] = 1;
    }
    p.AntalDelstrackor = 8;
    const float R = static_cast<float>(grans::RadieMax);
    // Shape, start and end distance of the four curves.
    const struct {
        int form;
        float start, slut;
    } kurvor[] = {{1, d, 1000}, {2, d, d}, {2, 1000, d}, {1, d, d}};
    for (int s = 1; s <= 8; ++s) {
        // Two segments per track, a straight one and a curve.
        p.Spar[s] = (s + 1) / 2;
        p.Ordning[s] = (s - 1) % 2 + 1;
        p.VinkelFran[s] = 0;
        p.VinkelTill[s] = 180;
        if (s % 2 == 1) {
            p.StrackForm[s] = 0;
            p.VinkelrattAvstand[s] = d;
        } else {
            const auto& k = kurvor[s / 2 - 1];
            p.StrackForm[s] = k.form;
            p.AvstandStart[s] = k.start;
            p.AvstandSlut[s] = k.slut;
            p.Radie[s] = R;
        }
        p.MarkKalla[s] = 1;
        p.MarkMottagare[s] = 1;
        p.MarkMellan[s] = 1;
        p.BPAvst[s][2] = d;
    }
    KopieraMottagarHojd(p);
    return p;
}

void BM_VarstaFall(benchmark::State& state) {
    const ProjektRec p = VarstaFall(static_cast<float>(state.range(0)));
    BerakningsVal val;
    val.segmentLangd = 1;
    {
        BerakningsTillstand bt;
        const BerakningsUtfall u = Berakna(p, bt, val);
        if (u.status != BerakningsUtfall::Status::Klar || !u.visaResultat) {
            state.SkipWithError(("the project is not calculated: " + u.fel).c_str());
            return;
        }
    }
    KorBerakning(state, p, val);
}

BENCHMARK(BM_VarstaFall)
    ->ArgName("d")
    ->Arg(1)
    ->Arg(100)
    ->Arg(1'000)
    ->Arg(3'000)
    ->Arg(10'000)
    ->Arg(static_cast<int>(grans::AvstandMax))
    ->Unit(benchmark::kMillisecond);

}  // namespace
