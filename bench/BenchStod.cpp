/*
 * Builds or loads a project and times whole calculations of it. Before the timing, the work of one
 * calculation is counted by integrating its segments again with a counting observer, and the
 * levels found are held against those the calculation stored; a mismatch stops the benchmark. The
 * counts then turn times into rates.
 */
#include "BenchStod.h"

#include <cmath>

#include "core/Projektfil.h"
#include "engine/Katalog.h"
#include "engine/Maxniva.h"
#include "engine/Termer.h"

namespace skenbrus::bench {

namespace {
constexpr const char* Stampel = "2024-01-01 00:00:00";
}

ProjektRec RakProjekt(int fran, int till, float d) {
    ProjektRec p;
    StartVarden(p, Stampel);
    NyttProjekt(p, 1, Stampel);
    p.AntalTag = 1;
    p.TagLangd[1] = 4000;
    p.MaxTagLangd[1] = 250;
    p.Hastighet[1] = 160;
    p.TagTyp[1] = 1;
    p.AntalDelstrackor = 1;
    p.VinkelFran[1] = fran;
    p.VinkelTill[1] = till;
    p.VinkelrattAvstand[1] = d;
    p.BPAvst[1][2] = d;
    KopieraMottagarHojd(p);
    return p;
}

bool LasExempel(const std::string& namn, ProjektRec& p) {
    StartVarden(p, Stampel);
    const std::string fil = std::string(SKENBRUS_EXAMPLES) + "/" + namn + ".skv";
    return LasProjekt(fil, p).status == LasResultat::Status::Ok;
}

Utvarderingar RaknaUtvarderingar(const ProjektRec& p, const BerakningsVal& val) {
    Utvarderingar u;
    ProjektRec q = p;
    BerakningsTillstand bt;
    // Screen effects into q, curve geometry into bt.
    TillampaAndringar(q, Berakna(q, bt, val).andringar);

    for (int s = 1; s <= q.AntalDelstrackor; ++s) {
        Band lw{};
        for (int t = 1; t <= q.AntalTag; ++t) {
            // Only trains that run on the segment's track add to its source level, band by band.
            if (!q.SparKoppling[t][q.Spar[s]]) continue;
            const Band e = LwEkv(q, t);
            for (int b = 1; b <= 7; ++b) lw[b] = EnergiSumma(lw[b], e[b]);
        }
        PunktRaknare raknare;
        // Each segment works on its own copy, so nothing the integration writes there can reach
        // bt, whose DelResEkv is compared below.
        BerakningsTillstand kopia = bt;
        double Lp = 0;
        Band summa{};
        EkvNivaStracka(q, s, lw, Lp, BankKorr(q, s), summa, val.segmentLangd, kopia, nullptr, &raknare);
        u.punkter += raknare.antal;
        // The recounted level is rounded to a tenth and negative levels become 0 before an exact
        // comparison in float. For example 47.25 gives 472.5, which rounds to the even 472 and so
        // 47.2, and -0.4 gives 0.
        const double avrundad = std::nearbyint(10 * Lp) / 10;
        if (static_cast<float>(avrundad < 0 ? 0 : avrundad) != bt.DelResEkv[s]) u.lpStammer = false;
    }

    BerakningsTillstand kopia = bt;
    MaxBerakning max(q, kopia, nullptr);
    max.Berakna({});
    u.element = max.AntalElement();
    u.utbredningar = max.AntalUtbredningar();
    return u;
}

void KorBerakning(benchmark::State& state, const ProjektRec& p, const BerakningsVal& val) {
    const Utvarderingar u = RaknaUtvarderingar(p, val);
    if (!u.lpStammer) {
        state.SkipWithError("the recounted segment levels differ from the calculation");
        return;
    }

    // Every run starts from a new state and p is const, so no iteration can reuse results of the
    // one before.
    auto berakna = [&] {
        BerakningsTillstand bt;
        const BerakningsUtfall utfall = Berakna(p, bt, val);
        benchmark::DoNotOptimize(bt.ResEkv);
        benchmark::DoNotOptimize(utfall.visaResultat);
    };
    // One untimed run gives the allocations of a single calculation directly, without dividing by
    // the iterations.
    const AllokeringsMatare matare;
    berakna();
    const Allokerat allokerat = matare.Sedan();

    for (auto _ : state) berakna();
    // An item is a point or an element level: 10 iterations of 1000 points and 500 elements make
    // 15000 items. Propagations are only reported as a counter.
    state.SetItemsProcessed(state.iterations() * (u.punkter + u.element));
    state.counters["punkter"] = static_cast<double>(u.punkter);
    state.counters["element"] = static_cast<double>(u.element);
    state.counters["utbredningar"] = static_cast<double>(u.utbredningar);
    state.counters["allok/berakning"] = static_cast<double>(allokerat.antal);
    state.counters["byte/berakning"] = static_cast<double>(allokerat.bytes);
}

}  // namespace skenbrus::bench
