// Ground correction of one octave band for one source point: the source,
// middle and receiver zones of the path, each with its ground factor.
#pragma once

#include "core/ProjektRec.h"

namespace skenbrus {

class Sparning;

// The heights and the middle-zone factor that the band functions of the
// ground correction use, after the screen lift and the referral of the
// heights to the mean ground of the middle zone.
struct MarkHojder {
    double hs = 0;    // source height
    double hr = 0;    // receiver height
    double dp = 0;    // slant distance from track ground to receiver ground
    double q = 0;     // middle-zone factor, 0..1
    double Gmid = 0;  // ground height midway between track and receiver
    double Hm = 0;    // mean ground height of the middle zone (0 without a profile)
};

// Heights of the ground correction of segment s in band b for a source point at
// horizontal distance r; arguments as for MarkKorr. Gives all zeros when b is
// outside 1..7 or r is not above 0.
MarkHojder MarkHojd(const ProjektRec& p, int s, int b, double r, double Zg, double Cm,
                    double Bh, double He);

// Ground correction dLg (dB) of segment s in band b for a source point at
// horizontal distance r. Zg: ground height at the track; Cm: ground height at
// the receiver; Bh: receiver height above its ground; Gs, Gr, Gm: ground
// factors of the source, receiver and middle zones; He: screen crest above
// the bent ray (from SkarmKorr). Writes its trace lines when the trace is on
// (sp may be null).
void MarkKorr(const ProjektRec& p, int s, int b, double& dLg, double r, double Zg, double Cm,
              double Bh, double Gs, double Gr, double Gm, double He, Sparning* sp = nullptr);

}  // namespace skenbrus
