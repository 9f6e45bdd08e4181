/*
 * Chains four propagation terms: the screen step fills vag and He, so it runs even when rakLinje
 * discards vag, and the ground step then needs that He.
 */
#include "engine/Utbredning.h"

#include <cmath>

#include "engine/Mark.h"
#include "engine/Skarm.h"
#include "engine/Termer.h"

namespace skenbrus {

void BandUtbredning(const ProjektRec& p, int s, int b, float lref, double r, double& He,
                    BandTermer& t, Sparning* sp, bool rakLinje) {
    double vag = 0;
    SkarmKorr(p, s, Frekvens[b], b, lref, static_cast<float>(r), p.SparHojd[s], p.SkarmAvst[s],
              p.SkarmMarkHojd[s], p.SkarmKronHojd[s], p.MottagarMarkHojd[s], p.MottagarHojd[s],
              vag, He, t.dLs, sp);
    MarkKorr(p, s, b, t.dLg, r, p.SparHojd[s], p.MottagarMarkHojd[s], p.MottagarHojd[s],
             p.MarkKalla[s], p.MarkMottagare[s], p.MarkMellan[s], He, sp);
    double rho = vag;
    if (rakLinje) {
        // The source height depends on the band, so dz does too. With r 30 and dz 40, rho becomes
        // 50.
        const double dz = static_cast<double>(p.SparHojd[s]) + KallHojd[b] -
                          p.MottagarMarkHojd[s] - p.MottagarHojd[s];
        rho = std::sqrt(r * r + dz * dz);
    }
    AvstandsTerm(t.dLd, rho, sp);
    LuftAbsorption(b, t.dLa, rho, sp);
}

}  // namespace skenbrus
