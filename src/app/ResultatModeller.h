// The three result tables of the result page: totals, per segment and per
// track. Read-only views of the calculation state of the last successful
// run; their size follows that run.
#pragma once

#include <QAbstractTableModel>

namespace skenbrus {

class Dokument;

class ResultatModell : public QAbstractTableModel {
    Q_OBJECT
public:
    enum class Typ { Total, Delstracka, Spar };

    ResultatModell(Typ typ, const Dokument& dokument, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The run's results or shape changed: the table is laid out anew.
    void Uppdatera();

private:
    QString text(int rad, int kolumn) const;

    Typ typ_;
    const Dokument& dokument_;
    int rader_ = 0;
    int kolumner_ = 0;
};

}  // namespace skenbrus
