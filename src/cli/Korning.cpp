/*
 * Turns command line options into a calculation of a project file or a study, with messages on err
 * and results as exit codes or a KalkylStatus. LasBeraknaVal fills a BeraknaVal first. A project
 * file then goes through KorBerakning, which settles each open option from the project or the
 * settings before it runs. A study goes through ForberedUtredning, which fills a
 * Utredningskorning, and then KorUtredningsfil, which hands over one result at a time. An empty
 * optional<int> from the parsing and preparing steps means go on, while a value is the exit code
 * to stop with.
 */
#include "cli/Korning.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <ostream>

#include "core/Komplett.h"
#include "core/Projektfil.h"
#include "core/Vardekontroll.h"
#include "engine/Forberedelse.h"
#include "engine/Harledda.h"
#include "engine/Sparning.h"

namespace skenbrus::cli {

namespace {

// The whole text must be the number: from_chars takes no leading space or plus sign, and the check
// on r.ptr refuses a rest, so "2" gives 2 while "2m", "" and a number too large for int give
// nothing.
std::optional<int> heltal(const std::string& v) {
    int tal = 0;
    const auto r = std::from_chars(v.data(), v.data() + v.size(), tal);
    if (r.ec != std::errc() || r.ptr != v.data() + v.size()) return std::nullopt;
    return tal;
}

// The match is exact, so "Ja" gives nothing and the caller writes its usage message.
std::optional<bool> jaNej(const std::string& v) {
    if (v == "ja") return true;
    if (v == "nej") return false;
    return std::nullopt;
}

// "1.5,4.5,7.5", or with semicolons between the heights "1,5;4,5;7,5".
std::optional<std::vector<double>> hojdLista(std::string v) {
    // One semicolon anywhere makes the semicolon the separator and each comma a decimal sign:
    // "1,5;4,5" gives 1.5 and 4.5. Without a semicolon a comma separates, so "4,5" gives the two
    // heights 4 and 5.
    const char skiljetecken = v.find(';') != std::string::npos ? ';' : ',';
    if (skiljetecken == ';')
        for (char& c : v)
            if (c == ',') c = '.';
    std::vector<double> hojder;
    std::size_t start = 0;
    while (true) {
        // find gives npos after the last separator; min turns that into the end of the text, which
        // is also what ends the loop below.
        const std::size_t slut = std::min(v.find(skiljetecken, start), v.size());
        std::string del = v.substr(start, slut - start);
        while (!del.empty() && del.front() == ' ') del.erase(del.begin());
        while (!del.empty() && del.back() == ' ') del.pop_back();
        double h = 0;
        const auto r = std::from_chars(del.data(), del.data() + del.size(), h);
        // An empty part refuses the whole list, so "1.5,,4.5" and a trailing comma as in "1.5,"
        // are errors rather than skipped parts.
        if (del.empty() || r.ec != std::errc() || r.ptr != del.data() + del.size()) return std::nullopt;
        hojder.push_back(h);
        if (slut == v.size()) break;
        start = slut + 1;
    }
    return hojder;
}

}  // namespace

// Options are stored in val as they are met, so after an exit code val may be half filled and is
// not to be used. An option given twice keeps its last value, while file names accumulate in their
// order. An option whose bit is missing from tillagg falls through to the unknown option branch.
std::optional<int> LasBeraknaVal(const Argument& arg, BeraknaVal& val, int tillagg, const std::string& hjalp,
                                 std::ostream& ut, std::ostream& err) {
    std::optional<std::string> riktvarden;
    for (std::size_t i = 0; i < arg.size(); ++i) {
        const std::string& a = arg[i];
        // Takes the next argument as the option's value and moves i past it, so that the loop does
        // not read it again as an option or a file. Whatever follows is taken: in "--segmentlangd
        // --json" the value is "--json", which heltal then refuses.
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
        } else if (a == "--hojder") {
            const auto v = nasta();
            const auto hojder = v ? hojdLista(*v) : std::nullopt;
            if (!hojder || hojder->size() > MaxAntalHojder) {
                err << "--hojder ska vara en lista med högst " << MaxAntalHojder
                    << " höjder i meter, till exempel 1.5,4.5,7.5\n"
                    << hjalp;
                return 2;
            }
            // The list is well formed here, so a height the check refuses is bad input and not
            // wrong usage: code 1 and no help text. Nothing is stored in val.hojder unless every
            // height passes.
            for (double h : *hojder)
                if (const auto fel = KontrolleraMottagarHojd(h)) {
                    err << *fel << "\n";
                    return 1;
                }
            val.hojder = *hojder;
        } else if ((tillagg & MedRapport) && a == "--tvarsektioner") {
            const auto v = nasta();
            const auto b = v ? jaNej(*v) : std::nullopt;
            if (!b) {
                err << a << " ska vara ja eller nej\n" << hjalp;
                return 2;
            }
            val.tvarsektioner = b;
        } else if ((tillagg & MedRapport) && a == "--papper") {
            const auto v = nasta();
            if (!v || (*v != "A4" && *v != "A3" && *v != "A5" && *v != "Letter")) {
                err << "--papper ska vara A4, A3, A5 eller Letter\n" << hjalp;
                return 2;
            }
            val.papper = *v;
        } else if ((tillagg & MedRapport) && a == "--liggande") {
            val.liggande = true;
        } else if ((tillagg & MedDecimal) && a == "--decimal") {
            const auto v = nasta();
            if (!v || (*v != "," && *v != ".")) {
                err << "--decimal ska vara , eller .\n" << hjalp;
                return 2;
            }
            // The check above leaves exactly one character, so the first is the whole value.
            val.decimal = (*v)[0];
        } else if ((tillagg & MedRiktvarden) && a == "--riktvarden") {
            // Only the name is kept here; the set itself is looked up after the loop.
            riktvarden = nasta();
            if (!riktvarden) {
                err << "--riktvarden ska följas av riktvärdenas namn (" << InbyggdaNamn()
                    << ") eller en riktvärdesfil\n"
                    << hjalp;
                return 2;
            }
        } else if (!a.empty() && a[0] == '-') {
            err << "Okänd flagga: " << a << "\n" << hjalp;
            return 2;
        } else {
            val.filer.push_back(a);
        }
    }
    // The set is read once every option is known, so that --help anywhere
    // shows the help.
    if (riktvarden) {
        // The word "lista" is taken before any lookup, and it ends the command with code 0 even
        // when files were given.
        if (*riktvarden == "lista") {
            ut << RiktvardesLista();
            return 0;
        }
        try {
            val.riktvarden = RiktvardenAvNamnEllerFil(*riktvarden);
        } catch (const RiktvardesFel& e) {
            err << e.what() << "\n";
            // A name the program does not know is wrong usage; a set file
            // that cannot be used is an input that cannot be.
            if (ArRiktvardesfilNamn(*riktvarden)) return 1;
            err << hjalp;
            return 2;
        }
    }
    return std::nullopt;
}

