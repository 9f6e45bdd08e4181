/*
 * Presents the cross-section of the segment chosen in the document's cross-section model as two
 * editable tables, one for the profile points and one for the screen. Both share that model, and
 * their cells mix values of the project record with the model's display distances, so the two must
 * agree before a view reads again. A write is tested here first and then handed to the document,
 * which runs the change on a record. Once it is taken, the display values are refreshed, the views
 * are signalled and the window's callback runs, in that order.
 */
#include "app/ProfilModell.h"

#include <QColor>
#include <cmath>

#include "app/Dokument.h"
#include "app/Talformat.h"
#include "core/Etiketter.h"
#include "crosssection/Tvarsektion.h"

namespace skenbrus {

namespace {

// One edit of the cross-section through the document: andring runs on the
// record the edit gives (false: refused, the record stays as it was); then,
// once the document has worked out what follows from it, efter (the redraw).
// True when the edit was taken.
bool andraTvarsektion(Dokument& dok, const QString& text, const std::function<bool(ProjektRec&)>& andring,
                      const std::function<void()>& efter) {
    // Starts as false, so the edit also counts as refused if the document returns without having
    // run andring.
    bool tagen = false;
    dok.Andra(text, [&](ProjektRec& p) { return tagen = andring(p); });
    if (tagen && efter) efter();
    return tagen;
}

}  // namespace

QString BerLinjeText(const ProjektRec& p, int s) {
    // Tested before the record is indexed; a segment outside 1 to 8 gives an empty text.
    if (s < 1 || s > 8) return {};
    const int linje = p.BerLinje[s];
    // For a form other than 0 the line belongs to one of the two end positions, and any value but
    // LinjeSlut reads as the start. For form 0 the fallback is the normal.
    if (p.StrackForm[s] != 0)
        return linje == LinjeSlut ? QStringLiteral("Anges längs slutpositionens beräkningslinje")
                                  : QStringLiteral("Anges längs startpositionens beräkningslinje");
    if (linje == LinjeMax) return QStringLiteral("Anges längs maxnivåns beräkningslinje");
    if (linje == LinjeEkvivalent) return QStringLiteral("Anges längs ekvivalentnivåns beräkningslinje");
    return QStringLiteral("Anges längs normalen (vinkelrätt)");
}

namespace {

// A typed number; nothing when the text is not one or does not fit a Single.
std::optional<float> tal(const QVariant& v) {
    const auto x = LasDecimaltal(v.toString());
    // The size is tested before the conversion, since a Single ends near 3.4e38 and converting a
    // value beyond its range is undefined. A typed 1e39 therefore gives nothing.
    if (!x || std::fabs(*x) > 3.0e38) return std::nullopt;
    return static_cast<float>(*x);
}

}  // namespace

// ---- Profile table ------------------------------------------------------------

ProfilModell::ProfilModell(Dokument& dokument, float& kopia, QObject* parent)
    : FoljandeTabell(parent), dok_(dokument), m_(dokument.tvarsektion()), kopia_(kopia) {
    BorjaStorlek(2, antal());
}

int ProfilModell::segment() const { return m_.Delstracka(); }
int ProfilModell::antal() const { return TvarsektionsModell::Antal(dok_.projekt(), segment()); }


QVariant ProfilModell::data(const QModelIndex& index, int role) const {
    // The bound is the record's present number of points, so an index kept from a longer profile
    // gives an empty cell instead of reading past the last point.
    if (!index.isValid() || index.column() >= antal()) return {};
    const ProjektRec& p = dok_.projekt();
    const int pt = Punkt(index);
    // Distances come from the model's display values, which andra refreshes after an edit; heights
    // are read directly from the record.
    const double v = index.row() == RadAvstand ? m_.VisAvst[pt] : p.BPHojd[segment()][pt];
    switch (role) {
        case Qt::DisplayRole: return VisaDecimaltal(v, 1);
        case Qt::EditRole: return RedigerbartTal(v, 1);
        case Qt::TextAlignmentRole: return int(Qt::AlignRight | Qt::AlignVCenter);
        default: return {};
    }
}

QVariant ProfilModell::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
    if (orientation == Qt::Vertical) {
        if (section == RadAvstand) return QStringLiteral("Avstånd");
        if (section == RadHojd) return QStringLiteral("Markhöjd");
        return {};
    }
    if (section < 0 || section >= antal()) return {};
    const auto typ = dok_.projekt().BPTyp[segment()][section + 1].vy();
    return QString::fromLatin1(typ.data(), static_cast<int>(typ.size()));
}

