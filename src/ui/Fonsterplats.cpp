#include "ui/Fonsterplats.h"

#include <QApplication>
#include <QScreen>
#include <QStringList>
#include <QWidget>
#include <algorithm>

#include "settings/Installningar.h"

namespace skenbrus {

namespace {

QRect skarmOmrade(const QPoint& punkt) {
    QScreen* skarm = QGuiApplication::screenAt(punkt);
    if (!skarm) skarm = QGuiApplication::primaryScreen();
    return skarm ? skarm->availableGeometry() : QRect();
}

QMargins ramAv(const QWidget* w) {
    const QRect ram = w->frameGeometry();
    const QRect inre = w->geometry();
    return {inre.left() - ram.left(), inre.top() - ram.top(), ram.right() - inre.right(),
            ram.bottom() - inre.bottom()};
}

}  // namespace

QRect InomSkarm(QRect r, const QRect& omrade) {
    if (!omrade.isValid()) return r;
    r.setWidth(std::min(r.width(), omrade.width()));
    r.setHeight(std::min(r.height(), omrade.height()));
    if (r.right() > omrade.right()) r.moveRight(omrade.right());
    if (r.bottom() > omrade.bottom()) r.moveBottom(omrade.bottom());
    if (r.left() < omrade.left()) r.moveLeft(omrade.left());
    if (r.top() < omrade.top()) r.moveTop(omrade.top());
    return r;
}

QRect InomSkarm(QRect r, const QRect& omrade, const QMargins& ram) {
    if (!omrade.isValid()) return r;
    return InomSkarm(r.marginsAdded(ram), omrade).marginsRemoved(ram);
}

QMargins Rammarginaler(const QWidget* w) {
    const QWidget* fonster = w ? w->window() : nullptr;
    if (fonster && fonster->isVisible() && fonster->frameGeometry() != fonster->geometry()) return ramAv(fonster);
    // Before it is shown a window has no frame yet: one like that of a
    // window on the screen already, the main window's as a rule.
    for (const QWidget* annan : QApplication::topLevelWidgets())
        if (annan != fonster && annan->isVisible() && annan->isWindow() &&
            !(annan->windowFlags() & Qt::FramelessWindowHint) && annan->frameGeometry() != annan->geometry())
            return ramAv(annan);
    // None shown: a title bar and thin borders, as window managers draw them.
    const int rad = fonster ? fonster->fontMetrics().height() : 16;
    return {4, rad + 14, 4, 4};
}

QRect TillgangligYta(const QWidget* w) {
    QScreen* skarm = w ? w->screen() : nullptr;
    if (!skarm) skarm = QGuiApplication::primaryScreen();
    return skarm ? skarm->availableGeometry() : QRect();
}

void PassaInomSkarm(QWidget* w) {
    const QRect omrade = TillgangligYta(w);
    if (!omrade.isValid()) return;
    const QMargins ram = Rammarginaler(w);
    if (w->isVisible() || w->testAttribute(Qt::WA_Moved)) {
        w->setGeometry(InomSkarm(w->geometry(), omrade, ram));
        return;
    }
    // Not shown yet: bounded in size; a dialog is centred over its window
    // here, frame included, where Qt would centre it without its frame; a
    // window of its own is placed by the window manager.
    const QSize storst = omrade.marginsRemoved(ram).size();
    w->resize(w->size().boundedTo(storst));
    const QWidget* over = w->parentWidget() ? w->parentWidget()->window() : nullptr;
    if (over && over->isVisible()) {
        QRect r(QPoint(0, 0), w->size());
        r.moveCenter(over->geometry().center());
        w->setGeometry(InomSkarm(r, omrade, ram));
    }
}

void VaxMot(QWidget* w, const QSize& storlek) {
    const QRect omrade = TillgangligYta(w);
    if (!omrade.isValid() || w->isMaximized() || w->isFullScreen()) return;
    const QMargins ram = Rammarginaler(w);
    const QSize ny = w->size().expandedTo(storlek.boundedTo(omrade.marginsRemoved(ram).size()));
    if (ny == w->size()) return;
    if (!w->isVisible() && !w->testAttribute(Qt::WA_Moved)) {
        w->resize(ny);
        return;
    }
    w->setGeometry(InomSkarm(QRect(w->geometry().topLeft(), ny), omrade, ram));
}

void SparaFonsterplats(Installningar& installningar, const QString& namn, const QWidget* w) {
    const QRect g = w->isMaximized() || w->isFullScreen() ? w->normalGeometry() : w->geometry();
    if (!g.isValid()) return;
    installningar.SkrivText("Fonster", namn,
                            QStringLiteral("%1,%2,%3,%4").arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height()));
}

bool AterstallFonsterplats(const Installningar& installningar, const QString& namn, QWidget* w,
                           bool storlek) {
    const QStringList delar = installningar.LasText("Fonster", namn, QString()).split(',');
    if (delar.size() != 4) return false;
    int v[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        v[i] = delar[i].trimmed().toInt(&ok);
        if (!ok) return false;
    }
    if (v[2] <= 0 || v[3] <= 0) return false;
    QRect r(v[0], v[1], v[2], v[3]);
    if (!storlek) r.setSize(w->size());
    r.setSize(r.size().expandedTo(w->minimumSize()));
    // A place from a larger screen, or from one that has gone, comes back
    // whole inside this one, title bar included.
    w->setGeometry(InomSkarm(r, skarmOmrade(r.center()), Rammarginaler(w)));
    return true;
}

QRect Bredvid(const QWidget* granne, const QSize& storlek) {
    const QRect ram = granne->frameGeometry();
    const QRect omrade = skarmOmrade(ram.center());
    QRect r(QPoint(ram.right() + 1, ram.top()), storlek);
    if (omrade.isValid() && r.right() > omrade.right()) r.moveRight(ram.left() - 1);
    return InomSkarm(r, omrade);
}

}  // namespace skenbrus
