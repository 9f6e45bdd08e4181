// The table "Nivå per mottagarhöjd" of a project's runs, with the columns of
// the options ticked in its record.
#pragma once

#include <vector>

#include "core/ProjektRec.h"
#include "engine/Hojder.h"

namespace skenbrus {

NivaPerHojd HojdTabellFor(const ProjektRec& p, const std::vector<HojdResultat>& r);

}  // namespace skenbrus
