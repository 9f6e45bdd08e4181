// Reading and writing project files, and the two sets of default values.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/ProjektRec.h"

namespace skenbrus {

// What a project file looked like when it was read or written: its size, its
// modification time and a hash of its first 4212 bytes. A later look that
// finds another fingerprint means that another program has written the file.
struct FilAvtryck {
    std::uint64_t storlek = 0;
    std::int64_t andrad = 0;  // modification time, nanoseconds since 1970
    std::uint64_t kontroll = 0;
    bool operator==(const FilAvtryck&) const = default;
};

// The fingerprint of the file now; nothing when it does not exist, cannot be
// read or is not a plain file.
std::optional<FilAvtryck> LasAvtryck(const std::filesystem::path& fil);

struct LasResultat {
    enum class Status {
        Ok,       // read; the record holds the file's project
        Ogiltig,  // not a project file: refused, the record is unchanged
        IoFel,    // the file could not be opened or read
    };
    Status status = Status::Ok;
    // Warning (Ogiltig) or error (IoFel) text to show, UTF-8.
    std::string meddelande;
    // What the main window shows after the read.
    bool fasadIkryssad = false;
    bool innenivaIkryssad = false;
    float mottagarHojd = 0;
    // The file as read (Ok only).
    FilAvtryck avtryck;
};

// Reads fil into projekt with the fix-ups of a read; only a plain file is
// read (a pipe or a device would block or never end). A refused or failed read
// leaves projekt unchanged, except that the receiver height of segment 1 is
// copied to all eight segments, as after every read.
LasResultat LasProjekt(const std::filesystem::path& fil, ProjektRec& projekt);

// Checks that a record can be used safely: counts and indexes inside their
// arrays, text lengths inside their fields, used numbers finite. The reasons
// are given by ForstaStrukturfel (core/Vardekontroll.h); implausible values
// read, only the calculation refuses them.
bool GiltigtProjekt(const ProjektRec& projekt);

struct SkrivResultat {
    bool ok = true;
    std::string meddelande;  // error text when not ok, UTF-8
    FilAvtryck avtryck;      // the file as written (ok only)
};

// Writes the 4212 bytes of projekt to fil. The file is first written beside
// the target, under a short name of its own, and then renamed over it, so a
// failed save leaves any earlier file intact; an existing file keeps its permissions and, where allowed, its
// owner. A symbolic link is followed and kept; a link to nothing, a file
// without write permission and anything but a plain file are refused.
SkrivResultat SkrivProjekt(const std::filesystem::path& fil, const ProjektRec& projekt);

// Writes the bytes innehall[0..storlek) to fil the same safe way.
SkrivResultat SkrivFil(const std::filesystem::path& fil, const char* innehall, std::size_t storlek);

// Start-up defaults; datumTid is the start-up stamp (cut to 19 characters).
void StartVarden(ProjektRec& p, std::string_view datumTid);

// New-project values; the kept fields (Land, Ordning, the four screen-effect
// values) keep theirs. nationalitet is the country of the ticked menu item.
void NyttProjekt(ProjektRec& p, int nationalitet, std::string_view datumTid);

// The receiver height of segment 1 copied to all eight segments.
void KopieraMottagarHojd(ProjektRec& p);

// Stamp text from the current local time, "ÅÅÅÅ-MM-DD TT:MM:SS" (19 characters).
std::string DatumTidNu();

}  // namespace skenbrus
