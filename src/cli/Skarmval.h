// The options of the screen-height scan and the scan of one project file or
// study point, as "skarm" makes it and "rapport" adds to its report.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "cli/Kommandon.h"
#include "cli/Korning.h"
#include "engine/Skarmdimensionering.h"

namespace skenbrus::cli {

struct SkarmVal {
    std::optional<std::vector<int>> skarmar;
    std::optional<int> malEkv, malMax;
    double fran = 0, till = 6, steg = 0.1;
    std::optional<int> punkt;
    std::optional<std::string> scenario;
    bool givet = false;  // some option of the scan was given
};

// The options of the scan (--skarmar, --mal-ekv, --mal-max, --fran, --till,
// --steg and, with medUtredning, --punkt and --scenario) taken out of arg;
// the rest are left in rest for the options of the calculation. Nothing when
// the command goes on; otherwise the exit code (2, after the usage message
// and hjalp).
std::optional<int> LasSkarmVal(const Argument& arg, SkarmVal& val, Argument& rest, std::ostream& err,
                               const std::string& hjalp, bool medUtredning);

// The project scanned and what names it.
struct Skarmprojekt {
    ProjektRec p{};
    std::string punkt, scenario;  // with a study
    bool utredning = false;
    std::vector<double> hojder;  // the point's heights
    bool fasad = false, inneniva = false;
};

struct Skarmkalkyl {
    Skarmprojekt projekt;
    Skarmskanning skanning;
    int slutkod = 0;  // 1 when some receiver height could not be calculated at some crest height
};

// The request of the options alone: the segments, targets and crest heights.
SkarmBegaran SkarmBegaranAv(const SkarmVal& sv);
// The options of the scan checked before any file is read: --skarmar given,
// a target, a usable range and step. Nothing when they hold; otherwise the
// exit code 2 after the usage message and hjalp.
std::optional<int> KontrolleraSkarmVal(const SkarmVal& sv, const std::string& hjalp, std::ostream& err);

// Reads the project file fil (or the study's point under its scenario) and
// scans it with the options of sv and val (the receiver heights of --hojder,
// else the point's; the segment step, facade and indoor options as a
// calculation takes them). With varna, a warning about the settings file is
// written on err. Each receiver height that could not be calculated is told
// on err once per reason. Nothing when the scan was made; otherwise the exit
// code (2 after a usage message and hjalp, 1 when the file cannot be read or
// the project refuses the request).
std::optional<int> GorSkarm(const std::string& fil, const SkarmVal& sv, const BeraknaVal& val, char dec,
                            const std::string& hjalp, Skarmkalkyl& k, std::ostream& err, bool varna);

}  // namespace skenbrus::cli
