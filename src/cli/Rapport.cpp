// "export" and "rapport": the clipboard texts and the report of the desktop
// program, from a calculation run as "berakna" runs it.
#include <fstream>
#include <optional>
#include <ostream>

#include "cli/Kommandon.h"
#include "cli/Korning.h"
#include "core/Installningar.h"
#include "engine/Export.h"

#ifdef SKENBRUS_RAPPORT
#include <QGuiApplication>

#include "app/Version.h"
#include "report/Rapport.h"
#endif

namespace skenbrus::cli {

namespace {

const char* const BeraknaValText =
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
    BeraknaValText;

const std::string RapportHjalp =
    std::string("Användning: skenbrus-cli rapport FIL.skv UT.pdf [--segmentlangd N] [--fasad ja|nej]\n"
                "                        [--inneniva ja|nej] [--sparning]\n"
                "Beräknar projektet och skriver rapporten som PDF (A4), utan skärm.\n") +
    BeraknaValText;

// A calculation with results to show; the record carries the options it ran
// with, so that the extra lines of the texts match the run.
bool beraknaForRapport(const std::string& fil, const BeraknaVal& val, char dec, Kalkyl& k, std::ostream& err) {
    if (KorBerakning(fil, val, dec, Installningar(), k, err) != KalkylStatus::Klar) return false;
    k.p.FasadKorrektion = k.fasad ? 1 : 0;
    k.p.InnenivaVald = k.inneniva ? 1 : 0;
    return true;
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
    BeraknaVal val;
    if (const auto kod = LasBeraknaVal(Argument(arg.begin() + 1, arg.end()), val, MedDecimal, ExportHjalp, ut, err))
        return *kod;
    if (val.filer.size() != 1) {
        err << ExportHjalp;
        return 2;
    }
    const char dec = val.decimal ? *val.decimal : SystemetsDecimal();
    Kalkyl k;
    if (!beraknaForRapport(val.filer[0], val, dec, k, err)) return 1;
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
    BeraknaVal val;
    if (const auto kod = LasBeraknaVal(arg, val, IngaTillagg, RapportHjalp, ut, err)) return *kod;
    if (val.filer.size() != 2) {
        err << RapportHjalp;
        return 2;
    }
#ifdef SKENBRUS_RAPPORT
    const char dec = SystemetsDecimal();
    Kalkyl k;
    if (!beraknaForRapport(val.filer[0], val, dec, k, err)) return 1;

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
