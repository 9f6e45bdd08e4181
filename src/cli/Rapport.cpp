// "export" and "rapport": the clipboard texts and the report of the desktop
// program, from a calculation run as "berakna" runs it.
#include <charconv>
#include <clocale>
#include <fstream>
#include <optional>
#include <ostream>

#include "cli/Kommandon.h"
#include "core/Installningar.h"
#include "core/Komplett.h"
#include "core/Projektfil.h"
#include "engine/Berakning.h"
#include "engine/Export.h"
#include "engine/Forberedelse.h"
#include "engine/Sparning.h"

#ifdef SKENBRUS_RAPPORT
#include <QGuiApplication>

#include "app/Version.h"
#include "report/Rapport.h"
#endif

namespace skenbrus::cli {

namespace {

const char* const BeraknaVal =
    "  --segmentlangd N    integrationssteg i meter (standard: inställningen \"Segment\")\n"
    "  --fasad ja|nej      korrektion för fasadreflexer (standard: projektets val)\n"
    "  --inneniva ja|nej   innenivå (standard: projektets val)\n"
    "  --sparning          skriv spårningsfilerna i aktuell katalog (standard: inställningarna)\n";

const std::string ExportHjalp =
    std::string("Användning: skenbrus-cli export resultat|tagdata|strackdata FIL.skv [--decimal ,|.]\n"
                "                        [--segmentlangd N] [--fasad ja|nej] [--inneniva ja|nej] [--sparning]\n"
                "Beräknar projektet och skriver resultatet, tågdata eller sträckdata som tabbseparerad\n"
                "text (CR LF), tecken för tecken den text som programmet lägger på klippbordet.\n"
                "  --decimal ,|.       decimaltecken (standard: systemets)\n") +
    BeraknaVal;

const std::string RapportHjalp =
    std::string("Användning: skenbrus-cli rapport FIL.skv UT.pdf [--segmentlangd N] [--fasad ja|nej]\n"
                "                        [--inneniva ja|nej] [--sparning]\n"
                "Beräknar projektet och skriver rapporten som PDF (A4), utan skärm.\n") +
    BeraknaVal;

struct Val {
    std::vector<std::string> filer;
    std::optional<int> segmentLangd;
    std::optional<bool> fasad;
    std::optional<bool> inneniva;
    std::optional<char> decimal;
    bool sparning = false;
};

std::optional<bool> jaNej(const std::string& v) {
    if (v == "ja") return true;
    if (v == "nej") return false;
    return std::nullopt;
}

std::string rader(std::string text) {
    for (std::size_t i; (i = text.find("\r\n")) != std::string::npos;) text.erase(i, 1);
    return text;
}

char systemetsDecimal() {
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

// The options of berakna (and --decimal when medDecimal); 0 when they are
// fine, else the exit code after the message.
int lasVal(const Argument& arg, Val& val, bool medDecimal, const std::string& hjalp, std::ostream& ut,
           std::ostream& err, bool& hjalpVisad) {
    for (std::size_t i = 0; i < arg.size(); ++i) {
        const std::string& a = arg[i];
        auto nasta = [&]() -> std::optional<std::string> {
            if (i + 1 >= arg.size()) return std::nullopt;
            return arg[++i];
        };
        if (a == "--help" || a == "-h") {
            ut << hjalp;
            hjalpVisad = true;
            return 0;
        } else if (a == "--sparning") {
            val.sparning = true;
        } else if (a == "--segmentlangd") {
            const auto v = nasta();
            int steg = 0;
            const bool ok = v && std::from_chars(v->data(), v->data() + v->size(), steg).ptr == v->data() + v->size() &&
                            !v->empty() && steg >= 1 && steg <= 1000;
            if (!ok) {
                err << "--segmentlangd ska vara ett heltal från 1 (1 eller 2 i normalfallet)\n" << hjalp;
                return 2;
            }
            val.segmentLangd = steg;
        } else if (a == "--fasad" || a == "--inneniva") {
            const auto v = nasta();
            const auto b = v ? jaNej(*v) : std::nullopt;
            if (!b) {
                err << a << " ska vara ja eller nej\n" << hjalp;
                return 2;
            }
            (a == "--fasad" ? val.fasad : val.inneniva) = b;
        } else if (medDecimal && a == "--decimal") {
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
    return 0;
}

// A calculation as berakna runs it; the record afterwards carries what the
// run wrote and the options it ran with.
struct Kalkyl {
    ProjektRec p{};
    BerakningsTillstand bt{};
    int segmentLangd = 1;
};

int berakna(const std::string& fil, const Val& val, char dec, Kalkyl& k, std::ostream& err) {
    const Installningar inst;
    StartVarden(k.p, DatumTidNu());
    const LasResultat l = LasProjekt(fil, k.p);
    if (l.status != LasResultat::Status::Ok) {
        err << l.meddelande << "\n";
        return 1;
    }
    const bool inneniva = val.inneniva ? *val.inneniva : l.innenivaIkryssad;
    BerakningsVal bv;
    bv.segmentLangd = val.segmentLangd ? *val.segmentLangd : SegmentLangdFranInstallning(k.p, inst.Segment());
    if (const auto vagran = KontrolleraInforBerakning(k.p, inneniva, bv.segmentLangd)) {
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

    const BerakningsUtfall u = Berakna(k.p, k.bt, bv);
    TillampaAndringar(k.p, u.andringar);
    if (u.status != BerakningsUtfall::Status::Klar) {
        for (const auto& m : u.meddelanden) err << rader(m.text) << "\n";
        if (!u.fel.empty()) err << fil << ": " << u.fel << "\n";
        return 1;
    }
    if (!u.visaResultat) {
        err << fil << ": Beräkningen kunde inte utföras på alla sträckor; inga resultat visas.\n";
        return 1;
    }
    k.p.FasadKorrektion = bv.fasadKorrektion ? 1 : 0;
    k.p.InnenivaVald = bv.inneniva ? 1 : 0;
    k.segmentLangd = bv.segmentLangd;
    return 0;
}

}  // namespace

int Export(const Argument& arg, std::ostream& ut, std::ostream& err) {
    if (arg.empty()) {
        err << ExportHjalp;
        return 2;
    }
    if (arg[0] == "--help" || arg[0] == "-h") {
        ut << ExportHjalp;
        return 0;
    }
    const std::string vad = arg[0];
    if (vad != "resultat" && vad != "tagdata" && vad != "strackdata") {
        err << "Okänd export: " << vad << "\n" << ExportHjalp;
        return 2;
    }
    Val val;
    bool hjalp = false;
    if (const int kod = lasVal(Argument(arg.begin() + 1, arg.end()), val, true, ExportHjalp, ut, err, hjalp))
        return kod;
    if (hjalp) return 0;
    if (val.filer.size() != 1) {
        err << ExportHjalp;
        return 2;
    }
    const char dec = val.decimal ? *val.decimal : systemetsDecimal();
    Kalkyl k;
    if (const int kod = berakna(val.filer[0], val, dec, k, err)) return kod;
    if (vad == "resultat")
        ut << ExportResultat(k.p, k.bt, dec);
    else if (vad == "tagdata")
        ut << ExportTagdata(k.p);
    else
        ut << ExportStrackdata(k.p, k.bt, dec);
    ut.flush();
    return 0;
}

int Rapport(const Argument& arg, std::ostream& ut, std::ostream& err) {
    Val val;
    bool hjalp = false;
    if (const int kod = lasVal(arg, val, false, RapportHjalp, ut, err, hjalp)) return kod;
    if (hjalp) return 0;
    if (val.filer.size() != 2) {
        err << RapportHjalp;
        return 2;
    }
#ifdef SKENBRUS_RAPPORT
    const char dec = systemetsDecimal();
    Kalkyl k;
    if (const int kod = berakna(val.filer[0], val, dec, k, err)) return kod;

    // No display is needed: the report is painted offscreen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char namn[] = "skenbrus-cli";
    char* argv[] = {namn, nullptr};
    QGuiApplication app(argc, argv);
    const RapportUnderlag u{k.p, k.bt, QString::fromStdString(val.filer[0]), k.segmentLangd, VersionText(), dec};
    QString fel;
    if (!SkrivRapportPdf(u, QString::fromStdString(val.filer[1]), &fel)) {
        err << val.filer[1] << ": " << fel.toStdString() << "\n";
        return 1;
    }
    return 0;
#else
    err << "Rapporten kräver programmets grafiska del, som inte byggdes.\n";
    return 1;
#endif
}

}  // namespace skenbrus::cli
