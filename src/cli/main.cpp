// skenbrus-cli: project files and calculations from the command line.
#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/Anvandning.h"
#include "cli/Kommandon.h"
#include "version/Version.h"

using namespace skenbrus::cli;

namespace {

const std::string Hjalp = ToppHjalp();

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arg(argv + 1, argv + argc);
    if (arg.empty()) {
        // Without arguments the help is an error message: it goes to cerr with code 2, while a
        // request for help below goes to cout with 0.
        std::cerr << Hjalp;
        return 2;
    }
    // Only the first argument is tested, so "skarm --help" goes on to Skarm and its own help.
    if (arg[0] == "--help" || arg[0] == "-h" || arg[0] == "hjalp") {
        std::cout << Hjalp;
        return 0;
    }
    if (arg[0] == "--version" || arg[0] == "-v") {
        std::cout << "skenbrus-cli " << skenbrus::VersionNummer << "\n";
        return 0;
    }
    const std::string kommando = arg[0];
    // The name is copied before it is erased. Each command gets only its own arguments, so in
    // "export resultat" the export sees "resultat" as arg[0].
    arg.erase(arg.begin());
    // An exception from a command ends as its text on cerr and exit code 1.
    try {
        if (kommando == "visa") return Visa(arg, std::cout, std::cerr);
        if (kommando == "skapa") return Skapa(arg, std::cout, std::cerr);
        if (kommando == "utredning") return UtredningsKommando(arg, std::cout, std::cerr);
        if (kommando == "emission") return Emission(arg, std::cout, std::cerr);
        if (kommando == "berakna") return Berakna(arg, std::cout, std::cerr);
        if (kommando == "bedom") return BedomKommando(arg, std::cout, std::cerr);
        if (kommando == "export") return ExportMedUtredning(arg, std::cout, std::cerr);
        if (kommando == "rapport") return Rapport(arg, std::cout, std::cerr);
        if (kommando == "skarm") return Skarm(arg, std::cout, std::cerr);
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    // Reached only when no name matched, since each branch returns; names must match exactly, in
    // lower case.
    std::cerr << "Okänt kommando: " << kommando << "\n\n" << Hjalp;
    return 2;
}
