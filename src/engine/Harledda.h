// The values of the record that follow from others: the profile's receiver
// point at the segment's receiver distance, the track and receiver ground
// heights from the profile's points, the ground height at a screen and the
// effective screen heights. Worked out in one place, after every edit of the project and
// after reading a project file, so that what is calculated, shown, printed
// and saved never depends on which window was opened.
#pragma once

#include <optional>

#include "core/ProjektRec.h"
#include "engine/Profil.h"

namespace skenbrus {

// Works out every derived value of the segments in use (1..AntalDelstrackor);
// the other segments keep what they hold. Running it twice changes nothing.
void HarledVarden(ProjektRec& p);

// The effective screen heights of every screened segment in use, with the
// direction factors of the segment's angles (a segment whose angles are equal
// takes those of the screened segment before it, at first 1). Returns the
// factors last computed; nothing when no screened segment gave factors.
std::optional<Riktningsfaktorer> BeraknaSkarmEffekter(ProjektRec& p);

}  // namespace skenbrus
