#include "engine/Vandring.h"

#include <cmath>
#include <cstdlib>

#include "engine/Termer.h"

namespace skenbrus {

double VandringensVaxelzon::Term(double x, bool fore) {
    if (!Aktiv || Passerad) return 0.0;
    const double v = V;
    const double term = (v <= x - 0.5 && x + 0.5 <= v + 10.0) ? 6.0 : 0.0;
    if (fore ? v >= x - 0.5 : x + 0.5 >= v + 10.0) Passerad = true;
    return term;
}

double KandidatensVaxelterm(const ProjektRec& p, int s, int pos) {
    const int v = p.VaxelAvstand[s];
    return p.Vaxel[s] == 1 && v <= pos && pos <= std::int64_t{v} + 10 ? 6.0 : 0.0;
}

Vandringar::Vandringar(const ProjektRec& p, const Sparkedja& kedja, Elementkalla& element)
    : p_(p), kedja_(kedja), element_(element) {}

// ---------------------------------------------------------------------------
// Walks

VandringensVaxelzon Vandringar::Zon(int k) const {
    const int s = kedja_.Segment(k);
    VandringensVaxelzon zon;
    zon.Aktiv = kedja_.Lage(k) != StrackLage::Kurva && p_.Vaxel[s] == 1;
    zon.V = p_.VaxelAvstand[s];
    return zon;
}

// Element of order k with its centre at signed coordinate c, and its
// TioPotens(L / 10).
double Vandringar::Element(int k, double c, VandringensVaxelzon& zon, double& potens) {
    const int s = kedja_.Segment(k);
    if (kedja_.Lage(k) == StrackLage::Kurva) return element_.KurvaPotens(s, c, true, potens);
    const double x = std::fabs(c);
    return element_.RakPotens(zon.Term(x, c < 0), s, x, true, potens);
}

void Vandringar::NyaNivaer(bool minne) {
    minne_ = minne;
    gangna_.clear();
}

double Vandringar::PlaceringsNiva(SparPosition start, int l) {
    // Placements of different segments often grow to the same train (one
    // longer than the track covers all of it): its walk is made once.
    if (minne_)
        for (const Gangen& g : gangna_)
            if (g.start == start && g.l == l) return g.niva;
    const double niva = Gang(start, l);
    if (minne_) gangna_.push_back({start, l, niva});
    return niva;
}

double Vandringar::Gang(SparPosition start, int l) {
    int k = start.Stracka;
    if (k < 1 || k > kedja_.Antal() || l <= 0) return 0.0;
    int x = start.X;
    // A rear standing on the far end of a segment stands on the start of the
    // next one: its first element lies there.
    if (kedja_.Langd(k) > 0 && x >= kedja_.XSlut(k)) {
        if (k == kedja_.Antal()) return 0.0;
        ++k;
        x = kedja_.XStart(k);
    }
    VandringensVaxelzon zon = Zon(k);
    double niva = 0;
    for (int n = 0; n < l; ++n) {
        double potens = 0;
        const double e = Element(k, x + 0.5, zon, potens);
        niva = AndligSumma(niva, e, potens);
        if (x + 1 >= kedja_.XSlut(k)) {
            if (k == kedja_.Antal()) break;  // the rest of the train is off the track
            ++k;
            x = kedja_.XStart(k);
            zon = Zon(k);
        } else {
            ++x;
        }
    }
    return niva;
}

double Vandringar::FonsterNiva(int k) {
    if (k < 1 || k > kedja_.Antal()) return 0.0;
    int x = kedja_.XFonsterStart(k);
    const int slut = kedja_.XFonsterSlut(k);
    VandringensVaxelzon zon = Zon(k);
    double niva = 0;
    for (;;) {
        double potens = 0;
        const double e = Element(k, x + 0.5, zon, potens);
        niva = AndligSumma(niva, e, potens);
        if (x + 1 >= slut) break;
        ++x;
    }
    return niva;
}

// ---------------------------------------------------------------------------
// Searches

double Vandringar::ElementNiva(int s, int p) {
    if (p_.StrackForm[s] != 0) return element_.Kurva(s, p, false);
    return element_.Rak(KandidatensVaxelterm(p_, s, p), s, p, false);
}

double Vandringar::KandidatNiva(const SparPosition& pos) {
    return ElementNiva(kedja_.Segment(pos.Stracka), std::abs(pos.X));
}

Placering Vandringar::ForlangTag(int k, int l) {
    Placering pl{true, {k, kedja_.XStart(k)}, {k, kedja_.XSlut(k)}};
    std::int64_t langd = kedja_.Langd(k);
    // Each step grows one end one step further along its way to the end of
    // the track. A train with steps enough for both ways grows to the whole
    // track whichever end each step takes: the levels that choose it are not
    // needed.
    if (langd < l) {
        const std::int64_t kvar = l - langd;
        std::int64_t steg = 0;
        SparPosition bak = pl.Start, fram = pl.Stopp;
        for (; steg <= kvar && !kedja_.ForstaPaSpar(bak); ++steg) bak = kedja_.Bakom(bak);
        for (; steg <= kvar && !kedja_.SistaPaSpar(fram); ++steg) fram = kedja_.Framfor(fram);
        if (steg <= kvar) return {true, bak, fram};
    }
    SparPosition forraBak, forraFram;  // segment 0: nothing evaluated yet
    double nivaBak = 0, nivaFram = 0;
    while (langd < l) {
        if (kedja_.ForstaPaSpar(pl.Start)) return ForlangFram(l, pl, langd);
        if (kedja_.SistaPaSpar(pl.Stopp)) return ForlangBak(l, pl, langd);
        // Only the end that moved needs its next candidate evaluated anew.
        const SparPosition bak = kedja_.Bakom(pl.Start);
        const SparPosition fram = kedja_.Framfor(pl.Stopp);
        if (!(bak == forraBak)) nivaBak = KandidatNiva(bak);
        if (!(fram == forraFram)) nivaFram = KandidatNiva(fram);
        forraBak = bak;
        forraFram = fram;
        if (nivaBak > nivaFram)
            pl.Start = bak;
        else
            pl.Stopp = fram;
        ++langd;
    }
    return pl;
}

// Growing one end moves only the placement: the window of the segment stays
// where it is, so the train confined to the segment stays on it.
Placering Vandringar::ForlangFram(int l, Placering pl, std::int64_t langd) const {
    while (langd < l && !kedja_.SistaPaSpar(pl.Stopp)) {
        pl.Stopp = kedja_.Framfor(pl.Stopp);
        ++langd;
    }
    return pl;
}

Placering Vandringar::ForlangBak(int l, Placering pl, std::int64_t langd) const {
    while (langd < l && !kedja_.ForstaPaSpar(pl.Start)) {
        pl.Start = kedja_.Bakom(pl.Start);
        ++langd;
    }
    return pl;
}

Vandringar::Flytt Vandringar::FlyttaFonster(int k) {
    Flytt f;
    Placering& pl = f.pl;
    pl = {true, {k, kedja_.XFonsterStart(k)}, {k, kedja_.XFonsterSlut(k)}};

    // The rear may go back as far as the window start of the previous
    // segment, the front as far as the start of segment k.
    if (k > 1 && pl.Start.X == kedja_.XStart(k)) {
        const int grans = kedja_.XFonsterStart(k - 1);
        for (;;) {
            const SparPosition kandidat = kedja_.Bakom(pl.Start);
            if (kandidat.Stracka != k - 1 || kandidat.X < grans) break;
            if (pl.Stopp.X - 1 < kedja_.XStart(k)) break;
            if (!(KandidatNiva(kandidat) > KandidatNiva(pl.Stopp))) break;
            pl.Start = kandidat;
            --pl.Stopp.X;
            f.flyttad = true;
        }
    }
    // Forwards likewise: the front may go as far as the window end of the
    // next segment, the rear as far as the end of segment k. Only a train
    // whose front still stands at the end of segment k goes forwards; one
    // that went back does not come forward again.
    if (!f.flyttad && k < kedja_.Antal() && pl.Stopp.X == kedja_.XSlut(k)) {
        const int grans = kedja_.XFonsterSlut(k + 1);
        for (;;) {
            const SparPosition kandidat = kedja_.Framfor(pl.Stopp);
            if (kandidat.Stracka != k + 1 || kandidat.X > grans) break;
            if (pl.Start.X + 1 > kedja_.XSlut(k)) break;
            if (!(KandidatNiva(kandidat) > KandidatNiva(pl.Start))) break;
            pl.Stopp = kandidat;
            ++pl.Start.X;
            f.flyttad = true;
        }
    }
    return f;
}

}  // namespace skenbrus
