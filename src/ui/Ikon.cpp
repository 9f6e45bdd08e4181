/*
 * Paints the icon as vector shapes in a fixed 64 × 64 frame that RitaIkon fits to the target, so
 * one set of coordinates serves the different sizes. ProgramIkon runs it once per pixmap size and
 * passes the collected pixmaps to the theme lookup as the fallback. Shapes are laid down back to
 * front, so their order decides what covers what, as where the roof overlaps the top of the wall.
 */
#include "ui/Ikon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace skenbrus {

void RitaIkon(QPainter& m, const QRectF& r) {
    m.save();
    // Drawn in a 64 × 64 frame, with the logo's colours.
    const double sida = std::min(r.width(), r.height());
    // The move comes before the scaling because it is in the target's units: a 100 × 40 target at
    // the origin gives side 40, move (30, 0), scale 0.625.
    m.translate(r.center().x() - sida / 2, r.center().y() - sida / 2);
    m.scale(sida / 64.0, sida / 64.0);
    m.setRenderHint(QPainter::Antialiasing);
    const QColor marin(0x1f, 0x3a, 0x68);
    const QColor grus(0x9a, 0x8f, 0x80);
    const QColor ljud(0x2e, 0x8b, 0x57);
    const QColor glas(0xe8, 0xee, 0xf6);

    // The tile.
    m.setPen(QPen(marin, 2.0));
    m.setBrush(QColor(0xfb, 0xf8, 0xf0));
    m.drawRoundedRect(QRectF(2, 2, 60, 60), 10, 10);

    // Ballast, sleepers and rail.
    m.setPen(Qt::NoPen);
    m.setBrush(grus);
    m.drawRect(QRectF(6, 52, 52, 5));
    m.setBrush(QColor(0x6b, 0x4f, 0x36));
    for (int x = 8; x < 56; x += 8) m.drawRect(QRectF(x, 50.5, 4, 3));
    m.setPen(QPen(QColor(0x55, 0x55, 0x55), 2.0));
    m.drawLine(QPointF(6, 50), QPointF(58, 50));

    // The wagon with a window band and its wheels.
    m.setPen(QPen(marin, 1.5));
    m.setBrush(QColor(0xc8, 0x2b, 0x2b));
    m.drawRoundedRect(QRectF(7, 30, 36, 15), 3, 3);
    m.setBrush(glas);
    for (const double x : {11.0, 21.0, 31.0}) m.drawRect(QRectF(x, 33, 7, 5));
    m.setBrush(marin);
    for (const double x : {14.0, 22.0, 28.0, 36.0}) m.drawEllipse(QPointF(x, 47), 2.6, 2.6);

    // Sound spreading from the wagon towards the house.
    m.setBrush(Qt::NoBrush);
    for (int i = 0; i < 3; ++i) {
        // Radii 4.5, 9 and 13.5, with opacity falling from 1 through 0.78 to 0.56.
        const double radie = 4.5 + 4.5 * i;
        QColor c = ljud;
        c.setAlphaF(1.0f - 0.22f * static_cast<float>(i));
        QPen vag(c, 2.2);
        vag.setCapStyle(Qt::RoundCap);
        m.setPen(vag);
        // Angles are in sixteenths of a degree, anticlockwise from three o'clock: 15° to 75°, up
        // and to the right.
        m.drawArc(QRectF(43 - radie, 33 - radie, 2 * radie, 2 * radie), 15 * 16, 60 * 16);
    }

    // The house.
    m.setPen(QPen(marin, 1.5));
    m.setBrush(QColor(0xf2, 0xe3, 0xc0));
    m.drawRect(QRectF(46, 14, 12, 10));
    QPainterPath tak;
    tak.moveTo(43.5, 15);
    tak.lineTo(52, 6.5);
    tak.lineTo(60.5, 15);
    tak.closeSubpath();
    m.setBrush(marin);
    m.drawPath(tak);
    m.setBrush(glas);
    m.drawRect(QRectF(49, 17, 6, 4.5));
    m.restore();
}

QIcon ProgramIkon() {
    QIcon ritad;
    for (const int storlek : {16, 22, 24, 32, 48, 64, 128, 256}) {
        QPixmap bild(storlek, storlek);
        bild.fill(Qt::transparent);
        QPainter p(&bild);
        RitaIkon(p, QRectF(0, 0, storlek, storlek));
        // The painter must let go of the pixmap before the icon copies it.
        p.end();
        ritad.addPixmap(bild);
    }
    return QIcon::fromTheme(QStringLiteral("skenbrus"), ritad);
}

}  // namespace skenbrus
