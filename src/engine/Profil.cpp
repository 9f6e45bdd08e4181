#include "engine/Profil.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>

#include "core/Tal.h"
#include "engine/Termer.h"

namespace skenbrus {

namespace {

// Source heights of band 1 and band 4.
const double KallHojdHog = KallHojd[1];
const double KallHojdLag = KallHojd[4];

bool giltigDelstracka(int s) { return s >= 1 && s <= 8; }

Enkel enk(double x) { return static_cast<Enkel>(x); }

// Rounds to a whole pixel. Values far outside the drawing are held at a
// bound, so that pixel arithmetic stays within int.
int pixel(double x) {
    const std::int64_t r = Avrunda(x);
    return static_cast<int>(std::clamp<std::int64_t>(r, -1'000'000, 1'000'000));
}

}  // namespace

int AntalProfilpunkter(const ProjektRec& p, int s) {
    return std::clamp<int>(p.BPAntal[s], 1, MaxPunkter);
}

// Direction factors ---------------------------------------------------------

bool BeraknaRiktningsfaktorer(const ProjektRec& p, int s, Riktningsfaktorer& f) {
    if (!giltigDelstracka(s)) return false;
    const int fran = p.VinkelFran[s];
    const int till = p.VinkelTill[s];
    if (fran == till) return false;
    const double lo = std::min(fran, till);
    const double hi = std::max(fran, till);

    // Angles of the two calculation lines from the normal; 180 is the normal.
    double maxVinkel = 0;
    double ekvVinkel = 0;
    if (lo > 90) {
        maxVinkel = lo - 90;
        ekvVinkel = (lo - 90) + (hi - lo) / 2;
    } else if (lo == 90) {
        maxVinkel = 180;
        ekvVinkel = (hi - lo) / 2;
    } else if (hi >= 90) {
        maxVinkel = 180;
        ekvVinkel = std::max((90 - lo) / 2, (hi - 90) / 2);
    } else {
        maxVinkel = 90 - hi;
        ekvVinkel = (90 - hi) + (hi - lo) / 2;
    }
    f.max = enk(std::fabs(std::cos(maxVinkel * std::numbers::pi / 180)));
    f.ekv = enk(std::fabs(std::cos(ekvVinkel * std::numbers::pi / 180)));
    return true;
}

// Effective screen heights --------------------------------------------------

void SkarmEffekt(const ProjektRec& p, int s, double faktor, double& min, double& max) {
    min = 0;
    max = 0;
    if (!giltigDelstracka(s)) return;
    const double f = faktor;
    const double Hs = static_cast<double>(p.SkarmMarkHojd[s]) + p.SkarmKronHojd[s];
    const double Hr = static_cast<double>(p.MottagarMarkHojd[s]) + p.MottagarHojd[s];
    const double d = p.StrackForm[s] == 0 ? p.VinkelrattAvstand[s] : p.AvstandStart[s];
    const double ds = p.SkarmAvst[s];
    if (d == 0) return;  // no receiver distance, no line of sight

    // Band-1 source, curvature allowance along the calculation line.
    double Hq = p.SparHojd[s] + KallHojdHog;
    double Hlos = Hq + (Hr - Hq) * ds / d;
    const double fd = f * d;
    // As f goes to 0 the allowance goes to 0.
    const double c1 = fd == 0 ? 0.0 : (f * ds) * (fd - f * ds) / (fd * 16);
    const double e1 = Hs - Hlos - c1;

    // Band-4 source, allowance along the normal.
    Hq = p.SparHojd[s] + KallHojdLag;
    Hlos = Hq + (Hr - Hq) * ds / d;
    const double c2 = (d - ds) * ds / (16 * d);
    const double e2 = Hs - Hlos - c2;

    min = e1;
    max = e2;
    if (min > max) std::swap(min, max);
}

// Ground level at the screen ------------------------------------------------

void BeraknaSkarmMarkHojd(ProjektRec& p, int s) {
    if (!giltigDelstracka(s) || p.SkarmTyp[s] <= 0) return;
    const int n = AntalProfilpunkter(p, s);
    const Enkel ds = p.SkarmAvst[s];
    int k = 1;
    while (k + 1 < n && p.BPAvst[s][k + 1] <= ds) ++k;

    const Enkel ak = p.BPAvst[s][k];
    if (ak == ds) {
        p.SkarmMarkHojd[s] = p.BPHojd[s][k];
    } else if (ak < ds) {
        // k + 1 <= 33 here: the loop stops at k + 1 = n at the latest, and for
        // n = 1 entry 2 is still within the profile arrays.
        const double nam = static_cast<double>(p.BPAvst[s][k + 1]) - ak;
        const double hk = p.BPHojd[s][k];
        if (nam == 0) {
            p.SkarmMarkHojd[s] = p.BPHojd[s][k];
        } else {
            p.SkarmMarkHojd[s] =
                enk((static_cast<double>(ds) - ak) / nam * (p.BPHojd[s][k + 1] - hk) + hk);
        }
    } else {
        p.SkarmTyp[s] = 0;  // the screen stands before point 1
    }
}

// Drawing coordinates and line of sight ---------------------------------------

int Profilbild::X(double a) const {
    if (D == 0) return 50;
    return 50 + pixel(a / D * 500.0);
}

int Profilbild::Y(double h) const {
    const double spann = static_cast<double>(ymax) - ymin;
    if (spann == 0) return 160;
    return 160 - pixel((h - ymin) / spann * 100.0);
}

Profilbild ProfilBild(const ProjektRec& p, int s) {
    Profilbild b;
    if (!giltigDelstracka(s)) return b;
    const int n = AntalProfilpunkter(p, s);
    const double hr = p.MottagarHojd[s];

    b.ymin = p.BPHojd[s][1];
    b.ymax = enk(p.BPHojd[s][1] + KallHojdLag);
    for (int q = 2; q <= n; ++q) {
        const Enkel h = p.BPHojd[s][q];
        if (p.BPTyp[s][q].lika("MT"))
            b.ymax = std::max(b.ymax, enk(h + hr));
        else
            b.ymax = std::max(b.ymax, h);
        b.ymin = std::min(b.ymin, h);
    }
    b.Hs = enk(static_cast<double>(p.SkarmMarkHojd[s]) + p.SkarmKronHojd[s]);
    b.ymax = std::max(b.ymax, b.Hs);

    b.D = p.BPAvst[s][n];
    b.Hsrc = enk(p.BPHojd[s][1] + KallHojdLag);
    b.Hrcv = enk(p.BPHojd[s][n] + hr);
    b.Hlos = b.D == 0 ? b.Hsrc
                      : enk(b.Hsrc + (static_cast<double>(b.Hrcv) - b.Hsrc) * p.SkarmAvst[s] / b.D);
    b.ySrc = b.Y(b.Hsrc);
    b.yRcv = b.Y(b.Hrcv);
    b.Skarm = p.SkarmTyp[s] > 0;
    if (b.Skarm) {
        b.xScr = b.D == 0 ? 0 : b.X(p.SkarmAvst[s]);
        b.yScr = b.Y(b.Hs);
    }
    b.SkarmEffektiv = b.Skarm && b.Hs > b.Hlos;
    return b;
}

int SiktStatusFor(const ProjektRec& p, int s) {
    if (!giltigDelstracka(s)) return 0;
    const int n = AntalProfilpunkter(p, s);
    const Profilbild b = ProfilBild(p, s);
    const double xScr = b.xScr, yScr = b.yScr, ySrc = b.ySrc, yRcv = b.yRcv;

    int status = 0;
    for (int q = 2; q <= n; ++q) {
        const bool mt = p.BPTyp[s][q].lika("MT");
        const double xk = b.X(p.BPAvst[s][q]);
        const double yk = b.Y(p.BPHojd[s][q]);
        if (b.SkarmEffektiv && p.BPAvst[s][q] < p.SkarmAvst[s]) {
            // Line from the source to the crest; a crest at the source column
            // gives the crest's own height.
            const double r = xScr == 50 ? 0.0 : (xScr - xk) / (xScr - 50);
            if (yk < pixel(yScr + r * (ySrc - yScr))) status = 1;
        } else if (b.SkarmEffektiv) {
            // Line from the crest to the receiver.
            const double r = xScr == 550 ? 0.0 : (xk - xScr) / (550 - xScr);
            if (yk < pixel(r * (yRcv - yScr) + yScr) && !mt) status = 2;
        } else {
            const int yL = pixel((yRcv - ySrc) * ((xk - 50) / 500) + ySrc);
            if (yk < yL && !mt) status = b.Skarm ? 3 : 4;
        }
        if (mt) break;
    }
    return status;
}

int SiktlinjenBlockerar(const ProjektRec& p) {
    const int antalDel = std::clamp(p.AntalDelstrackor, 0, 8);
    // Preparing segment s touches only the fields of segment s, and the
    // verdict of s reads only those, so one copy serves every segment.
    ProjektRec kopia = p;
    for (int s = 1; s <= antalDel; ++s) {
        const int n = AntalProfilpunkter(kopia, s);
        kopia.BPAvst[s][n] = kopia.StrackForm[s] == 0 ? kopia.VinkelrattAvstand[s] : kopia.AvstandStart[s];
        BeraknaSkarmMarkHojd(kopia, s);
        if (SiktStatusFor(kopia, s) == 4) return s;
    }
    return 0;
}

}  // namespace skenbrus
