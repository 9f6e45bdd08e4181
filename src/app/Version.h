// The program version: four numbers joined by ".", from the build.
#pragma once

#include <QString>

namespace skenbrus {

inline QString VersionText() {
#ifdef SKENBRUS_VERSION
    return QStringLiteral(SKENBRUS_VERSION);
#else
    return QStringLiteral("0.0.0.0");
#endif
}

}  // namespace skenbrus
