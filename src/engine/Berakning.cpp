#include "engine/Berakning.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>
#include <vector>
#include <cmath>
#include <utility>

#include "core/Tal.h"
#include "core/Vardekontroll.h"
#include "engine/Ekvivalent.h"
#include "engine/Forberedelse.h"
#include "engine/Huvuden.h"
#include "engine/Katalog.h"
#include "engine/Maxniva.h"
#include "engine/Sparning.h"

namespace skenbrus {

double FasadKorrektion(double d) {
    if (d >= 0.5 && d <= 2) return 3.0;
    if (d > 2 && d <= 20) return 3 - 3 * d / 20;
    return 0.0;
}

namespace {

float avrundadKlam(double x) { return static_cast<float>(Klam(AvrundaF(x))); }

void framsteg(const BerakningsVal& val, int procent) {
    if (val.framsteg) val.framsteg(procent);
}

void segmentHuvud(Sparning& sp, const ProjektRec& p, int s) {
    const std::string rad = "***** STRÄCKA " + Sparning::I(s) + " *****";
    sp.SkrivRad(SparFil::Ekvivalent, rad);
    for (SparFil f : {SparFil::EkvLd, SparFil::EkvLa, SparFil::EkvLs, SparFil::EkvLg}) {
        sp.SkrivRad(f, rad);
        sp.SkrivRad(f);
    }
    for (const std::string& r : SegmentHuvudRader(p, s, sp.Decimal())) sp.SkrivRad(SparFil::Ekvivalent, r);
}

void tagHuvud(Sparning& sp, const ProjektRec& p, int u) {
    TagTypRec typ;
    HamtaTagTyp(p.Nationalitet[u], p.TagTyp[u], typ);
    const SparFil e = SparFil::Ekvivalent;
    sp.SkrivRad(e, "***** TÅG " + Sparning::I(u) + " *****");
    sp.SkrivRad(e, "Total tåglängd: " + Sparning::I(p.TagLangd[u]));
    sp.SkrivRad(e, "Tågets längd: " + Sparning::I(p.MaxTagLangd[u]));
    sp.SkrivRad(e, "Hastighet: " + Sparning::I(p.Hastighet[u]));
    sp.SkrivRad(e, "TågTyp: " + std::string(typ.Namn));
}

// The equivalent level of every segment at once, each with its own copy of
// the state; the curve geometry is laid over bt segment by segment. False,
// with bt untouched, when a segment cannot be calculated (an impossible
// radius is repeated on every later segment, so the segments must then go one
// after the other).
bool ekvParallellt(const ProjektRec& p, BerakningsTillstand& bt, const Falt1<Band, 8>& lw, int S,
                   Falt1<double, 8>& lp) {
    const int antal = p.AntalDelstrackor;
    std::vector<BerakningsTillstand> kopior(static_cast<std::size_t>(antal), bt);
    std::vector<std::exception_ptr> fel(static_cast<std::size_t>(antal));
    std::atomic<int> nasta{1};
    auto arbeta = [&] {
        for (int s; (s = nasta.fetch_add(1)) <= antal;) {
            const auto i = static_cast<std::size_t>(s - 1);
            try {
                Band summa{};
                EkvNivaStracka(p, s, lw[s], lp[s], BankKorr(p, s), summa, S, kopior[i], nullptr);
            } catch (...) {
                fel[i] = std::current_exception();
            }
        }
    };
    const int tradar = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, antal);
    std::vector<std::thread> arbetare;
    try {
        for (int i = 1; i < tradar; ++i) arbetare.emplace_back(arbeta);
    } catch (...) {
        // Fewer threads than asked for: the calling thread works too.
    }
    arbeta();
    for (std::thread& t : arbetare) t.join();

