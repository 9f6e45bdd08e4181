/*
 * Works out the level contributions of distance, air and track bed, along with two numeric
 * helpers. The distance and air terms store their result through a reference first and then, when
 * a writer is given and active, format the same value as a trace line, so tracing leaves the
 * numbers alone.
 */
#include "engine/Termer.h"

#include <cmath>
#include <numbers>

#include "engine/Sparning.h"

namespace skenbrus {

namespace {
constexpr double FyraPi = 4 * std::numbers::pi;
}  // namespace

// bas must be above 0: the logarithm of 0 is minus infinity and that of a negative number is NaN.
double Potens(double bas, double exponent) { return std::exp(exponent * std::log(bas)); }

float Hypotenusa(float a, float b, float c) {
    const double sida = static_cast<double>(b) + static_cast<double>(c);
    return static_cast<float>(std::sqrt(static_cast<double>(a) * a + sida * sida));
}

void AvstandsTerm(double& dLd, double r, Sparning* sp) {
    dLd = r != 0 ? -10.0 * Lg(r * (r * FyraPi)) : 0.0;
    if (sp && sp->TermerAktiva()) {
        if (r != 0)
            sp->SkrivRad(TermFil::Avstand,
                         "-10*Log(4*Pi*" + sp->F(r) + "*" + sp->F(r) + ")=" + sp->F(dLd));
        else if (sp->TermerTillEkv())
            sp->SkrivRad(TermFil::Avstand, "-10*Log(4*Pi*0*0)=0");
        else
            // "P1" in the maximum level's file: the established text.
            sp->SkrivRad(TermFil::Avstand, "-10*Log(4*P1*0*0)=0");
    }
}

void LuftAbsorption(int b, double& dLa, double r, Sparning* sp) {
    // The range test guards the table read as well as the result; band 7 at 100 m gives -100 *
    // 0.017 = -1.7.
    const bool giltig = b >= 1 && b <= 7 && r != 0;
    dLa = giltig ? -r * LuftDampning[b] : 0.0;
    if (sp && sp->TermerAktiva()) {
        if (giltig) {
            std::string rad = "-";  // built step by step: GCC 12 misjudges "-" + string at -O3
            rad += sp->F(LuftDampning[b]) + "*" + sp->F(r) + "=" + sp->F(dLa);
            sp->SkrivRad(TermFil::Luft, rad);
        } else {
            sp->SkrivRad(TermFil::Luft, "-0*" + sp->F(r) + "=0");
        }
    }
}

double BankKorr(const ProjektRec& p, int s) {
    switch (p.Bankorrektion[s]) {
        case 1:
        case 3:
            return 3.0;
        case 2:
            return 6.0;
        default:
            return 0.0;
    }
}

}  // namespace skenbrus
