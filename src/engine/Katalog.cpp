/*
 * Holds one fixed table of train types per country and turns a train category's type, speed and
 * length into levels for seven bands. Lookups go through Tabell, which picks the table by country
 * code, and HamtaTagTyp, which checks the index. LwEkv and LwMax fetch their type that way and
 * then apply its coefficient pairs band by band. The tables are constants and no state is kept
 * between calls, so the functions can be called in any order.
 */
#include "engine/Katalog.h"

#include <iterator>
#include <span>

namespace skenbrus {

namespace {

// One band's coefficients: speed coefficient a, level constant b.
struct Par {
    // Multiplies Lg(speed / 100), so it has no effect at speed 100, raises the level above that
    // when positive and lowers it when negative.
    float a;
    float b;
};

// Arguments must come in rising band order: f63 becomes Ab[1] and f4k becomes Ab[7]. Within a pair
// the first number lands in [b][1] and the second in [b][2], the places LwEkv and LwMax read.
constexpr abtype Koeff(Par f63, Par f125, Par f250, Par f500, Par f1k, Par f2k, Par f4k) {
    return abtype{{Falt1<float, 2>{{f63.a, f63.b}}, Falt1<float, 2>{{f125.a, f125.b}},
                   Falt1<float, 2>{{f250.a, f250.b}}, Falt1<float, 2>{{f500.a, f500.b}},
                   Falt1<float, 2>{{f1k.a, f1k.b}}, Falt1<float, 2>{{f2k.a, f2k.b}},
                   Falt1<float, 2>{{f4k.a, f4k.b}}}};
}

// Coefficients per band, 63 Hz .. 4 kHz, as a / b.
constexpr TagTypRec TagTyperNorge[] = {
    {"Pass", false, "El", "", "Pass", false,
     Koeff({10, 33}, {14, 31}, {9, 35}, {14, 44}, {28, 44}, {25, 41}, {24, 37})},
    {"Gods", false, "El", "", "Gods", false,
     Koeff({10, 36}, {14, 34}, {9, 38}, {14, 45}, {28, 42}, {25, 38}, {24, 36})},
    {"BM65", false, "El", "", "Pass", false,
     Koeff({10, 32}, {14, 32}, {9, 36}, {14, 44}, {28, 42}, {25, 36}, {24, 27})},
    {"BM70", false, "El", "", "Pass", false,
     Koeff({10, 30}, {14, 29}, {9, 33}, {14, 42}, {28, 41}, {25, 36}, {24, 31})},
    {"BM69", false, "El", "", "Pass", false,
     Koeff({0, 34}, {0, 33}, {-6, 36}, {14, 43}, {28, 40}, {25, 34}, {24, 29})},
};

// A row's position is the number a project record holds in TagTyp, counted from 0, so inserting or
// moving a row changes what existing records mean. DieselTag also relies on GodsDi standing at 4
// and Y31/32 at 8.
constexpr TagTypRec TagTyperSverige[] = {
    {"X2", false, "El", "Betong", "Pass", false,
     Koeff({22, 29}, {25, 28}, {20, 33}, {12, 35}, {16, 36}, {29, 33}, {30, 27})},
    {"Pass", false, "El", "Betong", "Pass", false,
     Koeff({8, 31}, {0, 32}, {0, 37}, {-10, 40}, {5, 42}, {15, 40}, {5, 35})},
    {"PassTrä", false, "El", "Trä", "Pass", false,
     Koeff({10, 30}, {0, 31}, {0, 40}, {-5, 45}, {20, 42}, {35, 38}, {35, 32})},
    {"X10-11", false, "El", "Betong", "Pass", false,
     Koeff({10, 33}, {6, 33}, {0, 35}, {0, 37}, {20, 37}, {25, 35}, {20, 28})},
    {"GodsDi", true, "Diesel", "Betong", "Gods", false,
     Koeff({-12, 36}, {-12, 39}, {-12, 41}, {12, 45}, {12, 40}, {20, 39}, {18, 33})},
    {"Gods", false, "El", "Betong", "Gods", false,
     Koeff({0, 32}, {0, 34}, {0, 40}, {5, 44}, {5, 42}, {5, 40}, {5, 34})},
    {"X31/32", false, "El", "Betong", "Pass", false,
     Koeff({21, 30}, {14, 35}, {6, 34}, {8, 39}, {25, 37}, {28, 30}, {22, 23})},
    {"X50-54", false, "El", "Betong", "Pass", false,
     Koeff({16, 33}, {-6, 35}, {11, 31}, {5, 35}, {20, 37}, {39, 30}, {30, 24})},
    {"Y31/32", true, "Diesel", "Betong", "Pass", false,
     Koeff({-7, 39}, {6, 41}, {7, 36}, {19, 35}, {24, 33}, {28, 27}, {24, 21})},
    {"X40", false, "El", "Betong", "Pass", false,
     Koeff({25.5f, 27.4f}, {16.2f, 26.7f}, {16.3f, 29.2f}, {12.9f, 31.4f}, {20.4f, 32.4f},
           {41.5f, 22.7f}, {24, 18.4f})},
    {"X60", false, "El", "Betong", "Pass", false,
     Koeff({21.7f, 26.6f}, {17, 25.1f}, {9.3f, 26.3f}, {0, 29.6f}, {19, 29.7f}, {30.5f, 27.2f},
           {22.1f, 17.3f})},
    {"M28/M29", false, "El", "", "Pass", false,
     Koeff({-5.1f, 25.8f}, {-3.7f, 28.3f}, {19.5f, 42.9f}, {31.6f, 48}, {29.1f, 39.8f},
           {20, 27.7f}, {20.7f, 23.4f})},
    {"M31", false, "El", "", "Pass", false,
     Koeff({0.3f, 28.3f}, {6.8f, 34.1f}, {6.6f, 34.5f}, {21.4f, 41.5f}, {24.7f, 36.4f},
           {19.6f, 25.7f}, {23, 24.4f})},
    {"M32", false, "El", "", "Pass", false,
     Koeff({1.2f, 29.2f}, {6.5f, 34}, {8, 35.1f}, {20.5f, 40.5f}, {25.6f, 36.8f}, {21.4f, 26.7f},
           {23.5f, 24.5f})},
    {"M97 asfalt", false, "El", "", "Pass", true,
     Koeff({1.3f, 29.6f}, {-0.3f, 31.4f}, {12.5f, 35.9f}, {7.2f, 34.3f}, {22.3f, 42.4f},
           {28.6f, 40.8f}, {30.1f, 33})},
    {"M97 makadam", false, "El", "", "Pass", false,
     Koeff({-1.2f, 27.4f}, {-2.8f, 32.7f}, {13.3f, 39.3f}, {15.4f, 41.3f}, {22.3f, 40.3f},
           {24.4f, 38}, {20.8f, 29})},
    {"M97 gräs", false, "El", "", "Pass", false,
     Koeff({-6.2f, 33.3f}, {-0.5f, 31.5f}, {13.2f, 36.1f}, {12.7f, 39.6f}, {33.3f, 45.2f},
           {21.1f, 34.6f}, {24.4f, 28.6f})},
    {"M98 asfalt", false, "El", "", "Pass", true,
     Koeff({2.4f, 32.4f}, {1.6f, 28.1f}, {14.5f, 34}, {26.5f, 42.2f}, {23.8f, 39.4f},
           {35.9f, 40.4f}, {35.3f, 31.5f})},
    {"M98 makadam", false, "El", "", "Pass", false,
     Koeff({11.1f, 32.5f}, {-0.5f, 29.1f}, {16.1f, 36.6f}, {19.6f, 40.7f}, {22.5f, 36.2f},
           {21.6f, 32.2f}, {28, 28.8f})},
    {"M98 gräs", false, "El", "", "Pass", false,
     Koeff({1.4f, 33.1f}, {-0.3f, 27.1f}, {16.9f, 35.9f}, {27.5f, 44.7f}, {26.2f, 38},
           {25.9f, 29.6f}, {31.6f, 25.3f})},
    {"M06/A34 asfalt", false, "El", "", "Pass", true,
     Koeff({3.8f, 30.4f}, {11, 33.4f}, {10.5f, 33}, {13.5f, 33.8f}, {25.7f, 41}, {25, 31.1f},
           {26.6f, 26.5f})},
    {"M06/A34 makadam", false, "El", "", "Pass", false,
     Koeff({2.1f, 28.9f}, {1.2f, 32.3f}, {12.1f, 37.3f}, {21.1f, 42}, {21.8f, 36.9f},
           {16.4f, 31.5f}, {22.5f, 26.7f})},
    {"M06/A34 gräs", false, "El", "", "Pass", false,
     Koeff({4.6f, 32.7f}, {2.8f, 28.1f}, {11.6f, 35.1f}, {18.8f, 37.5f}, {34.1f, 40.8f},
           {17.5f, 24.4f}, {17.4f, 18.5f})},
};

constexpr TagTypRec TagTyperFinland[] = {
    {"Sm", false, "El", "Betong", "Pass", false,
     Koeff({29, 39}, {14, 30}, {-3, 27}, {15, 32}, {26, 34}, {20, 33}, {18, 27})},
    {"Sr1", false, "Huvudsakligen el", "Betong", "Pass", false,
     Koeff({24, 28}, {36, 25}, {9, 32}, {36, 34}, {39, 35}, {31, 35}, {24, 30})},
    {"Gods", false, "Huvudsakligen el", "Trä", "Gods", false,
     Koeff({-13, 31}, {3, 33}, {1, 39}, {23, 45}, {27, 42}, {17, 36}, {14, 33})},
    {"GodsRy", false, "El", "Betong", "Gods", false,
     Koeff({-1, 37}, {22, 44}, {14, 46}, {31, 49}, {30, 46}, {32, 45}, {26, 39})},
};

// Adding or removing a row means changing the count here and in AntalTagTyper, or the build stops.
static_assert(std::size(TagTyperNorge) == 5);
static_assert(std::size(TagTyperSverige) == 23);
static_assert(std::size(TagTyperFinland) == 4);

// The table of a country; empty for an unknown country code.
constexpr std::span<const TagTypRec> Tabell(int land) {
    // The default's empty span has size 0, so for an unknown country HamtaTagTyp refuses every
    // index and TagTypNamn returns an empty string.
    switch (land) {
        case 0:
            return TagTyperNorge;
        case 1:
            return TagTyperSverige;
        case 2:
            return TagTyperFinland;
        default:
            return {};
    }
}

}  // namespace

// Reading a project checks train types against the table sizes without the tables.
static_assert(AntalTagTyper(0) == static_cast<int>(Tabell(0).size()));
static_assert(AntalTagTyper(1) == static_cast<int>(Tabell(1).size()));
static_assert(AntalTagTyper(2) == static_cast<int>(Tabell(2).size()));

void HamtaTagTyp(int land, int index, TagTypRec& typ) {
    const auto tabell = Tabell(land);
    // Tested while still signed, because a negative index would become a huge one in the cast
    // below. On a throw, typ is left as the caller had it.
    if (index < 0 || index >= static_cast<int>(tabell.size())) throw AssertionFel();
    // The text fields are views of string literals, so the copy stays valid for the whole run of
    // the program.
    typ = tabell[static_cast<std::size_t>(index)];
}

// The separator follows every name, the last one included: country 0 with ";" gives
// "Pass;Gods;BM65;BM70;BM69;".
std::string TagTypNamn(int land, std::string_view separator) {
    std::string namn;
    for (const TagTypRec& typ : Tabell(land)) {
        namn += typ.Namn;
        namn += separator;
    }
    return namn;
}

// Works from the positions of the two Swedish rows marked Diesel, without reading the table, so an
// index out of range gives false rather than an exception. The other two tables have no row marked
// Diesel.
bool DieselTag(const ProjektRec& p, int u) {
    return p.Nationalitet[u] == 1 && (p.TagTyp[u] == 4 || p.TagTyp[u] == 8);
}

namespace {

// An unknown country or type in the record throws AssertionFel here, which passes out through
// LwEkv and LwMax before any band is computed.
TagTypRec Typ(const ProjektRec& p, int u) {
    TagTypRec typ{};
    HamtaTagTyp(p.Nationalitet[u], p.TagTyp[u], typ);
    return typ;
}

}  // namespace

// Each band is a * Lg(speed / 100) + 10 * Lg(length) + b. For Swedish type 0 at speed 100 the
// first term vanishes, and band 1 is 29 plus the length term.
Band LwEkv(const ProjektRec& p, int u) {
    const TagTypRec typ = Typ(p, u);
    const double hastighet = Lg(static_cast<double>(p.Hastighet[u]) / 100.0);
    // The same for all bands, so the train's length shifts the whole spectrum without changing its
    // shape.
    const double langd = 10.0 * Lg(static_cast<double>(p.TagLangd[u]));
    Band lw{};
    for (int b = 1; b <= 7; ++b)
        lw[b] = static_cast<double>(typ.Ab[b][1]) * hastighet + langd +
                static_cast<double>(typ.Ab[b][2]);
    return lw;
}

// Same a and b as LwEkv, but 10 * Lg(speed) and the constant 43.8 stand in place of the length
// term, so the train's length has no influence. Speed enters twice, once relative to 100 and once
// as it stands. Swedish type 0 at speed 100 gives band 1 as 29 + 43.8 = 72.8 plus 10 * Lg(100).
Band LwMax(const ProjektRec& p, int u) {
    const TagTypRec typ = Typ(p, u);
    const double hastighet = Lg(static_cast<double>(p.Hastighet[u]) / 100.0);
    const double fart = 10.0 * Lg(static_cast<double>(p.Hastighet[u]));
    Band lw{};
    for (int b = 1; b <= 7; ++b)
        lw[b] = static_cast<double>(typ.Ab[b][1]) * hastighet + fart + 43.8 +
                static_cast<double>(typ.Ab[b][2]);
    return lw;
}

}  // namespace skenbrus
