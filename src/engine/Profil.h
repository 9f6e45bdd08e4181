// What the calculation derives from a segment's cross-section: the direction
// factors of the two calculation lines, the effective screen heights, the
// ground level at the screen, the drawing's pixel mapping and the
// line-of-sight verdict. Free functions over the record, without display
// state; the cross-section window's model wraps them.
#pragma once

#include "core/ProjektRec.h"

namespace skenbrus {

inline constexpr int MaxPunkter = 33;

// Number of profile points of segment s, kept within 1..33 whatever the
// record holds.
int AntalProfilpunkter(const ProjektRec& p, int s);

// Direction factors of the equivalent-level and maximum-level calculation
// lines: |cos| of the angle between the normal and the line.
struct Riktningsfaktorer {
    Enkel ekv = 1.0f;
    Enkel max = 1.0f;
    bool operator==(const Riktningsfaktorer&) const = default;
};

// The factors of segment s from its angle range into f. Returns false and
// leaves f as it was when the angles are equal or s is not a segment.
bool BeraknaRiktningsfaktorer(const ProjektRec& p, int s, Riktningsfaktorer& f);

// Effective screen heights of segment s for direction factor faktor; min gets
// the smaller, max the larger. Both 0 without a receiver distance or for an s
// that is not a segment.
void SkarmEffekt(const ProjektRec& p, int s, double faktor, double& min, double& max);

// Ground height at the screen of segment s from the profile; a screen standing
// before point 1 is removed. Nothing happens without a screen.
void BeraknaSkarmMarkHojd(ProjektRec& p, int s);

// Mapping of the profile onto the 600 × 200 pixel drawing, with the heights
// and pixel positions of source, receiver and screen crest.
struct Profilbild {
    Enkel D = 0;      // receiver distance of the profile, m
    Enkel ymin = 0;   // lowest height shown, m
    Enkel ymax = 0;   // highest height shown, m
    Enkel Hsrc = 0;   // source height
    Enkel Hrcv = 0;   // receiver height
    Enkel Hs = 0;     // screen crest height
    Enkel Hlos = 0;   // height of the line of sight at the screen
    int ySrc = 0, yRcv = 0;
    int xScr = 0, yScr = 0;  // only with a screen
    bool Skarm = false;      // a screen exists
    bool SkarmEffektiv = false;  // the crest stands above the line of sight

    // Pixel column of distance a (track centre 50, receiver 550).
    int X(double a) const;
    // Pixel row of height h (ymin at 160, ymax at 60).
    int Y(double h) const;
};

// The drawing's pixel mapping of segment s as the record holds it.
Profilbild ProfilBild(const ProjektRec& p, int s);

// Line-of-sight verdict of segment s on the drawing's pixel grid: 0 clear,
// 1 above source–crest, 2 above crest–receiver, 3 above source–receiver with
// an ineffective screen, 4 above source–receiver without a screen.
int SiktStatusFor(const ProjektRec& p, int s);

// The first segment 1..AntalDelstrackor whose cross-section, prepared as the
// cross-section window opens it (receiver distance into the last point,
// ground at the screen derived from the profile), has terrain above the line
// of sight and no screen (verdict 4); 0 when there is none. The record itself
// is not changed.
int SiktlinjenBlockerar(const ProjektRec& p);

}  // namespace skenbrus
