#include "engine/Harledda.h"

#include <algorithm>

namespace skenbrus {

std::optional<Riktningsfaktorer> BeraknaSkarmEffekter(ProjektRec& p) {
    std::optional<Riktningsfaktorer> sista;
    Riktningsfaktorer faktorer;
    const int antal = std::clamp(p.AntalDelstrackor, 0, 8);
    for (int s = 1; s <= antal; ++s) {
        if (p.SkarmTyp[s] <= 0) continue;
        if (BeraknaRiktningsfaktorer(p, s, faktorer)) sista = faktorer;
        double min = 0, max = 0;
        SkarmEffekt(p, s, faktorer.ekv, min, max);
        p.SkarmEffektEkvMin[s] = static_cast<float>(min);
        p.SkarmEffektEkvMax[s] = static_cast<float>(max);
        SkarmEffekt(p, s, faktorer.max, min, max);
        p.SkarmEffektMaxMin[s] = static_cast<float>(min);
        p.SkarmEffektMaxMax[s] = static_cast<float>(max);
    }
    return sista;
}

void HarledVarden(ProjektRec& p) {
    const int antal = std::clamp(p.AntalDelstrackor, 0, 8);
    for (int s = 1; s <= antal; ++s) {
        // Every segment: a screen or a later cross-section stands on the
        // profile even where none was drawn yet. The (first) receiver point
        // stands at the receiver distance; the ground heights of the track
        // centre and the receiver are those of their points.
        const bool rak = p.StrackForm[s] == 0;
        const int n = AntalProfilpunkter(p, s);
        bool mottagare = false;
        for (int q = 1; q <= n; ++q) {
            if (p.BPTyp[s][q].lika("SM")) p.SparHojd[s] = p.BPHojd[s][q];
            if (!p.BPTyp[s][q].lika("MT")) continue;
            if (!mottagare) p.BPAvst[s][q] = rak ? p.VinkelrattAvstand[s] : p.AvstandStart[s];
            mottagare = true;
            p.MottagarMarkHojd[s] = p.BPHojd[s][q];
        }
        // A screen standing before the profile's first point is left for
        // the value check to refuse, not taken away.
        if (p.SkarmTyp[s] > 0 && p.SkarmAvst[s] >= p.BPAvst[s][1]) BeraknaSkarmMarkHojd(p, s);
    }
    BeraknaSkarmEffekter(p);
}

}  // namespace skenbrus
