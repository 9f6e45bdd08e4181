// Decibel functions, propagation terms of one source point and the constant
// octave-band tables. Bands are numbered b = 1..7 (63 Hz .. 4 kHz).
#pragma once

#include <cmath>
#include <numbers>

#include "core/ProjektRec.h"

namespace skenbrus {

class Sparning;

using Band = Falt1<double, 7>;

inline constexpr Falt1<int, 7> Frekvens{{63, 125, 250, 500, 1000, 2000, 4000}};
inline constexpr Falt1<double, 7> AVagning{{-26.2, -16.1, -8.6, -3.2, 0.0, 1.2, 1.0}};
inline constexpr Falt1<double, 7> LuftDampning{{0.0, 0.0, 0.001, 0.002, 0.004, 0.007, 0.017}};
inline constexpr Falt1<double, 7> KallHojd{{2.2, 1.7, 1.0, 0.5, 0.6, 0.7, 0.8}};

// ln 10, the double that std::log(10.0) gives (a test holds them equal).
inline constexpr double Ln10 = std::numbers::ln10;

// Decimal logarithm; 0 for an argument of 0 or less.
inline double Lg(double x) { return x > 0 ? std::log(x) / Ln10 : 0.0; }
// 10 to the power x, as e^(x·ln 10).
inline double TioPotens(double x) { return std::exp(x * Ln10); }
// bas to the power exponent, as e^(exponent·ln bas).
double Potens(double bas, double exponent);
// sqrt(a² + (b + c)²), rounded to Single.
float Hypotenusa(float a, float b, float c);

// Spreading term of a point source at distance r; writes its trace line when
// the trace is on (sp may be null).
void AvstandsTerm(double& dLd, double r, Sparning* sp = nullptr);
// Air absorption over r metres in band b.
void LuftAbsorption(int b, double& dLa, double r, Sparning* sp = nullptr);
// Track-bed correction of segment s.
double BankKorr(const ProjektRec& p, int s);

// Energy sum of a running value and a level; a running value of exactly 0
// counts as empty and takes the level unchanged.
inline double EnergiSumma(double lopande, double niva) {
    if (lopande == 0.0) return niva;
    return 10.0 * Lg(TioPotens(lopande / 10.0) + TioPotens(niva / 10.0));
}

// EnergiSumma for the maximum level: a sum that leaves the range of a double
// becomes 0.
inline double AndligSumma(double lopande, double niva) {
    const double summa = EnergiSumma(lopande, niva);
    return std::isfinite(summa) ? summa : 0.0;
}

// EnergiSumma with TioPotens(niva / 10) already worked out, for a level that
// is added to more than one sum.
inline double EnergiSumma(double lopande, double niva, double nivaPotens) {
    if (lopande == 0.0) return niva;
    return 10.0 * Lg(TioPotens(lopande / 10.0) + nivaPotens);
}

// AndligSumma likewise.
inline double AndligSumma(double lopande, double niva, double nivaPotens) {
    const double summa = EnergiSumma(lopande, niva, nivaPotens);
    return std::isfinite(summa) ? summa : 0.0;
}

}  // namespace skenbrus
