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
#include "cli/Skarmval.h"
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

// Writes the message, then the help, and gives back 2, the exit code of a usage error. The int
// converts to std::optional<int>, so the option readers below can return the call directly as
// "stop with this code".
int anvandning(std::ostream& err, const std::string& text, const std::string& hjalp = SkarmHjalp) {
    err << text << "\n" << hjalp;
    return 2;
}

// A number in metres with a decimal point or comma.
std::optional<double> decimaltal(std::string v) {
    // from_chars reads only a decimal point, whatever the locale, so "0,5" is turned into "0.5"
    // first. A text with both signs, such as "1,000.5", becomes "1.000.5"; the parse stops at the
    // second point and the value is refused.
    std::replace(v.begin(), v.end(), ',', '.');
    double x = 0;
    const auto r = std::from_chars(v.data(), v.data() + v.size(), x);
    // The whole text must be consumed, so "0,5m" is refused instead of read as 0.5. from_chars
    // also accepts "inf" and "nan", which isfinite keeps away from the heights and the step.
    if (v.empty() || r.ec != std::errc() || r.ptr != v.data() + v.size() || !std::isfinite(x)) return std::nullopt;
    return x;
}

// The whole text must be one int: "3x", "+3", an empty text and a number too large for int all
// give nothing. Negative numbers pass, so a caller that needs a lower bound tests it itself, as
// --punkt does.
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
        // find_first_of gives npos after the last separator, and min turns that into the end of
        // the text. With "3,4" the first turn has start 0 and slut 1 and reads "3"; the second has
        // start 2 and slut 3, the size, reads "4" and ends the loop.
        const std::size_t slut = std::min(v.find_first_of(",;", start), v.size());
        const auto x = heltal(v.substr(start, slut - start));
        // One bad item refuses the whole list. An empty item counts as bad, so "3,,4", "3," and an
        // empty text all give nothing, and a returned list has at least one number.
        if (!x) return std::nullopt;
        lista.push_back(*x);
        if (slut == v.size()) break;
        start = slut + 1;
    }
    return lista;
}

}  // namespace

// Goes through the arguments once and keeps the order of those it passes on in rest. When an
// option is given twice the later value replaces the earlier one. On an error val and rest are
// left partly filled.
std::optional<int> LasSkarmVal(const Argument& arg, SkarmVal& val, Argument& rest, std::ostream& err,
                               const std::string& hjalp, bool medUtredning) {
    // The lambda hides the function of the same name, so the function has to be called by its
    // qualified name; a bare call would mean the lambda itself.
    auto anvandning = [&](const std::string& text) { return skenbrus::cli::anvandning(err, text, hjalp); };
    for (std::size_t i = 0; i < arg.size(); ++i) {
        const std::string& a = arg[i];
        // Without medUtredning, --punkt and --scenario are not recognised here and go on to rest
        // like any other argument.
        const bool egen = a == "--skarmar" || a == "--mal-ekv" || a == "--mal-max" || a == "--fran" ||
                          a == "--till" || a == "--steg" ||
                          (medUtredning && (a == "--punkt" || a == "--scenario"));
        if (!egen) {
            rest.push_back(a);
            continue;
        }
        val.givet = true;
        // The next argument is taken as the value whatever it looks like, and ++i keeps the loop
        // from reading it again. In "--fran --till 4" the value of --fran is "--till", which is no
        // number, so the command stops there. An option that stands last has no value.
        const std::optional<std::string> v = i + 1 < arg.size() ? std::optional<std::string>(arg[++i]) : std::nullopt;
        if (a == "--skarmar") {
            val.skarmar = v ? heltalslista(*v) : std::nullopt;
            if (!val.skarmar)
                return anvandning("--skarmar ska vara en lista med delsträckornas nummer, till exempel 3,4");
        } else if (a == "--mal-ekv" || a == "--mal-max") {
            const auto mal = v ? heltal(*v) : std::nullopt;
            if (!mal) return anvandning(a + " ska vara ett heltal, dBA");
            (a == "--mal-ekv" ? val.malEkv : val.malMax) = mal;
        } else if (a == "--fran" || a == "--till" || a == "--steg") {
            const auto m = v ? decimaltal(*v) : std::nullopt;
            if (!m) return anvandning(a + " ska vara ett tal i meter, till exempel 0,5");
            (a == "--fran" ? val.fran : a == "--till" ? val.till : val.steg) = *m;
        } else if (a == "--punkt") {
            val.punkt = v ? heltal(*v) : std::nullopt;
            if (!val.punkt || *val.punkt < 1) return anvandning("--punkt ska vara punktens nummer, från 1");
        } else {
            if (!v) return anvandning("--scenario ska följas av scenariots namn");
            val.scenario = *v;
        }
    }
    return std::nullopt;
}

