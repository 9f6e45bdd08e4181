// The choice of a train's type from the catalogue, with the rule it brings:
// a type that runs on hard ground makes the source part of the train's
// segments hard.
#pragma once

#include "core/ProjektRec.h"

namespace skenbrus {

// Train t takes entry pos of the catalogue of its nationality; when that
// entry runs on hard ground, every segment lying on one of the train's
// tracks gets hard source ground (HardKallmark). False, and nothing
// changed, when pos is not in the catalogue.
bool ValjTagTyp(ProjektRec& p, int t, int pos);

}  // namespace skenbrus
