#include "engine/Maxniva.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "core/Tal.h"
#include "engine/Huvuden.h"
#include "engine/Katalog.h"
#include "engine/Mark.h"
#include "engine/Skarm.h"
#include "engine/Sparning.h"

namespace skenbrus {

namespace {

constexpr double Pi = 3.14159265358979323846;

// Positions are kept within this many metres of the normal, so that sums of
// positions and lengths stay far inside the range of an int.
constexpr double StorstaMeter = 100'000'000.0;

// Whole metres of x: rounded (halves to even) or truncated; a value that is
// not finite gives 0.
int Meter(double x, bool avrunda) {
    if (!std::isfinite(x)) return 0;
    x = std::clamp(x, -StorstaMeter, StorstaMeter);
    return static_cast<int>(avrunda ? std::nearbyint(x) : std::trunc(x));
}

// tan of whole degrees, the radians rounded to Single.
double TanGrader(int grader) { return std::tan(TillEnkel(grader * Pi / 180.0)); }

// Energy sum of a running level and one more; a sum that leaves the range of
// a double becomes 0.
double Summa(double lopande, double niva) {
    const double summa = EnergiSumma(lopande, niva);
    return std::isfinite(summa) ? summa : 0.0;
}

// Whole degrees, truncated and kept within 0..180.
int Grader(double vinkel) {
    return static_cast<int>(std::clamp<std::int64_t>(Trunkera(vinkel), 0, 180));
}

int AntalSpar(const ProjektRec& p) {
    const int n = p.AntalDelstrackor;
    if (n < 1 || n > 8) return 0;
    return std::clamp(p.Spar[n], 0, 4);
}

const char* Sida(bool fore) { return fore ? "m före normalen" : "m efter normalen"; }

}  // namespace

double SamtidigNiva(const Falt1<double, 4>& sparResMax, int antalSpar) {
    double samv = 0;
    for (int t = 1; t <= std::min(antalSpar, 4); ++t)
        // A track without a train level is empty and adds nothing.
        if (sparResMax[t] != 0) samv = Summa(samv, sparResMax[t]);
    return samv;
}

int AntalPaSpar(const Falt1<int, 8>& sparStrackor) {
    int antal = 0;
    while (antal < 8 && sparStrackor[antal + 1] != 0) ++antal;
    return antal;
}

double VaxelZon::Term(double x, bool fore) {
    if (!Aktiv || Passerad) return 0.0;
    const double v = V;
    const double term = (v <= x - 0.5 && x + 0.5 <= v + 10.0) ? 6.0 : 0.0;
    if (fore ? v >= x - 0.5 : x + 0.5 >= v + 10.0) Passerad = true;
    return term;
}

MaxBerakning::MaxBerakning(const ProjektRec& p, BerakningsTillstand& bt, Sparning* sp)
    : p_(p), bt_(bt), sp_(sp), element_(p, bt, sp) {}

// ---------------------------------------------------------------------------
// Trace

bool MaxBerakning::Skriver() const { return sp_ && sp_->MaxOppen(); }

void MaxBerakning::SkrivAlla(std::string_view text) {
    for (SparFil f : {SparFil::Maximal, SparFil::MaxD, SparFil::MaxA, SparFil::MaxG, SparFil::MaxS})
        sp_->SkrivRad(f, text);
}

void MaxBerakning::SkrivSammanfattning(bool hel) {
    sp_->SkrivRad(SparFil::Maximal, "Tågets maxvärde för:");
    double spar = 0;
    for (int k = 1; k <= AntalStrackor; ++k) {
        const int s = SparStrackor[k];
        const double v = hel ? bt_.DelResMaxHel[s] : static_cast<double>(bt_.DelResMax[s]);
        sp_->SkrivRad(SparFil::Maximal, "Sträcka " + Sparning::I(k) + ": " + sp_->F(v));
        spar = Summa(spar, v);
    }
    const double helaSparet = hel ? static_cast<double>(TagetsMax) : spar;
    sp_->SkrivRad(SparFil::Maximal, "Hela spåret: " + sp_->F(helaSparet));
    sp_->SkrivRad(SparFil::Maximal);
}

// ---------------------------------------------------------------------------
// Track, category and segment geometry

void MaxBerakning::ByggSpar(int t) {
    Spar = t;
    SparStrackor = {};
    const int antal = std::clamp(p_.AntalDelstrackor, 0, 8);
    // Segments outside the orders 1..8 have no place on the chain; of two
    // segments with the same order the later one wins.
    for (int s = 1; s <= antal; ++s)
        if (p_.Spar[s] == t && p_.Ordning[s] >= 1 && p_.Ordning[s] <= 8)
            SparStrackor[p_.Ordning[s]] = s;
    AntalStrackor = AntalPaSpar(SparStrackor);
}

void MaxBerakning::ValjKategori(int u) {
    Tag = u;
    TagLangd = std::max(0, p_.MaxTagLangd[u]);
    element_.ValjKategori(u);
}

bool MaxBerakning::Utstrackning(int k) {
    const int s = SparStrackor[k];
    const int a1 = p_.VinkelFran[s];
    const int a2 = p_.VinkelTill[s];
    StrackStart[k] = 0;
    StrackSlut[k] = 0;

    if (p_.StrackForm[s] != 0) {
        Lage[k] = StrackLage::Kurva;
        const double r1 = p_.AvstandStart[s];
        const double r2 = p_.AvstandSlut[s];
        const double radie = p_.Radie[s];
        const double c = a2 == 180
                             ? r1 + r2
                             : std::sqrt(r1 * r1 + r2 * r2 -
                                         2.0 * r1 * r2 * std::cos((a2 - a1) * Pi / 180.0));
        if (2.0 * radie < c) return false;
        // A chord or radius that is not positive, or values that give no
        // angle at all, leave no arc either: the radius counts as impossible.
        const double arg = (2.0 * radie * radie - c * c) / (2.0 * radie * radie);
        if (!(c > 0) || !(radie > 0) || !std::isfinite(arg)) return false;
        const double phi = std::acos(std::clamp(arg, -1.0, 1.0));
        const double grader = phi * 180.0 / Pi;
        const int langd = Meter(grader / 360.0 * 2.0 * Pi * radie, false);
        StrackSlut[k] = langd == 0 ? 1 : langd;
        return true;
    }

    const double d = p_.VinkelrattAvstand[s];
    auto meter = [d](int grader) { return Meter(TanGrader(grader) * d, true); };
    if (a2 <= 90) {
        Lage[k] = StrackLage::ForeNormalen;
        StrackStart[k] = meter(90 - (a1 == 0 ? 1 : a1));
        StrackSlut[k] = a2 == 90 ? 0 : meter(90 - a2);
        if (StrackStart[k] == 0 && StrackSlut[k] == 0) StrackStart[k] = 1;
    } else if (a1 >= 90) {
        Lage[k] = StrackLage::EfterNormalen;
        StrackStart[k] = a1 == 90 ? 0 : meter(a1 - 90);
        StrackSlut[k] = meter((a2 == 180 ? 179 : a2) - 90);
        if (StrackStart[k] == 0 && StrackSlut[k] == 0) StrackSlut[k] = 1;
    } else {
        Lage[k] = StrackLage::OverNormalen;
        StrackStart[k] = meter(90 - (a1 == 0 ? 1 : a1));
        StrackSlut[k] = meter((a2 == 180 ? 179 : a2) - 90);
        if (StrackStart[k] == 0 && StrackSlut[k] == 0) StrackStart[k] = StrackSlut[k] = 1;
    }
    return true;
}

void MaxBerakning::ReserveraLager() {
    // As far as the longest train on the track reaches, and a step beyond.
    int langst = 0;
    const int antalTag = std::clamp(p_.AntalTag, 0, 6);
    for (int u = 1; u <= antalTag; ++u)
        if (p_.SparKoppling[u][Spar]) langst = std::max(langst, p_.MaxTagLangd[u]);
    const int m = std::clamp(langst, 0, 5000) + 2;

    Falt1<Lagerzoner, 8> zoner{};
    for (int k = 1; k <= AntalStrackor; ++k) {
        const int s = SparStrackor[k];
        if (!Utstrackning(k)) continue;
        const int start = StrackStart[k];
        const int slut = StrackSlut[k];
        // Positions are |x| on a straight segment, the arc length on a curved
        // one: the parts within reach of each end, of the normal (where the
        // window of a segment across it lies) and of a curve's nearest metre.
        int hi = 0;
        std::array<Intervall, 3> delar{};
        switch (Lage[k]) {
            case StrackLage::ForeNormalen:
            case StrackLage::EfterNormalen: {
                const int lo = std::min(start, slut);
                hi = std::max(start, slut);
                delar = {{{lo - 1, lo + m}, {hi - m, hi + 1}, {}}};
                break;
            }
            case StrackLage::OverNormalen:
                hi = std::max(start, slut);
                delar = {{{0, m}, {start - m, start + 1}, {slut - m, slut + 1}}};
                break;
            case StrackLage::Kurva: {
                hi = slut;
                const int narmast = NarmasteMeter(s, slut);
                delar = {{{0, m}, {slut - m, slut + 1}, {narmast - m, narmast + m}}};
                break;
            }
        }
        for (Intervall& d : delar) {
            if (d.fran > d.till) continue;
            d.fran = std::clamp(d.fran, 0, hi + 1);
            d.till = std::clamp(d.till, 0, hi + 1);
        }
        std::sort(delar.begin(), delar.end(),
                  [](const Intervall& a, const Intervall& b) { return a.fran < b.fran; });
        // Overlapping parts become one.
        Lagerzoner& z = zoner[s];
        std::size_t n = 0;
        for (const Intervall& d : delar) {
            if (d.fran > d.till) continue;
            if (n > 0 && d.fran <= z[n - 1].till + 1)
                z[n - 1].till = std::max(z[n - 1].till, d.till);
            else
                z[n++] = d;
        }
    }
    element_.Reservera(zoner);
}

void MaxBerakning::Fonster(int k, int l) {
    FonsterStart[k] = StrackStart[k];
    FonsterSlut[k] = StrackSlut[k];
    const int start = StrackStart[k];
    const int slut = StrackSlut[k];
    switch (Lage[k]) {
        case StrackLage::ForeNormalen:
            if (l < start - slut) FonsterStart[k] = slut + l;
            break;
        case StrackLage::EfterNormalen:
            if (l < slut - start) FonsterSlut[k] = start + l;
            break;
        case StrackLage::OverNormalen:
            if (l < start + slut) {
                const int h = l / 2;
                if (start <= h) {
                    FonsterSlut[k] = l - start;
                } else if (slut < h) {
                    FonsterStart[k] = l - slut;
                } else {
                    FonsterStart[k] = h;
                    FonsterSlut[k] = l - h;
                }
            }
            break;
        case StrackLage::Kurva:
            if (l < slut) NarmasteBage(SparStrackor[k], FonsterStart[k], FonsterSlut[k], l, slut);
            break;
    }
}

void MaxBerakning::Geometri() {
    const bool skriv = Skriver();
    SparLangd = 0;
    for (int k = 1; k <= AntalStrackor; ++k) {
        const int s = SparStrackor[k];
        if (skriv) {
            sp_->SkrivRad(SparFil::Maximal, "***** STRÄCKA " + Sparning::I(k) + " *****");
            const auto rader = SegmentHuvudRader(p_, s, sp_->Decimal());
            for (std::size_t i = 0; i + 1 < rader.size(); ++i)
                sp_->SkrivRad(SparFil::Maximal, rader[i]);
        }
        const bool mojlig = Utstrackning(k);
        if (skriv) {
            // A curved segment that cannot be calculated shows an extent of 0.
            if (Lage[k] == StrackLage::Kurva) {
                sp_->SkrivRad(SparFil::Maximal, "Sträckan börjar vid 0m ");
                sp_->SkrivRad(SparFil::Maximal,
                              "Sträckan slutar vid " + Sparning::I(StrackSlut[k]) + "m");
            } else {
                sp_->SkrivRad(SparFil::Maximal, "Sträckan börjar " + Sparning::I(StrackStart[k]) +
                                                    Sida(!(p_.VinkelFran[s] > 89)));
                sp_->SkrivRad(SparFil::Maximal, "Sträckan slutar " + Sparning::I(StrackSlut[k]) +
                                                    Sida(!(p_.VinkelTill[s] > 89)));
            }
            sp_->SkrivRad(SparFil::Maximal);
        }
        if (Lage[k] == StrackLage::Kurva) {
            if (!mojlig) bt_.BerakningsFel = true;
            // Once a run has met an impossible radius, every curved segment
            // says so again.
            if (bt_.BerakningsFel)
                bt_.Meddelanden.push_back({MeddelandeTyp::Information, FelaktigRadieText});
        }
        Fonster(k, TagLangd);
        SparLangd += Langd(k);
    }
    if (SparLangd < p_.MaxTagLangd[Tag]) bt_.TagLangreAnSpar = true;
}

// ---------------------------------------------------------------------------
// Coordinates

int MaxBerakning::XStart(int k) const {
    const bool fore = Lage[k] == StrackLage::ForeNormalen || Lage[k] == StrackLage::OverNormalen;
    return fore ? -StrackStart[k] : StrackStart[k];
}

int MaxBerakning::XSlut(int k) const {
    return Lage[k] == StrackLage::ForeNormalen ? -StrackSlut[k] : StrackSlut[k];
}

int MaxBerakning::XFonsterStart(int k) const {
    const bool fore = Lage[k] == StrackLage::ForeNormalen || Lage[k] == StrackLage::OverNormalen;
    return fore ? -FonsterStart[k] : FonsterStart[k];
}

int MaxBerakning::XFonsterSlut(int k) const {
    return Lage[k] == StrackLage::ForeNormalen ? -FonsterSlut[k] : FonsterSlut[k];
}

bool MaxBerakning::ForeNormalen(const SparPosition& pos, bool bak) const {
    const StrackLage lage = Lage[pos.Stracka];
    if (lage == StrackLage::Kurva) return false;
    if (pos.X != 0) return pos.X < 0;
    if (bak) return lage == StrackLage::ForeNormalen || lage == StrackLage::OverNormalen;
    return lage == StrackLage::ForeNormalen;
}

bool MaxBerakning::ForstaPaSpar(const SparPosition& pos) const {
    return pos.Stracka == 1 && pos.X <= XStart(1);
}

bool MaxBerakning::SistaPaSpar(const SparPosition& pos) const {
    return pos.Stracka == AntalStrackor && pos.X >= XSlut(AntalStrackor);
}

// One metre behind pos; from the start of a segment into the previous one,
// one metre before its end.
SparPosition MaxBerakning::Bakom(const SparPosition& pos) const {
    if (pos.Stracka > 1 && pos.X <= XStart(pos.Stracka))
        return {pos.Stracka - 1, XSlut(pos.Stracka - 1) - 1};
    return {pos.Stracka, pos.X - 1};
}

// One metre ahead of pos; from the end of a segment into the next one, one
// metre after its start.
SparPosition MaxBerakning::Framfor(const SparPosition& pos) const {
    if (pos.Stracka < AntalStrackor && pos.X >= XSlut(pos.Stracka))
        return {pos.Stracka + 1, XStart(pos.Stracka + 1) + 1};
    return {pos.Stracka, pos.X + 1};
}

// ---------------------------------------------------------------------------
// Element levels

double MaxBerakning::ElementNivaRak(double dLCv, int s, double x, bool sparning) {
    return element_.Rak(dLCv, s, x, sparning);
}

double MaxBerakning::ElementNivaKurva(int s, double a, bool sparning) {
    return element_.Kurva(s, a, sparning);
}

double MaxBerakning::ElementNiva(int s, int p) {
    if (p_.StrackForm[s] != 0) return ElementNivaKurva(s, p, false);
    const int v = p_.VaxelAvstand[s];
    const double dLCv = p_.Vaxel[s] == 1 && v <= p && p <= std::int64_t{v} + 10 ? 6.0 : 0.0;
    return ElementNivaRak(dLCv, s, p, false);
}

double MaxBerakning::KandidatNiva(const SparPosition& pos) {
    return ElementNiva(SparStrackor[pos.Stracka], std::abs(pos.X));
}

// ---------------------------------------------------------------------------
// Walks

namespace {

struct Vandring {
    MaxBerakning& m;
    const ProjektRec& p;
    VaxelZon zon;

