// Maximum level at the receiver: a train of every category is placed on every
// track it runs on, confined to each segment and at its full length, and the
// level of each placement is the energy sum of its one-metre elements.
//
// The pieces: the track chain and its coordinates (Sparkedja), the element
// levels with their store (Elementnivaer), the walks and searches
// (Vandringar), the trace text (MaxSparning); MaxBerakning drives them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "core/ProjektRec.h"
#include "engine/Berakningstillstand.h"
#include "engine/Elementniva.h"
#include "engine/Maxspar.h"
#include "engine/Sparkedja.h"
#include "engine/Vandring.h"

namespace skenbrus {

class Sparning;

inline constexpr const char* TagLangreAnSparText =
    "Något/några tågs maxlängd är längre än spåren de trafikerar!";

// Level with one train on each of the first antalSpar tracks at the same
// time: the energy sum of the track maxima.
double SamtidigNiva(const Falt1<double, 4>& sparResMax, int antalSpar);

// The parts of a segment's positions that the walks and searches of a track
// can reach, for trains up to m metres: within reach of each end, of the
// normal (where the window of a segment across it lies) and of a curve's
// nearest metre. Positions are |x| on a straight segment, the arc length on a
// curved one; the parts are sorted and do not overlap.
Lagerzoner Nabara(StrackLage lage, Stracka e, int narmast, int m);

class MaxBerakning {
public:
    MaxBerakning(const ProjektRec& p, BerakningsTillstand& bt, Sparning* sp);

    // Switches the store of propagation terms off, to check that it changes
    // nothing.
    void AnvandLager(bool pa) { element_.AnvandLager(pa); }
    // Keeps the terms of each track's elements in the store of its track in
    // l (null for none), and reads what an earlier run of the same geometry
    // kept there; likewise the placements and levels of each category, which
    // a category that an earlier run had alike takes from there, and the
    // results of each track, which a track whose segments and categories an
    // earlier run had alike takes whole.
    void AnvandTermlager(Termlager* l) { termlager_ = l; }

    // Runs the whole calculation: fills DelResMax, DelResMaxHel, SparResMax,
    // SparResMaxStracka and SparResMaxVinkel and returns the level with one
    // train on every track at the same time.
    double Berakna(const std::function<void(int)>& framsteg);

    // Element levels asked for so far, and the propagation terms worked out
    // for them.
    std::int64_t AntalElement() const { return element_.AntalElement; }
    std::int64_t AntalUtbredningar() const { return element_.AntalUtbredningar; }

private:
    friend class MaxSparlag;

    // Every category on track t; klar(u) after each category.
    void Spar(int t, const std::function<void(int)>& klar);
    void ReserveraLager(int spar);
    void ValjKategori(int u);
    void Geometri();
    void Placeringar();
    void FullTagLangd();
    void Kandidater(int spar);
    void EjLangreAnStrackan();

    const ProjektRec& p_;
    BerakningsTillstand& bt_;
    Sparning* sp_;
    MaxSparning spar_;
    Sparkedja kedja_;
    Elementnivaer element_;
    Vandringar vandringar_;
    Termlager* termlager_ = nullptr;

    // The category being placed on the current track.
    int tag_ = 0;
    int tagLangd_ = 0;
    Falt1<Placering, 8> hel_{}, flytt_{};
    Falt1<bool, 8> flyttad_{};
    // The placements and levels of the category as an earlier run of the
    // same geometry kept them (null: worked out), and as this run finds them.
    const Kategorinivaer* las_ = nullptr;
    Kategorinivaer ny_{};
    float sparMaxKandidat_ = 0;
    float tagetsMax_ = 0;  // the train's full-length maximum on the track
    // What the current track set: its segment and direction of the
    // loudest train, the flag of a train longer than the track.
    bool placerad_ = false;
    bool tagLangre_ = false;
};

// The categories 1..AntalTag as the maximum level of track t sees them.
std::vector<Spartag> SparensTag(const ProjektRec& p, int t);

// The tracks of the maximum level worked on at the same time by the workers
// of an Arbetslag. Each worker keeps a calculation of its own, with its own
// copy of the state and its store from track to track; what a track leaves
// in that state is its own segments' and its own track's entries.
class MaxSparlag {
public:
    MaxSparlag(const ProjektRec& p, const BerakningsTillstand& bt, bool lager, int arbetare,
               Termlager* termlager = nullptr);

    // The state worker nr calculates in: a driver that works out the curve
    // geometry alongside lays it in before the track is run.
    BerakningsTillstand& Tillstand(int nr);
    // Track t on worker nr; klar(u) after each category.
    void Spar(int nr, int t, const std::function<void(int)>& klar);
    // Every track was run and none met what joins the tracks (an impossible
    // radius, which every later track repeats, or a message): otherwise the
    // results must come from the tracks one after the other.
    bool Oberoende() const;
    // Lays the results over bt as the tracks one after the other leave them
    // and returns the level with one train on every track at the same time.
    double Lagg(BerakningsTillstand& bt) const;

private:
    struct Arbetare {
        BerakningsTillstand bt;
        std::optional<MaxBerakning> berakning;
    };
    struct Del {
        int arbetare = 0;
        bool klar = false;
        std::vector<int> segment;
    };
    const ProjektRec& p_;
    bool lager_;
    Termlager* termlager_;
    std::size_t meddelanden_;
    std::vector<Arbetare> arbetare_;
    std::vector<Del> delar_;
};

// The progress after category u of antalTag on track t of antalSpar (50..100).
int MaxProcent(int t, int u, int antalSpar, int antalTag);
// The tracks the maximum level is worked out for.
int MaxAntalSpar(const ProjektRec& p);

// The maximum level of the project: fills DelResMax, DelResMaxHel, SparResMax,
// SparResMaxStracka and SparResMaxVinkel of bt and returns the energy sum of
// the track maxima. framsteg receives the progress in percent (50..100);
// lager false works every element out anew (the same numbers, slower);
// termlager: see MaxBerakning::AnvandTermlager. The tracks go one after the
// other; the calculation works them in parallel through MaxSparlag.
double MaxNiva(const ProjektRec& p, BerakningsTillstand& bt, Sparning* sp,
               const std::function<void(int)>& framsteg, bool lager = true, Termlager* termlager = nullptr);

}  // namespace skenbrus
