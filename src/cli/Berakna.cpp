/*
 * Runs the noise calculation for the files on the command line and writes the results as JSON or
 * as column text. A study takes its own path, where a callback receives each finished row and
 * either adds it to a JSON list or feeds a summary table. Plain project files are calculated one
 * after another, and their output is collected and written only after the last of them. Both paths
 * build their JSON from the same function, so a result has the same keys either way, apart from
 * those that name the point, scenario, height and error.
 */
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iomanip>
#include <ostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "cli/Anvandning.h"
#include "cli/Kommandon.h"
#include "cli/Korning.h"
#include "core/ProjektJson.h"
#include "cli/Text.h"
#include "engine/Sparning.h"
#include "engine/Berakning.h"
#include "engine/Helberakning.h"

namespace skenbrus::cli {

using nlohmann::ordered_json;

namespace {

// Filled in during static initialisation, before main, so KommandoHjalp must be able to run
// without globals that another source file sets up dynamically.
const std::string BeraknaHjalp = KommandoHjalp("berakna");

std::string tal(double x, char decimal) { return FormatFast(x, 15, 1, decimal); }

}  // namespace

// With hojd the object also gets MottagarHojd and Fel, which the answer to explicitly requested
// heights needs. Without it both keys are absent, and the study path sets them itself. Keys come
// out in the order they are assigned here.
ordered_json ResultatJson(const std::string& fil, const ProjektRec& p, const BerakningsTillstand& bt,
                          const BerakningsUtfall& u, int S, const double* hojd) {
    // A calculation of a study refused before it ran may carry a record
    // without segments: its lists are then empty.
    const int antalDel = p.AntalDelstrackor;
    // The track of the last segment serves as the number of tracks, which relies on the segments
    // being ordered by track: three segments on tracks 1, 1 and 2 give 2. The range test keeps a
    // count outside 1 to 8 from being used as an index.
    const int antalSpar = antalDel >= 1 && antalDel <= 8 ? p.Spar[antalDel] : 0;
    ordered_json j;
    j["Fil"] = MedEscapadeBytes(fil);
    j["Segmentlangd"] = S;
    if (hojd) j["MottagarHojd"] = *hojd;
    j["Resultat"] = u.visaResultat;
    j["ResEkv"] = EnkelTillJson(bt.ResEkv);
    j["ResMax"] = EnkelTillJson(bt.ResMax);
    j["ResMaxSamv"] = EnkelTillJson(bt.ResMaxSamv);
    // The label is given only when its row is part of the result, while the levels below are
    // written regardless. With three result rows ResText2 is filled in and ResText3 is empty.
    j["ResText2"] = u.resultatRader >= 3 ? bt.ResText2 : "";
    j["ResEkv2"] = EnkelTillJson(bt.ResEkv2);
    j["ResMax2"] = EnkelTillJson(bt.ResMax2);
    j["ResMaxSamv2"] = EnkelTillJson(bt.ResMaxSamv2);
    j["ResText3"] = u.resultatRader >= 4 ? bt.ResText3 : "";
    j["ResEkv3"] = EnkelTillJson(bt.ResEkv3);
    j["ResMax3"] = EnkelTillJson(bt.ResMax3);
    j["ResMaxSamv3"] = EnkelTillJson(bt.ResMaxSamv3);
    j["FasadKorr"] = bt.FasadKorr;
    // Segments count from 1 in the record but from 0 in JSON, so element 0 is segment 1. Starting
    // from array() makes a record without segments give [] and not null.
    auto perDel = [&](auto hamta) {
        ordered_json a = ordered_json::array();
        for (int s = 1; s <= antalDel; ++s) a.push_back(hamta(s));
        return a;
    };
    auto perSpar = [&](auto hamta) {
        ordered_json a = ordered_json::array();
        for (int t = 1; t <= antalSpar; ++t) a.push_back(hamta(t));
        return a;
    };
    j["DelResEkv"] = perDel([&](int s) { return EnkelTillJson(bt.DelResEkv[s]); });
    j["DelResMax"] = perDel([&](int s) { return EnkelTillJson(bt.DelResMax[s]); });
    j["DelResMaxHel"] = perDel([&](int s) { return bt.DelResMaxHel[s]; });
    j["SparResEkv"] = perSpar([&](int t) { return bt.SparResEkv[t]; });
    j["SparResMax"] = perSpar([&](int t) { return bt.SparResMax[t]; });
    j["SparResMaxStracka"] = perSpar([&](int t) { return int(bt.SparResMaxStracka[t]); });
    j["SparResMaxVinkel"] = perSpar([&](int t) { return int(bt.SparResMaxVinkel[t]); });
    j["BerakningsFel"] = bt.BerakningsFel;
    j["TagLangreAnSpar"] = bt.TagLangreAnSpar;
    ordered_json m = ordered_json::array();
    for (const auto& med : u.meddelanden) m.push_back(med.text);
    j["Meddelanden"] = m;
    // A calculation that finished reports its own error text; any other status reports why it was
    // refused.
    if (hojd) j["Fel"] = u.status == BerakningsUtfall::Status::Klar ? u.fel : VagranText(u);
    return j;
}

namespace {

// The table "Nivå per mottagarhöjd" in columns.
void skrivHojder(std::ostream& ut, const Helberakning& k, char dec) {
    const NivaPerHojd t = HojdTabell(k);
    ut << "Nivå per mottagarhöjd\n";
    // Column 0 holds the height, left-aligned. The others are right-aligned to the width of their
    // heading but at least 5, so a heading of 3 characters gives 5 and one of 8 gives 8.
    auto cell = [&](const std::string& text, std::size_t i) {
        if (i == 0)
            ut << Vanster(text, 18);
        else
            ut << " " << Hoger(text, std::max<std::size_t>(Bredd(t.rubriker[i]), 5));
    };
    for (std::size_t i = 0; i < t.rubriker.size(); ++i) cell(t.rubriker[i], i);
    ut << "\n";
    for (const NivaPerHojd::Rad& r : t.rader) {
        cell(HojdText(r.hojd, dec) + (r.egen ? " *" : ""), 0);
        if (!r.beraknad) ut << " " << r.fel;
        // Value i belongs under heading i + 1, since heading 0 is the height.
        for (std::size_t i = 0; i < r.varden.size(); ++i) cell(r.varden[i], i + 1);
        ut << "\n";
    }
    ut << "\n";
}

void skrivText(std::ostream& ut, const std::string& fil, const Helberakning& k, char dec, bool flera) {
    const ProjektRec& p = k.projekt;
    const BerakningsTillstand& bt = k.bt;
    const BerakningsUtfall& u = k.u;
    ut << "Projekt: " << fil << "   (segmentlängd " << k.segmentLangd << " m";
    if (flera) ut << ", mottagarhöjd " << HojdText(p.MottagarHojd[1], dec) << " m";
    ut << ")\n";
    // Messages are written before the test of visaResultat, so they are seen even when the levels
    // are left out.
    for (const auto& m : u.meddelanden)
        ut << (m.typ == MeddelandeTyp::Varning ? "Varning: " : "Meddelande: ") << Rader(m.text) << "\n";
    if (!u.visaResultat) {
        ut << "Beräkningen kunde inte utföras på alla sträckor; inga resultat visas.\n\n";
        return;
    }
    char rad[512];
    // The heading and every result row test this one flag, so the extra column is either in all of
    // them or in none.
    const bool samv = u.resultatKolumner > 3;
    auto resultatRad = [&](const std::string& etikett, float ekv, float max, float ms) {
        // Levels are shown in whole decibels: 54.6 becomes 55. The widths must match those of the
        // heading written below.
        std::snprintf(rad, sizeof rad, " %8.0f %8.0f", double(ekv), double(max));
        ut << Vanster(etikett, 82) << rad;
        if (samv) {
            std::snprintf(rad, sizeof rad, " %10.0f", double(ms));
            ut << rad;
        }
        ut << "\n";
    };
    std::snprintf(rad, sizeof rad, " %8s %8s", "Ekv.", "Max.");
    ut << Vanster("Resultat", 82) << rad << (samv ? "  Max. samv. tåg/spår" : "") << "\n";
    for (const ResultatRad& r : k.rader) resultatRad(r.etikett, r.ekv, r.max, r.maxSamv);

    // The callables get an index from 1 to n. setw must be repeated for each cell because it
    // applies only to the next output, and it counts bytes, which suits plain digits; the Swedish
    // labels go through Vanster instead.
    auto tabell = [&](const char* rubrik, int n, auto rubrikAv, auto ekv, auto max) {
        ut << "\n";
        ut << Vanster(rubrik, 38);
        for (int i = 1; i <= n; ++i) ut << std::setw(7) << rubrikAv(i);
        ut << "\n";
        ut << Vanster("Bullertillskott för ekv. nivå (dBA)", 38);
        for (int i = 1; i <= n; ++i) ut << std::setw(7) << tal(ekv(i), dec);
        ut << "\n";
        ut << Vanster("Bullertillskott för max. nivå (dBA)", 38);
        for (int i = 1; i <= n; ++i) ut << std::setw(7) << tal(max(i), dec);
        ut << "\n";
    };
    // A segment is headed by its track and its order on it, such as "2:1".
    tabell("Delsträcka", p.AntalDelstrackor,
           [&](int s) { return std::to_string(p.Spar[s]) + ":" + std::to_string(p.Ordning[s]); },
           [&](int s) { return double(bt.DelResEkv[s]); }, [&](int s) { return double(bt.DelResMax[s]); });
    tabell("Spår", u.antalSpar, [](int t) { return std::to_string(t); },
           [&](int t) { return bt.SparResEkv[t]; }, [&](int t) { return bt.SparResMax[t]; });
    ut << "\n";
}

// The summary of a study in columns: the point's name on the left, the
// height and the levels on the right, the remark last.
void skrivSammanstallning(std::ostream& ut, const std::string& namn, const Sammanstallning& t, char dec) {
    ut << "Utredning: " << namn << "\n\n";
    const std::vector<std::string> rubriker = t.rubriker();
    // The headings go in as the first row, so they take part in the width calculation and are
    // printed by the same loop as the data.
    std::vector<std::vector<std::string>> rader{rubriker};
    for (std::size_t r = 0; r < t.rader.size(); ++r) rader.push_back(t.celler(r, dec));
    std::vector<std::size_t> bredd(rubriker.size(), 0);
    for (const auto& rad : rader)
        for (std::size_t i = 0; i < rad.size(); ++i) bredd[i] = std::max(bredd[i], Bredd(rad[i]));
    const std::size_t sista = rubriker.size() - 1;
    for (const auto& rad : rader) {
        std::string text = Vanster(rad[0], bredd[0]);
        // The last column, the remark, is left unpadded, and trailing blanks are trimmed below, so
        // a row without a remark ends at its last visible character.
        for (std::size_t i = 1; i < sista; ++i) text += " " + Hoger(rad[i], std::max<std::size_t>(bredd[i], 5));
        text += " " + rad[sista];
        while (!text.empty() && text.back() == ' ') text.pop_back();
        ut << text << "\n";
    }
}

// berakna STUDIE.skvu: every point under every scenario at every height.
int BeraknaUtredning(const BeraknaVal& val, std::ostream& ut, std::ostream& err) {
    Utredningskorning k;
    if (const auto kod = ForberedUtredning(val, SystemetsDecimal(), BeraknaHjalp, k, err)) return *kod;
    const Utredning& u = k.utredning;
    if (val.json) {
        JsonLista lista(ut);
        const int kod = KorUtredningsfil(
            k,
            [&](UtredningsRad&& r) {
                const UtredningsEnhet& e = r.enhet;
                ordered_json rad = ordered_json::object();
                rad["Punkt"] = PunktNamn(u, e.punkt);
                rad["Scenario"] = u.scenarioNamn(e.scenario);
                // The point's own height as its record holds it.
                rad["MottagarHojd"] = e.egenHojd ? EnkelTillJson(static_cast<float>(e.hojd)) : e.hojd;
                // Called without a height, so the copied keys hold no MottagarHojd that could
                // overwrite the one set above. Fel is set after the copy and comes last.
                const ordered_json kalkyl = ResultatJson(k.fil, r.k.projekt, r.k.bt, r.k.u, r.k.segmentLangd);
                for (const auto& [nyckel, varde] : kalkyl.items()) rad[nyckel] = varde;
                rad["Fel"] = Sammanfatta(r.k).fel;
                lista.Lagg(rad);
            },
            err);
        lista.Avsluta();
        return kod;
    }
    SammanstallningsBygge bygge(u);
    // The table is written whatever code the run ends with, and that code is passed on as the exit
    // code.
    const int kod = KorUtredningsfil(k, [&](UtredningsRad&& r) { bygge.Lagg(r.enhet, r.k); }, err);
    const std::string namn = u.namn.empty() ? std::filesystem::path(k.fil).filename().string() : u.namn;
    skrivSammanstallning(ut, namn, bygge.Tabell(), k.decimal);
    return kod;
}

}  // namespace

int Berakna(const Argument& arg, std::ostream& ut, std::ostream& err) {
    BeraknaVal val;
    if (const auto kod = LasBeraknaVal(arg, val, MedJson, BeraknaHjalp, ut, err)) return *kod;
    if (val.filer.empty()) {
        err << BeraknaHjalp;
        return 2;
    }
    if (HarUtredning(val)) return BeraknaUtredning(val, ut, err);

    const char dec = SystemetsDecimal();
    ordered_json alla = ordered_json::array();
    std::ostringstream text;
    int slutkod = 0;
    // Read once before the loop, so all files are calculated with the same settings and a warning
    // about them appears once.
    const BerakningsInstallningar inst = LasBerakningsInstallningar();
    if (!inst.varning.empty()) err << inst.varning << "\n";
    for (const std::string& fil : val.filer) {
        Kalkyl kalkyl;
        const KalkylStatus status = KorBerakning(fil, val, dec, inst, kalkyl, err);
        // A refused file ends the command at once and the output collected so far is dropped.
        // Undanhallen only turns the exit code to 1: the result is still written and the next file
        // follows.
        if (status == KalkylStatus::Vagrad) return 1;
        if (status == KalkylStatus::Undanhallen) slutkod = 1;
        const Helberakning& k = kalkyl.k;
        if (val.json && !val.hojder.empty()) {
            // Exactly the heights asked for, in their order.
            for (const HojdResultat& h : k.hojder)
                if (!h.tillagd) alla.push_back(ResultatJson(fil, k.projekt, h.bt, h.u, k.segmentLangd, &h.hojd));
        } else if (val.json) {
            // Without requested heights each file gives one element. With them the list is flat:
            // two files at three heights give six elements.
            alla.push_back(ResultatJson(fil, k.projekt, k.bt, k.u, k.segmentLangd));
        } else if (k.hojder.empty()) {
            skrivText(text, fil, k, dec, false);
        } else {
            skrivText(text, fil, k, dec, true);
            skrivHojder(text, k, dec);
        }
    }
    // A lone result is written as a bare object, but requested heights always give an array, even
    // for one file at one height, so the shape does not depend on how many heights were asked for.
    if (val.json)
        ut << (alla.size() == 1 && val.hojder.empty() ? alla[0] : alla).dump(2) << "\n";
    else
        ut << text.str();
    return slutkod;
}

}  // namespace skenbrus::cli
