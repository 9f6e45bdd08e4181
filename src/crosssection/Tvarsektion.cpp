/*
 * Holds the displayed profile of one chosen segment and edits that profile in the record. The
 * record keeps distances in its own frame, and the display shows them multiplied by a scale set by
 * the calculation line. Opening a segment chooses the scale and fills the displayed distances;
 * edits take displayed distances, divide by the scale, change the record and refresh the display.
 * The mean height reads displayed distances, so they must be current before it is calculated.
 */
#include "crosssection/Tvarsektion.h"

#include <algorithm>
#include <cmath>

#include "core/Tal.h"
#include "engine/Termer.h"

namespace skenbrus {

namespace {

// Source height of band 4.
const double KallHojdLag = KallHojd[4];

bool GiltigDelstracka(int s) { return s >= 1 && s <= 8; }

Enkel Enk(double x) { return static_cast<Enkel>(x); }

// a / b as a Single; 1 when b is 0 or the quotient is not finite.
Enkel Kvot(double a, double b) {
    if (b == 0) return 1.0f;
    const double q = a / b;
    return std::isfinite(q) ? Enk(q) : 1.0f;
}

// Distance, height and type move together, so a point stays whole when entries are shifted.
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
    // Runs upwards so that each entry is read before it is overwritten: with n 5 and i 3, entry 4
    // goes to 3 and 5 to 4.
    for (int q = i; q < n; ++q) KopieraPunkt(p, s, q + 1, q);
    RensaPunkt(p, s, n);
}

}  // namespace

// Changes the choice only. Scale and displayed distances still belong to the previous segment
// until refreshed, which Oppna does in one go.
void TvarsektionsModell::ValjDelstracka(int s) {
    if (GiltigDelstracka(s)) delstracka_ = s;
}

int TvarsektionsModell::Antal(const ProjektRec& p, int s) { return AntalProfilpunkter(p, s); }

// Quantities for the calculation, applied to the model ------------------------

void TvarsektionsModell::RFaktor(const ProjektRec& p, int s) {
    Riktningsfaktorer f{EkvFaktor, MaxFaktor};
    // On failure both factors keep their former values.
    if (!BeraknaRiktningsfaktorer(p, s, f)) return;
    EkvFaktor = f.ekv;
    MaxFaktor = f.max;
}

void TvarsektionsModell::outRFaktor(double& efak, double& mfak) const {
    efak = EkvFaktor;
    mfak = MaxFaktor;
}

void TvarsektionsModell::SkarmEffekt(const ProjektRec& p, int col, double faktor, double& min,
                                     double& max) {
    // The qualified name reaches the free function; the bare name would call this method again.
    skenbrus::SkarmEffekt(p, col, faktor, min, max);
}

void TvarsektionsModell::BeraknaSkarmMarkHojd(ProjektRec& p, int s) {
    skenbrus::BeraknaSkarmMarkHojd(p, s);
}

// Mean height of the middle part --------------------------------------------

void TvarsektionsModell::BeraknaMedelHojd(const ProjektRec& p) {
    // Averages the ground height between Ls from the source and Lr from the receiver, each piece
    // of the profile weighted by its share of that stretch.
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
    // The middle part runs from Ls to E and is W long: with xN 100, Ls 15 and Lr 60, E is 40 and W
    // 25.
    const double E = Enk(xN - Lr);
    const double W = Enk(xN - (static_cast<double>(Lr) + Ls));

    // Cleared before the early return, so that no mean from an earlier profile remains.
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
            // The piece holds the start of the middle part, so the height is taken halfway between
            // ls and x2. From 10 to 20 m, rising 0 to 2 m, with ls 15, that is 1.5 m at 17.5 m.
            h = Enk((h2 - h1) * ((ls - x1) + (x2 - ls) / 2) / (x2 - x1) + h1);
            vikt = Enk((x2 - ls) / W);
        } else if (x1 >= ls && E > x1 && E <= x2) {
            // The piece holds the end of the middle part: the height halfway between x1 and E.
            h = Enk((h2 - h1) * ((E - x1) / 2) / (x2 - x1) + h1);
            vikt = Enk((E - x1) / W);
        } else if (x1 < ls && E <= x2) {
            // The whole middle part lies within this piece, hence the full weight.
            h = Enk((h2 - h1) * ((ls - x1) + (E - ls) / 2) / (x2 - x1) + h1);
            vikt = 1;
        } else {
            continue;
        }
        MedelHojdMellan = Enk(MedelHojdMellan + h * vikt);
    }
}

// Drawing coordinates and line of sight ---------------------------------------

Profilbild TvarsektionsModell::Bild(const ProjektRec& p) const { return ProfilBild(p, delstracka_); }

void TvarsektionsModell::Harled(const ProjektRec& p) {
    Siktkontroll(p);
    BeraknaMedelHojd(p);
}

