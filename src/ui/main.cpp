// The desktop program: the main window over one document, with the project
// named on the command line read at the first activation.
#include <cstdio>

#include <QApplication>
#include <iostream>

#include "app/Dokument.h"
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
    skenbrus::Huvudfonster fonster(dokument, dialoger);
    dialoger.SattForelder(&fonster);
    if (!kommandorad.fil.isEmpty()) fonster.SattArgument(kommandorad.fil);
    fonster.show();
    return app.exec();
}
