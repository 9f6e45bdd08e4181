// Geometry of a curved segment: an arc of the circle of radius R centred at
// the origin, from the start point (-R, 0), convex (form 1) or concave
// (form 2) towards the receiver.
#pragma once

#include <cmath>

#include "core/ProjektRec.h"
#include "engine/Berakningstillstand.h"

namespace skenbrus {

// Chord between the points seen at distances r1 and r2 an angle dTheta
// (radians) apart.
inline double Korda(double r1, double r2, double dTheta) {
    return std::sqrt(r1 * r1 + r2 * r2 - 2 * r1 * r2 * std::cos(dTheta));
}

// Angle at the centre of the circle of radius R over a chord c.
double Bagvinkel(double R, double c);

// The point at angle psi from the start point, for a curve bending to the
// side sigma (+1 convex, -1 concave).
inline void PunktPaBagen(double R, double sigma, double psi, double& x, double& y) {
    x = -R * std::cos(psi);
    y = sigma * R * std::sin(psi);
}

// The side a curved segment bends to: +1 convex, -1 concave.
inline double KurvSida(const ProjektRec& p, int s) { return p.StrackForm[s] == 1 ? 1.0 : -1.0; }

struct Kurvgeometri {
    bool mojlig = false;  // the radius can hold the chord
    double R = 0;         // radius
    double c = 0;         // chord from start to end point
    double phi = 0;       // angle at the centre over the arc
    double beta = 0;      // angle at the start point between receiver and chord
    double Punkt1X = 0, Punkt1Y = 0, Punkt2X = 0, Punkt2Y = 0, MottagareX = 0, MottagareY = 0;
    double Bage() const;  // arc length
};

// The geometry of curved segment s as the equivalent level integrates it
// (the angle of view rounded to Single); not possible when the radius cannot
// hold the chord, the start distance is 0 or the end points coincide.
Kurvgeometri BeraknaKurva(const ProjektRec& p, int s);

// Stores the points of k for segment s, for the maximum level of the run.
void LagraKurva(const Kurvgeometri& k, int s, BerakningsTillstand& bt);

// The point at arc length a of curved segment s, on the circle of the curve
// geometry stored in bt (centre at the origin, start point at (-R, Punkt1Y)).
void KurvPunkt(const ProjektRec& p, const BerakningsTillstand& bt, int s, double a, double& x,
               double& y);

}  // namespace skenbrus
