#include "engine/Mark.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Sparning.h"
#include "engine/Termer.h"

namespace skenbrus {

namespace {

// Share of a zone taken by a stretch of the given length. A zone of no length
// takes nothing, so that a degenerate path cannot divide by zero.
double Andel(double langd, double zon) { return zon != 0 ? langd / zon : 0.0; }

// Refers hs and hr to the mean ground of the middle zone, from the segment's
// cross-section stretched to the path.
void ReferaTillProfil(const ProjektRec& p, int s, double r, double Ls, double Lr, double Zg,
                      double Cm, double& hs, double& hr, double Gmid, double& Hm) {
    const double Dref = p.StrackForm[s] == 0 ? static_cast<double>(p.VinkelrattAvstand[s])
                                              : static_cast<double>(p.AvstandStart[s]);
    // Without a reference distance the profile cannot be placed on the path;
    // the heights then stay as they are.
    if (Dref == 0) return;

    const double Re = r - Lr;       // where the receiver zone begins
    const double Lm = r - Lr - Ls;  // length of the middle zone
    double Hi = 0;                  // ground height sum of the receiver zone

    // A point count outside the record's 33 points uses the points there are.
    const int n = std::min(p.BPAntal[s], 33);
    for (int k = 1; k <= n - 1; ++k) {
        const int j = k + 1;
        const double xa = r / Dref * static_cast<double>(p.BPAvst[s][k]);
        const double xb = r / Dref * static_cast<double>(p.BPAvst[s][j]);
        // Two points at the same place along the path enclose no ground.
        if (xb == xa) continue;
        const double za = p.BPHojd[s][k];
        const double zb = p.BPHojd[s][j];
        const auto z = [&](double x) { return za + (zb - za) * (x - xa) / (xb - xa); };
        const double zaa = k == 1 ? Zg : za;
        const double zbb = j == n ? Cm : zb;
        const double mk = (zaa + zbb) / 2;

        if (xa >= Ls && xb <= Re) {
            Hm = Hm + Andel(xb - xa, Lm) * mk;
        } else if (xb <= Re && xa < Ls && xb > Ls) {
            Hm = Hm + Andel(xb - Ls, Lm) * z((Ls + xb) / 2);
        } else if (xa >= Ls && xa < Re && xb > Re) {
            Hm = Hm + Andel(Re - xa, Lm) * z((xa + Re) / 2);
            Hi = Hi + Andel(xb - Re, Re) * z((Re + xb) / 2);
        } else if (xa < Ls && xb > Re) {
            Hm = Hm + z((Ls + Re) / 2);
            Hi = Hi + Andel(xb - Re, Re) * z((Re + xb) / 2);
        } else if (xa >= Re) {
            Hi = Hi + Andel(xb - xa, Re) * ((za + zb) / 2);
        }
        // Anything else ends inside the source zone and adds nothing.
    }

    hs = Gmid - Hm + hs;
    if (hs < 0) hs = 0;
    hr = (Gmid - Hm + hr) + (hr - Hi);
    if (hr < 0) hr = 0;
}

// 10^-6, worked out as the band function always has.
const double Miljondel = Potens(10, -6);

// The band function of bands 2..5 (a, b, c, d) at height h.
double BandFunktion(int b, double h, double dp, double E) {
    switch (b) {
        case 2:
            return 1.5 + 3.0 * std::exp(-0.12 * ((h - 5) * (h - 5))) * E +
                   5.7 * std::exp(-0.09 * (h * h)) *
                       (1 - std::exp(-2.8 * Miljondel * (dp * dp)));
        case 3:
            return 1.5 + 8.6 * std::exp(-0.09 * (h * h)) * E;
        case 4:
            return 1.5 + 14.0 * std::exp(-0.46 * (h * h)) * E;
        case 5:
            return 1.5 + 5.0 * std::exp(-0.9 * (h * h)) * E;
        default:
            return 0.0;
    }
}

bool Giltig(int b, double r) { return b >= 1 && b <= 7 && r > 0; }

}  // namespace

MarkHojder MarkHojd(const ProjektRec& p, int s, int b, double r, double Zg, double Cm,
                    double Bh, double He) {
    MarkHojder m;
    if (!Giltig(b, r)) return m;

    double hs = KallHojd[b];
    double hr = Bh;
    const double dp = std::sqrt((Cm - Zg) * (Cm - Zg) + r * r);

    double Ls = 30 * hs;
    if (Ls > dp) Ls = dp;
    double Lr = 30 * hr;
    if (Lr > dp) Lr = dp;

    if (hs < 5 && He > 0) hs = hs + He * (1 - Ls / dp);
    if (hr < 5 && He > 0) hr = hr + He * (1 - Lr / dp);

    double Hm = 0;
    const double Gmid = Zg - (Zg - Cm) / 2;

    // A segment number outside the record has no profile to refer to.
    if (s >= 1 && s <= 8 && p.BPAntal[s] > 2 && Ls + Lr < dp)
        ReferaTillProfil(p, s, r, Ls, Lr, Zg, Cm, hs, hr, Gmid, Hm);

    double q;
    if (30 * (hs + hr) >= dp)
        q = 0;
    else
        q = 1 - 30 * (hs + hr) / dp;
    if (q < 0) q = 0;

    m.hs = hs;
    m.hr = hr;
    m.dp = dp;
    m.q = q;
    m.Gmid = Gmid;
    m.Hm = Hm;
    return m;
}

void MarkKorr(const ProjektRec& p, int s, int b, double& dLg, double r, double Zg, double Cm,
              double Bh, double Gs, double Gr, double Gm, double He, Sparning* sp) {
    const bool spara = sp && sp->TermerAktiva();
    if (!Giltig(b, r)) {
        dLg = 0;
        if (spara) sp->SkrivRad(TermFil::Mark, "dLg = 0");
        return;
    }

    const MarkHojder m = MarkHojd(p, s, b, r, Zg, Cm, Bh, He);
    const double E = 1 - std::exp(-m.dp / 50);

    double dLgs, dLgi, dLgc;
    if (b == 1) {
        dLgs = 1.5;
        dLgi = 1.5;
        dLgc = 3 * m.q;
    } else if (b <= 5) {
        dLgs = 1.5 - Gs * BandFunktion(b, m.hs, m.dp, E);
        dLgi = 1.5 - Gr * BandFunktion(b, m.hr, m.dp, E);
        dLgc = 3 * m.q * (1 - Gm);
    } else {
        dLgs = 1.5 * (1 - Gs);
        dLgi = 1.5 * (1 - Gr);
        dLgc = 3 * m.q * (1 - Gm);
    }
    dLg = dLgs + dLgc + dLgi;

    if (spara) {
        const auto F = [sp](double x) { return sp->F(x); };
        if (b == 1) {
            sp->SkrivRad(TermFil::Mark, "dLgs = 1.5");
            sp->SkrivRad(TermFil::Mark, "dLgi = 1.5");
            if (30 * (m.hs + m.hr) >= m.dp)
                sp->SkrivRad(TermFil::Mark, "m = 0");
            else
                sp->SkrivRad(TermFil::Mark, "m = 1-30(" + F(m.hs) + "+" + F(m.hr) + ")/" +
                                                F(m.dp) + "=" + F(m.q));
            sp->SkrivRad(TermFil::Mark, "dLgc = 3*" + F(m.q) + "=" + F(dLgc));
        } else if (b <= 5) {
            const char* const namn[] = {"a", "b", "c", "d"};
            const std::string X = namn[b - 2];
            sp->SkrivRad(TermFil::Mark, "dLgs = 1.5 - " + F(Gs) + "*" + X + "(h)=" + F(dLgs));
            sp->SkrivRad(TermFil::Mark, "dLgi = 1.5 - " + F(Gr) + "*" + X + "(h)=" + F(dLgi));
            sp->SkrivRad(TermFil::Mark,
                         "dLgc = 3*" + F(m.q) + "(1-" + F(Gm) + ")=" + F(dLgc));
        } else {
            sp->SkrivRad(TermFil::Mark, "dLgs = 1.5 - (1-" + F(Gs) + ")=" + F(dLgs));
            sp->SkrivRad(TermFil::Mark, "dLgi = 1.5 - (1-" + F(Gr) + ")=" + F(dLgi));
            sp->SkrivRad(TermFil::Mark,
                         "dLgc = 3*" + F(m.q) + "(1-" + F(Gm) + ")=" + F(dLgc));
        }
        if (sp->TermerTillEkv()) {
            sp->SkrivRad(TermFil::Mark, "Hsi: " + F(m.Gmid));
            sp->SkrivRad(TermFil::Mark, "Hgg: " + F(m.Hm));
            sp->SkrivRad(TermFil::Mark, "Hsc: " + F(m.hs));
            sp->SkrivRad(TermFil::Mark, "Hic: " + F(m.hr));
        }
        sp->SkrivRad(TermFil::Mark, "dLg = " + F(dLg));
    }
}

}  // namespace skenbrus
