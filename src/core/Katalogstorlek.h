// Number of entries of each country's train-type table. The tables themselves
// belong to the calculation; reading a project needs only their sizes.
#pragma once

namespace skenbrus {

// 0 Norway, 1 Sweden, 2 Finland; any other country has no entries.
constexpr int AntalTagTyper(int land) {
    switch (land) {
        case 0: return 5;
        case 1: return 23;
        case 2: return 4;
        default: return 0;
    }
}

}  // namespace skenbrus
