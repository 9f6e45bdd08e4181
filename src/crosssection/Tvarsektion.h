// The terrain cross-section of a segment: profile points from the track centre
// out to the receiver, an optional screen standing on the profile, the editing
// rules that keep the profile in order, and the quantities derived from it
// (direction factors, effective screen heights, ground level at the screen,
// mean height of the middle part, line-of-sight verdict).
//
// The profile itself lives in the project record; the model keeps only the
// display state of the cross-section window. Every operation takes the record
// it works on. Operations that use the displayed distances work on the model's
// current segment. The quantities the calculation needs are free functions of
// engine/Profil.h; the members of the same names apply them to the model.
#pragma once

#include <string_view>

#include "core/ProjektRec.h"
#include "engine/Profil.h"

namespace skenbrus {

inline constexpr std::string_view BrytpunktAvvisadText =
    "Brytpunktens avstånd är större än mottagarens!";
inline constexpr std::string_view TvarsektionFullText =
    "Tvärsektionen kan inte ha fler än 33 punkter!";

// Outcome of adding a breakpoint.
enum class NyPunkt {
    Infogad,    // a new point was inserted
    HojdAndrad, // a point at the same displayed distance (to 0.1 m) got the new height
    Avvisad,    // distance 0 or at/beyond the receiver: BrytpunktAvvisadText
    Full,       // the profile already has 33 points: TvarsektionFullText
};

// Calculation line along which the profile is shown (BerLinje).
enum BerLinjeVal : int {
    LinjeVinkelratt = 0,
    LinjeEkvivalent = 1,
    LinjeMax = 2,
    LinjeStart = 3,
    LinjeSlut = 4,
};

// The calculation line segment s is shown along: the record's when it fits
// the segment's shape (perpendicular, equivalent or maximum for a straight
// segment, start or end for a curved one), otherwise perpendicular or start.
int PassandeBerLinje(const ProjektRec& p, int s);

class TvarsektionsModell {
public:
    // Display state of the cross-section window.
    Enkel EkvFaktor = 1.0f;
    Enkel MaxFaktor = 1.0f;
    Enkel Skala = 1.0f;
    Falt1<Enkel, 33> VisAvst{};
    Falt1<Enkel, 8> VisSkarmAvst{};
    Enkel MedelHojdMellan = 0.0f;
    int SiktStatus = 0;

    // The segment the window shows; 1..8, other values are ignored.
    int Delstracka() const { return delstracka_; }
    void ValjDelstracka(int s);

    // Number of profile points of segment s, kept within 1..33 whatever the
    // record holds.
    static int Antal(const ProjektRec& p, int s);

    // Direction factors of the equivalent-level and maximum-level calculation
    // lines from the angle range of segment s.
    void RFaktor(const ProjektRec& p, int s);
    void RFaktor(const ProjektRec& p) { RFaktor(p, delstracka_); }
    void outRFaktor(double& efak, double& mfak) const;

    // Effective screen heights of segment col for direction factor faktor;
    // min gets the smaller, max the larger. Both 0 without a receiver distance.
    static void SkarmEffekt(const ProjektRec& p, int col, double faktor, double& min,
                            double& max);

    // Ground height at the screen of segment s from the profile; a screen
    // standing before point 1 is removed. Nothing happens without a screen.
    static void BeraknaSkarmMarkHojd(ProjektRec& p, int s);

    // Mean ground height of the middle part into MedelHojdMellan; 0 when there
    // is no middle part.
    void BeraknaMedelHojd(const ProjektRec& p);

    // The drawing's pixel mapping of the current segment.
    Profilbild Bild(const ProjektRec& p) const;
    // Line-of-sight verdict on the drawing's pixel grid into SiktStatus:
    // 0 clear, 1 above source–crest, 2 above crest–receiver, 3 above
    // source–receiver with an ineffective screen, 4 above source–receiver
    // without a screen.
    int Siktkontroll(const ProjektRec& p);

    // What the drawing works out from the profile before it is drawn, by the
    // window and the report alike: the line of sight and the mean heights.
    // The record's own derived values (the receiver point's distance, the
    // ground heights, the screen's ground height) come from HarledVarden.
    void Harled(const ProjektRec& p);

    // Profile edits on the current segment. Distances are displayed-frame
    // values. An accepted insert or move recomputes VisAvst for all 33
    // entries, a deletion for points 1..N (UppdateraVisning).
    NyPunkt NyBrytpunkt(ProjektRec& p, Enkel a, Enkel h);
    // Deletes breakpoint pt; the track-centre and receiver points stay.
    bool TaBortBrytpunkt(ProjektRec& p, int pt);
    // Gives point pt the displayed distance v; false when refused.
    bool FlyttaPunkt(ProjektRec& p, int pt, Enkel v);
    // The same for a paste into an active cell editor: a point that keeps its
    // place gets its stored distance rounded to 0.1 m.
    bool FlyttaPunktTiondel(ProjektRec& p, int pt, Enkel v);

    // Chooses the calculation line of the current segment and its scale.
    void ValjBerLinje(ProjektRec& p, int linje);
    // Prepares the model for showing segment s along its calculation line
    // (BerLinje): direction factors of a straight segment, the line's scale,
    // the displayed distances. The record is not changed.
    void Oppna(const ProjektRec& p, int s);

    // Displayed distances of points 1..N and of the screen.
    void UppdateraVisning(const ProjektRec& p);
    // Displayed distances of all 33 entries.
    void UppdateraVisAvstAlla(const ProjektRec& p);

    // Skala, or 1 should it have been set to 0 or a value that is not finite.
    Enkel skala() const;

private:
    int delstracka_ = 1;

    bool flytta(ProjektRec& p, int pt, Enkel v, bool tiondel);
    // The scale of calculation line linje; false for no line.
    bool sattSkala(const ProjektRec& p, int linje);
    // A displayed distance in the perpendicular frame.
    Enkel tillRam(Enkel v) const;
};

}  // namespace skenbrus
