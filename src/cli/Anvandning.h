// The commands and options of skenbrus-cli in one table, from which the
// top-level usage, each command's --help and the manual page skenbrus-cli(1)
// are written, so that the three cannot drift apart. Standard C++ only: the
// manual page is written at build time by a small program of its own
// (skenbrus-manualsida).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace skenbrus::cli {

struct Flagga {
    std::string namn;   // "--segmentlangd"
    std::string varde;  // what follows it ("N", "ja|nej"), empty for a switch
    std::string text;   // what it does; "\n" between lines of the help
    bool kravs = false;  // the command cannot do without it: not in brackets
};

// The form of a command that takes a study file instead of project files.
struct Utredningsform {
    std::string argument;             // "STUDIE.skvu"
    std::string sammanfattning;       // its line of the top-level usage
    std::vector<std::string> flaggor;  // the names of the command's options it takes
    // Those of them only a study takes: the form with project files leaves
    // them out.
    std::vector<std::string> bara = {};
};

struct Kommando {
    std::string namn;            // "berakna"
    std::string argument;        // "FIL.skv [FIL2.skv ...]"
    std::string sammanfattning;  // one line of the top-level usage
    std::string beskrivning;     // the command help's text; "\n" between lines
    std::vector<Flagga> flaggor;
    std::optional<Utredningsform> utredning = std::nullopt;  // the command also takes a study
};

// Every command in the order the usage lists them.
const std::vector<Kommando>& Kommandon();
// The options of the program itself (--help, --version).
const std::vector<Flagga>& ProgrammetsFlaggor();
// The command of that name, or null.
const Kommando* HittaKommando(const std::string& namn);

// "skenbrus-cli --help".
std::string ToppHjalp();
// "skenbrus-cli KOMMANDO --help"; empty for an unknown command.
std::string KommandoHjalp(const std::string& namn);
// The manual page: mall is the page's frame, in which the line
// MallMarkering is replaced by the sections of the commands and options.
inline constexpr const char* MallMarkering = ".\\\" == KOMMANDON OCH FLAGGOR ==";
std::string ManualSida(const std::string& mall);

}  // namespace skenbrus::cli