std::string RiktvardesLista() {
    std::string ut;
    for (const Riktvarden& r : InbyggdaRiktvarden()) {
        // Each set ends with a line break, so the one added before every set but the first leaves
        // a blank line between them.
        ut += (ut.empty() ? "" : "\n") + r.namn + ": " + r.rubrik() + "\n  ";
        for (std::size_t i = 0; i < r.rader.size(); ++i) ut += (i == 0 ? "" : "; ") + RadText(r.rader[i]);
        ut += "\n  Källa: " + r.kalla + "\n";
    }
    return ut;
}

std::string Rader(std::string text) {
    // Only the \r of a pair is erased, and a lone \r stays. Searching from the start each time
    // also catches a pair formed by the erasure: "\r\r\n" becomes "\r\n" and then "\n".
    for (std::size_t i; (i = text.find("\r\n")) != std::string::npos;) text.erase(i, 1);
    return text;
}

char SystemetsDecimal() {
    const char* fore = std::setlocale(LC_NUMERIC, nullptr);
    // The pointer from setlocale may be overwritten by the next call, so the name is copied before
    // the locale is changed.
    const std::string sparad = fore ? fore : "C";
    char tecken = '.';
    // An empty name selects the locale of the user's environment. It applies to the whole process,
    // so the old one is put back below before returning; otherwise later number formatting through
    // the C library would follow the user's locale.
    if (std::setlocale(LC_NUMERIC, "")) {
        const char* d = std::localeconv()->decimal_point;
        // A separator of more than one byte does not fit in a char, so the point is kept then, as
        // it is when the locale cannot be set.
        if (d && d[0] && !d[1]) tecken = d[0];
    }
    std::setlocale(LC_NUMERIC, sparad.c_str());
    return tecken;
}

