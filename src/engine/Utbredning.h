// The propagation terms of one octave band for one source point, in the one
// order both the equivalent and the maximum level use.
#pragma once

#include "core/ProjektRec.h"

namespace skenbrus {

class Sparning;

struct BandTermer {
    double dLd = 0;  // distance
    double dLa = 0;  // air absorption
    double dLs = 0;  // screen
    double dLg = 0;  // ground
};

// Terms of band b for a source point of segment s at horizontal distance r
// from the receiver; lref is the segment's reference distance (perpendicular
// distance, or start distance of a curve). The screen comes first: it gives
// the length of the sound path and leaves He, the crest height the ground
// term uses (He is carried in and out, as the screen term leaves it). The
// distance and air-absorption terms are taken over the path, or, with
// rakLinje, over the straight line from the source height to the receiver.
// Writes the term trace lines when the trace is on (sp may be null).
void BandUtbredning(const ProjektRec& p, int s, int b, float lref, double r, double& He,
                    BandTermer& t, Sparning* sp, bool rakLinje = false);

}  // namespace skenbrus
