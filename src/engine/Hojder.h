// Several receiver heights in one calculation (the floors of a facade): one
// whole run per height, each exactly the run of the project with that height,
// side by side on every core.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/ProjektRec.h"
#include "engine/Berakning.h"
#include "engine/Berakningstillstand.h"

namespace skenbrus {

// Lays the receiver height h on every segment as the main window's height
// field does: a height of 0 or less keeps the height of segment 1. One
// beyond single precision or not a number is laid on as infinity or NaN,
// which the value check refuses.
void SattMottagarHojd(ProjektRec& p, double h);

// One height's run: its own calculation state and outcome. A run the line of
// sight refuses has Status::Vagrad and the refusal's text in u.meddelanden.
struct HojdResultat {
    double hojd = 0;
    bool egen = false;     // the project's own receiver height
    bool tillagd = false;  // the own height, which the list of heights left out
    BerakningsTillstand bt{};
    BerakningsUtfall u{};
};

struct HojdKorning {
    int tradar = 0;  // runs at a time; 0 for one per core
    // Called on the calling thread each time a run has finished, with the
    // number finished so far and the number of heights.
    std::function<void(int klara, int antal)> klar;
};

// Runs Berakna once per height on a copy of p carrying that height. The
// results come in the order of hojder whatever order the runs finish in.
// Only the first height's run writes trace files (val.sparning) and reports
// percent progress when there is one height; with several, progress counts
// heights through k.klar.
std::vector<HojdResultat> BeraknaHojder(const ProjektRec& p, const std::vector<double>& hojder,
                                        const BerakningsVal& val, const HojdKorning& k = {});

// The first refusal text of a run that did not calculate, or empty.
std::string VagranText(const BerakningsUtfall& u);

// The height's run calculated and shows results.
bool HarResultat(const HojdResultat& h);
// Why the height has no results (its refusal, or the withheld results), or
// empty when it has them.
std::string HojdFel(const HojdResultat& h);

}  // namespace skenbrus

namespace skenbrus {

// The table "Nivå per mottagarhöjd": one row per height with the free-field
// levels and, with the options, the indoor and facade levels, whole dB.
struct NivaPerHojd {
    struct Rad {
        double hojd = 0;
        bool egen = false;                // the project's own receiver height
        bool beraknad = false;            // the run gave results
        std::vector<std::string> varden;  // one per column after the height; empty when not calculated
        std::string fel;                  // why not, on one line
    };
    std::vector<std::string> rubriker;  // the column headings, the height first
    std::vector<Rad> rader;
};

// samv: the column of simultaneous trains is shown (more than one track).
NivaPerHojd NivaPerHojdTabell(const std::vector<HojdResultat>& r, bool inneniva, bool fasad, bool samv);

// The index of the first height with results to show, or -1.
int ForstaBeraknade(const std::vector<HojdResultat>& r);

// A height as it is shown: with one decimal when that holds it ("2,0"),
// otherwise the shortest form with at most 7 significant digits.
std::string HojdText(double h, char decimal);

}  // namespace skenbrus
