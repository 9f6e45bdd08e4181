// Propagation terms kept from one run for the next run of the same geometry.
//
// The terms of a source point (distance, air absorption, screen and ground in
// every band) depend on the segments, the receiver and the step, never on the
// trains. The scenarios of a study point at one floor differ only in their
// trains, so the run of one scenario keeps the terms it works out and the
// next reads them instead of working them out again; what it lacks it works
// out and adds. The emission is added to the terms with the same operations
// in the same order as without the store, so every number is bit for bit the
// one a run without it gives. Likewise the placements and levels of the
// maximum level of a train category that a scenario leaves alike.
//
// What is kept belongs to a segment, or to a track and its segments, and is
// kept for as long as those are alike: a change of one segment (a screen's
// crest height, say) forgets that segment's terms and what its track gave,
// and keeps everything of the other segments and tracks. A segment whose
// emission a run leaves alike gives its whole level again, and a track whose
// segments and categories are alike its whole maximum level.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/ProjektRec.h"
#include "engine/Sparkedja.h"
#include "engine/Termer.h"

namespace skenbrus {

// ---- The equivalent level: the points of a segment's integration ----

// The terms of one point, with what they were worked out from besides the
// segment: the horizontal distance and the screen's crest height that the
// point before left (the screen term may keep it), and the crest height this
// point leaves for the next.
struct Punkttermer {
    double r = 0;
    double HeIn = 0;
    double HeUt = 0;
    Band dLd{}, dLa{}, dLs{}, dLg{};
};

// A segment's whole equivalent level for one emission and track-bed
// correction, with the points its integration took and, on a curved segment,
// the curve geometry it left for the maximum level.
struct Segmentniva {
    Band lw{};
    double dLc = 0;
    double Lp = 0;
    std::size_t punkter = 0;
    bool kurva = false;
    double Punkt1X = 0, Punkt1Y = 0, Punkt2X = 0, Punkt2Y = 0, MottagareX = 0, MottagareY = 0;
};

// The points of one segment in the order the integration meets them, per side
// (a segment spanning the normal has two; the first holds its centre piece).
// Where one run stopped the next may go on: it adds the points beyond. And
// the segment's levels of the last few emissions.
class Punktlager {
public:
    // The terms of point i of the side, when kept for this distance and crest
    // height; otherwise null.
    const Punkttermer* Hamta(int sida, std::size_t i, double r, double He) const;
    // Keeps the terms of point i of the side when it is the next point the
    // side lacks.
    void Lagg(int sida, std::size_t i, const Punkttermer& t);
    // The level kept for this emission and track-bed correction, or null. Its
    // points count as read.
    const Segmentniva* HittaNiva(const Band& lw, double dLc) const;
    void LaggNiva(const Segmentniva& n);
    void Tom();
    std::size_t Antal() const { return sidor_[0].size() + sidor_[1].size(); }
    // Points whose terms were read from the store (those of a level taken
    // whole included), and points whose terms were worked out.
    std::size_t Lasta() const { return lasta_; }
    std::size_t Utraknade() const { return utraknade_; }
    void RaknaUtraknad() { ++utraknade_; }
    // Levels taken whole.
    std::size_t LastaNivaer() const { return lastaNivaer_; }

private:
    std::array<std::vector<Punkttermer>, 2> sidor_;
    std::vector<Segmentniva> nivaer_;  // the newest last
    mutable std::size_t lasta_ = 0;
    mutable std::size_t lastaNivaer_ = 0;
    std::size_t utraknade_ = 0;
};

// ---- The maximum level: the one-metre elements of a track ----

// Whole metres fran..till (both included) of a segment's positions: |x| on a
// straight segment, the arc length on a curved one. Empty when fran > till.
struct Intervall {
    int fran = 0;
    int till = -1;
    bool operator==(const Intervall&) const = default;
};

// The positions of one segment the store holds; positions outside them are
// worked out every time.
using Lagerzoner = std::array<Intervall, 3>;

// The terms of an element at one position.
struct Elementtermer {
    double r;  // horizontal distance
    Band dLd, dLa, dLs, dLg;
};

// The terms of the elements of one track at the whole and half metres of the
// reserved parts of its segments; written before they are read, so a fresh
// store need not be cleared (only whether each is known).
class Elementlager {
public:
    static constexpr std::size_t Ingen = static_cast<std::size_t>(-1);

    // Reserves the parts zoner[s] of each segment s and forgets every term;
    // what an earlier reservation took is used again where it suffices.
    void Reservera(const Falt1<Lagerzoner, 8>& zoner);
    // Forgets the reservation (keeping the memory for the next).
    void Glom() { reserverat_ = false; }
    // Forgets the terms of segment s, keeping those of the others.
    void GlomSegment(int s);
    // The parts reserved last.
    bool Har(const Falt1<Lagerzoner, 8>& zoner) const;
    std::size_t Antal() const { return antal_; }
    // Index of the position in the store, or Ingen.
    std::size_t Hitta(int s, double pos) const;
    Elementtermer& Post(std::size_t i) { return poster_[i]; }
    bool Kand(std::size_t i) const { return kand_[i] != 0; }
    void SattKand(std::size_t i) { kand_[i] = 1; }

