// What the calculating commands (berakna, export, rapport) share: their
// options and one calculation run from a project file, refused as the
// calculation button refuses.
#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/Kommandon.h"
#include "core/ProjektRec.h"
#include "engine/Berakning.h"
#include "core/Installningsfil.h"
#include "core/Utredning.h"
#include "engine/Berakningstillstand.h"
#include "engine/Hojder.h"
#include "engine/Helberakning.h"
#include "engine/Utredningsberakning.h"

namespace skenbrus::cli {

struct BeraknaVal {
    std::vector<std::string> filer;
    bool json = false;
    std::optional<int> segmentLangd;
    std::optional<bool> fasad;
    std::optional<bool> inneniva;
    std::optional<char> decimal;
    bool sparning = false;
    std::vector<double> hojder;  // --hojder: receiver heights, each calculated in turn
    // The report's own options.
    std::optional<bool> tvarsektioner;
    std::string papper = "A4";
    bool liggande = false;
};

// The most heights --hojder takes.
inline constexpr std::size_t MaxAntalHojder = 1000;

// Options beyond those of the calculation that a command takes.
enum ValTillagg { IngaTillagg = 0, MedJson = 1, MedDecimal = 2, MedRapport = 4 };

// Reads the options into val. Nothing when the command goes on; otherwise
// the exit code (0 after the help text, 2 after a usage message).
std::optional<int> LasBeraknaVal(const Argument& arg, BeraknaVal& val, int tillagg, const std::string& hjalp,
                                 std::ostream& ut, std::ostream& err);

// Messages keep their line breaks, written the local way.
std::string Rader(std::string text);

// The user's decimal separator.
char SystemetsDecimal();

struct Kalkyl {
    // The calculation: its record (with what the run wrote), the run at the
    // project's own receiver height, its result rows and, with --hojder, the
    // run of every height (the own one marked, added where the list leaves
    // it out).
    Helberakning k{};
};

enum class KalkylStatus {
    Klar,         // results to show
    Undanhallen,  // calculated, but some segment (or some height of --hojder) could not be (message written)
    Vagrad,       // not read or not calculated (message written)
};

// Reads fil and calculates it with the options, as berakna does; inst gives
// the segment step and the trace switches the options leave open. With
// --hojder, one run per height besides the project's own; a height whose run
// was refused or withheld makes the status Undanhallen (its row says why).
// A refusal at the own height refuses the calculation.
KalkylStatus KorBerakning(const std::string& fil, const BeraknaVal& val, char decimal,
                          const BerakningsInstallningar& inst, Kalkyl& k, std::ostream& err);

// The object "berakna --json" writes for one run of fil; with hojd, the run
// at that height of --hojder (its MottagarHojd and Fel).
nlohmann::ordered_json ResultatJson(const std::string& fil, const ProjektRec& p, const BerakningsTillstand& bt,
                                    const BerakningsUtfall& u, int segmentLangd, const double* hojd = nullptr);

// ---- Studies ----

// The commands that take a study, as the refusals name them.
inline constexpr const char* UtredningsKommandon =
    "berakna, visa, skarm, rapport och export resultat tar en utredning";

// Refuses a study file given to a command that takes project files: the
// message, then the command's help. The exit code (2).
int VagraUtredning(const std::string& fil, const std::string& hjalp, std::ostream& err);

// Some file of the options is a study.
bool HarUtredning(const BeraknaVal& val);

// A study read for a calculation, with the options of its calculations.
struct Utredningskorning {
    std::string fil;
    Utredning utredning;
    UtredningsVal val;
    char decimal = ',';
};

// Checks the options of a calculating command given a study (it alone, no
// --hojder, no trace files), reads it and sets the options: those given,
// the others per point. Nothing when the calculation may go on; otherwise
// the exit code (2 after a usage message, 1 when the file cannot be read).
std::optional<int> ForberedUtredning(const BeraknaVal& val, char decimal, const std::string& hjalp,
                                     Utredningskorning& k, std::ostream& err);

// Calculates the study, handing each calculation to leverera in the order
// point, scenario, height; one that could not be made is told on err. The
// exit code: 0 when all were made, 1 otherwise.
int KorUtredningsfil(const Utredningskorning& k, const std::function<void(UtredningsRad&&)>& leverera,
                     std::ostream& err);

}  // namespace skenbrus::cli

namespace skenbrus::cli {

// The help text of "rapport".
extern const std::string RapportHjalp;

// Calculates fil for the texts and the report: true when there is something
// to write, with slutkod 1 when some height of --hojder has no results.
bool BeraknaForRapport(const std::string& fil, const BeraknaVal& val, char dec, Kalkyl& k, std::ostream& err,
                       int& slutkod);

struct SkarmVal;

// The options of "rapport": those of the calculation and the report in val,
// those of the screen-height scan in sv (for a project file only), checked
// as far as they can be before a file is read. Nothing when the command
// goes on; otherwise the exit code (0 after the help text, 2 after a usage
// message).
std::optional<int> LasRapportVal(const Argument& arg, BeraknaVal& val, SkarmVal& sv, std::ostream& ut,
                                 std::ostream& err);

// The options "rapport" refuses with a study: its points keep their own
// heights (--hojder) and its many runs write no trace files (--sparning).
// The exit code 2 after a usage message; nothing when the options hold.
std::optional<int> KontrolleraRapportVal(const BeraknaVal& val, std::ostream& err);

// A study and what its report shows: the summary of every point, scenario
// and height, and each point's own calculation.
struct UtredningsKalkyl {
    Utredning u;
    Sammanstallning t;
    std::vector<Helberakning> punkter;
};

// Reads and calculates the study fil for its report: true when the report
// can be written, with slutkod 1 when some calculation has no results (each
// one named in err).
bool BeraknaUtredningForRapport(const std::string& fil, const BeraknaVal& val, char dec, UtredningsKalkyl& k,
                                std::ostream& err, int& slutkod);

}  // namespace skenbrus::cli
