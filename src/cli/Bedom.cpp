// "bedom": a calculation run as "berakna" runs it, its levels judged against
// a set of guideline values at each receiver height (and for a study at each
// point, scenario and height), as text or as JSON.
#include <algorithm>
#include <array>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/Anvandning.h"
#include "cli/Kommandon.h"
#include "cli/Korning.h"
#include "cli/Text.h"
#include "core/ProjektJson.h"
#include "core/Riktvarden.h"
#include "engine/Bedomning.h"
#include "engine/Hojder.h"

namespace skenbrus::cli {

using nlohmann::ordered_json;

namespace {

const std::string BedomHjalp = KommandoHjalp("bedom");

// The set judged against: the one given, else a study's own choice, else
// the standard set.
Riktvarden valdaRiktvarden(const BeraknaVal& val, const Utredning* u = nullptr) {
    if (val.riktvarden) return *val.riktvarden;
    if (u && u->riktvarden) return *u->riktvarden;
    return *InbyggdRiktvarden(StandardRiktvarden);
}

// The point and scenario of a study's verdict.
struct Studieplats {
    std::string punkt;
    std::string scenario;
};

// One height's verdict as the JSON output gives it; levels, verdicts and the
// window requirement null where they could not be worked out.
ordered_json bedomningJson(const std::string& fil, const ordered_json& hojd, const Studieplats* plats,
                           const Riktvarden& r, const Bedomning& b) {
    ordered_json j = ordered_json::object();
    j["Fil"] = MedEscapadeBytes(fil);
    j["MottagarHojd"] = hojd;
    if (plats) {
        j["Punkt"] = plats->punkt;
        j["Scenario"] = plats->scenario;
    }
    j["Riktvarden"] = r.namn;
    j["Fel"] = b.fel;
    ordered_json rader = ordered_json::array();
    for (const Bedomningsrad& br : b.rader) {
        ordered_json rad = ordered_json::object();
        rad["Plats"] = PlatsOrd(br.rad.plats);
        rad["Storhet"] = StorhetOrd(br.rad.storhet);
        rad["Grans"] = br.rad.grans;
        rad["Niva"] = br.niva ? ordered_json(*br.niva) : ordered_json(nullptr);
        rad["Uppfyllt"] = br.bedomd() ? ordered_json(br.uppfyllt()) : ordered_json(nullptr);
        rad["Overskridande"] = br.bedomd() ? ordered_json(br.overskridande()) : ordered_json(nullptr);
        rader.push_back(std::move(rad));
    }
    j["Rader"] = std::move(rader);
    const Fonsterkrav& f = b.fonster;
    const bool krav = b.beraknad && f.harInomhus && f.berakningsbart;
    j["FonsterRwKrav"] = krav && f.rw ? ordered_json(*f.rw) : ordered_json(nullptr);
    j["FonsterRwStyrs"] = krav && f.styrs ? ordered_json(RadText(*f.styrs)) : ordered_json(nullptr);
    return j;
}

// One height's verdict in columns under its heading: the guideline row, its
// limit, the level and the verdict; then why something could not be judged
// and the window requirement.
void skrivBedomning(std::ostream& ut, const std::string& rubrik, const Bedomning& b) {
    ut << rubrik << "\n";
    std::vector<std::array<std::string, 4>> rader{{"Riktvärde", "Gräns", "Nivå", "Bedömning"}};
    for (const Bedomningsrad& br : b.rader)
        rader.push_back({RadNamn(br.rad), std::to_string(br.rad.grans),
                         br.niva ? std::to_string(*br.niva) : std::string("-"), br.Text()});
    std::size_t bredd = 0;
    for (const auto& rad : rader) bredd = std::max(bredd, Bredd(rad[0]));
    for (const auto& rad : rader) {
        std::string text = "  " + Vanster(rad[0], bredd) + "  " + Hoger(rad[1], 5) + "  " + Hoger(rad[2], 4) + "  " + rad[3];
        while (text.back() == ' ') text.pop_back();
        ut << text << "\n";
    }
    if (!b.fel.empty()) ut << "  Kan inte bedömas: " << b.fel << "\n";
    if (const std::string t = b.fonster.Text(); !t.empty()) ut << "  " << t << "\n";
    if (const std::string t = b.fonster.ProjektetsText(); !t.empty()) ut << "  " << t << "\n";
    ut << "\n";
}

// bedom STUDIE.skvu: every point under every scenario at every height, each
// verdict written as soon as its calculation is delivered.
int bedomUtredning(const BeraknaVal& val, std::ostream& ut, std::ostream& err) {
    Utredningskorning k;
    if (const auto kod = ForberedUtredning(val, SystemetsDecimal(), BedomHjalp, k, err)) return *kod;
    const Utredning& u = k.utredning;
    const Riktvarden r = valdaRiktvarden(val, &u);
    JsonLista lista(ut);
    if (!val.json) {
        ut << "Utredning: " << (u.namn.empty() ? std::filesystem::path(k.fil).filename().string() : u.namn) << "\n"
           << "Riktvärden: " << r.rubrik() << "\n\n";
    }
    bool bedomda = true;
    const int kod = KorUtredningsfil(
        k,
        [&](UtredningsRad&& rad) {
            const UtredningsEnhet& e = rad.enhet;
            // A calculation refused before it ran has no verdict of its own.
            std::vector<Bedomning> v = BedomBerakning(r, rad.k);
            const Bedomning b =
                v.empty() ? EjBedomd(r, FonsterdataAv(rad.k.projekt), Sammanfatta(rad.k).fel) : std::move(v.front());
            const Studieplats plats{PunktNamn(u, e.punkt), u.scenarioNamn(e.scenario)};
            const std::string var = plats.punkt + (plats.scenario.empty() ? "" : ", " + plats.scenario);
            // A calculation without results is told by KorUtredningsfil;
            // indoor rows the window data cannot judge are told here.
            if (b.beraknad && !b.fel.empty()) {
                err << k.fil << ": " << var << ", " << HojdText(e.hojd, k.decimal) << " m: " << b.fel << "\n";
                bedomda = false;
            }
            if (val.json) {
                // The point's own height as its record holds it.
                const ordered_json hojd = e.egenHojd ? ordered_json(EnkelTillJson(static_cast<float>(e.hojd)))
                                                     : ordered_json(e.hojd);
                lista.Lagg(bedomningJson(k.fil, hojd, &plats, r, b));
            } else {
                skrivBedomning(ut, var + ", mottagarhöjd " + HojdText(e.hojd, k.decimal) + " m", b);
                ut.flush();
            }
        },
        err);
    if (val.json) lista.Avsluta();
    return kod != 0 || !bedomda ? 1 : 0;
}

}  // namespace

int BedomKommando(const Argument& arg, std::ostream& ut, std::ostream& err) {
    BeraknaVal val;
    if (const auto kod = LasBeraknaVal(arg, val, MedJson | MedRiktvarden, BedomHjalp, ut, err)) return *kod;
    if (val.filer.empty()) {
        err << BedomHjalp;
        return 2;
    }
    if (HarUtredning(val)) return bedomUtredning(val, ut, err);

    const Riktvarden r = valdaRiktvarden(val);
    const char dec = SystemetsDecimal();
    ordered_json alla = ordered_json::array();
    std::ostringstream text;
    int slutkod = 0;
    const BerakningsInstallningar inst = LasBerakningsInstallningar();
    if (!inst.varning.empty()) err << inst.varning << "\n";
    for (const std::string& fil : val.filer) {
        Kalkyl kalkyl;
        const KalkylStatus status = KorBerakning(fil, val, dec, inst, kalkyl, err);
        if (status == KalkylStatus::Vagrad) return 1;
        if (status == KalkylStatus::Undanhallen) slutkod = 1;
        const Helberakning& k = kalkyl.k;
        // One verdict per height of the list (the own height among them,
        // added where the list leaves it out), or the own height alone.
        const std::vector<Bedomning> bedomningar = BedomBerakning(r, k);
        for (const Bedomning& b : bedomningar)
            if (b.beraknad && !b.fel.empty()) {
                err << fil << ": " << HojdText(b.hojd, dec) << " m: " << b.fel << "\n";
                slutkod = 1;
            }
        if (val.json) {
            if (val.hojder.empty()) {
                for (const Bedomning& b : bedomningar)
                    alla.push_back(bedomningJson(fil, EnkelTillJson(static_cast<float>(b.hojd)), nullptr, r, b));
            } else {
                // Exactly the heights asked for, in their order, as berakna gives them.
                for (std::size_t i = 0; i < bedomningar.size() && i < k.hojder.size(); ++i)
                    if (!k.hojder[i].tillagd) alla.push_back(bedomningJson(fil, k.hojder[i].hojd, nullptr, r, bedomningar[i]));
            }
            continue;
        }
        text << "Projekt: " << fil << "   (segmentlängd " << k.segmentLangd << " m)\n";
        for (const auto& m : k.u.meddelanden)
            text << (m.typ == MeddelandeTyp::Varning ? "Varning: " : "Meddelande: ") << Rader(m.text) << "\n";
        text << "Riktvärden: " << r.rubrik() << "\n\n";
        for (const Bedomning& b : bedomningar)
            skrivBedomning(text, "Mottagarhöjd " + HojdText(b.hojd, dec) + " m" +
                                     (b.egenHojd && !k.hojder.empty() ? " (projektets egen)" : ""),
                           b);
    }
    if (val.json)
        ut << (alla.size() == 1 && val.hojder.empty() ? alla[0] : alla).dump(2) << "\n";
    else
        ut << text.str();
    return slutkod;
}

}  // namespace skenbrus::cli
