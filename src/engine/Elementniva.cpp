/*
 * Gives the level of one element of a track segment as the band sum of the chosen category's
 * emission and the propagation terms at the element's position. Each public call ends in Niva,
 * which looks the position up in the store, has Avstand and Termer fill a missing entry, and lets
 * Summa add the emission. ValjKategori has to come before the first level, and Reservera before
 * the store can find a position. The number pass_ ties finished levels to the category they were
 * summed for, while the terms outlive a change of category.
 */
#include "engine/Elementniva.h"

#include <algorithm>
#include <cmath>

#include "engine/Katalog.h"
#include "engine/Kurva.h"
#include "engine/Maxspar.h"
#include "engine/Sparning.h"
#include "engine/Utbredning.h"

namespace skenbrus {

Elementnivaer::Elementnivaer(const ProjektRec& p, const BerakningsTillstand& bt, Sparning* sp)
    : p_(p), bt_(bt), sp_(sp) {}

void Elementnivaer::ValjKategori(int u) {
    lw_ = LwMax(p_, u);
    diesel_ = DieselTag(p_, u);
    naraSpar_ = true;
    const int antalTag = std::clamp(p_.AntalTag, 0, 6);
    // Looks at all trains in use, not just those of category u: one train with a nationality other
    // than 1 switches the near-track term off for every category. With no trains it stays on.
    for (int v = 1; v <= antalTag; ++v)
        if (p_.Nationalitet[v] != 1) naraSpar_ = false;
    ++pass_;  // the levels kept so far belong to the category before
}

void Elementnivaer::Reservera(const Falt1<Lagerzoner, 8>& zoner, Elementlager* delat) {
    // Without the store nothing is reserved.
    const Falt1<Lagerzoner, 8> z = lager_ ? zoner : Falt1<Lagerzoner, 8>{};
    lagret_ = delat && lager_ ? delat : &eget_;
    // The run's own store is reserved anew each time, whereas a shared one is left alone if it
    // already holds these positions. status_ must be sized after this, since an index from the
    // store is also used in status_.
    if (lagret_ == &eget_ || !lagret_->Har(z)) lagret_->Reservera(z);
    // The levels belong to this run's categories.
    status_.assign(lagret_->Antal(), Status{});
}

double Elementnivaer::Avstand(int s, double pos, bool kurva) const {
    if (kurva) {
        double x = 0, y = 0;
        KurvPunkt(p_, bt_, s, pos, x, y);
        return std::hypot(x - bt_.MottagareX[s], y - bt_.MottagareY[s]);
    }
    // Here pos runs along the track from the foot of the normal: a normal of 30 m and pos 40 m
    // give a distance of 50 m.
    const double d = p_.VinkelrattAvstand[s];
    return std::sqrt(d * d + pos * pos);
}

// A linear addition that reaches zero exactly at its limit, so the level has no jump there: a
// diesel gets 3 dB at 100 m and 0 at 200 m, others 1.5 dB at 50 m and 0 at 100 m.
double Elementnivaer::NaraSpar(double r) const {
    if (!naraSpar_) return 0.0;
    if (diesel_) return r <= 200.0 ? 6.0 - 3.0 * r / 100.0 : 0.0;
    return r <= 100.0 ? 3.0 - 3.0 * r / 100.0 : 0.0;
}

// The propagation terms of every band; the screen's crest height is carried
// from band to band within the element only.
void Elementnivaer::Termer(Elementtermer& t, int s, bool kurva, Sparning* sp) const {
    const bool skriv = sp && sp->MaxOppen();
    const float lref = kurva ? p_.AvstandStart[s] : p_.VinkelrattAvstand[s];
    double he = 0;
    MaxSparning spar(sp);
    for (int b = 1; b <= 7; ++b) {
        if (skriv) spar.Band(b);
        BandTermer bt;
        BandUtbredning(p_, s, b, lref, t.r, he, bt, sp);
        t.dLd[b] = bt.dLd;
        t.dLa[b] = bt.dLa;
        t.dLs[b] = bt.dLs;
        t.dLg[b] = bt.dLg;
    }
}

// The element level: emission plus the terms, summed over the bands.
double Elementnivaer::Summa(const Elementtermer& t, int s, double pos, double dLCv, bool kurva,
                            Sparning* sp) const {
    const bool skriv = sp && sp->MaxOppen();
    const double dLc = BankKorr(p_, s);
    const double nara = NaraSpar(t.r);
    Band lw{}, lp{};
    double lpTot = 0;
    for (int b = 1; b <= 7; ++b) {
        // The near-track term goes into the emission here, so the emission handed to the trace
        // includes it.
        lw[b] = lw_[b] + nara;
        lp[b] = lw[b] + dLc + t.dLd[b] + t.dLa[b] + t.dLs[b] + t.dLg[b] + dLCv + AVagning[b];
        lpTot = AndligSumma(lpTot, lp[b]);
    }
    if (!skriv) return lpTot;

    MaxSparning(sp).ElementBlock({pos, t.r, dLc, dLCv, bt_.FasadKorr, lpTot, &lw, &t.dLd, &t.dLa,
                                  &t.dLg, &t.dLs, &lp, kurva});
    return lpTot;
}

double Elementnivaer::Niva(int s, double pos, double dLCv, bool kurva, bool sparning, double* potens) {
    ++AntalElement;
    Sparning* sp = sparning ? sp_ : nullptr;
    if (sp && sp->MaxOppen()) {
        // The trace shows every element worked out in full.
        Elementtermer t{};
        t.r = Avstand(s, pos, kurva);
        MaxSparning(sp).ElementHuvud(pos, t.r);
        ++AntalUtbredningar;
        Termer(t, s, kurva, sp);
        const double niva = Summa(t, s, pos, dLCv, kurva, sp);
        if (potens) *potens = TioPotens(niva / 10.0);
        return niva;
    }

    Elementlager& lager = *lagret_;
    const std::size_t i = lager_ ? lager.Hitta(s, pos) : Ingen;
    Elementtermer lokal;  // outside the store; worked out below before it is read
    Elementtermer& t = i != Ingen ? lager.Post(i) : lokal;
    Status* st = i != Ingen ? &status_[i] : nullptr;
    if (!st || !lager.Kand(i)) {
        // t refers to the store's entry when there is one, so the terms are written in place; the
        // entry is marked as known only after it is filled.
        t.r = Avstand(s, pos, kurva);
        ++AntalUtbredningar;
        Termer(t, s, kurva, nullptr);
        if (st) {
            lager.SattKand(i);
            lager.RaknaUtraknad();
        }
    } else if (!st->tagen) {
        lager.RaknaLast();  // worked out by an earlier run
    }
    // Set on the first request, so a position loaded from an earlier run is counted once per
    // reservation.
    if (st) st->tagen = true;
    // Only the exact switch terms 0 and 6 have a place for a kept level. Another value, say 3,
    // gives -1 and is summed anew on each call, though its terms still come from the store.
    const int plats = dLCv == 0.0 ? 0 : dLCv == 6.0 ? 1 : -1;
    const bool halls = st && plats >= 0;  // the level is kept for the category
    double niva = 0;
    if (halls && st->pass[plats] == pass_) {
        niva = st->niva[plats];
    } else {
        niva = Summa(t, s, pos, dLCv, kurva, nullptr);
        if (halls) {
            st->niva[plats] = niva;
            st->pass[plats] = pass_;
        }
    }
    if (potens) {
        if (!halls) {
            *potens = TioPotens(niva / 10.0);
        } else {
            // The power has a pass of its own because the level may have been kept by a call that
            // did not ask for the power.
            if (st->potensPass[plats] != pass_) {
                st->potens[plats] = TioPotens(niva / 10.0);
                st->potensPass[plats] = pass_;
            }
            *potens = st->potens[plats];
        }
    }
    return niva;
}

double Elementnivaer::Rak(double dLCv, int s, double x, bool sparning) {
    return Niva(s, x, dLCv, false, sparning);
}

// A curved element has no switch term, so its level is kept in place 0.
double Elementnivaer::Kurva(int s, double a, bool sparning) {
    return Niva(s, a, 0.0, true, sparning);
}

double Elementnivaer::RakPotens(double dLCv, int s, double x, bool sparning, double& potens) {
    return Niva(s, x, dLCv, false, sparning, &potens);
}

double Elementnivaer::KurvaPotens(int s, double a, bool sparning, double& potens) {
    return Niva(s, a, 0.0, true, sparning, &potens);
}

}  // namespace skenbrus
