// A whole calculation of a project: equivalent levels of every segment, the
// maximum levels, the facade and indoor variants.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/ProjektRec.h"
#include "engine/Berakningstillstand.h"
#include "engine/Profil.h"

namespace skenbrus {

class Sparning;
class Termlager;

inline constexpr const char* SiktlinjeVagranText =
    "Tvärsnittet bör räknas som skärmfall eftersom\r\n"
    "någon/några brytpunkter ligger ovanför siktlinjen!";

struct BerakningsVal {
    int segmentLangd = 1;          // integration step S, metres
    bool fasadKorrektion = false;  // the facade-reflection option is ticked
    bool inneniva = false;         // the indoor-level option is ticked
    char decimal = ',';            // the user's decimal separator, for the row texts
    Sparning* sparning = nullptr;  // trace files; null for none
    std::function<void(int)> framsteg;  // progress in percent
    // The maximum level keeps each element's propagation terms for the run;
    // off, it works every element out anew, to the same numbers.
    bool elementLager = true;
    // The maximum level works the tracks in parallel (without a trace); off,
    // one after the other. The numbers are the same.
    bool parallellt = true;
    // The propagation terms of the points and elements, kept for a later run
    // of the same geometry (the other scenarios of a study point at the same
    // floor) and read from an earlier one; null for none, and not used with
    // a trace. The numbers are the same. One run at a time.
    Termlager* termlager = nullptr;
};

// The screen effects a run computed for one segment.
struct SkarmEffektAndring {
    bool satt = false;  // the segment has a screen and the run computed its values
    Enkel EkvMin = 0, EkvMax = 0, MaxMin = 0, MaxMax = 0;
    bool operator==(const SkarmEffektAndring&) const = default;
};

// The record fields a run writes. The run works on its own copy of the record;
// the caller lays these over its record with TillampaAndringar.
struct PostAndringar {
    Falt1<SkarmEffektAndring, 8> skarmEffekt{};  // per segment
    bool fasadAvstandNollat = false;  // FasadAvstand set to 0 (the facade option is off)
    // The direction factors last computed, those of the last screened segment
    // whose angles differ; the cross-section model takes them. Nothing when no
    // screened segment gave factors.
    std::optional<Riktningsfaktorer> riktning;
};

struct BerakningsUtfall {
    enum class Status {
        Klar,      // ran to the end (the results may still be withheld, see visaResultat)
        Vagrad,    // refused before anything was changed
        Avbruten,  // ended by an error (a trace file could not be written)
    };
    Status status = Status::Klar;
    bool visaResultat = false;  // the result page may show the run
    int resultatRader = 2;      // rows of the total result table, heading included
    int resultatKolumner = 3;   // columns of the total result table, label included
    int antalSpar = 1;
    std::vector<Meddelande> meddelanden;  // what the run shows, in order
    std::string fel;                      // the error that ended or refused the run
    int vagradDelstracka = 0;  // the segment whose cross-section refused the run; 0 for none
    PostAndringar andringar;   // record fields the run wrote
};

// The facade-reflection correction for a facade distance in metres.
double FasadKorrektion(double avstand);

// Runs the calculation on a copy of p. Refuses (Status::Vagrad, nothing
// changed) a record the value gate refuses, with the reason in fel, and a
// project in which some segment's cross-section has terrain above the line of
// sight and no screen, with SiktlinjeVagranText in meddelanden. The record
// fields the run writes (the four screen-effect values of screened segments;
// FasadAvstand set to 0 with the facade option off) come back in andringar.
BerakningsUtfall Berakna(const ProjektRec& p, BerakningsTillstand& bt, const BerakningsVal& val);

// The indoor and facade rows of the result table from the free-field values
// and FasadKorr of bt, into rows 2 and 3 of bt by the options (the indoor row
// first). Returns the rows of the table, the heading included (2 to 4).
int SattVariantRader(BerakningsTillstand& bt, double fasadisolering, bool inneniva, bool fasad, char decimal);

// Lays the record fields a run wrote over p.
void TillampaAndringar(ProjektRec& p, const PostAndringar& a);

}  // namespace skenbrus
