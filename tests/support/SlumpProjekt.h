// Random projects within the input rules: up to three train categories and
// four segments, straight or curved, with switches, screens and profiles.
#pragma once

#include <random>

#include "core/Katalogstorlek.h"
#include "core/Projektfil.h"
#include "core/ProjektRec.h"

namespace skenbrus::test {

// Draws a whole project record from the caller's generator and returns it by value. StartVarden
// fills the record first; then come trains, segments with their screens and profiles, and last the
// values shared by the whole project. Each draw advances g, so a second call goes on in the
// sequence, and adding or moving a draw changes what a given seed yields.
inline ProjektRec SlumpProjekt(std::mt19937& g, int langstaTag = 400) {
    auto heltal = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(g); };
    auto tal = [&](double a, double b) {
        return static_cast<float>(std::uniform_real_distribution<double>(a, b)(g));
    };
    ProjektRec p;
    StartVarden(p, "2026-12-15 10:00:00");
    p.AntalTag = heltal(1, 3);
    for (int u = 1; u <= p.AntalTag; ++u) {
        p.Nationalitet[u] = heltal(0, 2);
        // Drawn after the nationality, since that sets how many types there are; the highest index
        // is the count less one.
        p.TagTyp[u] = heltal(0, AntalTagTyper(p.Nationalitet[u]) - 1);
        p.TagLangd[u] = heltal(1, 20000);
        p.MaxTagLangd[u] = heltal(1, langstaTag);
        p.Hastighet[u] = heltal(1, 250);
    }
    p.AntalDelstrackor = heltal(1, 4);
    int spar = 1, ordning = 0;
    for (int s = 1; s <= p.AntalDelstrackor; ++s) {
        // From the second segment on, one chance in three starts a new track and restarts the
        // order: tracks 1, 1, 2, 2 get order 1, 2, 1, 2.
        if (s > 1 && heltal(0, 2) == 0 && spar < 4) {
            ++spar;
            ordning = 0;
        }
        p.Spar[s] = spar;
        p.Ordning[s] = ++ordning;
        p.StrackForm[s] = heltal(0, 2);
        if (p.StrackForm[s] == 0) {
            p.VinkelFran[s] = heltal(0, 179);
            // The start stops at 179, so this range is never empty and the end angle is always
            // larger than the start.
            p.VinkelTill[s] = heltal(p.VinkelFran[s] + 1, 180);
            p.VinkelrattAvstand[s] = tal(1, 300);
            p.Vaxel[s] = heltal(0, 1);
            p.VaxelAvstand[s] = heltal(-50, 200);
        } else {
            p.VinkelFran[s] = 0;
            p.VinkelTill[s] = heltal(1, 180);
            p.AvstandStart[s] = tal(1, 300);
            p.AvstandSlut[s] = tal(1, 300);
            p.Radie[s] = tal(1, 3000);
        }
        p.MarkKalla[s] = tal(0, 1);
        p.MarkMottagare[s] = tal(0, 1);
        p.MarkMellan[s] = tal(0, 1);
        p.Bankorrektion[s] = heltal(0, 3);
        p.SparHojd[s] = tal(-5, 5);
        p.MottagarMarkHojd[s] = tal(-5, 5);
        const float d = p.StrackForm[s] == 0 ? p.VinkelrattAvstand[s] : p.AvstandStart[s];
        if (heltal(0, 1) == 1) {
            p.SkarmTyp[s] = heltal(1, 2);
            // d is at least 1, so even the shortest range, 0.1 to 0.9, is valid and the screen
            // stands short of d.
            p.SkarmAvst[s] = tal(0.1, d * 0.9);
            p.SkarmKronHojd[s] = tal(0, 6);
            p.SkarmMarkHojd[s] = tal(-3, 3);
        }
        const int n = heltal(2, 6);
        p.BPAntal[s] = n;
        for (int q = 1; q <= n; ++q) {
            // Spreads the points evenly from 0 to d: with d = 100 and n = 5 they lie at 0, 25, 50,
            // 75 and 100. n is at least 2, which keeps the divisor from being zero.
            p.BPAvst[s][q] = d * static_cast<float>(q - 1) / static_cast<float>(n - 1);
            p.BPHojd[s][q] = tal(-4, 4);
            p.BPTyp[s][q].satt(q == 1 ? "SM" : q == n ? "MT" : "BP");
        }
    }
    for (int u = 1; u <= 6; ++u)
        for (int k = 1; k <= 8; ++k) p.SparKoppling[u][k] = 1;
    p.MottagarHojd = Falt1<float, 8>{};
    const float h = tal(0.5, 20);
    // One height for all eight entries, also those beyond AntalDelstrackor.
    for (int s = 1; s <= 8; ++s) p.MottagarHojd[s] = h;
    p.FasadAvstand = tal(0, 25);
    return p;
}


}  // namespace skenbrus::test