Qt::ItemFlags ProfilModell::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    // The end distances are flagged editable like the rest. FarRedigera turns them down with a
    // message, and setData and Klistra turn them down silently.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

bool ProfilModell::FarRedigera(const QModelIndex& i) const {
    if (!i.isValid()) return false;
    if (i.row() == RadAvstand && (Punkt(i) == 1 || Punkt(i) == antal())) {
        dok_.dialoger().Meddelande(QString::fromUtf8(VardetKanInteAndrasText));
        return false;
    }
    return true;
}

bool ProfilModell::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid() || index.column() >= antal()) return false;
    // An editor closed without a change must not become an edit: the document is not called, and
    // the stored value is not replaced by its own text form.
    if (value.toString().trimmed() == data(index, Qt::EditRole).toString()) return true;
    const auto v = tal(value);
    // True here means that the input is dealt with, not that something changed; false is kept for
    // refusals.
    if (!v) return true;  // not a number: the cell keeps its value
    const int pt = Punkt(index);
    const int s = segment();
    if (index.row() == RadAvstand) {
        if (pt == 1 || pt == antal()) return false;
        // FlyttaPunkt may refuse the new place, and its answer travels back through andra as the
        // result of setData.
        return andra(QStringLiteral("Flytta brytpunkt"), [&](ProjektRec& p) { return m_.FlyttaPunkt(p, pt, *v); });
    }
    return andra(QStringLiteral("Ändra markhöjd"), [&](ProjektRec& p) {
        p.BPHojd[s][pt] = *v;
        return true;
    });
}

void ProfilModell::Kopiera(const QModelIndex& i) {
    if (!i.isValid() || i.column() >= antal()) return;
    // The number itself is copied, not the cell's text, so a paste does not depend on how the
    // display rounds it. End distances may be copied although they cannot be changed.
    kopia_ = i.row() == RadAvstand ? m_.VisAvst[Punkt(i)] : dok_.projekt().BPHojd[segment()][Punkt(i)];
}

bool ProfilModell::Klistra(const QModelIndex& i, bool iEditor) {
    if (!i.isValid() || i.column() >= antal()) return false;
    const int pt = Punkt(i);
    const int s = segment();
    const float v = kopia_;
    // The clipboard does not remember which row its value came from, so a copied height can be
    // pasted as a distance and the other way round.
    if (i.row() == RadAvstand) {
        if (pt == 1 || pt == antal()) return false;
        return andra(QStringLiteral("Klistra in avstånd"), [&](ProjektRec& p) {
            return iEditor ? m_.FlyttaPunktTiondel(p, pt, v) : m_.FlyttaPunkt(p, pt, v);
        });
    }
    return andra(QStringLiteral("Klistra in markhöjd"), [&](ProjektRec& p) {
        p.BPHojd[s][pt] = v;
        return true;
    });
}

bool ProfilModell::TaBort(int pt) {
    return andra(QStringLiteral("Ta bort brytpunkt"), [&](ProjektRec& p) { return m_.TaBortBrytpunkt(p, pt); });
}

bool ProfilModell::andra(const QString& text, const std::function<bool(ProjektRec&)>& f) {
    // The model's display values are brought up to date before Uppdatera, because views may read
    // the cells as soon as it signals. The window's callback comes last and finds both model and
    // table refreshed.
    return andraTvarsektion(dok_, text, f, [this] {
        m_.UppdateraVisning(dok_.projekt());
        m_.UppdateraVisAvstAlla(dok_.projekt());
        Uppdatera();
        if (efter_) efter_();
    });
}

