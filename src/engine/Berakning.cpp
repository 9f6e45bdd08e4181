#include "engine/Berakning.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "core/Tal.h"
#include "core/Vardekontroll.h"
#include "engine/Arbetslag.h"
#include "engine/Ekvivalent.h"
#include "engine/Forberedelse.h"
#include "engine/Harledda.h"
#include "engine/Huvuden.h"
#include "engine/Katalog.h"
#include "engine/Maxniva.h"
#include "engine/Sparning.h"
#include "engine/Termlager.h"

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

// Progress after segment s of antalDel of the equivalent level (0..50).
int ekvProcent(int s, int antalDel) { return static_cast<int>(Avrunda(static_cast<double>(s) / antalDel * 50)); }

// The curve geometry of segment s that the equivalent level leaves for the
// maximum level.
void kopieraKurva(BerakningsTillstand& till, const BerakningsTillstand& fran, int s) {
    till.Punkt1X[s] = fran.Punkt1X[s];
    till.Punkt1Y[s] = fran.Punkt1Y[s];
    till.Punkt2X[s] = fran.Punkt2X[s];
    till.Punkt2Y[s] = fran.Punkt2Y[s];
    till.MottagareX[s] = fran.MottagareX[s];
    till.MottagareY[s] = fran.MottagareY[s];
}

// Without a trace (which is written in order) the equivalent level of every
// segment and the maximum level of every track are worked on at the same
// time, each segment and track in a calculation of its own with its own copy
// of the state; a track starts once the equivalent level has worked out the
// curve geometry of its curved segments. The progress is reported in the
// order of a run one after the other. Nothing of bt is touched here: when
// every piece ran and none met what joins the pieces (an impossible radius
// is repeated on every later segment and track), the segments' levels are
// left in lp and the tracks in lag, and the result is true; otherwise the run
// must go one after the other, without repeating the rapporterat progress
// steps already reported.
struct Samtidigt {
    Falt1<double, 8> lp{};
    std::vector<BerakningsTillstand> ekv;  // the state of each segment's run
    std::optional<MaxSparlag> lag;
    std::size_t rapporterat = 0;
};

bool korSamtidigt(const ProjektRec& p, const BerakningsTillstand& bt, const BerakningsVal& val,
                  const Falt1<Band, 8>& lw, Termlager* termlager, Samtidigt& r) {
    const int antalDel = p.AntalDelstrackor;
    const int antalSpar = MaxAntalSpar(p);
    const int antalTag = std::clamp(p.AntalTag, 0, 6);
    r.ekv.assign(static_cast<std::size_t>(antalDel), bt);
    r.lag.emplace(p, bt, val.elementLager, std::min(Arbetslag::Tradar(), antalSpar + antalDel), termlager);

    // The progress steps: each segment, the half-way mark, each category on
    // each track.
    std::vector<int> procent;
    for (int s = 1; s <= antalDel; ++s) procent.push_back(ekvProcent(s, antalDel));
    procent.push_back(50);
    for (int t = 1; t <= antalSpar; ++t)
        for (int u = 1; u <= antalTag; ++u) procent.push_back(MaxProcent(t, u, antalSpar, antalTag));
    Arbetslag arbetslag(static_cast<int>(procent.size()),
                        [&](int e) { framsteg(val, procent[static_cast<std::size_t>(e)]); });
    std::atomic<int> ekvKlara{0};

    // Tasks 0..antalSpar-1: the tracks, first whenever they can start, as
    // they are the longer pieces; then the segments, the curved ones (which
    // tracks wait for) first.
    std::vector<int> segment;
    for (const bool kurva : {true, false})
        for (int s = 1; s <= antalDel; ++s)
            if ((p.StrackForm[s] != 0) == kurva) segment.push_back(s);
    std::vector<int> uppgiftFor(static_cast<std::size_t>(antalDel) + 1);
    for (std::size_t j = 0; j < segment.size(); ++j)
        uppgiftFor[static_cast<std::size_t>(segment[j])] = antalSpar + static_cast<int>(j);
    auto redo = [&](int i, const std::vector<char>& klara) {
        if (i >= antalSpar) return true;
        const int t = i + 1;
        for (int s = 1; s <= antalDel; ++s)
            if (p.Spar[s] == t && p.StrackForm[s] != 0 &&
                !klara[static_cast<std::size_t>(uppgiftFor[static_cast<std::size_t>(s)])])
                return false;
        return true;
    };
    auto uppgift = [&](int nr, int i) {
        if (i >= antalSpar) {
            const int s = segment[static_cast<std::size_t>(i - antalSpar)];
            EkvNivaStracka(p, s, lw[s], r.lp[s], BankKorr(p, s), val.segmentLangd,
                           r.ekv[static_cast<std::size_t>(s - 1)], nullptr,
                           termlager ? &termlager->Punkter(s) : nullptr);
            arbetslag.Klar(s - 1);
            if (++ekvKlara == antalDel) arbetslag.Klar(antalDel);
            return;
        }
        const int t = i + 1;
        BerakningsTillstand& mal = r.lag->Tillstand(nr);
        for (int s = 1; s <= antalDel; ++s) {
            if (p.Spar[s] != t || p.StrackForm[s] == 0) continue;
            kopieraKurva(mal, r.ekv[static_cast<std::size_t>(s - 1)], s);
        }
        r.lag->Spar(nr, t, [&](int u) { arbetslag.Klar(antalDel + 1 + (t - 1) * antalTag + u - 1); });
    };
    arbetslag.Kor(antalSpar + antalDel, redo, uppgift);
    r.rapporterat = arbetslag.Rapporterade();

    if (arbetslag.Fel() || !r.lag->Oberoende()) return false;
    for (const BerakningsTillstand& k : r.ekv)
        if (k.BerakningsFel || k.Meddelanden.size() != bt.Meddelanden.size()) return false;
    return true;
}

