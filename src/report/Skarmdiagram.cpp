/*
 * Plots the levels of a screen-height scan against the crest height and picks the scan rows that a
 * table shows. The legend is laid out first, since the lines it wraps to decide how much of the
 * area is left; the rest is split into one or two panels. A panel is a title, a function that
 * reads a level from a cell and an optional target, so both quantities go through the same drawing
 * code. Legend and curves take their colour from the same receiver-height index, which keeps them
 * matched. The row selection paints nothing and depends on the scan alone.
 */
#include "report/Skarmdiagram.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <set>

#include "engine/Hojder.h"
#include "report/Axel.h"

namespace skenbrus {

QColor SkarmDiagramFarg(std::size_t i) {
    static const QColor farger[] = {QColor(0, 0, 200),   QColor(0, 140, 0),   QColor(230, 120, 0),
                                    QColor(140, 0, 160), QColor(0, 150, 150), QColor(140, 80, 20),
                                    QColor(90, 90, 90),  QColor(200, 0, 120)};
    // The divisor follows the array's length, so i = 8 gives the first blue again and a colour can
    // be added without touching this line.
    return farger[i % (sizeof farger / sizeof farger[0])];
}

QColor SkarmMalFarg() { return QColor(220, 0, 0); }

namespace {

// The level of a cell as the verdict reads it, or none.
using Niva = std::function<std::optional<double>(const SkarmCell&)>;

// What sets one panel apart from the other. niva returns none for a cell without a level, which
// leaves a gap in the curve; without mal the panel gets neither target line nor target label.
struct Panel {
    QString titel;
    Niva niva;
    std::optional<int> mal;
};

// Every margin and pen width is derived from the font height rad, so the plot keeps its
// proportions on screen and on paper. The rows must come in rising crest height, as the first and
// the last give the ends of the axis.
void ritaPanel(QPainter& m, const QRectF& yta, const Skarmdimensionering& d, const Panel& p, char decimal) {
    const QFontMetricsF fm(m.font());
    const double rad = fm.height();
    if (d.rader.empty()) return;

    // The crest heights as scanned; the levels and the target with a margin.
    double x0 = d.rader.front().skarmHojd, x1 = d.rader.back().skarmHojd;
    // A scan of one height has no width, and x() below would divide by zero. One row at 2.0 m gets
    // an axis from 1.5 to 2.5 with the row in the middle.
    if (!(x1 > x0)) {
        x0 -= 0.5;
        x1 += 0.5;
    }
    std::optional<double> lMin, lMax;
    auto ta = [&](double l) {
        lMin = std::min(lMin.value_or(l), l);
        lMax = std::max(lMax.value_or(l), l);
    };
    for (const SkarmRad& r : d.rader)
        for (const SkarmCell& c : r.celler)
            if (const auto l = p.niva(c)) ta(*l);
    // The target takes part in the range, so its line stays inside the plot even when the levels
    // lie far from it.
    if (p.mal) ta(*p.mal);
    if (!lMin) {
        lMin = 40;
        lMax = 70;
    }
    // A span of at least 4 dB goes into the step, so nearly equal levels are not blown up into
    // steep curves. The ends are then moved out to whole steps with a quarter step of air: levels
    // 52 to 61 with step 5 give floor(50.75 / 5) * 5 = 50 and ceil(62.25 / 5) * 5 = 65.
    const double lSteg = AxelSteg(std::max(*lMax - *lMin, 4.0), 5);
    const double y0 = std::floor((*lMin - lSteg / 4) / lSteg) * lSteg;
    const double y1 = std::ceil((*lMax + lSteg / 4) / lSteg) * lSteg;
    const double xSteg = AxelSteg(x1 - x0, 6);

    const QString nivaTitel = p.titel + " (dBA)";
    const QString hojdTitel = QStringLiteral("Skärmhöjd (m)");
    // The left margin is the widest level label. The extra thousandth of a step keeps the last
    // label when the repeated additions have drifted slightly above y1.
    double vanster = 0;
    for (double l = y0; l <= y1 + lSteg / 1000; l += lSteg)
        vanster = std::max(vanster, fm.horizontalAdvance(AxelTal(l, lSteg, decimal)));
    vanster += rad * 0.5;
    const QRectF plot(yta.left() + vanster, yta.top() + rad * 1.4, yta.width() - vanster - rad * 0.8,
                      yta.height() - rad * 1.4 - rad * 2.6);
    // Too little room for a plot once titles and labels have theirs: the panel is left blank.
    if (plot.width() <= 10 || plot.height() <= 10) return;
    auto x = [&](double h) { return plot.left() + (h - x0) / (x1 - x0) * plot.width(); };
    // Painter coordinates grow downwards, so levels are measured up from the bottom edge.
    auto y = [&](double l) { return plot.bottom() - (l - y0) / (y1 - y0) * plot.height(); };

    const QPen rutnat(QColor(210, 210, 210), std::max(0.5, rad * 0.03));
    const QPen axel(Qt::black, std::max(1.0, rad * 0.06));
    m.setBrush(Qt::NoBrush);
    for (double l = y0; l <= y1 + lSteg / 1000; l += lSteg) {
        m.setPen(rutnat);
        m.drawLine(QPointF(plot.left(), y(l)), QPointF(plot.right(), y(l)));
        m.setPen(axel);
        m.drawText(QRectF(yta.left(), y(l) - rad / 2, vanster - rad * 0.3, rad), Qt::AlignRight | Qt::AlignVCenter,
                   AxelTal(l, lSteg, decimal));
    }
    // The ticks of the crest height from the first multiple of the step.
    for (double h = std::ceil(x0 / xSteg - 1e-9) * xSteg; h <= x1 + xSteg / 1000; h += xSteg) {
        m.setPen(rutnat);
        m.drawLine(QPointF(x(h), plot.top()), QPointF(x(h), plot.bottom()));
        m.setPen(axel);
        const QString t = AxelTal(h, xSteg, decimal);
        const double b = fm.horizontalAdvance(t) + rad;
        m.drawText(QRectF(x(h) - b / 2, plot.bottom() + rad * 0.15, b, rad * 1.2), Qt::AlignHCenter | Qt::AlignTop, t);
    }
    m.setPen(axel);
    m.drawRect(plot);
    m.drawText(QRectF(plot.left(), plot.bottom() + rad * 1.3, plot.width(), rad * 1.2),
               Qt::AlignHCenter | Qt::AlignTop, hojdTitel);
    m.drawText(QRectF(yta.left(), yta.top(), yta.width(), rad * 1.2), Qt::AlignLeft | Qt::AlignTop, nivaTitel);

    // The clip keeps the curves inside the frame, with one unit spare for the frame's own line. It
    // has to be lifted before the target's label, which may reach above the plot.
    m.save();
    m.setClipRect(plot.adjusted(-1, -1, 1, 1));
    // The required height.
    if (d.kravd) {
        m.setPen(QPen(Qt::black, std::max(1.0, rad * 0.07), Qt::DotLine));
        // kravd is an index into rader, not a height.
        const double xk = x(d.rader[*d.kravd].skarmHojd);
        m.drawLine(QPointF(xk, plot.top()), QPointF(xk, plot.bottom()));
    }
    // A line per receiver height.
    for (std::size_t j = 0; j < d.mottagarHojder.size(); ++j) {
        m.setPen(QPen(SkarmDiagramFarg(j), std::max(1.5, rad * 0.12), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPainterPath linje;
        bool oppen = false;
        for (const SkarmRad& r : d.rader) {
            // A row with fewer cells than there are receiver heights counts as not calculated for
            // the rest of them.
            const auto l = j < r.celler.size() ? p.niva(r.celler[j]) : std::nullopt;
            if (!l) {
                // After a gap the next point starts a new stretch with moveTo, so no line is drawn
                // across heights without a result.
                oppen = false;
                continue;
            }
            const QPointF q(x(r.skarmHojd), y(*l));
            if (oppen)
                linje.lineTo(q);
            else
                linje.moveTo(q);
            oppen = true;
        }
        m.drawPath(linje);
    }
    // The target.
    if (p.mal) {
        m.setPen(QPen(SkarmMalFarg(), std::max(1.5, rad * 0.12), Qt::DashLine, Qt::FlatCap));
        m.drawLine(QPointF(plot.left(), y(*p.mal)), QPointF(plot.right(), y(*p.mal)));
    }
    m.restore();
    if (p.mal) {
        m.setPen(SkarmMalFarg());
        const QString t = QString("Mål %1 dBA").arg(*p.mal);
        m.drawText(QRectF(plot.right() - fm.horizontalAdvance(t) - rad * 0.3, y(*p.mal) - rad * 1.15,
                          fm.horizontalAdvance(t) + 2, rad * 1.1),
                   Qt::AlignRight | Qt::AlignBottom, t);
    }
}

}  // namespace

void RitaSkarmDiagram(QPainter& m, const QRectF& yta, const Skarmdimensionering& d, char decimal) {
    m.save();
    m.setRenderHint(QPainter::Antialiasing, true);
    const QFontMetricsF fm(m.font());
    const double rad = fm.height();

    // The legend: the receiver heights, then the target, in lines as wide
    // as the area.
    struct Post {
        QString text;
        QColor farg;
        bool streckad;
    };
    std::vector<Post> poster;
    for (std::size_t j = 0; j < d.mottagarHojder.size(); ++j)
        poster.push_back({QString::fromStdString(HojdText(d.mottagarHojder[j], decimal)) + " m" +
                              (d.egenHojd ? QStringLiteral(" (mottagarhöjd)") : QString()),
                          SkarmDiagramFarg(j), false});
    // One entry serves both targets, without a figure; each panel writes its own target value at
    // its line.
    if (d.malEkv || d.malMax) poster.push_back({QStringLiteral("Mål"), SkarmMalFarg(), true});
    const double symbol = rad * 1.6;
    double lx = yta.left(), ly = yta.top();
    for (const Post& p : poster) {
        const double bredd = symbol + rad * 0.3 + fm.horizontalAdvance(p.text) + rad;
        // Wraps only when something already stands on the line. An entry wider than the whole area
        // is therefore put where it is instead of leaving an empty line before it.
        if (lx > yta.left() && lx + bredd > yta.right()) {
            lx = yta.left();
            ly += rad * 1.2;
        }
        m.setPen(QPen(p.farg, std::max(1.5, rad * 0.12), p.streckad ? Qt::DashLine : Qt::SolidLine, Qt::FlatCap));
        m.drawLine(QPointF(lx, ly + rad * 0.55), QPointF(lx + symbol, ly + rad * 0.55));
        m.setPen(Qt::black);
        m.drawText(QRectF(lx + symbol + rad * 0.3, ly, bredd, rad * 1.2), Qt::AlignLeft | Qt::AlignTop, p.text);
        lx += bredd;
    }
    const double topp = ly + rad * 1.5;
    const QRectF kvar(yta.left(), topp, yta.width(), yta.bottom() - topp);

    std::vector<Panel> paneler{{QStringLiteral("Ekv."),
                                [](const SkarmCell& c) -> std::optional<double> {
                                    if (!c.beraknad) return std::nullopt;
                                    return static_cast<double>(c.rader[0].ekv);
                                },
                                d.malEkv}};
    // The second panel depends on its target, while the first is drawn with or without one.
    if (d.malMax)
        paneler.push_back({QStringLiteral("Max."),
                           [](const SkarmCell& c) -> std::optional<double> {
                               if (!c.beraknad) return std::nullopt;
                               return static_cast<double>(c.max());
                           },
                           d.malMax});
    const std::size_t n = paneler.size();
    const bool bredvid = kvar.width() >= kvar.height();
    const double mellan = n > 1 ? rad * 1.5 : 0;
    for (std::size_t i = 0; i < n; ++i) {
        QRectF del = kvar;
        if (bredvid) {
            // The panels share what the gaps leave: 620 wide with a gap of 20 gives two panels of
            // 300, the second starting 320 from the left.
            const double b = (kvar.width() - mellan * static_cast<double>(n - 1)) / static_cast<double>(n);
            del = QRectF(kvar.left() + static_cast<double>(i) * (b + mellan), kvar.top(), b, kvar.height());
        } else {
            const double h = (kvar.height() - mellan * static_cast<double>(n - 1)) / static_cast<double>(n);
            del = QRectF(kvar.left(), kvar.top() + static_cast<double>(i) * (h + mellan), kvar.width(), h);
        }
        ritaPanel(m, del, d, paneler[i], decimal);
    }
    m.restore();
}

std::vector<std::size_t> SkarmRapportRader(const Skarmdimensionering& d, std::size_t alla) {
    const std::size_t n = d.rader.size();
    std::vector<std::size_t> rader;
    // This also takes care of an empty scan, for which n - 1 below would wrap round to a huge
    // index.
    if (n <= alla) {
        for (std::size_t i = 0; i < n; ++i) rader.push_back(i);
        return rader;
    }
    // A set, because the rules below often pick the same row; it drops the duplicates and hands
    // the rows back in scan order.
    std::set<std::size_t> valda{0, n - 1};
    // n / 10 rounded up: 41 rows give k = 5 and the rows 0, 5 and so on to 40, nine in all.
    const std::size_t k = (n + 9) / 10;
    for (std::size_t i = 0; i < n; i += k) valda.insert(i);
    // Both sides of a change are kept, so the table shows between which two heights the verdict
    // turns, also when it turns more than once.
    for (std::size_t i = 1; i < n; ++i)
        if (d.rader[i].uppfyllt != d.rader[i - 1].uppfyllt) valda.insert({i - 1, i});
    if (d.kravd) {
        const std::size_t r = *d.kravd;
        valda.insert(r);
        if (r > 0) valda.insert(r - 1);
        if (r + 1 < n) valda.insert(r + 1);
    }
    return {valda.begin(), valda.end()};
}

}  // namespace skenbrus
