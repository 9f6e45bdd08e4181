// The value gate: whether a record can be used safely, by the file read, the
// JSON reader and the calculation. It refuses counts and indexes outside their
// arrays, texts longer than their fields and numbers that are not finite; it
// does not judge whether a value is plausible.
#pragma once

#include <optional>
#include <string>

#include "core/Komplett.h"
#include "core/ProjektRec.h"

namespace skenbrus {

struct Vardefelet {
    std::string text;          // the reason as a sentence naming field and segment, UTF-8
    std::string nyckel;        // the record field with its indexes, e.g. "BPAvst[2][3]"
    std::optional<Falt> falt;  // the table cell of the field, where it has one
};

// The first reason the record cannot be calculated or used safely; nothing
// when it can. The facade insulation is checked when inneniva is true;
// without inneniva, when the record has the indoor level chosen.
std::optional<Vardefelet> ForstaVardefel(const ProjektRec& p,
                                         std::optional<bool> inneniva = std::nullopt);

// The text of ForstaVardefel.
std::optional<std::string> Vardefel(const ProjektRec& p, std::optional<bool> inneniva = std::nullopt);

inline constexpr const char* FasadisoleringFelText =
    "Fasadisoleringen kan inte beräknas. Ange fönsteryta och ljudabsorption större än 0 för "
    "innenivån.";

}  // namespace skenbrus
