// The column menu of a table's heading: a right-button press on the heading
// of a column in use opens "Kopiera kolumn" and "Klistra in kolumn" for that
// column. The table decides what a copy and a paste do and when the paste
// item is enabled.
#pragma once

#include <QKeySequence>
#include <QMenu>
#include <functional>

class QTableView;

namespace skenbrus {

class Kolumnmeny : public QMenu {
    Q_OBJECT
public:
    // namn names the menu, nr its items ("Kopiera" nr, "KlistraIn" nr). The
    // shortcut texts are shown beside the items. fore runs before the menu
    // opens; the menu stays closed when it returns false (an edit that was
    // refused stays open).
    Kolumnmeny(QTableView* tabell, const QString& namn, int nr, const QKeySequence& kopiera,
               const QKeySequence& klistraIn, std::function<bool()> fore);

    QAction* klistraIn() const { return klistraIn_; }

signals:
    void kopieraKolumn(int kolumn);
    void klistraInKolumn(int kolumn);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QTableView* tabell_;
    // The heading's viewport, whose presses the menu watches; compared by
    // address only, as it is also asked while the table is being destroyed.
    const QObject* rubrikYta_ = nullptr;
    QAction* kopiera_;
    QAction* klistraIn_;
    std::function<bool()> fore_;
    int kolumn_ = 0;
};

}  // namespace skenbrus
