/*
 * Places a curved segment on a circle about the origin and finds the receiver's position relative
 * to it. BeraknaKurva works from the record alone, LagraKurva copies its points into the run's
 * state, and KurvPunkt reads the start point back from there, so the points must be stored first.
 */
#include "engine/Kurva.h"

#include <algorithm>
#include <numbers>

#include "core/Tal.h"

namespace skenbrus {

double Bagvinkel(double R, double c) {
    // Law of cosines; the clamp keeps rounding from pushing acos outside its range when c is close
    // to 2R.
    return std::acos(std::clamp((2 * R * R - c * c) / (2 * R * R), -1.0, 1.0));
}

double Kurvgeometri::Bage() const { return phi * R; }

Kurvgeometri BeraknaKurva(const ProjektRec& p, int s) {
    Kurvgeometri k;
    const double R1 = p.AvstandStart[s];
    const double R2 = p.AvstandSlut[s];
    const double R = p.Radie[s];
    const int fr = p.VinkelFran[s];
    const int to = p.VinkelTill[s];
    k.R = R;
    const double dTheta =
        TillEnkel(static_cast<double>(TillEnkel(to - fr)) * (std::numbers::pi / 180.0));

    if (to == 180) {
        k.c = R1 + R2;
        k.phi = TillEnkel(std::numbers::pi);
        k.beta = 0;
    } else {
        k.c = Korda(R1, R2, dTheta);
        // Leaves mojlig false and all points at 0; !(c > 0) also catches a NaN chord.
        if (2 * R < k.c || !(k.c > 0) || R1 == 0 || !std::isfinite(k.c)) return k;
        k.phi = Bagvinkel(R, k.c);
        k.beta = std::acos(
            std::clamp((R1 * R1 + k.c * k.c - R2 * R2) / (2 * R1 * k.c), -1.0, 1.0));
    }
    k.mojlig = true;

    const double sigma = KurvSida(p, s);
    k.Punkt1X = -R;
    k.Punkt1Y = 0;
    // Whole degrees decide, so an arc within rounding of 180 or 90 gets exact axis coordinates.
    const auto slutVinkel = Avrunda(k.phi * 180.0 / std::numbers::pi);
    if (slutVinkel == 180) {
        k.Punkt2X = R;
        k.Punkt2Y = 0;
    } else if (slutVinkel == 90) {
        k.Punkt2X = 0;
        k.Punkt2Y = sigma * R;
    } else {
        PunktPaBagen(R, sigma, k.phi, k.Punkt2X, k.Punkt2Y);
    }
    if (p.StrackForm[s] == 1 && k.beta == 0) {
        k.MottagareX = 0;
        k.MottagareY = 0;
    } else {
        // (pi - phi) / 2 is the angle between chord and radius at the start point. With phi 90 and
        // beta 60 degrees, t is 15 for form 1 and 105 otherwise.
        const double t = p.StrackForm[s] == 1 ? k.beta - (std::numbers::pi - k.phi) / 2
                                              : k.beta + (std::numbers::pi - k.phi) / 2;
        k.MottagareX = -R + R1 * std::cos(t);
        k.MottagareY = -R1 * std::sin(t);
    }
    return k;
}

void LagraKurva(const Kurvgeometri& k, int s, BerakningsTillstand& bt) {
    bt.Punkt1X[s] = k.Punkt1X;
    bt.Punkt1Y[s] = k.Punkt1Y;
    bt.Punkt2X[s] = k.Punkt2X;
    bt.Punkt2Y[s] = k.Punkt2Y;
    bt.MottagareX[s] = k.MottagareX;
    bt.MottagareY[s] = k.MottagareY;
}

void KurvPunkt(const ProjektRec& p, const BerakningsTillstand& bt, int s, double a, double& x,
               double& y) {
    const double radie = p.Radie[s];
    const double psi = radie != 0 ? a / radie : 0.0;
    PunktPaBagen(radie, KurvSida(p, s), psi, x, y);
    y = bt.Punkt1Y[s] + y;
}

}  // namespace skenbrus
