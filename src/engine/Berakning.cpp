#include "engine/Berakning.h"

#include <algorithm>
#include <cmath>

#include "core/Tal.h"
#include "crosssection/Tvarsektion.h"
#include "engine/Ekvivalent.h"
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

void kor(ProjektRec& p, BerakningsTillstand& bt, TvarsektionsModell& tvs, const BerakningsVal& val,
         BerakningsUtfall& utfall) {
    Sparning* sp = val.sparning;
    const int antalDel = p.AntalDelstrackor;
    const int antalSpar = p.Spar[antalDel];
    utfall.antalSpar = antalSpar;

    if (sp) sp->OppnaEkv();
    const bool sparar = sp && sp->EkvOppen();

    double E = 0;
    bt.FasadKorr = FasadKorrektion(p.FasadAvstand);
    for (int t = 1; t <= antalSpar; ++t) bt.SparResEkv[t] = 0;

    for (int s = 1; s <= antalDel; ++s) {
        if (p.SkarmTyp[s] > 0) {
            double efak = 0, mfak = 0, min = 0, max = 0;
            tvs.RFaktor(p, s);
            tvs.outRFaktor(efak, mfak);
            TvarsektionsModell::SkarmEffekt(p, s, efak, min, max);
            p.SkarmEffektEkvMin[s] = static_cast<float>(min);
            p.SkarmEffektEkvMax[s] = static_cast<float>(max);
            TvarsektionsModell::SkarmEffekt(p, s, mfak, min, max);
            p.SkarmEffektMaxMin[s] = static_cast<float>(min);
            p.SkarmEffektMaxMax[s] = static_cast<float>(max);
        }
        if (sparar) segmentHuvud(*sp, p, s);
        const double bank = BankKorr(p, s);
        Band LwStracka{};
        if (!val.fasadKorrektion) p.FasadAvstand = 0;

        for (int u = 1; u <= p.AntalTag; ++u) {
            if (sparar) tagHuvud(*sp, p, u);
            if (p.SparKoppling[u][p.Spar[s]]) {
                const Band lw = LwEkv(p, u);
                for (int b = 1; b <= 7; ++b) LwStracka[b] = EnergiSumma(LwStracka[b], lw[b]);
            }
        }

        double Lp = 0;
        Band LpSum{};
        if (sp) sp->EkvPagar = true;
        EkvNivaStracka(p, s, LwStracka, Lp, bank, LpSum, val.segmentLangd, bt, sp);
        if (sp) sp->EkvPagar = false;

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
    const double samv = MaxNiva(p, bt, sp, val.framsteg);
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

BerakningsUtfall Berakna(ProjektRec& p, BerakningsTillstand& bt, TvarsektionsModell& tvs,
                         const BerakningsVal& val) {
    BerakningsUtfall utfall;
    if (val.siktStatus == 4) {
        utfall.status = BerakningsUtfall::Status::Vagrad;
        utfall.meddelanden.push_back({MeddelandeTyp::Varning, SiktlinjeVagranText});
        return utfall;
    }
    // Counts outside their arrays never reach the calculation.
    if (p.AntalTag < 1 || p.AntalTag > 6 || p.AntalDelstrackor < 1 || p.AntalDelstrackor > 8) {
        utfall.status = BerakningsUtfall::Status::Vagrad;
        utfall.fel = "Projektet har ett ogiltigt antal tåg eller delsträckor.";
        return utfall;
    }
    for (int s = 1; s <= p.AntalDelstrackor; ++s)
        if (p.Spar[s] < 1 || p.Spar[s] > 4 || p.BPAntal[s] < 2 || p.BPAntal[s] > 33) {
            utfall.status = BerakningsUtfall::Status::Vagrad;
            utfall.fel = "Delsträcka " + std::to_string(s) + " har ett ogiltigt spår eller tvärsektion.";
            return utfall;
        }

    if (val.inneniva && !std::isfinite(p.Fasadisolering)) {
        utfall.status = BerakningsUtfall::Status::Vagrad;
        utfall.fel = "Fasadisoleringen kan inte beräknas. Ange fönsteryta och ljudabsorption "
                     "större än 0 för innenivån.";
        return utfall;
    }

    bt.TagLangreAnSpar = false;
    framsteg(val, 0);
    bt.BerakningsFel = false;
    bt.Meddelanden.clear();
    try {
        kor(p, bt, tvs, val, utfall);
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

}  // namespace skenbrus
