/*
 * Moves a whole train or segment column between the project record and a free-standing value, and
 * keeps the latest one copied. Reading and writing a segment run through the same list of field
 * pairs, so the two directions cannot drift apart. The record counts trains, segments and tracks
 * from 1. Writing goes straight into the record passed in; the buffer is not involved in that and
 * signals only when something is copied.
 */
#include "app/Kolumnkopiering.h"

#include "core/Katalogstorlek.h"

namespace skenbrus {

namespace {

// The per-segment fields of a segment column, each as the pair (record
// field, column field); one list serves both directions.
template <class F>
void varjeStrackFalt(F&& f) {
    // Each call hands over two member pointers: the record's array over the segments and the
    // column's single field. A segment field left out of this list is neither copied nor pasted.
    // BPTyp is absent because its texts go through kopieraTyper instead.
    f(&ProjektRec::StrackForm, &StrackKolumn::StrackForm);
    f(&ProjektRec::VinkelFran, &StrackKolumn::VinkelFran);
    f(&ProjektRec::VinkelTill, &StrackKolumn::VinkelTill);
    f(&ProjektRec::VinkelrattAvstand, &StrackKolumn::VinkelrattAvstand);
    f(&ProjektRec::AvstandStart, &StrackKolumn::AvstandStart);
    f(&ProjektRec::AvstandSlut, &StrackKolumn::AvstandSlut);
    // A curved segment without its radius, or a screen without the track
    // height its cross-section was drawn with, is not the segment copied.
    f(&ProjektRec::Radie, &StrackKolumn::Radie);
    f(&ProjektRec::SparHojd, &StrackKolumn::SparHojd);
    f(&ProjektRec::MottagarMarkHojd, &StrackKolumn::MottagarMarkHojd);
    f(&ProjektRec::Reserv, &StrackKolumn::Reserv);
    f(&ProjektRec::MarkKalla, &StrackKolumn::MarkKalla);
    f(&ProjektRec::MarkMottagare, &StrackKolumn::MarkMottagare);
    f(&ProjektRec::MarkMellan, &StrackKolumn::MarkMellan);
    f(&ProjektRec::SkarmTyp, &StrackKolumn::SkarmTyp);
    f(&ProjektRec::SkarmMarkHojd, &StrackKolumn::SkarmMarkHojd);
    f(&ProjektRec::SkarmAvst, &StrackKolumn::SkarmAvst);
    f(&ProjektRec::SkarmEffektEkvMin, &StrackKolumn::SkarmEffektEkvMin);
    f(&ProjektRec::SkarmEffektEkvMax, &StrackKolumn::SkarmEffektEkvMax);
    f(&ProjektRec::SkarmEffektMaxMin, &StrackKolumn::SkarmEffektMaxMin);
    f(&ProjektRec::SkarmEffektMaxMax, &StrackKolumn::SkarmEffektMaxMax);
    f(&ProjektRec::Bankorrektion, &StrackKolumn::Bankorrektion);
    f(&ProjektRec::Vaxel, &StrackKolumn::Vaxel);
    f(&ProjektRec::VaxelAvstand, &StrackKolumn::VaxelAvstand);
    f(&ProjektRec::Tvarsektion, &StrackKolumn::Tvarsektion);
    f(&ProjektRec::BPAntal, &StrackKolumn::BPAntal);
    f(&ProjektRec::BerLinje, &StrackKolumn::BerLinje);
    f(&ProjektRec::MottagarHojd, &StrackKolumn::MottagarHojd);
    f(&ProjektRec::SkarmKronHojd, &StrackKolumn::SkarmKronHojd);
    f(&ProjektRec::BPAvst, &StrackKolumn::BPAvst);
    f(&ProjektRec::BPHojd, &StrackKolumn::BPHojd);
}

// A point kind of at most two characters, whatever length byte it had.
void kopieraTyper(const Falt1<PText<2>, 33>& fran, Falt1<PText<2>, 33>& till) {
    for (int q = 1; q <= 33; ++q) {
        // Emptied before it is set, so no character of a longer earlier text can remain in the
        // slot.
        till[q] = PText<2>{};
        till[q].satt(fran[q].vy());
    }
}

}  // namespace

TagKolumn LasTagKolumn(const ProjektRec& p, int t) {
    TagKolumn k;
    k.TagLangd = p.TagLangd[t];
    k.MaxTagLangd = p.MaxTagLangd[t];
    k.Hastighet = p.Hastighet[t];
    k.TagTyp = p.TagTyp[t];
    k.Nationalitet = p.Nationalitet[t];
    // Track 1 of the record lands at index 0 and track 4 at index 3; SkrivTagKolumn shifts back
    // the same way.
    for (int spar = 1; spar <= 4; ++spar) k.SparKoppling[spar - 1] = p.SparKoppling[t][spar];
    return k;
}

void SkrivTagKolumn(ProjektRec& p, int t, const TagKolumn& k) {
    p.TagLangd[t] = k.TagLangd;
    p.MaxTagLangd[t] = k.MaxTagLangd;
    p.Hastighet[t] = k.Hastighet;
    p.Nationalitet[t] = k.Nationalitet;
    // The type is a position in the catalogue of its nationality, so it is tested against the
    // nationality being pasted, not the one the train had. With five types, 0 to 4 are kept, while
    // 5 or -1 becomes 0.
    p.TagTyp[t] = k.TagTyp >= 0 && k.TagTyp < AntalTagTyper(k.Nationalitet) ? k.TagTyp : 0;
    for (int spar = 1; spar <= 4; ++spar) p.SparKoppling[t][spar] = k.SparKoppling[spar - 1];
}

StrackKolumn LasStrackKolumn(const ProjektRec& p, int s) {
    StrackKolumn k;
    // The parameters are auto because the pairs differ in type: most are single numbers, but
    // BPAvst and BPHojd copy a whole row of 33 values in one assignment.
    varjeStrackFalt([&](auto rec, auto kol) { k.*kol = (p.*rec)[s]; });
    kopieraTyper(p.BPTyp[s], k.BPTyp);
    return k;
}

void SkrivStrackKolumn(ProjektRec& p, int s, const StrackKolumn& k) {
    varjeStrackFalt([&](auto rec, auto kol) { (p.*rec)[s] = k.*kol; });
    kopieraTyper(k.BPTyp, p.BPTyp[s]);
}

void Kolumnbuffert::Kopiera(const TagKolumn& k) {
    tag_ = k;
    // The other kind is cleared before the signal, so a receiver that asks tagKopierad and
    // strackKopierad never finds both true.
    strack_.reset();
    emit andrad();
}

void Kolumnbuffert::Kopiera(const StrackKolumn& k) {
    strack_ = k;
    tag_.reset();
    emit andrad();
}

}  // namespace skenbrus
