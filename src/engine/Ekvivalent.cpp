#include "engine/Ekvivalent.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "core/Tal.h"
#include "engine/Kurva.h"
#include "engine/Sparning.h"
#include "engine/Termlager.h"
#include "engine/Utbredning.h"

namespace skenbrus {

double RadianerEnkel(double grader) {
    return TillEnkel(grader * (std::numbers::pi / 180.0));
}

namespace {

enum class Geometri { EnSida, OverNormalen, Kurva };

// Everything one segment's integration needs and keeps between its points.
struct Integration {
    const ProjektRec& p;
    int s;
    const Band& Lw;
    double& Lp;
    double dLc;
    Band* LpSum;   // null: the band levels are not summed
    Sparning* sp;  // null or switched off: no trace at all
    double fasadKorr;
    Geometri geometri;
    PunktObservator* observator;
    Punktlager* lager;  // null: every point's terms are worked out

    double Lprev = 0;
    double He = 0;  // kept between bands and points, as the screen term leaves it
    // The side (1 of a segment spanning the normal: after it) and the
    // number of its point, for the store.
    int sida = 0;
    std::size_t index = 0;
    std::size_t antal = 0;  // points evaluated
    // The weight of the last point and its 10·lg.
    double vikten = -1;
    double vikt = 0;

    // Terms of the current point, for the trace.
    Band dLd{}, dLa{}, dLs{}, dLg{}, LpBand{};

    bool sparar() const { return sp != nullptr && sp->EkvOppen(); }

    // Evaluates one point at horizontal distance r with weight w; pos is its
    // position along the track (or arc) for the trace. Returns true when the
    // integration of the current side must stop.
    bool punkt(double pos, double r, double w, double Lref, double dLCv) {
        if (observator) observator->punkt(pos, r, w, dLCv);
        const bool skriv = sparar();
        if (skriv) punktRad(pos, r, w);
        termer(r, Lref, skriv);
        ++index;
        ++antal;
        // Most points weigh what the one before did.
        if (w != vikten) {
            vikten = w;
            vikt = 10.0 * Lg(w);
        }
        double P = 0;
        for (int b = 1; b <= 7; ++b) {
            LpBand[b] = vikt + Lw[b] + dLc + dLd[b] + dLa[b] + dLs[b] + dLg[b] + dLCv + AVagning[b];
            const double potens = TioPotens(LpBand[b] / 10.0);
            P = EnergiSumma(P, LpBand[b], potens);
            if (LpSum) (*LpSum)[b] = EnergiSumma((*LpSum)[b], LpBand[b], potens);
        }
        Lp = EnergiSumma(Lp, P);

        bool stopp = false;
        if (P == 0) {
            stopp = true;
        } else if (Lp - Lprev < 0.0001) {
            stopp = true;
        } else {
            Lprev = Lp;
        }
        if (sparar()) punktBlock(dLCv);
        return stopp;
    }

    // The terms of every band of the point at distance r, from the store
    // when it holds them for this point, r and crest height; the crest
    // height is carried from band to band and on to the next point.
    void termer(double r, double Lref, bool skriv) {
        const bool lagra = lager && !skriv;
        if (lagra) {
            if (const Punkttermer* t = lager->Hamta(sida, index, r, He)) {
                dLd = t->dLd;
                dLa = t->dLa;
                dLs = t->dLs;
                dLg = t->dLg;
                He = t->HeUt;
                return;
            }
        }
        const double HeIn = He;
        for (int b = 1; b <= 7; ++b) {
            if (skriv) bandPrefix(b);
            BandTermer t;
            BandUtbredning(p, s, b, static_cast<float>(Lref), r, He, t, sp,
                           geometri == Geometri::OverNormalen);
            dLd[b] = t.dLd;
            dLa[b] = t.dLa;
            dLs[b] = t.dLs;
            dLg[b] = t.dLg;
        }
        if (lagra) {
            lager->RaknaUtraknad();
            lager->Lagg(sida, index, {r, HeIn, He, dLd, dLa, dLs, dLg});
        }
    }

    // ---- trace lines ----

    void punktRad(double pos, double r, double w) {
        const std::string rad = "meter: " + sp->G(pos) + " " + "avstånd: " + sp->G(r) + " ";
        if (geometri == Geometri::OverNormalen)
            sp->SkrivRad(SparFil::Ekvivalent,
                         rad + "från: " + sp->G(pos - w / 2) + " till: " + sp->G(pos + w / 2));
        else
            sp->SkrivRad(SparFil::Ekvivalent, rad);
        for (SparFil f : {SparFil::EkvLd, SparFil::EkvLa, SparFil::EkvLs, SparFil::EkvLg})
            sp->SkrivRad(f, rad);
    }

