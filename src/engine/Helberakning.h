// A whole calculation of a project as the calculation button, the
// command-line tool, the exports and the report take it: the checks before a
// run, the run at the project's own receiver height, the runs at a list of
// further heights, and the rows of the total result table. Everything they
// show comes from here.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/ProjektRec.h"
#include "engine/Berakning.h"
#include "engine/Berakningstillstand.h"
#include "engine/Forberedelse.h"
#include "engine/Hojder.h"

namespace skenbrus {

class Sparning;
class Termlager;

// One row of the total result table: the free-field values, or the indoor or
// facade values of an option; whole dB except the free-field maximum.
struct ResultatRad {
    enum class Slag { Frifalt, Inomhus, Fasad };
    Slag slag = Slag::Frifalt;
    std::string etikett;
    float ekv = 0, max = 0, maxSamv = 0;
    bool operator==(const ResultatRad&) const = default;
};

struct HelberakningsVal {
    int segmentLangd = 1;          // integration step, metres
    bool fasadKorrektion = false;  // the facade-reflection option
    bool inneniva = false;         // the indoor-level option
    char decimal = ',';            // for the row texts
    char meddelandeDecimal = ',';  // for the numbers of a refusal's message
    Sparning* sparning = nullptr;  // trace files of the run at the own height; null for none
    // Receiver heights for the table "Nivå per mottagarhöjd"; empty for none.
    // The project's own height is calculated in any case and joins the
    // table (where the list leaves it out, in its place by height).
    std::vector<double> hojder;
    std::function<void()> borjar;                      // the checks passed: the run starts
    std::function<void(int)> framsteg;                 // percent of the run at the own height
    std::function<void(int klara, int antal)> hojderKlara;  // heights of the list finished
    int tradar = 0;                                    // runs of the list at a time; 0: one per core
    // The run at the own height may spread its tracks over the cores (off
    // when the caller keeps them busy with runs of its own).
    bool parallellt = true;
    // The run at the own height keeps its propagation terms here for a later
    // calculation of the same geometry, and reads those an earlier one kept
    // (BerakningsVal::termlager); null for none.
    Termlager* termlager = nullptr;
};

struct Helberakning {
    enum class Status {
        Klar,         // results to show
        Undanhallen,  // calculated, but some segment could not be: no results to show
        Vagrad,       // refused before the run (vagran or the run's own refusal)
        Avbruten,     // ended by an error (a trace file): u.fel
    };
    Status status = Status::Vagrad;
    // Why the project may not be calculated (checks before the run, or the
    // run's own refusal); nothing when it ran.
    std::optional<Vagran> vagran;
    ProjektRec projekt{};   // the record calculated, with what the run wrote laid over it
    double hojd = 0;        // the project's own receiver height
    BerakningsTillstand bt{};  // the run at the own height
    BerakningsUtfall u{};
    std::vector<ResultatRad> rader;  // the total result table; empty without results
    // With a list of heights: one run per height in the list's order, the
    // own height marked (egen) and, when the list leaves it out, added
    // (tillagd). Empty without a list.
    std::vector<HojdResultat> hojder;
    int segmentLangd = 1;
    bool fasad = false;
    bool inneniva = false;

    bool harResultat() const { return status == Status::Klar; }
    // Columns of the total table, the label included (3, or 4 with the
    // column of simultaneous trains).
    int kolumner() const { return u.resultatKolumner; }
    int antalSpar() const { return u.antalSpar; }
};

// The rows of the total result table of a run made with the indoor option
// inneniva: free field, then the indoor row and the facade row the run made.
std::vector<ResultatRad> ResultatRader(const BerakningsTillstand& bt, const BerakningsUtfall& u, bool inneniva);

// Checks and calculates p (its own receiver height, MottagarHojd[1]) with
// the options, then every further height of val.hojder. A refusal at the own
// height refuses the whole calculation; a further height that cannot be
// calculated carries the reason on its row.
Helberakning KorProjekt(const ProjektRec& p, const HelberakningsVal& val);

// The table "Nivå per mottagarhöjd" of a calculation (empty without a list).
NivaPerHojd HojdTabell(const Helberakning& k);

}  // namespace skenbrus