KalkylStatus KorBerakning(const std::string& fil, const BeraknaVal& val, char decimal,
                          const BerakningsInstallningar& inst, Kalkyl& kalkyl, std::ostream& err) {
    ProjektRec p{};
    // The start values go in before the file is read into the same record, and the derived values
    // are worked out only once the reading has succeeded.
    StartVarden(p, DatumTidNu());
    const LasResultat l = LasProjekt(fil, p);
    if (l.status != LasResultat::Status::Ok) {
        err << l.meddelande << "\n";
        return KalkylStatus::Vagrad;
    }
    HarledVarden(p);
    HelberakningsVal kv;
    // An option given on the command line wins, also when it is "nej"; the tick stored with the
    // project counts only when the option was left out.
    kv.inneniva = val.inneniva ? *val.inneniva : l.innenivaIkryssad;
    kv.fasadKorrektion = val.fasad ? *val.fasad : l.fasadIkryssad;
    kv.segmentLangd = val.segmentLangd ? *val.segmentLangd : SegmentLangdFranInstallning(p, inst.segment);
    kv.decimal = decimal;
    kv.hojder = val.hojder;
    // --sparning turns both traces on; without it each follows its own setting.
    const bool debugEkv = val.sparning || inst.debugEkv;
    const bool debugMax = val.sparning || inst.debugMax;
    Sparning sparning(debugEkv, debugMax, decimal, ".");
    // kv holds a plain pointer to the local object, which must therefore stay in scope until
    // KorProjekt has returned. A null pointer means no trace.
    kv.sparning = (debugEkv || debugMax) ? &sparning : nullptr;

    Helberakning& k = kalkyl.k;
    k = KorProjekt(p, kv);
    switch (k.status) {
        case Helberakning::Status::Vagrad:
            err << fil << ": " << Rader(k.vagran ? k.vagran->text : std::string()) << "\n";
            return KalkylStatus::Vagrad;
        // An interrupted run is reported to the caller as Vagrad too, after its collected messages
        // and then the error itself.
        case Helberakning::Status::Avbruten:
            for (const auto& m : k.u.meddelanden) err << Rader(m.text) << "\n";
            err << fil << ": " << k.u.fel << "\n";
            return KalkylStatus::Vagrad;
        case Helberakning::Status::Undanhallen:
            // Some segment could not be calculated: the results are withheld.
            err << fil << ": Beräkningen kunde inte utföras på alla sträckor; inga resultat visas.\n";
            return KalkylStatus::Undanhallen;
        case Helberakning::Status::Klar: break;
    }
    // The loop goes on after a failure so that each failing height gets its own line. With three
    // heights and one failing, one line is written and the status is Undanhallen, while the other
    // two results remain in kalkyl.
    bool alla = true;
    for (const HojdResultat& h : k.hojder)
        if (const std::string varfor = HojdFel(h); !varfor.empty()) {
            err << fil << ": " << HojdText(h.hojd, decimal) << " m: " << Rader(varfor) << "\n";
            alla = false;
        }
    return alla ? KalkylStatus::Klar : KalkylStatus::Undanhallen;
}

// The pointer leads into val or u and owns nothing, so it must not outlive the one it came from.
// Null means that neither names a set.
const Riktvarden* UtredningensRiktvarden(const BeraknaVal& val, const Utredning& u) {
    if (val.riktvarden) return &*val.riktvarden;
    return u.riktvarden ? &*u.riktvarden : nullptr;
}

int VagraUtredning(const std::string& fil, const std::string& hjalp, std::ostream& err) {
    err << fil << " är en utredning: " << UtredningsKommandon << "\n" << hjalp;
    return 2;
}

bool HarUtredning(const BeraknaVal& val) {
    return std::any_of(val.filer.begin(), val.filer.end(), [](const std::string& f) { return ArUtredningsfil(f); });
}

std::optional<int> ForberedUtredning(const BeraknaVal& val, char decimal, const std::string& hjalp,
                                     Utredningskorning& k, std::ostream& err) {
    // This comes first because filer[0] is used below. All option checks come before the reading,
    // so wrong usage gives 2 even when the file could not be read.
    if (val.filer.size() != 1) {
        err << "En utredning beräknas ensam: ge bara utredningsfilen\n" << hjalp;
        return 2;
    }
    if (!val.hojder.empty()) {
        err << "--hojder tas inte för en utredning: höjderna är punkternas egna och sparas i utredningen\n"
            << hjalp;
        return 2;
    }
    if (val.sparning) {
        err << "--sparning tas inte för en utredning: spårningsfiler skrivs bara för en projektfil\n" << hjalp;
        return 2;
    }
    k.fil = val.filer[0];
    UtredningLasResultat l = LasUtredning(k.fil);
    if (!l.ok) {
        err << l.meddelande << "\n";
        return 1;
    }
    k.utredning = std::move(l.utredning);
    // The segment step from the settings as berakna of a project file takes
    // it, worked out per point; the trace switches do not apply.
    const BerakningsInstallningar inst = LasBerakningsInstallningar();
    // A warning about the settings is shown but does not stop the calculation.
    if (!inst.varning.empty()) err << inst.varning << "\n";
    k.decimal = decimal;
    // Options left out are passed on still empty, unlike in KorBerakning, since one study has many
    // points and no single project to settle them from.
    k.val.segmentLangd = val.segmentLangd;
    k.val.segmentInstallning = inst.segment;
    k.val.fasad = val.fasad;
    k.val.inneniva = val.inneniva;
    k.val.decimal = decimal;
    return std::nullopt;
}

int KorUtredningsfil(const Utredningskorning& k, const std::function<void(UtredningsRad&&)>& leverera,
                     std::ostream& err) {
    const Utredning& u = k.utredning;
    int slutkod = 0;
    KorUtredning(u, k.val, [&](UtredningsRad&& r) {
        // The unit is copied out because r is moved away at the end of the callback.
        const UtredningsEnhet e = r.enhet;
        if (!r.k.harResultat()) {
            std::string var = PunktNamn(u, e.punkt);
            if (!u.scenarioNamn(e.scenario).empty()) var += ", " + u.scenarioNamn(e.scenario);
            err << k.fil << ": " << var << ", " << HojdText(e.hojd, k.decimal) << " m: " << Sammanfatta(r.k).fel
                << "\n";
            // Once set, the code stays 1 whatever the later calculations give.
            slutkod = 1;
        }
        // A calculation without results is delivered as well, so leverera must handle one. The
        // move comes last, since the message above still reads r.
        leverera(std::move(r));
    });
    return slutkod;
}

}  // namespace skenbrus::cli
