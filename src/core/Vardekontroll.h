// The value gate: whether a record can be used safely and calculated.
// Two levels: the structure (counts and indexes inside their arrays, texts
// inside their fields, finite numbers, codes inside their lists), which the
// file read and the JSON reader demand, and the plausible ranges of every
// number that enters the calculation, which only the calculation demands, so
// that a project with a typing mistake still opens and can be corrected.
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

// The first reason the record cannot be used safely; nothing when it can.
// The facade insulation is checked when inneniva is true; without inneniva,
// when the record has the indoor level chosen.
std::optional<Vardefelet> ForstaStrukturfel(const ProjektRec& p,
                                            std::optional<bool> inneniva = std::nullopt);

// The first reason the record cannot be calculated: a structural fault or a
// number outside its plausible range. Fields whose 0 means "not given" pass
// with 0; the completeness test reports them. The messages of the functions
// below write a number that is not whole with the decimal separator
// decimal: the desktop program passes its own, the tool keeps the comma.
std::optional<Vardefelet> ForstaVardefel(const ProjektRec& p,
                                         std::optional<bool> inneniva = std::nullopt, char decimal = ',');

// A receiver height (metres above the ground) outside the range the
// calculation takes: the message, or nothing when it may be calculated.
std::optional<std::string> KontrolleraMottagarHojd(double h, char decimal = ',');
// The refusal of a screen crest height as the value check gives it; nothing
// when the calculation takes it.
std::optional<std::string> KontrolleraSkarmKronHojd(double h, char decimal = ',');

// The text of ForstaVardefel.
std::optional<std::string> Vardefel(const ProjektRec& p, std::optional<bool> inneniva = std::nullopt,
                                    char decimal = ',');

// The same ranges for one typed value, before it is stored: the message
// refusing v in row rad of train t (rows 1 to 3) or segment s (rows 6 to 9),
// or nothing when v may be stored. Other rows are not judged here.
std::optional<std::string> KontrolleraTagVarde(int rad, int t, double v, char decimal = ',');
std::optional<std::string> KontrolleraDelstrackaVarde(int rad, int s, double v, char decimal = ',');

// The plausible ranges. No real project comes near a bound; each keeps the
// arithmetic of the calculation exact and its running time short.
namespace grans {
inline constexpr double TagLangdMax = 10'000'000;    // m per day: 1000 trains of 10 km
inline constexpr double MaxTagLangdMax = 2'000;      // m: Nordic trains stay below 1 km; keeps the worst case short
inline constexpr double HastighetMax = 500;          // km/h
inline constexpr double AvstandMin = 1;              // m from the track centre
inline constexpr double AvstandMax = 100'000;        // m: 100 km
inline constexpr double RadieMin = 10;               // m
inline constexpr double RadieMax = 100'000;          // m: well below where the curve loses precision
inline constexpr double HojdMax = 1'000;             // m, ground levels and receiver height
inline constexpr double MottagarHojdMin = 0.1;       // m above the ground
inline constexpr double SkarmHojdMax = 100;          // m above the ground at the screen
inline constexpr double FasadAvstandMax = 1'000;     // m
inline constexpr double FasadisoleringMin = -100;    // dB, negative for a reduction: Rw 100
inline constexpr double FasadisoleringMax = 50;      // dB: an open facade, a window of 10000 m2
}  // namespace grans

inline constexpr const char* FasadisoleringFelText =
    "Fasadisoleringen kan inte beräknas. Ange fönsteryta och ljudabsorption större än 0 för "
    "innenivån.";

}  // namespace skenbrus
