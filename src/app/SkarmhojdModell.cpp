/*
 * Presents a finished screen-height scan as a table, and derives suggested targets from a set of
 * guideline values. d_ is the model's only state: Satt and Tom replace it whole inside a reset,
 * and the other methods work from it at each call. From ForstaNiva on, the columns alternate Ekv.
 * and Max. for each receiver height; data and headerData both rely on HojdAv and ArMax to turn a
 * column into a height and a quantity, so a change of layout must reach all of them.
 */
#include "app/SkarmhojdModell.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <algorithm>

#include "app/Talformat.h"
#include "core/Tal.h"
#include "engine/Hojder.h"

namespace skenbrus {

namespace {

const QColor Uppfyllt(200, 235, 200);
const QColor Over(170, 0, 0);

}  // namespace

SkarmhojdModell::SkarmhojdModell(QObject* parent) : QAbstractTableModel(parent) {}

void SkarmhojdModell::Satt(const Skarmdimensionering& d) {
    beginResetModel();
    d_ = d;
    endResetModel();
}

void SkarmhojdModell::Tom() {
    beginResetModel();
    d_ = {};
    endResetModel();
}

// -1 equals no row number, so data can compare rows with it without a separate test for a scan
// where no height suffices.
int SkarmhojdModell::KravdRad() const { return d_.kravd ? static_cast<int>(*d_.kravd) : -1; }

int SkarmhojdModell::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(d_.rader.size());
}

int SkarmhojdModell::columnCount(const QModelIndex& parent) const {
    if (parent.isValid() || d_.rader.empty()) return 0;
    // Two receiver heights give six columns: 2 and 3 are Ekv. and Max. of the first height, 4 and
    // 5 those of the second.
    return ForstaNiva + 2 * static_cast<int>(d_.mottagarHojder.size());
}

QVariant SkarmhojdModell::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
    const SkarmRad& rad = d_.rader[static_cast<std::size_t>(index.row())];
    const int k = index.column();
    // Null for the first two columns and for a row with fewer cells than there are heights; the
    // cases below depend on that test. Column 5 gives height index (5 - 2) / 2 = 1.
    const SkarmCell* cell = k >= ForstaNiva && HojdAv(k) < rad.celler.size() ? &rad.celler[HojdAv(k)] : nullptr;
    // Whole dB as the result page shows them; the verdict reads Ekv. as the
    // calculation gives it.
    const bool over = cell && cell->beraknad &&
                      (ArMax(k) ? d_.malMax && cell->max() > *d_.malMax
                                : d_.malEkv && cell->rader[0].ekv > static_cast<float>(*d_.malEkv));
    switch (role) {
        case Qt::DisplayRole:
            if (k == KolumnHojd) return QString::fromStdString(HojdText(rad.skarmHojd, DecimalTecken()));
            if (k == KolumnMal) return rad.uppfyllt ? QStringLiteral("ja") : QStringLiteral("nej");
            if (!cell) return {};
            if (!cell->beraknad) return QStringLiteral("–");
            return QString::number(ArMax(k) ? cell->max() : cell->ekv());
        case Qt::ToolTipRole:
            // A level that was not calculated shows only a dash, so its reason is given here.
            if (cell && !cell->beraknad) return QString::fromStdString(cell->fel);
            if (k == KolumnMal && static_cast<int>(index.row()) == KravdRad())
                return QStringLiteral("Lägsta skärmhöjd som når målet");
            return {};
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(Qt::AlignCenter);
        case Qt::BackgroundRole:
            return rad.uppfyllt ? QVariant(QBrush(Uppfyllt)) : QVariant();
        case Qt::ForegroundRole:
            // Without a target for the quantity, or without a calculated level, nothing is red.
            // Ekv. is compared unrounded, so 50.3 against a target of 50 is red whatever whole
            // number the cell shows.
            return over ? QVariant(QBrush(Over)) : QVariant();
        case Qt::FontRole:
            if (index.row() == KravdRad()) {
                QFont f;
                f.setBold(true);
                return f;
            }
            return {};
        default: return {};
    }
}

QVariant SkarmhojdModell::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
    // Only the level columns have a tool tip, and only when the scan used the project's own
    // height.
    if (role == Qt::ToolTipRole && section >= ForstaNiva)
        return d_.egenHojd ? QStringLiteral("Projektets mottagarhöjd") : QVariant();
    if (role != Qt::DisplayRole) return {};
    if (section == KolumnHojd) return QStringLiteral("Skärmhöjd (m)");
    if (section == KolumnMal) return QStringLiteral("Når målet");
    const QString hojd = QString::fromStdString(HojdText(d_.mottagarHojder[HojdAv(section)], DecimalTecken()));
    return (ArMax(section) ? QStringLiteral("Max. ") : QStringLiteral("Ekv. ")) + hojd + " m";
}

Qt::ItemFlags SkarmhojdModell::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

// The place is chosen once for both quantities. A single facade row makes all patio rows drop out,
// even for a quantity the facade rows lack, whose target then stays empty. Rows of any other place
// are passed over.
SkarmMal SkarmMalFran(const std::optional<Riktvarden>& riktvarden) {
    SkarmMal mal;
    if (!riktvarden) return mal;
    const auto& rader = riktvarden->rader;
    const bool fasad =
        std::any_of(rader.begin(), rader.end(), [](const Riktvardesrad& r) { return r.plats == Plats::Fasad; });
    const Plats plats = fasad ? Plats::Fasad : Plats::Uteplats;
    for (const Riktvardesrad& r : rader) {
        if (r.plats != plats) continue;
        std::optional<int>& m = r.storhet == Storhet::Ekv ? mal.ekv : mal.max;
        // value_or lets the first matching row set the target and later rows only lower it: limits
        // 55, 50 and 60 give 55, then 50, and 50 stays.
        m = std::min(m.value_or(r.grans), r.grans);
    }
    return mal;
}

}  // namespace skenbrus
