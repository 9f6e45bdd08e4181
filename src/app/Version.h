// The program version as text for the windows, the title and the report.
#pragma once

#include <QString>

#include "version/Version.h"

namespace skenbrus {

inline QString VersionText() {
    return QString::fromLatin1(VersionNummer);
}

}  // namespace skenbrus
