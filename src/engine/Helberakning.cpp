/*
 * Takes a project through the whole calculation: the checks, the main run, the result rows and, if
 * asked for, runs at further receiver heights. A refusal or an interruption returns early with the
 * status set and no rows. The height runs start only after the main run is done, and their results
 * are merged with it in the order of the caller's list.
 */
#include "engine/Helberakning.h"

#include <algorithm>
#include <utility>

namespace skenbrus {

std::vector<ResultatRad> ResultatRader(const BerakningsTillstand& bt, const BerakningsUtfall& u, bool inneniva) {
    using Slag = ResultatRad::Slag;
    std::vector<ResultatRad> rader;
    // resultatRader is one more than the number of rows made here: 3 gives two rows and 4 gives
    // three. A run that is unfinished or whose result is withheld gives none.
    if (u.status != BerakningsUtfall::Status::Klar || !u.visaResultat) return rader;
    rader.push_back({Slag::Frifalt, "Frifältsvärde (dBA)", bt.ResEkv, bt.ResMax, bt.ResMaxSamv});
    // With the indoor option its row comes first, the facade row after it.
    if (u.resultatRader >= 3)
        rader.push_back({inneniva ? Slag::Inomhus : Slag::Fasad, bt.ResText2, bt.ResEkv2, bt.ResMax2, bt.ResMaxSamv2});
    if (u.resultatRader >= 4) rader.push_back({Slag::Fasad, bt.ResText3, bt.ResEkv3, bt.ResMax3, bt.ResMaxSamv3});
    return rader;
}

Helberakning KorProjekt(const ProjektRec& p, const HelberakningsVal& val) {
    Helberakning k;
    k.projekt = p;
    k.hojd = p.MottagarHojd[1];
    k.segmentLangd = val.segmentLangd;
    k.fasad = val.fasadKorrektion;
    k.inneniva = val.inneniva;

    if (auto vagran = KontrolleraInforBerakning(p, val.inneniva, val.segmentLangd, val.meddelandeDecimal)) {
        k.vagran = std::move(vagran);
        k.status = Helberakning::Status::Vagrad;
        return k;
    }

    BerakningsVal bv;
    bv.segmentLangd = val.segmentLangd;
    bv.fasadKorrektion = val.fasadKorrektion;
    bv.inneniva = val.inneniva;
    bv.decimal = val.decimal;
    bv.sparning = val.sparning;
    bv.framsteg = val.framsteg;
    bv.parallellt = val.parallellt;
    bv.termlager = val.termlager;
    // Called only once the checks have passed, so a project refused by them never signals a start.
    if (val.borjar) val.borjar();
    k.u = Berakna(p, k.bt, bv);
    // The changes go into the copy in k; the caller's p is untouched, and the height runs below
    // also start from p.
    TillampaAndringar(k.projekt, k.u.andringar);
    switch (k.u.status) {
        case BerakningsUtfall::Status::Vagrad: {
            // The run's own refusal (the value gate, the line of sight).
            Vagran v{MeddelandeTyp::Fel, k.u.fel, std::nullopt};
            // Without an error text the first message is used instead, and its type replaces the
            // error type.
            if (k.u.fel.empty() && !k.u.meddelanden.empty())
                v = {k.u.meddelanden.front().typ, k.u.meddelanden.front().text, std::nullopt};
            k.vagran = std::move(v);
            k.status = Helberakning::Status::Vagrad;
            return k;
        }
        case BerakningsUtfall::Status::Avbruten: k.status = Helberakning::Status::Avbruten; return k;
        case BerakningsUtfall::Status::Klar: break;
    }
    k.status = k.u.visaResultat ? Helberakning::Status::Klar : Helberakning::Status::Undanhallen;
    k.rader = ResultatRader(k.bt, k.u, val.inneniva);

    if (val.hojder.empty()) return k;
    // The further heights, without the own one, which has its run already.
    const float egen = p.MottagarHojd[1];
    std::vector<double> ovriga;
    // The record holds the height as float, so h is narrowed before the comparison. As a double
    // 1.8 differs from the float 1.8, and the own height would be calculated a second time.
    for (double h : val.hojder)
        if (static_cast<float>(h) != egen) ovriga.push_back(h);
    BerakningsVal hv = bv;
    hv.sparning = nullptr;
    hv.framsteg = nullptr;
    hv.termlager = nullptr;  // other heights, side by side
    HojdKorning hk;
    hk.tradar = val.tradar;
    hk.klar = val.hojderKlara;
    std::vector<HojdResultat> r = BeraknaHojder(p, ovriga, hv, hk);

    HojdResultat egenRun;
    egenRun.hojd = egen;
    egenRun.egen = true;
    egenRun.bt = k.bt;
    egenRun.u = k.u;
    // j steps through r, which has to follow the order of ovriga; the loop below therefore uses
    // the same comparison as the one that filled it.
    std::size_t j = 0;
    bool lagd = false;
    for (double h : val.hojder) {
        if (static_cast<float>(h) == egen) {
            // Listed more than once: each place shows the own run.
            HojdResultat e = egenRun;
            // Shows the height as the caller wrote it, not the float widened to double.
            e.hojd = h;
            k.hojder.push_back(std::move(e));
            lagd = true;
        } else {
            k.hojder.push_back(std::move(r[j++]));
        }
    }
    if (!lagd) {
        // In its place by height: before the first greater height of a list
        // that rises, otherwise last.
        egenRun.tillagd = true;
        // With the list 1.5, 4 and an own height of 2 the order becomes 1.5, 2, 4; with the list
        // 4, 1.5 the own height goes last.
        const bool stigande = std::is_sorted(val.hojder.begin(), val.hojder.end());
        auto plats = k.hojder.end();
        if (stigande)
            plats = std::find_if(k.hojder.begin(), k.hojder.end(),
                                 [&](const HojdResultat& h) { return h.hojd > static_cast<double>(egen); });
        k.hojder.insert(plats, std::move(egenRun));
    }
    return k;
}

NivaPerHojd HojdTabell(const Helberakning& k) {
    return NivaPerHojdTabell(k.hojder, k.inneniva, k.fasad, k.u.resultatKolumner > 3);
}

}  // namespace skenbrus
