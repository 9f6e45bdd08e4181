/*
 * Decides whether a project may be calculated and words the reason when it may not. The checks run
 * in a fixed order and the first that fails ends the test, so the user gets one reason at a time,
 * with a field to go to where there is one.
 */
#include "engine/Forberedelse.h"

#include <algorithm>

#include "core/Vardekontroll.h"
#include "engine/Berakning.h"
#include "engine/Hojder.h"
#include "engine/Profil.h"

namespace skenbrus {

// A missing segment field is named by its column and row. For trains, a set k.delstracka means
// that no train runs on that segment's track, and this is tested before the train's own number is
// used.
std::string SaknasText(const KomplettResultat& k) {
    std::string text;
    for (const Falt& f : k.saknade) {
        if (!text.empty()) text += ", ";
        if (f.tabell == Falt::Tabell::Delstracka)
            text += "delsträcka " + std::to_string(f.kolumn) + ": " + DelstrackaRadEtikett(f.rad);
        else if (k.delstracka != 0)
            text += "inget tåg kör på spåret för delsträcka " + std::to_string(k.delstracka) + " (" +
                    TagRadEtikett(f.rad) + ")";
        else if (f.rad >= 6)
            text += "tåg " + std::to_string(f.kolumn) + " kör inte på något av projektets spår";
        else
            text += "tåg " + std::to_string(f.kolumn) + ": " + TagRadEtikett(f.rad);
    }
    return "Indata saknas: " + text;
}

std::optional<std::string> KontrolleraSegmentLangd(const ProjektRec& p, int segmentLangd) {
    // The limit never falls below 1, so a step of 1 m is accepted however near the receiver is.
    const int max = std::max(1, SegmentLangdMax(p));
    if (segmentLangd >= 1 && segmentLangd <= max) return std::nullopt;
    return "Segmentlängden " + std::to_string(segmentLangd) + " m kan inte användas: den måste vara mellan 1 och " +
           std::to_string(max) + " m (högst halva det minsta mottagaravståndet).";
}

namespace {

std::optional<Vagran> kontrollera(const ProjektRec& p, bool inneniva, int segmentLangd, bool siktlinjen,
                                  char decimal) {
    if (auto f = ForstaVardefel(p, inneniva, decimal)) return Vagran{MeddelandeTyp::Fel, f->text, f->falt};
    const KomplettResultat k = Komplett(p);
    // The text lists all missing fields, but the focus goes to the last of them.
    if (!k.komplett) return Vagran{MeddelandeTyp::Fel, SaknasText(k), k.saknade.back()};
    if (auto f = ForstaDelstrackaFel(p)) return Vagran{MeddelandeTyp::Fel, f->text, f->falt};
    if (segmentLangd != 0)
        if (auto m = KontrolleraSegmentLangd(p, segmentLangd)) return Vagran{MeddelandeTyp::Fel, *m, std::nullopt};
    // Comes last and gives a warning, not an error; s is the blocking segment, with 0 for none.
    if (const int s = siktlinjen ? SiktlinjenBlockerar(p) : 0)
        return Vagran{MeddelandeTyp::Varning, SiktlinjeVagranText, Falt{Falt::Tabell::Delstracka, 15, s}};
    return std::nullopt;
}

}  // namespace

std::optional<Vagran> KontrolleraInforBerakning(const ProjektRec& p, bool inneniva, int segmentLangd, char decimal) {
    return kontrollera(p, inneniva, segmentLangd, true, decimal);
}


}  // namespace skenbrus
