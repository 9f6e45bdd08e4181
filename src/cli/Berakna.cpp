#include <charconv>
#include <clocale>
#include <cstdio>
#include <iomanip>
#include <optional>
#include <ostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "cli/Kommandon.h"
#include "cli/ProjektJson.h"
#include "cli/Text.h"
#include "core/Installningar.h"
#include "core/Komplett.h"
#include "core/Projektfil.h"
#include "engine/Berakning.h"
#include "engine/Forberedelse.h"
#include "engine/Sparning.h"

namespace skenbrus::cli {

using nlohmann::ordered_json;

namespace {

const char* const BeraknaHjalp =
    "Användning: skenbrus-cli berakna FIL.skv [FIL2.skv ...] [--json] [--segmentlangd N]\n"
    "                        [--fasad ja|nej] [--inneniva ja|nej] [--sparning]\n"
    "Beräknar ekvivalent och maximal nivå för varje projektfil. Slutkoden är 1 också när\n"
    "någon sträcka inte kunde beräknas och resultaten därför inte visas.\n"
    "  --json              resultatet som JSON (en lista när flera filer ges)\n"
    "  --segmentlangd N    integrationssteg i meter, normalt 1 eller 2 (standard: inställningen\n"
    "                      \"Segment\", högst hälften av projektets kortaste mottagaravstånd)\n"
    "  --fasad ja|nej      korrektion för fasadreflexer (standard: projektets val)\n"
    "  --inneniva ja|nej   innenivå (standard: projektets val)\n"
    "  --sparning          skriv spårningsfilerna i aktuell katalog (standard: inställningarna)\n";

struct Val {
    std::vector<std::string> filer;
    bool json = false;
    std::optional<int> segmentLangd;
    std::optional<bool> fasad;
    std::optional<bool> inneniva;
    bool sparning = false;
};

std::optional<int> heltal(const std::string& v) {
    int tal = 0;
    const auto r = std::from_chars(v.data(), v.data() + v.size(), tal);
    if (r.ec != std::errc() || r.ptr != v.data() + v.size()) return std::nullopt;
    return tal;
}

// Messages keep their line breaks, written the local way.
std::string rader(std::string text) {
    for (std::size_t i; (i = text.find("\r\n")) != std::string::npos;) text.erase(i, 1);
    return text;
}

std::optional<bool> jaNej(const std::string& v) {
    if (v == "ja") return true;
    if (v == "nej") return false;
    return std::nullopt;
}

// The user's decimal separator.
char decimalTecken() {
    const char* fore = std::setlocale(LC_NUMERIC, nullptr);
    const std::string sparad = fore ? fore : "C";
    char tecken = '.';
    if (std::setlocale(LC_NUMERIC, "")) {
        const char* d = std::localeconv()->decimal_point;
        if (d && d[0] && !d[1]) tecken = d[0];
    }
    std::setlocale(LC_NUMERIC, sparad.c_str());
    return tecken;
}

std::string tal(double x, char decimal) { return FormatFast(x, 15, 1, decimal); }

ordered_json tillJson(const std::string& fil, const ProjektRec& p, const BerakningsTillstand& bt,
                      const BerakningsUtfall& u, int S) {
    const int antalDel = p.AntalDelstrackor;
    const int antalSpar = u.antalSpar;
    ordered_json j;
    j["Fil"] = fil;
    j["Segmentlangd"] = S;
    j["Resultat"] = u.visaResultat;
    j["ResEkv"] = EnkelTillJson(bt.ResEkv);
    j["ResMax"] = EnkelTillJson(bt.ResMax);
    j["ResMaxSamv"] = EnkelTillJson(bt.ResMaxSamv);
    j["ResText2"] = u.resultatRader >= 3 ? bt.ResText2 : "";
    j["ResEkv2"] = EnkelTillJson(bt.ResEkv2);
    j["ResMax2"] = EnkelTillJson(bt.ResMax2);
    j["ResMaxSamv2"] = EnkelTillJson(bt.ResMaxSamv2);
    j["ResText3"] = u.resultatRader >= 4 ? bt.ResText3 : "";
    j["ResEkv3"] = EnkelTillJson(bt.ResEkv3);
    j["ResMax3"] = EnkelTillJson(bt.ResMax3);
    j["ResMaxSamv3"] = EnkelTillJson(bt.ResMaxSamv3);
    j["FasadKorr"] = bt.FasadKorr;
    auto perDel = [&](auto hamta) {
        ordered_json a = ordered_json::array();
        for (int s = 1; s <= antalDel; ++s) a.push_back(hamta(s));
        return a;
    };
    auto perSpar = [&](auto hamta) {
        ordered_json a = ordered_json::array();
        for (int t = 1; t <= antalSpar; ++t) a.push_back(hamta(t));
        return a;
    };
    j["DelResEkv"] = perDel([&](int s) { return EnkelTillJson(bt.DelResEkv[s]); });
    j["DelResMax"] = perDel([&](int s) { return EnkelTillJson(bt.DelResMax[s]); });
    j["DelResMaxHel"] = perDel([&](int s) { return bt.DelResMaxHel[s]; });
    j["SparResEkv"] = perSpar([&](int t) { return bt.SparResEkv[t]; });
    j["SparResMax"] = perSpar([&](int t) { return bt.SparResMax[t]; });
    j["SparResMaxStracka"] = perSpar([&](int t) { return int(bt.SparResMaxStracka[t]); });
    j["SparResMaxVinkel"] = perSpar([&](int t) { return int(bt.SparResMaxVinkel[t]); });
    j["BerakningsFel"] = bt.BerakningsFel;
    j["TagLangreAnSpar"] = bt.TagLangreAnSpar;
    ordered_json m = ordered_json::array();
    for (const auto& med : u.meddelanden) m.push_back(med.text);
    j["Meddelanden"] = m;
    return j;
}

void skrivText(std::ostream& ut, const std::string& fil, const ProjektRec& p,
               const BerakningsTillstand& bt, const BerakningsUtfall& u, int S, char dec) {
    ut << "Projekt: " << fil << "   (segmentlängd " << S << " m)\n";
    for (const auto& m : u.meddelanden)
        ut << (m.typ == MeddelandeTyp::Varning ? "Varning: " : "Meddelande: ") << rader(m.text) << "\n";
    if (!u.visaResultat) {
        ut << "Beräkningen kunde inte utföras på alla sträckor; inga resultat visas.\n\n";
        return;
    }
    char rad[512];
    const bool samv = u.resultatKolumner > 3;
    auto resultatRad = [&](const std::string& etikett, float ekv, float max, float ms) {
        std::snprintf(rad, sizeof rad, " %8.0f %8.0f", double(ekv), double(max));
        ut << Vanster(etikett, 82) << rad;
        if (samv) {
            std::snprintf(rad, sizeof rad, " %10.0f", double(ms));
            ut << rad;
        }
        ut << "\n";
    };
    std::snprintf(rad, sizeof rad, " %8s %8s", "Ekv.", "Max.");
    ut << Vanster("Resultat", 82) << rad << (samv ? "  Max. samv. tåg/spår" : "") << "\n";
    resultatRad("Frifältsvärde (dBA)", bt.ResEkv, bt.ResMax, bt.ResMaxSamv);
    if (u.resultatRader >= 3) resultatRad(bt.ResText2, bt.ResEkv2, bt.ResMax2, bt.ResMaxSamv2);
    if (u.resultatRader >= 4) resultatRad(bt.ResText3, bt.ResEkv3, bt.ResMax3, bt.ResMaxSamv3);

    auto tabell = [&](const char* rubrik, int n, auto rubrikAv, auto ekv, auto max) {
        ut << "\n";
        ut << Vanster(rubrik, 38);
        for (int i = 1; i <= n; ++i) ut << std::setw(7) << rubrikAv(i);
        ut << "\n";
        ut << Vanster("Bullertillskott för ekv. nivå (dBA)", 38);
        for (int i = 1; i <= n; ++i) ut << std::setw(7) << tal(ekv(i), dec);
        ut << "\n";
        ut << Vanster("Bullertillskott för max. nivå (dBA)", 38);
        for (int i = 1; i <= n; ++i) ut << std::setw(7) << tal(max(i), dec);
        ut << "\n";
    };
    tabell("Delsträcka", p.AntalDelstrackor,
           [&](int s) { return std::to_string(p.Spar[s]) + ":" + std::to_string(p.Ordning[s]); },
           [&](int s) { return double(bt.DelResEkv[s]); }, [&](int s) { return double(bt.DelResMax[s]); });
    tabell("Spår", u.antalSpar, [](int t) { return std::to_string(t); },
           [&](int t) { return bt.SparResEkv[t]; }, [&](int t) { return bt.SparResMax[t]; });
    ut << "\n";
}

}  // namespace

int Berakna(const Argument& arg, std::ostream& ut, std::ostream& err) {
    Val val;
    for (std::size_t i = 0; i < arg.size(); ++i) {
        const std::string& a = arg[i];
        auto nasta = [&]() -> std::optional<std::string> {
            if (i + 1 >= arg.size()) return std::nullopt;
            return arg[++i];
        };
        if (a == "--help" || a == "-h") {
            ut << BeraknaHjalp;
            return 0;
        } else if (a == "--json") {
            val.json = true;
        } else if (a == "--sparning") {
            val.sparning = true;
        } else if (a == "--segmentlangd") {
            const auto v = nasta();
            const auto steg = v ? heltal(*v) : std::nullopt;
            if (!steg || *steg < 1 || *steg > 1000) {
                err << "--segmentlangd ska vara ett heltal från 1 (1 eller 2 i normalfallet)\n"
                    << BeraknaHjalp;
                return 2;
            }
            val.segmentLangd = *steg;
        } else if (a == "--fasad" || a == "--inneniva") {
            const auto v = nasta();
            const auto b = v ? jaNej(*v) : std::nullopt;
            if (!b) {
                err << a << " ska vara ja eller nej\n" << BeraknaHjalp;
                return 2;
            }
            (a == "--fasad" ? val.fasad : val.inneniva) = b;
        } else if (!a.empty() && a[0] == '-') {
            err << "Okänd flagga: " << a << "\n" << BeraknaHjalp;
            return 2;
        } else {
            val.filer.push_back(a);
        }
    }
    if (val.filer.empty()) {
        err << BeraknaHjalp;
        return 2;
    }

    const Installningar inst;
    const char dec = decimalTecken();
    ordered_json alla = ordered_json::array();
    std::ostringstream text;
    int slutkod = 0;
    for (const std::string& fil : val.filer) {
        ProjektRec p;
        StartVarden(p, DatumTidNu());
        const LasResultat l = LasProjekt(fil, p);
        if (l.status != LasResultat::Status::Ok) {
            err << l.meddelande << "\n";
            return 1;
        }
        const bool inneniva = val.inneniva ? *val.inneniva : l.innenivaIkryssad;
        BerakningsVal bv;
        bv.segmentLangd = val.segmentLangd ? *val.segmentLangd
                                           : SegmentLangdFranInstallning(p, inst.Segment());
        if (const auto vagran = KontrolleraInforBerakning(p, inneniva, bv.segmentLangd)) {
            err << fil << ": " << rader(vagran->text) << "\n";
            return 1;
        }

        bv.fasadKorrektion = val.fasad ? *val.fasad : l.fasadIkryssad;
        bv.inneniva = inneniva;
        bv.decimal = dec;
        const bool debugEkv = val.sparning || inst.DebugEkv();
        const bool debugMax = val.sparning || inst.DebugMax();
        Sparning sparning(debugEkv, debugMax, dec, ".");
        bv.sparning = (debugEkv || debugMax) ? &sparning : nullptr;

        BerakningsTillstand bt;
        const BerakningsUtfall u = Berakna(p, bt, bv);
        TillampaAndringar(p, u.andringar);
        if (u.status != BerakningsUtfall::Status::Klar) {
            for (const auto& m : u.meddelanden) err << rader(m.text) << "\n";
            if (!u.fel.empty()) err << fil << ": " << u.fel << "\n";
            return 1;
        }
        if (!u.visaResultat) {
            // Some segment could not be calculated: the results are withheld.
            err << fil << ": Beräkningen kunde inte utföras på alla sträckor; inga resultat visas.\n";
            slutkod = 1;
        }
        if (val.json)
            alla.push_back(tillJson(fil, p, bt, u, bv.segmentLangd));
        else
            skrivText(text, fil, p, bt, u, bv.segmentLangd, dec);
    }
    if (val.json)
        ut << (alla.size() == 1 ? alla[0] : alla).dump(2) << "\n";
    else
        ut << text.str();
    return slutkod;
}

}  // namespace skenbrus::cli