void ProfilModell::Uppdatera() {
    // The size is settled before the cells are signalled, so the range covers the columns that now
    // exist. With no columns the last index would be -1, hence the test. The headings are
    // signalled too, since the point kinds move when a point is removed.
    SattStorlek(2, antal());
    if (kolumner_ > 0) {
        emit dataChanged(index(0, 0), index(1, kolumner_ - 1));
        emit headerDataChanged(Qt::Horizontal, 0, kolumner_ - 1);
    }
}

// ---- Screen table ----------------------------------------------------------------

SkarmModell::SkarmModell(Dokument& dokument, QObject* parent)
    : QAbstractTableModel(parent), dok_(dokument), m_(dokument.tvarsektion()) {}

int SkarmModell::segment() const { return m_.Delstracka(); }

int SkarmModell::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 3; }
int SkarmModell::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 1; }

QStringList SkarmModell::Typer() {
    QStringList typer;
    // The order of the list is the type number: the position chosen in it is what setData receives
    // and stores.
    for (int t = 0; t < AntalSkarmTyper; ++t) {
        const std::string_view e = SkarmEtikett(t, Etikettform::Lista);
        typer << QString::fromUtf8(e.data(), static_cast<qsizetype>(e.size()));
    }
    return typer;
}

QString SkarmModell::Hint(int rad) {
    switch (rad) {
        case RadAvstand: return QStringLiteral("Avstånd spårmitt-skärm (m) ...");
        case RadKron: return QStringLiteral("Skärmkrönets höjd över marknivån (m) ...");
        case RadTyp: return QStringLiteral("Ange skärmfall (Nej/Ja) ...");
        default: return {};
    }
}

QVariant SkarmModell::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const ProjektRec& p = dok_.projekt();
    const int s = segment();
    const bool skarm = p.SkarmTyp[s] > 0;
    const int rad = index.row();
    if (rad == RadTyp) {
        const int t = p.SkarmTyp[s];
        switch (role) {
            // A type outside 0 to 2 in the record shows as blank instead of indexing beyond the
            // list.
            case Qt::DisplayRole: return t >= 0 && t <= 2 ? Typer()[t] : QString();
            case Qt::EditRole: return t;
            case Qt::TextAlignmentRole: return int(Qt::AlignLeft | Qt::AlignVCenter);
            default: return {};
        }
    }
    const double v = rad == RadAvstand ? m_.VisSkarmAvst[s] : p.SkarmKronHojd[s];
    switch (role) {
        case Qt::DisplayRole: return VisaDecimaltal(v, 1);
        case Qt::EditRole: return RedigerbartTal(v, 1);
        case Qt::TextAlignmentRole: return int(Qt::AlignRight | Qt::AlignVCenter);
        // Grey goes with the missing edit flag in flags: without a screen the distance and the
        // height are shown but locked.
        case Qt::ForegroundRole: return skarm ? QColor(Qt::black) : QColor(128, 128, 128);
        default: return {};
    }
}

QVariant SkarmModell::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Vertical)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
        case RadAvstand: return QStringLiteral("Avstånd spårmitt-skärm (m)");
        case RadKron: return QStringLiteral("Skärmkrönets höjd över mark (m)");
        case RadTyp: return QStringLiteral("Skärm");
        default: return {};
    }
}

Qt::ItemFlags SkarmModell::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // The type row stays editable without a screen, since it is the way to switch one on.
    if (index.row() == RadTyp || dok_.projekt().SkarmTyp[segment()] > 0) f |= Qt::ItemIsEditable;
    return f;
}

