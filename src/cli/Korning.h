// What the calculating commands (berakna, export, rapport) share: their
// options and one calculation run from a project file, refused as the
// calculation button refuses.
#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/Kommandon.h"
#include "core/ProjektRec.h"
#include "engine/Berakning.h"
#include "core/Installningsfil.h"
#include "core/Riktvarden.h"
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
    // --riktvarden: the guideline values to judge against, read from their
    // name or file; none when not given.
    std::optional<Riktvarden> riktvarden;
    // The report's own options.
    std::optional<bool> tvarsektioner;
    std::string papper = "A4";
    bool liggande = false;
};

// The most heights --hojder takes.
inline constexpr std::size_t MaxAntalHojder = 1000;

// Options beyond those of the calculation that a command takes.
enum ValTillagg { IngaTillagg = 0, MedJson = 1, MedDecimal = 2, MedRapport = 4, MedRiktvarden = 8 };

// Reads the options into val. Nothing when the command goes on; otherwise
// the exit code (0 after the help text or the list of "--riktvarden lista",
// 2 after a usage message or an unknown set's name, 1 when a set file or a
// height cannot be used).
std::optional<int> LasBeraknaVal(const Argument& arg, BeraknaVal& val, int tillagg, const std::string& hjalp,
                                 std::ostream& ut, std::ostream& err);

// Messages keep their line breaks, written the local way.
std::string Rader(std::string text);

// The built-in guideline values as "--riktvarden lista" shows them: each
// set's name and title, its rows and its source.
std::string RiktvardesLista();

// A JSON array written element by element, each as soon as it is known, in
// exactly the form dump(2) gives the whole array.
class JsonLista {
public:
    explicit JsonLista(std::ostream& ut) : ut_(ut) {}
    void Lagg(const nlohmann::ordered_json& j) {
        std::string text = j.dump(2);
        // Line breaks inside a JSON text are always escaped: every one here
        // begins a line of the element.
        for (std::size_t i = 0; (i = text.find('\n', i)) != std::string::npos; i += 3) text.replace(i, 1, "\n  ");
        ut_ << (tom_ ? "[\n  " : ",\n  ") << text;
        ut_.flush();
        tom_ = false;
    }
    void Avsluta() { ut_ << (tom_ ? "[]" : "\n]") << "\n"; }

private:
    std::ostream& ut_;
    bool tom_ = true;
};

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
    "berakna, bedom, visa, skarm, rapport och export resultat tar en utredning";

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
    // The guideline values the summary is judged against: --riktvarden, or
    // the study's own choice; none for no verdict.
    std::optional<Riktvarden> riktvarden;
};

// The set a study is judged against by a command that judges it only when
// asked: the one given with --riktvarden, else the study's own choice.
const Riktvarden* UtredningensRiktvarden(const BeraknaVal& val, const Utredning& u);

// Reads and calculates the study fil for its report: true when the report
// can be written, with slutkod 1 when some calculation has no results (each
// one named in err).
bool BeraknaUtredningForRapport(const std::string& fil, const BeraknaVal& val, char dec, UtredningsKalkyl& k,
                                std::ostream& err, int& slutkod);

}  // namespace skenbrus::cli
