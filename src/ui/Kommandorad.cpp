/*
 * Turns the argument list into one action and the file or text that belongs to it, without
 * printing or exiting itself. TolkaKommandorad registers the program's own options and Qt's,
 * parses, and then decides in a fixed order: help, version, error, start. Error texts are put
 * together by fel, so that they share the usage line and the hint about --help.
 */
#include "ui/Kommandorad.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

#include "app/Version.h"

namespace skenbrus {

namespace {

const char* const Anvandning = "Användning: skenbrus [FLAGGOR] [PROJEKT.skv]\n";

const char* const Hjalptext =
    "Användning: skenbrus [FLAGGOR] [PROJEKT.skv]\n"
    "\n"
    "Beräknar buller från spårtrafik i en mottagarpunkt. Ett angivet projekt\n"
    "öppnas när huvudfönstret visas.\n"
    "\n"
    "Flaggor:\n"
    "  -h, --help     visa den här hjälpen och avsluta\n"
    "  -v, --version  visa versionen och avsluta\n"
    "\n"
    "Qt:s egna flaggor, till exempel -platform och -style, tas också emot.\n"
    "Kommandoradsverktyget skenbrus-cli beräknar projekt utan fönster.\n";

// Options that QApplication takes out of the command line itself: accepted
// here so that they are not refused before it sees them.
void LaggTillQtFlaggor(QCommandLineParser& p) {
    // These take a value, and the parser has to know it: otherwise "-platform offscreen" would
    // leave "offscreen" as the first positional argument, and it would be taken for the project
    // file.
    for (const char* namn : {"platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
                             "qwindowicon", "qwindowtitle", "style", "stylesheet", "display", "geometry",
                             "session", "qmljsdebugger"}) {
        QCommandLineOption o(QString::fromLatin1(namn), QString(), QStringLiteral("värde"));
        o.setFlags(QCommandLineOption::HiddenFromHelp);
        p.addOption(o);
    }
    // Switches without a value. Declared with one, they would swallow the project file that
    // follows them.
    for (const char* namn : {"reverse", "widgetcount", "nograb", "dograb", "sync", "testability"}) {
        QCommandLineOption o(QString::fromLatin1(namn));
        o.setFlags(QCommandLineOption::HiddenFromHelp);
        p.addOption(o);
    }
}

Kommandorad fel(const QString& orsak) {
    return {Kommandorad::Atgard::Fel, {},
            QStringLiteral("skenbrus: ") + orsak + QStringLiteral("\n") + QString::fromUtf8(Anvandning) +
                QStringLiteral("Skriv skenbrus --help för mer information.\n")};
}

}  // namespace

Kommandorad TolkaKommandorad(const QStringList& argument) {
    QCommandLineParser p;
    // "-platform offscreen" is Qt's spelling: one dash, a whole word.
    p.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption hjalp(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    p.addOption(hjalp);
    p.addOption(version);
    LaggTillQtFlaggor(p);

    // parse only returns false on an error, where process would print a message and end the
    // program. Help and version are looked at before the result, so that an unknown option beside
    // --help still gives the help.
    const bool tolkad = p.parse(argument);
    if (p.isSet(hjalp)) return {Kommandorad::Atgard::Hjalp, {}, QString::fromUtf8(Hjalptext)};
    if (p.isSet(version))
        return {Kommandorad::Atgard::Version, {}, QStringLiteral("skenbrus ") + VersionText() + QStringLiteral("\n")};
    if (!tolkad) {
        const QStringList okanda = p.unknownOptionNames();
        if (!okanda.isEmpty()) {
            // Named as it was written, with its dashes.
            QString skrivet = QStringLiteral("--") + okanda.first();
            // The parser gives the name without dashes, so the argument is searched for. For
            // "-foo=1" the unknown name is "foo": dashes and "=1" are taken off for the
            // comparison, and "-foo" is what the message shows. The program's own name in
            // argument[0] is skipped.
            for (const QString& a : argument.mid(1)) {
                QString namn = a;
                while (namn.startsWith(QLatin1Char('-'))) namn.remove(0, 1);
                if (a.startsWith(QLatin1Char('-')) && namn.section(QLatin1Char('='), 0, 0) == okanda.first()) {
                    skrivet = a.section(QLatin1Char('='), 0, 0);
                    break;
                }
            }
            return fel(QStringLiteral("okänd flagga: ") + skrivet);
        }
        return fel(QStringLiteral("flaggan saknar värde"));
    }
    // The first argument names the project; further ones are left alone, as before.
    return {Kommandorad::Atgard::Starta, p.positionalArguments().value(0), {}};
}

}  // namespace skenbrus
