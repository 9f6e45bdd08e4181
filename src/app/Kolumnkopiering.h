// Copy and paste of a whole train or segment column through the tables'
// heading menus. The buffer holds one column at a time, a train's or a
// segment's, for the whole run; it is not saved with the project.
#pragma once

#include <QObject>
#include <array>
#include <optional>

#include "core/ProjektRec.h"

namespace skenbrus {

// What a train column carries: the three whole numbers, type, nationality
// and the couplings to tracks 1..4.
struct TagKolumn {
    Heltal TagLangd = 0;
    Heltal MaxTagLangd = 0;
    Heltal Hastighet = 0;
    Heltal TagTyp = 0;
    Heltal Nationalitet = 0;
    std::array<Boolesk, 4> SparKoppling{};  // tracks 1..4 at 0..3
};

// What a segment column carries: everything of the segment except its place
// in the numbering (track and order), with its 33 cross-section points.
struct StrackKolumn {
    Heltal StrackForm = 0;
    Heltal VinkelFran = 0;
    Heltal VinkelTill = 0;
    Enkel VinkelrattAvstand = 0;
    Enkel AvstandStart = 0;
    Enkel AvstandSlut = 0;
    Enkel Radie = 0;
    Enkel SparHojd = 0;
    Enkel MottagarMarkHojd = 0;
    Heltal Reserv = 0;
    Enkel MarkKalla = 0;
    Enkel MarkMottagare = 0;
    Enkel MarkMellan = 0;
    Heltal SkarmTyp = 0;
    Enkel SkarmMarkHojd = 0;
    Enkel SkarmAvst = 0;
    Enkel SkarmEffektEkvMin = 0;
    Enkel SkarmEffektEkvMax = 0;
    Enkel SkarmEffektMaxMin = 0;
    Enkel SkarmEffektMaxMax = 0;
    Heltal Bankorrektion = 0;
    Heltal Vaxel = 0;
    Heltal VaxelAvstand = 0;
    Heltal Tvarsektion = 0;
    Heltal BPAntal = 0;
    Heltal BerLinje = 0;
    Enkel MottagarHojd = 0;
    Enkel SkarmKronHojd = 0;
    Falt1<Enkel, 33> BPAvst{};
    Falt1<Enkel, 33> BPHojd{};
    Falt1<PText<2>, 33> BPTyp{};
};

// Train t (1..6) of the record as a column, and the column written into
// train t: a type beyond the catalogue of the column's nationality becomes
// the first type.
TagKolumn LasTagKolumn(const ProjektRec& p, int t);
void SkrivTagKolumn(ProjektRec& p, int t, const TagKolumn& k);
// Segment s (1..8) as a column, and the column written into segment s,
// which keeps its track and its order.
StrackKolumn LasStrackKolumn(const ProjektRec& p, int s);
void SkrivStrackKolumn(ProjektRec& p, int s, const StrackKolumn& k);

// The one column copied: a train's or a segment's, never both.
class Kolumnbuffert : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    bool tagKopierad() const { return tag_.has_value(); }
    bool strackKopierad() const { return strack_.has_value(); }
    const std::optional<TagKolumn>& tag() const { return tag_; }
    const std::optional<StrackKolumn>& strack() const { return strack_; }

    // Each copy replaces whatever column was held.
    void Kopiera(const TagKolumn& k);
    void Kopiera(const StrackKolumn& k);

signals:
    // The buffer now holds another column: the paste items follow it.
    void andrad();

private:
    std::optional<TagKolumn> tag_;
    std::optional<StrackKolumn> strack_;
};

}  // namespace skenbrus
