/*
 * Judges calculated sound levels against guideline rows and finds the smallest window Rw that
 * meets the indoor ones. BedomBerakning chooses between the list of heights and the own height,
 * Bedom judges a height that has levels, and EjBedomd fills in one that has none. Both add one
 * entry per guideline row in the set's order, and BedomningText depends on that when it looks rows
 * up by index.
 */
#include "engine/Bedomning.h"

#include <algorithm>
#include <cmath>

#include "core/Tal.h"
#include "core/Vardekontroll.h"
#include "engine/Hojder.h"

namespace skenbrus {

namespace {

constexpr const char* Radslut = "\r\n";

// A value of the result table: rounded to whole dB, never below 0.
int visad(double x) { return static_cast<int>(Klam(AvrundaF(x))); }

// The insulation is normally negative, so adding it lowers the level. With area 2, absorption 10
// and Rw 29 it is about -29.99, and a free-field level of 65 gives 35 indoors.
std::optional<int> fonstrets(const Riktvardesrad& r, float ekv, float max, float isolering) {
    if (!std::isfinite(isolering)) return std::nullopt;
    return visad((r.storhet == Storhet::Ekv ? ekv : max) + static_cast<double>(isolering));
}

// Keeps a text within one cell of the tab-separated table. The CR LF pairs go first, so that each
// becomes one space and not two characters.
std::string enRad(std::string s) {
    for (std::size_t i; (i = s.find("\r\n")) != std::string::npos;) s.replace(i, 2, 1, ' ');
    std::replace(s.begin(), s.end(), '\n', ' ');
    std::replace(s.begin(), s.end(), '\t', ' ');
    return s;
}

}  // namespace

// An area of 0 gives log10(0), minus infinity, and an absorption of 0 a ratio that is not finite.
// Neither is caught here; callers test the result with isfinite.
float BeraknaFasadisolering(float fonsteryta, float ljudabsorption, int rw) {
    const double kvot = static_cast<double>(fonsteryta) / static_cast<double>(ljudabsorption);
    const double lg = kvot < 0 ? 0.0 : std::log10(kvot);
    return static_cast<float>(10.0 * lg + 6.0 - rw);
}

Fonsterdata FonsterdataAv(const ProjektRec& p) { return {p.Fonsteryta, p.Ljudabsorption, p.Rw}; }

std::string Bedomningsrad::Text() const {
    if (!niva) return {};
    if (uppfyllt()) return "uppfyllt";
    return "överskrids med " + std::to_string(overskridande()) + " dB";
}

std::string Fonsterkrav::Text() const {
    if (!harInomhus) return {};
    const std::string borjan = "Krav på fönstrets ljudreduktion";
    if (!berakningsbart) return borjan + ": kan inte beräknas";
    const std::string styr = styrs ? " (styrs av " + RadText(*styrs) + ")" : std::string();
    if (!rw) return borjan + ": inget Rw upp till " + std::to_string(MaxFonsterRw) + " dB räcker" + styr;
    return borjan + ": Rw ≥ " + std::to_string(*rw) + " dB" + styr;
}

std::string Fonsterkrav::ProjektetsText() const {
    if (!harInomhus || !berakningsbart) return {};
    // Without any sufficient Rw the answer is "räcker inte", whatever the project's own value.
    const bool racker = rw && projektetsRw >= *rw;
    return "Fönstrens Rw " + std::to_string(projektetsRw) + " dB " + (racker ? "räcker." : "räcker inte.");
}

bool Bedomning::uppfyllt() const {
    // all_of holds for an empty list, so a calculated height without rows counts as met; beraknad
    // keeps an uncalculated one from doing so.
    return beraknad && std::all_of(rader.begin(), rader.end(), [](const Bedomningsrad& r) { return r.uppfyllt(); });
}

int Bedomning::storstaOverskridande() const {
    int n = 0;
    for (const Bedomningsrad& r : rader) n = std::max(n, r.overskridande());
    return n;
}

// The exceedance is tested first: an outdoor row 3 dB over gives "+3 dB" even when the indoor rows
// have no level.
std::string Bedomning::Kort() const {
    const int n = storstaOverskridande();
    if (n > 0) return "+" + std::to_string(n) + " dB";
    if (uppfyllt()) return "uppfyllt";
    return {};
}

Bedomning EjBedomd(const Riktvarden& r, const Fonsterdata& f, std::string fel) {
    Bedomning b;
    b.fel = enRad(std::move(fel));
    for (const Riktvardesrad& rad : r.rader) b.rader.push_back({rad, std::nullopt});
    b.fonster.harInomhus = r.harInomhus();
    b.fonster.projektetsRw = f.rw;
    return b;
}

Bedomning Bedom(const Riktvarden& r, float ekv, float max, const Fonsterdata& f) {
    Bedomning b;
    b.beraknad = true;
    const float isolering = BeraknaFasadisolering(f.fonsteryta, f.ljudabsorption, f.rw);
    for (const Riktvardesrad& rad : r.rader) {
        Bedomningsrad br{rad, std::nullopt};
        // Only indoor rows depend on the window data, so outdoor rows are judged even when the
        // insulation is not finite.
        if (rad.plats == Plats::Inomhus)
            br.niva = fonstrets(rad, ekv, max, isolering);
        else
            br.niva = visad(rad.storhet == Storhet::Ekv ? ekv : max);
        b.rader.push_back(br);
    }
    Fonsterkrav& k = b.fonster;
    k.harInomhus = r.harInomhus();
    k.projektetsRw = f.rw;
    if (k.harInomhus && !std::isfinite(isolering)) b.fel = FasadisoleringFelText;
    k.berakningsbart = k.harInomhus && std::isfinite(isolering);
    // Past this point the insulation is finite, and since Rw is only subtracted it stays so for
    // every Rw tried below. That is why the result of fonstrets can be dereferenced.
    if (!k.berakningsbart) return b;
    // Each indoor row's own smallest Rw (MaxFonsterRw + 1 when none up to
    // it); the requirement is the largest, asked for by the first row that
    // asks for it.
    int krav = -1;
    for (const Riktvardesrad& rad : r.rader) {
        if (rad.plats != Plats::Inomhus) continue;
        // Tries each Rw with the same rounding as the displayed level, so requirement and verdict
        // agree. With level 60, limit 30, area 2 and absorption 10, Rw 28 gives 31.01, shown as
        // 31, and Rw 29 gives 30.01, shown as 30, so the row asks for 29.
        int rw = MinFonsterRw;
        while (rw <= MaxFonsterRw &&
               !(*fonstrets(rad, ekv, max, BeraknaFasadisolering(f.fonsteryta, f.ljudabsorption, rw)) <= rad.grans))
            ++rw;
        // krav starts at -1, so the first indoor row is taken even when it needs only Rw 0. styrs
        // is therefore set whenever berakningsbart is true, which BedomningText relies on.
        if (rw > krav) {
            krav = rw;
            k.styrs = rad;
        }
    }
    // When krav is 100 rw stays empty, while styrs still names the row that cannot be met.
    if (krav <= MaxFonsterRw) k.rw = krav;
    return b;
}

std::vector<Bedomning> BedomHojder(const Riktvarden& r, const std::vector<HojdResultat>& hojder, const Fonsterdata& f) {
    std::vector<Bedomning> v;
    for (const HojdResultat& h : hojder) {
        Bedomning b = HarResultat(h) ? Bedom(r, h.bt.ResEkv, h.bt.ResMax, f) : EjBedomd(r, f, HojdFel(h));
        b.hojd = h.hojd;
        b.egenHojd = h.egen;
        v.push_back(std::move(b));
    }
    return v;
}

std::vector<Bedomning> BedomBerakning(const Riktvarden& r, const Helberakning& k) {
    std::vector<Bedomning> v;
    if (k.status == Helberakning::Status::Vagrad) return v;
    const Fonsterdata f = FonsterdataAv(k.projekt);
    // A list of heights takes precedence over the calculation's own status, as each height carries
    // its own result or reason.
    if (!k.hojder.empty()) return BedomHojder(r, k.hojder, f);
    Bedomning b;
    if (k.harResultat())
        b = Bedom(r, k.bt.ResEkv, k.bt.ResMax, f);
    else
        b = EjBedomd(r, f, k.status == Helberakning::Status::Avbruten
                               ? k.u.fel
                               : std::string("Beräkningen kunde inte utföras på alla sträckor."));
    b.hojd = k.hojd;
    b.egenHojd = true;
    v.push_back(std::move(b));
    return v;
}

std::string BedomningText(const Riktvarden& r, const std::vector<Bedomning>& b, char decimal) {
    if (b.empty()) return {};
    std::string t = Radslut;
    t += "Bedömning mot riktvärden\t" + enRad(r.rubrik());
    t += Radslut;
    t += "Riktvärde\tGräns (dBA)";
    for (const Bedomning& h : b) {
        const std::string m = HojdText(h.hojd, decimal) + " m";
        t += "\tNivå " + m + "\tBedömning " + m;
    }
    t += Radslut;
    for (std::size_t i = 0; i < r.rader.size(); ++i) {
        t += RadNamn(r.rader[i]) + "\t" + std::to_string(r.rader[i].grans);
        for (const Bedomning& h : b) {
            // b must have been judged against this same r; at throws if a height has fewer rows.
            const Bedomningsrad& br = h.rader.at(i);
            // A row without a level leaves the level cell empty and puts the reason in the verdict
            // cell, so each height keeps its two columns.
            t += "\t" + (br.niva ? std::to_string(*br.niva) : std::string()) + "\t" +
                 (br.niva ? br.Text() : h.fel);
        }
        t += Radslut;
    }
    if (r.harInomhus()) {
        // The closing tab leaves the limit column empty, as this row has no limit.
        t += "Krav på fönstrets ljudreduktion, Rw (dB)\t";
        for (const Bedomning& h : b) {
            const Fonsterkrav& k = h.fonster;
            if (!h.beraknad || !k.berakningsbart)
                t += "\t\t" + h.fel;
            else if (!k.rw)
                t += "\tinget upp till " + std::to_string(MaxFonsterRw) + "\tstyrs av " + RadText(*k.styrs);
            else
                t += "\t" + std::to_string(*k.rw) + "\tstyrs av " + RadText(*k.styrs);
        }
        t += Radslut;
    }
    return t;
}

}  // namespace skenbrus
