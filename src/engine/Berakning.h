// A whole calculation of a project: equivalent levels of every segment, the
// maximum levels, the facade and indoor variants.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/ProjektRec.h"
#include "engine/Berakningstillstand.h"

namespace skenbrus {

class Sparning;
class TvarsektionsModell;

inline constexpr const char* SiktlinjeVagranText =
    "Tvärsnittet bör räknas som skärmfall eftersom\r\n"
    "någon/några brytpunkter ligger ovanför siktlinjen!";

struct BerakningsVal {
    int segmentLangd = 1;          // integration step S, metres
    bool fasadKorrektion = false;  // the facade-reflection option is ticked
    bool inneniva = false;         // the indoor-level option is ticked
    int siktStatus = 0;            // line-of-sight verdict of the cross-section drawn last
    char decimal = ',';            // the user's decimal separator, for the row texts
    Sparning* sparning = nullptr;  // trace files; null for none
    std::function<void(int)> framsteg;  // progress in percent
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
    std::string fel;                      // the error that ended the run
};

// The facade-reflection correction for a facade distance in metres.
double FasadKorrektion(double avstand);

// Runs the calculation. Writes the four screen-effect values of screened
// segments into p and, with the facade option off, sets FasadAvstand to 0.
// tvs receives the direction factors of the last screened segment.
BerakningsUtfall Berakna(ProjektRec& p, BerakningsTillstand& bt, TvarsektionsModell& tvs,
                         const BerakningsVal& val);

}  // namespace skenbrus
