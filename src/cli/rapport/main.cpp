// skenbrus-rapport: "skenbrus-cli rapport" hands its arguments over to this
// program, which alone of the tool loads Qt's graphical libraries to paint
// the report into a PDF file.
#include <algorithm>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include <QGuiApplication>

#include "cli/Korning.h"
#include "report/Rapport.h"
#include "version/Version.h"

using namespace skenbrus;
using namespace skenbrus::cli;

int main(int argc, char** argv) {
    const Argument arg(argv + 1, argv + argc);
    try {
        BeraknaVal val;
        if (const auto kod = LasBeraknaVal(arg, val, IngaTillagg, RapportHjalp, std::cout, std::cerr)) return *kod;
        if (val.filer.size() != 2) {
            std::cerr << RapportHjalp;
            return 2;
        }
        const char dec = SystemetsDecimal();
        Kalkyl k;
        int slutkod = 0;
        if (!BeraknaForRapport(val.filer[0], val, dec, k, std::cerr, slutkod)) return 1;

        // No display is needed: the report is painted offscreen.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        int qargc = 1;
        char namn[] = "skenbrus-rapport";
        char* qargv[] = {namn, nullptr};
        QGuiApplication app(qargc, qargv);
        RapportUnderlag u{k.p, k.bt, QString::fromStdString(val.filer[0]), k.segmentLangd,
                          QString::fromLatin1(VersionNummer), dec};
        if (!k.hojder.empty()) {
            u.hojder = &k.hojder;
            u.visadHojd = k.hojder[std::max(0, ForstaBeraknade(k.hojder))].hojd;
        }
        QString fel;
        if (!SkrivRapportPdf(u, QString::fromStdString(val.filer[1]), &fel)) {
            std::cerr << val.filer[1] << ": " << fel.toStdString() << "\n";
            return 1;
        }
        return slutkod;
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
}
