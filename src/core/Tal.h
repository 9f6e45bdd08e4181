// Numeric helpers shared by the record, the engine and the windows.
#pragma once

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace skenbrus {

// Rounds to the nearest whole number, halves to the even neighbour. A value
// that is not finite, or that lies outside the 64-bit range, gives 0 instead
// of undefined behaviour.
inline std::int64_t Avrunda(double x) {
    if (!std::isfinite(x)) return 0;
    const double r = std::nearbyint(x);  // default mode: to nearest, ties to even
    if (r >= 9.2e18 || r <= -9.2e18) return 0;
    return static_cast<std::int64_t>(r);
}

// Rounds to the nearest whole number and keeps it as a floating value.
inline double AvrundaF(double x) { return std::nearbyint(x); }

// Rounds to 0.1 by round(10·x)/10.
inline double AvrundaTiondel(double x) { return std::nearbyint(10.0 * x) / 10.0; }

// Truncates towards zero; a value that is not finite gives 0.
inline std::int64_t Trunkera(double x) {
    if (!std::isfinite(x)) return 0;
    const double t = std::trunc(x);
    if (t >= 9.2e18 || t <= -9.2e18) return 0;
    return static_cast<std::int64_t>(t);
}

// Rounds a value to Single precision, as storing it in a Single does.
inline double TillEnkel(double x) { return static_cast<double>(static_cast<float>(x)); }

// A negative result is replaced by 0.
inline double Klam(double x) { return x < 0 ? 0.0 : x; }

}  // namespace skenbrus
