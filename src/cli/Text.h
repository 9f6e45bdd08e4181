// Text helpers of the command-line tool's tables.
#pragma once

#include <string>

namespace skenbrus::cli {

// The width of a UTF-8 text in characters, not bytes.
inline std::size_t Bredd(const std::string& text) {
    std::size_t tecken = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++tecken;
    return tecken;
}

// Pads a UTF-8 text with blanks to a width in characters, so that Swedish
// letters keep the columns straight: on the right, or on the left (Hoger).
inline std::string Vanster(const std::string& text, std::size_t bredd) {
    const std::size_t tecken = Bredd(text);
    return tecken >= bredd ? text : text + std::string(bredd - tecken, ' ');
}
inline std::string Hoger(const std::string& text, std::size_t bredd) {
    const std::size_t tecken = Bredd(text);
    return tecken >= bredd ? text : std::string(bredd - tecken, ' ') + text;
}

}  // namespace skenbrus::cli
