// The steps before a calculation, in the order the calculation button and the
// command-line tool take them: the value gate, the completeness test, the
// value rules of the segment table and the line of sight.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/Komplett.h"
#include "core/ProjektRec.h"
#include "engine/Berakningstillstand.h"

namespace skenbrus {

// Why a calculation may not start, and the field to go to.
struct Vagran {
    MeddelandeTyp typ;
    std::string text;          // UTF-8; the line-of-sight warning holds a CR LF
    std::optional<Falt> falt;  // where the focus goes; nothing when the reason has no cell
};

// The first reason the project cannot be calculated with the given indoor
// option and segment step; nothing when the calculation may run. A step of 0
// is not judged. A number of the value gate's messages that is not whole is
// written with decimal (the desktop program's own separator).
std::optional<Vagran> KontrolleraInforBerakning(const ProjektRec& p, bool inneniva, int segmentLangd = 0,
                                                char decimal = ',');

// The refusal of a segment step: below 1 m, or longer than half the smallest
// receiver distance (at least 1 m); nothing when it may be used.
std::optional<std::string> KontrolleraSegmentLangd(const ProjektRec& p, int segmentLangd);

// The missing fields of an incomplete project as one line: "Indata saknas: "
// followed by each field, separated by ", ".
std::string SaknasText(const KomplettResultat& k);

}  // namespace skenbrus
