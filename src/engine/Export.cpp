/*
 * Builds the clipboard texts line by line from a finished calculation or from the project record.
 * Each function appends cells to one string, and small local functions write a label followed by
 * one value per train or segment. The counts of trains, segments and tracks are clamped first,
 * which keeps the loops within the record's 1-based arrays. The segment text also reads the
 * calculation's state, so that state has to come from a run of the same project.
 */
#include "engine/Export.h"

#include <algorithm>
#include <cmath>

#include "core/Etiketter.h"
#include "engine/Hojder.h"
#include "engine/Helberakning.h"
#include "engine/Katalog.h"
#include "engine/Sparning.h"

namespace skenbrus {

namespace {

constexpr const char* Radslut = "\r\n";

// Nearest whole number, halves to the even neighbour.
std::string Avrundat(double x) {
    // Infinity and NaN have no integer value and converting them would be undefined, so they are
    // written as text by FormatG. Finite values such as 62.5 and 63.5 become 62 and 64.
    if (!std::isfinite(x)) return FormatG(x, 7, '.');
    return std::to_string(static_cast<long long>(std::nearbyint(x)));
}

// At least 1, so that even an empty project gives one column, and at most the 8 segments the
// record has room for.
int AntalDelstrackor(const ProjektRec& p) { return std::clamp(p.AntalDelstrackor, 1, 8); }
int AntalTag(const ProjektRec& p) { return std::clamp(p.AntalTag, 1, 6); }
// Tracks in use: the track of the last segment.
int AntalSpar(const ProjektRec& p) { return std::clamp(p.Spar[AntalDelstrackor(p)], 1, 8); }

// One block of the results: its heading, the free-field line and the lines
// of the other result rows; kolumn picks the block's value from a row.
void Block(std::string& t, const char* rubrik, const Helberakning& k, float ResultatRad::*kolumn) {
    t += rubrik;
    t += "\tdBA";
    t += Radslut;
    // The free-field row gets a label without its unit, since the block's heading already carries
    // dBA; other rows keep the label made by the calculation.
    for (const ResultatRad& r : k.rader)
        t += (r.slag == ResultatRad::Slag::Frifalt ? std::string("Frifältsvärde") : r.etikett) + "\t" +
             Avrundat(r.*kolumn) + Radslut;
}

// Only exactly 1 and 0 have names of their own; a value between them is written as a percentage,
// 0.5 as "Porös 50%".
std::string MarkText(double x, char decimal) {
    if (x == 1) return "Porös";
    if (x == 0) return "Hård";
    return "Porös " + ExportG7(x * 100, decimal) + "%";
}

}  // namespace

std::string TagetsTypnamn(const ProjektRec& p, int u) {
    TagTypRec typ{};
    // The catalogue lookup throws for an unknown type. Catching it here lets the rest of the
    // export be written with an empty name.
    try {
        HamtaTagTyp(p.Nationalitet[u], p.TagTyp[u], typ);
    } catch (const std::exception&) {
        return {};
    }
    return std::string(typ.Namn);
}

std::string TagetsSpar(const ProjektRec& p, int u, int spar) {
    std::string lista;
    for (int k = 1; k <= spar; ++k)
        if (p.SparKoppling[u][k]) {
            if (!lista.empty()) lista += ",";
            lista += std::to_string(k);
        }
    return lista;
}

std::string ExportG7(double x, char decimal) { return FormatG(x, 7, decimal); }
std::string ExportF1(double x, char decimal) { return FormatFast(x, 4, 1, decimal); }

std::string ExportResultat(const Helberakning& k) {
    std::string t = "RESULTAT";
    t += Radslut;
    Block(t, "Ekvivalentnivå", k, &ResultatRad::ekv);
    t += Radslut;
    Block(t, "Maxnivå", k, &ResultatRad::max);
    // More than three result columns means that the calculation has levels for simultaneous
    // trains; otherwise neither the block nor its empty line is written.
    if (k.kolumner() > 3) {
        t += Radslut;
        Block(t, "Maxnivå vid samv. tåg/spår", k, &ResultatRad::maxSamv);
    }
    return t;
}

std::string ExportHojder(const Helberakning& k, char decimal) {
    if (k.hojder.empty()) return {};
    const NivaPerHojd tabell = HojdTabell(k);
    std::string t = Radslut;
    t += "Nivå per mottagarhöjd";
    t += Radslut;
    // The tab stands between headings, so the first one gets none and lines up with the height
    // that opens each line below.
    for (std::size_t i = 0; i < tabell.rubriker.size(); ++i) t += (i ? "\t" : "") + tabell.rubriker[i];
    t += Radslut;
    for (const NivaPerHojd::Rad& rad : tabell.rader) {
        t += HojdText(rad.hojd, decimal);
        // The reason takes the cell right after the height, ahead of whatever values the row
        // holds.
        if (!rad.beraknad) t += "\t" + rad.fel;
        for (const std::string& v : rad.varden) t += "\t" + v;
        t += Radslut;
    }
    return t;
}

std::string ExportTagdata(const ProjektRec& p) {
    const int n = AntalTag(p);
    std::string t = "TÅGDATA";
    t += Radslut;
    // Unlike the helper in ExportStrackdata, this one adds no tab: the value function supplies it,
    // which lets a row leave out a cell together with its tab.
    auto rad = [&](const char* etikett, auto varde) {
        t += etikett;
        for (int u = 1; u <= n; ++u) t += varde(u);
        t += Radslut;
    };
    auto heltal = [](auto x) { return "\t" + std::to_string(x); };
    rad("Tåg nr:", [&](int u) { return heltal(u); });
    rad("Tåglängd (m/dygn)", [&](int u) { return heltal(p.TagLangd[u]); });
    rad("Maximal tåglängd (m)", [&](int u) { return heltal(p.MaxTagLangd[u]); });
    rad("Hastighet (km/h)", [&](int u) { return heltal(p.Hastighet[u]); });
    rad("Tågtyp", [&](int u) { return "\t" + TagetsTypnamn(p, u); });
    // Neither tab nor name for a nationality outside the list.
    rad("Nationalitet", [&](int u) -> std::string {
        const auto namn = NationalitetEtikett(p.Nationalitet[u]);
        return namn.empty() ? std::string() : "\t" + std::string(namn);
    });
    const int spar = AntalSpar(p);
    // Here the tab follows each value instead of preceding it, and the label brings the first one.
    // Trains on tracks 1,3 and 2 give the label, a tab, "1,3", a tab, "2" and a closing tab.
    rad("Spår\t", [&](int u) { return TagetsSpar(p, u, spar) + "\t"; });
    return t;
}

std::string ExportStrackdata(const ProjektRec& p, const BerakningsTillstand& bt, char decimal) {
    const int n = AntalDelstrackor(p);
    // One segment of a kind is enough to bring in the rows for that kind, so all segments are
    // looked through before the first line is written.
    bool krokt = false, tvarsektion = false, skarm = false;
    for (int s = 1; s <= n; ++s) {
        krokt = krokt || p.StrackForm[s] != 0;
        tvarsektion = tvarsektion || p.Tvarsektion[s] != 0;
        skarm = skarm || p.SkarmTyp[s] != 0;
    }
    // Fills the cell of a segment that a row does not apply to, so that the values after it stay
    // in their own columns.
    const std::string ejTillamplig = "---";
    auto g7 = [&](double x) { return ExportG7(x, decimal); };
    auto f1 = [&](double x) { return ExportF1(x, decimal); };

    std::string t = "STRÄCKDATA";
    t += Radslut;
    // One line: its label, then a tab and the value of each segment.
    auto rad = [&](const char* etikett, auto varde) {
        t += etikett;
        // The conversion to string lets a row's function return either a literal or a string.
        for (int s = 1; s <= n; ++s) t += "\t" + std::string(varde(s));
        t += Radslut;
    };
    auto rakt = [&](int s) { return p.StrackForm[s] == 0; };
    auto medSkarm = [&](int s, double x) { return p.SkarmTyp[s] != 0 ? f1(x) : ejTillamplig; };

    rad("Delsträcka:", [&](int s) { return std::to_string(s); });
    rad("Spår", [&](int s) { return std::to_string(p.Spar[s]); });
    rad("Ordning inom spåret", [&](int s) { return std::to_string(p.Ordning[s]); });
    rad("Form", [&](int s) { return std::string(FormEtikett(p.StrackForm[s], Etikettform::Export)); });
    // The apostrophe is the usual spreadsheet mark for text; without it a range such as 1 - 5
    // could be read as a date. The angles -45 and 45 give '-45 - 45.
    rad("Vinkelområde (grader)",
        [&](int s) { return "'" + g7(p.VinkelFran[s]) + " - " + g7(p.VinkelTill[s]); });
    rad("Vinkelrätt Mottagaravstånd (m)",
        [&](int s) { return rakt(s) ? g7(p.VinkelrattAvstand[s]) : ejTillamplig; });
    // Curved segments are described by two distances and a radius, straight ones by the normal
    // distance above, so each segment has dashes in one of the two groups.
    if (krokt) {
        rad("Mottagaravstånd startpunkt (m)",
            [&](int s) { return rakt(s) ? ejTillamplig : g7(p.AvstandStart[s]); });
        rad("Mottagaravstånd slutpunkt (m)", [&](int s) { return rakt(s) ? ejTillamplig : g7(p.AvstandSlut[s]); });
        rad("Radie (m)", [&](int s) { return rakt(s) ? ejTillamplig : g7(p.Radie[s]); });
    }
    rad("Marktyp källdel", [&](int s) { return MarkText(p.MarkKalla[s], decimal); });
    rad("Marktyp mottagardel", [&](int s) { return MarkText(p.MarkMottagare[s], decimal); });
    rad("Marktyp mellandel", [&](int s) { return MarkText(p.MarkMellan[s], decimal); });
    rad("Bankorrektion", [&](int s) { return std::string(BankEtikett(p.Bankorrektion[s], Etikettform::Export)); });
    rad("Växel/Korsning", [&](int s) { return p.Vaxel[s] != 0 ? "Ja" : "Nej"; });
    t += Radslut;
    rad("Tvärsektion", [&](int s) { return p.Tvarsektion[s] != 0 ? "Ja" : "Nej"; });
    // When no segment has a cross-section an empty line takes the place of the height row, so the
    // number of lines is the same either way. The rows for curves and screens are left out
    // altogether instead.
    if (tvarsektion)
        rad("Mottagarhöjd över marken (m)",
            [&](int s) { return p.Tvarsektion[s] != 0 ? f1(p.MottagarHojd[s]) : ejTillamplig; });
    else
        t += Radslut;

    // Skärm: a type outside 0..2 adds nothing to the line, not even its tab.
    t += "Skärm";
    for (int s = 1; s <= n; ++s)
        if (const auto typ = SkarmEtikett(p.SkarmTyp[s], Etikettform::Export); !typ.empty()) t += "\t" + std::string(typ);
    t += Radslut;
    if (skarm) {
        rad("Avstånd spårmitt-skärm (m)", [&](int s) { return medSkarm(s, p.SkarmAvst[s]); });
        rad("Skärmkrönets höjd över marken (m)", [&](int s) { return medSkarm(s, p.SkarmKronHojd[s]); });
        rad("Spårhöjd (m)", [&](int s) { return medSkarm(s, p.SparHojd[s]); });
        rad("Skärmhöjd (m)", [&](int s) { return medSkarm(s, p.SkarmMarkHojd[s]); });
        rad("Mottagarhöjd (m)", [&](int s) { return medSkarm(s, p.MottagarMarkHojd[s]); });
        // Both limits go into one cell, 1.2 and 3.4 as "[1.2 - 3.4]" with a point as decimal
        // separator.
        auto intervall = [&](int s, double a, double b) {
            return p.SkarmTyp[s] != 0 ? "[" + f1(a) + " - " + f1(b) + "]" : ejTillamplig;
        };
        rad("Skärmeffekt ekvivalentnivå (m)",
            [&](int s) { return intervall(s, p.SkarmEffektEkvMin[s], p.SkarmEffektEkvMax[s]); });
        rad("Skärmeffekt maxnivå (m)",
            [&](int s) { return intervall(s, p.SkarmEffektMaxMin[s], p.SkarmEffektMaxMax[s]); });
    }
    t += Radslut;
    // The last two rows are results from bt; everything above them is input or derived values from
    // p.
    rad("Totalt ekvivalentnivå (dBA)", [&](int s) { return f1(bt.DelResEkv[s]); });
    rad("Totalt maxnivå (dBA)", [&](int s) { return f1(bt.DelResMax[s]); });
    return t;
}

}  // namespace skenbrus
