// skenbrus-manualsida MALL UT: writes the manual page skenbrus-cli(1) from
// its frame MALL and the tool's table of commands and options, so that the
// page lists what the tool's --help lists. Run by the build.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "cli/Anvandning.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "Användning: skenbrus-manualsida MALL UT\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "Kan inte läsa " << argv[1] << "\n";
        return 1;
    }
    std::ostringstream mall;
    mall << in.rdbuf();
    const std::string sida = skenbrus::cli::ManualSida(mall.str());
    if (sida.empty()) {
        std::cerr << argv[1] << " saknar raden " << skenbrus::cli::MallMarkering << "\n";
        return 1;
    }
    std::ofstream ut(argv[2], std::ios::binary | std::ios::trunc);
    ut << sida;
    ut.close();
    if (!ut) {
        std::cerr << "Kan inte skriva " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
