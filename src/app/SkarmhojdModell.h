// The table of a screen-height scan ("Dimensionera skärm"): a row per crest
// height, the crest height and whether it meets the targets, then the
// free-field Ekv. and Max. of each receiver height. The rows that meet the
// targets are green, the row of the required height bold; a level above its
// target is red. And the targets a set of guideline values suggests.
#pragma once

#include <QAbstractTableModel>
#include <optional>

#include "core/Riktvarden.h"
#include "engine/Skarmdimensionering.h"

namespace skenbrus {

class SkarmhojdModell : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Kolumn { KolumnHojd = 0, KolumnMal = 1, ForstaNiva = 2 };

    explicit SkarmhojdModell(QObject* parent = nullptr);

    // A finished scan, shown whole; Tom empties the table.
    void Satt(const Skarmdimensionering& d);
    void Tom();
    const Skarmdimensionering& skanning() const { return d_; }
    // The row of the required height; -1 when none meets the targets.
    int KravdRad() const;
    // The receiver height of a level column, and whether it is the Max. one.
    std::size_t HojdAv(int kolumn) const { return static_cast<std::size_t>(kolumn - ForstaNiva) / 2; }
    static bool ArMax(int kolumn) { return kolumn >= ForstaNiva && (kolumn - ForstaNiva) % 2 == 1; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    Skarmdimensionering d_;
};

// The targets a set of guideline values suggests for a screen: its outdoor
// limits, those at the facade when the set has any, else those of the
// patio, the smallest per quantity. Nothing of a quantity the rows leave
// out, and nothing at all without a set.
struct SkarmMal {
    std::optional<int> ekv, max;
};
SkarmMal SkarmMalFran(const std::optional<Riktvarden>& riktvarden);

}  // namespace skenbrus
