#include "engine/Forberedelse.h"

#include "core/Vardekontroll.h"
#include "engine/Berakning.h"
#include "engine/Profil.h"

namespace skenbrus {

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

std::optional<Vagran> KontrolleraInforBerakning(const ProjektRec& p, bool inneniva) {
    if (auto f = ForstaVardefel(p, inneniva)) return Vagran{MeddelandeTyp::Fel, f->text, f->falt};
    const KomplettResultat k = Komplett(p);
    if (!k.komplett) return Vagran{MeddelandeTyp::Fel, SaknasText(k), k.saknade.back()};
    if (auto f = ForstaDelstrackaFel(p)) return Vagran{MeddelandeTyp::Fel, f->text, f->falt};
    if (const int s = SiktlinjenBlockerar(p))
        return Vagran{MeddelandeTyp::Varning, SiktlinjeVagranText, Falt{Falt::Tabell::Delstracka, 15, s}};
    return std::nullopt;
}

}  // namespace skenbrus
