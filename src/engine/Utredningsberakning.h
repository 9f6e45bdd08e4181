// The calculation of a study: every point under every scenario at every one of
// its receiver heights, each a whole calculation exactly as of the point's
// project with the scenario's changes and that height, side by side on every
// core; and the summary table of the results.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/Utredning.h"
#include "engine/Helberakning.h"

namespace skenbrus {

// One calculation of a study: point, scenario, receiver height.
struct UtredningsEnhet {
    std::size_t punkt = 0;
    std::size_t scenario = 0;
    std::size_t hojdIndex = 0;
    double hojd = 0;
    bool egenHojd = false;  // the point has no heights: its own receiver height
};

// Every calculation of the study, points first, then scenarios, then heights.
std::vector<UtredningsEnhet> UtredningsEnheter(const Utredning& u);

struct UtredningsVal {
    // The segment step: given, or worked out per point from the settings'
    // segment length as the completeness test does.
    std::optional<int> segmentLangd;
    int segmentInstallning = 1;
    // The options: given, or per point as reading its project ticks them.
    std::optional<bool> fasad;
    std::optional<bool> inneniva;
    char decimal = ',';
    char meddelandeDecimal = ',';
    int tradar = 0;  // calculations at a time; 0: one per core
    // Set from anywhere to stop: calculations not yet started are not run.
    const std::atomic<bool>* avbryt = nullptr;
    // On the calling thread after each calculation delivered: how many of how
    // many are done, and the one just done.
    std::function<void(std::size_t klara, std::size_t antal, const UtredningsEnhet& e)> framsteg;
};

// The project a calculation of the study runs on: the point's project with
// the scenario's changes, the height laid on, the derived values worked out.
ProjektRec EnhetensProjekt(const Utredning& u, const UtredningsEnhet& e);
// The options of that calculation.
HelberakningsVal EnhetensVal(const ProjektRec& p, const UtredningsVal& val);

struct UtredningsRad {
    UtredningsEnhet enhet;
    Helberakning k;
};

// Runs every calculation of the study; leverera receives each on the calling
// thread in the order of UtredningsEnheter, as soon as it and those before it
// are done, so that no more than a few results are held at a time. True when
// all ran; false when stopped by val.avbryt (nothing is delivered after the stop).
bool KorUtredning(const Utredning& u, const UtredningsVal& val,
                  const std::function<void(UtredningsRad&&)>& leverera);

// The levels of one calculation as the summary shows them.
struct Sammanfattning {
    bool beraknad = false;
    std::string fel;  // why not, on one line
    bool inne = false, fasad = false;
    float ekv = 0, max = 0, ekvInne = 0, maxInne = 0, ekvFasad = 0, maxFasad = 0;
};
Sammanfattning Sammanfatta(const Helberakning& k);

// The summary: one row per point and height, for each scenario its Ekv. and
// Max. (and the indoor and facade values where some point has the option),
// whole dB as the result page shows them; a calculation that could not be
// made leaves its cells empty and gives its reason in the last column.
struct Sammanstallning {
    std::vector<std::string> scenarier;     // the names; one empty without scenarios
    std::vector<std::string> vardeRubriker;  // per scenario: "Ekv.", "Max.", ...
    struct Rad {
        std::size_t punkt = 0;
        std::string punktNamn;
        std::size_t hojdIndex = 0;
        double hojd = 0;
        bool egenHojd = false;
        std::vector<std::optional<int>> varden;  // scenario by scenario, vardeRubriker.size() each
        std::vector<std::string> fel;            // per scenario; empty when calculated
        // Per scenario the verdict against the guideline values ("uppfyllt",
        // "+3 dB", "" when not judged); empty without a set.
        std::vector<std::string> bedomning;
        bool operator==(const Rad&) const = default;
    };
    std::vector<Rad> rader;
    // The title of the guideline values judged against; empty: no verdict.
    std::string riktvarden;

    // Column headings of the flat table: "Punkt", "Mottagarhöjd (m)", per
    // scenario the values ("Prognos 2040 Ekv." with scenarios) and, with a
    // set of guideline values, "Bedömning"; then "Anmärkning".
    std::vector<std::string> rubriker() const;
    // The cells of row r as texts, in the columns of rubriker().
    std::vector<std::string> celler(std::size_t r, char decimal) const;
    // The reasons of row r, one line: "Prognos 2040: ..." with scenarios.
    std::string anmarkning(std::size_t r) const;
    // The whole table as tab-separated text, headings first, CR LF after
    // each line, as the result export writes.
    std::string Text(char decimal) const;
};

// Gathers the calculations of a study into its summary, in any order.
class SammanstallningsBygge {
public:
    // riktvarden: the set each calculation is judged against; null for none.
    explicit SammanstallningsBygge(const Utredning& u, const Riktvarden* riktvarden = nullptr);
    void Lagg(const UtredningsEnhet& e, const Helberakning& k);
    Sammanstallning Tabell() const;

private:
    const Utredning& u_;
    std::vector<UtredningsEnhet> enheter_;
    std::vector<std::size_t> punktensForsta_;  // index of each point's first calculation
    std::vector<std::optional<Sammanfattning>> s_;
    std::optional<Riktvarden> riktvarden_;
    std::vector<std::string> bedomning_;
};

// Calculates the whole study and gives its summary; false when stopped.
bool BeraknaSammanstallning(const Utredning& u, const UtredningsVal& val, Sammanstallning& t,
                            const Riktvarden* riktvarden = nullptr);

// The calculation a point's part of the study's report shows: the point's
// project under the first scenario at its own receiver height, with the
// point's heights (when it has any) for the table "Nivå per mottagarhöjd",
// under the options the summary takes. A calculation that fails carries
// its reason as one that is refused.
Helberakning PunktensRapportberakning(const Utredning& u, std::size_t punkt, const UtredningsVal& val);
// The same for every point, in order; val.framsteg hears of each point done
// (as the unit of its own height under the first scenario). False when
// stopped by val.avbryt; ut then holds the points done before.
bool BeraknaPunktrapporter(const Utredning& u, const UtredningsVal& val, std::vector<Helberakning>& ut);

}  // namespace skenbrus
