// "Bedömning mot riktvärden" on the result page: the last calculation judged
// against the chosen set, one row per guideline row, one column per receiver
// height (the list's heights, or the project's own height alone), each cell
// the level and its verdict; an exceedance in red. The window requirement
// goes below the table (FonsterText). The verdict is worked out from the
// calculation already made: choosing another set judges it anew.
#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <vector>

#include "core/Riktvarden.h"
#include "engine/Bedomning.h"

namespace skenbrus {

class Dokument;

class BedomningModell : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit BedomningModell(const Dokument& dokument, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The results or the chosen set changed: judged anew, the table laid out
    // anew when the verdict differs. Empty without results on show.
    void Uppdatera();

    const Riktvarden& riktvarden() const { return riktvarden_; }
    const std::vector<Bedomning>& bedomningar() const { return bedomningar_; }
    // The window requirement of each height, one line each ("4,5 m: Krav på
    // fönstrets ljudreduktion: ... Fönstrens Rw 29 dB räcker inte."), the
    // height named when there are several; empty when the set has no indoor
    // rows.
    QString FonsterText() const;

private:
    const Dokument& dokument_;
    Riktvarden riktvarden_;
    std::vector<Bedomning> bedomningar_;
};

}  // namespace skenbrus
