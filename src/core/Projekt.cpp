#include "core/ProjektRec.h"

namespace skenbrus {

ProjektRec Projekt{};

}  // namespace skenbrus
