// Completeness of a project's input and the value rules of the segment
// table, shared by the windows and the command-line tool.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/ProjektRec.h"

namespace skenbrus {

// A cell the completeness test points at.
struct Falt {
    enum class Tabell { Tag, Delstracka };
    Tabell tabell;
    int rad;     // table row, from 1
    int kolumn;  // train or segment number, from 1
    bool operator==(const Falt&) const = default;
};

struct KomplettResultat {
    bool komplett = true;
    // Every missing field visited, in order; the last one is where the focus
    // ends when the test is asked to go to the field.
    std::vector<Falt> saknade;
    // The incomplete segment; 0 when a train is incomplete or all is complete.
    int delstracka = 0;
};

// The first incomplete train (all its missing rows among 1 to 3, or its track
// row) or, when every train is complete, the first incomplete segment.
KomplettResultat Komplett(const ProjektRec& p);

// Row labels of the train table (rows 1..9) and the segment table (rows 1..15).
std::string TagRadEtikett(int rad);
std::string DelstrackaRadEtikett(int rad);

// Value rules of the segment table: the message refusing v for segment s, or
// nothing when v may be stored.
std::optional<std::string> KontrolleraVinkelFran(const ProjektRec& p, int s, int v);
std::optional<std::string> KontrolleraVinkelTill(const ProjektRec& p, int s, int v);
std::optional<std::string> KontrolleraVinkelrattAvstand(const ProjektRec& p, int s, float v);

// Applies the three rules to the stored values of every segment in use (for
// input that did not come through the table). Returns the first refusal,
// naming the segment and the row.
std::optional<std::string> KontrolleraDelstrackor(const ProjektRec& p);

// The same refusal with the cell it concerns.
struct DelstrackaFel {
    std::string text;  // as KontrolleraDelstrackor gives it
    Falt falt;         // segment table, the row and the segment
};
std::optional<DelstrackaFel> ForstaDelstrackaFel(const ProjektRec& p);

// Largest segment step the project allows: the smallest round(d / 2) over the
// segments whose receiver distance d is given; segment 1 replaces forra.
int SegmentLangdMax(const ProjektRec& p, int forra = 2);
// The step used: the stored setting kept between 1 and the largest step.
int SegmentLangdFranInstallning(const ProjektRec& p, int installning);

}  // namespace skenbrus
