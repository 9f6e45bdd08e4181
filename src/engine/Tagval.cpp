/*
 * Rejects a position outside the catalogue of the train's nationality before anything is written,
 * then stores it and applies HardKallmark for a hard type.
 */
#include "engine/Tagval.h"

#include "core/Katalogstorlek.h"
#include "core/Tabellregler.h"
#include "engine/Katalog.h"

namespace skenbrus {

bool ValjTagTyp(ProjektRec& p, int t, int pos) {
    const int nat = p.Nationalitet[t];
    if (pos < 0 || pos >= AntalTagTyper(nat)) return false;
    p.TagTyp[t] = pos;
    TagTypRec typ;
    HamtaTagTyp(nat, pos, typ);
    if (typ.Hard) HardKallmark(p, t);
    return true;
}

}  // namespace skenbrus
