/*
 * Picks the height table's optional columns from the record, with the segment count held to index
 * 1 to 8.
 */
#include "engine/Hojdtabell.h"

#include <algorithm>

namespace skenbrus {

NivaPerHojd HojdTabellFor(const ProjektRec& p, const std::vector<HojdResultat>& r) {
    const int antalDel = std::clamp(p.AntalDelstrackor, 1, 8);
    return NivaPerHojdTabell(r, p.InnenivaVald == 1, p.FasadKorrektion == 1, p.Spar[antalDel] > 1);
}

}  // namespace skenbrus
