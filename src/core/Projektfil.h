// Reading and writing project files, and the two sets of default values.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "core/ProjektRec.h"

namespace skenbrus {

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
};

// Reads fil into projekt with the fix-ups of a read. A refused or failed read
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
};

// Writes the 4212 bytes of projekt to fil. The file is first written beside
// the target and then renamed over it, so a failed save leaves any earlier
// file intact; an existing file keeps its permissions and, where allowed, its
// owner. A symbolic link is followed and kept; a link to nothing, a file
// without write permission and anything but a plain file are refused.
SkrivResultat SkrivProjekt(const std::filesystem::path& fil, const ProjektRec& projekt);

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
