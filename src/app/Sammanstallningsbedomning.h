// The summary's verdict columns judged against another set of guideline
// values without calculating the study again: what the verdict needs of each
// calculation (its free-field levels and its window data) is kept beside the
// summary.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "core/Riktvarden.h"
#include "engine/Bedomning.h"
#include "engine/Utredningsberakning.h"

namespace skenbrus {

// What one calculation of the study left for the verdict.
struct Bedomningsunderlag {
    std::size_t punkt = 0;
    std::size_t hojdIndex = 0;
    std::size_t scenario = 0;
    float ekv = 0;  // ResEkv
    float max = 0;  // ResMax
    Fonsterdata fonster;
};

// Of a calculation with results; nothing for one without.
std::optional<Bedomningsunderlag> BedomningsunderlagAv(const UtredningsEnhet& e, const Helberakning& k);

// Lays the verdict against r over the summary t (its title and every row's
// verdict per scenario), as the summary built with r has it: a calculation
// without results stays unjudged.
void BedomSammanstallning(Sammanstallning& t, const std::vector<Bedomningsunderlag>& underlag, const Riktvarden& r);

}  // namespace skenbrus
