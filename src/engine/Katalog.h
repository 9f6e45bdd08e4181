// Built-in train-type catalogue and the band emission of a train category.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "core/Katalogstorlek.h"
#include "core/ProjektRec.h"
#include "engine/Termer.h"

namespace skenbrus {

// Two coefficients per band: [b][1] the speed coefficient a_b, [b][2] the
// level constant b_b, both in dB.
using abtype = Falt1<Falt1<float, 2>, 7>;

struct TagTypRec {
    std::string_view Namn;  // UTF-8
    bool Diesel;
    std::string_view Drift;
    std::string_view Sliper;
    std::string_view Klass;
    bool Hard;
    abtype Ab;
};

// Raised when a catalogue index lies outside its table: the record's own
// index check, which ends the operation that asked. what() is "Assertion
// failure".
using AssertionFel = IndexFel;

// Copies entry index of the table of land into typ. Throws AssertionFel when
// index is not inside the table (negative included).
void HamtaTagTyp(int land, int index, TagTypRec& typ);
std::string TagTypNamn(int land, std::string_view separator);
bool DieselTag(const ProjektRec& p, int u);
Band LwEkv(const ProjektRec& p, int u);
Band LwMax(const ProjektRec& p, int u);

}  // namespace skenbrus
