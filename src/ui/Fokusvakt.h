// Gives the keyboard back after a dialog, a message box or another window
// of the program: when one that had the keyboard closes, the window that
// opened it becomes active again and its control that last had the focus
// gets it back. Window managers otherwise
// may leave no window active, and every key is lost until a click.
#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace skenbrus {

class Fokusvakt : public QObject {
public:
    // Watches every window of the application.
    explicit Fokusvakt(QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    struct Oppnare {
        QPointer<QWidget> fonster;
        QPointer<QWidget> fokus;
    };
    bool aterstall(QWidget* stangt, const Oppnare& oppnare);

    QHash<QObject*, Oppnare> oppnare_;
};

}  // namespace skenbrus
