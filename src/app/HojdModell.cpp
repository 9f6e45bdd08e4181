/*
 * Serves a table view from a laid-out copy of the document's latest run. The copy changes only
 * when Uppdatera is called, so a new calculation stays invisible until then. Column 0 holds the
 * receiver height and the later columns the levels, or the reason in place of them when a height
 * could not be calculated.
 */
#include "app/HojdModell.h"

#include <QBrush>
#include <QFont>
#include <algorithm>

#include "app/Dokument.h"
#include "app/Talformat.h"
#include "engine/Helberakning.h"

namespace skenbrus {

HojdModell::HojdModell(const Dokument& dokument, QObject* parent)
    : QAbstractTableModel(parent), dokument_(dokument) {}

void HojdModell::Uppdatera() {
    // The new table may have other rows and columns, so the swap happens inside the reset: views
    // drop their old indexes and ask for the counts again.
    beginResetModel();
    tabell_ = HojdTabell(dokument_.korning());
    endResetModel();
}

int HojdModell::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(tabell_.rader.size());
}

int HojdModell::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(tabell_.rubriker.size());
}

QVariant HojdModell::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
    const NivaPerHojd::Rad& rad = tabell_.rader[index.row()];
    const int k = index.column();
    switch (role) {
        case Qt::DisplayRole:
            // The project's own height is marked.
            if (k == 0) return QString::fromStdString(HojdText(rad.hojd, DecimalTecken())) + (rad.egen ? " *" : "");
            // An uncalculated row has its reason in column 1 and blanks after it.
            if (!rad.beraknad) return k == 1 ? QString::fromStdString(rad.fel) : QString();
            // The height is not part of varden, so column 3 reads varden[2]; a row with fewer
            // values than headings ends in blank cells.
            return k - 1 < static_cast<int>(rad.varden.size()) ? QString::fromStdString(rad.varden[k - 1])
                                                                : QString();
        case Qt::ToolTipRole:
            if (!rad.beraknad) return QString::fromStdString(rad.fel);
            return rad.egen ? QVariant(QStringLiteral("Projektets mottagarhöjd")) : QVariant();
        case Qt::TextAlignmentRole:
            if (k > 0 && !rad.beraknad) return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
            return QVariant::fromValue(Qt::AlignCenter);
        case Qt::ForegroundRole:
            // Levels in red as in the result tables; a refusal in black.
            return k > 0 && rad.beraknad ? QBrush(Qt::red) : QBrush(Qt::black);
        case Qt::FontRole: {
            QFont f;
            f.setBold((k > 0 && rad.beraknad) || (k == 0 && rad.egen));
            return f;
        }
        default: return {};
    }
}

QVariant HojdModell::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    return QString::fromStdString(tabell_.rubriker[section]);
}

Qt::ItemFlags HojdModell::flags(const QModelIndex& index) const {
    // Without the selectable and editable flags the cells can only be read.
    return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
}

}  // namespace skenbrus
