// The project record: every input of a project, laid out byte for byte as the
// project file stores it (4212 bytes, little-endian, no padding).
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string_view>

namespace skenbrus {

static_assert(std::endian::native == std::endian::little,
              "the project file is little-endian and is mapped directly onto the record");

// Raised when an index of a record array, or a text for a record text, does
// not fit: data that no check stopped. It ends the operation that asked, as
// the catalogue's index check does; what() is "Assertion failure". The checks
// stay on in release builds, since counts and codes come from project files.
class IndexFel : public std::logic_error {
public:
    IndexFel() : std::logic_error("Assertion failure") {}
};

[[noreturn]] inline void UtanforFaltet() { throw IndexFel(); }

// Array indexed from 1, as every array of the record is.
template <class T, int N>
struct Falt1 {
    T v[N];
    constexpr T& operator[](int i) {
        if (i < 1 || i > N) [[unlikely]]
            UtanforFaltet();
        return v[i - 1];
    }
    constexpr const T& operator[](int i) const {
        if (i < 1 || i > N) [[unlikely]]
            UtanforFaltet();
        return v[i - 1];
    }
    static constexpr int storlek = N;
};

// Length-prefixed text of at most N characters in Windows-1252. Bytes beyond
// the length are kept as they are.
template <int N>
struct PText {
    std::uint8_t langd;
    char tecken[N];

    static constexpr int max = N;
    std::string_view vy() const {
        return std::string_view(tecken, langd <= N ? langd : N);
    }
    bool lika(std::string_view s) const { return langd <= N && vy() == s; }
    // Sets the text; bytes beyond the new length are left untouched.
    void satt(std::string_view s) {
        if (s.size() > static_cast<std::size_t>(N)) [[unlikely]]
            UtanforFaltet();
        langd = static_cast<std::uint8_t>(s.size());
        if (!s.empty()) std::memcpy(tecken, s.data(), s.size());
    }
};

using Heltal = std::int32_t;   // Integer
using Enkel = float;           // Single
using Boolesk = std::uint8_t;  // Boolean: 0 false, anything else true

struct ProjektRec {
    Heltal Land;
    PText<39> Objekt;
    PText<39> Beskrivning;
    PText<39> Handlaggare;
    PText<19> SenasteUppdatering;
    Heltal AntalTag;
    Heltal AntalDelstrackor;
    Enkel Fonsteryta;
    Enkel Ljudabsorption;
    Heltal Rw;
    Heltal InnenivaVald;
    Enkel Fasadisolering;
    Heltal FasadKorrektion;
    Enkel FasadAvstand;

    Falt1<Heltal, 8> VinkelFran;
    Falt1<Heltal, 8> VinkelTill;
    Falt1<Heltal, 8> Spar;
    Falt1<Heltal, 8> Ordning;
    Falt1<Enkel, 8> SparHojd;
    Falt1<Heltal, 8> StrackForm;
    Falt1<Enkel, 8> VinkelrattAvstand;
    Falt1<Enkel, 8> AvstandStart;
    Falt1<Enkel, 8> AvstandSlut;
    Falt1<Enkel, 8> Radie;
    Falt1<Enkel, 8> MottagarMarkHojd;
    Falt1<Heltal, 8> Reserv;
    Falt1<Enkel, 8> MarkKalla;
    Falt1<Enkel, 8> MarkMottagare;
    Falt1<Enkel, 8> MarkMellan;
    Falt1<Heltal, 8> SkarmTyp;
    Falt1<Enkel, 8> SkarmMarkHojd;
    Falt1<Enkel, 8> SkarmAvst;
    Falt1<Enkel, 8> SkarmEffektEkvMin;
    Falt1<Enkel, 8> SkarmEffektEkvMax;
    Falt1<Enkel, 8> SkarmEffektMaxMin;
    Falt1<Enkel, 8> SkarmEffektMaxMax;
    Falt1<Heltal, 8> Bankorrektion;
    Falt1<Heltal, 8> Vaxel;
    Falt1<Heltal, 8> VaxelAvstand;
    Falt1<Heltal, 8> Tvarsektion;
    Falt1<Heltal, 8> BPAntal;
    Falt1<Heltal, 8> BerLinje;
    Falt1<Enkel, 8> MottagarHojd;
    Falt1<Enkel, 8> SkarmKronHojd;

