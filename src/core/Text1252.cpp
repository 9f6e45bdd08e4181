#include "core/Text1252.h"

#include <iconv.h>

#include <cerrno>
#include <memory>

namespace skenbrus {

namespace {

struct Omvandlare {
    iconv_t cd;
    Omvandlare(const char* till, const char* fran) : cd(iconv_open(till, fran)) {}
    ~Omvandlare() {
        if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
    }
    bool ok() const { return cd != reinterpret_cast<iconv_t>(-1); }
};

// Converts one chunk; returns false on an invalid or unrepresentable input,
// leaving in/inLen at the offending byte.
bool omvandla(iconv_t cd, const char*& in, std::size_t& inLen, std::string& ut) {
    char buffert[256];
    while (inLen > 0) {
        char* utPek = buffert;
        std::size_t utLen = sizeof buffert;
        char* inPek = const_cast<char*>(in);
        const std::size_t r = iconv(cd, &inPek, &inLen, &utPek, &utLen);
        in = inPek;
        ut.append(buffert, static_cast<std::size_t>(utPek - buffert));
        if (r == static_cast<std::size_t>(-1) && errno != E2BIG) return false;
    }
    return true;
}

}  // namespace

std::string FranWindows1252(std::string_view bytes) {
    std::string ut;
    ut.reserve(bytes.size() * 2);
    Omvandlare o("UTF-8", "WINDOWS-1252");
    const char* in = bytes.data();
    std::size_t inLen = bytes.size();
    while (inLen > 0) {
        if (o.ok() && omvandla(o.cd, in, inLen, ut)) break;
        // An undefined byte (0x81, 0x8D, 0x8F, 0x90, 0x9D), or no converter:
        // take the byte as the Unicode character of the same number.
        const unsigned char c = static_cast<unsigned char>(*in);
        if (c < 0x80) {
            ut.push_back(static_cast<char>(c));
        } else {
            ut.push_back(static_cast<char>(0xC0 | (c >> 6)));
            ut.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
        ++in;
        --inLen;
        if (o.ok()) iconv(o.cd, nullptr, nullptr, nullptr, nullptr);
    }
    return ut;
}

std::optional<std::string> TillWindows1252(std::string_view utf8) {
    Omvandlare o("WINDOWS-1252", "UTF-8");
    if (!o.ok()) return std::nullopt;
    std::string ut;
    const char* in = utf8.data();
    std::size_t inLen = utf8.size();
    while (!omvandla(o.cd, in, inLen, ut)) {
        // The control characters U+0081, U+008D, U+008F, U+0090 and U+009D
        // stand for the undefined bytes of the same number (see
        // FranWindows1252), so that every text read can be written back.
        if (inLen < 2 || static_cast<unsigned char>(in[0]) != 0xC2) return std::nullopt;
        const unsigned char c = static_cast<unsigned char>(in[1]);
        if (c != 0x81 && c != 0x8D && c != 0x8F && c != 0x90 && c != 0x9D) return std::nullopt;
        ut.push_back(static_cast<char>(c));
        in += 2;
        inLen -= 2;
        iconv(o.cd, nullptr, nullptr, nullptr, nullptr);
    }
    // Flush any shift state (none for this code page, but keep iconv's contract).
    char buffert[16];
    char* utPek = buffert;
    std::size_t utLen = sizeof buffert;
    if (iconv(o.cd, nullptr, nullptr, &utPek, &utLen) == static_cast<std::size_t>(-1))
        return std::nullopt;
    ut.append(buffert, static_cast<std::size_t>(utPek - buffert));
    return ut;
}

}  // namespace skenbrus