namespace {

// Reads the project file or the study's point under its scenario.
std::optional<int> lasProjekt(const std::string& fil, const SkarmVal& sv, Skarmprojekt& k, std::ostream& err) {
    if (!ArUtredningsfil(fil)) {
        // A project file has neither points nor scenarios, so these options end in a usage error
        // instead of being ignored.
        if (sv.punkt || sv.scenario) return anvandning(err, "--punkt och --scenario gäller en utredning (STUDIE.skvu)");
        // The start values go in before LasProjekt reads the file into the same record; in the
        // opposite order they would be laid over what was read. HarledVarden comes last, when the
        // record is filled.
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
    // The option counts from 1 and the vector from 0: --punkt 3 gives index 2, and no option gives
    // index 0. LasSkarmVal has refused numbers below 1, which would otherwise wrap to a huge index
    // in the cast.
    const std::size_t punkt = static_cast<std::size_t>(sv.punkt.value_or(1) - 1);
    // Also stops a study without points, where even the default index 0 is outside.
    if (punkt >= u.punkter.size()) {
        err << fil << ": utredningen har " << u.punkter.size() << (u.punkter.size() == 1 ? " punkt" : " punkter")
            << ", ingen punkt " << punkt + 1 << "\n";
        return 1;
    }
    // Without --scenario the scenario at index 0 is used. A given name must match exactly, and the
    // first of several scenarios with the same name wins.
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
    // GorSkarm uses these heights when --hojder is not given. For a project file the list stays
    // empty.
    k.hojder = u.punkter[punkt].hojder;
    const Projektalternativ a = AlternativFran(k.p);
    k.fasad = a.fasad;
    k.inneniva = a.inneniva;
    return std::nullopt;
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
    ut << "   (segmentlängd " << b.segmentLangd << " m, skärmar på delsträcka " << DelstrackLista(d.delstrackor) << ")\n";
    ut << "Mål:";
    // The comma is written only when a maximum level follows, so a single target stands without
    // one.
    if (d.malEkv) ut << " Ekv. högst " << *d.malEkv << " dBA" << (d.malMax ? "," : "");
    if (d.malMax) ut << " Max. högst " << *d.malMax << " dBA";
    ut << "\n\n";

    // The headings lie in pairs: result row r has its equivalent level at 2r and its maximum level
    // at 2r + 1. Row 0 takes the two plain headings, so the loop starts at 1; with three result
    // rows there are six headings.
    std::vector<std::string> rubriker{"Ekv.", "Max."};
    for (std::size_t r = 1; r < d.rubriker.size(); ++r) {
        const char* slag = d.rubriker[r].slag == ResultatRad::Slag::Inomhus ? "inne" : "fasad";
        rubriker.insert(rubriker.end(), {std::string("Ekv. ") + slag, std::string("Max. ") + slag});
    }
    // The crest height and whether it meets the targets on its first line.
    const std::string forst = "Skärmhöjd (m)", mal = "Når målet", andra = "Mottagarhöjd (m)";
    ut << forst << "  " << mal << "  " << andra;
    // A column is as wide as its heading but at least 5 characters. The lambda varde below uses
    // the same rule, and both must change together or the numbers leave their headings.
    for (const std::string& r : rubriker) ut << "  " << Hoger(r, std::max<std::size_t>(Bredd(r), 5));
    ut << "\n";
    for (const SkarmRad& rad : d.rader) {
        for (std::size_t j = 0; j < rad.celler.size(); ++j) {
            const SkarmCell& c = rad.celler[j];
            std::string t = Hoger(j == 0 ? HojdText(rad.skarmHojd, dec) : "", Bredd(forst)) + "  " +
                            Vanster(j == 0 ? (rad.uppfyllt ? "ja" : "nej") : "", Bredd(mal)) + "  " +
                            Hoger(HojdText(c.mottagarHojd, dec), Bredd(andra));
            // A height that was not calculated shows its reason in place of the levels. The loop
            // over the results tests beraknad too, so c.rader is not indexed for such a cell.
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
    ut << "\n" << SkarmSvar(d, dec) << "\n";
}

// ordered_json keeps the keys in the order they are added, so the order of these statements is the
// order in the output.
ordered_json skrivJson(const std::string& fil, const Skarmprojekt& k, const Skarmdimensionering& d) {
    ordered_json j;
    // dump throws on a string that is not valid UTF-8, which a file name can be; the escaping
    // prevents that.
    j["Fil"] = MedEscapadeBytes(fil);
    if (k.utredning) {
        j["Punkt"] = k.punkt;
        j["Scenario"] = k.scenario;
    }
    j["Delstrackor"] = d.delstrackor;
    // A target that was not given is written as null, so the key is there either way. Both
    // branches are wrapped in ordered_json because the conditional needs a common type.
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
            // Only the first result row is written, without the rounding of the text table; the
            // facade and indoor rows appear in that table alone.
            h["ResEkv"] = c.beraknad ? ordered_json(EnkelTillJson(c.rader[0].ekv)) : ordered_json(nullptr);
            h["ResMax"] = c.beraknad ? ordered_json(EnkelTillJson(c.rader[0].max)) : ordered_json(nullptr);
            h["Fel"] = c.fel;
            hojder.push_back(std::move(h));
        }
        r["Hojder"] = std::move(hojder);
        rader.push_back(std::move(r));
    }
    j["Rader"] = std::move(rader);
    // kravd is an index into d.rader, not a height, and must be looked up there.
    j["KravdSkarmHojd"] = d.kravd ? ordered_json(EnkelTillJson(d.rader[*d.kravd].skarmHojd)) : ordered_json(nullptr);
    return j;
}

}  // namespace

std::optional<int> KontrolleraSkarmVal(const SkarmVal& sv, const std::string& hjalp, std::ostream& err) {
    // Tested first, since SkarmBegaranAv turns a missing list into an empty one and the difference
    // is then lost.
    if (!sv.skarmar) return anvandning(err, "--skarmar krävs: delsträckorna vars skärmar får krönhöjden", hjalp);
    if (const auto v = KontrolleraSkarmBegaran(SkarmBegaranAv(sv))) return anvandning(err, v->text, hjalp);
    return std::nullopt;
}

// Receiver heights, segment length, facade, indoor and decimal settings are not set here; GorSkarm
// adds them once the project has been read.
SkarmBegaran SkarmBegaranAv(const SkarmVal& sv) {
    SkarmBegaran b;
    b.delstrackor = sv.skarmar.value_or(std::vector<int>{});
    b.malEkv = sv.malEkv;
    b.malMax = sv.malMax;
    b.lagst = sv.fran;
    b.hogst = sv.till;
    b.steg = sv.steg;
    return b;
}

std::optional<int> GorSkarm(const std::string& fil, const SkarmVal& sv, const BeraknaVal& val, char dec,
                            const std::string& hjalp, Skarmkalkyl& k, std::ostream& err, bool varna) {
    if (const auto kod = KontrolleraSkarmVal(sv, hjalp, err)) return kod;
    SkarmBegaran b = SkarmBegaranAv(sv);
    if (const auto kod = lasProjekt(fil, sv, k.projekt, err)) return kod;
    const Skarmprojekt& pr = k.projekt;
    const BerakningsInstallningar inst = LasBerakningsInstallningar();
    if (varna && !inst.varning.empty()) err << inst.varning << "\n";
    // The command line goes before the file. value_or below lets an option given as false override
    // a true value from the project, which a plain "or" would not.
    b.hojder = val.hojder.empty() ? pr.hojder : val.hojder;
    b.segmentLangd = val.segmentLangd ? *val.segmentLangd : SegmentLangdFranInstallning(pr.p, inst.segment);
    b.fasadKorrektion = val.fasad.value_or(pr.fasad);
    b.inneniva = val.inneniva.value_or(pr.inneniva);
    b.decimal = dec;
    b.meddelandeDecimal = dec;
    // The second check, now with the project and the completed request. A refusal that lies in the
    // request gives 2, another one 1, and neither prints the help.
    if (const auto v = KontrolleraSkarmBegaran(pr.p, b)) {
        err << fil << ": " << v->text << "\n";
        return v->slag == SkarmVagran::Slag::Begaran ? 2 : 1;
    }

    k.skanning.resultat = Dimensionera(pr.p, b);
    // The request is moved only after Dimensionera has used it. It is kept because the text table
    // shows its segment length.
    k.skanning.begaran = std::move(b);
    // Each receiver height that could not be calculated, once per reason.
    k.slutkod = 0;
    std::set<std::pair<double, std::string>> sagda;
    for (const SkarmRad& rad : k.skanning.resultat.rader)
        for (const SkarmCell& c : rad.celler)
            if (!c.beraknad) {
                // A failed height sets the exit code but does not stop the command: the function
                // still returns nothing, and the caller writes the results it has.
                k.slutkod = 1;
                // insert tells whether the pair was new, so a receiver height that fails for the
                // same reason at many crest heights gives one line.
                if (sagda.insert({c.mottagarHojd, c.fel}).second)
                    err << fil << ": " << HojdText(c.mottagarHojd, dec) << " m: " << c.fel << "\n";
            }
    return std::nullopt;
}

int Skarm(const Argument& arg, std::ostream& ut, std::ostream& err) {
    // Help is looked for before any parsing, so "--skarmar --help" prints the help instead of
    // taking "--help" as a list.
    for (const std::string& a : arg)
        if (a == "--help" || a == "-h") {
            ut << SkarmHjalp;
            return 0;
        }
    SkarmVal sv;
    Argument rest;
    // The arguments are read in two passes: the scan's options are taken out first, and
    // LasBeraknaVal then sees only what is left in rest, the file name included.
    if (const auto kod = LasSkarmVal(arg, sv, rest, err, SkarmHjalp, true)) return *kod;
    BeraknaVal val;
    if (const auto kod = LasBeraknaVal(rest, val, MedJson | MedDecimal, SkarmHjalp, ut, err)) return *kod;
    if (val.filer.size() != 1) return anvandning(err, "Ge en projektfil eller en utredning");
    if (val.sparning) return anvandning(err, "--sparning tas inte av skarm: spårningsfiler skrivs för en beräkning");
    if (const auto kod = KontrolleraSkarmVal(sv, SkarmHjalp, err)) return *kod;

    const std::string& fil = val.filer[0];
    const char dec = val.decimal.value_or(SystemetsDecimal());
    Skarmkalkyl k;
    if (const auto kod = GorSkarm(fil, sv, val, dec, SkarmHjalp, k, err, true)) return *kod;
    if (val.json)
        ut << skrivJson(fil, k.projekt, k.skanning.resultat).dump(2) << "\n";
    else
        skrivText(ut, fil, k.projekt, k.skanning.begaran, k.skanning.resultat, dec);
    return k.slutkod;
}

}  // namespace skenbrus::cli
