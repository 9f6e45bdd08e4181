// The desktop program: the main window over one document, with the project
// named on the command line read at the first activation.
#include <QApplication>

#include "app/Dokument.h"
#include "settings/Installningar.h"
#include "ui/Huvudfonster.h"
#include "ui/QtDialogtjanst.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Skenbrus");

    skenbrus::Installningar installningar;
    skenbrus::QtDialogtjanst dialoger;
    skenbrus::Dokument dokument(dialoger, installningar);
    dokument.Starta();
    skenbrus::Huvudfonster fonster(dokument, dialoger);
    dialoger.SattForelder(&fonster);
    const QStringList argument = QApplication::arguments();
    if (argument.size() > 1) fonster.SattArgument(argument.at(1));
    fonster.show();
    return app.exec();
}