void kor(ProjektRec& p, BerakningsTillstand& bt, const BerakningsVal& val, BerakningsUtfall& utfall) {
    Sparning* sp = val.sparning;
    const int antalDel = p.AntalDelstrackor;
    const int antalSpar = p.Spar[antalDel];
    utfall.antalSpar = antalSpar;

    // The store of terms, made this geometry's before the run changes the
    // record; a trace works every term out.
    Termlager* termlager = sp ? nullptr : val.termlager;
    if (termlager) termlager->Anpassa(p, val.segmentLangd);

    if (sp) sp->OppnaEkv();
    const bool sparar = sp && sp->EkvOppen();

    double E = 0;
    bt.FasadKorr = FasadKorrektion(p.FasadAvstand);
    for (int t = 1; t <= antalSpar; ++t) bt.SparResEkv[t] = 0;

    // The screen effects and the emission of every segment first: neither
    // depends on the levels of another segment. The screen effects are
    // worked out as after every edit of the project.
    PostAndringar& andringar = utfall.andringar;
    andringar.riktning = BeraknaSkarmEffekter(p);
    Falt1<Band, 8> lw{};
    for (int s = 1; s <= antalDel; ++s) {
        if (p.SkarmTyp[s] > 0)
            andringar.skarmEffekt[s] = {true, p.SkarmEffektEkvMin[s], p.SkarmEffektEkvMax[s],
                                        p.SkarmEffektMaxMin[s], p.SkarmEffektMaxMax[s]};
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

    Samtidigt samtidigt;
    const bool parallellt = !sp && val.parallellt && Arbetslag::Tradar() > 1 &&
                            (antalDel > 1 || MaxAntalSpar(p) > 1) && korSamtidigt(p, bt, val, lw, termlager, samtidigt);
    // What the parallel run reported is not reported again.
    std::size_t hoppaOver = parallellt ? 0 : samtidigt.rapporterat;
    const auto steg = [&](int procent) {
        if (hoppaOver > 0)
            --hoppaOver;
        else if (!parallellt)
            framsteg(val, procent);
    };

    for (int s = 1; s <= antalDel; ++s) {
        if (sparar) {
            segmentHuvud(*sp, p, s);
            for (int u = 1; u <= p.AntalTag; ++u) tagHuvud(*sp, p, u);
        }
        double Lp = 0;
        if (parallellt) {
            Lp = samtidigt.lp[s];
            kopieraKurva(bt, samtidigt.ekv[static_cast<std::size_t>(s - 1)], s);
        } else {
            if (sp) sp->EkvPagar = true;
            EkvNivaStracka(p, s, lw[s], Lp, BankKorr(p, s), val.segmentLangd, bt, sp,
                           termlager ? &termlager->Punkter(s) : nullptr);
            if (sp) sp->EkvPagar = false;
        }

        steg(ekvProcent(s, antalDel));
        E = EnergiSumma(E, Lp);
        if (sparar) sp->SkrivRad(SparFil::Ekvivalent, "Totalt: " + sp->G(E));
        bt.DelResEkv[s] = static_cast<float>(Klam(AvrundaTiondel(Lp)));
        const int t = p.Spar[s];
        bt.SparResEkv[t] = Klam(EnergiSumma(bt.SparResEkv[t], Lp));
    }
    if (sp) sp->StangEkv();

    bt.ResEkv = avrundadKlam(E);

    steg(50);
    double samv = 0;
    if (parallellt)
        samv = samtidigt.lag->Lagg(bt);
    else
        samv = MaxNiva(p, bt, sp, steg, val.elementLager, termlager);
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
        utfall.resultatRader = SattVariantRader(bt, p.Fasadisolering, val.inneniva, val.fasadKorrektion, val.decimal);
    }
    utfall.resultatKolumner = antalSpar > 1 ? 4 : 3;
}

}  // namespace

int SattVariantRader(BerakningsTillstand& bt, double fasadisolering, bool inneniva, bool fasad, char decimal) {
    const std::string inneText = "Innenivå efter korrektion för fasadisolering (" +
                                 FormatFast(fasadisolering, 4, 1, decimal) + " dBA)";
    const std::string fasadText = "Utenivå framför fasad, efter korrektion för fasadreflex (+" +
                                  FormatFast(bt.FasadKorr, 4, 1, decimal) + " dBA)";
    // A variant row: its label and the free-field values moved by korr.
    auto rad = [&](const std::string& text, double korr, std::string& etikett, float& ekv, float& max,
                   float& maxSamv) {
        etikett = text;
        ekv = avrundadKlam(bt.ResEkv + korr);
        max = avrundadKlam(bt.ResMax + korr);
        maxSamv = avrundadKlam(bt.ResMaxSamv + korr);
    };
    if (inneniva) {
        rad(inneText, fasadisolering, bt.ResText2, bt.ResEkv2, bt.ResMax2, bt.ResMaxSamv2);
        if (!fasad) return 3;
        rad(fasadText, bt.FasadKorr, bt.ResText3, bt.ResEkv3, bt.ResMax3, bt.ResMaxSamv3);
        return 4;
    }
    if (!fasad) return 2;
    rad(fasadText, bt.FasadKorr, bt.ResText2, bt.ResEkv2, bt.ResMax2, bt.ResMaxSamv2);
    return 3;
}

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
