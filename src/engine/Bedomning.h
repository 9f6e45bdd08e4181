// The verdict: a calculation judged against a set of guideline values, per
// receiver height, and the sound reduction a window needs for the indoor
// limits. The same verdict serves the result page, the summary of a study,
// the tool, the export and the report.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/ProjektRec.h"
#include "core/Riktvarden.h"
#include "engine/Helberakning.h"

namespace skenbrus {

// The facade insulation of a room's windows: 10·lg(Fonsteryta/Ljudabsorption)
// + 6 − Rw in single precision (lg of a negative ratio taken as 0). Not a
// finite number when the room's data cannot give one (an area of 0).
float BeraknaFasadisolering(float fonsteryta, float ljudabsorption, int rw);

// The window data of a project.
struct Fonsterdata {
    float fonsteryta = 2;
    float ljudabsorption = 10;
    int rw = 29;
};
Fonsterdata FonsterdataAv(const ProjektRec& p);

// The smallest and largest window sound reduction the requirement considers.
inline constexpr int MinFonsterRw = 0;
inline constexpr int MaxFonsterRw = 99;

// One guideline row judged: the level compared with the limit, whole dB.
struct Bedomningsrad {
    Riktvardesrad rad;
    std::optional<int> niva;  // none when it cannot be worked out (no calculation, no window data)

    bool bedomd() const { return niva.has_value(); }
    bool uppfyllt() const { return niva && *niva <= rad.grans; }
    // dB above the limit; 0 when met or not judged.
    int overskridande() const { return niva && *niva > rad.grans ? *niva - rad.grans : 0; }
    // "uppfyllt", "överskrids med 3 dB", or "" when not judged.
    std::string Text() const;
    bool operator==(const Bedomningsrad&) const = default;
};

// The window requirement: the smallest whole Rw from 0 to 99 at which every
// indoor row is met, and the row that asks for it.
struct Fonsterkrav {
    bool harInomhus = false;       // the set has indoor rows: there is a requirement
    bool berakningsbart = false;   // levels and window data allow it
    std::optional<int> rw;         // none when no Rw up to 99 meets the rows
    std::optional<Riktvardesrad> styrs;
    int projektetsRw = 0;

    // "Krav på fönstrets ljudreduktion: Rw ≥ 34 dB (styrs av Max. inomhus 45 dBA)",
    // or that no Rw up to 99 dB suffices; empty without indoor rows.
    std::string Text() const;
    // "Fönstrens Rw 29 dB räcker." / "... räcker inte."; empty without a requirement.
    std::string ProjektetsText() const;
    bool operator==(const Fonsterkrav&) const = default;
};

struct Bedomning {
    double hojd = 0;
    bool egenHojd = false;
    bool beraknad = false;
    std::string fel;  // why the height has no levels, or why indoor rows cannot be judged; one line
    std::vector<Bedomningsrad> rader;  // the set's rows in its order
    Fonsterkrav fonster;

    // Every row judged and met.
    bool uppfyllt() const;
    // The largest exceedance over the judged rows.
    int storstaOverskridande() const;
    // The summary's cell: "uppfyllt", "+3 dB", or "" when some row could not be judged.
    std::string Kort() const;
    bool operator==(const Bedomning&) const = default;
};

// The verdict of a run's free-field levels ekv (ResEkv) and max (ResMax).
// Outdoor rows take the free-field value as the result page shows it (whole
// dB); indoor rows the indoor value of the result row (free field plus the
// window data's facade insulation, rounded, never below 0).
Bedomning Bedom(const Riktvarden& r, float ekv, float max, const Fonsterdata& f);
// A height that has no levels: every row unjudged, with the reason.
Bedomning EjBedomd(const Riktvarden& r, const Fonsterdata& f, std::string fel);

// The verdict of each run of a list of heights; a height without results
// unjudged, with its reason.
std::vector<Bedomning> BedomHojder(const Riktvarden& r, const std::vector<HojdResultat>& hojder, const Fonsterdata& f);
// The verdict of each receiver height of a calculation: every height of its
// list (the own height among them), or the own height alone without a list.
// Empty when the calculation itself was refused.
std::vector<Bedomning> BedomBerakning(const Riktvarden& r, const Helberakning& k);

// The verdict of a height as lines of tab-separated text, as the result
// export writes them after its table: a heading, one line per row with
// its level, limit and verdict per height, the window requirement.
std::string BedomningText(const Riktvarden& r, const std::vector<Bedomning>& b, char decimal);

}  // namespace skenbrus
