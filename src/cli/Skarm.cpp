// skarm: the screen height that meets the targets, by a scan of the crest
// height of chosen screens (engine/Skarmdimensionering).
#include <algorithm>
#include <charconv>
#include <cmath>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/Anvandning.h"
#include "cli/Kommandon.h"
#include "cli/Korning.h"
#include "cli/Text.h"
#include "core/Komplett.h"
#include "core/ProjektJson.h"
#include "core/Projektfil.h"
#include "core/Tal.h"
#include "core/Utredning.h"
#include "engine/Harledda.h"
#include "engine/Hojder.h"
#include "engine/Skarmdimensionering.h"

namespace skenbrus::cli {

using nlohmann::ordered_json;

namespace {

const std::string SkarmHjalp = KommandoHjalp("skarm");

int anvandning(std::ostream& err, const std::string& text) {
    err << text << "\n" << SkarmHjalp;
    return 2;
}

// A number in metres with a decimal point or comma.
std::optional<double> decimaltal(std::string v) {
    std::replace(v.begin(), v.end(), ',', '.');
    double x = 0;
    const auto r = std::from_chars(v.data(), v.data() + v.size(), x);
    if (v.empty() || r.ec != std::errc() || r.ptr != v.data() + v.size() || !std::isfinite(x)) return std::nullopt;
    return x;
}

std::optional<int> heltal(const std::string& v) {
    int x = 0;
    const auto r = std::from_chars(v.data(), v.data() + v.size(), x);
    if (v.empty() || r.ec != std::errc() || r.ptr != v.data() + v.size()) return std::nullopt;
    return x;
}

// "3,4" or "3;4".
std::optional<std::vector<int>> heltalslista(const std::string& v) {
    std::vector<int> lista;
    std::size_t start = 0;
    while (true) {
        const std::size_t slut = std::min(v.find_first_of(",;", start), v.size());
        const auto x = heltal(v.substr(start, slut - start));
        if (!x) return std::nullopt;
        lista.push_back(*x);
        if (slut == v.size()) break;
        start = slut + 1;
    }
    return lista;
}

struct SkarmVal {
    std::optional<std::vector<int>> skarmar;
    std::optional<int> malEkv, malMax;
    double fran = 0, till = 6, steg = 0.1;
    std::optional<int> punkt;
    std::optional<std::string> scenario;
};

// The options of skarm itself; the rest are left in rest for the options of
// berakna. Nothing when the command goes on; otherwise the exit code.
std::optional<int> lasSkarmVal(const Argument& arg, SkarmVal& val, Argument& rest, std::ostream& err) {
    for (std::size_t i = 0; i < arg.size(); ++i) {
        const std::string& a = arg[i];
        const bool egen = a == "--skarmar" || a == "--mal-ekv" || a == "--mal-max" || a == "--fran" ||
                          a == "--till" || a == "--steg" || a == "--punkt" || a == "--scenario";
        if (!egen) {
            rest.push_back(a);
            continue;
        }
        const std::optional<std::string> v = i + 1 < arg.size() ? std::optional<std::string>(arg[++i]) : std::nullopt;
        if (a == "--skarmar") {
            val.skarmar = v ? heltalslista(*v) : std::nullopt;
            if (!val.skarmar)
                return anvandning(err, "--skarmar ska vara en lista med delsträckornas nummer, till exempel 3,4");
        } else if (a == "--mal-ekv" || a == "--mal-max") {
            const auto mal = v ? heltal(*v) : std::nullopt;
            if (!mal) return anvandning(err, a + " ska vara ett heltal, dBA");
            (a == "--mal-ekv" ? val.malEkv : val.malMax) = mal;
        } else if (a == "--fran" || a == "--till" || a == "--steg") {
            const auto m = v ? decimaltal(*v) : std::nullopt;
            if (!m) return anvandning(err, a + " ska vara ett tal i meter, till exempel 0,5");
            (a == "--fran" ? val.fran : a == "--till" ? val.till : val.steg) = *m;
        } else if (a == "--punkt") {
            val.punkt = v ? heltal(*v) : std::nullopt;
            if (!val.punkt || *val.punkt < 1) return anvandning(err, "--punkt ska vara punktens nummer, från 1");
        } else {
            if (!v) return anvandning(err, "--scenario ska följas av scenariots namn");
            val.scenario = *v;
        }
    }
    return std::nullopt;
}

// The project scanned and what names it.
struct Skarmprojekt {
    ProjektRec p{};
    std::string punkt, scenario;  // with a study
    bool utredning = false;
    std::vector<double> hojder;  // the point's heights
    bool fasad = false, inneniva = false;
};

// Reads the project file or the study's point under its scenario.
std::optional<int> lasProjekt(const std::string& fil, const SkarmVal& sv, Skarmprojekt& k, std::ostream& err) {
    if (!ArUtredningsfil(fil)) {
        if (sv.punkt || sv.scenario) return anvandning(err, "--punkt och --scenario gäller en utredning (STUDIE.skvu)");
        StartVarden(k.p, DatumTidNu());
        const LasResultat l = LasProjekt(fil, k.p);
        if (l.status != LasResultat::Status::Ok) {
            err << l.meddelande << "\n";
            return 1;
        }
        k.fasad = l.fasadIkryssad;
        k.inneniva = l.innenivaIkryssad;
        HarledVarden(k.p);
        return std::nullopt;
    }
    const UtredningLasResultat l = LasUtredning(fil);
    if (!l.ok) {
        err << l.meddelande << "\n";
        return 1;
    }
    const Utredning& u = l.utredning;
    const std::size_t punkt = static_cast<std::size_t>(sv.punkt.value_or(1) - 1);
    if (punkt >= u.punkter.size()) {
        err << fil << ": utredningen har " << u.punkter.size() << (u.punkter.size() == 1 ? " punkt" : " punkter")
            << ", ingen punkt " << punkt + 1 << "\n";
        return 1;
    }
    std::size_t scenario = 0;
    if (sv.scenario) {
        std::size_t i = 0;
        while (i < u.scenarier.size() && u.scenarier[i].namn != *sv.scenario) ++i;
        if (i == u.scenarier.size()) {
            err << fil << ": utredningen har inget scenario som heter " << *sv.scenario << "\n";
            return 1;
        }
        scenario = i;
    }
    k.utredning = true;
    k.p = PunktUnderScenario(u, punkt, scenario);
    HarledVarden(k.p);
    k.punkt = PunktNamn(u, punkt);
    k.scenario = u.scenarioNamn(scenario);
    k.hojder = u.punkter[punkt].hojder;
    const Projektalternativ a = AlternativFran(k.p);
    k.fasad = a.fasad;
    k.inneniva = a.inneniva;
    return std::nullopt;
}

std::string lista(const std::vector<int>& v) {
    std::string t;
    for (const int x : v) t += (t.empty() ? "" : ", ") + std::to_string(x);
    return t;
}

// "Lägsta skärmhöjd som når målet: 3,4 m (delsträcka 3, 4)", or why none.
std::string svar(const Skarmdimensionering& d, char dec) {
    if (d.kravd)
        return "Lägsta skärmhöjd som når målet: " + HojdText(d.rader[*d.kravd].skarmHojd, dec) + " m (delsträcka " +
               lista(d.delstrackor) + ")";
    const std::string topp = HojdText(d.rader.empty() ? 0.0 : d.rader.back().skarmHojd, dec) + " m";
    std::string t = "Ingen skärmhöjd upp till " + topp + " når målet; ";
    std::vector<std::string> nivaer;
    if (d.malEkv && d.HogstaEkvVidTopp()) nivaer.push_back(std::to_string(*d.HogstaEkvVidTopp()) + " dBA (Ekv.)");
    if (d.malMax && d.HogstaMaxVidTopp()) nivaer.push_back(std::to_string(*d.HogstaMaxVidTopp()) + " dBA (Max.)");
    if (nivaer.empty()) return t + "vid " + topp + " kunde ingen mottagarhöjd beräknas";
    t += "lägst nivå " + nivaer[0];
    for (std::size_t i = 1; i < nivaer.size(); ++i) t += " och " + nivaer[i];
    return t + " vid " + topp;
}

// The table: a line per crest height and receiver height.
void skrivText(std::ostream& ut, const std::string& fil, const Skarmprojekt& k, const SkarmBegaran& b,
               const Skarmdimensionering& d, char dec) {
    if (k.utredning) {
        ut << "Utredning: " << fil << ", punkt " << k.punkt;
        if (!k.scenario.empty()) ut << ", scenario " << k.scenario;
    } else {
        ut << "Projekt: " << fil;
    }
    ut << "   (segmentlängd " << b.segmentLangd << " m, skärmar på delsträcka " << lista(d.delstrackor) << ")\n";
    ut << "Mål:";
    if (d.malEkv) ut << " Ekv. högst " << *d.malEkv << " dBA" << (d.malMax ? "," : "");
    if (d.malMax) ut << " Max. högst " << *d.malMax << " dBA";
    ut << "\n\n";

    std::vector<std::string> rubriker{"Ekv.", "Max."};
    for (std::size_t r = 1; r < d.rubriker.size(); ++r) {
        const char* slag = d.rubriker[r].slag == ResultatRad::Slag::Inomhus ? "inne" : "fasad";
        rubriker.insert(rubriker.end(), {std::string("Ekv. ") + slag, std::string("Max. ") + slag});
    }
    // The crest height and whether it meets the targets on its first line.
    const std::string forst = "Skärmhöjd (m)", mal = "Når målet", andra = "Mottagarhöjd (m)";
    ut << forst << "  " << mal << "  " << andra;
    for (const std::string& r : rubriker) ut << "  " << Hoger(r, std::max<std::size_t>(Bredd(r), 5));
    ut << "\n";
    for (const SkarmRad& rad : d.rader) {
        for (std::size_t j = 0; j < rad.celler.size(); ++j) {
            const SkarmCell& c = rad.celler[j];
            std::string t = Hoger(j == 0 ? HojdText(rad.skarmHojd, dec) : "", Bredd(forst)) + "  " +
                            Vanster(j == 0 ? (rad.uppfyllt ? "ja" : "nej") : "", Bredd(mal)) + "  " +
                            Hoger(HojdText(c.mottagarHojd, dec), Bredd(andra));
            if (!c.beraknad) t += "  " + c.fel;
            auto varde = [&](float v, const std::string& rubrik) {
                t += "  " + Hoger(std::to_string(Avrunda(v)), std::max<std::size_t>(Bredd(rubrik), 5));
            };
            for (std::size_t r = 0; c.beraknad && r < d.rubriker.size(); ++r) {
                varde(c.rader[r].ekv, rubriker[2 * r]);
                varde(c.rader[r].max, rubriker[2 * r + 1]);
            }
            ut << t << "\n";
        }
    }
    ut << "\n" << svar(d, dec) << "\n";
}

ordered_json skrivJson(const std::string& fil, const Skarmprojekt& k, const Skarmdimensionering& d) {
    ordered_json j;
    j["Fil"] = MedEscapadeBytes(fil);
    if (k.utredning) {
        j["Punkt"] = k.punkt;
        j["Scenario"] = k.scenario;
    }
    j["Delstrackor"] = d.delstrackor;
    j["MalEkv"] = d.malEkv ? ordered_json(*d.malEkv) : ordered_json(nullptr);
    j["MalMax"] = d.malMax ? ordered_json(*d.malMax) : ordered_json(nullptr);
    ordered_json rader = ordered_json::array();
    for (const SkarmRad& rad : d.rader) {
        ordered_json r;
        r["SkarmHojd"] = EnkelTillJson(rad.skarmHojd);
        ordered_json hojder = ordered_json::array();
        for (const SkarmCell& c : rad.celler) {
            ordered_json h;
            // The project's own height as its record holds it.
            h["MottagarHojd"] = d.egenHojd ? EnkelTillJson(static_cast<float>(c.mottagarHojd)) : c.mottagarHojd;
            h["ResEkv"] = c.beraknad ? ordered_json(EnkelTillJson(c.rader[0].ekv)) : ordered_json(nullptr);
            h["ResMax"] = c.beraknad ? ordered_json(EnkelTillJson(c.rader[0].max)) : ordered_json(nullptr);
            h["Fel"] = c.fel;
            hojder.push_back(std::move(h));
        }
        r["Hojder"] = std::move(hojder);
        rader.push_back(std::move(r));
    }
    j["Rader"] = std::move(rader);
    j["KravdSkarmHojd"] = d.kravd ? ordered_json(EnkelTillJson(d.rader[*d.kravd].skarmHojd)) : ordered_json(nullptr);
    return j;
}

}  // namespace

int Skarm(const Argument& arg, std::ostream& ut, std::ostream& err) {
    for (const std::string& a : arg)
        if (a == "--help" || a == "-h") {
            ut << SkarmHjalp;
            return 0;
        }
    SkarmVal sv;
    Argument rest;
    if (const auto kod = lasSkarmVal(arg, sv, rest, err)) return *kod;
    BeraknaVal val;
    if (const auto kod = LasBeraknaVal(rest, val, MedJson | MedDecimal, SkarmHjalp, ut, err)) return *kod;
    if (val.filer.size() != 1) return anvandning(err, "Ge en projektfil eller en utredning");
    if (val.sparning) return anvandning(err, "--sparning tas inte av skarm: spårningsfiler skrivs för en beräkning");
    if (!sv.skarmar) return anvandning(err, "--skarmar krävs: delsträckorna vars skärmar får krönhöjden");

    SkarmBegaran b;
    b.delstrackor = *sv.skarmar;
    b.malEkv = sv.malEkv;
    b.malMax = sv.malMax;
    b.lagst = sv.fran;
    b.hogst = sv.till;
    b.steg = sv.steg;
    if (const auto v = KontrolleraSkarmBegaran(b)) return anvandning(err, v->text);

    const std::string& fil = val.filer[0];
    Skarmprojekt k;
    if (const auto kod = lasProjekt(fil, sv, k, err)) return *kod;
    const char dec = val.decimal.value_or(SystemetsDecimal());
    const BerakningsInstallningar inst = LasBerakningsInstallningar();
    if (!inst.varning.empty()) err << inst.varning << "\n";
    b.hojder = val.hojder.empty() ? k.hojder : val.hojder;
    b.segmentLangd = val.segmentLangd ? *val.segmentLangd : SegmentLangdFranInstallning(k.p, inst.segment);
    b.fasadKorrektion = val.fasad.value_or(k.fasad);
    b.inneniva = val.inneniva.value_or(k.inneniva);
    b.decimal = dec;
    b.meddelandeDecimal = dec;
    if (const auto v = KontrolleraSkarmBegaran(k.p, b)) {
        err << fil << ": " << v->text << "\n";
        return v->slag == SkarmVagran::Slag::Begaran ? 2 : 1;
    }

    const Skarmdimensionering d = Dimensionera(k.p, b);
    // Each receiver height that could not be calculated, once per reason.
    int slutkod = 0;
    std::set<std::pair<double, std::string>> sagda;
    for (const SkarmRad& rad : d.rader)
        for (const SkarmCell& c : rad.celler)
            if (!c.beraknad) {
                slutkod = 1;
                if (sagda.insert({c.mottagarHojd, c.fel}).second)
                    err << fil << ": " << HojdText(c.mottagarHojd, dec) << " m: " << c.fel << "\n";
            }
    if (val.json)
        ut << skrivJson(fil, k, d).dump(2) << "\n";
    else
        skrivText(ut, fil, k, b, d, dec);
    return slutkod;
}

}  // namespace skenbrus::cli