    void bandPrefix(int b) {
        const std::string prefix = Sparning::I(b) + ": ";
        sp->Skriv(SparFil::EkvLd, prefix);
        sp->Skriv(SparFil::EkvLa, prefix);
        sp->SkrivRad(SparFil::EkvLs, prefix);
        if (geometri == Geometri::EnSida)
            sp->SkrivRad(SparFil::EkvLg, prefix);
        else
            sp->Skriv(SparFil::EkvLg, prefix);
    }

    std::string lista(const Band& v, bool allman) const {
        std::string t;
        for (int b = 1; b <= 7; ++b) t += (allman ? sp->G(v[b]) : sp->F(v[b])) + " ";
        return t;
    }

    void punktBlock(double dLCv) {
        for (SparFil f : {SparFil::EkvLd, SparFil::EkvLa, SparFil::EkvLs, SparFil::EkvLg})
            sp->SkrivRad(f);
        const SparFil e = SparFil::Ekvivalent;
        if (geometri == Geometri::Kurva) {
            sp->SkrivRad(e, "Lw0: " + lista(Lw, true) + " ");
            sp->SkrivRad(e, "dLc: " + sp->G(dLc));
            sp->SkrivRad(e, "dLd: " + lista(dLd, true) + "dLs: " + lista(dLs, true) + " ");
            sp->SkrivRad(e, "dLg: " + lista(dLg, true) + " ");
            sp->SkrivRad(e, "dLr: " + sp->G(fasadKorr));
            sp->SkrivRad(e, "dLa: " + lista(dLa, true));
            sp->SkrivRad(e);
            return;
        }
        sp->SkrivRad(e, "Lw: " + lista(Lw, false) + " ");
        sp->SkrivRad(e, "dLc: " + sp->F(dLc));
        sp->SkrivRad(e, "dLd: " + lista(dLd, false) + " ");
        sp->SkrivRad(e, "dLa: " + lista(dLa, false) + " ");
        if (geometri != Geometri::OverNormalen) sp->SkrivRad(e, "dLg: " + lista(dLg, false) + " ");
        sp->SkrivRad(e, "dLs: " + lista(dLs, false) + " ");
        sp->SkrivRad(e, "dLr: " + sp->F(fasadKorr));
        sp->SkrivRad(e, "dLCv: " + sp->F(dLCv));
        sp->SkrivRad(e, "Lp: " + lista(LpBand, false) + " ");
        sp->SkrivRad(e, "LpSum: " + lista(*LpSum, false) + " ");
        sp->SkrivRad(e, "LpTotal: " + sp->F(Lp));
        sp->SkrivRad(e);
    }

    void positionHuvud(const std::string& start, const std::string& slut, int stjarnor) {
        const SparFil e = SparFil::Ekvivalent;
        sp->SkrivRad(e, "***** POSITION *****");
        sp->SkrivRad(e, "StartPosition: " + start);
        sp->SkrivRad(e, "SlutPosition: " + slut);
        sp->SkrivRad(e);
        sp->SkrivRad(e, std::string(static_cast<std::size_t>(stjarnor), '*'));
        sp->SkrivRad(e);
    }
};

// Switch or crossing on a straight segment, as the integration meets it: 6 dB
// for the points from X to X + 10 m along the track, measured from the foot of
// the normal. (The maximum level has rules of its own for its elements.)
struct PunktensVaxelzon {
    bool finns;
    double X;
    bool passerad = false;
    bool aktiv = true;  // on the current side

