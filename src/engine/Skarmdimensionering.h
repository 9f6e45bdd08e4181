// How high must the screen be? For chosen segments that have a screen, a
// common crest height is scanned from a lowest to a highest value in steps,
// the whole calculation runs at every crest height for every receiver
// height, and the lowest crest height at which every receiver height meets
// the targets is the required height.
//
// Every calculation of the scan is, bit for bit, the calculation of the
// project after the crest height was typed into those segments (the derived
// values worked out as after every edit) at that receiver height. The scan
// recalculates only what the crest height changes: the scanned segments'
// equivalent levels and the maximum levels of their tracks; everything else
// each worker keeps in its store of terms (Termlager) from one crest height
// to the next.
//
// Use, for the tool and the desktop's dialog:
//
//   SkarmBegaran b;
//   b.delstrackor = {3, 4};
//   b.malEkv = 55;                      // and/or b.malMax
//   b.lagst = 0; b.hogst = 6; b.steg = 0.1;
//   b.hojder = {1.5, 4.5};              // empty: the project's own height
//   b.segmentLangd = 1; b.fasadKorrektion = ...; b.inneniva = ...;
//   if (const auto v = KontrolleraSkarmBegaran(projekt, b))
//       ... refuse with v->text (v->slag: the request or the project) ...
//   SkarmKorning k;
//   k.avbryt = &stopp;                  // std::atomic<bool>, set from anywhere
//   k.framsteg = [](std::size_t klara, std::size_t antal) { ... };
//   k.rad = [](const SkarmRad& r) { ... };   // rows in crest-height order
//   const Skarmdimensionering d = Dimensionera(projekt, b, k);
//   d.kravd: the index in d.rader of the required height, or none.
//
// framsteg and rad are called on the calling thread; the calculations run on
// workers (one per core unless k.tradar says otherwise). Dimensionera returns
// when the scan is done or stopped, so a window calls it from a thread of its
// own and hands framsteg and rad over to its own thread. The project is the
// record as the document holds it, its derived values worked out; a crest
// height chosen from the table is laid on it as SkarmProjekt lays it.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/ProjektRec.h"
#include "engine/Helberakning.h"