    for (std::size_t i = 0; i < kopior.size(); ++i)
        if (fel[i] || kopior[i].BerakningsFel || kopior[i].Meddelanden.size() != bt.Meddelanden.size())
            return false;
    for (int s = 1; s <= antal; ++s) {
        const BerakningsTillstand& k = kopior[static_cast<std::size_t>(s - 1)];
        bt.Punkt1X[s] = k.Punkt1X[s];
        bt.Punkt1Y[s] = k.Punkt1Y[s];
        bt.Punkt2X[s] = k.Punkt2X[s];
        bt.Punkt2Y[s] = k.Punkt2Y[s];
        bt.MottagareX[s] = k.MottagareX[s];
        bt.MottagareY[s] = k.MottagareY[s];
    }
    return true;
}

void kor(ProjektRec& p, BerakningsTillstand& bt, const BerakningsVal& val, BerakningsUtfall& utfall) {
    Sparning* sp = val.sparning;
    const int antalDel = p.AntalDelstrackor;
    const int antalSpar = p.Spar[antalDel];
    utfall.antalSpar = antalSpar;

    if (sp) sp->OppnaEkv();
    const bool sparar = sp && sp->EkvOppen();

    double E = 0;
    bt.FasadKorr = FasadKorrektion(p.FasadAvstand);
    for (int t = 1; t <= antalSpar; ++t) bt.SparResEkv[t] = 0;

    // The screen effects and the emission of every segment first: neither
    // depends on the levels of another segment.
    // A segment whose angles are equal keeps the factors computed before it,
    // at first those of a freshly opened cross-section.
    Riktningsfaktorer faktorer;
    PostAndringar& andringar = utfall.andringar;
    Falt1<Band, 8> lw{};
    for (int s = 1; s <= antalDel; ++s) {
        if (p.SkarmTyp[s] > 0) {
            if (BeraknaRiktningsfaktorer(p, s, faktorer)) andringar.riktning = faktorer;
            double min = 0, max = 0;
            SkarmEffekt(p, s, faktorer.ekv, min, max);
            p.SkarmEffektEkvMin[s] = static_cast<float>(min);
            p.SkarmEffektEkvMax[s] = static_cast<float>(max);
            SkarmEffekt(p, s, faktorer.max, min, max);
            p.SkarmEffektMaxMin[s] = static_cast<float>(min);
            p.SkarmEffektMaxMax[s] = static_cast<float>(max);
            andringar.skarmEffekt[s] = {true, p.SkarmEffektEkvMin[s], p.SkarmEffektEkvMax[s],
                                        p.SkarmEffektMaxMin[s], p.SkarmEffektMaxMax[s]};
        }
        if (!val.fasadKorrektion) {
            p.FasadAvstand = 0;
            andringar.fasadAvstandNollat = true;
        }
        for (int u = 1; u <= p.AntalTag; ++u) {
            if (p.SparKoppling[u][p.Spar[s]]) {
                const Band e = LwEkv(p, u);
                for (int b = 1; b <= 7; ++b) lw[s][b] = EnergiSumma(lw[s][b], e[b]);
            }
        }
    }

    // Without a trace, which is written in order, the segments' levels are
    // worked out in parallel; the sums below take them in order all the same.
    Falt1<double, 8> forberaknad{};
    const bool parallellt = !sp && val.parallellt && antalDel > 1 && std::thread::hardware_concurrency() > 1 &&
                            ekvParallellt(p, bt, lw, val.segmentLangd, forberaknad);

    for (int s = 1; s <= antalDel; ++s) {
        if (sparar) {
            segmentHuvud(*sp, p, s);
            for (int u = 1; u <= p.AntalTag; ++u) tagHuvud(*sp, p, u);
        }
        double Lp = 0;
        if (parallellt) {
            Lp = forberaknad[s];
        } else {
            Band LpSum{};
            if (sp) sp->EkvPagar = true;
            EkvNivaStracka(p, s, lw[s], Lp, BankKorr(p, s), LpSum, val.segmentLangd, bt, sp);
            if (sp) sp->EkvPagar = false;
        }

        framsteg(val, static_cast<int>(Avrunda(static_cast<double>(s) / antalDel * 50)));
        E = EnergiSumma(E, Lp);
        if (sparar) sp->SkrivRad(SparFil::Ekvivalent, "Totalt: " + sp->G(E));
        bt.DelResEkv[s] = static_cast<float>(Klam(AvrundaTiondel(Lp)));
        const int t = p.Spar[s];
        bt.SparResEkv[t] = Klam(EnergiSumma(bt.SparResEkv[t], Lp));
    }
    if (sp) sp->StangEkv();

    bt.ResEkv = avrundadKlam(E);

    framsteg(val, 50);
    const double samv = MaxNiva(p, bt, sp, val.framsteg, val.elementLager, val.parallellt);
    framsteg(val, 100);
    bt.ResMaxSamv = avrundadKlam(samv);
    bt.ResMax = static_cast<float>(Klam(bt.SparResMax[1]));
    for (int t = 2; t <= 4; ++t)
        if (!(bt.ResMax >= bt.SparResMax[t])) bt.ResMax = static_cast<float>(Klam(bt.SparResMax[t]));

    if (bt.BerakningsFel) {
        for (int s = 1; s <= 8; ++s) {
            bt.DelResEkv[s] = 0;
            bt.DelResMax[s] = 0;
        }
    } else {
        utfall.visaResultat = true;
        const std::string inneText = "Innenivå efter korrektion för fasadisolering (" +
                                     FormatFast(p.Fasadisolering, 4, 1, val.decimal) + " dBA)";
        const std::string fasadText = "Utenivå framför fasad, efter korrektion för fasadreflex (+" +
                                      FormatFast(bt.FasadKorr, 4, 1, val.decimal) + " dBA)";
        // A variant row: its label and the free-field values moved by korr.
        auto rad = [&](const std::string& text, double korr, std::string& etikett, float& ekv,
                       float& max, float& maxSamv) {
            etikett = text;
            ekv = avrundadKlam(bt.ResEkv + korr);
            max = avrundadKlam(bt.ResMax + korr);
            maxSamv = avrundadKlam(bt.ResMaxSamv + korr);
        };
        if (val.inneniva) {
            rad(inneText, p.Fasadisolering, bt.ResText2, bt.ResEkv2, bt.ResMax2, bt.ResMaxSamv2);
            utfall.resultatRader = 3;
            if (val.fasadKorrektion) {
                rad(fasadText, bt.FasadKorr, bt.ResText3, bt.ResEkv3, bt.ResMax3, bt.ResMaxSamv3);
                utfall.resultatRader = 4;
            }
        } else if (val.fasadKorrektion) {
            rad(fasadText, bt.FasadKorr, bt.ResText2, bt.ResEkv2, bt.ResMax2, bt.ResMaxSamv2);
            utfall.resultatRader = 3;
        }
    }
    utfall.resultatKolumner = antalSpar > 1 ? 4 : 3;
}

}  // namespace

