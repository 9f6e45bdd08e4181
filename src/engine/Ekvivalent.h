// Equivalent level at the receiver of one track segment, integrated over the
// segment's angle of view.
#pragma once

#include "core/ProjektRec.h"
#include "engine/Berakningstillstand.h"
#include "engine/Termer.h"

namespace skenbrus {

class Punktlager;
class Sparning;

// Receives every evaluated point of a segment: its position along the track
// (or arc), horizontal distance, weight and switch term. For checking the
// integration from outside; the calculation itself passes none.
struct PunktObservator {
    virtual void punkt(double pos, double r, double w, double dLCv) = 0;
    virtual ~PunktObservator() = default;
};

// s: segment 1..8; LwStracka: band emission per metre and day; Lp: running
// energy sum the segment's points are added to (the driver passes 0); dLc:
// track-bed correction; LpSum: band levels summed over the points; S: the
// segment step in metres (1 or more). Curved segments store their geometry in
// bt and set bt.BerakningsFel when they cannot be calculated.
void EkvNivaStracka(const ProjektRec& p, int s, const Band& LwStracka, double& Lp, double dLc,
                    Band& LpSum, int S, BerakningsTillstand& bt, Sparning* sp = nullptr,
                    PunktObservator* observator = nullptr);

// The same for a caller that has no use for the band levels LpSum: they are
// summed only for the trace. lager: the terms of the segment's points are
// read from it where an earlier run of the same geometry kept them, and the
// others kept in it (null for none; the trace works every term out).
void EkvNivaStracka(const ProjektRec& p, int s, const Band& LwStracka, double& Lp, double dLc, int S,
                    BerakningsTillstand& bt, Sparning* sp, Punktlager* lager);

// Radians from whole degrees, rounded to Single as the geometry requires.
double RadianerEnkel(double grader);

}  // namespace skenbrus
