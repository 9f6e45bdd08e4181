#include "ui/Fonsterplats.h"

#include <QGuiApplication>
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
    w->setGeometry(InomSkarm(r, skarmOmrade(r.center())));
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
