// skenbrus-rapport: "skenbrus-cli rapport" hands its arguments over to this
// program, which alone of the tool loads Qt's graphical libraries to paint
// the report into a PDF file.
#include <algorithm>
#include <exception>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QDateTime>
#include <QGuiApplication>
#include <QLocale>

#include "cli/Korning.h"
#include "cli/Skarmval.h"
#include "core/Utredning.h"
#include "report/Rapport.h"
#include "version/Version.h"

using namespace skenbrus;
using namespace skenbrus::cli;

namespace {

char SystemetsDecimalQt() {
    const QString d = QLocale::system().decimalPoint();
    return d.size() == 1 && d[0].unicode() < 128 ? static_cast<char>(d[0].unicode()) : ',';
}

}  // namespace

int main(int argc, char** argv) {
    const Argument arg(argv + 1, argv + argc);
    try {
        BeraknaVal val;
        SkarmVal sv;
        if (const auto kod = LasRapportVal(arg, val, sv, std::cout, std::cerr)) return *kod;
        // The system's separator as the desktop program reads it (the
        // language settings, whether or not the C library has that locale).
        const char dec = val.decimal ? *val.decimal : SystemetsDecimalQt();
        const QPageSize::PageSizeId papper =
            PapperFranNamn(QString::fromStdString(val.papper)).value_or(QPageSize::A4);
        const QPageLayout::Orientation riktning = val.liggande ? QPageLayout::Landscape : QPageLayout::Portrait;
        const QString ut = QString::fromStdString(val.filer[1]);

        // No display is needed: the report is painted offscreen.
        auto qt = [] {
            qputenv("QT_QPA_PLATFORM", "offscreen");
            static int qargc = 1;
            static char namn[] = "skenbrus-rapport";
            static char* qargv[] = {namn, nullptr};
            return std::make_unique<QGuiApplication>(qargc, qargv);
        };

        if (ArUtredningsfil(val.filer[0])) {
            // A study: the summary, then each point's report.
            UtredningsKalkyl k;
            int slutkod = 0;
            if (!BeraknaUtredningForRapport(val.filer[0], val, dec, k, std::cerr, slutkod)) return 1;
            const auto app = qt();
            UtredningsrapportUnderlag u{k.u, k.t, k.punkter, QString::fromStdString(val.filer[0]),
                                        QString::fromLatin1(VersionNummer), dec};
            u.riktvarden = k.riktvarden;
            u.beraknad = QDateTime::currentDateTime();
            u.tvarsektioner = val.tvarsektioner.value_or(true);
            u.papper = papper;
            u.riktning = riktning;
            QString fel;
            if (!SkrivUtredningsrapportPdf(u, ut, &fel)) {
                std::cerr << val.filer[1] << ": " << fel.toStdString() << "\n";
                return 1;
            }
            return slutkod;
        }

        Kalkyl k;
        int slutkod = 0;
        if (!BeraknaForRapport(val.filer[0], val, dec, k, std::cerr, slutkod)) return 1;
        // With the options of the scan, the section "Skärmdimensionering".
        std::optional<Skarmkalkyl> skarm;
        if (sv.givet) {
            skarm.emplace();
            if (const auto kod = GorSkarm(val.filer[0], sv, val, dec, RapportHjalp, *skarm, std::cerr, false))
                return *kod;
            slutkod = std::max(slutkod, skarm->slutkod);
        }
        const auto app = qt();
        const Helberakning& kr = k.k;
        RapportUnderlag u{kr.projekt, kr.bt, QString::fromStdString(val.filer[0]), kr.segmentLangd,
                          QString::fromLatin1(VersionNummer), dec};
        u.rader = kr.rader;
        if (!kr.hojder.empty()) u.hojder = &kr.hojder;
        u.riktvarden = val.riktvarden;
        u.beraknad = QDateTime::currentDateTime();
        u.tvarsektioner = val.tvarsektioner.value_or(true);
        u.papper = papper;
        u.riktning = riktning;
        if (skarm) u.skarm = skarm->skanning;
        QString fel;
        if (!SkrivRapportPdf(u, ut, &fel)) {
            std::cerr << val.filer[1] << ": " << fel.toStdString() << "\n";
            return 1;
        }
        return slutkod;
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
}
