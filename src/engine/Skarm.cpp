/*
 * Calculates how much a screen damps one octave band from one source point, and how long the sound
 * path is. SkarmKorr hands its float arguments to Berakna, which takes one of three ways: invalid
 * input gives zeros, no usable screen gives a bent path without damping, and otherwise the crest
 * is compared with a ray bent upwards. Results go out through the reference parameters, and
 * tracing does not affect them.
 */
#include "engine/Skarm.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Sparning.h"
#include "engine/Termer.h"

namespace skenbrus {

namespace {

// The calculation proper, on the arguments widened to Double.
void Berakna(const ProjektRec& p, int s, int f, int b, double L, double H, double Zg, double F,
             double Em, double Dk, double Cm, double Bh, double& Vag, double& He, double& dLs,
             Sparning* sp) {
    const bool spara = sp && sp->TermerAktiva();

    // Written as !(x > 0) so that NaN is rejected too. The band check keeps the index into
    // KallHojd within 1..7.
    if (!(L > 0) || !(H > 0) || b < 1 || b > 7) {
        Vag = 0;
        dLs = 0;
        if (spara) sp->SkrivRad(TermFil::Skarm, "dLs = 0");
        return;
    }

    // A segment number outside the record has no screen to read.
    const bool segment = s >= 1 && s <= 8;
    // The order matters: !segment stops the evaluation before SkarmTyp is read with an index out
    // of range.
    if (F == 0 || !segment || p.SkarmTyp[s] == 0) {
        const double Zs = Zg + KallHojd[b];
        const double Zr = Cm + Bh;
        const double Zm = Zs - (Zs - Zr) / 2;
        // The ray is lifted at its midpoint by H/64, so H = 100 gives 1.5625 m.
        const double Zc = Zm + (H / 2) * (H / 2) / (16 * H);
        Vag = std::sqrt((Zc - Zs) * (Zc - Zs) + (H / 2) * (H / 2)) +
              std::sqrt((Zc - Zr) * (Zc - Zr) + (H / 2) * (H / 2));
        He = 0;
        dLs = 0;
        if (spara) sp->SkrivRad(TermFil::Skarm, "dLs = 0");
        return;
    }

    // Lowest ground of the cross-section; a point count outside the record's
    // 1..33 points uses the points there are.
    const int n = std::clamp(static_cast<int>(p.BPAntal[s]), 1, 33);
    double Emin = p.BPHojd[s][1];
    for (int k = 2; k <= n; ++k) Emin = std::min(Emin, static_cast<double>(p.BPHojd[s][k]));

    // The track-to-screen share is carried over to the slanted line: L = 50, F = 10 and H = 100
    // give q = 0.2, ds = 20, dr = 80 and Dh = 1600/1600 = 1 m.
    const double q = F / L;
    const double ds = q * H;
    const double dr = H - ds;
    const double Dh = ds * dr / (16 * H);
    const double Zs = Zg + KallHojd[b];
    const double Zr = Cm + Bh;
    const double Zlos = Zs - q * (Zs - Zr);
    const double Zt = Em + Dk;
    const double Zc = Zlos + Dh;
    He = Zt - Zlos - Dh;

    const double A = std::sqrt((Zs - Zt) * (Zs - Zt) + ds * ds);
    const double B = std::sqrt((Zt - Zr) * (Zt - Zr) + dr * dr);
    const double A2 = std::sqrt((Zs - Zc) * (Zs - Zc) + ds * ds);
    const double B2 = std::sqrt((Zc - Zr) * (Zc - Zr) + dr * dr);
    const double D = std::sqrt((Zs - Zr) * (Zs - Zr) + H * H);

    const bool over = Zlos < Zt;
    // With the crest at or below the straight line, eps is zero or negative, since neither A + B
    // nor A2 + B2 can be shorter than D.
    const double eps = over ? A + B - A2 - B2 : 2 * D - A2 - B2 - A - B;

    // Low crests count in part: at 500 Hz the factor reaches 1 at 0.5 m above the lowest ground,
    // at 125 Hz at 2 m.
    double Ch = (Zt - Emin) * f / 250;
    if (Ch > 1) Ch = 1;

    const double T = 0.094 * eps * f + 3;
    // A strongly negative eps can bring T to 0 or below, where no logarithm exists.
    dLs = T > 0 ? -10 * Ch * Lg(T) : 0.0;

    if (p.SkarmTyp[s] == 2) {
        // A screen at the source itself (ds = 0) gets the smallest factor
        // instead of a division by zero.
        const double k = ds != 0 ? 1 - 5 / (3 * ds) : 0.0;
        // The factor stays at 0.7 until ds passes about 5.6 m; ds = 10 gives 0.83.
        dLs = k < 0.7 ? 0.7 * dLs : k * dLs;
    }

    // T between 0 and 1 makes the logarithm negative and dLs positive, which would amplify the
    // sound.
    if (dLs > 0) dLs = 0;
    if (dLs < -20) dLs = -20;

    // The path goes over whichever is higher, the crest or the bent ray.
    Vag = Zt > Zc ? A + B : A2 + B2;

    if (spara) {
        const auto Fm = [sp](double x) { return sp->F(x); };
        const std::string fs = Sparning::I(f);
        sp->SkrivRad(TermFil::Skarm, "Dh = (" + Fm(ds) + "*" + Fm(dr) + ")/(" + Fm(16 * H) +
                                         ")=" + sp->G7(Dh) + "  ");
        if (over)
            sp->SkrivRad(TermFil::Skarm,
                         "He = " + Fm(Zt - Zlos) + "-" + Fm(Dh) + "=" + Fm(He));
        else
            sp->SkrivRad(TermFil::Skarm,
                         "He = -(" + Fm(Zt - Zlos) + "+" + Fm(Dh) + ")=" + Fm(He));
        if (over)
            sp->SkrivRad(TermFil::Skarm, "& = " + Fm(A) + "+" + Fm(B) + "-" + Fm(A2) + "-" +
                                             Fm(B2) + "=" + Fm(eps));
        else
            sp->SkrivRad(TermFil::Skarm, "& = 2*" + Fm(D) + "-" + Fm(A2) + "-" + Fm(B2) + "-" +
                                             Fm(A) + "-" + Fm(B) + "=" + Fm(eps));
        sp->SkrivRad(TermFil::Skarm, "Ch = " + fs + "(" + Fm(Dk) + ")/250=" + Fm(Ch));
        // The line shows 0.0094 where the arithmetic takes 0.094: the
        // established text.
        sp->SkrivRad(TermFil::Skarm, "dLs = -10*" + Fm(Ch) + "*lg(0.0094*" + Fm(eps) + "*" +
                                         fs + "+3)=" + Fm(dLs));
    }
}

}  // namespace

void SkarmKorr(const ProjektRec& p, int s, int f, int b, float L, float H, float Zg, float F,
               float Em, float Dk, float Cm, float Bh, double& Vag, double& He, double& dLs,
               Sparning* sp) {
    Berakna(p, s, f, b, L, H, Zg, F, Em, Dk, Cm, Bh, Vag, He, dLs, sp);
}

}  // namespace skenbrus