    // Elements whose terms a run read from what an earlier run worked out,
    // and elements whose terms were worked out into the store.
    std::size_t Lasta() const { return lasta_; }
    std::size_t Utraknade() const { return utraknade_; }
    void RaknaLast(std::size_t n = 1) { lasta_ += n; }
    void RaknaUtraknad() { ++utraknade_; }

private:
    struct Zon {
        int fran = 0, till = -1;  // whole metres, as Intervall
        std::size_t forsta = 0;   // index of position fran in poster_
    };
    bool reserverat_ = false;
    Falt1<Lagerzoner, 8> zoner_{};
    Falt1<std::array<Zon, 3>, 8> index_{};
    std::size_t antal_ = 0;
    std::unique_ptr<Elementtermer[]> poster_;
    std::size_t plats_ = 0;
    std::vector<char> kand_;
    std::size_t lasta_ = 0;
    std::size_t utraknade_ = 0;
};

// ---- The maximum level: what a train category gives on a track ----

// The placements of a category on a track and their levels, before they are
// laid over the results of the categories before it. They depend on nothing
// but the geometry and the category's element levels, which its emission, its
// kind (diesel, and whether every category is Swedish: the near-track term)
// and its train length decide; a category a scenario leaves as it is gives
// them again.
struct Kategorinivaer {
    Band lw{};
    bool diesel = false;
    bool naraSpar = false;
    int tagLangd = 0;
    Falt1<Placering, 8> hel{}, flytt{};  // per order on the track
    Falt1<bool, 8> flyttad{};
    Falt1<double, 8> helNiva{}, flyttNiva{}, fonsterNiva{};
};

// ---- The maximum level: what a whole track gives ----

// What of a train category the maximum level of a track depends on besides
// the track's segments; the rest of a category not on the track is alike.
struct Spartag {
    bool pa = false;  // runs on the track
    Band lw{};
    bool diesel = false;
    bool naraSpar = false;
    int maxTagLangd = 0;  // as the record holds it
};
bool Lika(const Spartag& a, const Spartag& b);

// The results of the maximum level of one track, as its run leaves them in
// the calculation state.
struct Sparresultat {
    std::vector<Spartag> tag;  // categories 1..AntalTag
    struct Del {
        int s = 0;
        float delResMax = 0;
        double delResMaxHel = 0;
    };
    std::vector<Del> delar;  // the segments of the track's chain
    double sparResMax = 0;
    bool placerad = false;  // the run set the track's segment and direction
    std::uint8_t stracka = 0, vinkel = 0;
    bool tagLangreAnSpar = false;
    std::size_t element = 0;     // elements the run took
    std::size_t kategorier = 0;  // categories on the track
};

// ---- The store of one geometry ----

// The terms of every segment and track of one geometry at one step, for runs
// one after the other (a run reads and adds to it; two runs at the same time
// must not share it, though the pieces of one run may work on their own
// segments and tracks at the same time).
class Termlager {
public:
    // Makes the store p's at step S: everything is kept when it holds the
    // same geometry (everything of the record but the trains and the texts);
    // otherwise what belongs to a segment that p has alike (its own fields of
    // the record), and to a track whose segments are all alike, is kept, and
    // the rest forgotten. A change of step or of the fields of the whole
    // project forgets everything.
    void Anpassa(const ProjektRec& p, int S);
    Punktlager& Punkter(int s) { return punkter_[s]; }
    Elementlager& Element(int t) { return element_[t]; }
    // The categories of track t kept so far, and the one with this emission,
    // kind and train length (null when none).
    std::vector<Kategorinivaer>& Kategorier(int t) { return kategorier_[t]; }
    const Kategorinivaer* HittaKategori(int t, const Band& lw, bool diesel, bool naraSpar, int tagLangd);
    // The results kept for track t with these categories (null when none);
    // its categories and elements count as read.
    const Sparresultat* HittaSpar(int t, const std::vector<Spartag>& tag);
    void LaggSpar(int t, Sparresultat r);
    // What runs read from the store: the points of every segment's
    // integration and the categories of every track.
    std::size_t LastaPunkter() const;
    std::size_t LastaKategorier() const;
    // Segment levels and track results taken whole.
    std::size_t LastaNivaer() const;
    std::size_t LastaSpar() const;
    // The points and elements whose terms were worked out, and the elements
    // whose terms a run read from what an earlier one worked out.
    std::size_t UtraknadePunkter() const;
    std::size_t UtraknadeElement() const;
    std::size_t LastaElement() const;
    // Runs that found the store holding their geometry.
    int Ateranvand() const { return ateranvand_; }

private:
    void GlomSpar(int t);

    bool har_ = false;
    int S_ = 0;
    ProjektRec nyckel_{};
    Falt1<Punktlager, 8> punkter_{};
    Falt1<Elementlager, 4> element_{};
    Falt1<std::vector<Kategorinivaer>, 4> kategorier_{};
    Falt1<std::optional<Sparresultat>, 4> spar_{};
    Falt1<std::size_t, 4> lastaKategorier_{};
    Falt1<std::size_t, 4> lastaSpar_{};
    int ateranvand_ = 0;
};

}  // namespace skenbrus
