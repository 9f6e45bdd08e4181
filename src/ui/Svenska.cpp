/*
 * Loads two translation catalogues in a fixed order and installs each only if its load succeeds.
 * One that fails is deleted at once, and its texts then stay untranslated.
 */
#include "ui/Svenska.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace skenbrus {

void InstalleraSvenska(QCoreApplication& app) {
    auto* qt = new QTranslator(&app);
    if (qt->load(QStringLiteral("qt_sv"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(qt);
    else
        delete qt;
    // Installed last, so searched first: the program's texts win.
    auto* egen = new QTranslator(&app);
    if (egen->load(QStringLiteral(":/sprak/skenbrus_sv.qm")))
        app.installTranslator(egen);
    else
        delete egen;
}

}  // namespace skenbrus
