// The segments of one track in running order: their extents, the window of a
// train confined to each, and whole-metre positions along the track.
#pragma once

#include <cstdint>

#include "core/ProjektRec.h"
#include "engine/Berakningstillstand.h"

namespace skenbrus {

// A place on a track: the order of its segment on the track and a signed
// whole-metre coordinate that grows in the running direction. On a straight
// segment it is the distance from the foot of the normal, negative before the
// normal and positive after it; on a curved segment the arc length from the
// segment's start point.
struct SparPosition {
    int Stracka = 0;
    int X = 0;
    bool operator==(const SparPosition&) const = default;
};

// A train standing on a track: Start is its rear, Stopp its front.
struct Placering {
    bool Satt = false;
    SparPosition Start, Stopp;
};

// How a segment lies: straight before, after or across the normal, or curved.
enum class StrackLage { ForeNormalen, EfterNormalen, OverNormalen, Kurva };

// Number of consecutive segments on a track, counted from order 1 up to the
// first order without a segment.
int AntalPaSpar(const Falt1<int, 8>& sparStrackor);

// Extent of a segment, or the window on it, as two distances: on a straight
// segment in whole metres from the foot of the normal to its start and its
// end (both not negative, the side given by the segment's StrackLage); on a
// curved segment as arc lengths from its start point.
struct Stracka {
    int Start = 0;
    int Slut = 0;
    bool operator==(const Stracka&) const = default;
};

// Window of a train of l metres confined to a straight segment lying as lage
// with the extent e: against the end nearest the normal, or centred on the
// normal when the segment spans it; the whole segment when the train is not
// shorter.
Stracka RaktFonster(StrackLage lage, Stracka e, int l);

class Sparkedja {
public:
    // bt holds the curve geometry of the run (from the equivalent level).
    Sparkedja(const ProjektRec& p, const BerakningsTillstand& bt);

    // The segments of track t in order; segments outside the orders 1..8
    // have no place, and of two with the same order the later one wins.
    void Bygg(int t);
    int Antal() const { return antal_; }
    // Segment number of order k.
    int Segment(int k) const { return strackor_[k]; }

    // Works out the extent of order k; false for a curved segment whose
    // radius cannot hold its chord (its extent is then 0).
    bool Utstrackning(int k);
    // Places the window of a train of l metres confined to order k.
    void Fonster(int k, int l);

    StrackLage Lage(int k) const { return lage_[k]; }
    Stracka Utstrackt(int k) const { return utstrackt_[k]; }
    Stracka Fonstret(int k) const { return fonster_[k]; }
    // Length of the track: the extents worked out so far.
    std::int64_t SparLangd() const;

    // ---- Signed coordinates of order k ----
    int XStart(int k) const;
    int XSlut(int k) const;
    int XFonsterStart(int k) const;
    int XFonsterSlut(int k) const;
    std::int64_t Langd(int k) const { return std::int64_t{XSlut(k)} - XStart(k); }

    // Whether a position lies before the normal, as the trace shows it; a
    // position exactly at the normal takes the side of the segment's start
    // (rear ends) or end (front ends).
    bool ForeNormalen(const SparPosition& pos, bool bak) const;
    bool ForstaPaSpar(const SparPosition& pos) const;
    bool SistaPaSpar(const SparPosition& pos) const;
    // One walking step behind or ahead of pos; a step from a segment's end
    // lands one metre into the next segment, so a segment without length
    // takes one step.
    SparPosition Bakom(const SparPosition& pos) const;
    SparPosition Framfor(const SparPosition& pos) const;

    // Number of elements the walk of a train of l metres takes from the rear
    // bak: l, or fewer where the track ends first.
    std::int64_t Element(const SparPosition& bak, int l) const;
    // Middle of the placement pl of a train of l metres: half the walk's
    // elements (truncated) from its rear. And its direction from the
    // receiver in whole degrees 0..180.
    SparPosition Mitt(const Placering& pl, int l) const;
    int Riktning(const SparPosition& m) const;

    // The whole metre of curved segment s (arc length 0..slut) nearest the
    // receiver, the first on distances equal but for rounding.
    int NarmasteMeter(int s, int slut) const;
    // Window of l metres on curved segment s around its nearest metre.
    Stracka NarmasteBage(int s, int l, int slut) const;

private:
    std::int64_t Steg(int k) const;
    std::int64_t Langs(const SparPosition& pos) const;

    const ProjektRec& p_;
    const BerakningsTillstand& bt_;
    Falt1<int, 8> strackor_{};
    int antal_ = 0;
    Falt1<StrackLage, 8> lage_{};
    Falt1<Stracka, 8> utstrackt_{}, fonster_{};
    struct Narmast {
        int slut = -1;  // arc length searched; -1 before any search
        int meter = 0;
    };
    // The curve geometry stays the same for the whole run: each arc is
    // searched once, not once per category.
    mutable Falt1<Narmast, 8> narmast_{};
};

}  // namespace skenbrus
