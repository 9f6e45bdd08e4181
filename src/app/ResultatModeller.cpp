/*
 * Serves one of three tables, chosen by typ_ at construction, from the document's calculation
 * state. Uppdatera fetches only the row and column counts; text reads the numbers from the state
 * at each call. The counts are therefore the guard for every array access and must be refreshed
 * when the results change shape. The model connects to no signal of the document, so Uppdatera has
 * to be called from outside after a run.
 */
#include "app/ResultatModeller.h"

#include <QBrush>
#include <QFont>

#include "app/Dokument.h"
#include "app/Talformat.h"
#include "engine/Sparning.h"

namespace skenbrus {

namespace {

// The same number formats as the command-line tool, with the system's
// decimal separator: totals without decimals, the rest with one.
QString heltalText(double x) { return QString::asprintf("%.0f", x); }

QString tiondelText(double x) { return QString::fromStdString(FormatFast(x, 15, 1, DecimalTecken())); }

}  // namespace

ResultatModell::ResultatModell(Typ typ, const Dokument& dokument, QObject* parent)
    : QAbstractTableModel(parent), typ_(typ), dokument_(dokument) {
    Uppdatera();
}

void ResultatModell::Uppdatera() {
    // Rows and columns can both change at once, so the whole model is reset. With no results to
    // show both counts become 0, which also stops data and headerData before they touch the state.
    beginResetModel();
    if (!dokument_.resultatSynligt()) {
        rader_ = 0;
        kolumner_ = 0;
    } else {
        switch (typ_) {
            case Typ::Total:
                rader_ = dokument_.resultatRader() - 1;  // the heading row is the header
                kolumner_ = dokument_.resultatKolumner();
                break;
            case Typ::Delstracka:
                // One row for the equivalent level and one for the maximum level. The added column
                // holds the row labels: three segments give four columns.
                rader_ = 2;
                kolumner_ = dokument_.resultatDelstrackor() + 1;
                break;
            case Typ::Spar:
                rader_ = 2;
                kolumner_ = dokument_.resultatSpar() + 1;
                break;
        }
    }
    endResetModel();
}

int ResultatModell::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rader_;
}

int ResultatModell::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kolumner_;
}

Qt::ItemFlags ResultatModell::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

QString ResultatModell::text(int rad, int kolumn) const {
    const BerakningsTillstand& bt = dokument_.tillstand();
    if (typ_ == Typ::Total) {
        if (kolumn == 0) {
            switch (rad) {
                case 0: return QStringLiteral("Frifältsvärde (dBA)");
                case 1: return QString::fromStdString(bt.ResText2).left(255);
                default: return QString::fromStdString(bt.ResText3).left(255);
            }
        }
        // Column 0 is the label, so level column 1 is element 0: row 1, column 3 gives
        // ResMaxSamv2. The lookup has no check of its own and holds for rows 0 to 2 and columns 1
        // to 3.
        const float rader[3][3] = {{bt.ResEkv, bt.ResMax, bt.ResMaxSamv},
                                   {bt.ResEkv2, bt.ResMax2, bt.ResMaxSamv2},
                                   {bt.ResEkv3, bt.ResMax3, bt.ResMaxSamv3}};
        return heltalText(rader[rad][kolumn - 1]);
    }
    if (kolumn == 0)
        return rad == 0 ? QStringLiteral("Bullertillskott för ekv. nivå (dBA)")
                        : QStringLiteral("Bullertillskott för max. nivå (dBA)");
    // The column number is the array index as it stands. Column 0 is taken by the label, so
    // segment 1 is read from element 1, and element 0 is not read here; the track arrays below
    // work the same way.
    if (typ_ == Typ::Delstracka)
        return tiondelText(rad == 0 ? bt.DelResEkv[kolumn] : bt.DelResMax[kolumn]);
    return tiondelText(rad == 0 ? bt.SparResEkv[kolumn] : bt.SparResMax[kolumn]);
}

QVariant ResultatModell::data(const QModelIndex& index, int role) const {
    // Tests against the counts of the latest Uppdatera, since text indexes the state's arrays
    // without any test.
    if (!index.isValid() || index.row() >= rader_ || index.column() >= kolumner_) return {};
    const bool varde = index.column() > 0;
    switch (role) {
        case Qt::DisplayRole: return text(index.row(), index.column());
        case Qt::TextAlignmentRole:
            return varde ? QVariant(Qt::AlignCenter) : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
        case Qt::ForegroundRole:
            return varde ? QVariant(QBrush(Qt::red)) : QVariant();
        case Qt::FontRole: {
            // Values are bold in all three tables, the label column only in the totals.
            if (!varde && typ_ != Typ::Total) return {};
            QFont f;
            f.setBold(true);
            return f;
        }
        default: return {};
    }
}

QVariant ResultatModell::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= kolumner_)
        return {};
    switch (typ_) {
        case Typ::Total: {
            // One heading for each of the label column and the three levels; the test of section
            // against kolumner_ above is what bounds this index.
            static const char* const rubriker[] = {"Resultat", "Ekv. ", "Max.", "Max. samv. tåg/spår"};
            return QString::fromUtf8(rubriker[section]);
        }
        case Typ::Delstracka:
            return section == 0 ? QStringLiteral("Delsträcka") : dokument_.delResRubrik(section);
        case Typ::Spar:
            return section == 0 ? QStringLiteral("Spår") : QString::number(section);
    }
    return {};
}

}  // namespace skenbrus
