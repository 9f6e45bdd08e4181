/*
 * Decides which kept results still hold for a new run and looks them up. Anpassa must come first:
 * it compares a copy of the record without trains against the stored key and clears the segments
 * and tracks that differ. After that a lookup gives an entry when its inputs match, floating-point
 * ones bit for bit, or reports that there is none, and the caller can add what it works out.
 * Forgetting leaves the counters alone, so the totals run on across geometries.
 */
#include "engine/Termlager.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <memory>
#include <utility>

namespace skenbrus {

namespace {

// Compares bit patterns rather than values, so 0.0 and -0.0 differ and a NaN matches itself; a
// reused term thus came from exactly the same input.
bool lika(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

// The record without what does not reach a term: the trains and the texts.
ProjektRec Geometri(const ProjektRec& p) {
    ProjektRec g = p;
    g.Objekt = {};
    g.Beskrivning = {};
    g.Handlaggare = {};
    g.SenasteUppdatering = {};
    g.AntalTag = 0;
    g.TagLangd = {};
    g.MaxTagLangd = {};
    g.Hastighet = {};
    g.TagTyp = {};
    g.Nationalitet = {};
    g.SparKoppling = {};
    return g;
}

// The record's fields of one segment: the arrays indexed by segment, from
// VinkelFran to SkarmKronHojd, each of 8 four-byte values, and the segment's
// cross-section. What lies before them is the whole project's.
constexpr std::size_t SegmentFaltStart = offsetof(ProjektRec, VinkelFran);
constexpr std::size_t SegmentFaltAntal = 30;
// Stops the build when a field is added or removed between VinkelFran and TagLangd without the
// count following, since segmentLika would then miss fields or read others.
static_assert(offsetof(ProjektRec, TagLangd) - SegmentFaltStart == SegmentFaltAntal * sizeof(Falt1<Heltal, 8>));
static_assert(sizeof(Heltal) == 4 && sizeof(Enkel) == 4 && sizeof(Falt1<Enkel, 8>) == sizeof(Falt1<Heltal, 8>));

bool gemensamtLika(const ProjektRec& a, const ProjektRec& b) { return std::memcmp(&a, &b, SegmentFaltStart) == 0; }

bool segmentLika(const ProjektRec& a, const ProjektRec& b, int s) {
    const auto* pa = reinterpret_cast<const unsigned char*>(&a) + SegmentFaltStart;
    const auto* pb = reinterpret_cast<const unsigned char*>(&b) + SegmentFaltStart;
    // Byte offset of segment s within each array: for s = 3 it is 8, so field f = 2 is read at 2 *
    // 32 + 8 = 72 bytes from VinkelFran.
    const std::size_t plats = static_cast<std::size_t>(s - 1) * 4;
    for (std::size_t f = 0; f < SegmentFaltAntal; ++f) {
        const std::size_t i = f * sizeof(Falt1<Heltal, 8>) + plats;
        if (std::memcmp(pa + i, pb + i, 4) != 0) return false;
    }
    return std::memcmp(&a.BPAvst[s], &b.BPAvst[s], sizeof a.BPAvst[s]) == 0 &&
           std::memcmp(&a.BPHojd[s], &b.BPHojd[s], sizeof a.BPHojd[s]) == 0 &&
           std::memcmp(&a.BPTyp[s], &b.BPTyp[s], sizeof a.BPTyp[s]) == 0;
}

bool likaBand(const Band& a, const Band& b) {
    for (int i = 1; i <= 7; ++i)
        if (!lika(a[i], b[i])) return false;
    return true;
}

// Levels a segment keeps: a few scenarios' emissions.
constexpr std::size_t SegmentNivaer = 8;

}  // namespace

bool Lika(const Spartag& a, const Spartag& b) {
    if (a.pa != b.pa) return false;
    if (!a.pa) return true;
    return a.diesel == b.diesel && a.naraSpar == b.naraSpar && a.maxTagLangd == b.maxTagLangd && likaBand(a.lw, b.lw);
}

// ---- Punktlager ----

const Punkttermer* Punktlager::Hamta(int sida, std::size_t i, double r, double He) const {
    const auto& v = sidor_[static_cast<std::size_t>(sida)];
    if (i >= v.size()) return nullptr;
    const Punkttermer& t = v[i];
    // The place in the order is not enough, since the crest height carried over from the point
    // before may differ between runs.
    if (!lika(t.r, r) || !lika(t.HeIn, He)) return nullptr;
    ++lasta_;
    return &t;
}

void Punktlager::Lagg(int sida, std::size_t i, const Punkttermer& t) {
    auto& v = sidor_[static_cast<std::size_t>(sida)];
    // Appending just the next index keeps the list without gaps; a point already held or further
    // on is dropped silently, so a mismatch in Hamta leaves the old entry in place.
    if (i == v.size()) v.push_back(t);
}

const Segmentniva* Punktlager::HittaNiva(const Band& lw, double dLc) const {
    for (const Segmentniva& n : nivaer_) {
        if (!lika(n.dLc, dLc) || !likaBand(n.lw, lw)) continue;
        lasta_ += n.punkter;
        ++lastaNivaer_;
        return &n;
    }
    return nullptr;
}

void Punktlager::LaggNiva(const Segmentniva& n) {
    // The oldest level goes first. Erasing and appending move the entries, so a pointer from
    // HittaNiva must not be used after this.
    if (nivaer_.size() == SegmentNivaer) nivaer_.erase(nivaer_.begin());
    nivaer_.push_back(n);
}

void Punktlager::Tom() {
    for (auto& v : sidor_) v.clear();
    nivaer_.clear();
}

// ---- Elementlager ----

void Elementlager::Reservera(const Falt1<Lagerzoner, 8>& zoner) {
    zoner_ = zoner;
    reserverat_ = true;
    std::size_t antal = 0;
    for (int s = 1; s <= 8; ++s) {
        for (std::size_t i = 0; i < 3; ++i) {
            const Intervall& z = zoner[s][i];
            Zon& zon = index_[s][i];
            zon = {};
            if (z.fran > z.till || z.fran < 0) continue;
            zon.fran = z.fran;
            zon.till = z.till;
            zon.forsta = antal;
            // Whole and half metres: the searches ask for whole metres, the
            // walks for the centres of one-metre elements.
            antal += 2 * (static_cast<std::size_t>(z.till) - static_cast<std::size_t>(z.fran)) + 2;
        }
    }
    // The buffer grows but does not shrink, and its new elements are uninitialised; the cleared
    // flags in kand_ are what marks every entry as unknown.
    if (antal > plats_) {
        poster_ = std::make_unique_for_overwrite<Elementtermer[]>(antal);
        plats_ = antal;
    }
    antal_ = antal;
    kand_.assign(antal, 0);
}

void Elementlager::GlomSegment(int s) {
    if (!reserverat_ || s < 1 || s > 8) return;
    for (const Zon& z : index_[s]) {
        if (z.fran > z.till) continue;
        const std::size_t n = 2 * (static_cast<std::size_t>(z.till) - static_cast<std::size_t>(z.fran)) + 2;
        std::fill_n(kand_.begin() + static_cast<std::ptrdiff_t>(z.forsta), n, 0);
    }
}

bool Elementlager::Har(const Falt1<Lagerzoner, 8>& zoner) const {
    if (!reserverat_) return false;
    for (int s = 1; s <= 8; ++s)
        if (zoner_[s] != zoner[s]) return false;
    return true;
}

std::size_t Elementlager::Hitta(int s, double pos) const {
    if (antal_ == 0 || s < 1 || s > 8) return Ingen;
    const double halva = 2 * pos;
    // Written as a negation so that NaN is turned away too; the upper bound keeps the cast to an
    // integer in range.
    if (!(halva >= 0) || halva > 4e9) return Ingen;
    const auto h = static_cast<std::int64_t>(halva);
    if (static_cast<double>(h) != halva) return Ingen;
    for (const Zon& z : index_[s]) {
        if (z.fran > z.till) continue;
        const std::int64_t fran = 2 * std::int64_t{z.fran};
        // With a zone of 10..12, position 11.5 gives h = 23 and fran = 20, hence the fourth slot,
        // forsta + 3; the last position held is 12.5, h = 25.
        if (h >= fran && h <= 2 * std::int64_t{z.till} + 1) return z.forsta + static_cast<std::size_t>(h - fran);
    }
    return Ingen;
}

// ---- Termlager ----

void Termlager::Anpassa(const ProjektRec& p, int S) {
    const ProjektRec g = Geometri(p);
    if (har_ && S == S_ && std::memcmp(&g, &nyckel_, sizeof g) == 0) {
        ++ateranvand_;
        return;
    }
    const bool allt = !har_ || S != S_ || !gemensamtLika(g, nyckel_);
    Falt1<bool, 4> spar{};
    for (int s = 1; s <= 8; ++s) {
        if (!allt && segmentLika(g, nyckel_, s)) continue;
        punkter_[s].Tom();
        for (int t = 1; t <= 4; ++t) element_[t].GlomSegment(s);
        // The track the segment lay on and the track it lies on.
        for (const int t : {nyckel_.Spar[s], g.Spar[s]})
            if (t >= 1 && t <= 4) spar[t] = true;
    }
    for (int t = 1; t <= 4; ++t) {
        if (!allt && !spar[t]) continue;
        // A track's store is reserved anew by the first run that asks for it.
        if (allt) element_[t].Glom();
        // One changed segment makes the track's categories and result stale as a whole, while
        // element_[t] keeps the terms of its unchanged segments.
        GlomSpar(t);
    }
    // The key is replaced last, because the loops above still read the old segments and their old
    // tracks from it.
    har_ = true;
    S_ = S;
    nyckel_ = g;
}

void Termlager::GlomSpar(int t) {
    kategorier_[t].clear();
    spar_[t].reset();
}

const Sparresultat* Termlager::HittaSpar(int t, const std::vector<Spartag>& tag) {
    // Categories are compared by position, so the same trains in another order count as a miss.
    if (!spar_[t] || spar_[t]->tag.size() != tag.size()) return nullptr;
    const Sparresultat& r = *spar_[t];
    for (std::size_t u = 0; u < tag.size(); ++u)
        if (!Lika(r.tag[u], tag[u])) return nullptr;
    ++lastaSpar_[t];
    lastaKategorier_[t] += r.kategorier;
    element_[t].RaknaLast(r.element);
    return &r;
}

void Termlager::LaggSpar(int t, Sparresultat r) { spar_[t] = std::move(r); }

const Kategorinivaer* Termlager::HittaKategori(int t, const Band& lw, bool diesel, bool naraSpar,
                                               int tagLangd) {
    // The result points into the track's vector, so it holds until that vector grows or GlomSpar
    // clears it.
    for (const Kategorinivaer& k : kategorier_[t]) {
        if (k.diesel != diesel || k.naraSpar != naraSpar || k.tagLangd != tagLangd) continue;
        bool samma = true;
        for (int b = 1; b <= 7; ++b) samma = samma && lika(k.lw[b], lw[b]);
        if (!samma) continue;
        ++lastaKategorier_[t];
        return &k;
    }
    return nullptr;
}

std::size_t Termlager::LastaPunkter() const {
    std::size_t n = 0;
    for (int s = 1; s <= 8; ++s) n += punkter_[s].Lasta();
    return n;
}

std::size_t Termlager::LastaKategorier() const {
    std::size_t n = 0;
    for (int t = 1; t <= 4; ++t) n += lastaKategorier_[t];
    return n;
}

std::size_t Termlager::LastaNivaer() const {
    std::size_t n = 0;
    for (int s = 1; s <= 8; ++s) n += punkter_[s].LastaNivaer();
    return n;
}

std::size_t Termlager::LastaSpar() const {
    std::size_t n = 0;
    for (int t = 1; t <= 4; ++t) n += lastaSpar_[t];
    return n;
}

std::size_t Termlager::UtraknadePunkter() const {
    std::size_t n = 0;
    for (int s = 1; s <= 8; ++s) n += punkter_[s].Utraknade();
    return n;
}

std::size_t Termlager::UtraknadeElement() const {
    std::size_t n = 0;
    for (int t = 1; t <= 4; ++t) n += element_[t].Utraknade();
    return n;
}

// Includes the elements of track results taken whole, which HittaSpar adds through RaknaLast.
std::size_t Termlager::LastaElement() const {
    std::size_t n = 0;
    for (int t = 1; t <= 4; ++t) n += element_[t].Lasta();
    return n;
}

}  // namespace skenbrus
