// The calculation state: results of the last run and what one step of a run
// leaves for the next (the curve geometry that the maximum level reads).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/ProjektRec.h"

namespace skenbrus {

enum class MeddelandeTyp {
    Information,
    Varning,
    Fel,  // input that cannot be used: an error box
};

struct Meddelande {
    MeddelandeTyp typ;
    std::string text;  // UTF-8
    bool operator==(const Meddelande&) const = default;
};

inline constexpr const char* FelaktigRadieText =
    "Felaktig radie. Beräkning kan ej utföras på sträckan!";

struct BerakningsTillstand {
    // Curve geometry of curved segments, centre of the circle at the origin;
    // written by the equivalent level, read by the maximum level of the same run.
    Falt1<double, 8> Punkt1X{}, Punkt1Y{}, Punkt2X{}, Punkt2Y{}, MottagareX{}, MottagareY{};

    bool BerakningsFel = false;
    bool TagLangreAnSpar = false;

    // Results.
    Falt1<float, 8> DelResEkv{};
    Falt1<float, 8> DelResMax{};
    Falt1<double, 8> DelResMaxHel{};
    Falt1<double, 4> SparResEkv{};
    Falt1<double, 4> SparResMax{};
    Falt1<std::uint8_t, 4> SparResMaxStracka{};
    Falt1<std::uint8_t, 4> SparResMaxVinkel{};
    float ResEkv = 0, ResMax = 0, ResMaxSamv = 0;
    float ResEkv2 = 0, ResMax2 = 0, ResMaxSamv2 = 0;
    float ResEkv3 = 0, ResMax3 = 0, ResMaxSamv3 = 0;
    std::string ResText2, ResText3;
    double FasadKorr = 0;

    // Messages the run shows, in order.
    std::vector<Meddelande> Meddelanden;
};

}  // namespace skenbrus
