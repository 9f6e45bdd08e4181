#include "engine/Sparning.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <system_error>
#include <utility>

namespace skenbrus {

namespace {

// File names in the order of SparFil; each set is created in this order.
constexpr std::string_view FilNamn[] = {
    "_ekvivalent", "_ekvivalentLd", "_ekvivalentLa", "_ekvivalentLs", "_ekvivalentLg",
    "_maximal",    "_maximallD",    "_maximallA",    "_maximallG",    "_maximallS",
};
constexpr int EkvForsta = static_cast<int>(SparFil::Ekvivalent);
constexpr int EkvSista = static_cast<int>(SparFil::EkvLg);
constexpr int MaxForsta = static_cast<int>(SparFil::Maximal);
constexpr int MaxSista = static_cast<int>(SparFil::MaxS);

[[noreturn]] void Fel(const char* vad, int fil, int felkod) {
    std::string text = "In/ut-fel: kunde inte ";
    text += vad;
    text += " spårningsfilen ";
    text += FilNamn[fil];
    if (felkod != 0) {
        text += ": ";
        text += std::generic_category().message(felkod);
    }
    throw SparningsFel(text);
}

std::FILE* Skapa(const std::filesystem::path& sokvag) {
#ifdef _WIN32
    return ::_wfopen(sokvag.c_str(), L"wb");
#else
    return std::fopen(sokvag.c_str(), "wb");
#endif
}

// ---- Number formatting ----

// A decimal number rounded to a number of significant digits:
// value = 0.siffror[0] siffror[1] ... × 10^(exponent + 1), i.e. the first digit
// stands at the place 10^exponent. No trailing zeros; antal 0 means zero.
struct Decimal {
    char siffror[24];
    int antal;
    int exponent;
    bool negativ;
};

// Largest number of significant digits of a double's exact decimal expansion
// is 767; one more keeps to_chars from rounding at all.
constexpr int ExaktPrecision = 768;
constexpr int SnabbPrecision = 40;

struct Utveckling {
    const char* siffror;  // first digit, then the rest without the point
    int exponent;
};

// Splits to_chars's scientific output "-d.ddddde+xx" into its digits, written
// contiguously into buf (the point is removed in place), and its exponent.
Utveckling Tolka(char* buf, char* slut) {
    char* p = buf;
    if (*p == '-') ++p;
    char* siffror = p;
    char* e = p;
    while (e != slut && *e != 'e') ++e;
    // Move the first digit next to the decimals: "d.ddd" -> ".dddd" -> skip.
    if (p + 1 != e && p[1] == '.') {
        p[1] = p[0];
        siffror = p + 1;
    }
    int exponent = 0;
    const char* x = e + 1;
    if (*x == '+') ++x;
    std::from_chars(x, slut, exponent);
    return {siffror, exponent};
}

// Rounds |x| (finite, not zero) half away from zero at the significant digit
// siffror, or at 10^-decimaler when that comes first (decimaler < 0: no limit).
// The decision uses the exact decimal value of x.
Decimal Avrunda(double x, int siffror, int decimaler) {
    Decimal d{};
    d.negativ = std::signbit(x);

    char snabb[SnabbPrecision + 16];
    auto [slut, fel] = std::to_chars(snabb, snabb + sizeof snabb, x, std::chars_format::scientific,
                                     SnabbPrecision);
    (void)fel;
    Utveckling u = Tolka(snabb, slut);

    auto antalBehallna = [&](int exponent) {
        int k = siffror;
        if (decimaler >= 0 && exponent + 1 + decimaler < k) k = exponent + 1 + decimaler;
        return k;
    };
    int k = antalBehallna(u.exponent);
    if (k < 0) return d;  // below half a unit of the last place: zero

    // The first dropped digit decides (≥ 5 rounds away from zero, ties too).
    // A dropped part shown as "5000…" may be an exact "4999…" that to_chars
    // rounded up; only then is the exact expansion needed.
    char exakt[ExaktPrecision + 16];
    bool tvetydig = u.siffror[k] == '5';
    for (int i = k + 1; tvetydig && i <= SnabbPrecision; ++i) tvetydig = u.siffror[i] == '0';
    if (tvetydig) {
        auto [exaktSlut, exaktFel] = std::to_chars(exakt, exakt + sizeof exakt, x,
                                                   std::chars_format::scientific, ExaktPrecision);
        (void)exaktFel;
        u = Tolka(exakt, exaktSlut);
        k = antalBehallna(u.exponent);
    }

    for (int i = 0; i < k; ++i) d.siffror[i] = u.siffror[i];
    d.antal = k;
    d.exponent = u.exponent;
    if (u.siffror[k] >= '5') {
        int i = k - 1;
        while (i >= 0 && d.siffror[i] == '9') d.siffror[i--] = '0';
        if (i >= 0) {
            ++d.siffror[i];
        } else {
            // Carried past the first digit (or nothing was kept): one unit of
            // the next higher place.
            d.siffror[0] = '1';
            d.antal = 1;
            d.exponent = u.exponent + 1;
        }
    }
    while (d.antal > 0 && d.siffror[d.antal - 1] == '0') --d.antal;
    return d;
}

// Output buffer for one number; the longest text is well below its size.
struct Text {
    char tecken[64];
    int langd = 0;
    void lagg(char c) { tecken[langd++] = c; }
    std::string str() const { return std::string(tecken, static_cast<std::size_t>(langd)); }
};

// The digit at place 10^plats, 0 outside the kept digits.
char SiffraVid(const Decimal& d, int plats) {
    const int i = d.exponent - plats;
    return i >= 0 && i < d.antal ? d.siffror[i] : '0';
}

// Integer part of a non-zero number, without sign.
void HelDel(Text& t, const Decimal& d) {
    if (d.exponent < 0) {
        t.lagg('0');
        return;
    }
    for (int plats = d.exponent; plats >= 0; --plats) t.lagg(SiffraVid(d, plats));
}

// Mantissa with trailing zeros trimmed, "E", exponent with a minus only when negative.
std::string Exponentform(const Decimal& d, char decimal) {
    Text t;
    if (d.negativ) t.lagg('-');
    t.lagg(d.siffror[0]);
    if (d.antal > 1) {
        t.lagg(decimal);
        for (int i = 1; i < d.antal; ++i) t.lagg(d.siffror[i]);
    }
    t.lagg('E');
    if (d.exponent < 0) t.lagg('-');
    char exp[8];
    const int belopp = d.exponent < 0 ? -d.exponent : d.exponent;
    auto [slut, fel] = std::to_chars(exp, exp + sizeof exp, belopp);
    (void)fel;
    for (const char* p = exp; p != slut; ++p) t.lagg(*p);
    return t.str();
}

std::string EjAndligt(double x) {
    if (std::isnan(x)) return "NAN";
    return x < 0 ? "-INF" : "INF";
}

}  // namespace

std::string FormatFast(double x, int siffror, int decimaler, char decimal) {
    if (!std::isfinite(x)) return EjAndligt(x);
    // A double carries no more than 17 digits; the text buffer holds a sign,
    // 17 digits, the separator and 20 decimals.
    siffror = std::clamp(siffror, 1, 17);
    decimaler = std::clamp(decimaler, 0, 20);
    Decimal d{};
    if (x != 0) d = Avrunda(x, siffror, decimaler);
    Text t;
    if (d.antal == 0) {
        t.lagg('0');
    } else {
        if (d.exponent + 1 > siffror) return Exponentform(d, decimal);
        if (d.negativ) t.lagg('-');
        HelDel(t, d);
    }
    if (decimaler > 0) {
        t.lagg(decimal);
        for (int i = 1; i <= decimaler; ++i) t.lagg(SiffraVid(d, -i));
    }
    return t.str();
}

std::string FormatF(double x, char decimal) { return FormatFast(x, 7, 2, decimal); }

std::string FormatG(double x, int siffror, char decimal) {
    if (!std::isfinite(x)) return EjAndligt(x);
    if (x == 0) return "0";
    if (siffror < 1) siffror = 1;
    if (siffror > 17) siffror = 17;  // a double carries no more
    const Decimal d = Avrunda(x, siffror, -1);
    if (d.exponent >= siffror || d.exponent < -5) return Exponentform(d, decimal);
    Text t;
    if (d.negativ) t.lagg('-');
    HelDel(t, d);
    const int sista = d.exponent - d.antal + 1;  // place of the last digit
    if (sista < 0) {
        t.lagg(decimal);
        for (int plats = -1; plats >= sista; --plats) t.lagg(SiffraVid(d, plats));
    }
    return t.str();
}

// ---- Trace writer ----

Sparning::Sparning(bool debugEkv, bool debugMax, char decimal, std::filesystem::path katalog)
    : debugEkv_(debugEkv), debugMax_(debugMax), decimal_(decimal), katalog_(std::move(katalog)) {}

Sparning::~Sparning() { slapp(0, antal - 1); }

void Sparning::stang(int forsta, int sista) {
    int felFil = -1;
    int felkod = 0;
    for (int i = forsta; i <= sista; ++i) {
        std::FILE* fil = fil_[i];
        if (!fil) continue;
        fil_[i] = nullptr;
        const bool skrivfel = std::ferror(fil) != 0;
        errno = 0;
        const bool stangfel = std::fclose(fil) != 0;
        if ((skrivfel || stangfel) && felFil < 0) {
            felFil = i;
            felkod = errno;
        }
    }
    if (felFil >= 0) Fel("stänga", felFil, felkod);
}

void Sparning::slapp(int forsta, int sista) {
    for (int j = forsta; j <= sista; ++j) {
        if (fil_[j]) std::fclose(fil_[j]);
        fil_[j] = nullptr;
    }
}

void Sparning::oppna(int forsta, int sista) {
    for (int i = forsta; i <= sista; ++i) {
        fil_[i] = Skapa(katalog_ / FilNamn[i]);
        if (!fil_[i]) {
            const int felkod = errno;
            slapp(forsta, i - 1);
            Fel("skapa", i, felkod);
        }
    }
}

void Sparning::OppnaEkv() {
    if (!debugEkv_) return;
    StangEkv();
    oppna(EkvForsta, EkvSista);
    ekvOppen_ = true;
}

void Sparning::StangEkv() {
    ekvOppen_ = false;
    stang(EkvForsta, EkvSista);
}

void Sparning::OppnaMax() {
    if (!debugMax_) return;
    StangMax();
    oppna(MaxForsta, MaxSista);
    maxOppen_ = true;
}

void Sparning::StangMax() {
    maxOppen_ = false;
    stang(MaxForsta, MaxSista);
}

namespace {

// Writes the bytes; false with errno set when the stream refused them.
bool SkrivBytes(std::FILE* fil, std::string_view text) {
    if (text.empty()) return true;
    errno = 0;
    return std::fwrite(text.data(), 1, text.size(), fil) == text.size();
}

}  // namespace

void Sparning::Skriv(SparFil f, std::string_view text) {
    const int i = static_cast<int>(f);
    std::FILE* fil = fil_[i];
    if (!fil) return;
    if (!SkrivBytes(fil, text)) {
        // The calculation ends here; release the set quietly so that the
        // error is reported once.
        const int felkod = errno;
        const bool ekv = i <= EkvSista;
        if (ekv)
            slapp(EkvForsta, EkvSista);
        else
            slapp(MaxForsta, MaxSista);
        (ekv ? ekvOppen_ : maxOppen_) = false;
        Fel("skriva", i, felkod);
    }
}

void Sparning::SkrivRad(SparFil f, std::string_view text) {
    Skriv(f, text);
    Skriv(f, "\r\n");
}

namespace {

SparFil EkvTermFil(TermFil f) {
    switch (f) {
        case TermFil::Avstand:
            return SparFil::EkvLd;
        case TermFil::Luft:
            return SparFil::EkvLa;
        case TermFil::Skarm:
            return SparFil::EkvLs;
        case TermFil::Mark:
            break;
    }
    return SparFil::EkvLg;
}

SparFil MaxTermFil(TermFil f) {
    switch (f) {
        case TermFil::Avstand:
            return SparFil::MaxD;
        case TermFil::Luft:
            return SparFil::MaxA;
        case TermFil::Skarm:
            return SparFil::MaxS;
        case TermFil::Mark:
            break;
    }
    return SparFil::MaxG;
}

}  // namespace

void Sparning::Skriv(TermFil f, std::string_view text) {
    if (TermerTillEkv())
        Skriv(EkvTermFil(f), text);
    else if (TermerTillMax())
        Skriv(MaxTermFil(f), text);
}

void Sparning::SkrivRad(TermFil f, std::string_view text) {
    if (TermerTillEkv())
        SkrivRad(EkvTermFil(f), text);
    else if (TermerTillMax())
        SkrivRad(MaxTermFil(f), text);
}

std::string Sparning::F(double x) const { return FormatF(x, decimal_); }
std::string Sparning::G(double x) const { return FormatG(x, 15, decimal_); }
std::string Sparning::G7(double x) const { return FormatG(x, 7, decimal_); }
std::string Sparning::I(long long n) { return std::to_string(n); }

}  // namespace skenbrus
