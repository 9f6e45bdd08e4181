#include "crosssection/Tvarsektion.h"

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

bool GiltigDelstracka(int s) { return s >= 1 && s <= 8; }

Enkel Enk(double x) { return static_cast<Enkel>(x); }

// Rounds to a whole pixel. Values far outside the drawing are held at a
// bound, so that pixel arithmetic stays within int.
int Pixel(double x) {
    const std::int64_t r = Avrunda(x);
    return static_cast<int>(std::clamp<std::int64_t>(r, -1'000'000, 1'000'000));
}

// a / b as a Single; 1 when b is 0 or the quotient is not finite.
Enkel Kvot(double a, double b) {
    if (b == 0) return 1.0f;
    const double q = a / b;
    return std::isfinite(q) ? Enk(q) : 1.0f;
}

void KopieraPunkt(ProjektRec& p, int s, int fran, int till) {
    p.BPAvst[s][till] = p.BPAvst[s][fran];
    p.BPHojd[s][till] = p.BPHojd[s][fran];
    p.BPTyp[s][till] = p.BPTyp[s][fran];
}

void RensaPunkt(ProjektRec& p, int s, int i) {
    p.BPAvst[s][i] = 0;
    p.BPHojd[s][i] = 0;
    p.BPTyp[s][i].satt("");
}

// Removes entry i of a profile of n points; the vacated entry n is cleared.
// BPAntal is left to the caller.
void TaBortPost(ProjektRec& p, int s, int i, int n) {
    for (int q = i; q < n; ++q) KopieraPunkt(p, s, q + 1, q);
    RensaPunkt(p, s, n);
}

}  // namespace

int Profilbild::X(double a) const {
    if (D == 0) return 50;
    return 50 + Pixel(a / D * 500.0);
}

int Profilbild::Y(double h) const {
    const double spann = static_cast<double>(ymax) - ymin;
    if (spann == 0) return 160;
    return 160 - Pixel((h - ymin) / spann * 100.0);
}

void TvarsektionsModell::ValjDelstracka(int s) {
    if (GiltigDelstracka(s)) delstracka_ = s;
}

int TvarsektionsModell::Antal(const ProjektRec& p, int s) {
    return std::clamp<int>(p.BPAntal[s], 1, MaxPunkter);
}

// Direction factors ---------------------------------------------------------

void TvarsektionsModell::RFaktor(const ProjektRec& p, int s) {
    if (!GiltigDelstracka(s)) return;
    const int fran = p.VinkelFran[s];
    const int till = p.VinkelTill[s];
    if (fran == till) return;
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
    MaxFaktor = Enk(std::fabs(std::cos(maxVinkel * std::numbers::pi / 180)));
    EkvFaktor = Enk(std::fabs(std::cos(ekvVinkel * std::numbers::pi / 180)));
}

void TvarsektionsModell::outRFaktor(double& efak, double& mfak) const {
    efak = EkvFaktor;
    mfak = MaxFaktor;
}

// Effective screen heights --------------------------------------------------

void TvarsektionsModell::SkarmEffekt(const ProjektRec& p, int col, double faktor, double& min,
                                     double& max) {
    min = 0;
    max = 0;
    if (!GiltigDelstracka(col)) return;
    const int s = col;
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

void TvarsektionsModell::BeraknaSkarmMarkHojd(ProjektRec& p, int s) {
    if (!GiltigDelstracka(s) || p.SkarmTyp[s] <= 0) return;
    const int n = Antal(p, s);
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
                Enk((static_cast<double>(ds) - ak) / nam * (p.BPHojd[s][k + 1] - hk) + hk);
        }
    } else {
        p.SkarmTyp[s] = 0;  // the screen stands before point 1
    }
}

// Mean height of the middle part --------------------------------------------

void TvarsektionsModell::BeraknaMedelHojd(const ProjektRec& p) {
    const int s = delstracka_;
    const int n = Antal(p, s);
    const double hr = p.MottagarHojd[s];
    const double avstN = p.BPAvst[s][n];
    const double D = std::sqrt(avstN * avstN + (hr - KallHojdLag) * (hr - KallHojdLag));

    Enkel Ls = Enk(30 * KallHojdLag);
    Enkel Lr = Enk(30 * hr);
    if (Ls > D) Ls = Enk(D);
    if (Lr > D) Lr = Enk(D);
    const double xN = VisAvst[n];
    const double E = Enk(xN - Lr);
    const double W = Enk(xN - (static_cast<double>(Lr) + Ls));

    MedelHojdMellan = 0;
    if (!(W > 0)) return;  // no middle part

    const double ls = Ls;
    for (int q = 1; q < n; ++q) {
        const double x1 = VisAvst[q];
        const double x2 = VisAvst[q + 1];
        const double h1 = p.BPHojd[s][q];
        const double h2 = p.BPHojd[s][q + 1];
        // With W > 0, E > Ls, so every piece that is weighted has x2 > x1.
        double h = 0;
        double vikt = 0;
        if (x1 >= ls && E > x2) {
            h = Enk(h1 + (h2 - h1) / 2);
            vikt = Enk((x2 - x1) / W);
        } else if (E > x2 && x1 < ls && ls <= x2) {
            h = Enk((h2 - h1) * ((ls - x1) + (x2 - ls) / 2) / (x2 - x1) + h1);
            vikt = Enk((x2 - ls) / W);
        } else if (x1 >= ls && E > x1 && E <= x2) {
            h = Enk((h2 - h1) * ((E - x1) / 2) / (x2 - x1) + h1);
            vikt = Enk((E - x1) / W);
        } else if (x1 < ls && E <= x2) {
            h = Enk((h2 - h1) * ((ls - x1) + (E - ls) / 2) / (x2 - x1) + h1);
            vikt = 1;
        } else {
            continue;
        }
        MedelHojdMellan = Enk(MedelHojdMellan + h * vikt);
    }
}

