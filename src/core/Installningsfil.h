// The calculation's keys of the settings file "skenbrus.ini" read without Qt,
// for the command-line tool: the same file and the same values as the
// desktop program's settings (Installningar) give.
#pragma once

#include <string>

namespace skenbrus {

struct BerakningsInstallningar {
    int segment = 1;        // [Skenbrus] Segment
    bool debugEkv = false;  // [Debug] Ekvivalent
    bool debugMax = false;  // [Debug] Max
};

// The settings file in the user's configuration folder:
// $XDG_CONFIG_HOME/Skenbrus/skenbrus.ini, by default under ~/.config.
std::string StandardInstallningsfil();

// Reads the keys from fil; a missing file, key or unreadable value gives the
// default. Nothing is written.
BerakningsInstallningar LasBerakningsInstallningar(const std::string& fil = StandardInstallningsfil());

}  // namespace skenbrus
