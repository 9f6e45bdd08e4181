// Maximum level at the receiver: a train of every category is placed on every
// track it runs on, confined to each segment and at its full length, and the
// level of each placement is the energy sum of its one-metre elements.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "core/ProjektRec.h"
#include "engine/Berakningstillstand.h"
#include "engine/Elementniva.h"
#include "engine/Termer.h"

namespace skenbrus {

class Sparning;

inline constexpr const char* TagLangreAnSparText =
    "Något/några tågs maxlängd är längre än spåren de trafikerar!";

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

// Level with one train on each of the first antalSpar tracks at the same
// time: the energy sum of the track maxima.
double SamtidigNiva(const Falt1<double, 4>& sparResMax, int antalSpar);

// Switch or crossing zone of a straight segment, followed along one walk over
// the segment.
struct VaxelZon {
    bool Aktiv = false;
    int V = 0;  // distance from the normal to the start of the zone
    bool Passerad = false;

    // Term of the element whose centre is x metres from the normal, on the
    // side before the normal when fore; marks the zone passed once the walk
    // has reached its far end.
    double Term(double x, bool fore);
};

// Working state of one maximum-level calculation: the current track and train
// category, the segment chain, extents, windows and placements.
class MaxBerakning {
public:
    MaxBerakning(const ProjektRec& p, BerakningsTillstand& bt, Sparning* sp);

    // Switches the store of propagation terms off, to check that it changes
    // nothing.
    void AnvandLager(bool pa) { element_.AnvandLager(pa); }

    // Runs the whole calculation; returns the level with one train on every
    // track at the same time.
    double Berakna(const std::function<void(int)>& framsteg);

    // ---- One track, one category ----

    // Builds SparStrackor and AntalPaSpar for track t.
    void ByggSpar(int t);
    // Makes u the category whose train is placed.
    void ValjKategori(int u);
    // Extent, window and trace of every segment of the track, then the check
    // of the track's length against the train.
    void Geometri();
    // Extent of segment order k; false for a curved segment whose radius
    // cannot hold its chord (its extent is then 0).
    bool Utstrackning(int k);
    // Reserves the store of element terms for the positions the walks and
    // searches of the current track can reach: near each segment end, around
    // the normal and around a curve's nearest point, as far as the longest
    // train on the track.
    void ReserveraLager();
    // Window of a train of l metres confined to segment k.
    void Fonster(int k, int l);
    // Full-length and slid placements of every segment.
    void Placeringar();
    void FullTagLangd();
    void Kandidater();
    void EjLangreAnStrackan();
    void RensaPlaceringar();

    // ---- Element levels, dB(A) ----

    // Element x metres from the foot of the normal on straight segment s.
    double ElementNivaRak(double dLCv, int s, double x, bool sparning);
    // Element at arc length a on curved segment s.
    double ElementNivaKurva(int s, double a, bool sparning);
    // Candidate of the searches at whole-metre position p of segment s.
    double ElementNiva(int s, int p);

    // ---- Walks ----

    // A train of l elements walked from start across the track.
    double PlaceringsNiva(SparPosition start, int l);
    // The elements of the window of segment order k.
    double FonsterNiva(int k);

    // ---- Searches ----

    // Window of l metres on curved segment s (arc length slut in whole
    // metres) around the point nearest the receiver.
    void NarmasteBage(int s, int& start, int& stopp, int l, int slut) const;
    // The whole metre of arc nearest the receiver, the first on equal distances.
    int NarmasteMeter(int s, int slut) const;
    // Grows HelPlacering[k] to l metres.
    void ForlangTag(int k, int l);
    void ForlangFram(int k, int l, Placering pl, std::int64_t langd);
    void ForlangBak(int k, int l, Placering pl, std::int64_t langd);
    // Slides the window of segment k across its boundaries.
    void FlyttaFonster(int k, int l);

    // Middle of a placement and its direction from the receiver in whole
    // degrees 0..180.
    SparPosition Mitt(const Placering& pl) const;
    int Riktning(const SparPosition& m) const;

    // ---- Coordinates of segment order k ----

    int XStart(int k) const;
    int XSlut(int k) const;
    int XFonsterStart(int k) const;
    int XFonsterSlut(int k) const;
    std::int64_t Langd(int k) const { return std::int64_t{XSlut(k)} - XStart(k); }
    // Whether a position lies before the normal, as the trace shows it; a
    // position exactly at the normal takes the side of the segment's start
    // (rear ends) or end (front ends).
    bool ForeNormalen(const SparPosition& pos, bool bak) const;
    // One walking step behind or ahead of pos; a step from a segment's end
    // lands one metre into the next segment, so a segment without length
    // takes one step.
    SparPosition Bakom(const SparPosition& pos) const;
    SparPosition Framfor(const SparPosition& pos) const;

    // ---- State ----

    int Spar = 0;   // current track
    int Tag = 0;    // current category
    int TagLangd = 0;  // its train length in metres
    Falt1<int, 8> SparStrackor{};
    int AntalStrackor = 0;
    Falt1<StrackLage, 8> Lage{};
    Falt1<int, 8> StrackStart{}, StrackSlut{}, FonsterStart{}, FonsterSlut{};
    Falt1<Placering, 8> HelPlacering{}, FlyttPlacering{};
    Falt1<bool, 8> Flyttad{};
    std::int64_t SparLangd = 0;
    float SparMaxKandidat = 0;
    float TagetsMax = 0;  // the train's full-length maximum on the track
    // Element levels asked for so far, and the propagation terms worked out
    // for them.
    std::int64_t AntalElement() const { return element_.AntalElement; }
    std::int64_t AntalUtbredningar() const { return element_.AntalUtbredningar; }

private:
    bool Skriver() const;
    void SkrivAlla(std::string_view text);
    void SkrivSammanfattning(bool hel);
    bool ForstaPaSpar(const SparPosition& pos) const;
    bool SistaPaSpar(const SparPosition& pos) const;
    double KandidatNiva(const SparPosition& pos);

    const ProjektRec& p_;
    BerakningsTillstand& bt_;
    Sparning* sp_;
    Elementnivaer element_;
    struct Narmast {
        int slut = -1;  // arc length the search covered; -1 before any
        int meter = 0;
    };
    mutable Falt1<Narmast, 8> narmast_{};
};

// The maximum level of the project: fills DelResMax, DelResMaxHel, SparResMax,
// SparResMaxStracka and SparResMaxVinkel of bt and returns the energy sum of
// the track maxima. framsteg receives the progress in percent (50..100);
// lager false works every element out anew (the same numbers, slower).
double MaxNiva(const ProjektRec& p, BerakningsTillstand& bt, Sparning* sp,
               const std::function<void(int)>& framsteg, bool lager = true);

}  // namespace skenbrus
