// The three texts the result page puts on the clipboard for a spreadsheet:
// the results, the train data and the segment data. Tab-separated cells,
// lines ended by CR LF, UTF-8, numbers with the given decimal separator.
// The command-line tool writes the same texts.
#pragma once

#include <string>
#include <vector>

#include "core/ProjektRec.h"
#include "engine/Berakningstillstand.h"

namespace skenbrus {

struct Helberakning;

// "RESULTAT": the equivalent-level block, the maximum-level block and, when
// the last segment lies on track 2 or higher, the block of simultaneous
// trains; each with the free-field line and the indoor and facade lines of
// the calculation's result rows.
std::string ExportResultat(const Helberakning& k);
// The lines that follow the results when several receiver heights were
// calculated: an empty line, "Nivå per mottagarhöjd", the column headings
// and one line per height (a height that was not calculated carries the
// reason). Empty without a list of heights.
std::string ExportHojder(const Helberakning& k, char decimal);
// "TÅGDATA": one column per train.
std::string ExportTagdata(const ProjektRec& p);
// "STRÄCKDATA": one column per segment, with the rows of curved segments,
// cross-sections and screens only when some segment has them.
std::string ExportStrackdata(const ProjektRec& p, const BerakningsTillstand& bt, char decimal);

// The name of train u's type; empty for a type outside its catalogue (a
// damaged file). The exports and the report show it.
std::string TagetsTypnamn(const ProjektRec& p, int u);
// The tracks among 1..spar that train u runs on, separated by commas ("1,3").
std::string TagetsSpar(const ProjektRec& p, int u, int spar);

// Number formats of the exports: general with at most 7 significant digits,
// and fixed with one decimal (exponent form beyond 4 significant digits).
std::string ExportG7(double x, char decimal);
std::string ExportF1(double x, char decimal);

}  // namespace skenbrus