namespace skenbrus {

// The most crest heights one scan calculates.
inline constexpr int MaxAntalSkarmHojder = 1000;

struct SkarmBegaran {
    std::vector<int> delstrackor;  // the scanned segments, 1..8; each must have a screen
    // Crest heights lagst + i·steg (i = 0, 1, ...) up to hogst, metres above
    // the ground at the screen, each stored as the record's Single.
    double lagst = 0;
    double hogst = 6;
    double steg = 0.1;
    // Targets in whole dB(A), at least one: the free-field Ekv. and Max. as
    // the result page shows them (the maximum rounded to a whole number).
    std::optional<int> malEkv;
    std::optional<int> malMax;
    // Receiver heights in metres; empty for the project's own.
    std::vector<double> hojder;
    // The options of the calculations, as HelberakningsVal has them.
    int segmentLangd = 1;
    bool fasadKorrektion = false;
    bool inneniva = false;
    char decimal = ',';            // for the row texts
    char meddelandeDecimal = ',';  // for the numbers of a refusal's message
};

// Why a scan cannot be made.
struct SkarmVagran {
    enum class Slag {
        Begaran,  // the request itself: no segment, no target, the step, the range, too many heights
        Projekt,  // the project: a segment it does not have, or one without a screen
    };
    Slag slag = Slag::Begaran;
    std::string text;  // Swedish, one line
};

// The first reason the scan may not be made; nothing when it may.
std::optional<SkarmVagran> KontrolleraSkarmBegaran(const ProjektRec& p, const SkarmBegaran& b);
// The same for the request alone, before a project is at hand (the refusals
// of kind Begaran).
std::optional<SkarmVagran> KontrolleraSkarmBegaran(const SkarmBegaran& b);

// The number of crest heights of the request (0 when its range or step
// cannot be used), and crest height i as the record stores it.
int AntalSkarmHojder(const SkarmBegaran& b);
float SkarmHojd(const SkarmBegaran& b, int i);

// The values of one row of the total result table.
struct SkarmVarden {
    float ekv = 0, max = 0, maxSamv = 0;
    bool operator==(const SkarmVarden&) const = default;
};

// One receiver height at one crest height.
struct SkarmCell {
    double mottagarHojd = 0;
    bool beraknad = false;  // the calculation gives results to show
    std::string fel;        // why not, on one line; empty when calculated
    // The rows of the total result table (Skarmdimensionering::rubriker):
    // free field first, then the indoor and facade rows of the options.
    std::array<SkarmVarden, 3> rader{};
    // The free-field levels as the result page shows them, whole dB.
    int ekv() const;
    int max() const;
};

// One crest height.
struct SkarmRad {
    float skarmHojd = 0;          // as the record holds it
    std::vector<SkarmCell> celler;  // in the order of the receiver heights
    bool uppfyllt = false;        // every receiver height calculated and meets the targets
};

struct Skarmdimensionering {
    std::optional<SkarmVagran> vagran;  // refused: nothing was calculated
    std::vector<int> delstrackor;        // the scanned segments, ascending
    std::optional<int> malEkv, malMax;
    bool egenHojd = true;                 // the project's own receiver height, not a list
    std::vector<double> mottagarHojder;  // the receiver heights, in order
    // The rows of the total result table each cell has: their kind and label.
    struct Rubrik {
        ResultatRad::Slag slag;
        std::string etikett;
    };
    std::vector<Rubrik> rubriker;
    bool samv = false;  // the column of simultaneous trains is shown (more than one track)
    std::vector<SkarmRad> rader;         // in crest-height order
    std::optional<std::size_t> kravd;    // the row of the required height
    bool avbruten = false;               // stopped: rader holds the rows done before the stop
    // Work the stores saved, summed over the workers: see Termlager.
    struct Statistik {
        std::size_t berakningar = 0;
        std::size_t lastaPunkter = 0, utraknadePunkter = 0;
        std::size_t lastaElement = 0, utraknadeElement = 0;
        std::size_t lastaNivaer = 0, lastaSpar = 0;
    } statistik;

    // The highest free-field Ekv. and Max. (as shown) over the receiver
    // heights calculated at the highest crest height; none when none was.
    std::optional<int> HogstaEkvVidTopp() const;
    std::optional<int> HogstaMaxVidTopp() const;
};

struct SkarmKorning {
    int tradar = 0;  // workers; 0: one per core
    // Off, every calculation is made from nothing (the same numbers).
    bool inkrementell = true;
    // Set from anywhere to stop: calculations not yet started are not run,
    // and nothing is delivered after the stop.
    const std::atomic<bool>* avbryt = nullptr;
    // On the calling thread: the crest heights delivered of all of them.
    std::function<void(std::size_t klara, std::size_t antal)> framsteg;
    // On the calling thread: each crest height's row, in order, as soon as it
    // and those before it are done.
    std::function<void(const SkarmRad& rad)> rad;
};

// Makes the scan; a refused request gives vagran and nothing else.
Skarmdimensionering Dimensionera(const ProjektRec& p, const SkarmBegaran& b, const SkarmKorning& k = {});

// The answer of a scan in one line, as the tool, the desktop's dialog and
// the report give it: "Lägsta skärmhöjd som når målet: 3,4 m (delsträcka
// 3, 4)", or "Ingen skärmhöjd upp till 6,0 m når målet; lägst nivå 58 dBA
// (Ekv.) vid 6,0 m" with the highest level over the receiver heights at the
// highest crest height of each quantity that has a target.
std::string SkarmSvar(const Skarmdimensionering& d, char decimal);
// "3, 4": the scanned segments.
std::string DelstrackLista(const std::vector<int>& delstrackor);

// A scan made and what was asked of it, kept for the report.
struct Skarmskanning {
    SkarmBegaran begaran;
    Skarmdimensionering resultat;
};

// The calculation a cell of the scan equals: p with the crest height on the
// segments of b and (unless egen) the receiver height laid on, the derived
// values worked out as after an edit.
ProjektRec SkarmProjekt(const ProjektRec& p, const std::vector<int>& delstrackor, float krona, double hojd, bool egen);

}  // namespace skenbrus
