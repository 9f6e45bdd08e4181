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
    std::string varning;    // why the file was ignored (InstallningsfilHinder); empty when read
};

// The largest settings file read.
inline constexpr long long MaxInstallningsfil = 1024 * 1024;

// Why the settings file fil must not be read, as a warning that the defaults
// are used: it is not a plain file (a pipe would block until some program
// writes to it) or it is larger than MaxInstallningsfil. Empty when it may
// be read or does not exist. Looks at the file without opening it.
std::string InstallningsfilHinder(const std::string& fil);

// The settings file in the user's configuration folder:
// $XDG_CONFIG_HOME/Skenbrus/skenbrus.ini, by default under ~/.config.
std::string StandardInstallningsfil();

// Reads the keys from fil; a missing file, key or unreadable value gives the
// default, and so does a file that InstallningsfilHinder refuses (varning
// then says why). Nothing is written.
BerakningsInstallningar LasBerakningsInstallningar(const std::string& fil = StandardInstallningsfil());

}  // namespace skenbrus