BerakningsUtfall Berakna(const ProjektRec& projekt, BerakningsTillstand& bt, const BerakningsVal& val) {
    BerakningsUtfall utfall;
    // Counts and indexes outside their arrays, numbers that are not finite
    // or outside their plausible ranges never reach the calculation.
    auto fel = Vardefel(projekt, val.inneniva);
    if (!fel) fel = KontrolleraSegmentLangd(projekt, val.segmentLangd);
    if (fel) {
        utfall.status = BerakningsUtfall::Status::Vagrad;
        utfall.fel = std::move(*fel);
        return utfall;
    }
    if (const int s = SiktlinjenBlockerar(projekt)) {
        utfall.status = BerakningsUtfall::Status::Vagrad;
        utfall.vagradDelstracka = s;
        utfall.meddelanden.push_back({MeddelandeTyp::Varning, SiktlinjeVagranText});
        return utfall;
    }

    ProjektRec p = projekt;
    bt.TagLangreAnSpar = false;
    framsteg(val, 0);
    bt.BerakningsFel = false;
    bt.Meddelanden.clear();
    try {
        kor(p, bt, val, utfall);
    } catch (const SparningsFel& e) {
        utfall.status = BerakningsUtfall::Status::Avbruten;
        utfall.fel = e.what();
    } catch (const AssertionFel& e) {
        utfall.status = BerakningsUtfall::Status::Avbruten;
        utfall.fel = e.what();
    }
    if (val.sparning) {
        val.sparning->EkvPagar = false;
        try {
            val.sparning->StangEkv();
            val.sparning->StangMax();
        } catch (const SparningsFel& e) {
            if (utfall.status == BerakningsUtfall::Status::Klar) {
                utfall.status = BerakningsUtfall::Status::Avbruten;
                utfall.fel = e.what();
            }
        }
    }
    utfall.meddelanden.insert(utfall.meddelanden.end(), bt.Meddelanden.begin(), bt.Meddelanden.end());
    return utfall;
}

void TillampaAndringar(ProjektRec& p, const PostAndringar& a) {
    for (int s = 1; s <= 8; ++s) {
        const SkarmEffektAndring& e = a.skarmEffekt[s];
        if (!e.satt) continue;
        p.SkarmEffektEkvMin[s] = e.EkvMin;
        p.SkarmEffektEkvMax[s] = e.EkvMax;
        p.SkarmEffektMaxMin[s] = e.MaxMin;
        p.SkarmEffektMaxMax[s] = e.MaxMax;
    }
    if (a.fasadAvstandNollat) p.FasadAvstand = 0;
}

}  // namespace skenbrus
