#include "engine/Sparkedja.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "core/Tal.h"
#include "engine/Kurva.h"

namespace skenbrus {

namespace {

constexpr double Pi = std::numbers::pi;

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

// Whole degrees, truncated and kept within 0..180.
int Grader(double vinkel) {
    return static_cast<int>(std::clamp<std::int64_t>(Trunkera(vinkel), 0, 180));
}

bool FranStart(StrackLage lage) {
    return lage == StrackLage::ForeNormalen || lage == StrackLage::OverNormalen;
}

}  // namespace

int AntalPaSpar(const Falt1<int, 8>& sparStrackor) {
    int antal = 0;
    while (antal < 8 && sparStrackor[antal + 1] != 0) ++antal;
    return antal;
}

Stracka RaktFonster(StrackLage lage, Stracka e, int l) {
    Stracka f = e;
    switch (lage) {
        case StrackLage::ForeNormalen:
            if (l < e.Start - e.Slut) f.Start = e.Slut + l;
            break;
        case StrackLage::EfterNormalen:
            if (l < e.Slut - e.Start) f.Slut = e.Start + l;
            break;
        case StrackLage::OverNormalen:
            if (l < e.Start + e.Slut) {
                const int h = l / 2;
                if (e.Start <= h) {
                    f.Slut = l - e.Start;
                } else if (e.Slut < h) {
                    f.Start = l - e.Slut;
                } else {
                    f.Start = h;
                    f.Slut = l - h;
                }
            }
            break;
        case StrackLage::Kurva:
            break;
    }
    return f;
}

Sparkedja::Sparkedja(const ProjektRec& p, const BerakningsTillstand& bt) : p_(p), bt_(bt) {}

void Sparkedja::Bygg(int t) {
    strackor_ = {};
    const int antal = std::clamp(p_.AntalDelstrackor, 0, 8);
    for (int s = 1; s <= antal; ++s)
        if (p_.Spar[s] == t && p_.Ordning[s] >= 1 && p_.Ordning[s] <= 8)
            strackor_[p_.Ordning[s]] = s;
    antal_ = AntalPaSpar(strackor_);
    utstrackt_ = {};
    fonster_ = {};
}

bool Sparkedja::Utstrackning(int k) {
    const int s = strackor_[k];
    const int a1 = p_.VinkelFran[s];
    const int a2 = p_.VinkelTill[s];
    Stracka& e = utstrackt_[k];
    e = {};

    if (p_.StrackForm[s] != 0) {
        lage_[k] = StrackLage::Kurva;
        const double r1 = p_.AvstandStart[s];
        const double r2 = p_.AvstandSlut[s];
        const double radie = p_.Radie[s];
        // The angle of view in full precision: the established extent, which
        // is not the equivalent level's angle rounded to Single.
        const double c = a2 == 180 ? r1 + r2 : Korda(r1, r2, (a2 - a1) * Pi / 180.0);
        if (2.0 * radie < c) return false;
        // A chord or radius that is not positive, or values that give no
        // angle at all, leave no arc either: the radius counts as impossible.
        const double arg = (2.0 * radie * radie - c * c) / (2.0 * radie * radie);
        if (!(c > 0) || !(radie > 0) || !std::isfinite(arg)) return false;
        const double phi = Bagvinkel(radie, c);
        const double grader = phi * 180.0 / Pi;
        const int langd = Meter(grader / 360.0 * 2.0 * Pi * radie, false);
        e.Slut = langd == 0 ? 1 : langd;
        return true;
    }

    const double d = p_.VinkelrattAvstand[s];
    auto meter = [d](int grader) { return Meter(TanGrader(grader) * d, true); };
    if (a2 <= 90) {
        lage_[k] = StrackLage::ForeNormalen;
        e.Start = meter(90 - (a1 == 0 ? 1 : a1));
        e.Slut = a2 == 90 ? 0 : meter(90 - a2);
        if (e.Start == 0 && e.Slut == 0) e.Start = 1;
    } else if (a1 >= 90) {
        lage_[k] = StrackLage::EfterNormalen;
        e.Start = a1 == 90 ? 0 : meter(a1 - 90);
        e.Slut = meter((a2 == 180 ? 179 : a2) - 90);
        if (e.Start == 0 && e.Slut == 0) e.Slut = 1;
    } else {
        lage_[k] = StrackLage::OverNormalen;
        e.Start = meter(90 - (a1 == 0 ? 1 : a1));
        e.Slut = meter((a2 == 180 ? 179 : a2) - 90);
        if (e.Start == 0 && e.Slut == 0) e.Start = e.Slut = 1;
    }
    return true;
}

void Sparkedja::Fonster(int k, int l) {
    const Stracka e = utstrackt_[k];
    if (lage_[k] != StrackLage::Kurva)
        fonster_[k] = RaktFonster(lage_[k], e, l);
    else if (l < e.Slut)
        fonster_[k] = NarmasteBage(strackor_[k], l, e.Slut);
    else
        fonster_[k] = e;
}

std::int64_t Sparkedja::SparLangd() const {
    std::int64_t langd = 0;
    for (int k = 1; k <= antal_; ++k) langd += Langd(k);
    return langd;
}

int Sparkedja::XStart(int k) const {
    return FranStart(lage_[k]) ? -utstrackt_[k].Start : utstrackt_[k].Start;
}

int Sparkedja::XSlut(int k) const {
    return lage_[k] == StrackLage::ForeNormalen ? -utstrackt_[k].Slut : utstrackt_[k].Slut;
}

int Sparkedja::XFonsterStart(int k) const {
    return FranStart(lage_[k]) ? -fonster_[k].Start : fonster_[k].Start;
}

int Sparkedja::XFonsterSlut(int k) const {
    return lage_[k] == StrackLage::ForeNormalen ? -fonster_[k].Slut : fonster_[k].Slut;
}

bool Sparkedja::ForeNormalen(const SparPosition& pos, bool bak) const {
    const StrackLage lage = lage_[pos.Stracka];
    if (lage == StrackLage::Kurva) return false;
    if (pos.X != 0) return pos.X < 0;
    if (bak) return FranStart(lage);
    return lage == StrackLage::ForeNormalen;
}

bool Sparkedja::ForstaPaSpar(const SparPosition& pos) const {
    return pos.Stracka == 1 && pos.X <= XStart(1);
}

bool Sparkedja::SistaPaSpar(const SparPosition& pos) const {
    return pos.Stracka == antal_ && pos.X >= XSlut(antal_);
}

// One metre behind pos; from the start of a segment into the previous one,
// one metre before its end.
SparPosition Sparkedja::Bakom(const SparPosition& pos) const {
    if (pos.Stracka > 1 && pos.X <= XStart(pos.Stracka))
        return {pos.Stracka - 1, XSlut(pos.Stracka - 1) - 1};
    return {pos.Stracka, pos.X - 1};
}

// One metre ahead of pos; from the end of a segment into the next one, one
// metre after its start.
SparPosition Sparkedja::Framfor(const SparPosition& pos) const {
    if (pos.Stracka < antal_ && pos.X >= XSlut(pos.Stracka))
        return {pos.Stracka + 1, XStart(pos.Stracka + 1) + 1};
    return {pos.Stracka, pos.X + 1};
}

// Walking steps along the track from the start of its first segment to the
// rear pos: a segment without length takes one step, as the walk counts it,
// and a rear anywhere on such a segment stands before its one element; a rear
// on the far end of a segment stands on the start of the next one.
std::int64_t Sparkedja::Steg(int k) const { return std::max<std::int64_t>(Langd(k), 1); }

std::int64_t Sparkedja::Langs(const SparPosition& pos) const {
    std::int64_t t = 0;
    for (int j = 1; j < pos.Stracka; ++j) t += Steg(j);
    const std::int64_t langd = Langd(pos.Stracka);
    if (langd <= 0) return t;
    return t + std::min(std::int64_t{pos.X} - XStart(pos.Stracka), langd);
}

std::int64_t Sparkedja::Element(const SparPosition& bak, int l) const {
    if (bak.Stracka < 1 || bak.Stracka > antal_ || l <= 0) return 0;
    std::int64_t spar = 0;
    for (int k = 1; k <= antal_; ++k) spar += Steg(k);
    return std::clamp<std::int64_t>(spar - Langs(bak), 0, l);
}

SparPosition Sparkedja::Mitt(const Placering& pl, int l) const {
    if (antal_ < 1 || pl.Start.Stracka < 1 || pl.Start.Stracka > antal_) return {};
    const std::int64_t mitt = Langs(pl.Start) + Element(pl.Start, l) / 2;
    // A middle on a boundary belongs to the earlier segment, at its end.
    std::int64_t fore = 0;
    for (int k = 1; k <= antal_; ++k) {
        if (mitt <= fore + Steg(k) || k == antal_) {
            const std::int64_t x = std::int64_t{XStart(k)} + (mitt - fore);
            return {k, static_cast<int>(std::clamp<std::int64_t>(x, -3 * 100'000'000LL,
                                                                 3 * 100'000'000LL))};
        }
        fore += Steg(k);
    }
    return {};
}

int Sparkedja::Riktning(const SparPosition& m) const {
    const int s = strackor_[m.Stracka];
    if (lage_[m.Stracka] == StrackLage::Kurva) {
        // Angle at the receiver between its directions to the segment's start
        // point and to the middle.
        double x = 0, y = 0;
        KurvPunkt(p_, bt_, s, m.X, x, y);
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

int Sparkedja::NarmasteMeter(int s, int slut) const {
    if (s >= 1 && s <= 8 && narmast_[s].slut == slut) return narmast_[s].meter;
    // Distances equal but for rounding (a receiver at the centre of the arc)
    // are equal.
    constexpr double Lika = 1e-9;  // relative
    int narmast = 0;
    double minst = std::numeric_limits<double>::infinity();
    for (int a = 0; a <= slut; ++a) {
        double x = 0, y = 0;
        KurvPunkt(p_, bt_, s, a, x, y);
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

Stracka Sparkedja::NarmasteBage(int s, int l, int slut) const {
    // The window starts l div 2 metres behind the nearest metre and is moved
    // back onto the segment where it would stick out.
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
    return {lo, hi};
}

}  // namespace skenbrus
