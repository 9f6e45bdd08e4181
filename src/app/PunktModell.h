// The list of the pane "Punkter": the study's receiver points in their
// order, each with the heights it is calculated at ("Hus A, fasad mot
// spåret — 1,5; 4,5; 7,5 m"); the selected point in bold. Read-only: the
// pane changes the study through the document's commands.
#pragma once

#include <QAbstractListModel>
#include <QStringList>
#include <cstddef>

namespace skenbrus {

class Dokument;
struct Utredning;

class PunktModell : public QAbstractListModel {
    Q_OBJECT
public:
    enum Roll {
        // The point's name as shown, without its heights.
        NamnRoll = Qt::UserRole + 1,
    };

    explicit PunktModell(const Dokument& dokument, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The line of point i: its name, a dash and its heights in metres; a
    // point without a list of heights shows its own receiver height.
    static QString Text(const Utredning& u, std::size_t i);

    // The study changed (an edit, an undo, another study read): the rows
    // follow it.
    void Uppdatera();

private:
    const Dokument& dok_;
    QStringList rader_;
    std::size_t vald_ = 0;
};

}  // namespace skenbrus