    Falt1<Heltal, 6> TagLangd;
    Falt1<Heltal, 6> MaxTagLangd;
    Falt1<Heltal, 6> Hastighet;
    Falt1<Heltal, 6> TagTyp;
    Falt1<Heltal, 6> Nationalitet;
    Falt1<Falt1<Boolesk, 8>, 6> SparKoppling;  // [tåg][spår]

    Falt1<Falt1<Enkel, 33>, 8> BPAvst;
    Falt1<Falt1<Enkel, 33>, 8> BPHojd;
    Falt1<Falt1<PText<2>, 33>, 8> BPTyp;
};

constexpr std::size_t ProjektRecStorlek = 4212;

static_assert(sizeof(ProjektRec) == ProjektRecStorlek);
static_assert(alignof(ProjektRec) == 4);
static_assert(std::is_trivially_copyable_v<ProjektRec>);
static_assert(std::is_standard_layout_v<ProjektRec>);

#define SKENBRUS_OFFSET(f, o) static_assert(offsetof(ProjektRec, f) == (o), #f)
SKENBRUS_OFFSET(Land, 0);
SKENBRUS_OFFSET(Objekt, 4);
SKENBRUS_OFFSET(Beskrivning, 44);
SKENBRUS_OFFSET(Handlaggare, 84);
SKENBRUS_OFFSET(SenasteUppdatering, 124);
SKENBRUS_OFFSET(AntalTag, 144);
SKENBRUS_OFFSET(AntalDelstrackor, 148);
SKENBRUS_OFFSET(Fonsteryta, 152);
SKENBRUS_OFFSET(Ljudabsorption, 156);
SKENBRUS_OFFSET(Rw, 160);
SKENBRUS_OFFSET(InnenivaVald, 164);
SKENBRUS_OFFSET(Fasadisolering, 168);
SKENBRUS_OFFSET(FasadKorrektion, 172);
SKENBRUS_OFFSET(FasadAvstand, 176);
SKENBRUS_OFFSET(VinkelFran, 180);
SKENBRUS_OFFSET(VinkelTill, 212);
SKENBRUS_OFFSET(Spar, 244);
SKENBRUS_OFFSET(Ordning, 276);
SKENBRUS_OFFSET(SparHojd, 308);
SKENBRUS_OFFSET(StrackForm, 340);
SKENBRUS_OFFSET(VinkelrattAvstand, 372);
SKENBRUS_OFFSET(AvstandStart, 404);
SKENBRUS_OFFSET(AvstandSlut, 436);
SKENBRUS_OFFSET(Radie, 468);
SKENBRUS_OFFSET(MottagarMarkHojd, 500);
SKENBRUS_OFFSET(Reserv, 532);
SKENBRUS_OFFSET(MarkKalla, 564);
SKENBRUS_OFFSET(MarkMottagare, 596);
SKENBRUS_OFFSET(MarkMellan, 628);
SKENBRUS_OFFSET(SkarmTyp, 660);
SKENBRUS_OFFSET(SkarmMarkHojd, 692);
SKENBRUS_OFFSET(SkarmAvst, 724);
SKENBRUS_OFFSET(SkarmEffektEkvMin, 756);
SKENBRUS_OFFSET(SkarmEffektEkvMax, 788);
SKENBRUS_OFFSET(SkarmEffektMaxMin, 820);
SKENBRUS_OFFSET(SkarmEffektMaxMax, 852);
SKENBRUS_OFFSET(Bankorrektion, 884);
SKENBRUS_OFFSET(Vaxel, 916);
SKENBRUS_OFFSET(VaxelAvstand, 948);
SKENBRUS_OFFSET(Tvarsektion, 980);
SKENBRUS_OFFSET(BPAntal, 1012);
SKENBRUS_OFFSET(BerLinje, 1044);
SKENBRUS_OFFSET(MottagarHojd, 1076);
SKENBRUS_OFFSET(SkarmKronHojd, 1108);
SKENBRUS_OFFSET(TagLangd, 1140);
SKENBRUS_OFFSET(MaxTagLangd, 1164);
SKENBRUS_OFFSET(Hastighet, 1188);
SKENBRUS_OFFSET(TagTyp, 1212);
SKENBRUS_OFFSET(Nationalitet, 1236);
SKENBRUS_OFFSET(SparKoppling, 1260);
SKENBRUS_OFFSET(BPAvst, 1308);
SKENBRUS_OFFSET(BPHojd, 2364);
SKENBRUS_OFFSET(BPTyp, 3420);
#undef SKENBRUS_OFFSET

}  // namespace skenbrus