    double term(double pos) {
        if (!finns || passerad || !aktiv || pos < X) return 0.0;
        if (pos > X + 10) {
            passerad = true;
            return 0.0;
        }
        if (pos == X + 10) passerad = true;
        return 6.0;
    }
};

// Straight segment lying on one side of the normal.
void enSida(Integration& in, int S, double fr, double to) {
    const ProjektRec& p = in.p;
    const int s = in.s;
    const double d = p.VinkelrattAvstand[s];
    const bool fore = to <= 90;
    double start, slut;
    if (fore) {
        start = AvrundaF(std::tan(RadianerEnkel(90 - to)) * d);
        slut = AvrundaF(std::tan(RadianerEnkel(90 - fr)) * d);
    } else {
        start = AvrundaF(std::tan(RadianerEnkel(fr - 90)) * d);
        slut = AvrundaF(std::tan(RadianerEnkel(to - 90)) * d);
    }
    if (in.sparar()) {
        const char* sida = fore ? "m före normalen" : "m efter normalen";
        in.positionHuvud(in.sp->F(start) + sida, in.sp->F(slut) + sida, fore ? 70 : 69);
    }
    PunktensVaxelzon vaxel{p.Vaxel[s] == 1, static_cast<double>(p.VaxelAvstand[s])};

    const double steg = S;
    const double w0 = slut - start < steg ? slut - start : steg;
    double offs = 0;
    double wl = w0;
    if (start + steg / 2 > slut) wl = steg;  // start = end: one point of weight S
    for (;;) {
        const double pos = start + offs;
        const double r = Hypotenusa(static_cast<float>(d), static_cast<float>(start),
                                    static_cast<float>(offs));
        const bool sista = pos + w0 / 2 >= slut;
        const bool stopp = in.punkt(pos, r, sista ? wl : w0, d, vaxel.term(pos));
        if (sista || stopp) break;
        offs += steg;
        if (start + offs + steg / 2 > slut) {
            // The last point is moved back to end − w0/2.
            wl = slut - w0 / 2 - (start + offs - steg);
            offs = offs - steg + wl;
        }
    }
}

// Straight segment spanning the normal: a piece centred on the foot of the
// normal, then each side outwards.
void overNormalen(Integration& in, int S, double fr, double to) {
    const ProjektRec& p = in.p;
    const int s = in.s;
    const double d = p.VinkelrattAvstand[s];
    const double e1 = std::tan(RadianerEnkel(90 - fr)) * d;
    const double e2 = std::tan(RadianerEnkel(to - 90)) * d;
    const double steg = S;

    bool enPunkt = false;
    double h;
    if (e1 + e2 < steg) {
        if (to - 90 == 90 - fr) {
            enPunkt = true;
            h = (e1 + e2) / 2;
        } else {
            h = (to - 90) > (90 - fr) ? e1 : e2;
        }
    } else if (steg / 2 > e2) {
        h = e2;
    } else if (steg / 2 > e1) {
        h = e1;
    } else {
        h = steg / 2;
    }

    const bool finnsVaxel = p.Vaxel[s] == 1;
    const double X = p.VaxelAvstand[s];
    PunktensVaxelzon vaxel{finnsVaxel, X};
    auto huvud = [&]() {
        if (in.sparar())
            in.positionHuvud(in.sp->F(e1) + "m före normalen", in.sp->F(e2) + "m efter normalen", 70);
    };

    // Pieces [h, h + S], [h + S, h + 2S], ... cut at the side's length, each
    // at its centre with its width as weight. A piece of no width adds nothing.
    auto sida = [&](double langd) {
        for (double a = h; a < langd;) {
            const double b = std::min(a + steg, langd);
            const double mitt = (a + b) / 2;
            const double r = Hypotenusa(static_cast<float>(d), 0.0f, static_cast<float>(mitt));
            if (in.punkt(mitt, r, b - a, d, vaxel.term(mitt))) break;
            a = b;
        }
    };

    // Side 1, starting with the centre piece.
    huvud();
    vaxel.aktiv = X >= 0 && X + 10 <= e1;
    in.Lprev = 0;
    const double w = enPunkt ? e1 + e2 : 2 * h;
    const bool stopp = in.punkt(0.0, Hypotenusa(static_cast<float>(d), 0.0f, 0.0f), w, d,
                                vaxel.term(0.0));
    if (enPunkt) {
        huvud();  // the header of side 2 is written even when the side is empty
        return;
    }
    if (!stopp && h != e1) sida(e1);
    if (vaxel.aktiv) vaxel.passerad = true;

    // Side 2 starts afresh.
    huvud();
    if (h == e2) return;
    vaxel.aktiv = X >= 0 && X + 10 <= e2;
    in.Lprev = 0;
    in.sida = 1;
    in.index = 0;
    sida(e2);
}

// Curved segment: an arc of the circle of radius R, from the start point
// seen at distance R1 to the end point at R2.
void kurva(Integration& in, int S, BerakningsTillstand& bt) {
    const ProjektRec& p = in.p;
    const int s = in.s;
    const double R1 = p.AvstandStart[s];
    const Kurvgeometri k = BeraknaKurva(p, s);
    // A start distance of 0 or coinciding end points leave no triangle to
    // solve: the segment cannot be calculated, like an impossible radius.
    if (!k.mojlig) bt.BerakningsFel = true;
    if (bt.BerakningsFel) {
        bt.Meddelanden.push_back({MeddelandeTyp::Information, FelaktigRadieText});
        in.Lp = 0;
        return;
    }
    if (in.LpSum) *in.LpSum = Band{};

    const double R = k.R;
    const double phi = k.phi;
    const double Larc = k.Bage();
    const double steg = S;
    double w0 = steg < Larc ? steg : Larc;
    const double sigma = KurvSida(p, s);
    LagraKurva(k, s, bt);
    if (in.sparar()) {
        Sparning& sp = *in.sp;
        const SparFil e = SparFil::Ekvivalent;
        sp.SkrivRad(e, "***** POSITION *****");
        sp.SkrivRad(e, "StartPosition: 0m");
        sp.SkrivRad(e, "SlutPosition: " + sp.F(Larc) + "m");
        sp.SkrivRad(e, "Punkt 1 ( " + sp.F(bt.Punkt1X[s]) + " , " + sp.F(bt.Punkt1Y[s]) + " )");
        sp.SkrivRad(e, "Punkt 2 ( " + sp.F(bt.Punkt2X[s]) + " , " + sp.F(bt.Punkt2Y[s]) + " )");
        sp.SkrivRad(e, "Mottagare ( " + sp.F(bt.MottagareX[s]) + " , " + sp.F(bt.MottagareY[s]) + " )");
        sp.SkrivRad(e);
        sp.SkrivRad(e, std::string(70, '*'));
        sp.SkrivRad(e);
    }

    const double mx = bt.MottagareX[s];
    const double my = bt.MottagareY[s];
    double offs = 0;
    for (;;) {
        const double a = offs + w0 / 2;
        double x = 0, y = 0;
        PunktPaBagen(R, sigma, a / Larc * phi, x, y);
        const double r = std::sqrt((x - mx) * (x - mx) + (y - my) * (y - my));
        const bool stopp = in.punkt(a, r, w0, R1, 0.0);
        if (w0 + offs >= Larc || stopp) break;
        offs += steg;
        if (offs + steg > Larc) w0 = Larc - offs;
    }
}

}  // namespace

namespace {

// Returns the number of points evaluated.
std::size_t integrera(const ProjektRec& p, int s, const Band& LwStracka, double& Lp, double dLc, Band* LpSum,
                      int S, BerakningsTillstand& bt, Sparning* sp, PunktObservator* observator,
                      Punktlager* lager) {
    if (S < 1) S = 1;
    Integration in{p, s, LwStracka, Lp, dLc, LpSum, sp, bt.FasadKorr, Geometri::EnSida, observator, lager};

    if (p.StrackForm[s] != 0) {
        in.geometri = Geometri::Kurva;
        kurva(in, S, bt);
        return in.antal;
    }
    double fr = p.VinkelFran[s];
    double to = p.VinkelTill[s];
    if (fr == 0) fr = 1;
    if (to == 180) to = 179;
    if (LpSum) *LpSum = Band{};
    if (fr < 90 && to > 90) {
        in.geometri = Geometri::OverNormalen;
        overNormalen(in, S, fr, to);
    } else {
        in.geometri = Geometri::EnSida;
        enSida(in, S, fr, to);
    }
    return in.antal;
}

}  // namespace

void EkvNivaStracka(const ProjektRec& p, int s, const Band& LwStracka, double& Lp, double dLc,
                    Band& LpSum, int S, BerakningsTillstand& bt, Sparning* sp,
                    PunktObservator* observator) {
    integrera(p, s, LwStracka, Lp, dLc, &LpSum, S, bt, sp, observator, nullptr);
}

void EkvNivaStracka(const ProjektRec& p, int s, const Band& LwStracka, double& Lp, double dLc, int S,
                    BerakningsTillstand& bt, Sparning* sp, Punktlager* lager) {
    // The trace shows the band levels.
    Band LpSum{};
    const bool sparar = sp && sp->EkvOppen();
    // A level from nothing with an emission the store keeps the level of is
    // taken whole; a curved segment also lays its geometry in, unless the
    // run has met an impossible radius, which every curved segment repeats.
    const bool hel = lager && !sparar && Lp == 0;
    const bool kurva = p.StrackForm[s] != 0;
    if (hel && !(kurva && bt.BerakningsFel)) {
        if (const Segmentniva* n = lager->HittaNiva(LwStracka, dLc)) {
            Lp = n->Lp;
            if (kurva) {
                bt.Punkt1X[s] = n->Punkt1X;
                bt.Punkt1Y[s] = n->Punkt1Y;
                bt.Punkt2X[s] = n->Punkt2X;
                bt.Punkt2Y[s] = n->Punkt2Y;
                bt.MottagareX[s] = n->MottagareX;
                bt.MottagareY[s] = n->MottagareY;
            }
            return;
        }
    }
    const std::size_t meddelanden = bt.Meddelanden.size();
    const std::size_t antal = integrera(p, s, LwStracka, Lp, dLc, sparar ? &LpSum : nullptr, S, bt, sp, nullptr, lager);
    // The level is kept when the segment could be calculated.
    if (hel && bt.Meddelanden.size() == meddelanden && !(kurva && bt.BerakningsFel)) {
        Segmentniva n{LwStracka, dLc, Lp, antal, kurva};
        if (kurva) {
            n.Punkt1X = bt.Punkt1X[s];
            n.Punkt1Y = bt.Punkt1Y[s];
            n.Punkt2X = bt.Punkt2X[s];
            n.Punkt2Y = bt.Punkt2Y[s];
            n.MottagareX = bt.MottagareX[s];
            n.MottagareY = bt.MottagareY[s];
        }
        lager->LaggNiva(n);
    }
}

}  // namespace skenbrus
