/*
 * Paints the logo as vector shapes in a fixed design frame, which one transform maps onto the
 * target rectangle. paintEvent only passes on the widget's rectangle; the static Rita does the
 * work for whatever painter it is given. Later shapes cover earlier ones, so the order of drawing
 * matters. The painter's state is saved first and restored last, so the caller gets it back
 * unchanged.
 */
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

void Logotyp::Rita(QPainter& m, const QRectF& r) {
    m.save();
    // Drawn in a 257 × 63 frame, kept in proportion inside r.
    const double skala = std::min(r.width() / 257.0, r.height() / 63.0);
    // The smaller ratio fits both sides, and the space left over is split evenly. In 180 × 44 the
    // ratios are 0.700 and 0.698, so the logo becomes about 179.5 × 44.
    m.translate(r.center().x() - 128.5 * skala, r.center().y() - 31.5 * skala);
    m.scale(skala, skala);
    m.setRenderHint(QPainter::Antialiasing);
    const QColor marin(0x1f, 0x3a, 0x68);
    const QColor grus(0x9a, 0x8f, 0x80);
    const QColor ljud(0x2e, 0x8b, 0x57);

    // Ballast bed, sleepers and the rail.
    m.setPen(Qt::NoPen);
    m.setBrush(grus);
    m.drawRect(QRectF(4, 55, 150, 6));
    m.setBrush(QColor(0x6b, 0x4f, 0x36));
    for (int x = 8; x < 150; x += 12) m.drawRect(QRectF(x, 53, 6, 4));
    m.setPen(QPen(QColor(0x55, 0x55, 0x55), 2.5));
    m.drawLine(QPointF(4, 52), QPointF(154, 52));

    // The wagon: body with a window band, two bogies.
    m.setPen(QPen(marin, 1.5));
    m.setBrush(QColor(0xc8, 0x2b, 0x2b));
    QPainterPath kropp;
    kropp.addRoundedRect(QRectF(14, 18, 112, 26), 5, 5);
    m.drawPath(kropp);
    m.setBrush(QColor(0xe8, 0xee, 0xf6));
    for (int x = 22; x < 118; x += 19) m.drawRect(QRectF(x, 23, 13, 9));
    m.setBrush(marin);
    for (const double x : {34.0, 48.0, 92.0, 106.0}) m.drawEllipse(QPointF(x, 47), 4.5, 4.5);

    // Sound waves from the wheels.
    m.setBrush(Qt::NoBrush);
    for (int i = 0; i < 4; ++i) {
        // Radii 12, 21, 30 and 39, while the opacity falls from 1.0 to 0.4 in steps of 0.2.
        const double radie = 12 + 9 * i;
        QPen vag(ljud, 2.0);
        vag.setCapStyle(Qt::RoundCap);
        QColor c = ljud;
        c.setAlphaF(1.0f - 0.2f * static_cast<float>(i));
        vag.setColor(c);
        m.setPen(vag);
        // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock: from
        // -40° over 80°, so the arcs bulge to the right, towards the house.
        m.drawArc(QRectF(128 - radie, 40 - radie, 2 * radie, 2 * radie), -40 * 16, 80 * 16);
    }

    // The receiver: a house on the right.
    m.setPen(QPen(marin, 1.5));
    m.setBrush(QColor(0xf2, 0xe3, 0xc0));
    m.drawRect(QRectF(206, 30, 40, 30));
    QPainterPath tak;
    tak.moveTo(200, 31);
    tak.lineTo(226, 8);
    tak.lineTo(252, 31);
    tak.closeSubpath();
    m.setBrush(marin);
    m.drawPath(tak);
    m.setBrush(QColor(0xe8, 0xee, 0xf6));
    m.drawRect(QRectF(212, 38, 11, 10));
    m.drawRect(QRectF(229, 38, 11, 10));
    m.restore();
}

}  // namespace skenbrus
