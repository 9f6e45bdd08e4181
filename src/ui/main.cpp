// The desktop program: the main window over one document, with the project
// named on the command line read at the first activation.
#include <cstdio>

#include <QApplication>
#include <iostream>

#include "app/Aterstallning.h"
#include "app/Dokument.h"
#include "app/Projektlas.h"
#include "settings/Installningar.h"
#include "ui/Huvudfonster.h"
#include "ui/Ikon.h"
#include "ui/Kommandorad.h"
#include "ui/QtDialogtjanst.h"
#include "version/Version.h"
#include "ui/Svenska.h"

int main(int argc, char** argv) {
    // Help, version and a usage error need no display: read before the
    // application object, which needs one.
    QStringList argument;
    for (int i = 0; i < argc; ++i) argument << QString::fromLocal8Bit(argv[i]);
    const skenbrus::Kommandorad kommandorad = skenbrus::TolkaKommandorad(argument);
    if (kommandorad.atgard != skenbrus::Kommandorad::Atgard::Starta) {
        const QByteArray text = kommandorad.text.toLocal8Bit();
        std::fputs(text.constData(), skenbrus::Slutkod(kommandorad) == 0 ? stdout : stderr);
        return skenbrus::Slutkod(kommandorad);
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName("Skenbrus");
    // The installed desktop entry: the window belongs to it and shows its icon.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(skenbrus::ProgramId));
    QApplication::setWindowIcon(skenbrus::ProgramIkon());
    skenbrus::InstalleraSvenska(app);

    skenbrus::Installningar installningar;
    if (!installningar.Varning().isEmpty()) std::cerr << installningar.Varning().toStdString() << "\n";
    skenbrus::QtDialogtjanst dialoger;
    skenbrus::Dokument dokument(dialoger, installningar);
    dokument.Starta();
    // The lock of the project open here, and the copy of its unsaved changes
    // that a crash leaves for the next start; both go at the normal end.
    skenbrus::Projektlas las(dokument);
    skenbrus::Aterstallning aterstallning(dokument);
    skenbrus::Huvudfonster fonster(dokument, dialoger);
    dialoger.SattForelder(&fonster);
    if (!kommandorad.fil.isEmpty()) fonster.SattArgument(kommandorad.fil);
    // The copies left by a program that ended unexpectedly are offered once
    // the window is up (after the project named on the command line).
    QObject::connect(&fonster, &skenbrus::Huvudfonster::startklar, &aterstallning,
                     &skenbrus::Aterstallning::Erbjud);
    fonster.show();
    return app.exec();
}