int TvarsektionsModell::Siktkontroll(const ProjektRec& p) {
    SiktStatus = SiktStatusFor(p, delstracka_);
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
    // Places are compared in tenths, as displayed: 12.34 meets a point shown at 12.3 and changes
    // its height instead of adding a point.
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
    // Tested only now, so heights can still be changed in a full profile.
    if (n >= MaxPunkter) return NyPunkt::Full;

    // Runs from the end so that nothing is overwritten unread: with n 5 and k 3, entries 5, 4 and
    // 3 move to 6, 5 and 4.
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
    // Still between its neighbours, so only the distance changes. Tenths are rounded in the
    // record's frame: at scale 2, 10.46 is stored as 5.2 and shown as 10.4.
    if (VisAvst[pt - 1] < v && v < VisAvst[pt + 1]) {
        avst[pt] = tiondel ? Enk(AvrundaTiondel(static_cast<double>(v) / skala())) : tillRam(v);
        UppdateraVisAvstAlla(p);
        return true;
    }

    const Enkel w = tillRam(v);
    // The stored distance must stay strictly between the fixed points too;
    // otherwise the point would take the place of one of them.
    if (!(avst[1] < w && w < avst[n])) return false;
    // Saved first, because the shifts below overwrite entry pt.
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
        // Landing exactly on another point replaces it, and the profile loses one point. Removing
        // pt leaves j in place, as j comes before it.
        if (w == avst[j]) {
            TaBortPost(p, s, pt, n);
            satt(j);
            p.BPAntal[s] = n - 1;
        } else {
            for (int q = pt - 1; q >= j; --q) KopieraPunkt(p, s, q, q + 1);
            satt(j);
        }
    } else {
        // Here removing pt moves the later entries down, so the point at j is found at j - 1.
        if (w == avst[j]) {
            TaBortPost(p, s, pt, n);
            satt(j - 1);
            p.BPAntal[s] = n - 1;
        } else {
            // With points at 0, 10, 20, 30 and 40, moving the second to 25 gives j 4: entry 3 goes
            // to 2 and the point to 3.
            for (int q = pt + 1; q <= j - 1; ++q) KopieraPunkt(p, s, q, q - 1);
            satt(j - 1);
        }
    }
    UppdateraVisAvstAlla(p);
    return true;
}

// Calculation line and displayed distances ------------------------------------

Enkel TvarsektionsModell::skala() const {
    // Falls back to 1 so that tillRam never divides by 0.
    return std::isfinite(Skala) && Skala != 0 ? Skala : 1.0f;
}

Enkel TvarsektionsModell::tillRam(Enkel v) const { return v / skala(); }

bool TvarsektionsModell::sattSkala(const ProjektRec& p, int linje) {
    const int s = delstracka_;
    switch (linje) {
        case LinjeVinkelratt:
        case LinjeStart: Skala = 1.0f; return true;
        case LinjeEkvivalent: Skala = Kvot(1.0, EkvFaktor); return true;
        case LinjeMax: Skala = Kvot(1.0, MaxFaktor); return true;
        // With a start distance of 50 and an end distance of 75 the scale is 1.5, and a point
        // stored at 20 is shown at 30.
        case LinjeSlut: Skala = Kvot(p.AvstandSlut[s], p.AvstandStart[s]); return true;
        default: return false;
    }
}

void TvarsektionsModell::ValjBerLinje(ProjektRec& p, int linje) {
    // An unknown line leaves scale, record and display untouched.
    if (!sattSkala(p, linje)) return;
    p.BerLinje[delstracka_] = linje;
    UppdateraVisning(p);
}

int PassandeBerLinje(const ProjektRec& p, int s) {
    if (s < 1 || s > 8) return LinjeVinkelratt;
    const bool rak = p.StrackForm[s] == 0;
    const int linje = p.BerLinje[s];
    const bool passar = rak ? (linje >= LinjeVinkelratt && linje <= LinjeMax) : (linje == LinjeStart || linje == LinjeSlut);
    // A line that does not suit the segment's form gives way to the default line of that form.
    return passar ? linje : (rak ? LinjeVinkelratt : LinjeStart);
}

void TvarsektionsModell::Oppna(const ProjektRec& p, int s) {
    if (!GiltigDelstracka(s)) return;
    delstracka_ = s;
    // Must precede sattSkala, which derives the scale of two of the lines from these factors.
    if (p.StrackForm[s] == 0) RFaktor(p, s);
    if (!sattSkala(p, PassandeBerLinje(p, s))) Skala = 1.0f;
    UppdateraVisAvstAlla(p);
    UppdateraVisning(p);
}

void TvarsektionsModell::UppdateraVisning(const ProjektRec& p) {
    const int s = delstracka_;
    const int n = Antal(p, s);
    for (int q = 1; q <= n; ++q) VisAvst[q] = p.BPAvst[s][q] * skala();
    VisSkarmAvst[s] = p.SkarmAvst[s] * skala();
}

void TvarsektionsModell::UppdateraVisAvstAlla(const ProjektRec& p) {
    const int s = delstracka_;
    // Includes the entries after the last point, which UppdateraVisning leaves alone; the screen
    // distance is not refreshed here.
    for (int q = 1; q <= MaxPunkter; ++q) VisAvst[q] = p.BPAvst[s][q] * skala();
}

}  // namespace skenbrus