bool SkarmModell::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid()) return false;
    const ProjektRec& p = dok_.projekt();
    const int s = segment();
    const int rad = index.row();
    // No profile point moves in a screen edit, so UppdateraVisAvstAlla is not called here as it is
    // in the profile table.
    auto efter = [this] {
        m_.UppdateraVisning(dok_.projekt());
        Uppdatera();
        if (efter_) efter_();
    };
    if (rad == RadTyp) {
        bool ok = false;
        const int typ = value.toInt(&ok);
        if (!ok || typ < 0 || typ > 2) return false;
        // Choosing the present type again must not reach valjTyp: a second "Nej" would overwrite
        // the remembered distance and height with the zeros left by the first.
        if (typ == p.SkarmTyp[s]) return true;
        const bool gjord = andraTvarsektion(
            dok_, QStringLiteral("Ändra skärm"), [&](ProjektRec& q) { return valjTyp(q, typ); }, efter);
        // A refused switch-on has already worked out display values from the trial record in
        // valjTyp. They are worked out again from the document's record, and the view is told to
        // drop the choice.
        if (!gjord) {
            m_.UppdateraVisning(p);
            Uppdatera();
        }
        return gjord;
    }
    // The same rule as in flags, kept here as well for calls that do not come from an editor.
    if (p.SkarmTyp[s] <= 0) return false;
    if (value.toString().trimmed() == data(index, Qt::EditRole).toString()) return true;
    const auto v = tal(value);
    if (!v) return true;
    if (rad == RadAvstand) {
        const int n = TvarsektionsModell::Antal(p, s);
        // Both limits are excluded: with the profile shown from 0 to 50, a screen at 25 is
        // accepted but one at 0 or 50 is refused.
        if (!(m_.VisAvst[1] < *v && *v < m_.VisAvst[n])) return false;
        return andraTvarsektion(dok_, QStringLiteral("Ändra skärmens avstånd"), [&](ProjektRec& q) {
            const float skala = m_.skala();
            m_.VisSkarmAvst[s] = *v;
            // The typed distance is in the scale of the display, while the record holds it divided
            // by skala. At a scale of 1.25, a typed 10 is stored as 8.
            q.SkarmAvst[s] = *v / skala;
            return true;
        }, efter);
    }
    // A crest height of 0 is accepted; only negative ones are refused.
    if (*v < 0) return false;
    return andraTvarsektion(dok_, QStringLiteral("Ändra skärmens höjd"), [&](ProjektRec& q) {
        q.SkarmKronHojd[s] = *v;
        return true;
    }, efter);
}

bool SkarmModell::valjTyp(ProjektRec& p, int typ) {
    const int s = segment();
    if (typ == 0) {
        // Switched off: the values are remembered for switching on again.
        SparadSkarmAvst = p.SkarmAvst[s];
        SparadSkarmKronHojd = p.SkarmKronHojd[s];
        // The two values must be remembered before the record is cleared from here on.
        // SkarmMarkHojd is cleared without being remembered.
        p.SkarmTyp[s] = 0;
        p.SkarmMarkHojd[s] = 0;
        p.SkarmAvst[s] = 0;
        m_.VisSkarmAvst[s] = 0;
        p.SkarmKronHojd[s] = 0;
        return true;
    }
    // Going from one kind of screen to the other keeps its distance and height and asks nothing.
    if (p.SkarmTyp[s] > 0) {
        p.SkarmTyp[s] = typ;
        return true;
    }
    // Switched on: the remembered values, then the screen dialog confirms
    // them or gives new ones. A cancelled dialog leaves no screen.
    p.SkarmAvst[s] = SparadSkarmAvst;
    p.SkarmKronHojd[s] = SparadSkarmKronHojd;
    // The display values must belong to the restored distance before the dialog opens. SkarmTyp
    // stays 0 until the dialog is confirmed.
    m_.UppdateraVisning(p);
    // With no dialog set the answer is the same as for a cancelled one, and setData then restores
    // the display.
    if (!dialog_ || !dialog_()) return false;
    p.SkarmTyp[s] = typ;
    return true;
}

void SkarmModell::Uppdatera() {
    // The table has a fixed shape of three rows and one column, so signalling the cells is enough.
    emit dataChanged(index(0, 0), index(2, 0));
}

}  // namespace skenbrus
