/*
 * Draws the ground profile of one segment from source to receiver, first on a fixed grid of whole
 * units and then as a figure with title, axes and legend round it. On the grid the source stands
 * at x 50 and the receiver at x 550, and the figure scales the painter instead of the coordinates.
 * Drawing and axes both read their scale from the model's Profilbild, which is why the ticks agree
 * with the profile. The painting functions need a record with its derived values and a model
 * opened on it; ForberedTvarsektion makes such a pair from a copy of the project.
 */
#include "report/Tvarsektionsbild.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/Tal.h"
#include "engine/Harledda.h"
#include "report/Axel.h"

namespace skenbrus {

namespace {

int rund(double x) { return static_cast<int>(Avrunda(x)); }

const QColor Bla(0, 0, 255);
const QColor Rod(255, 0, 0);
const QColor Silver(192, 192, 192);

// The first ground point of type MT, or the last point when there is none. Points are numbered
// from 1. The ground line is drawn no further than this point.
int mtPunkt(const ProjektRec& p, int s) {
    const int n = TvarsektionsModell::Antal(p, s);
    for (int q = 1; q <= n; ++q)
        if (p.BPTyp[s][q].lika("MT")) return q;
    return n;
}

}  // namespace

// ---- The drawing on its grid -------------------------------------------------

void RitaTvarsektion(QPainter& g, const ProjektRec& p, const TvarsektionsModell& m, const QFont& font) {
    // The painter's units must be those of the grid. Pen, brush, font and background are changed
    // without being put back, so a caller that goes on drawing wraps the call in save and restore.
    // The order of the steps matters, as later ones paint over earlier ones.
    const int s = m.Delstracka();
    const int n = TvarsektionsModell::Antal(p, s);
    const int mt = mtPunkt(p, s);
    const Profilbild b = m.Bild(p);
    const double hr = p.MottagarHojd[s];
    const double an = p.BPAvst[s][n];

    // Clear
    g.setBackgroundMode(Qt::TransparentMode);
    g.fillRect(QRect(0, 0, 600, 200), Qt::white);
    g.setPen(QPen(Qt::black, 1));
    g.setBrush(Qt::NoBrush);
    g.drawRect(QRect(0, 0, 599, 199));

    // Sound path
    g.setPen(QPen(Bla, 2, Qt::SolidLine, Qt::FlatCap));
    // With an effective screen the path is drawn from the screen's point on to the receiver; the
    // stretch from the source to the screen is left out.
    if (b.SkarmEffektiv)
        g.drawLine(b.xScr, b.yScr, 550, b.yRcv);
    else
        g.drawLine(50, b.ySrc, 550, b.yRcv);

    // Source and receiver with their captions
    g.setPen(QPen(Rod, 1));
    g.setBrush(Rod);
    // Six units wide from 47, so the dot is centred on x 50, and the receiver's likewise on 550.
    g.drawEllipse(QRect(47, b.ySrc - 3, 6, 6));
    g.drawEllipse(QRect(547, b.yRcv - 3, 6, 6));
    QFont fet = font;
    fet.setBold(true);
    g.setFont(fet);
    g.setBrush(Qt::NoBrush);
    g.setPen(Qt::black);
    auto text = [&](const QString& t, double x, double y) {
        const QFontMetrics fm = g.fontMetrics();
        g.drawText(QRect(static_cast<int>(x), static_cast<int>(y), fm.horizontalAdvance(t) + 1, fm.height()),
                   Qt::AlignLeft | Qt::AlignTop, t);
    };
    // Centres the text over a point, its top 1.2 text heights up so that it clears the dot.
    auto textOver = [&](const QString& t, int mittX, int yPunkt) {
        const QFontMetrics fm = g.fontMetrics();
        const int w = fm.horizontalAdvance(t);
        text(t, std::trunc(mittX - w / 2.0), std::trunc(yPunkt - 1.2 * fm.height()));
    };
    // The screen as drawn below: its foot dot and its two lines up to the
    // crest.
    const bool medSkarm = p.SkarmTyp[s] > 0 && b.ymax > b.ymin;
    // Stays empty without a screen and is then not used. The geometry is worked out here ahead of
    // the drawing because the source's caption must know where the screen will stand; the screen
    // block further down repeats the same formulas, so the two have to be changed together.
    QRect skarm;
    if (medSkarm) {
        const int xS = b.X(p.SkarmAvst[s]);
        const int yG = b.Y(p.SkarmMarkHojd[s]);
        // The span from ymin to ymax takes 100 grid units: with a span of 10 m a crest 4 m above
        // its foot comes 40 units higher.
        const int topp = yG - rund(static_cast<double>(p.SkarmKronHojd[s]) / (b.ymax - b.ymin) * 100);
        // min and max keep the foot dot inside the rectangle also when the crest is lower than the
        // dot is tall.
        skarm = QRect(QPoint(xS - 2, std::min(topp, yG - 2)), QPoint(xS + 2, std::max(topp, yG + 2)));
    }
    {
        // "Ljudkälla" over the source, clear of a screen near the track: to
        // the screen's left when there is room for it there, else over the
        // crest.
        const QString t = QStringLiteral("Ljudkälla");
        const QFontMetrics fm = g.fontMetrics();
        const int w = fm.horizontalAdvance(t);
        QRect ruta(static_cast<int>(std::trunc(47 - w / 2.0)), static_cast<int>(std::trunc(b.ySrc - 1.2 * fm.height())),
                   w + 1, fm.height());
        // Two units of air round the screen.
        const QRect fri = skarm.adjusted(-2, -2, 2, 2);
        if (medSkarm && ruta.intersects(fri)) {
            // To the left only if the caption stays within the frame. With fri.left() at 60 and a
            // caption 55 wide, 60 - 1 - 55 = 4 is enough, and the caption starts at x 5.
            if (fri.left() - 1 - ruta.width() >= 2)
                ruta.moveRight(fri.left() - 1);
            else
                ruta.moveBottom(fri.top() - 1);
        }
        text(t, ruta.left(), ruta.top());
    }
    textOver(QStringLiteral("Mottagare"), 549, b.yRcv);
    g.setFont(font);
    auto centrerad = [&](const QString& t, double mitt, int y) {
        const int w = g.fontMetrics().horizontalAdvance(t);
        text(t, rund(mitt - w / 2.0), y);
    };

    // Ground parts
    const double Dp = std::sqrt(an * an + (hr - 0.5) * (hr - 0.5));
    // The lengths of the parts at the source and at the receiver; the latter grows with the
    // receiver height. A height of 2 gives 60, so a middle part is left over once Dp is more than
    // 75.
    const double Ls = 15.0;
    const double Lr = 30.0 * hr;
    if (Dp > 0) {
        auto tick = [&](int x) { g.drawLine(x, 172, x, 156); };
        // Skips a bar with no width, as for a receiver height of 0.
        auto stapel = [&](int x1, int x2) {
            if (x2 > x1) g.fillRect(QRect(x1, 160, x2 - x1, 5), Silver);
        };
        // The two parts do not fit, so both shrink in proportion until they meet. For Ls 15, Lr 60
        // and Dp 50 they become 10 and 40, and both xa and xb land on 150. That is why three ticks
        // are enough and there is no middle part.
        if (Ls + Lr > Dp) {
            const double ls = Ls / (Ls + Lr) * Dp;
            const double lr = Lr / (Ls + Lr) * Dp;
            const int xa = rund(ls / Dp * 500 + 50);
            const int xb = rund(550 - lr / Dp * 500);
            stapel(50, xa);
            stapel(xb, 550);
            g.setPen(QPen(Qt::black, 1));
            for (int x : {50, xa, 550}) tick(x);
            centrerad(QStringLiteral("Källdel"), ls / Dp * 500 / 2 + 50, 170);
            centrerad(QStringLiteral("Mottagardel"), 550 - lr / Dp * 500 / 2, 170);
        } else {
            // Both parts at full length: for Dp 100 and Lr 60 the source part ends at 15 / 100 *
            // 500 + 50 = 125 and the receiver part starts at 550 - 300 = 250.
            const double xaR = Ls / Dp * 500 + 50;
            const double xbR = 550 - Lr / Dp * 500;
            const int xa = rund(xaR);
            const int xb = rund(xbR);
            stapel(50, xa);
            stapel(xb, 550);
            g.setPen(QPen(Silver, 1));
            // The middle part is a thin line instead of a bar. It stops one unit short because
            // drawLine includes its end point.
            if (xb > xa) g.drawLine(xa, 160, xb - 1, 160);
            g.setPen(QPen(Qt::black, 1));
            for (int x : {50, xa, xb, 550}) tick(x);
            centrerad(QStringLiteral("Källdel"), Ls / Dp * 500 / 2 + 50, 175);
            centrerad(QStringLiteral("Mellandel"), (xaR + xbR) / 2, 175);
            centrerad(QStringLiteral("Mottagardel"), 550 - Lr / Dp * 500 / 2, 175);
        }
    }

    // Ground line
    g.setPen(QPen(Qt::black, 1));
    QPolygon mark;
    // The line starts at x 50, under the source, whatever distance the first point has.
    mark << QPoint(50, b.Y(p.BPHojd[s][1]));
    for (int q = 2; q <= mt; ++q) mark << QPoint(b.X(p.BPAvst[s][q]), b.Y(p.BPHojd[s][q]));
    g.drawPolyline(mark);

    // Screen
    if (p.SkarmTyp[s] > 0 && b.ymax > b.ymin) {
        const int xS = b.X(p.SkarmAvst[s]);
        const int yG = b.Y(p.SkarmMarkHojd[s]);
        g.fillRect(QRect(xS - 2, yG - 2, 4, 4), Qt::black);
        const int topp = yG - rund(static_cast<double>(p.SkarmKronHojd[s]) / (b.ymax - b.ymin) * 100);
        g.setPen(QPen(Qt::black, 1));
        g.drawLine(xS - 1, yG, xS - 1, topp);
        g.drawLine(xS + 1, yG, xS + 1, topp);
    }

    // Sound-path heights over the ground pieces
    QPen prickad(Rod, 1);
    // Dash lengths count in pen widths, here one on and one off.
    prickad.setDashPattern({1.0, 1.0});
    // Flat ends: square ones would close the gaps at any size but one pixel.
    prickad.setCapStyle(Qt::FlatCap);
    g.setPen(prickad);
    // Opaque mode fills the gaps of the dotted lines with white, so they stay readable where they
    // cross something already drawn. It is switched back after the loop, or later text would get
    // white boxes.
    g.setBackgroundMode(Qt::OpaqueMode);
    g.setBackground(Qt::white);
    // One piece of ground, from distance a1 at height h1 to distance a2 at height h2.
    struct Bit {
        double a1, h1, a2, h2;
    };
    std::vector<Bit> bitar;
    int k0 = 1;
    if (b.SkarmEffektiv) {
        // Finds the last point at or before the screen. With points at 0, 20 and 50 and the screen
        // at 8 that is point 1: the first piece runs from the screen's foot to 20, and the loop
        // below goes on from 20. A screen at or beyond the last point leaves no pieces.
        for (int q = 1; q <= n; ++q)
            if (p.BPAvst[s][q] <= p.SkarmAvst[s]) k0 = q;
        if (k0 < n) bitar.push_back({p.SkarmAvst[s], p.SkarmMarkHojd[s], p.BPAvst[s][k0 + 1], p.BPHojd[s][k0 + 1]});
        ++k0;
    }
    for (int q = k0; q < n; ++q) bitar.push_back({p.BPAvst[s][q], p.BPHojd[s][q], p.BPAvst[s][q + 1], p.BPHojd[s][q + 1]});
    for (const Bit& bit : bitar) {
        // Without an effective screen the first piece starts at x 50, just as the ground line
        // does, so the dotted line is placed midway along the piece as drawn.
        const int x1 = bit.a1 == p.BPAvst[s][1] && &bit == &bitar.front() && !b.SkarmEffektiv ? 50 : b.X(bit.a1);
        const int x2 = b.X(bit.a2);
        const int y1 = b.Y(bit.h1);
        const int y2 = b.Y(bit.h2);
        // The middle of the piece on the grid. y grows downwards, so the larger y is the lower
        // end: 160 and 140 give 160 - 10 = 150.
        const int xm = x1 + rund((x2 - x1) / 2.0);
        const int ym = std::max(y1, y2) - rund(std::abs(y2 - y1) / 2.0);
        int y;
        if (b.SkarmEffektiv) {
            // The share of the way from the screen to the receiver. The divisor is above zero
            // here, since a piece exists only if the last point lies beyond the screen. Both
            // branches below are the same interpolation, written so that the difference is not
            // negative: yScr 60, yRcv 100 and r 0.25 give 70.
            const double r = ((bit.a1 + bit.a2) / 2 - p.SkarmAvst[s]) / (an - p.SkarmAvst[s]);
            y = b.yScr > b.yRcv ? rund(b.yScr - (b.yScr - b.yRcv) * r) : rund((b.yRcv - b.yScr) * r + b.yScr);
        } else {
            // Without the screen the share follows from the 500 units between source and receiver,
            // so xm 300 is halfway.
            y = b.yRcv < b.ySrc ? rund(b.ySrc - (b.ySrc - b.yRcv) * (xm - 50) / 500.0)
                                : rund(b.yRcv - (b.yRcv - b.ySrc) * (500 - (xm - 50)) / 500.0);
        }
        g.drawLine(xm, ym, xm, y);
    }
    g.setBackgroundMode(Qt::TransparentMode);

    // Mean height of the middle part: the chord from the track-centre ground
    // to the receiver ground, shifted so that its middle lies at the mean.
    if (Ls + Lr < Dp && an > 0) {
        const double h1 = p.BPHojd[s][1];
        const double hN = p.BPHojd[s][n];
        // The chord's heights at the two ends of the middle part. With ground from 0 to 4 over 100
        // and Lr 60 they are 0.6 and 1.6, middle 1.1. If the mean is 0.9 the shift is 0.2, and the
        // line runs from 0.4 to 1.4.
        const double yA = h1 + (hN - h1) * Ls / an;
        const double yB = h1 + (hN - h1) * (an - Lr) / an;
        const double Hk = static_cast<float>((yA + yB) / 2);
        const double skift = Hk - m.MedelHojdMellan;
        g.setPen(QPen(Bla, 1));
        g.drawLine(rund(Ls * 500 / an) + 50, b.Y(yA - skift), rund((an - Lr) * 500 / an) + 50, b.Y(yB - skift));
    }
}

QFont RitningsFont(const QFont& bas) {
    // The drawing keeps its grid whatever the window's font: its texts have
    // the size the grid leaves room for.
    QFont f = bas;
    // A size in pixels follows the painter's scaling, while one in points would also depend on the
    // device's resolution and no longer fit the grid.
    f.setPixelSize(12);
    f.setBold(false);
    f.setUnderline(false);
    f.setItalic(false);
    return f;
}

QString TvarsektionsRubrik(const ProjektRec& p, int s) {
    // Segments are numbered 1 to 8. Any other number gives an empty title and keeps the arrays
    // from being read outside that range.
    if (s < 1 || s > 8) return {};
    return QStringLiteral("Tvärsektion delsträcka %1 (spår %2:%3)").arg(s).arg(p.Spar[s]).arg(p.Ordning[s]);
}

// A value outside the five cases gives an empty name.
QString BerakningslinjeNamn(int linje) {
    switch (linje) {
        case LinjeVinkelratt: return QStringLiteral("Vinkelrätt");
        case LinjeEkvivalent: return QStringLiteral("Ekvivalent");
        case LinjeMax: return QStringLiteral("Max");
        case LinjeStart: return QStringLiteral("StartPosition");
        case LinjeSlut: return QStringLiteral("Slutposition");
    }
    return {};
}

// ---- The figure -----------------------------------------------------------------

namespace {

// Places of the figure, in its units: the drawing's grid sits at (Vanster,
// RitY); the height axis to its left, the distance axis below, the legend
// under that.
constexpr double FigurBredd = 700;
// The places further down build on one another, so moving RitY or changing the drawing's height
// carries axis, legend and total height along.
constexpr double Vanster = 66;
constexpr double RitY = 44;
constexpr double AxelY = RitY + RitningHojd;  // bottom edge of the drawing
constexpr double LegendY = AxelY + 42;
// Under the legend's heading come 18 units to the first row, then three rows of 16 for the seven
// entries in three columns. Another row of entries needs a larger number here.
constexpr double FigurHojd = LegendY + 18 + 3 * 16 + 2;

// Places text by a point: the horizontal flag says which part of the text lies at its x, and
// without a vertical flag its y is the top. drawText wants the baseline, hence the ascent and
// descent: centred text with ascent 10 and descent 4 gets its baseline 3 below the point and so
// reaches 7 up and 7 down.
void TextVid(QPainter& g, const QString& t, QPointF punkt, Qt::Alignment just) {
    const QFontMetricsF fm(g.font(), g.device());
    const double w = fm.horizontalAdvance(t);
    double x = punkt.x();
    if (just & Qt::AlignRight) x -= w;
    if (just & Qt::AlignHCenter) x -= w / 2;
    double y = punkt.y() + fm.ascent();
    if (just & Qt::AlignVCenter) y = punkt.y() + (fm.ascent() - fm.descent()) / 2;
    if (just & Qt::AlignBottom) y = punkt.y() - fm.descent();
    g.drawText(QPointF(x, y), t);
}

}  // namespace

QSizeF TvarsektionsFigurStorlek() { return {FigurBredd, FigurHojd}; }

void RitaTvarsektionsFigur(QPainter& g, const QRectF& ruta, const ProjektRec& p, const TvarsektionsModell& m,
                           const QFont& font, char decimal) {
    const int s = m.Delstracka();
    // The smaller ratio, so the whole figure fits undistorted; spare width is shared between the
    // sides, spare height is left at the bottom.
    const double skala = std::min(ruta.width() / FigurBredd, ruta.height() / FigurHojd);
    // Written as a negation so that NaN is turned away too, along with an empty rectangle.
    if (!(skala > 0)) return;
    g.save();
    g.translate(ruta.left() + (ruta.width() - FigurBredd * skala) / 2, ruta.top());
    g.scale(skala, skala);
    g.setRenderHint(QPainter::Antialiasing, true);
    g.setRenderHint(QPainter::TextAntialiasing, true);

    const QFont normal = RitningsFont(font);
    QFont titel = normal;
    titel.setPixelSize(15);
    titel.setBold(true);
    QFont liten = normal;
    liten.setPixelSize(11);
    QFont fet = normal;
    fet.setBold(true);

    // Title and calculation line
    g.setPen(Qt::black);
    g.setFont(titel);
    TextVid(g, TvarsektionsRubrik(p, s), {Vanster, 0}, Qt::AlignLeft);
    g.setFont(normal);
    const QString form = p.StrackForm[s] == 0 ? QStringLiteral("Rak sträcka") : QStringLiteral("Krökt sträcka");
    // The line it is drawn along (a curved segment never along the normal).
    TextVid(g, form + QStringLiteral(", beräkningslinje: ") + BerakningslinjeNamn(PassandeBerLinje(p, s)), {Vanster, 22},
            Qt::AlignLeft);

    // The drawing
    g.save();
    // Moves the origin to the drawing's grid and cuts off what falls outside it. The restore after
    // the call also undoes the pen, font and background that RitaTvarsektion leaves behind.
    g.translate(Vanster, RitY);
    g.setClipRect(QRect(0, 0, RitningBredd, RitningHojd));
    RitaTvarsektion(g, p, m, normal);
    g.restore();

    const Profilbild b = m.Bild(p);
    g.setPen(QPen(Qt::black, 1));
    g.setBrush(Qt::NoBrush);
    g.setFont(liten);
    const double tick = 5;

    // Distance axis: metres along the calculation line from the track centre.
    const double langd = static_cast<double>(b.D) * m.skala();
    // langd is the distance that the 500 units between source and receiver stand for. Without a
    // usable length the axis gets a single tick at 0, as the step and the loop need a positive
    // finite one.
    if (langd > 0 && std::isfinite(langd)) {
        const double perPixel = langd / 500.0;
        // The axis runs on past the receiver to the drawing's right edge. With langd 100 a unit is
        // 0.2 m, and the tick for 40 m stands at 50 + 200 = 250 in the drawing.
        const double maxMeter = (RitningBredd - 50) * perPixel;
        const double steg = AxelSteg(langd, 6);
        for (double a = 0; a <= maxMeter + steg * 1e-9; a += steg) {
            const double x = Vanster + 50 + a / perPixel;
            g.drawLine(QPointF(x, AxelY), QPointF(x, AxelY + tick));
            TextVid(g, AxelTal(a, steg, decimal), {x, AxelY + tick + 1}, Qt::AlignHCenter);
        }
    } else {
        g.drawLine(QPointF(Vanster + 50, AxelY), QPointF(Vanster + 50, AxelY + tick));
        TextVid(g, QStringLiteral("0"), {Vanster + 50, AxelY + tick + 1}, Qt::AlignHCenter);
    }
    g.setFont(normal);
    TextVid(g, QStringLiteral("Avstånd från spårmitt (m)"), {Vanster + RitningBredd / 2.0, AxelY + 21},
            Qt::AlignHCenter);

    // Height axis: metres above the datum of the profile.
    g.setFont(liten);
    const double spann = static_cast<double>(b.ymax) - b.ymin;
    // ymin lies at y 160 and the span takes 100 units, which leaves 40 units below it. For heights
    // 0 to 10 a unit is 0.1, and the axis covers -4 to 16.
    if (spann > 0 && std::isfinite(spann)) {
        const double perPixel = spann / 100.0;
        const double lagst = b.ymin - 40 * perPixel;   // bottom edge, y 200
        const double hogst = b.ymin + 160 * perPixel;  // top edge, y 0
        const double steg = AxelSteg(hogst - lagst, 5);
        // Starts at the first multiple of the step inside the drawing: from -4 with step 5 that is
        // 0. The small tolerances save ticks that fall exactly on an edge.
        for (double h = std::ceil(lagst / steg - 1e-9) * steg; h <= hogst + steg * 1e-9; h += steg) {
            const double y = RitY + 160 - (h - b.ymin) / perPixel;
            g.drawLine(QPointF(Vanster - tick, y), QPointF(Vanster, y));
            TextVid(g, AxelTal(h, steg, decimal), {Vanster - tick - 2, y}, Qt::AlignRight | Qt::AlignVCenter);
        }
    } else {
        // A profile without height span gets one tick, at ymin.
        const double y = RitY + 160;
        g.drawLine(QPointF(Vanster - tick, y), QPointF(Vanster, y));
        TextVid(g, AxelTal(b.ymin, 0.1, decimal), {Vanster - tick - 2, y}, Qt::AlignRight | Qt::AlignVCenter);
    }
    g.setFont(normal);
    g.save();
    // Turns the page round the middle of the height axis so that the title reads upwards; in the
    // turned system the negative y shifts it to the left.
    g.translate(12, RitY + RitningHojd / 2.0);
    g.rotate(-90);
    TextVid(g, QStringLiteral("Höjd (m)"), {0, -12}, Qt::AlignHCenter);
    g.restore();

    // Legend
    g.setFont(fet);
    TextVid(g, QStringLiteral("Teckenförklaring"), {Vanster, LegendY}, Qt::AlignLeft);
    g.setFont(liten);
    // The samples repeat by hand the pens and colours used in RitaTvarsektion, so a change of
    // style there has to be made here as well.
    enum Prov { Punkt, Ljudvag, Mark, Skarm, Prickad, Markdel, Medel };
    const struct {
        Prov prov;
        const char* text;
    } poster[] = {{Punkt, "Ljudkälla, mottagare"}, {Ljudvag, "Ljudväg"},     {Mark, "Markprofil"},
                  {Skarm, "Skärm"},                {Prickad, "Ljudvägens höjd över mark"},
                  {Markdel, "Källdel, mellandel, mottagardel"}, {Medel, "Medelhöjd, mellandel"}};
    const double kolumn = RitningBredd / 3.0;
    for (int i = 0; i < static_cast<int>(std::size(poster)); ++i) {
        // Filled row by row: entry 4 lands in the second column of the second row.
        const double x = Vanster + (i % 3) * kolumn;
        const double y = LegendY + 18 + (i / 3) * 16;
        const double mittY = y + 6;
        // Saved for each entry, so that one sample's pen or red fill does not carry over to the
        // next.
        g.save();
        g.setBrush(Qt::NoBrush);
        switch (poster[i].prov) {
            case Punkt:
                g.setPen(QPen(Rod, 1));
                g.setBrush(Rod);
                g.drawEllipse(QPointF(x + 10, mittY), 3, 3);
                break;
            case Ljudvag:
                g.setPen(QPen(Bla, 2, Qt::SolidLine, Qt::FlatCap));
                g.drawLine(QPointF(x, mittY), QPointF(x + 20, mittY));
                break;
            case Mark:
                g.setPen(QPen(Qt::black, 1));
                g.drawLine(QPointF(x, mittY), QPointF(x + 20, mittY));
                break;
            case Skarm:
                g.setPen(QPen(Qt::black, 1));
                g.drawLine(QPointF(x + 9, mittY + 6), QPointF(x + 9, mittY - 6));
                g.drawLine(QPointF(x + 11, mittY + 6), QPointF(x + 11, mittY - 6));
                break;
            case Prickad: {
                QPen prickad(Rod, 1, Qt::SolidLine, Qt::FlatCap);
                prickad.setDashPattern({1.0, 1.0});
                g.setPen(prickad);
                g.drawLine(QPointF(x + 10, mittY + 6), QPointF(x + 10, mittY - 6));
                break;
            }
            case Markdel:
                g.fillRect(QRectF(x, mittY - 2.5, 20, 5), Silver);
                break;
            case Medel:
                g.setPen(QPen(Bla, 1));
                g.drawLine(QPointF(x, mittY), QPointF(x + 20, mittY));
                break;
        }
        g.restore();
        g.setPen(Qt::black);
        // The table holds its texts as plain char strings with Swedish letters, which must be read
        // as UTF-8.
        TextVid(g, QString::fromUtf8(poster[i].text), {x + 25, mittY}, Qt::AlignLeft | Qt::AlignVCenter);
    }
    g.restore();
}

QImage TvarsektionsFigurBild(const ProjektRec& p, const TvarsektionsModell& m, const QFont& font, char decimal,
                             double faktor) {
    // The lower limit keeps the image from ending up without pixels when the factor is zero or
    // negative.
    faktor = std::max(0.25, faktor);
    // Rounded up, so that the scaled figure is not cut off at the right or bottom edge.
    const QSize storlek(static_cast<int>(std::ceil(FigurBredd * faktor)),
                        static_cast<int>(std::ceil(FigurHojd * faktor)));
    QImage bild(storlek, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, and the figure does not paint the margins round its
    // drawing.
    bild.fill(Qt::white);
    QPainter g(&bild);
    RitaTvarsektionsFigur(g, QRectF(QPointF(0, 0), QSizeF(storlek)), p, m, font, decimal);
    return bild;
}

// Works on its own copy, so the caller's record stays as it is and the result can outlive it. The
// pointer is not null even for a segment outside 1 to 8, but then neither record nor model has
// been filled in.
std::unique_ptr<TvarsektionsUtdrag> ForberedTvarsektion(const ProjektRec& p, int s) {
    auto u = std::make_unique<TvarsektionsUtdrag>();
    if (s < 1 || s > 8) return u;
    u->p = p;
    ProjektRec& q = u->p;
    TvarsektionsModell& m = u->m;
    // The order counts: the record's derived values come first, then the model is opened on that
    // record, and last it derives its own values from it.
    HarledVarden(q);
    m.Oppna(q, s);
    m.Harled(q);
    return u;
}

}  // namespace skenbrus
