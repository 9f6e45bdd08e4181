// The texts the program shows for the coded choices of a project: a
// segment's shape, its track-bed correction and its screen type, a train's
// nationality, and the train types the status line names for a country.
// Where the tables, the export, the trace files, the report and the
// command-line tool print a choice differently, the variants stand side by
// side in one row of the table, so that a choice has its texts in one place.
#pragma once

#include <string_view>

namespace skenbrus {

// Which of a choice's texts is meant.
enum class Etikettform {
    Lista,     // the segment table's lists
    Export,    // the clipboard export of the segment data
    Rapport,   // the report's segment table
    Sparning,  // the header lines of the equivalent-level trace
    Verktyg,   // the command-line tool's text listing
};

// Shape of a segment, StrackForm 0 straight, 1 convex, 2 concave: "Rak" in
// the list, the trace and the tool, "Rakt" in the export and the report.
std::string_view FormEtikett(int form, Etikettform variant = Etikettform::Lista);
// Track-bed correction, Bankorrektion 0..3: "Bro u bal" in the list, the
// report and the tool, "Bro utan ballast" in the export, "Bro utan ballast
// (6dB)" in the trace (where 1 is "Räl med skarv (3dB)").
std::string_view BankEtikett(int bank, Etikettform variant = Etikettform::Lista);
// Screen type, SkarmTyp 0 none, 1 absorbing, 2 reflecting: "Nej",
// "Absorb.", "Reflekt." ("Ingen" for 0 in the tool).
std::string_view SkarmEtikett(int typ, Etikettform variant = Etikettform::Lista);
// Nationality of a train (the catalogue it takes its type from), 0..2:
// "Norskt", "Svenskt", "Finskt".
std::string_view NationalitetEtikett(int nationalitet);
// The train-type row's status text for the program's country 0..2 (the
// common types of that country's catalogue).
std::string_view TagTypStatus(int land);

// Number of entries of each choice; every function above gives an empty
// text outside 0..count - 1.
inline constexpr int AntalFormer = 3;
inline constexpr int AntalBankorrektioner = 4;
inline constexpr int AntalSkarmTyper = 3;
inline constexpr int AntalNationaliteter = 3;

}  // namespace skenbrus
