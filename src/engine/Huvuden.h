// Header lines that describe one segment in the calculation trace.
#pragma once

#include <string>
#include <vector>

#include "core/ProjektRec.h"

namespace skenbrus {

// The lines that describe segment s: shape, angle range, distances, ground
// types, track-bed correction and the facade-reflection flag, closed by an
// empty line. Single values are written in general format with up to 15
// significant digits and the decimal separator decimal; whole numbers plainly.
// The maximum-level trace uses the lines without the closing empty one.
std::vector<std::string> SegmentHuvudRader(const ProjektRec& p, int s, char decimal = ',');

}  // namespace skenbrus
