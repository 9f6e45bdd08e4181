#include "ui/Fokusvakt.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

namespace skenbrus {

namespace {

// A dialog, a message box or a window of the program's own that someone
// opened (the main window itself is nobody's).
bool bevakat(const QWidget* w) {
    if (!w->isWindow() || (!w->isModal() && !w->parentWidget())) return false;
    const Qt::WindowType typ = w->windowType();
    return typ != Qt::Popup && typ != Qt::ToolTip && typ != Qt::SplashScreen && typ != Qt::Desktop;
}

// The active window; none when the window system still reports one that
// has already gone (its activation may arrive after it closed).
QWidget* aktivtFonster() {
    QWidget* aktiv = QApplication::activeWindow();
    return aktiv && aktiv->isVisible() ? aktiv : nullptr;
}

}  // namespace

Fokusvakt::Fokusvakt(QObject* parent) : QObject(parent) { qApp->installEventFilter(this); }

bool Fokusvakt::aterstall(QWidget* stangt, const Oppnare& oppnare) {
    if (!oppnare.fonster || !oppnare.fonster->isVisible()) return false;
    // Only a window that had the keyboard gives it back (a window that
    // goes while the user works elsewhere leaves the focus alone).
    if (QWidget* aktiv = aktivtFonster(); aktiv && aktiv != stangt && aktiv != oppnare.fonster)
        return false;
    // A further modal window opened meanwhile keeps the keyboard.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != stangt && modal != oppnare.fonster)
        return false;
    oppnare.fonster->activateWindow();
    if (oppnare.fokus && oppnare.fokus->isVisible() && oppnare.fokus->isEnabled())
        oppnare.fokus->setFocus(Qt::ActiveWindowFocusReason);
    return true;
}

bool Fokusvakt::eventFilter(QObject* o, QEvent* e) {
    if (e->type() != QEvent::Show && e->type() != QEvent::Hide) return false;
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || !bevakat(w)) return false;

    if (e->type() == QEvent::Show) {
        if (oppnare_.contains(o)) return false;
        // The opener is the modal window open, else the active window; when
        // none is active (a box right after another), the window the new
        // one belongs to.
        QWidget* fonster = QApplication::activeModalWidget();
        if (!fonster || fonster == w) fonster = aktivtFonster();
        if (!fonster || fonster == w || !fonster->isVisible())
            fonster = w->parentWidget() ? w->parentWidget()->window() : nullptr;
        if (!fonster || fonster == w) return false;
        QWidget* fokus = QApplication::focusWidget();
        if (!fokus || fokus->window() != fonster) fokus = fonster->focusWidget();
        oppnare_.insert(o, {fonster, fokus});
        if (!o->property("skenbrusFokusvakt").toBool()) {
            o->setProperty("skenbrusFokusvakt", true);
            connect(o, &QObject::destroyed, this, [this, o] { oppnare_.remove(o); });
        }
        return false;
    }

    const Oppnare oppnare = oppnare_.take(o);
    // At once, and again once the window system has taken the window away
    // (hiding it may take the activation with it afterwards).
    if (aterstall(w, oppnare)) {
        QPointer<QWidget> stangt(w);
        QTimer::singleShot(0, this, [stangt, oppnare] {
            if (stangt && stangt->isVisible()) return;
            if (!oppnare.fonster || !oppnare.fonster->isVisible()) return;
            QWidget* aktiv = aktivtFonster();
            if (aktiv && aktiv != oppnare.fonster) return;
            if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != oppnare.fonster) return;
            if (!aktiv || QApplication::activeWindow() != aktiv) oppnare.fonster->activateWindow();
            // The control only when nothing has the focus: one focused since keeps it.
            if (!QApplication::focusWidget() && oppnare.fokus && oppnare.fokus->isVisible() &&
                oppnare.fokus->isEnabled())
                oppnare.fokus->setFocus(Qt::ActiveWindowFocusReason);
        });
    }
    return false;
}

}  // namespace skenbrus