    void NyStracka(int k) {
        const int s = m.SparStrackor[k];
        zon = {};
        zon.Aktiv = m.Lage[k] != StrackLage::Kurva && p.Vaxel[s] == 1;
        zon.V = p.VaxelAvstand[s];
    }

    // Element of segment order k with its centre at signed coordinate c.
    double Element(int k, double c) {
        const int s = m.SparStrackor[k];
        if (m.Lage[k] == StrackLage::Kurva) return m.ElementNivaKurva(s, c, true);
        const double x = std::fabs(c);
        return m.ElementNivaRak(zon.Term(x, c < 0), s, x, true);
    }
};

}  // namespace

double MaxBerakning::PlaceringsNiva(SparPosition start, int l) {
    int k = start.Stracka;
    if (k < 1 || k > AntalStrackor || l <= 0) return 0.0;
    int x = start.X;
    // A rear standing on the far end of a segment stands on the start of the
    // next one: its first element lies there.
    if (Langd(k) > 0 && x >= XSlut(k)) {
        if (k == AntalStrackor) return 0.0;
        ++k;
        x = XStart(k);
    }
    Vandring v{*this, p_, {}};
    v.NyStracka(k);
    double niva = 0;
    for (int n = 0; n < l; ++n) {
        niva = Summa(niva, v.Element(k, x + 0.5));
        if (x + 1 >= XSlut(k)) {
            if (k == AntalStrackor) break;  // the rest of the train is off the track
            ++k;
            x = XStart(k);
            v.NyStracka(k);
        } else {
            ++x;
        }
    }
    return niva;
}

double MaxBerakning::FonsterNiva(int k) {
    if (k < 1 || k > AntalStrackor) return 0.0;
    int x = XFonsterStart(k);
    const int slut = XFonsterSlut(k);
    Vandring v{*this, p_, {}};
    v.NyStracka(k);
    double niva = 0;
    for (;;) {
        niva = Summa(niva, v.Element(k, x + 0.5));
        if (x + 1 >= slut) break;
        ++x;
    }
    return niva;
}

// ---------------------------------------------------------------------------
// Searches

int MaxBerakning::NarmasteMeter(int s, int slut) const {
    // The curve geometry stays the same for the whole run: each arc is
    // searched once, not once per category.
    if (s >= 1 && s <= 8 && narmast_[s].slut == slut) return narmast_[s].meter;
    // Distances equal but for rounding (a receiver at the centre of the arc)
    // are equal.
    constexpr double Lika = 1e-9;  // relative
    int narmast = 0;
    double minst = std::numeric_limits<double>::infinity();
    for (int a = 0; a <= slut; ++a) {
        double x = 0, y = 0;
        element_.KurvPunkt(s, a, x, y);
        const double dx = x - bt_.MottagareX[s];
        const double dy = y - bt_.MottagareY[s];
        const double avstand = dx * dx + dy * dy;
        if (avstand < minst * (1 - Lika)) {
            minst = avstand;
            narmast = a;
        }
    }
    if (s >= 1 && s <= 8) narmast_[s] = {slut, narmast};
    return narmast;
}

void MaxBerakning::NarmasteBage(int s, int& start, int& stopp, int l, int slut) const {
    // The window of l metres starts l div 2 metres behind the nearest metre
    // and is moved back onto the segment where it would stick out.
    const int narmast = NarmasteMeter(s, slut);
    int lo = narmast - l / 2;
    int hi = lo + l;
    if (hi > slut) {
        hi = slut;
        lo = slut - l;
    }
    if (lo < 0) {
        lo = 0;
        hi = l;
    }
    start = lo;
    stopp = hi;
}

void MaxBerakning::ForlangTag(int k, int l) {
    Placering pl{true, {k, XStart(k)}, {k, XSlut(k)}};
    std::int64_t langd = Langd(k);
    SparPosition forraBak, forraFram;  // segment 0: nothing evaluated yet
    double nivaBak = 0, nivaFram = 0;
    while (langd < l) {
        if (ForstaPaSpar(pl.Start)) {
            ForlangFram(k, l, pl, langd);
            return;
        }
        if (SistaPaSpar(pl.Stopp)) {
            ForlangBak(k, l, pl, langd);
            return;
        }
        // Only the end that moved needs its next candidate evaluated anew.
        const SparPosition bak = Bakom(pl.Start);
        const SparPosition fram = Framfor(pl.Stopp);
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
    HelPlacering[k] = pl;
}

// Growing one end writes only the placement: the window of segment k stays
// where it is, so the train confined to the segment stays on it.
void MaxBerakning::ForlangFram(int k, int l, Placering pl, std::int64_t langd) {
    while (langd < l && !SistaPaSpar(pl.Stopp)) {
        pl.Stopp = Framfor(pl.Stopp);
        ++langd;
    }
    HelPlacering[k] = pl;
}

void MaxBerakning::ForlangBak(int k, int l, Placering pl, std::int64_t langd) {
    while (langd < l && !ForstaPaSpar(pl.Start)) {
        pl.Start = Bakom(pl.Start);
        ++langd;
    }
    HelPlacering[k] = pl;
}

void MaxBerakning::FlyttaFonster(int k, int l) {
    (void)l;  // the window already is l metres long
    Placering pl{true, {k, XFonsterStart(k)}, {k, XFonsterSlut(k)}};
    Flyttad[k] = false;

    // The rear may go back as far as the window start of the previous
    // segment, the front as far as the start of segment k.
    if (k > 1 && pl.Start.X == XStart(k)) {
        const int grans = XFonsterStart(k - 1);
        for (;;) {
            const SparPosition kandidat = Bakom(pl.Start);
            if (kandidat.Stracka != k - 1 || kandidat.X < grans) break;
            if (pl.Stopp.X - 1 < XStart(k)) break;
            if (!(KandidatNiva(kandidat) > KandidatNiva(pl.Stopp))) break;
            pl.Start = kandidat;
            --pl.Stopp.X;
            Flyttad[k] = true;
        }
    }
    // Forwards likewise: the front may go as far as the window end of the
    // next segment, the rear as far as the end of segment k. Only a train
    // whose front still stands at the end of segment k goes forwards; one
    // that went back does not come forward again.
    if (!Flyttad[k] && k < AntalStrackor && pl.Stopp.X == XSlut(k)) {
        const int grans = XFonsterSlut(k + 1);
        for (;;) {
            const SparPosition kandidat = Framfor(pl.Stopp);
            if (kandidat.Stracka != k + 1 || kandidat.X > grans) break;
            if (pl.Start.X + 1 > XSlut(k)) break;
            if (!(KandidatNiva(kandidat) > KandidatNiva(pl.Start))) break;
            pl.Stopp = kandidat;
            ++pl.Start.X;
            Flyttad[k] = true;
        }
    }
    FlyttPlacering[k] = pl;
}

// ---------------------------------------------------------------------------
// Middle of a placement

SparPosition MaxBerakning::Mitt(const Placering& pl) const {
    if (AntalStrackor < 1) return {};
    // Walking steps along the track from the start of its first segment: a
    // segment without length takes one step, as the walk and the growth
    // count it.
    auto steg = [this](int k) { return std::max<std::int64_t>(Langd(k), 1); };
    auto langs = [&](const SparPosition& pos) {
        std::int64_t t = 0;
        for (int j = 1; j < pos.Stracka; ++j) t += steg(j);
        return t + (std::int64_t{pos.X} - XStart(pos.Stracka));
    };
    const std::int64_t start = langs(pl.Start);
    const std::int64_t mitt = start + (langs(pl.Stopp) - start) / 2;
    // A middle on a boundary belongs to the earlier segment, at its end.
    std::int64_t fore = 0;
    for (int k = 1; k <= AntalStrackor; ++k) {
        if (mitt <= fore + steg(k) || k == AntalStrackor) {
            const std::int64_t x = std::int64_t{XStart(k)} + (mitt - fore);
            return {k, static_cast<int>(std::clamp<std::int64_t>(x, -3 * 100'000'000LL,
                                                                 3 * 100'000'000LL))};
        }
        fore += steg(k);
    }
    return {};
}

int MaxBerakning::Riktning(const SparPosition& m) const {
    const int s = SparStrackor[m.Stracka];
    if (Lage[m.Stracka] == StrackLage::Kurva) {
        // Angle at the receiver between its directions to the segment's start
        // point and to the middle.
        double x = 0, y = 0;
        element_.KurvPunkt(s, m.X, x, y);
        const double ux = bt_.Punkt1X[s] - bt_.MottagareX[s];
        const double uy = bt_.Punkt1Y[s] - bt_.MottagareY[s];
        const double vx = x - bt_.MottagareX[s];
        const double vy = y - bt_.MottagareY[s];
        const double vinkel = std::atan2(std::fabs(ux * vy - uy * vx), ux * vx + uy * vy);
        return Grader(vinkel * 180.0 / Pi);
    }
    if (m.X == 0) return 90;
    const double d = p_.VinkelrattAvstand[s];
    const double vinkel = std::atan(std::fabs(static_cast<double>(m.X)) / d) * 180.0 / Pi;
    return Grader(m.X < 0 ? 90.0 - vinkel : 90.0 + vinkel);
}

// ---------------------------------------------------------------------------
// Steps for one category on one track

void MaxBerakning::Placeringar() {
    for (int k = 1; k <= AntalStrackor; ++k) {
        // A segment shorter than the train keeps its window as the slid
        // placement, which the trace shows.
        Flyttad[k] = false;
        FlyttPlacering[k] = {true, {k, XFonsterStart(k)}, {k, XFonsterSlut(k)}};
        if (Langd(k) < TagLangd) {
            ForlangTag(k, TagLangd);
        } else {
            HelPlacering[k] = FlyttPlacering[k];
            FlyttaFonster(k, TagLangd);
        }
    }
    if (!Skriver()) return;
    for (int k = 1; k <= AntalStrackor && HelPlacering[k].Satt; ++k) {
        const Placering& hel = HelPlacering[k];
        const Placering& flytt = FlyttPlacering[k];
        const std::string kk = Sparning::I(k);
        auto rad = [this](const std::string& text) { sp_->SkrivRad(SparFil::Maximal, text); };
        rad("***** STRÄCKA " + kk + " (full tåglängd) *****");
        rad("Start sträcka " + Sparning::I(hel.Start.Stracka));
        rad("Start position: " + Sparning::I(std::abs(hel.Start.X)) +
            Sida(ForeNormalen(hel.Start, true)));
        rad("Stopp sträcka " + Sparning::I(hel.Stopp.Stracka));
        rad("Stopp position: " + Sparning::I(std::abs(hel.Stopp.X)) +
            Sida(ForeNormalen(hel.Stopp, false)));
        rad("");
        rad("***** STRÄCKA " + kk + " (tåglängd ej längre än sträckan) *****");
        rad("Start position: " + Sparning::I(FonsterStart[k]) +
            Sida(ForeNormalen(flytt.Start, true)));
        rad("Stopp position: " + Sparning::I(FonsterSlut[k]) +
            Sida(ForeNormalen(flytt.Stopp, false)));
        rad("");
        rad(std::string(72, '*'));
        rad("");
    }
}

void MaxBerakning::FullTagLangd() {
    const bool skriv = Skriver();
    if (skriv) SkrivAlla("***** FULL TÅGLÄNGD *****");
    for (int k = 1; k <= AntalStrackor && HelPlacering[k].Satt; ++k) {
        if (skriv) {
            SkrivAlla("***** STRÄCKA " + Sparning::I(k) + " *****");
            SkrivAlla("");
        }
        const double niva = PlaceringsNiva(HelPlacering[k].Start, TagLangd);
        if (niva > static_cast<double>(TagetsMax)) TagetsMax = static_cast<float>(niva);
        const int s = SparStrackor[k];
        if (niva > bt_.DelResMaxHel[s]) bt_.DelResMaxHel[s] = niva;
        bt_.DelResMaxHel[s] = Klam(bt_.DelResMaxHel[s]);
    }
    if (skriv) SkrivSammanfattning(true);
}

void MaxBerakning::Kandidater() {
    for (int k = 1; k <= AntalStrackor; ++k) {
        const int s = SparStrackor[k];
        double niva = 0;
        const Placering* pl = nullptr;
        if (Flyttad[k]) {
            niva = PlaceringsNiva(FlyttPlacering[k].Start, TagLangd);
            pl = &FlyttPlacering[k];
        } else {
            niva = bt_.DelResMaxHel[s];
            pl = &HelPlacering[k];
        }
        // The candidate is kept as a Single: a level is compared as it would
        // be stored, so an equal level never replaces the earlier placement.
        if (static_cast<float>(niva) > SparMaxKandidat && pl->Satt) {
            SparMaxKandidat = static_cast<float>(niva);
            const SparPosition mitt = Mitt(*pl);
            bt_.SparResMaxStracka[Spar] = static_cast<std::uint8_t>(SparStrackor[mitt.Stracka]);
            bt_.SparResMaxVinkel[Spar] = static_cast<std::uint8_t>(Riktning(mitt));
        }
    }
}

void MaxBerakning::EjLangreAnStrackan() {
    const bool skriv = Skriver();
    if (skriv) SkrivAlla("***** TÅGLÄNGD EJ LÄNGRE ÄN STRÄCKAN *****");
    for (int k = 1; k <= AntalStrackor; ++k) {
        if (skriv) {
            SkrivAlla("***** STRÄCKA " + Sparning::I(k) + " *****");
            SkrivAlla("");
        }
        const double niva = AvrundaTiondel(FonsterNiva(k));
        const int s = SparStrackor[k];
        if (niva > static_cast<double>(bt_.DelResMax[s]))
            bt_.DelResMax[s] = static_cast<float>(niva);
        bt_.DelResMax[s] = static_cast<float>(Klam(bt_.DelResMax[s]));
    }
    if (skriv) SkrivSammanfattning(false);
}

void MaxBerakning::RensaPlaceringar() {
    HelPlacering = {};
    FlyttPlacering = {};
    Flyttad = {};
}

// ---------------------------------------------------------------------------
// The whole calculation

double MaxBerakning::Berakna(const std::function<void(int)>& framsteg) {
    for (int s = 1; s <= 8; ++s) {
        bt_.DelResMax[s] = 0;
        bt_.DelResMaxHel[s] = 0;
    }
    for (int t = 1; t <= 4; ++t) bt_.SparResMax[t] = 0;
    if (sp_ && sp_->DebugMax()) sp_->OppnaMax();

    const int antalSpar = AntalSpar(p_);
    const int antalTag = std::clamp(p_.AntalTag, 0, 6);
    for (int t = 1; t <= antalSpar; ++t) {
        SparMaxKandidat = 0;
        if (Skriver()) {
            SkrivAlla("***** SPÅR " + Sparning::I(t) + " *****");
            SkrivAlla("");
        }
        ByggSpar(t);
        ReserveraLager();
        for (int u = 1; u <= antalTag; ++u) {
            if (Skriver()) {
                auto rad = [this](const std::string& text) { sp_->SkrivRad(SparFil::Maximal, text); };
                rad("***** TÅG " + Sparning::I(u) + " *****");
                rad("Total tåglängd: " + Sparning::I(p_.TagLangd[u]));
                rad("Tågets längd: " + Sparning::I(p_.MaxTagLangd[u]));
                rad("Hastighet: " + Sparning::I(p_.Hastighet[u]));
                rad("Tågtyp: " + Sparning::I(p_.TagTyp[u]));
                rad("");
            }
            TagetsMax = 0;
            if (p_.SparKoppling[u][t]) {
                ValjKategori(u);
                Geometri();
                if (!bt_.BerakningsFel) Placeringar();
                if (!bt_.BerakningsFel) FullTagLangd();
                Kandidater();
                if (!bt_.BerakningsFel) EjLangreAnStrackan();
            }
            RensaPlaceringar();
            if (framsteg) {
                const double del = (t - 1.0) / antalSpar + static_cast<double>(u) / antalTag / antalSpar;
                framsteg(static_cast<int>(Avrunda(del * 50.0)) + 50);
            }
            if (static_cast<double>(SparMaxKandidat) > bt_.SparResMax[t])
                bt_.SparResMax[t] = SparMaxKandidat;
            bt_.SparResMax[t] = Klam(bt_.SparResMax[t]);
        }
    }
    const double samv = SamtidigNiva(bt_.SparResMax, antalSpar);

    if (bt_.TagLangreAnSpar) bt_.Meddelanden.push_back({MeddelandeTyp::Varning, TagLangreAnSparText});
    if (sp_) sp_->StangMax();
    return samv;
}

double MaxNiva(const ProjektRec& p, BerakningsTillstand& bt, Sparning* sp,
               const std::function<void(int)>& framsteg, bool lager) {
    MaxBerakning berakning(p, bt, sp);
    berakning.AnvandLager(lager);
    return berakning.Berakna(framsteg);
}

}  // namespace skenbrus
