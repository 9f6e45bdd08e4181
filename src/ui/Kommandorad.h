// The desktop program's command line: an optional project file, --help and
// --version, and the options that Qt itself takes (-platform, -style, ...).
// Read before the application object exists, so that help, version and a
// usage error are printed without a display.
#pragma once

#include <QString>
#include <QStringList>

namespace skenbrus {

struct Kommandorad {
    enum class Atgard { Starta, Hjalp, Version, Fel };
    Atgard atgard = Atgard::Starta;
    QString fil;    // project file to read at the first activation; empty if none
    QString text;   // printed for Hjalp and Version (stdout) and Fel (stderr)
};

// argument[0] is the program. The first file argument is taken as given.
Kommandorad TolkaKommandorad(const QStringList& argument);

// Exit code for a parsed command line that does not start the program: 0 for
// help and version, 2 for a usage error.
inline int Slutkod(const Kommandorad& k) { return k.atgard == Kommandorad::Atgard::Fel ? 2 : 0; }

}  // namespace skenbrus
