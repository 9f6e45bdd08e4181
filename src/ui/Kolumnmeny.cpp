/*
 * Turns a right-button press on a table's heading into a popup menu and reports the chosen command
 * together with a column number. The press is caught by an event filter on the heading's viewport,
 * which stores the column before the menu opens; the two actions read the stored number when they
 * are triggered.
 */
#include "ui/Kolumnmeny.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QTableView>

namespace skenbrus {

Kolumnmeny::Kolumnmeny(QTableView* tabell, const QString& namn, int nr, const QKeySequence& kopiera,
                       const QKeySequence& klistraIn, std::function<bool()> fore)
    : QMenu(tabell), tabell_(tabell), fore_(std::move(fore)) {
    setObjectName(namn);
    kopiera_ = addAction(QStringLiteral("Kopiera kolumn"));
    kopiera_->setObjectName("Kopiera" + QString::number(nr));
    klistraIn_ = addAction(QStringLiteral("Klistra in kolumn"));
    klistraIn_->setObjectName("KlistraIn" + QString::number(nr));
    klistraIn_->setEnabled(false);
    for (QAction* a : {kopiera_, klistraIn_}) {
        // Shown as the items' key texts; the table's own keys stay its own.
        a->setShortcutContext(Qt::WidgetShortcut);
        a->setShortcutVisibleInContextMenu(true);
    }
    kopiera_->setShortcut(kopiera);
    klistraIn_->setShortcut(klistraIn);
    connect(kopiera_, &QAction::triggered, this, [this] { emit kopieraKolumn(kolumn_); });
    connect(klistraIn_, &QAction::triggered, this, [this] { emit klistraInKolumn(kolumn_); });
    rubrikYta_ = tabell_->horizontalHeader()->viewport();
    tabell_->horizontalHeader()->viewport()->installEventFilter(this);
}

bool Kolumnmeny::eventFilter(QObject* o, QEvent* e) {
    if (e->type() != QEvent::MouseButtonPress || o != rubrikYta_) return QMenu::eventFilter(o, e);
    auto* m = static_cast<QMouseEvent*>(e);
    // Other buttons go on to the heading, which needs them for selecting and resizing columns.
    if (m->button() != Qt::RightButton) return false;
    const int sektion = tabell_->horizontalHeader()->logicalIndexAt(m->position().toPoint());
    const int antal = tabell_->model() ? tabell_->model()->columnCount() : 0;
    if (sektion < 0 || sektion >= antal) return true;
    if (fore_ && !fore_()) return true;
    // Stored one-based: a press on logical section 2 gives column 3. popup returns before anything
    // is chosen, so the number has to wait in a member.
    kolumn_ = sektion + 1;
    popup(m->globalPosition().toPoint());
    return true;
}

}  // namespace skenbrus
