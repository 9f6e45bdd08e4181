/*
 * Picks out what a verdict needs from a calculation, and later judges a whole summary anew by
 * matching those records to its rows on point and height index, with the scenario as the place in
 * the row.
 */
#include "app/Sammanstallningsbedomning.h"

namespace skenbrus {

std::optional<Bedomningsunderlag> BedomningsunderlagAv(const UtredningsEnhet& e, const Helberakning& k) {
    if (!k.harResultat()) return std::nullopt;
    return Bedomningsunderlag{e.punkt, e.hojdIndex, e.scenario, k.bt.ResEkv, k.bt.ResMax, FonsterdataAv(k.projekt)};
}

void BedomSammanstallning(Sammanstallning& t, const std::vector<Bedomningsunderlag>& underlag, const Riktvarden& r) {
    t.riktvarden = r.rubrik();
    // Clearing every verdict first leaves a calculation without a record blank, instead of showing
    // the verdict of the former set.
    for (Sammanstallning::Rad& rad : t.rader) rad.bedomning.assign(t.scenarier.size(), std::string());
    for (const Bedomningsunderlag& u : underlag)
        for (Sammanstallning::Rad& rad : t.rader)
            if (rad.punkt == u.punkt && rad.hojdIndex == u.hojdIndex && u.scenario < rad.bedomning.size())
                rad.bedomning[u.scenario] = Bedom(r, u.ekv, u.max, u.fonster).Kort();
}

}  // namespace skenbrus
