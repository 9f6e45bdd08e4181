#include "cli/Korning.h"

#include <charconv>
#include <clocale>
#include <ostream>

#include "core/Installningar.h"
#include "core/Komplett.h"
#include "core/Projektfil.h"
#include "engine/Forberedelse.h"
#include "engine/Sparning.h"

namespace skenbrus::cli {

namespace {

std::optional<int> heltal(const std::string& v) {
    int tal = 0;
    const auto r = std::from_chars(v.data(), v.data() + v.size(), tal);
    if (r.ec != std::errc() || r.ptr != v.data() + v.size()) return std::nullopt;
    return tal;
}

std::optional<bool> jaNej(const std::string& v) {
    if (v == "ja") return true;
    if (v == "nej") return false;
    return std::nullopt;
}

}  // namespace

std::optional<int> LasBeraknaVal(const Argument& arg, BeraknaVal& val, int tillagg, const std::string& hjalp,
                                 std::ostream& ut, std::ostream& err) {
    for (std::size_t i = 0; i < arg.size(); ++i) {
        const std::string& a = arg[i];
        auto nasta = [&]() -> std::optional<std::string> {
            if (i + 1 >= arg.size()) return std::nullopt;
            return arg[++i];
        };
        if (a == "--help" || a == "-h") {
            ut << hjalp;
            return 0;
        } else if ((tillagg & MedJson) && a == "--json") {
            val.json = true;
        } else if (a == "--sparning") {
            val.sparning = true;
        } else if (a == "--segmentlangd") {
            const auto v = nasta();
            const auto steg = v ? heltal(*v) : std::nullopt;
            if (!steg || *steg < 1 || *steg > 1000) {
                err << "--segmentlangd ska vara ett heltal från 1 (1 eller 2 i normalfallet)\n" << hjalp;
                return 2;
            }
            val.segmentLangd = *steg;
        } else if (a == "--fasad" || a == "--inneniva") {
            const auto v = nasta();
            const auto b = v ? jaNej(*v) : std::nullopt;
            if (!b) {
                err << a << " ska vara ja eller nej\n" << hjalp;
                return 2;
            }
            (a == "--fasad" ? val.fasad : val.inneniva) = b;
        } else if ((tillagg & MedDecimal) && a == "--decimal") {
            const auto v = nasta();
            if (!v || (*v != "," && *v != ".")) {
                err << "--decimal ska vara , eller .\n" << hjalp;
                return 2;
            }
            val.decimal = (*v)[0];
        } else if (!a.empty() && a[0] == '-') {
            err << "Okänd flagga: " << a << "\n" << hjalp;
            return 2;
        } else {
            val.filer.push_back(a);
        }
    }
    return std::nullopt;
}

std::string Rader(std::string text) {
    for (std::size_t i; (i = text.find("\r\n")) != std::string::npos;) text.erase(i, 1);
    return text;
}

char SystemetsDecimal() {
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

KalkylStatus KorBerakning(const std::string& fil, const BeraknaVal& val, char decimal,
                          const Installningar& inst, Kalkyl& k, std::ostream& err) {
    StartVarden(k.p, DatumTidNu());
    const LasResultat l = LasProjekt(fil, k.p);
    if (l.status != LasResultat::Status::Ok) {
        err << l.meddelande << "\n";
        return KalkylStatus::Vagrad;
    }
    BerakningsVal bv;
    bv.inneniva = val.inneniva ? *val.inneniva : l.innenivaIkryssad;
    bv.segmentLangd = val.segmentLangd ? *val.segmentLangd : SegmentLangdFranInstallning(k.p, inst.Segment());
    if (const auto vagran = KontrolleraInforBerakning(k.p, bv.inneniva, bv.segmentLangd)) {
        err << fil << ": " << Rader(vagran->text) << "\n";
        return KalkylStatus::Vagrad;
    }
    bv.fasadKorrektion = val.fasad ? *val.fasad : l.fasadIkryssad;
    bv.decimal = decimal;
    const bool debugEkv = val.sparning || inst.DebugEkv();
    const bool debugMax = val.sparning || inst.DebugMax();
    Sparning sparning(debugEkv, debugMax, decimal, ".");
    bv.sparning = (debugEkv || debugMax) ? &sparning : nullptr;

    k.u = Berakna(k.p, k.bt, bv);
    TillampaAndringar(k.p, k.u.andringar);
    k.segmentLangd = bv.segmentLangd;
    k.fasad = bv.fasadKorrektion;
    k.inneniva = bv.inneniva;
    if (k.u.status != BerakningsUtfall::Status::Klar) {
        for (const auto& m : k.u.meddelanden) err << Rader(m.text) << "\n";
        if (!k.u.fel.empty()) err << fil << ": " << k.u.fel << "\n";
        return KalkylStatus::Vagrad;
    }
    if (!k.u.visaResultat) {
        // Some segment could not be calculated: the results are withheld.
        err << fil << ": Beräkningen kunde inte utföras på alla sträckor; inga resultat visas.\n";
        return KalkylStatus::Undanhallen;
    }
    return KalkylStatus::Klar;
}

}  // namespace skenbrus::cli
