// The ticks of a drawing's axes, for the report's figures.
#pragma once

#include <QString>
#include <algorithm>
#include <cmath>

namespace skenbrus {

// A step of 1, 2 or 5 times a power of ten that puts about `antal` ticks on
// a span; 1 for a span that is not a positive number.
inline double AxelSteg(double spann, int antal) {
    if (!(spann > 0) || !std::isfinite(spann)) return 1;
    const double grov = spann / std::max(1, antal);
    const double tio = std::pow(10.0, std::floor(std::log10(grov)));
    for (double f : {1.0, 2.0, 5.0})
        if (f * tio >= grov) return f * tio;
    return 10 * tio;
}

// A tick's number with the decimals its step needs (at most three), with the
// given decimal sign; a value within rounding of 0 is written 0.
inline QString AxelTal(double x, double steg, char decimal) {
    const int dec = steg >= 1 ? 0 : std::min(3, static_cast<int>(std::ceil(-std::log10(steg) - 1e-9)));
    if (std::fabs(x) < steg * 1e-6) x = 0;
    QString t = QString::number(x, 'f', dec);
    if (decimal != '.') t.replace(QLatin1Char('.'), QLatin1Char(decimal));
    return t;
}

}  // namespace skenbrus
