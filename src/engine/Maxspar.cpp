#include "engine/Maxspar.h"

#include <cstdlib>
#include <string>

#include "engine/Huvuden.h"
#include "engine/Sparning.h"

namespace skenbrus {

namespace {

const char* Sida(bool fore) { return fore ? "m före normalen" : "m efter normalen"; }

constexpr SparFil TermFiler[] = {SparFil::MaxD, SparFil::MaxA, SparFil::MaxG, SparFil::MaxS};

}  // namespace

bool MaxSparning::Pa() const { return sp_ && sp_->MaxOppen(); }

void MaxSparning::Alla(std::string_view text) {
    sp_->SkrivRad(SparFil::Maximal, text);
    for (SparFil f : TermFiler) sp_->SkrivRad(f, text);
}

void MaxSparning::Rad(std::string_view text) { sp_->SkrivRad(SparFil::Maximal, text); }

void MaxSparning::Spar(int t) {
    Alla("***** SPÅR " + Sparning::I(t) + " *****");
    Alla("");
}

void MaxSparning::Tag(const ProjektRec& p, int u) {
    Rad("***** TÅG " + Sparning::I(u) + " *****");
    Rad("Total tåglängd: " + Sparning::I(p.TagLangd[u]));
    Rad("Tågets längd: " + Sparning::I(p.MaxTagLangd[u]));
    Rad("Hastighet: " + Sparning::I(p.Hastighet[u]));
    Rad("Tågtyp: " + Sparning::I(p.TagTyp[u]));
    Rad("");
}

void MaxSparning::Stracka(const ProjektRec& p, const Sparkedja& kedja, int k) {
    const int s = kedja.Segment(k);
    Rad("***** STRÄCKA " + Sparning::I(k) + " *****");
    const auto rader = SegmentHuvudRader(p, s, sp_->Decimal());
    for (std::size_t i = 0; i + 1 < rader.size(); ++i) Rad(rader[i]);
    const skenbrus::Stracka e = kedja.Utstrackt(k);
    if (kedja.Lage(k) == StrackLage::Kurva) {
        // A curved segment that cannot be calculated shows an extent of 0.
        Rad("Sträckan börjar vid 0m ");
        Rad("Sträckan slutar vid " + Sparning::I(e.Slut) + "m");
    } else {
        // The side is read from the angles (over 89 degrees: after the
        // normal), not from the extent.
        Rad("Sträckan börjar " + Sparning::I(e.Start) + Sida(!(p.VinkelFran[s] > 89)));
        Rad("Sträckan slutar " + Sparning::I(e.Slut) + Sida(!(p.VinkelTill[s] > 89)));
    }
    Rad();
}

void MaxSparning::Placeringar(const Sparkedja& kedja, const Falt1<Placering, 8>& hel,
                              const Falt1<Placering, 8>& flytt) {
    for (int k = 1; k <= kedja.Antal() && hel[k].Satt; ++k) {
        const std::string kk = Sparning::I(k);
        const skenbrus::Stracka f = kedja.Fonstret(k);
        Rad("***** STRÄCKA " + kk + " (full tåglängd) *****");
        Rad("Start sträcka " + Sparning::I(hel[k].Start.Stracka));
        Rad("Start position: " + Sparning::I(std::abs(hel[k].Start.X)) +
            Sida(kedja.ForeNormalen(hel[k].Start, true)));
        Rad("Stopp sträcka " + Sparning::I(hel[k].Stopp.Stracka));
        Rad("Stopp position: " + Sparning::I(std::abs(hel[k].Stopp.X)) +
            Sida(kedja.ForeNormalen(hel[k].Stopp, false)));
        Rad("");
        // The window is shown where it lies before any slide, with the sides
        // of the slid placement.
        Rad("***** STRÄCKA " + kk + " (tåglängd ej längre än sträckan) *****");
        Rad("Start position: " + Sparning::I(f.Start) + Sida(kedja.ForeNormalen(flytt[k].Start, true)));
        Rad("Stopp position: " + Sparning::I(f.Slut) + Sida(kedja.ForeNormalen(flytt[k].Stopp, false)));
        Rad("");
        Rad(std::string(72, '*'));
        Rad("");
    }
}

void MaxSparning::Vandring(int k) {
    Alla("***** STRÄCKA " + Sparning::I(k) + " *****");
    Alla("");
}

void MaxSparning::Sammanfattning(const Sparkedja& kedja, const Falt1<double, 8>& niva,
                                 double helaSparet) {
    Rad("Tågets maxvärde för:");
    for (int k = 1; k <= kedja.Antal(); ++k)
        Rad("Sträcka " + Sparning::I(k) + ": " + sp_->F(niva[k]));
    Rad("Hela spåret: " + sp_->F(helaSparet));
    Rad();
}

void MaxSparning::ElementHuvud(double pos, double r) {
    const std::string rad = "Meter: " + sp_->F(pos) + " avstånd: " + sp_->F(r);
    for (SparFil f : TermFiler) sp_->SkrivRad(f, rad);
}

void MaxSparning::Band(int b) {
    const std::string prefix = Sparning::I(b) + ": ";
    sp_->Skriv(SparFil::MaxD, prefix);
    sp_->Skriv(SparFil::MaxA, prefix);
    sp_->Skriv(SparFil::MaxG, prefix);
    sp_->SkrivRad(SparFil::MaxS, prefix);
}

void MaxSparning::ElementBlock(const Element& e) {
    // The term files end a straight element's bands with a blank, a curved
    // one's with nothing.
    for (SparFil f : TermFiler) sp_->SkrivRad(f, e.kurva ? "" : " ");
    auto lista = [this](const skenbrus::Band& v) {
        std::string text;
        for (int b = 1; b <= 7; ++b) text += sp_->F(v[b]) + " ";
        return text;
    };
    Rad("meter: " + sp_->F(e.pos) + " avstånd: " + sp_->F(e.r));
    Rad("Lw: " + lista(*e.lw));
    Rad("dLc: " + sp_->F(e.dLc) + "  ");
    Rad("dLd: " + lista(*e.dLd));
    Rad("dLa: " + lista(*e.dLa));
    Rad("dLg: " + lista(*e.dLg));
    Rad("dLs: " + lista(*e.dLs));
    // The facade term is shown although the element level does not hold it:
    // the driver adds it to the results afterwards.
    Rad("dLr: " + sp_->F(e.fasadKorr));
    // A curved element shows "dLCv: 0" unformatted, and a straight one's total
    // is headed "LpTotal minus?:" although nothing is subtracted: both are
    // the established texts.
    Rad(e.kurva ? std::string("dLCv: 0") : "dLCv: " + sp_->F(e.dLCv));
    Rad("Lp: " + lista(*e.lp) + " ");
    Rad((e.kurva ? "LpTotal: " : "LpTotal minus?: ") + sp_->F(e.lpTot));
    Rad();
}

}  // namespace skenbrus
