// What the calculating commands (berakna, export, rapport) share: their
// options and one calculation run from a project file, refused as the
// calculation button refuses.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "cli/Kommandon.h"
#include "core/ProjektRec.h"
#include "engine/Berakning.h"
#include "engine/Berakningstillstand.h"

namespace skenbrus {
class Installningar;
}

namespace skenbrus::cli {

struct BeraknaVal {
    std::vector<std::string> filer;
    bool json = false;
    std::optional<int> segmentLangd;
    std::optional<bool> fasad;
    std::optional<bool> inneniva;
    std::optional<char> decimal;
    bool sparning = false;
};

// Options beyond those of the calculation that a command takes.
enum ValTillagg { IngaTillagg = 0, MedJson = 1, MedDecimal = 2 };

// Reads the options into val. Nothing when the command goes on; otherwise
// the exit code (0 after the help text, 2 after a usage message).
std::optional<int> LasBeraknaVal(const Argument& arg, BeraknaVal& val, int tillagg, const std::string& hjalp,
                                 std::ostream& ut, std::ostream& err);

// Messages keep their line breaks, written the local way.
std::string Rader(std::string text);

// The user's decimal separator.
char SystemetsDecimal();

struct Kalkyl {
    ProjektRec p{};  // the record with what the run wrote laid over it
    BerakningsTillstand bt{};
    BerakningsUtfall u{};
    int segmentLangd = 1;
    bool fasad = false;
    bool inneniva = false;
};

enum class KalkylStatus {
    Klar,         // results to show
    Undanhallen,  // calculated, but some segment could not be: results withheld (message written)
    Vagrad,       // not read or not calculated (message written)
};

// Reads fil and calculates it with the options, as berakna does; inst gives
// the segment step and the trace switches the options leave open.
KalkylStatus KorBerakning(const std::string& fil, const BeraknaVal& val, char decimal,
                          const Installningar& inst, Kalkyl& k, std::ostream& err);

}  // namespace skenbrus::cli
