// Text helpers of the command-line tool's tables.
#pragma once

#include <string>

namespace skenbrus::cli {

// Pads a UTF-8 text with blanks to a width in characters, not bytes, so that
// Swedish letters keep the columns straight.
inline std::string Vanster(const std::string& text, std::size_t bredd) {
    std::size_t tecken = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++tecken;
    return tecken >= bredd ? text : text + std::string(bredd - tecken, ' ');
}

}  // namespace skenbrus::cli
