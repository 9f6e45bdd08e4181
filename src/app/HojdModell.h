// "Nivå per mottagarhöjd": the table of the result page over the runs of the
// last calculation over several receiver heights (the table and the plot
// themselves are the report's, report/Hojddiagram.h).
#pragma once

#include <QAbstractTableModel>
#include <vector>

#include "engine/Hojder.h"

namespace skenbrus {

class Dokument;

class HojdModell : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit HojdModell(const Dokument& dokument, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // A new calculation: the table is laid out anew.
    void Uppdatera();
    const NivaPerHojd& tabell() const { return tabell_; }

private:
    const Dokument& dokument_;
    NivaPerHojd tabell_;
};

}  // namespace skenbrus
