#include "core/Vardekontroll.h"

#include <cmath>
#include <utility>

namespace skenbrus {

namespace {

using Fel = std::optional<Vardefelet>;

Fel fel(std::string text, std::string nyckel, std::optional<Falt> falt = std::nullopt) {
    return Vardefelet{std::move(text), std::move(nyckel), falt};
}

std::string index(int i) { return "[" + std::to_string(i) + "]"; }

std::string delstracka(int s) { return "Delsträcka " + std::to_string(s) + ": "; }

const char* const EjTal = " är inte ett giltigt tal.";

template <int N>
Fel text(const PText<N>& t, const char* etikett, const char* nyckel) {
    if (t.langd <= N) return std::nullopt;
    return fel(std::string(etikett) + ": texten är längre än " + std::to_string(N) + " tecken.", nyckel);
}

// A number of the record and what names it.
struct Tal {
    float varde;
    const char* etikett;
    const char* nyckel;
    int rad;  // row of the segment table; 0 for none
};

}  // namespace

std::optional<Vardefelet> ForstaVardefel(const ProjektRec& p, std::optional<bool> inneniva) {
    if (p.AntalTag < 1 || p.AntalTag > 6) return fel("Antal tåg måste vara mellan 1 och 6.", "AntalTag");
    if (p.AntalDelstrackor < 1 || p.AntalDelstrackor > 8)
        return fel("Antal delsträckor måste vara mellan 1 och 8.", "AntalDelstrackor");

    if (auto f = text(p.Objekt, "Objekt", "Objekt")) return f;
    if (auto f = text(p.Beskrivning, "Beskrivning", "Beskrivning")) return f;
    if (auto f = text(p.Handlaggare, "Handläggare", "Handlaggare")) return f;
    if (auto f = text(p.SenasteUppdatering, "Senaste uppdatering", "SenasteUppdatering")) return f;
    // Every point kind, used or not: reading a project looks at all of them.
    for (int s = 1; s <= 8; ++s)
        for (int q = 1; q <= 33; ++q)
            if (p.BPTyp[s][q].langd > 2)
                return fel(delstracka(s) + "Punkttypen för punkt " + std::to_string(q) +
                               " i tvärsektionen är längre än 2 tecken.",
                           "BPTyp" + index(s) + index(q));

    for (const Tal& t : {Tal{p.Fonsteryta, "Fönsteryta (m2)", "Fonsteryta", 0},
                         Tal{p.Ljudabsorption, "Ljudabsorption i rummet (m2)", "Ljudabsorption", 0},
                         Tal{p.FasadAvstand, "Avstånd till fasad (m)", "FasadAvstand", 0}})
        if (!std::isfinite(t.varde)) return fel(std::string(t.etikett) + EjTal, t.nyckel);
    // The facade insulation of a room without absorption or window area is
    // not finite; such a value is harmless until the indoor level is chosen,
    // and choosing it computes the value anew.
    if (inneniva.value_or(p.InnenivaVald == 1) && !std::isfinite(p.Fasadisolering))
        return fel(FasadisoleringFelText, "Fasadisolering");
    // The receiver height of segment 1 is copied to every segment after a read.
    if (!std::isfinite(p.MottagarHojd[1]))
        return fel(std::string("Mottagarens höjd över marken (m)") + EjTal, "MottagarHojd[1]");

    for (int s = 1; s <= p.AntalDelstrackor; ++s) {
        const Falt::Tabell D = Falt::Tabell::Delstracka;
        if (p.Spar[s] < 1 || p.Spar[s] > 4)
            return fel(delstracka(s) + DelstrackaRadEtikett(1) + " måste vara mellan 1 och 4.",
                       "Spar" + index(s), Falt{D, 1, s});
        if (p.BPAntal[s] < 2 || p.BPAntal[s] > 33)
            return fel(delstracka(s) + "Tvärsektionen måste ha mellan 2 och 33 punkter.", "BPAntal" + index(s));
        const Tal tal[] = {
            {p.VinkelrattAvstand[s], nullptr, "VinkelrattAvstand", 6},
            {p.AvstandStart[s], nullptr, "AvstandStart", 7},
            {p.AvstandSlut[s], nullptr, "AvstandSlut", 8},
            {p.Radie[s], nullptr, "Radie", 9},
            {p.MarkKalla[s], nullptr, "MarkKalla", 10},
            {p.MarkMottagare[s], nullptr, "MarkMottagare", 11},
            {p.MarkMellan[s], nullptr, "MarkMellan", 12},
            {p.MottagarHojd[s], "Mottagarens höjd över marken (m)", "MottagarHojd", 0},
            {p.SparHojd[s], "Markhöjd vid spårmitt (m)", "SparHojd", 0},
            {p.MottagarMarkHojd[s], "Markhöjd vid mottagaren (m)", "MottagarMarkHojd", 0},
            {p.SkarmAvst[s], "Avstånd spårmitt-skärm (m)", "SkarmAvst", 0},
            {p.SkarmKronHojd[s], "Skärmkrönets höjd över mark (m)", "SkarmKronHojd", 0},
            {p.SkarmMarkHojd[s], "Markhöjd vid skärm (m)", "SkarmMarkHojd", 0},
            {p.SkarmEffektEkvMin[s], "Effektiv skärmhöjd för ekvivalentnivån (första värdet)",
             "SkarmEffektEkvMin", 0},
            {p.SkarmEffektEkvMax[s], "Effektiv skärmhöjd för ekvivalentnivån (andra värdet)",
             "SkarmEffektEkvMax", 0},
            {p.SkarmEffektMaxMin[s], "Effektiv skärmhöjd för maxnivån (första värdet)",
             "SkarmEffektMaxMin", 0},
            {p.SkarmEffektMaxMax[s], "Effektiv skärmhöjd för maxnivån (andra värdet)",
             "SkarmEffektMaxMax", 0},
        };
        for (const Tal& t : tal) {
            if (std::isfinite(t.varde)) continue;
            const std::string etikett = t.rad != 0 ? DelstrackaRadEtikett(t.rad) : t.etikett;
            std::optional<Falt> falt;
            if (t.rad != 0) falt = Falt{D, t.rad, s};
            return fel(delstracka(s) + etikett + EjTal, t.nyckel + index(s), falt);
        }
        for (int q = 1; q <= p.BPAntal[s]; ++q) {
            const std::string punkt = " för punkt " + std::to_string(q) + " i tvärsektionen";
            if (!std::isfinite(p.BPAvst[s][q]))
                return fel(delstracka(s) + "Avstånd" + punkt + EjTal, "BPAvst" + index(s) + index(q));
            if (!std::isfinite(p.BPHojd[s][q]))
                return fel(delstracka(s) + "Markhöjd" + punkt + EjTal, "BPHojd" + index(s) + index(q));
        }
    }
    return std::nullopt;
}

std::optional<std::string> Vardefel(const ProjektRec& p, std::optional<bool> inneniva) {
    if (auto f = ForstaVardefel(p, inneniva)) return std::move(f->text);
    return std::nullopt;
}

}  // namespace skenbrus
