// What the train and the segment table share as input tables: Tab walks the
// cells row by row and leaves the table after the last cell (Shift+Tab
// before the first), Ctrl+Tab and Ctrl+Shift+Tab leave it at once, a table
// entered with Tab starts at its first cell (with Shift+Tab at its last),
// and Ctrl+C copies the selected cells, one or a block.
#pragma once

#include <QTableView>
#include <functional>
#include <optional>

#include "app/Urklipp.h"

class QKeyEvent;

namespace skenbrus {

class Inmatningstabell : public QTableView {
    Q_OBJECT
public:
    using QTableView::QTableView;

    // Ends an edit in progress: a refused value shows its message and the
    // editor stays open (false). True when no edit is open afterwards.
    virtual bool SlutforRedigering() = 0;

    // Ctrl+Tab (true, forward) or Ctrl+Shift+Tab (false); nothing otherwise.
    static std::optional<bool> CtrlTab(const QKeyEvent* e);

protected:
    // The edit ends (unless refused) and the focus goes to the next or the
    // previous control of the window.
    void Lamna(bool fram);
    // The selected cells as a block, from the top left one; one cell when
    // the selection is one cell or none (the active cell). cell gives a
    // table cell (row and column from 1) as Ctrl+C copies it, alone or, with
    // iBlock, as part of a block.
    Cellblock MarkeratBlock(const std::function<std::optional<Cellkopia>(int rad, int kolumn, bool iBlock)>& cell) const;

    QModelIndex moveCursor(CursorAction atgard, Qt::KeyboardModifiers modifierare) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* e = nullptr) const override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
};

}  // namespace skenbrus
