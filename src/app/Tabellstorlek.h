// A table model whose extent follows counts in the project record (trains,
// segments, profile points): a change inserts or removes the rows and columns
// between the old and the new extent, so the views keep their state.
#pragma once

#include <QAbstractTableModel>

namespace skenbrus {

class FoljandeTabell : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : rader_; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : kolumner_; }

protected:
    // The extent before any view looks at the model.
    void BorjaStorlek(int rader, int kolumner) {
        rader_ = rader;
        kolumner_ = kolumner;
    }
    // A new extent, announced to the views.
    void SattStorlek(int rader, int kolumner) {
        if (kolumner > kolumner_) {
            beginInsertColumns({}, kolumner_, kolumner - 1);
            kolumner_ = kolumner;
            endInsertColumns();
        } else if (kolumner < kolumner_) {
            beginRemoveColumns({}, kolumner, kolumner_ - 1);
            kolumner_ = kolumner;
            endRemoveColumns();
        }
        if (rader > rader_) {
            beginInsertRows({}, rader_, rader - 1);
            rader_ = rader;
            endInsertRows();
        } else if (rader < rader_) {
            beginRemoveRows({}, rader, rader_ - 1);
            rader_ = rader;
            endRemoveRows();
        }
    }

    int rader_ = 0;
    int kolumner_ = 0;
};

}  // namespace skenbrus
