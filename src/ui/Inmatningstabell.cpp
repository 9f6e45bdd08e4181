#include "ui/Inmatningstabell.h"

#include <QFocusEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <algorithm>
#include <climits>

namespace skenbrus {

std::optional<bool> Inmatningstabell::CtrlTab(const QKeyEvent* e) {
    const auto m = e->modifiers() & ~Qt::KeypadModifier;
    if (!(m & Qt::ControlModifier) || (m & (Qt::AltModifier | Qt::MetaModifier))) return std::nullopt;
    if (e->key() == Qt::Key_Backtab) return false;
    if (e->key() == Qt::Key_Tab) return !(m & Qt::ShiftModifier);
    return std::nullopt;
}

void Inmatningstabell::Lamna(bool fram) {
    if (!SlutforRedigering()) return;
    QAbstractScrollArea::focusNextPrevChild(fram);
}

QModelIndex Inmatningstabell::moveCursor(CursorAction atgard, Qt::KeyboardModifiers modifierare) {
    if (atgard != MoveNext && atgard != MovePrevious) return QTableView::moveCursor(atgard, modifierare);
    // Row by row, without wrapping around: past the ends there is no cell,
    // and Tab goes on to the next control.
    const int rader = model() ? model()->rowCount() : 0;
    const int kolumner = model() ? model()->columnCount() : 0;
    if (rader == 0 || kolumner == 0) return {};
    const QModelIndex nu = currentIndex();
    int plats = nu.isValid() ? nu.row() * kolumner + nu.column() : -1;
    plats += atgard == MoveNext ? 1 : -1;
    if (!nu.isValid() && atgard == MovePrevious) plats = rader * kolumner - 1;
    if (plats < 0 || plats >= rader * kolumner) return {};
    return model()->index(plats / kolumner, plats % kolumner);
}

QItemSelectionModel::SelectionFlags Inmatningstabell::selectionCommand(const QModelIndex& index,
                                                                       const QEvent* e) const {
    // A move the program makes (Enter, the arrows in an editor, a go-to)
    // selects the one cell, whatever modifier keys happen to be held; only
    // the user's own Shift+arrow or drag selects a block.
    if (!e) return QItemSelectionModel::ClearAndSelect;
    return QTableView::selectionCommand(index, e);
}

void Inmatningstabell::keyPressEvent(QKeyEvent* e) {
    if (const auto fram = CtrlTab(e)) {
        Lamna(*fram);
        return;
    }
    const bool tab = e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab;
    if (tab && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        const bool fram = e->key() == Qt::Key_Tab && !(e->modifiers() & Qt::ShiftModifier);
        if (!moveCursor(fram ? MoveNext : MovePrevious, e->modifiers()).isValid()) {
            // Past the last cell (before the first): the window moves the
            // focus on to the next control.
            e->ignore();
            return;
        }
    }
    QTableView::keyPressEvent(e);
}

void Inmatningstabell::focusInEvent(QFocusEvent* e) {
    // Entered with Tab: the first cell; with Shift+Tab: the last.
    if (model() && model()->rowCount() > 0 && model()->columnCount() > 0) {
        if (e->reason() == Qt::TabFocusReason)
            setCurrentIndex(model()->index(0, 0));
        else if (e->reason() == Qt::BacktabFocusReason)
            setCurrentIndex(model()->index(model()->rowCount() - 1, model()->columnCount() - 1));
    }
    QTableView::focusInEvent(e);
}

void Inmatningstabell::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    const bool fram = hint == QAbstractItemDelegate::EditNextItem;
    if ((fram || hint == QAbstractItemDelegate::EditPreviousItem) &&
        !moveCursor(fram ? MoveNext : MovePrevious, Qt::NoModifier).isValid()) {
        // Tab in the last cell's editor (Shift+Tab in the first's): the
        // value is taken and the focus goes on to the next control.
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
        QAbstractScrollArea::focusNextPrevChild(fram);
        return;
    }
    QTableView::closeEditor(editor, hint);
}

Cellblock Inmatningstabell::MarkeratBlock(
    const std::function<std::optional<Cellkopia>(int rad, int kolumn, bool iBlock)>& cell) const {
    int r0 = INT_MAX, c0 = INT_MAX, r1 = -1, c1 = -1;
    if (selectionModel())
        for (const QModelIndex& i : selectionModel()->selectedIndexes()) {
            r0 = std::min(r0, i.row());
            c0 = std::min(c0, i.column());
            r1 = std::max(r1, i.row());
            c1 = std::max(c1, i.column());
        }
    const QModelIndex aktiv = currentIndex();
    if (r1 < 0 || (r0 == r1 && c0 == c1)) {
        if (!aktiv.isValid()) return {};
        return {{cell(aktiv.row() + 1, aktiv.column() + 1, false)}};
    }
    Cellblock block;
    for (int r = r0; r <= r1; ++r) {
        QList<std::optional<Cellkopia>> rad;
        for (int c = c0; c <= c1; ++c) {
            const QModelIndex i = model()->index(r, c);
            rad << (selectionModel()->isSelected(i) ? cell(r + 1, c + 1, true) : std::nullopt);
        }
        block << rad;
    }
    return block;
}

}  // namespace skenbrus
