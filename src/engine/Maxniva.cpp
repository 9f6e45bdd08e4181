/*
 * Finds the loudest train placement on each track and the energy sum of the track maxima. A driver
 * zeroes the maxima in the calculation state, runs the tracks and closes with the sum and any
 * warning. For each track the segment chain is built first, then every category running there
 * passes through windows, placements and levels, each step reading what the one before left in the
 * members or the state. Results kept by an earlier run can replace the work for a category or a
 * whole track. The parallel driver runs the same track code on one state copy per worker and
 * merges the copies afterwards.
 */
#include "engine/Maxniva.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "core/Tal.h"
#include "engine/Katalog.h"
#include "engine/Sparning.h"
#include "engine/Termer.h"

namespace skenbrus {

// The count is the track number of the last segment, so it holds only when the highest-numbered
// track comes last in the record. A segment count outside 1..8 gives 0 tracks, and the clamp to 4
// keeps later indexing inside the track arrays.
int MaxAntalSpar(const ProjektRec& p) {
    const int n = p.AntalDelstrackor;
    if (n < 1 || n > 8) return 0;
    return std::clamp(p.Spar[n], 0, 4);
}

// A count below 1 gives 0, and one above 4 is cut to the array's size.
double SamtidigNiva(const Falt1<double, 4>& sparResMax, int antalSpar) {
    double samv = 0;
    for (int t = 1; t <= std::min(antalSpar, 4); ++t)
        // A track without a train level is empty and adds nothing.
        if (sparResMax[t] != 0) samv = AndligSumma(samv, sparResMax[t]);
    return samv;
}

// Builds up to three raw intervals, clips them to the segment, then sorts and merges them. Across
// the normal with Start 40, Slut 100 and m 22 the parts 0..22, 18..41 and 78..101 become 0..41 and
// 78..101.
Lagerzoner Nabara(StrackLage lage, Stracka e, int narmast, int m) {
    int hi = 0;
    std::array<Intervall, 3> delar{};
    switch (lage) {
        case StrackLage::ForeNormalen:
        case StrackLage::EfterNormalen: {
            // Either end may be the nearer one, so the ends are ordered first. Each part reaches m
            // metres inwards and one metre past its end.
            const int lo = std::min(e.Start, e.Slut);
            hi = std::max(e.Start, e.Slut);
            delar = {{{lo - 1, lo + m}, {hi - m, hi + 1}, {}}};
            break;
        }
        case StrackLage::OverNormalen:
            hi = std::max(e.Start, e.Slut);
            delar = {{{0, m}, {e.Start - m, e.Start + 1}, {e.Slut - m, e.Slut + 1}}};
            break;
        case StrackLage::Kurva:
            hi = e.Slut;
            delar = {{{0, m}, {e.Slut - m, e.Slut + 1}, {narmast - m, narmast + m}}};
            break;
    }
    for (Intervall& d : delar) {
        // An empty part is passed over before clipping, since clamping could turn one such as
        // 0..-1 into the single position 0.
        if (d.fran > d.till) continue;
        d.fran = std::clamp(d.fran, 0, hi + 1);
        d.till = std::clamp(d.till, 0, hi + 1);
    }
    // The merge below compares a part only with the last one kept, which is enough only when they
    // come in order of fran.
    std::sort(delar.begin(), delar.end(),
              [](const Intervall& a, const Intervall& b) { return a.fran < b.fran; });
    // Overlapping or touching parts become one.
    Lagerzoner z{};
    std::size_t n = 0;
    for (const Intervall& d : delar) {
        if (d.fran > d.till) continue;
        // The +1 joins neighbours without a gap: 0..41 and 42..60 become 0..60.
        if (n > 0 && d.fran <= z[n - 1].till + 1)
            z[n - 1].till = std::max(z[n - 1].till, d.till);
        else
            z[n++] = d;
    }
    return z;
}

// p and bt are held by reference and must outlive the object. vandringar_ is built from kedja_ and
// element_, so it has to stay declared after both in the class.
MaxBerakning::MaxBerakning(const ProjektRec& p, BerakningsTillstand& bt, Sparning* sp)
    : p_(p),
      bt_(bt),
      sp_(sp),
      spar_(sp),
      kedja_(p, bt),
      element_(p, bt, sp),
      vandringar_(p, kedja_, element_) {}

// ---------------------------------------------------------------------------
// Track and category

// The store covers what trains up to the longest on the track can reach, and
// a step beyond.
void MaxBerakning::ReserveraLager(int spar) {
    int langst = 0;
    const int antalTag = std::clamp(p_.AntalTag, 0, 6);
    for (int u = 1; u <= antalTag; ++u)
        if (p_.SparKoppling[u][spar]) langst = std::max(langst, p_.MaxTagLangd[u]);
    // Only categories coupled to this track count. A longest train of 300 m gives m = 302; with no
    // train m is 2.
    const int m = std::clamp(langst, 0, 5000) + 2;

    // Indexed by segment number, not by place k in the chain. Segments without an extent keep
    // their default zones.
    Falt1<Lagerzoner, 8> zoner{};
    for (int k = 1; k <= kedja_.Antal(); ++k) {
        if (!kedja_.Utstrackning(k)) continue;
        const int s = kedja_.Segment(k);
        const Stracka e = kedja_.Utstrackt(k);
        const StrackLage lage = kedja_.Lage(k);
        const int narmast = lage == StrackLage::Kurva ? kedja_.NarmasteMeter(s, e.Slut) : 0;
        zoner[s] = Nabara(lage, e, narmast, m);
    }
    element_.Reservera(zoner, termlager_ ? &termlager_->Element(spar) : nullptr);
}

// Sets the category and length that Geometri and the placement steps read, so it must run before
// them. A negative train length counts as 0.
void MaxBerakning::ValjKategori(int u) {
    tag_ = u;
    tagLangd_ = std::max(0, p_.MaxTagLangd[u]);
    element_.ValjKategori(u);
    vandringar_.NyaNivaer(!spar_.Pa());
}

// Runs anew for each category because the windows depend on the train length. A curve without an
// extent raises BerakningsFel, after which Spar skips the placement and level steps.
void MaxBerakning::Geometri() {
    for (int k = 1; k <= kedja_.Antal(); ++k) {
        const bool mojlig = kedja_.Utstrackning(k);
        if (spar_.Pa()) spar_.Stracka(p_, kedja_, k);
        if (kedja_.Lage(k) == StrackLage::Kurva) {
            if (!mojlig) bt_.BerakningsFel = true;
            // Once a run has met an impossible radius, every curved segment
            // says so again.
            if (bt_.BerakningsFel)
                bt_.Meddelanden.push_back({MeddelandeTyp::Information, FelaktigRadieText});
        }
        kedja_.Fonster(k, tagLangd_);
    }
    // The flag in bt_ lasts for the whole run and leads to one warning at the end; tagLangre_
    // concerns this track only, so that it can be kept with the track's result.
    if (kedja_.SparLangd() < p_.MaxTagLangd[tag_]) {
        bt_.TagLangreAnSpar = true;
        tagLangre_ = true;
    }
}

// ---------------------------------------------------------------------------
// Steps for one category on one track

void MaxBerakning::Placeringar() {
    // Placements found by an earlier run are copied as they are. ny_ is then left without them,
    // which does no harm because Spar stores ny_ only when las_ is null.
    if (las_) {
        hel_ = las_->hel;
        flytt_ = las_->flytt;
        flyttad_ = las_->flyttad;
        return;
    }
    for (int k = 1; k <= kedja_.Antal(); ++k) {
        // A segment shorter than the train keeps its window as the slid
        // placement, which the trace shows.
        flyttad_[k] = false;
        flytt_[k] = {true, {k, kedja_.XFonsterStart(k)}, {k, kedja_.XFonsterSlut(k)}};
        // An 80 m segment with a 100 m train needs a placement that reaches beyond it. From equal
        // length upwards the window itself is the full-length placement, and the slid window is
        // kept beside it.
        if (kedja_.Langd(k) < tagLangd_) {
            hel_[k] = vandringar_.ForlangTag(k, tagLangd_);
        } else {
            hel_[k] = flytt_[k];
            const Vandringar::Flytt f = vandringar_.FlyttaFonster(k);
            flytt_[k] = f.pl;
            flyttad_[k] = f.flyttad;
        }
    }
    if (spar_.Pa()) spar_.Placeringar(kedja_, hel_, flytt_);
    ny_.hel = hel_;
    ny_.flytt = flytt_;
    ny_.flyttad = flyttad_;
}

void MaxBerakning::FullTagLangd() {
    const bool skriv = spar_.Pa();
    if (skriv) spar_.Alla("***** FULL TÅGLÄNGD *****");
    // The loop ends at the first segment without a placement, so later segments get no full-length
    // level from this category.
    for (int k = 1; k <= kedja_.Antal() && hel_[k].Satt; ++k) {
        if (skriv) spar_.Vandring(k);
        const double niva = las_ ? las_->helNiva[k] : vandringar_.PlaceringsNiva(hel_[k].Start, tagLangd_);
        ny_.helNiva[k] = niva;
        if (niva > static_cast<double>(tagetsMax_)) tagetsMax_ = static_cast<float>(niva);
        const int s = kedja_.Segment(k);
        // Segment maxima only rise from category to category, which is why they must be zeroed
        // before the first track.
        if (niva > bt_.DelResMaxHel[s]) bt_.DelResMaxHel[s] = niva;
        bt_.DelResMaxHel[s] = Klam(bt_.DelResMaxHel[s]);
    }
    if (skriv) {
        Falt1<double, 8> niva{};
        for (int k = 1; k <= kedja_.Antal(); ++k) niva[k] = bt_.DelResMaxHel[kedja_.Segment(k)];
        spar_.Sammanfattning(kedja_, niva, static_cast<double>(tagetsMax_));
    }
}

// Seeks the track's loudest placement. A slid window gets a level of its own; otherwise the
// segment's DelResMaxHel is used, which covers the categories so far, so FullTagLangd must have
// run first.
void MaxBerakning::Kandidater(int spar) {
    for (int k = 1; k <= kedja_.Antal(); ++k) {
        const int s = kedja_.Segment(k);
        double niva = 0;
        const Placering* pl = nullptr;
        if (flyttad_[k]) {
            niva = las_ ? las_->flyttNiva[k] : vandringar_.PlaceringsNiva(flytt_[k].Start, tagLangd_);
            ny_.flyttNiva[k] = niva;
            pl = &flytt_[k];
        } else {
            niva = bt_.DelResMaxHel[s];
            pl = &hel_[k];
        }
        // The candidate is kept as a Single: a level is compared as it would
        // be stored, so an equal level never replaces the earlier placement.
        if (static_cast<float>(niva) > sparMaxKandidat_ && pl->Satt) {
            sparMaxKandidat_ = static_cast<float>(niva);
            placerad_ = true;
            // The recorded segment is the one under the middle of the train, which for a long
            // train may differ from segment k.
            const SparPosition mitt = kedja_.Mitt(*pl, tagLangd_);
            bt_.SparResMaxStracka[spar] = static_cast<std::uint8_t>(kedja_.Segment(mitt.Stracka));
            bt_.SparResMaxVinkel[spar] = static_cast<std::uint8_t>(kedja_.Riktning(mitt));
        }
    }
}

void MaxBerakning::EjLangreAnStrackan() {
    const bool skriv = spar_.Pa();
    if (skriv) spar_.Alla("***** TÅGLÄNGD EJ LÄNGRE ÄN STRÄCKAN *****");
    for (int k = 1; k <= kedja_.Antal(); ++k) {
        if (skriv) spar_.Vandring(k);
        const double fonster = las_ ? las_->fonsterNiva[k] : vandringar_.FonsterNiva(k);
        // The level is kept before rounding, so a reused level passes through the same rounding as
        // a new one.
        ny_.fonsterNiva[k] = fonster;
        const double niva = AvrundaTiondel(fonster);
        const int s = kedja_.Segment(k);
        // The stored maximum is a float: 70.1 is held as about 70.0999985, so an equal level may
        // pass the test again and merely store the same value.
        if (niva > static_cast<double>(bt_.DelResMax[s]))
            bt_.DelResMax[s] = static_cast<float>(niva);
        bt_.DelResMax[s] = static_cast<float>(Klam(bt_.DelResMax[s]));
    }
    if (skriv) {
        // The confined summary sums the segment maxima as energies for the
        // whole track.
        Falt1<double, 8> niva{};
        double spar = 0;
        for (int k = 1; k <= kedja_.Antal(); ++k) {
            niva[k] = static_cast<double>(bt_.DelResMax[kedja_.Segment(k)]);
            spar = AndligSumma(spar, niva[k]);
        }
        spar_.Sammanfattning(kedja_, niva, spar);
    }
}

// ---------------------------------------------------------------------------
// The whole calculation

int MaxProcent(int t, int u, int antalSpar, int antalTag) {
    // Both counts must be above 0. Track 2 of 4 after category 3 of 6 gives 0.25 + 0.125 = 0.375,
    // then 18.75 rounded to 19, so 69. The last category of the last track gives 100.
    const double del = (t - 1.0) / antalSpar + static_cast<double>(u) / antalTag / antalSpar;
    return static_cast<int>(Avrunda(del * 50.0)) + 50;
}

std::vector<Spartag> SparensTag(const ProjektRec& p, int t) {
    const int antalTag = std::clamp(p.AntalTag, 0, 6);
    // Decided over all categories, including those that do not run on track t: a single one with
    // another Nationalitet clears it for every entry.
    bool naraSpar = true;
    for (int v = 1; v <= antalTag; ++v)
        if (p.Nationalitet[v] != 1) naraSpar = false;
    std::vector<Spartag> tag(static_cast<std::size_t>(antalTag));
    for (int u = 1; u <= antalTag; ++u) {
        Spartag& g = tag[static_cast<std::size_t>(u - 1)];
        g.pa = p.SparKoppling[u][t] != 0;
        // A category not on the track keeps default values, so its data cannot make two otherwise
        // equal tracks differ.
        if (!g.pa) continue;
        g.lw = LwMax(p, u);
        g.diesel = DieselTag(p, u);
        g.naraSpar = naraSpar;
        g.maxTagLangd = p.MaxTagLangd[u];
    }
    return tag;
}

// The chain is built before anything else because the lookup, the store and the steps all work on
// it. klar is called for each category, also one not on the track, so that progress advances
// evenly.
void MaxBerakning::Spar(int t, const std::function<void(int)>& klar) {
    const int antalTag = std::clamp(p_.AntalTag, 0, 6);
    sparMaxKandidat_ = 0;
    placerad_ = false;
    tagLangre_ = false;
    if (spar_.Pa()) spar_.Spar(t);
    kedja_.Bygg(t);

    // A track whose segments and categories an earlier run had alike gives
    // its results again, unless this run has met an impossible radius, which
    // stops the placements of every later track.
    std::vector<Spartag> tag;
    // With the trace on, the track is worked out in full instead of being taken whole from the
    // store, since the lines are written along the way.
    const bool lagra = termlager_ && !spar_.Pa() && !bt_.BerakningsFel;
    const std::size_t meddelanden = bt_.Meddelanden.size();
    std::size_t element = 0;
    if (lagra) {
        tag = SparensTag(p_, t);
        if (const Sparresultat* r = termlager_->HittaSpar(t, tag)) {
            for (const Sparresultat::Del& d : r->delar) {
                bt_.DelResMax[d.s] = d.delResMax;
                bt_.DelResMaxHel[d.s] = d.delResMaxHel;
            }
            bt_.SparResMax[t] = r->sparResMax;
            // Without a placement the kept segment and direction are only what the state held
            // before, so they are not laid in.
            if (r->placerad) {
                bt_.SparResMaxStracka[t] = r->stracka;
                bt_.SparResMaxVinkel[t] = r->vinkel;
            }
            if (r->tagLangreAnSpar) bt_.TagLangreAnSpar = true;
            if (klar)
                for (int u = 1; u <= antalTag; ++u) klar(u);
            return;
        }
        const Elementlager& e = termlager_->Element(t);
        // Running totals of the track's store; the difference at the end is this track's own
        // share.
        element = e.Lasta() + e.Utraknade();
    }

    ReserveraLager(t);
    for (int u = 1; u <= antalTag; ++u) {
        if (spar_.Pa()) spar_.Tag(p_, u);
        tagetsMax_ = 0;
        if (p_.SparKoppling[u][t]) {
            ValjKategori(u);
            Geometri();
            if (termlager_) {
                // Starts a fresh record with the four values the lookup uses, clearing the levels
                // of the previous category. It must follow ValjKategori, which sets them.
                ny_ = {element_.Emission(), element_.Diesel(), element_.NaraSpar(), tagLangd_};
                las_ = termlager_->HittaKategori(t, ny_.lw, ny_.diesel, ny_.naraSpar, ny_.tagLangd);
            }
            // The order matters: FullTagLangd needs the placements in hel_, and Kandidater needs
            // the segment maxima from FullTagLangd. Kandidater runs even after an impossible
            // radius, where its Satt test rejects unset placements.
            if (!bt_.BerakningsFel) Placeringar();
            if (!bt_.BerakningsFel) FullTagLangd();
            Kandidater(t);
            if (!bt_.BerakningsFel) EjLangreAnStrackan();
            // What the category gave, for a later run with it alike.
            if (termlager_ && !las_ && !bt_.BerakningsFel) termlager_->Kategorier(t).push_back(ny_);
            las_ = nullptr;
        }
        // Cleared so that a later category whose placement step is skipped cannot offer this one's
        // placements as candidates.
        hel_ = {};
        flytt_ = {};
        flyttad_ = {};
        if (klar) klar(u);
        if (static_cast<double>(sparMaxKandidat_) > bt_.SparResMax[t]) bt_.SparResMax[t] = sparMaxKandidat_;
        bt_.SparResMax[t] = Klam(bt_.SparResMax[t]);
    }

    // What the track gave, for a later run with it alike.
    if (lagra && !bt_.BerakningsFel && bt_.Meddelanden.size() == meddelanden) {
        // Reached only if the track added no message, because a reused result would not repeat it.
        // The warning for too long trains is added after all tracks and travels as a flag instead.
        Sparresultat r;
        r.tag = std::move(tag);
        for (int k = 1; k <= kedja_.Antal(); ++k) {
            const int s = kedja_.Segment(k);
            r.delar.push_back({s, bt_.DelResMax[s], bt_.DelResMaxHel[s]});
        }
        r.sparResMax = bt_.SparResMax[t];
        r.placerad = placerad_;
        r.stracka = bt_.SparResMaxStracka[t];
        r.vinkel = bt_.SparResMaxVinkel[t];
        r.tagLangreAnSpar = tagLangre_;
        const Elementlager& e = termlager_->Element(t);
        r.element = e.Lasta() + e.Utraknade() - element;
        // Counts through r.tag, since tag was moved from above.
        for (const Spartag& g : r.tag) r.kategorier += g.pa ? 1 : 0;
        termlager_->LaggSpar(t, std::move(r));
    }
}

namespace {

// Zeroes the levels only; the recorded segments and directions, the flags and the messages stay as
// they were.
void NollstallMax(BerakningsTillstand& bt) {
    for (int s = 1; s <= 8; ++s) {
        bt.DelResMax[s] = 0;
        bt.DelResMaxHel[s] = 0;
    }
    for (int t = 1; t <= 4; ++t) bt.SparResMax[t] = 0;
}

// The warning is added here, once per run, however many tracks raised the flag.
double AvslutaMax(const ProjektRec& p, BerakningsTillstand& bt) {
    const double samv = SamtidigNiva(bt.SparResMax, MaxAntalSpar(p));
    if (bt.TagLangreAnSpar) bt.Meddelanden.push_back({MeddelandeTyp::Varning, TagLangreAnSparText});
    return samv;
}

}  // namespace

// At least one worker is made. The message count at the start lets Oberoende notice new ones. Each
// calculation refers to the bt beside it, so arbetare_ must not be resized after this.
MaxSparlag::MaxSparlag(const ProjektRec& p, const BerakningsTillstand& bt, bool lager, int arbetare,
                       Termlager* termlager)
    : p_(p), lager_(lager), termlager_(termlager), meddelanden_(bt.Meddelanden.size()),
      arbetare_(static_cast<std::size_t>(std::max(1, arbetare))),
      delar_(static_cast<std::size_t>(MaxAntalSpar(p))) {
    // Each worker starts as the tracks one after the other start: without
    // the results of an earlier run.
    for (Arbetare& a : arbetare_) {
        a.bt = bt;
        NollstallMax(a.bt);
    }
}

BerakningsTillstand& MaxSparlag::Tillstand(int nr) { return arbetare_[static_cast<std::size_t>(nr)].bt; }

// nr counts from 0, t from 1. A worker must run one track at a time, as its state and chain are
// reused; of this object's members only its own entry and that of track t are written.
void MaxSparlag::Spar(int nr, int t, const std::function<void(int)>& klar) {
    Arbetare& a = arbetare_[static_cast<std::size_t>(nr)];
    Del& d = delar_[static_cast<std::size_t>(t - 1)];
    d.arbetare = nr;
    if (!a.berakning) {
        a.berakning.emplace(p_, a.bt, nullptr);
        a.berakning->AnvandLager(lager_);
        a.berakning->AnvandTermlager(termlager_);
    }
    a.berakning->Spar(t, klar);
    const Sparkedja& kedja = a.berakning->kedja_;
    // The segments are noted now because the worker's next track rebuilds the chain. They are
    // there even when the track came from the store, as the chain is built before that lookup.
    d.segment.clear();
    for (int k = 1; k <= kedja.Antal(); ++k) d.segment.push_back(kedja.Segment(k));
    d.klar = true;
}

// A failure flag already set in the starting state also gives false, since every worker copied it.
bool MaxSparlag::Oberoende() const {
    for (const Del& d : delar_)
        if (!d.klar) return false;
    for (const Arbetare& a : arbetare_)
        if (a.bt.BerakningsFel || a.bt.Meddelanden.size() != meddelanden_) return false;
    return true;
}

// Call it only when Oberoende holds. Just the track's own entries are copied, because a worker's
// state also has zeros or other tracks' values in the rest.
double MaxSparlag::Lagg(BerakningsTillstand& bt) const {
    NollstallMax(bt);
    for (std::size_t i = 0; i < delar_.size(); ++i) {
        const int t = static_cast<int>(i) + 1;
        const Del& d = delar_[i];
        const BerakningsTillstand& b = arbetare_[static_cast<std::size_t>(d.arbetare)].bt;
        for (const int s : d.segment) {
            bt.DelResMax[s] = b.DelResMax[s];
            bt.DelResMaxHel[s] = b.DelResMaxHel[s];
        }
        bt.SparResMax[t] = b.SparResMax[t];
        bt.SparResMaxStracka[t] = b.SparResMaxStracka[t];
        bt.SparResMaxVinkel[t] = b.SparResMaxVinkel[t];
    }
    for (const Arbetare& a : arbetare_)
        if (a.bt.TagLangreAnSpar) bt.TagLangreAnSpar = true;
    return AvslutaMax(p_, bt);
}

// With no tracks nothing is run and the sum is 0. framsteg may be empty. The trace is closed
// whenever sp_ is set, also if it was not opened here.
double MaxBerakning::Berakna(const std::function<void(int)>& framsteg) {
    NollstallMax(bt_);
    if (sp_ && sp_->DebugMax()) sp_->OppnaMax();

    const int antalSpar = MaxAntalSpar(p_);
    const int antalTag = std::clamp(p_.AntalTag, 0, 6);
    for (int t = 1; t <= antalSpar; ++t)
        Spar(t, [&](int u) {
            if (framsteg) framsteg(MaxProcent(t, u, antalSpar, antalTag));
        });
    const double samv = AvslutaMax(p_, bt_);
    if (sp_) sp_->StangMax();
    return samv;
}

// The calculation object lives for this call only; what remains is in bt and, when given, in
// termlager.
double MaxNiva(const ProjektRec& p, BerakningsTillstand& bt, Sparning* sp,
               const std::function<void(int)>& framsteg, bool lager, Termlager* termlager) {
    MaxBerakning berakning(p, bt, sp);
    berakning.AnvandLager(lager);
    berakning.AnvandTermlager(termlager);
    return berakning.Berakna(framsteg);
}

}  // namespace skenbrus
