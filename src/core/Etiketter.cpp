/*
 * Turns the whole-number code of a choice into its fixed text by lookup in constant tables. Three
 * of the tables hold each text in five forms, with Etikettform as the column; the other two have
 * one form. The public functions pass their table to one of the two ur templates, which answer
 * with an empty text for a code outside the table. The returned views point at string literals and
 * stay valid for the whole run.
 */
#include "core/Etiketter.h"

#include <array>

namespace skenbrus {

namespace {

// One choice: its text in each of the forms of Etikettform, in that order.
using Rad = std::array<std::string_view, 5>;

// Lista, Export, Rapport, Sparning, Verktyg.
constexpr std::array<Rad, AntalFormer> Former = {{
    {"Rak", "Rakt", "Rakt", "Rak", "Rak"},
    {"Konvex", "Konvex", "Konvex", "Konvex", "Konvex"},
    {"Konkav", "Konkav", "Konkav", "Konkav", "Konkav"},
}};

// The row number is the code, so moving a row changes what existing codes show. Code 1 gives
// "Skarvar" in four forms and "Räl med skarv (3dB)" in column 3.
constexpr std::array<Rad, AntalBankorrektioner> Bankorrektioner = {{
    {"Nej", "Nej", "Nej", "Nej", "Nej"},
    {"Skarvar", "Skarvar", "Skarvar", "Räl med skarv (3dB)", "Skarvar"},
    {"Bro u bal", "Bro utan ballast", "Bro u bal", "Bro utan ballast (6dB)", "Bro u bal"},
    {"Bro m bal", "Bro med ballast", "Bro m bal", "Bro med ballast (3dB)", "Bro m bal"},
}};

constexpr std::array<Rad, AntalSkarmTyper> SkarmTyper = {{
    {"Nej", "Nej", "Nej", "Nej", "Ingen"},
    {"Absorb.", "Absorb.", "Absorb.", "Absorb.", "Absorb."},
    {"Reflekt.", "Reflekt.", "Reflekt.", "Reflekt.", "Reflekt."},
}};

constexpr std::array<std::string_view, AntalNationaliteter> Nationaliteter = {"Norskt", "Svenskt", "Finskt"};

constexpr std::array<std::string_view, 3> TagTypStatusTexter = {
    "Tågtyp (Fjärrgående Pass.tåg/Godståg/Lokaltåg BM65/InterCitytåg BM70/Lokaltåg BM69)",
    "Tågtyp (Snabbtåg X2/Pass.tåg/Pass.tåg Trä/Lokaltåg X10/Godståg Diesel/Godståg)",
    "TågTyp (Lokaltåg Sm/Pass.tåg Sr1/Godståg/Godståg med ryska vagnar)",
};

template <std::size_t N>
std::string_view ur(const std::array<Rad, N>& tabell, int i, Etikettform variant) {
    // Negative codes must be stopped before the cast, which would turn -1 into a huge index. Only
    // i is tested; variant must be one of the five forms.
    if (i < 0 || i >= static_cast<int>(N)) return {};
    return tabell[static_cast<std::size_t>(i)][static_cast<std::size_t>(variant)];
}

template <std::size_t N>
std::string_view ur(const std::array<std::string_view, N>& tabell, int i) {
    if (i < 0 || i >= static_cast<int>(N)) return {};
    return tabell[static_cast<std::size_t>(i)];
}

}  // namespace

std::string_view FormEtikett(int form, Etikettform variant) { return ur(Former, form, variant); }
std::string_view BankEtikett(int bank, Etikettform variant) { return ur(Bankorrektioner, bank, variant); }
std::string_view SkarmEtikett(int typ, Etikettform variant) { return ur(SkarmTyper, typ, variant); }
std::string_view NationalitetEtikett(int nationalitet) { return ur(Nationaliteter, nationalitet); }
std::string_view TagTypStatus(int land) { return ur(TagTypStatusTexter, land); }

}  // namespace skenbrus