// Drawing coordinates and line of sight ---------------------------------------

Profilbild TvarsektionsModell::Bild(const ProjektRec& p) const {
    const int s = delstracka_;
    const int n = Antal(p, s);
    const double hr = p.MottagarHojd[s];
    Profilbild b;

    b.ymin = p.BPHojd[s][1];
    b.ymax = Enk(p.BPHojd[s][1] + KallHojdLag);
    for (int q = 2; q <= n; ++q) {
        const Enkel h = p.BPHojd[s][q];
        if (p.BPTyp[s][q].lika("MT"))
            b.ymax = std::max(b.ymax, Enk(h + hr));
        else
            b.ymax = std::max(b.ymax, h);
        b.ymin = std::min(b.ymin, h);
    }
    b.Hs = Enk(static_cast<double>(p.SkarmMarkHojd[s]) + p.SkarmKronHojd[s]);
    b.ymax = std::max(b.ymax, b.Hs);

    b.D = p.BPAvst[s][n];
    b.Hsrc = Enk(p.BPHojd[s][1] + KallHojdLag);
    b.Hrcv = Enk(p.BPHojd[s][n] + hr);
    b.Hlos = b.D == 0 ? b.Hsrc
                      : Enk(b.Hsrc + (static_cast<double>(b.Hrcv) - b.Hsrc) * p.SkarmAvst[s] / b.D);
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

int TvarsektionsModell::Siktkontroll(const ProjektRec& p) {
    const int s = delstracka_;
    const int n = Antal(p, s);
    const Profilbild b = Bild(p);
    const double xScr = b.xScr, yScr = b.yScr, ySrc = b.ySrc, yRcv = b.yRcv;

    SiktStatus = 0;
    for (int q = 2; q <= n; ++q) {
        const bool mt = p.BPTyp[s][q].lika("MT");
        const double xk = b.X(p.BPAvst[s][q]);
        const double yk = b.Y(p.BPHojd[s][q]);
        if (b.SkarmEffektiv && p.BPAvst[s][q] < p.SkarmAvst[s]) {
            // Line from the source to the crest; a crest at the source column
            // gives the crest's own height.
            const double r = xScr == 50 ? 0.0 : (xScr - xk) / (xScr - 50);
            if (yk < Pixel(yScr + r * (ySrc - yScr))) SiktStatus = 1;
        } else if (b.SkarmEffektiv) {
            // Line from the crest to the receiver.
            const double r = xScr == 550 ? 0.0 : (xk - xScr) / (550 - xScr);
            if (yk < Pixel(r * (yRcv - yScr) + yScr) && !mt) SiktStatus = 2;
        } else {
            const int yL = Pixel((yRcv - ySrc) * ((xk - 50) / 500) + ySrc);
            if (yk < yL && !mt) SiktStatus = b.Skarm ? 3 : 4;
        }
        if (mt) break;
    }
    return SiktStatus;
}

// Profile edits -------------------------------------------------------------

NyPunkt TvarsektionsModell::NyBrytpunkt(ProjektRec& p, Enkel a, Enkel h) {
    const int s = delstracka_;
    const int n = Antal(p, s);
    int m = n;
    for (int q = 1; q <= n; ++q) {
        if (p.BPTyp[s][q].lika("MT")) {
            m = q;
            break;
        }
    }
    const double a1 = AvrundaTiondel(a);
    if (a1 <= 0 || a1 >= AvrundaTiondel(VisAvst[m])) return NyPunkt::Avvisad;

    int k = 0;
    double avstK = 0;
    for (int q = 2; q <= n; ++q) {
        avstK = AvrundaTiondel(static_cast<double>(p.BPAvst[s][q]) * skala());
        if (avstK >= a1) {
            k = q;
            break;
        }
    }
    if (k == 0) return NyPunkt::Avvisad;  // no point beyond it: it lies beyond the receiver

    if (avstK == a1) {
        p.BPHojd[s][k] = h;
        UppdateraVisAvstAlla(p);
        return NyPunkt::HojdAndrad;
    }
    if (n >= MaxPunkter) return NyPunkt::Full;

    for (int q = n; q >= k; --q) KopieraPunkt(p, s, q, q + 1);
    p.BPAvst[s][k] = tillRam(a);
    p.BPHojd[s][k] = h;
    p.BPTyp[s][k].satt("BP");
    p.BPAntal[s] = n + 1;
    UppdateraVisAvstAlla(p);
    return NyPunkt::Infogad;
}

bool TvarsektionsModell::TaBortBrytpunkt(ProjektRec& p, int pt) {
    const int s = delstracka_;
    const int n = Antal(p, s);
    if (pt < 2 || pt >= n || !p.BPTyp[s][pt].lika("BP")) return false;
    TaBortPost(p, s, pt, n);
    p.BPAntal[s] = n - 1;
    UppdateraVisning(p);
    return true;
}

bool TvarsektionsModell::FlyttaPunkt(ProjektRec& p, int pt, Enkel v) {
    return flytta(p, pt, v, false);
}

bool TvarsektionsModell::FlyttaPunktTiondel(ProjektRec& p, int pt, Enkel v) {
    return flytta(p, pt, v, true);
}

bool TvarsektionsModell::flytta(ProjektRec& p, int pt, Enkel v, bool tiondel) {
    const int s = delstracka_;
    const int n = Antal(p, s);
    if (pt < 2 || pt >= n) return false;  // the first and the last point are fixed
    if (!(VisAvst[1] < v && v < VisAvst[n])) return false;

    auto& avst = p.BPAvst[s];
    if (VisAvst[pt - 1] < v && v < VisAvst[pt + 1]) {
        avst[pt] = tiondel ? Enk(AvrundaTiondel(static_cast<double>(v) / skala())) : tillRam(v);
        UppdateraVisAvstAlla(p);
        return true;
    }

    const Enkel w = tillRam(v);
    // The stored distance must stay strictly between the fixed points too;
    // otherwise the point would take the place of one of them.
    if (!(avst[1] < w && w < avst[n])) return false;
    const Enkel hojd = p.BPHojd[s][pt];
    const PText<2> typ = p.BPTyp[s][pt];
    int j = n;
    for (int q = 1; q <= n; ++q) {
        if (w <= avst[q]) {
            j = q;
            break;
        }
    }
    auto satt = [&](int i) {
        avst[i] = w;
        p.BPHojd[s][i] = hojd;
        p.BPTyp[s][i] = typ;
    };

    if (j == pt) {
        // Displayed and stored distances disagree in the last digit: the
        // point still lies between its neighbours.
        avst[pt] = w;
    } else if (j < pt) {
        if (w == avst[j]) {
            TaBortPost(p, s, pt, n);
            satt(j);
            p.BPAntal[s] = n - 1;
        } else {
            for (int q = pt - 1; q >= j; --q) KopieraPunkt(p, s, q, q + 1);
            satt(j);
        }
    } else {
        if (w == avst[j]) {
            TaBortPost(p, s, pt, n);
            satt(j - 1);
            p.BPAntal[s] = n - 1;
        } else {
            for (int q = pt + 1; q <= j - 1; ++q) KopieraPunkt(p, s, q, q - 1);
            satt(j - 1);
        }
    }
    UppdateraVisAvstAlla(p);
    return true;
}

// Calculation line and displayed distances ------------------------------------

Enkel TvarsektionsModell::skala() const {
    return std::isfinite(Skala) && Skala != 0 ? Skala : 1.0f;
}

Enkel TvarsektionsModell::tillRam(Enkel v) const { return v / skala(); }

void TvarsektionsModell::ValjBerLinje(ProjektRec& p, int linje) {
    const int s = delstracka_;
    switch (linje) {
        case LinjeVinkelratt:
        case LinjeStart: Skala = 1.0f; break;
        case LinjeEkvivalent: Skala = Kvot(1.0, EkvFaktor); break;
        case LinjeMax: Skala = Kvot(1.0, MaxFaktor); break;
        case LinjeSlut: Skala = Kvot(p.AvstandSlut[s], p.AvstandStart[s]); break;
        default: return;
    }
    p.BerLinje[s] = linje;
    UppdateraVisning(p);
}

void TvarsektionsModell::Oppna(ProjektRec& p, int s) {
    if (!GiltigDelstracka(s)) return;
    delstracka_ = s;
    const int n = Antal(p, s);
    const bool rak = p.StrackForm[s] == 0;
    p.BPAvst[s][n] = rak ? p.VinkelrattAvstand[s] : p.AvstandStart[s];
    UppdateraVisAvstAlla(p);
    p.BerLinje[s] = rak ? LinjeVinkelratt : LinjeStart;
    Skala = 1.0f;
    UppdateraVisning(p);
    if (rak) RFaktor(p, s);
}

void TvarsektionsModell::UppdateraVisning(const ProjektRec& p) {
    const int s = delstracka_;
    const int n = Antal(p, s);
    for (int q = 1; q <= n; ++q) VisAvst[q] = p.BPAvst[s][q] * skala();
    VisSkarmAvst[s] = p.SkarmAvst[s] * skala();
}

void TvarsektionsModell::UppdateraVisAvstAlla(const ProjektRec& p) {
    const int s = delstracka_;
    for (int q = 1; q <= MaxPunkter; ++q) VisAvst[q] = p.BPAvst[s][q] * skala();
}

}  // namespace skenbrus
