// Address of a help topic in the help file beside the program.
#pragma once

#include <QString>

namespace skenbrus {

inline constexpr const char* HjalpFilNamn = "dokumentation.chm";

// "<full path of dokumentation.chm in programMapp>::/H<five digits>.htm"
QString HjalpAdress(const QString& programMapp, int kontext);

}  // namespace skenbrus
