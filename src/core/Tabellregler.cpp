/*
 * Keeps the track numbering, the orders and the train types of a project record consistent when
 * one of them changes. The functions change the record in place and use its arrays from index 1.
 * RattaSpar settles the tracks first and then has NumreraOrdning derive the orders from them;
 * BytNationalitet and NyttTag share PassaTagTyp.
 */
#include "core/Tabellregler.h"

#include <algorithm>

#include "core/Katalogstorlek.h"

namespace skenbrus {

namespace {

int antalDelstrackor(const ProjektRec& p) { return std::clamp(p.AntalDelstrackor, 1, 8); }

}  // namespace

bool RattaSpar(ProjektRec& p, int c, int v) {
    const int antal = antalDelstrackor(p);
    bool rattad = false;
    p.Spar[c] = v;
    if (c == 1) {
        if (p.Spar[1] != 1) {
            p.Spar[1] = 1;
            rattad = true;
        }
    } else {
        const int forra = p.Spar[c - 1];
        if (v < forra) {
            p.Spar[c] = forra;
            rattad = true;
        } else if (v - forra >= 2) {
            p.Spar[c] = forra + 1;
            rattad = true;
        }
    }
    if (c < antal) {
        // The segments after c move with it, keeping their steps.
        const int nasta = p.Spar[c + 1];
        // Lowering segment 2 of tracks 1, 2, 3, 4 to track 1 leaves a step of 2 before segment 3;
        // steg is 1 and the result is 1, 1, 2, 3.
        if (nasta - p.Spar[c] >= 2) {
            const int steg = nasta - (p.Spar[c] + 1);
            for (int j = c + 1; j <= antal; ++j) p.Spar[j] -= steg;
            rattad = true;
        }
        // Raising segment 2 of tracks 1, 1, 1, 2 to track 2 puts segment 3 below it; steg is 1 and
        // the result is 1, 2, 2, 3.
        if (p.Spar[c + 1] < p.Spar[c]) {
            const int steg = p.Spar[c] - p.Spar[c + 1];
            for (int j = c + 1; j <= antal; ++j) p.Spar[j] += steg;
            rattad = true;
        }
    }
    NumreraOrdning(p);
    return rattad;
}

void NumreraOrdning(ProjektRec& p) {
    const int antal = antalDelstrackor(p);
    int k = 1;
    for (int j = 1; j <= antal - 1; ++j) {
        // Tracks 1, 1, 2, 2, 2 give the orders 2, 1, 2, 3 for segments 2 to 5.
        k = p.Spar[j + 1] == p.Spar[j] ? k + 1 : 1;
        p.Ordning[j + 1] = k;
    }
}

bool NyDelstracka(ProjektRec& p) {
    if (p.AntalDelstrackor >= 8 || p.AntalDelstrackor < 1) return false;
    const int s = ++p.AntalDelstrackor;
    p.Spar[s] = p.Spar[s - 1];
    int pa = 0;
    for (int j = 1; j < s; ++j)
        if (p.Spar[j] == p.Spar[s]) ++pa;
    p.Ordning[s] = 1 + pa;
    return true;
}

void PassaTagTyp(ProjektRec& p, int t, int nationalitet) {
    if (p.TagTyp[t] < 0 || p.TagTyp[t] >= AntalTagTyper(nationalitet)) p.TagTyp[t] = 0;
}

bool BytNationalitet(ProjektRec& p, int t, int n) {
    if (n < 0 || n > 2 || n == p.Nationalitet[t]) return false;
    // Leaving nationality 1 resets the type even when its number fits the new catalogue; going
    // from 0 to 2 keeps a number that fits.
    if ((n == 0 || n == 2) && p.Nationalitet[t] == 1) p.TagTyp[t] = 0;
    PassaTagTyp(p, t, n);
    p.Nationalitet[t] = n;
    return true;
}

bool NyttTag(ProjektRec& p, int land) {
    if (p.AntalTag >= 6) return false;
    p.AntalTag = std::max(p.AntalTag, 0) + 1;
    const int t = p.AntalTag;
    p.Nationalitet[t] = land;
    PassaTagTyp(p, t, land);
    return true;
}

void HardKallmark(ProjektRec& p, int t) {
    // The train's tracks decide which segments it runs on.
    for (int s = 1; s <= std::clamp(p.AntalDelstrackor, 0, 8); ++s) {
        const int spar = p.Spar[s];
        // The track is an index into SparKoppling, so one outside 1..8 is passed over.
        if (spar >= 1 && spar <= 8 && p.SparKoppling[t][spar]) p.MarkKalla[s] = 0.0f;
    }
}

}  // namespace skenbrus
