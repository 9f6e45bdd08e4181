/*
 * Finds missing input and contradictory segment values in a project record, and derives the
 * segment step from the receiver distances. Komplett takes zero as not filled in and collects the
 * cells concerned, while the Kontrollera rules for a single value judge it against what the record
 * already holds. ForstaDelstrackaFel runs those rules over the stored segments, and
 * KontrolleraDelstrackor passes on only its text.
 */
#include "core/Komplett.h"

#include <algorithm>
#include <utility>

#include "core/Tal.h"

namespace skenbrus {

KomplettResultat Komplett(const ProjektRec& p) {
    KomplettResultat r;
    // Clearing komplett also ends the search, since both loops test it before they go on to the
    // next train or segment.
    auto saknas = [&](Falt::Tabell t, int rad, int kolumn) {
        r.komplett = false;
        r.saknade.push_back({t, rad, kolumn});
    };
    const int antalTag = std::clamp(p.AntalTag, 0, 6);
    const int antalDel = std::clamp(p.AntalDelstrackor, 0, 8);
    // The last segment's track number bounds the tracks searched for each train. Without segments
    // it is 0, so a train with its first three rows filled in is still reported at row 6.
    const int sistaSpar = antalDel >= 1 ? std::clamp(p.Spar[antalDel], 0, 8) : 0;

    for (int t = 1; r.komplett && t <= antalTag; ++t) {
        if (p.TagLangd[t] == 0) saknas(Falt::Tabell::Tag, 1, t);
        if (p.MaxTagLangd[t] == 0) saknas(Falt::Tabell::Tag, 2, t);
        if (p.Hastighet[t] == 0) saknas(Falt::Tabell::Tag, 3, t);
        if (r.komplett) {
            bool nagot = false;
            for (int k = 1; k <= sistaSpar && !nagot; ++k) nagot = p.SparKoppling[t][k] != 0;
            if (!nagot) saknas(Falt::Tabell::Tag, 6, t);
        }
    }
    for (int s = 1; r.komplett && s <= antalDel; ++s) {
        // A straight segment needs only the perpendicular distance. For a curved one the else
        // chain reports just the first missing of radius, start and end distance.
        if (p.StrackForm[s] == 0) {
            if (p.VinkelrattAvstand[s] == 0) saknas(Falt::Tabell::Delstracka, 6, s);
        } else if (p.Radie[s] == 0) {
            saknas(Falt::Tabell::Delstracka, 9, s);
        } else if (p.AvstandStart[s] == 0) {
            saknas(Falt::Tabell::Delstracka, 7, s);
        } else if (p.AvstandSlut[s] == 0) {
            saknas(Falt::Tabell::Delstracka, 8, s);
        }
        if (r.komplett) {
            const int spar = std::clamp(p.Spar[s], 1, 8);
            bool nagot = false;
            for (int t = 1; t <= antalTag && !nagot; ++t) nagot = p.SparKoppling[t][spar] != 0;
            // Track k has row k + 5 in the train table: track 3 without a train points at row 8,
            // in the column of train 1.
            if (!nagot) saknas(Falt::Tabell::Tag, spar + 5, 1);
        }
        if (!r.komplett) r.delstracka = s;
    }
    return r;
}

std::string TagRadEtikett(int rad) {
    static const char* const etiketter[] = {
        "Tåglängd (m/dygn)", "Maximal tåglängd (m)", "Hastighet (km/h)", "Tågtyp", "Nationalitet",
        "Spår 1", "Spår 2", "Spår 3", "Spår 4"};
    return rad >= 1 && rad <= 9 ? etiketter[rad - 1] : std::string();
}

std::string DelstrackaRadEtikett(int rad) {
    static const char* const etiketter[] = {"Spår",
                                            "Sträckans ordning inom spåret",
                                            "Sträckform",
                                            "Vinkelområde från (grader)",
                                            "Vinkelområde till (grader)",
                                            "Vinkelrätt mottagaravstånd (m)",
                                            "Mottagaravstånd startpunkt (m)",
                                            "Mottagaravstånd slutpunkt (m)",
                                            "Radie (m)",
                                            "Marktyp källdel",
                                            "Marktyp mottagardel",
                                            "Marktyp mellandel",
                                            "Korrek. för spec. banförhållanden",
                                            "Växlar/Korsningar",
                                            "Tvärsektion (Ja/Nej)"};
    return rad >= 1 && rad <= 15 ? etiketter[rad - 1] : std::string();
}

std::optional<std::string> KontrolleraVinkelFran(const ProjektRec& p, int s, int v) {
    if (v < 0 || v > 179) return "Felaktigt värde (0-180) ...";
    // Equality is refused too: with VinkelTill 90 the highest value accepted is 89.
    if (v >= p.VinkelTill[s]) return "Felaktigt värde: får ej vara större än vinkelområde till ...";
    return std::nullopt;
}

std::optional<std::string> KontrolleraVinkelTill(const ProjektRec& p, int s, int v) {
    if (v < 1 || v > 180) return "Felaktigt värde: ej inom de tillåtna gränserna (0-180) ...";
    if (p.VinkelFran[s] >= v) return "Felaktigt värde: får ej vara mindre än vinkelområde från ...";
    return std::nullopt;
}

std::optional<std::string> KontrolleraVinkelrattAvstand(const ProjektRec& p, int s, float v) {
    // The distance must lie strictly beyond the point before the last: with BPAntal 5, point 4 is
    // compared. The clamp keeps that index between 1 and 32 whatever count is stored.
    const int n = std::clamp(p.BPAntal[s], 2, 33);
    if (v <= p.BPAvst[s][n - 1])
        return "Felaktigt värde: Någon brytpunkt/skärm har längre avstånd än mottagaren!";
    return std::nullopt;
}

std::optional<DelstrackaFel> ForstaDelstrackaFel(const ProjektRec& p) {
    const int antalDel = std::clamp(p.AntalDelstrackor, 0, 8);
    for (int s = 1; s <= antalDel; ++s) {
        auto fel = [&](int rad, const std::string& text) {
            return DelstrackaFel{
                "Delsträcka " + std::to_string(s) + ", " + DelstrackaRadEtikett(rad) + ": " + text,
                Falt{Falt::Tabell::Delstracka, rad, s}};
        };
        // A reversed pair such as 90 to 45 is caught here on row 4, so row 5 is reported only for
        // a VinkelTill above 180.
        if (auto m = KontrolleraVinkelFran(p, s, p.VinkelFran[s])) return fel(4, *m);
        if (auto m = KontrolleraVinkelTill(p, s, p.VinkelTill[s])) return fel(5, *m);
        if (p.StrackForm[s] == 0)
            if (auto m = KontrolleraVinkelrattAvstand(p, s, p.VinkelrattAvstand[s])) return fel(6, *m);
    }
    return std::nullopt;
}

std::optional<std::string> KontrolleraDelstrackor(const ProjektRec& p) {
    if (auto f = ForstaDelstrackaFel(p)) return std::move(f->text);
    return std::nullopt;
}

int SegmentLangdMax(const ProjektRec& p, int forra) {
    int max = forra;
    const int antalDel = std::clamp(p.AntalDelstrackor, 0, 8);
    for (int s = 1; s <= antalDel; ++s) {
        double d;
        if (p.StrackForm[s] == 0)
            d = p.VinkelrattAvstand[s];
        else
            d = p.AvstandStart[s] < p.AvstandSlut[s] ? p.AvstandStart[s] : p.AvstandSlut[s];
        if (d == 0) continue;
        const auto halva = Avrunda(d / 2);
        // Limiting the value before the cast keeps a huge distance from overflowing int.
        const int v = static_cast<int>(std::clamp<std::int64_t>(halva, -1000000000, 1000000000));
        // Segment 1 replaces forra even with a larger value. If its distance is 0 it is skipped
        // and forra stays as a ceiling: forra 2 and a distance of 10 on segment 2 give 2, not 5.
        if (s == 1 || v < max) max = v;
    }
    return max;
}

int SegmentLangdFranInstallning(const ProjektRec& p, int installning) {
    const int max = SegmentLangdMax(p);
    int v = installning;
    if (v > max) v = max;
    // The lower limit comes last so that it wins when the largest step is below 1: setting 5 with
    // largest step 0 gives 1.
    if (v < 1) v = 1;
    return v;
}

}  // namespace skenbrus
