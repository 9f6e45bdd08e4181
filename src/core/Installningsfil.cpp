/*
 * Reads three calculation settings from an ini file in one pass and falls back to defaults
 * wherever the file or a value cannot be used. LasBerakningsInstallningar asks
 * InstallningsfilHinder first and opens the file only when that gives no warning. Each key line is
 * then matched against the latest section heading, and its value goes through heltal.
 */
#include "core/Installningsfil.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <optional>
#include <type_traits>

namespace skenbrus {

namespace {

std::string trimma(const std::string& s) {
    const auto a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return {};
    const auto b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

// A whole number as the settings read it: blanks around it, an optional
// sign, decimal digits and nothing else, within int.
std::optional<int> heltal(const std::string& text) {
    std::string v = trimma(text);
    // A quoted value is the text between the quotes.
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = trimma(v.substr(1, v.size() - 2));
    if (v.empty()) return std::nullopt;
    std::size_t i = (v[0] == '+' || v[0] == '-') ? 1 : 0;
    if (i == v.size()) return std::nullopt;
    // strtoll alone would stop at trailing text and still give a number, so "12x" has to be
    // refused here.
    for (std::size_t k = i; k < v.size(); ++k)
        if (v[k] < '0' || v[k] > '9') return std::nullopt;
    // strtoll sets errno on overflow but does not clear it, so an old error would refuse a good
    // number. The int limits below catch values such as 2147483648.
    errno = 0;
    char* slut = nullptr;
    const long long tal = std::strtoll(v.c_str(), &slut, 10);
    if (errno != 0 || tal < std::numeric_limits<int>::min() || tal > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(tal);
}

}  // namespace

std::string StandardInstallningsfil() {
    std::string mapp;
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // An empty or relative XDG_CONFIG_HOME is passed over for HOME.
    if (xdg && xdg[0] == '/') {
        mapp = xdg;
    } else {
        const char* hem = std::getenv("HOME");
        mapp = std::string(hem ? hem : "") + "/.config";
    }
    return mapp + "/Skenbrus/skenbrus.ini";
}

std::string InstallningsfilHinder(const std::string& fil) {
    struct stat st {};
    // stat follows symbolic links, so a link to a plain file is accepted. A failed stat gives no
    // warning.
    if (::stat(fil.c_str(), &st) != 0) return {};
    if (!S_ISREG(st.st_mode)) return "Inställningsfilen " + fil + " är ingen vanlig fil; standardvärdena används.";
    if (st.st_size > MaxInstallningsfil)
        return "Inställningsfilen " + fil + " är större än 1 MiB; standardvärdena används.";
    return {};
}

BerakningsInstallningar LasBerakningsInstallningar(const std::string& fil) {
    BerakningsInstallningar inst;
    inst.varning = InstallningsfilHinder(fil);
    if (!inst.varning.empty()) return inst;
    std::ifstream in(fil, std::ios::binary);
    if (!in) return inst;
    std::string rad, sektion;
    while (std::getline(in, rad)) {
        rad = trimma(rad);
        if (rad.empty() || rad[0] == ';' || rad[0] == '#') continue;
        if (rad.front() == '[') {
            const auto slut = rad.find(']');
            // Without a closing bracket the rest of the line is the section name.
            sektion = trimma(rad.substr(1, slut == std::string::npos ? std::string::npos : slut - 1));
            continue;
        }
        const auto lika = rad.find('=');
        if (lika == std::string::npos) continue;
        const std::string nyckel = trimma(rad.substr(0, lika));
        const std::string varde = rad.substr(lika + 1);
        // A later line of the same key wins, as in the settings.
        auto las = [&](auto& falt) {
            // A value that is no whole number resets the field instead of keeping an earlier
            // line's value: Segment=5 followed by Segment=x gives 1.
            const auto tal = heltal(varde);
            using T = std::remove_reference_t<decltype(falt)>;
            if constexpr (std::is_same_v<T, bool>)
                falt = tal ? *tal != 0 : false;
            else
                falt = tal ? *tal : 1;
        };
        if (sektion == "Skenbrus" && nyckel == "Segment") las(inst.segment);
        else if (sektion == "Debug" && nyckel == "Ekvivalent") las(inst.debugEkv);
        else if (sektion == "Debug" && nyckel == "Max") las(inst.debugMax);
    }
    return inst;
}

}  // namespace skenbrus
