/*
 * Looks for the first reason to refuse a project record and returns it as a Swedish sentence, with
 * the record key and, where the field has one, its table cell. The structural pass tests counts,
 * text lengths, codes and finiteness. The range pass runs the structural pass first, because its
 * loops then use those counts as bounds. Single typed values go through the same row limits as
 * stored ones, so a number accepted on entry meets the same bounds later. The record is only read,
 * and an empty result means that no test objected.
 */
#include "core/Vardekontroll.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "core/Katalogstorlek.h"
#include "core/Tal.h"

namespace skenbrus {

namespace {

using Fel = std::optional<Vardefelet>;

// Without falt the fault carries no table cell, which is how fields outside the train and segment
// tables are reported.
Fel fel(std::string text, std::string nyckel, std::optional<Falt> falt = std::nullopt) {
    return Vardefelet{std::move(text), std::move(nyckel), falt};
}

// Built up in the order of the record's dimensions: "BPTyp" + index(1) + index(12) gives
// "BPTyp[1][12]".
std::string index(int i) { return "[" + std::to_string(i) + "]"; }

std::string delstracka(int s) { return "Delsträcka " + std::to_string(s) + ": "; }

// Starts with a blank because it is appended straight to a label.
const char* const EjTal = " är inte ett giltigt tal.";

// A length of exactly N still passes; only a stored length above the field's own size is refused.
template <int N>
Fel text(const PText<N>& t, const char* etikett, const char* nyckel) {
    if (t.langd <= N) return std::nullopt;
    return fel(std::string(etikett) + ": texten är längre än " + std::to_string(N) + " tecken.", nyckel);
}

// A number of the record and what names it.
struct Tal {
    float varde;
    // Null exactly where rad is not 0: the label then comes from the row of the segment table.
    const char* etikett;
    // Without indexes; inside the segment loops the segment number is appended when the message is
    // built.
    const char* nyckel;
    int rad;  // row of the segment table; 0 for none
};

}  // namespace

// Stops at the first fault, so the order of the tests decides which message is given when several
// fields are wrong. The checks on single fields come before those repeated for each train and
// segment.
std::optional<Vardefelet> ForstaStrukturfel(const ProjektRec& p, std::optional<bool> inneniva) {
    // Both counts are settled first, because the loops over trains and segments below run up to
    // them.
    if (p.AntalTag < 1 || p.AntalTag > 6) return fel("Antal tåg måste vara mellan 1 och 6.", "AntalTag");
    if (p.AntalDelstrackor < 1 || p.AntalDelstrackor > 8)
        return fel("Antal delsträckor måste vara mellan 1 och 8.", "AntalDelstrackor");

    if (auto f = text(p.Objekt, "Objekt", "Objekt")) return f;
    if (auto f = text(p.Beskrivning, "Beskrivning", "Beskrivning")) return f;
    if (auto f = text(p.Handlaggare, "Handläggare", "Handlaggare")) return f;
    if (auto f = text(p.SenasteUppdatering, "Senaste uppdatering", "SenasteUppdatering")) return f;
    // Every point kind, used or not: reading a project looks at all of them.
    for (int s = 1; s <= 8; ++s)
        for (int q = 1; q <= 33; ++q)
            if (p.BPTyp[s][q].langd > 2)
                return fel(delstracka(s) + "Punkttypen för punkt " + std::to_string(q) +
                               " i tvärsektionen är längre än 2 tecken.",
                           "BPTyp" + index(s) + index(q));

    // Only NaN and infinity are refused here, so zero and negative numbers pass. Of these three,
    // the facade distance alone gets a range test in ForstaVardefel.
    for (const Tal& t : {Tal{p.Fonsteryta, "Fönsteryta (m2)", "Fonsteryta", 0},
                         Tal{p.Ljudabsorption, "Ljudabsorption i rummet (m2)", "Ljudabsorption", 0},
                         Tal{p.FasadAvstand, "Avstånd till fasad (m)", "FasadAvstand", 0}})
        if (!std::isfinite(t.varde)) return fel(std::string(t.etikett) + EjTal, t.nyckel);
    // The facade insulation of a room without absorption or window area is
    // not finite; such a value is harmless until the indoor level is chosen,
    // and choosing it computes the value anew.
    if (inneniva.value_or(p.InnenivaVald == 1) && !std::isfinite(p.Fasadisolering))
        return fel(FasadisoleringFelText, "Fasadisolering");
    // The receiver height of segment 1 is copied to every segment after a read.
    if (!std::isfinite(p.MottagarHojd[1]))
        return fel(std::string("Mottagarens höjd över marken (m)") + EjTal, "MottagarHojd[1]");

    // Only trains in use are judged; what lies beyond AntalTag does not matter. ForstaVardefel
    // relies on this test when it passes the code on to AntalTagTyper.
    for (int t = 1; t <= p.AntalTag; ++t)
        if (p.Nationalitet[t] < 0 || p.Nationalitet[t] > 2)
            return fel("Tåg " + std::to_string(t) + ": " + TagRadEtikett(5) +
                           " måste vara 0 (norskt), 1 (svenskt) eller 2 (finskt).",
                       "Nationalitet" + index(t), Falt{Falt::Tabell::Tag, 5, t});

    // Segments beyond AntalDelstrackor are skipped, so leftovers in unused ones do not stop a
    // project, apart from the point types tested above for all eight.
    for (int s = 1; s <= p.AntalDelstrackor; ++s) {
        const Falt::Tabell D = Falt::Tabell::Delstracka;
        // A code field whose permitted values run from 0 to max. With rad 0 the field has no row
        // in the segment table, so the message uses a fixed word and the fault has no cell.
        struct Kod {
            int varde, max, rad;
            const char* nyckel;
            const char* lista;
        };
        for (const Kod& k : {Kod{p.StrackForm[s], 2, 3, "StrackForm", "0 (rak), 1 (konvex) eller 2 (konkav)"},
                             Kod{p.SkarmTyp[s], 2, 0, "SkarmTyp",
                                 "0 (ingen), 1 (absorberande) eller 2 (reflekterande)"},
                             Kod{p.Bankorrektion[s], 3, 13, "Bankorrektion",
                                 "0 (nej), 1 (skarvar), 2 (bro utan ballast) eller 3 (bro med ballast)"}}) {
            if (k.varde >= 0 && k.varde <= k.max) continue;
            const std::string etikett = k.rad != 0 ? DelstrackaRadEtikett(k.rad) : "Skärm";
            std::optional<Falt> falt;
            if (k.rad != 0) falt = Falt{D, k.rad, s};
            return fel(delstracka(s) + etikett + " måste vara " + k.lista + ".", k.nyckel + index(s), falt);
        }
        // Only the span is tested here; whether the tracks follow each other in sequence is left
        // to ForstaVardefel.
        if (p.Spar[s] < 1 || p.Spar[s] > 4)
            return fel(delstracka(s) + DelstrackaRadEtikett(1) + " måste vara mellan 1 och 4.",
                       "Spar" + index(s), Falt{D, 1, s});
        // Must precede the loop over the profile points below, which uses the count as its bound.
        // Two points is the least that gives a profile both a first and a last point.
        if (p.BPAntal[s] < 2 || p.BPAntal[s] > 33)
            return fel(delstracka(s) + "Tvärsektionen måste ha mellan 2 och 33 punkter.", "BPAntal" + index(s));
        // Tested whatever the form of the segment and whether or not it has a screen. An infinite
        // radius on a straight segment is therefore refused here, although the range pass ignores
        // that radius.
        const Tal tal[] = {
            {p.VinkelrattAvstand[s], nullptr, "VinkelrattAvstand", 6},
            {p.AvstandStart[s], nullptr, "AvstandStart", 7},
            {p.AvstandSlut[s], nullptr, "AvstandSlut", 8},
            {p.Radie[s], nullptr, "Radie", 9},
            {p.MarkKalla[s], nullptr, "MarkKalla", 10},
            {p.MarkMottagare[s], nullptr, "MarkMottagare", 11},
            {p.MarkMellan[s], nullptr, "MarkMellan", 12},
            {p.MottagarHojd[s], "Mottagarens höjd över marken (m)", "MottagarHojd", 0},
            {p.SparHojd[s], "Markhöjd vid spårmitt (m)", "SparHojd", 0},
            {p.MottagarMarkHojd[s], "Markhöjd vid mottagaren (m)", "MottagarMarkHojd", 0},
            {p.SkarmAvst[s], "Avstånd spårmitt-skärm (m)", "SkarmAvst", 0},
            {p.SkarmKronHojd[s], "Skärmkrönets höjd över mark (m)", "SkarmKronHojd", 0},
            {p.SkarmMarkHojd[s], "Markhöjd vid skärm (m)", "SkarmMarkHojd", 0},
            {p.SkarmEffektEkvMin[s], "Effektiv skärmhöjd för ekvivalentnivån (första värdet)",
             "SkarmEffektEkvMin", 0},
            {p.SkarmEffektEkvMax[s], "Effektiv skärmhöjd för ekvivalentnivån (andra värdet)",
             "SkarmEffektEkvMax", 0},
            {p.SkarmEffektMaxMin[s], "Effektiv skärmhöjd för maxnivån (första värdet)",
             "SkarmEffektMaxMin", 0},
            {p.SkarmEffektMaxMax[s], "Effektiv skärmhöjd för maxnivån (andra värdet)",
             "SkarmEffektMaxMax", 0},
        };
        for (const Tal& t : tal) {
            if (std::isfinite(t.varde)) continue;
            // The row must decide which label is used: etikett is null for entries with a row, and
            // a string may not be built from null.
            const std::string etikett = t.rad != 0 ? DelstrackaRadEtikett(t.rad) : t.etikett;
            std::optional<Falt> falt;
            if (t.rad != 0) falt = Falt{D, t.rad, s};
            return fel(delstracka(s) + etikett + EjTal, t.nyckel + index(s), falt);
        }
        // Distances and heights matter only for points in use, unlike the point types, which are
        // tested for all 33.
        for (int q = 1; q <= p.BPAntal[s]; ++q) {
            const std::string punkt = " för punkt " + std::to_string(q) + " i tvärsektionen";
            if (!std::isfinite(p.BPAvst[s][q]))
                return fel(delstracka(s) + "Avstånd" + punkt + EjTal, "BPAvst" + index(s) + index(q));
            if (!std::isfinite(p.BPHojd[s][q]))
                return fel(delstracka(s) + "Markhöjd" + punkt + EjTal, "BPHojd" + index(s) + index(q));
        }
    }
    return std::nullopt;
}

namespace {

// A bound as the messages show it: whole numbers without decimals, others
// with one decimal and the decimal separator d.
std::string talText(double x, char d) {
    char buf[32];
    // With d as a comma, 0.1 becomes "0,1" and -1000 becomes "-1000".
    if (x == std::floor(x))
        std::snprintf(buf, sizeof buf, "%.0f", x);
    else
        std::snprintf(buf, sizeof buf, "%.1f", x);
    std::string t = buf;
    for (char& c : t)
        if (c == '.') c = d;
    return t;
}

// The tail of a message, to follow a label directly: mellan(0.1, 1000, ',') gives " måste vara
// mellan 0,1 och 1000.".
std::string mellan(double min, double max, char d) {
    return " måste vara mellan " + talText(min, d) + " och " + talText(max, d) + ".";
}

// Both ends belong to the range. The test is written as a negation so that NaN, for which every
// comparison is false, counts as outside; v < min || v > max would let it through.
bool utanfor(double v, double min, double max) { return !(v >= min && v <= max); }

// Whole-number fields of a train (rows 1 to 3); 0 means not given.
struct TagGrans {
    // Both ends are permitted values. The segment rows use the same pair.
    double min, max;
};
// A row without a range gives nothing, and KontrolleraTagVarde then accepts the value unjudged.
// The train type in row 4 is one such row; ForstaVardefel tests it against its list instead.
std::optional<TagGrans> tagGrans(int rad) {
    switch (rad) {
        case 1: return TagGrans{0, grans::TagLangdMax};
        case 2: return TagGrans{1, grans::MaxTagLangdMax};
        case 3: return TagGrans{1, grans::HastighetMax};
        default: return std::nullopt;
    }
}

// The three distance rows share one range. Angles and ground factors are not found here, because 0
// is a real value for them and must not be read as "not given"; ForstaVardefel judges them itself.
std::optional<TagGrans> delstrackaGrans(int rad) {
    switch (rad) {
        case 6:
        case 7:
        case 8: return TagGrans{grans::AvstandMin, grans::AvstandMax};
        case 9: return TagGrans{grans::RadieMin, grans::RadieMax};
        default: return std::nullopt;
    }
}

std::string tag(int t) { return "Tåg " + std::to_string(t) + ": "; }

}  // namespace

// The exemption for 0 has to come before the range test, since rows 2 and 3 start at 1. In row 3 a
// speed of 0 passes, while 600 and -5 are both refused with the bounds 1 and 500.
std::optional<std::string> KontrolleraTagVarde(int rad, int t, double v, char d) {
    const auto g = tagGrans(rad);
    if (!g || v == 0) return std::nullopt;
    if (utanfor(v, g->min, g->max)) return tag(t) + TagRadEtikett(rad) + mellan(g->min, g->max, d);
    return std::nullopt;
}

// Works as for trains: in row 6 a distance of 0 passes as not given, but 0.5 is refused because
// the range starts at 1. NaN is not equal to 0 and falls outside the range, so it is refused too.
std::optional<std::string> KontrolleraDelstrackaVarde(int rad, int s, double v, char d) {
    const auto g = delstrackaGrans(rad);
    if (!g || v == 0) return std::nullopt;
    if (utanfor(v, g->min, g->max)) return delstracka(s) + DelstrackaRadEtikett(rad) + mellan(g->min, g->max, d);
    return std::nullopt;
}

// The structural pass must come first, because the code below trusts AntalTag, AntalDelstrackor,
// BPAntal and the nationality codes. After it come the trains, the facade and the segments, and
// the first fault ends the search.
std::optional<Vardefelet> ForstaVardefel(const ProjektRec& p, std::optional<bool> inneniva, char d) {
    if (auto f = ForstaStrukturfel(p, inneniva)) return f;
    const Falt::Tabell T = Falt::Tabell::Tag;
    const Falt::Tabell D = Falt::Tabell::Delstracka;

    // Entry 0 is a filler, here and in varden below, so that the row number picks both the value
    // and its key.
    const char* const TagNyckel[] = {"", "TagLangd", "MaxTagLangd", "Hastighet"};
    for (int t = 1; t <= p.AntalTag; ++t) {
        const int varden[] = {0, p.TagLangd[t], p.MaxTagLangd[t], p.Hastighet[t]};
        for (int rad = 1; rad <= 3; ++rad)
            if (auto m = KontrolleraTagVarde(rad, t, varden[rad], d))
                return fel(*m, TagNyckel[rad] + index(t), Falt{T, rad, t});
        // Types count from 0 and the length of the list depends on the nationality, so a type
        // accepted for one nationality may be refused after a change to another.
        if (p.TagTyp[t] < 0 || p.TagTyp[t] >= AntalTagTyper(p.Nationalitet[t]))
            return fel(tag(t) + TagRadEtikett(4) + " finns inte i tågtyplistan för nationaliteten.",
                       "TagTyp" + index(t), Falt{T, 4, t});
    }

    if (utanfor(p.FasadAvstand, 0, grans::FasadAvstandMax))
        return fel(std::string("Avstånd till fasad (m)") + mellan(0, grans::FasadAvstandMax, d), "FasadAvstand");
    // The caller's choice goes before the one stored in the record. The structural pass used the
    // same condition, so the value is known to be finite here.
    if (inneniva.value_or(p.InnenivaVald == 1) &&
        utanfor(p.Fasadisolering, grans::FasadisoleringMin, grans::FasadisoleringMax))
        return fel(std::string("Fasadisoleringen (dB)") + mellan(grans::FasadisoleringMin, grans::FasadisoleringMax, d),
                   "Fasadisolering");

    for (int s = 1; s <= p.AntalDelstrackor; ++s) {
        // The track numbering: the first segment on track 1, each next one on
        // the track of the segment before or the next track, and the order
        // counting the segments of a track in turn.
        const int forraSpar = s == 1 ? 1 : p.Spar[s - 1];
        // After tracks 1, 1, 2 the next segment may be on track 2 or 3. Track 1 would go back and
        // track 4 would skip one, so both are refused.
        if (s == 1 ? p.Spar[s] != 1 : (p.Spar[s] != forraSpar && p.Spar[s] != forraSpar + 1))
            return fel(delstracka(s) + DelstrackaRadEtikett(1) +
                           (s == 1 ? std::string(" måste vara 1.")
                                   : " måste vara " + std::to_string(forraSpar) + " eller " +
                                         std::to_string(forraSpar + 1) +
                                         ": spåren numreras i följd från 1."),
                       "Spar" + index(s), Falt{D, 1, s});
        // Tracks 1, 1, 2, 2, 2 call for the orders 1, 2, 1, 2, 3. The order of the segment before
        // was checked in the previous turn of the loop, so it can be counted on from.
        const int ordning = s > 1 && p.Spar[s] == p.Spar[s - 1] ? p.Ordning[s - 1] + 1 : 1;
        if (p.Ordning[s] != ordning)
            return fel(delstracka(s) + DelstrackaRadEtikett(2) + " måste vara " + std::to_string(ordning) + ".",
                       "Ordning" + index(s), Falt{D, 2, s});

        // The order of the two angles is a rule of the segment table, judged
        // with its own messages before a calculation; here only the range.
        for (const Tal& v : {Tal{static_cast<float>(p.VinkelFran[s]), nullptr, "VinkelFran", 4},
                             Tal{static_cast<float>(p.VinkelTill[s]), nullptr, "VinkelTill", 5}})
            if (utanfor(v.varde, 0, 180))
                return fel(delstracka(s) + DelstrackaRadEtikett(v.rad) + mellan(0, 180, d), v.nyckel + index(s),
                           Falt{D, v.rad, s});

        struct Rad {
            int rad;
            float varde;
            const char* nyckel;
        };
        // A straight segment uses the perpendicular distance, the curved forms the two end
        // distances and the radius. Fields the form does not use are passed on as 0, which the row
        // check lets through, so a leftover radius of 5 on a straight segment does no harm.
        const bool rak = p.StrackForm[s] == 0;
        for (const Rad& r : {Rad{6, rak ? p.VinkelrattAvstand[s] : 0.0f, "VinkelrattAvstand"},
                             Rad{7, rak ? 0.0f : p.AvstandStart[s], "AvstandStart"},
                             Rad{8, rak ? 0.0f : p.AvstandSlut[s], "AvstandSlut"},
                             Rad{9, rak ? 0.0f : p.Radie[s], "Radie"}})
            if (auto m = KontrolleraDelstrackaVarde(r.rad, s, r.varde, d))
                return fel(*m, r.nyckel + index(s), Falt{D, r.rad, s});
        // 0 stands for hard ground here, not for a missing value, so there is no exemption to
        // make.
        for (const Rad& r : {Rad{10, p.MarkKalla[s], "MarkKalla"}, Rad{11, p.MarkMottagare[s], "MarkMottagare"},
                             Rad{12, p.MarkMellan[s], "MarkMellan"}})
            if (utanfor(r.varde, 0, 1))
                return fel(delstracka(s) + DelstrackaRadEtikett(r.rad) +
                               " måste vara mellan 0 (hård) och 1 (porös).",
                           r.nyckel + index(s), Falt{D, r.rad, s});

        // A height of 0 is refused, as there is no "not given" for this field. A stored 0.1
        // passes: in single precision it is slightly more than the bound of 0.1.
        if (utanfor(p.MottagarHojd[s], grans::MottagarHojdMin, grans::HojdMax))
            return fel(delstracka(s) + "Mottagarens höjd över marken (m)" + mellan(grans::MottagarHojdMin, grans::HojdMax, d),
                       "MottagarHojd" + index(s));
        // Ground levels may be negative, so the range is symmetric around 0.
        const Tal hojder[] = {{p.SparHojd[s], "Markhöjd vid spårmitt (m)", "SparHojd", 0},
                              {p.MottagarMarkHojd[s], "Markhöjd vid mottagaren (m)", "MottagarMarkHojd", 0}};
        for (const Tal& h : hojder)
            if (utanfor(h.varde, -grans::HojdMax, grans::HojdMax))
                return fel(delstracka(s) + h.etikett + mellan(-grans::HojdMax, grans::HojdMax, d), h.nyckel + index(s));

        const int n = p.BPAntal[s];
        for (int q = 1; q <= n; ++q) {
            const std::string punkt = " för punkt " + std::to_string(q) + " i tvärsektionen";
            // Profile distances may be 0, unlike the distances in rows 6 to 8, whose range starts
            // at 1.
            if (utanfor(p.BPAvst[s][q], 0, grans::AvstandMax))
                return fel(delstracka(s) + "Avståndet" + punkt + mellan(0, grans::AvstandMax, d),
                           "BPAvst" + index(s) + index(q));
            if (utanfor(p.BPHojd[s][q], -grans::HojdMax, grans::HojdMax))
                return fel(delstracka(s) + "Markhöjden" + punkt + mellan(-grans::HojdMax, grans::HojdMax, d),
                           "BPHojd" + index(s) + index(q));
        }
        // Without a screen its numbers are not judged, so leftovers from a removed one do not
        // block a calculation.
        if (p.SkarmTyp[s] > 0) {
            // The calculation puts the last point at the receiver distance.
            const float mottagare = rak ? p.VinkelrattAvstand[s] : p.AvstandStart[s];
            // A receiver distance of 0 is not given yet, so the last stored point then marks the
            // far end. With a first point at 0, a last point at 48 and a receiver at 50, a screen
            // at 49 is accepted and one at 50 is not.
            const float forsta = p.BPAvst[s][1], sista = mottagare != 0 ? mottagare : p.BPAvst[s][n];
            if (!(p.SkarmAvst[s] > forsta && p.SkarmAvst[s] < sista))
                return fel(delstracka(s) + "Avstånd spårmitt-skärm (m) måste ligga mellan tvärsektionens första och "
                                           "sista punkt (" + talText(AvrundaTiondel(forsta), d) + " och " +
                               talText(AvrundaTiondel(sista), d) + " m).",
                           "SkarmAvst" + index(s));
            if (utanfor(p.SkarmKronHojd[s], 0, grans::SkarmHojdMax))
                return fel(delstracka(s) + "Skärmkrönets höjd över mark (m)" + mellan(0, grans::SkarmHojdMax, d),
                           "SkarmKronHojd" + index(s));
            if (utanfor(p.SkarmMarkHojd[s], -grans::HojdMax, grans::HojdMax))
                return fel(delstracka(s) + "Markhöjd vid skärm (m)" + mellan(-grans::HojdMax, grans::HojdMax, d),
                           "SkarmMarkHojd" + index(s));
        }
    }
    return std::nullopt;
}

// The wide test on the double comes first, because converting a number too large for single
// precision is undefined; it also stops NaN. The rounded value then decides: 1000.00001 becomes
// 1000 and is accepted.
std::optional<std::string> KontrolleraMottagarHojd(double h, char d) {
    // The record holds the height in single precision; that is what is judged.
    if (!(h >= 0 && h <= 2 * grans::HojdMax) || utanfor(static_cast<float>(h), grans::MottagarHojdMin, grans::HojdMax))
        return "Mottagarens höjd över marken (m)" + mellan(grans::MottagarHojdMin, grans::HojdMax, d);
    return std::nullopt;
}

// A crest height of 0 is accepted. The value is judged after rounding to single precision, so
// 100.000001 counts as 100 and passes.
std::optional<std::string> KontrolleraSkarmKronHojd(double h, char d) {
    if (utanfor(static_cast<float>(h), 0, grans::SkarmHojdMax))
        return "Skärmkrönets höjd över mark (m)" + mellan(0, grans::SkarmHojdMax, d);
    return std::nullopt;
}

std::optional<std::string> Vardefel(const ProjektRec& p, std::optional<bool> inneniva, char d) {
    // Only the sentence is kept; the key and the cell are dropped. The fault is a local about to
    // disappear, so its text can be moved out.
    if (auto f = ForstaVardefel(p, inneniva, d)) return std::move(f->text);
    return std::nullopt;
}

}  // namespace skenbrus
