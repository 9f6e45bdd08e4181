#include "cli/Kommandon.h"

#include <ostream>

namespace skenbrus::cli {

int Berakna(const Argument&, std::ostream&, std::ostream& err) {
    err << "berakna: kommer snart\n";
    return 2;
}

}  // namespace skenbrus::cli
