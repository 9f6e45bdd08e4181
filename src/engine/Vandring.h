// Walks and searches of the maximum level: the level of a train standing on
// a track, the growth of a placement to the full train length and the slide
// of a confined train towards a louder neighbour. They ask the element levels
// of an Elementkalla, so that they can be followed with any level function.
#pragma once

#include <cstdint>
#include <vector>

#include "core/ProjektRec.h"
#include "engine/Sparkedja.h"
#include "engine/Termer.h"

namespace skenbrus {

// The levels of the one-metre elements, in dB(A).
class Elementkalla {
public:
    virtual ~Elementkalla() = default;
    // Element x metres (x >= 0) from the foot of the normal on straight
    // segment s, with the switch term dLCv. sparning: an element of a walk,
    // which the trace shows.
    virtual double Rak(double dLCv, int s, double x, bool sparning) = 0;
    // Element at arc length a on curved segment s.
    virtual double Kurva(int s, double a, bool sparning) = 0;
    // The same with the level's TioPotens(L / 10), which a walk's energy sum
    // takes: a source that keeps its levels may keep that too.
    virtual double RakPotens(double dLCv, int s, double x, bool sparning, double& potens) {
        const double niva = Rak(dLCv, s, x, sparning);
        potens = TioPotens(niva / 10.0);
        return niva;
    }
    virtual double KurvaPotens(int s, double a, bool sparning, double& potens) {
        const double niva = Kurva(s, a, sparning);
        potens = TioPotens(niva / 10.0);
        return niva;
    }
};

// The switch zone of a straight segment as a walk meets it: 6 dB for an
// element lying wholly within the 10 m from the zone start, until the walk
// has passed the zone's far end.
struct VandringensVaxelzon {
    bool Aktiv = false;
    int V = 0;  // distance from the normal to the start of the zone
    bool Passerad = false;

    // Term of the element whose centre is x metres from the normal, on the
    // side before the normal when fore; marks the zone passed once the walk
    // has reached its far end.
    double Term(double x, bool fore);
};

// The switch term of a search candidate at whole metre pos of straight
// segment s: 6 dB from the zone start to 10 m beyond it, both included.
double KandidatensVaxelterm(const ProjektRec& p, int s, int pos);

class Vandringar {
public:
    Vandringar(const ProjektRec& p, const Sparkedja& kedja, Elementkalla& element);

    // The element levels (the category, the track) change: the walks kept
    // are forgotten. With minne, a walk asked for again takes the level its
    // first walk gave (not with a trace, which shows every walk).
    void NyaNivaer(bool minne);

    // ---- Walks ----

    // A train of l elements walked from start across the track.
    double PlaceringsNiva(SparPosition start, int l);
    // The elements of the window of order k.
    double FonsterNiva(int k);

    // ---- Searches ----

    // Level of the search candidate at whole-metre position p of segment s.
    double ElementNiva(int s, int p);
    double KandidatNiva(const SparPosition& pos);
    // Segment order k grown to a train of l metres, each step to the end
    // whose next metre is louder (the front on equal levels); once one end
    // reaches the end of the track only the other grows.
    Placering ForlangTag(int k, int l);
    // The window of order k slid across its boundaries towards a louder
    // neighbour: backwards first, forwards only when it did not go back.
    struct Flytt {
        Placering pl;
        bool flyttad = false;
    };
    Flytt FlyttaFonster(int k);

private:
    double Gang(SparPosition start, int l);
    Placering ForlangFram(int l, Placering pl, std::int64_t langd) const;
    Placering ForlangBak(int l, Placering pl, std::int64_t langd) const;
    double Element(int k, double c, VandringensVaxelzon& zon, double& potens);
    VandringensVaxelzon Zon(int k) const;

    const ProjektRec& p_;
    const Sparkedja& kedja_;
    Elementkalla& element_;
    // The walks of the current element levels: start, length and level.
    struct Gangen {
        SparPosition start;
        int l;
        double niva;
    };
    bool minne_ = false;
    std::vector<Gangen> gangna_;
};

}  // namespace skenbrus
