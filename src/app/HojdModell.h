// "Nivå per mottagarhöjd": the table of the result page over the runs of the
// last calculation over several receiver heights, and the plot of the
// equivalent and maximum levels against the height that the result page and
// the report draw.
#pragma once

#include <QAbstractTableModel>
#include <QRectF>
#include <vector>

#include "engine/Hojder.h"

class QPainter;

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

// The table of the runs with the options ticked in the record.
NivaPerHojd HojdTabellFor(const ProjektRec& p, const std::vector<HojdResultat>& r);

// One point of the plot per height with results.
struct DiagramPunkt {
    double hojd = 0;
    double ekv = 0;  // free-field equivalent level, dB
    double max = 0;  // free-field maximum level, dB
};
std::vector<DiagramPunkt> DiagramPunkter(const std::vector<HojdResultat>& r);

// Draws the plot into yta with the painter's font and pen: the level in dB
// along the horizontal axis, the height in metres up the vertical axis (as a
// facade is read), "Ekv." and "Max." as lines through their points.
void RitaHojdDiagram(QPainter& m, const QRectF& yta, const std::vector<DiagramPunkt>& punkter, char decimal);

}  // namespace skenbrus
