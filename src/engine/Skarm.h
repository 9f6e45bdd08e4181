// Screen correction of one octave band for one source point, with the length
// of the sound path and the crest height that the ground correction uses.
#pragma once

#include "core/ProjektRec.h"

namespace skenbrus {

class Sparning;

// Screen correction of segment s in band b (centre frequency f Hz) for a
// source point at horizontal distance H from the receiver.
// L: reference distance from the track to the receiver; Zg: ground height at
// the track; F: distance from the track to the screen; Em: ground height at
// the screen; Dk: crest height above the screen's ground; Cm: ground height at
// the receiver; Bh: receiver height above its ground.
// Gives Vag, the length of the sound path; He, the crest height above the bent
// ray (left as it was on invalid input); dLs, the correction in dB (-20..0).
// Writes its trace lines when the trace is on (sp may be null).
void SkarmKorr(const ProjektRec& p, int s, int f, int b, float L, float H, float Zg, float F,
               float Em, float Dk, float Cm, float Bh, double& Vag, double& He, double& dLs,
               Sparning* sp = nullptr);

}  // namespace skenbrus
