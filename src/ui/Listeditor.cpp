#include "ui/Listeditor.h"

#include <QAbstractItemView>
#include <QTimer>

namespace skenbrus {

Listeditor::Listeditor(QWidget* parent) : QComboBox(parent) {
    setMaxVisibleItems(9);
    // Some styles open a list with every entry, ignoring the limit; the
    // plain list popup keeps it.
    setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    // Connected first: known before the table acts on the choice.
    connect(this, &QComboBox::activated, this, [this] { tagen_ = true; });
}

void Listeditor::showEvent(QShowEvent* e) {
    QComboBox::showEvent(e);
    if (oppnad_) return;
    oppnad_ = true;
    // Once the cell's editor has its place, the list opens over it.
    QTimer::singleShot(0, this, [this] {
        if (isVisible() && isEnabled() && !view()->isVisible()) showPopup();
    });
}

void Listeditor::showPopup() {
    tagen_ = false;
    QComboBox::showPopup();
}

void Listeditor::hidePopup() {
    QComboBox::hidePopup();
    // A click or Enter in the list closes it just before the entry is taken.
    QTimer::singleShot(0, this, [this] {
        if (view()->isVisible()) return;
        if (tagen_)
            emit listanTagen();
        else
            emit listanAvbruten();
    });
}

}  // namespace skenbrus
