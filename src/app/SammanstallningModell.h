// The table of the page "Sammanställning": the summary of the last
// calculation of the whole study, one row per point and receiver height,
// for each scenario its levels and its verdict against the guideline values
// (an exceedance in red), and a refused calculation's reason in the last
// column. Read-only; a sort proxy sorts it by SorteringsRoll.
#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <optional>
#include <vector>

#include "engine/Utredningsberakning.h"

namespace skenbrus {

class Dokument;

class SammanstallningModell : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Roll {
        // What a column sorts by: the point's place in the study (so that
        // "Punkt" gives back the study's order), the height and the levels
        // as numbers (a level not calculated: nothing, last), a verdict by
        // its exceedance (met: 0; not judged: nothing, last), the remark
        // as text.
        SorteringsRoll = Qt::UserRole + 1,
    };

    explicit SammanstallningModell(const Dokument& dokument, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The document's summary changed (a calculation, a hidden summary): the
    // table is laid out anew. Nothing happens when it is the same.
    void Uppdatera();

    // The whole table as the clipboard takes it: tab-separated, the
    // headings first, in the study's order.
    QString Text() const;

private:
    // The scenario whose verdict column k is; nothing for any other column.
    std::optional<std::size_t> bedomningsScenario(int k) const;

    const Dokument& dok_;
    Sammanstallning tabell_;
    bool synlig_ = false;
    QStringList rubriker_;
    std::vector<QStringList> celler_;
};

}  // namespace skenbrus
