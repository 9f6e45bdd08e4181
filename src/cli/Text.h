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

// A text as valid UTF-8 for a JSON output: every byte that is not part of a
// well-formed UTF-8 character (a file name in another code page) is written
// as \xHH, so "\xe5.skv" for the Latin-1 name "å.skv".
inline std::string MedEscapadeBytes(const std::string& text) {
    static const char* const hex = "0123456789abcdef";
    std::string ut;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t n = 0;  // continuation bytes
        unsigned char lagst = 0x80, hogst = 0xBF;  // range of the second byte
        if (c < 0x80) {
            ut += static_cast<char>(c);
            ++i;
            continue;
        }
        if (c >= 0xC2 && c <= 0xDF) {
            n = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            n = 2;
            if (c == 0xE0) lagst = 0xA0;  // no overlong forms
            if (c == 0xED) hogst = 0x9F;  // no surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            n = 3;
            if (c == 0xF0) lagst = 0x90;
            if (c == 0xF4) hogst = 0x8F;  // nothing beyond U+10FFFF
        }
        bool hel = n > 0;
        for (std::size_t k = 1; hel && k <= n; ++k) {
            if (i + k >= text.size()) {
                hel = false;
                break;
            }
            const auto f = static_cast<unsigned char>(text[i + k]);
            hel = k == 1 ? f >= lagst && f <= hogst : (f & 0xC0) == 0x80;
        }
        if (hel) {
            ut.append(text, i, n + 1);
            i += n + 1;
        } else {
            ut += "\\x";
            ut += hex[c >> 4];
            ut += hex[c & 0xF];
            ++i;
        }
    }
    return ut;
}

}  // namespace skenbrus::cli
