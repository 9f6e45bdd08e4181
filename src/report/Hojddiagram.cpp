/*
 * Turns the results per receiver height into points and paints them as two curves over a common
 * level axis. DiagramPunkter picks, rounds and sorts the points; RitaHojdDiagram expects them in
 * that order, since it joins them as they come. The drawing first fixes the axis ranges, then the
 * margins, and only then the mappings x() and y() that grid, curves and markers share. The
 * painter's state is saved at the start and restored on both ways out.
 */
#include "report/Hojddiagram.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "core/Tal.h"
#include "report/Axel.h"

namespace skenbrus {

std::vector<DiagramPunkt> DiagramPunkter(const std::vector<HojdResultat>& r) {
    // The whole decibels of the table "Nivå per mottagarhöjd", rounded as it
    // rounds them: a point stands where the number beside it says.
    auto visad = [](double niva) { return static_cast<double>(Avrunda(niva)); };
    std::vector<DiagramPunkt> p;
    for (const HojdResultat& h : r)
        if (HarResultat(h))
            p.push_back({h.hojd, visad(h.bt.ResEkv), visad(h.bt.ResMax)});
    // Lowest height first, so that the curves run upwards; equal heights keep the order they had
    // in r.
    std::stable_sort(p.begin(), p.end(), [](const DiagramPunkt& a, const DiagramPunkt& b) { return a.hojd < b.hojd; });
    return p;
}

void RitaHojdDiagram(QPainter& m, const QRectF& yta, const std::vector<DiagramPunkt>& punkter, char decimal) {
    m.save();
    m.setRenderHint(QPainter::Antialiasing, true);
    const QFontMetricsF fm(m.font());
    const double rad = fm.height();

    // Ranges: the levels with a margin, the heights from the ground.
    double lMin = 0, lMax = 100, hMax = 10;
    // Without points the default ranges stand, and the axes are drawn with no curves.
    if (!punkter.empty()) {
        lMin = lMax = punkter.front().ekv;
        for (const DiagramPunkt& p : punkter) {
            lMin = std::min({lMin, p.ekv, p.max});
            lMax = std::max({lMax, p.ekv, p.max});
            // Starts from 10, so the height axis reaches at least 10 m however low the receivers
            // are.
            hMax = std::max(hMax, p.hojd);
        }
    }
    // Levels from 52 to 61 dB span 9, which gives a step of 2 and an axis from 50 to 62. The span
    // counts as at least 5 dB, so a single level of 55 gets step 1 and an axis from 54 to 56; the
    // half step of margin keeps lMax above lMin, which x() divides by.
    const double lSteg = AxelSteg(std::max(lMax - lMin, 5.0), 6);
    lMin = std::floor((lMin - lSteg / 2) / lSteg) * lSteg;
    lMax = std::ceil((lMax + lSteg / 2) / lSteg) * lSteg;
    const double hSteg = AxelSteg(hMax, 6);
    // Rounded up to a whole step, so the top grid line lies on the frame: 13 m gives a step of 5
    // and an axis to 15.
    hMax = std::ceil(hMax / hSteg) * hSteg;

    // Room for the tick labels and the axis titles.
    const QString hojdTitel = QStringLiteral("Höjd (m)");
    const QString nivaTitel = QStringLiteral("Nivå (dBA)");
    // The left margin takes the label of the highest tick or half the axis title, whichever is
    // wider.
    double vansterMarg = fm.horizontalAdvance(AxelTal(hMax, hSteg, decimal)) + rad * 0.6;
    vansterMarg = std::max(vansterMarg, fm.horizontalAdvance(hojdTitel) / 2) + 2;
    const QRectF plot(yta.left() + vansterMarg, yta.top() + rad * 1.6, yta.width() - vansterMarg - rad,
                      yta.height() - rad * 1.6 - rad * 2.6);
    // An area too small for a readable plot is left unpainted; the restore here balances the save
    // above.
    if (plot.width() <= 10 || plot.height() <= 10) {
        m.restore();
        return;
    }
    auto x = [&](double l) { return plot.left() + (l - lMin) / (lMax - lMin) * plot.width(); };
    // Painter coordinates grow downwards, so heights are subtracted from the bottom edge.
    auto y = [&](double h) { return plot.bottom() - h / hMax * plot.height(); };

    // Grid, ticks and labels.
    const QPen rutnat(QColor(210, 210, 210), std::max(0.5, rad * 0.03));
    const QPen axel(Qt::black, std::max(1.0, rad * 0.06));
    // The thousandth of a step lets the last line be drawn even when the repeated additions end
    // slightly above lMax.
    for (double l = lMin; l <= lMax + lSteg / 1000; l += lSteg) {
        m.setPen(rutnat);
        m.drawLine(QPointF(x(l), plot.top()), QPointF(x(l), plot.bottom()));
        m.setPen(axel);
        const QString t = AxelTal(l, lSteg, decimal);
        // The box is one line height wider than the text, to leave the centred label some slack.
        const double b = fm.horizontalAdvance(t) + rad;
        m.drawText(QRectF(x(l) - b / 2, plot.bottom() + rad * 0.15, b, rad * 1.2), Qt::AlignHCenter | Qt::AlignTop, t);
    }
    for (double h = 0; h <= hMax + hSteg / 1000; h += hSteg) {
        m.setPen(rutnat);
        m.drawLine(QPointF(plot.left(), y(h)), QPointF(plot.right(), y(h)));
        m.setPen(axel);
        const QString t = AxelTal(h, hSteg, decimal);
        m.drawText(QRectF(yta.left(), y(h) - rad / 2, vansterMarg - rad * 0.3, rad), Qt::AlignRight | Qt::AlignVCenter,
                   t);
    }
    m.setPen(axel);
    m.setBrush(Qt::NoBrush);
    m.drawRect(plot);
    m.drawText(QRectF(plot.left(), plot.bottom() + rad * 1.3, plot.width(), rad * 1.2), Qt::AlignHCenter | Qt::AlignTop,
               nivaTitel);
    m.drawText(QRectF(yta.left(), yta.top(), plot.width(), rad * 1.2), Qt::AlignLeft | Qt::AlignTop, hojdTitel);

    // The two levels: lines through their points, in height order.
    struct Kurva {
        QString namn;
        QColor farg;
        // Picks the level to plot, so that one loop can draw both curves.
        double DiagramPunkt::*varde;
        bool kvadrat;
    };
    const Kurva kurvor[] = {{QStringLiteral("Ekv."), QColor(0, 0, 200), &DiagramPunkt::ekv, false},
                            {QStringLiteral("Max."), QColor(200, 0, 0), &DiagramPunkt::max, true}};
    const double r = std::max(2.0, rad * 0.22);
    for (const Kurva& k : kurvor) {
        m.setPen(QPen(k.farg, std::max(1.0, rad * 0.1)));
        QPainterPath linje;
        // A single point gives a path with no line in it, and only its marker shows.
        for (std::size_t i = 0; i < punkter.size(); ++i) {
            const QPointF q(x(punkter[i].*k.varde), y(punkter[i].hojd));
            if (i == 0)
                linje.moveTo(q);
            else
                linje.lineTo(q);
        }
        m.drawPath(linje);
        m.setBrush(k.farg);
        for (const DiagramPunkt& p : punkter) {
            const QPointF q(x(p.*k.varde), y(p.hojd));
            if (k.kvadrat)
                m.drawRect(QRectF(q.x() - r, q.y() - r, 2 * r, 2 * r));
            else
                m.drawEllipse(q, r, r);
        }
        // drawPath also fills with the current brush, so without this reset the next curve would
        // be painted as a filled shape.
        m.setBrush(Qt::NoBrush);
    }

    // Legend above the plot, at its right end.
    double lx = plot.right();
    // Laid out from right to left, with lx as the left edge of what is already placed: "Max." goes
    // outermost and "Ekv." ends up to its left. Within an entry the text is placed first, then its
    // line and marker before it.
    for (int i = 1; i >= 0; --i) {
        const Kurva& k = kurvor[i];
        const double bredd = fm.horizontalAdvance(k.namn);
        lx -= bredd;
        m.setPen(axel);
        m.drawText(QRectF(lx, yta.top(), bredd + 2, rad * 1.2), Qt::AlignLeft | Qt::AlignTop, k.namn);
        lx -= rad * 1.6;
        const QPointF mitt(lx + rad * 0.7, yta.top() + rad * 0.55);
        m.setPen(QPen(k.farg, std::max(1.0, rad * 0.1)));
        m.drawLine(QPointF(mitt.x() - rad * 0.6, mitt.y()), QPointF(mitt.x() + rad * 0.6, mitt.y()));
        m.setBrush(k.farg);
        if (k.kvadrat)
            m.drawRect(QRectF(mitt.x() - r, mitt.y() - r, 2 * r, 2 * r));
        else
            m.drawEllipse(mitt, r, r);
        m.setBrush(Qt::NoBrush);
        lx -= rad * 0.8;
    }
    m.restore();
}

}  // namespace skenbrus
