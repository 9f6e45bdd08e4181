#include "engine/Termlager.h"

#include <bit>
#include <cstring>
#include <memory>

namespace skenbrus {

namespace {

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

}  // namespace

// ---- Punktlager ----

const Punkttermer* Punktlager::Hamta(int sida, std::size_t i, double r, double He) const {
    const auto& v = sidor_[static_cast<std::size_t>(sida)];
    if (i >= v.size()) return nullptr;
    const Punkttermer& t = v[i];
    if (!lika(t.r, r) || !lika(t.HeIn, He)) return nullptr;
    ++lasta_;
    return &t;
}

void Punktlager::Lagg(int sida, std::size_t i, const Punkttermer& t) {
    auto& v = sidor_[static_cast<std::size_t>(sida)];
    if (i == v.size()) v.push_back(t);
}

void Punktlager::Tom() {
    for (auto& v : sidor_) v.clear();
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
    if (antal > plats_) {
        poster_ = std::make_unique_for_overwrite<Elementtermer[]>(antal);
        plats_ = antal;
    }
    antal_ = antal;
    kand_.assign(antal, 0);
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
    if (!(halva >= 0) || halva > 4e9) return Ingen;
    const auto h = static_cast<std::int64_t>(halva);
    if (static_cast<double>(h) != halva) return Ingen;
    for (const Zon& z : index_[s]) {
        if (z.fran > z.till) continue;
        const std::int64_t fran = 2 * std::int64_t{z.fran};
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
    har_ = true;
    S_ = S;
    nyckel_ = g;
    for (int s = 1; s <= 8; ++s) punkter_[s].Tom();
    // A track's store is reserved anew by the first run that asks for it.
    for (int t = 1; t <= 4; ++t) {
        element_[t].Glom();
        kategorier_[t].clear();
    }
}

const Kategorinivaer* Termlager::HittaKategori(int t, const Band& lw, bool diesel, bool naraSpar,
                                               int tagLangd) {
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

}  // namespace skenbrus
