#include "ui/Logotyp.h"

#include <QPainter>
#include <QPainterPath>

namespace skenbrus {

Logotyp::Logotyp(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void Logotyp::paintEvent(QPaintEvent*) {
    QPainter p(this);
    Rita(p, rect());
}

void Logotyp::Rita(QPainter& p, const QRectF& r) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Work in a 160 × 60 frame, kept in proportion inside r.
    const double skala = std::min(r.width() / 160.0, r.height() / 60.0);
    p.translate(r.center().x() - 80 * skala, r.center().y() - 30 * skala);
    p.scale(skala, skala);

    // Ballast, sleepers and rail.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(150, 135, 115));
    p.drawPolygon(QPolygonF({QPointF(4, 56), QPointF(14, 46), QPointF(116, 46), QPointF(126, 56)}));
    p.setBrush(QColor(90, 60, 40));
    for (int x = 16; x <= 108; x += 12) p.drawRect(QRectF(x, 43, 6, 4));
    p.setBrush(QColor(70, 70, 80));
    p.drawRect(QRectF(10, 40, 110, 3));

    // A wagon with two wheels.
    p.setBrush(QColor(30, 80, 150));
    p.drawRoundedRect(QRectF(22, 14, 76, 21), 4, 4);
    p.setBrush(QColor(220, 235, 250));
    for (int x = 30; x <= 80; x += 16) p.drawRect(QRectF(x, 18, 10, 7));
    p.setBrush(QColor(40, 40, 40));
    p.drawEllipse(QPointF(36, 37), 4, 4);
    p.drawEllipse(QPointF(84, 37), 4, 4);

    // Sound arcs towards the receiver on the right.
    QPen bage(QColor(200, 40, 40), 2.2, Qt::SolidLine, Qt::RoundCap);
    p.setPen(bage);
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 3; ++i) {
        const double rr = 10 + 9 * i;
        p.drawArc(QRectF(108 - rr, 30 - rr, 2 * rr, 2 * rr), -40 * 16, 80 * 16);
    }
    // The receiver.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 40, 40));
    p.drawEllipse(QPointF(150, 30), 4, 4);
    p.restore();
}

}  // namespace skenbrus
