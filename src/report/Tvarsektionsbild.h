// The cross-section drawing of a segment, painted with any QPainter: on the
// window's 600 × 200 pixel grid, and as a figure for the report and the
// clipboard with a title, the calculation line, a distance and a height axis
// in metres and a legend of the colours. Needs QtGui only; on a PDF or a
// printer everything is drawn as vectors.
#pragma once

#include <QFont>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <memory>

#include "core/ProjektRec.h"
#include "crosssection/Tvarsektion.h"

class QPainter;

namespace skenbrus {

// The drawing's grid: track centre at x 50, receiver at x 550.
inline constexpr int RitningBredd = 600;
inline constexpr int RitningHojd = 200;

// Paints the cross-section of the model's current segment on the 600 × 200
// grid of the drawing (logical units of the painter).
void RitaTvarsektion(QPainter& g, const ProjektRec& p, const TvarsektionsModell& m, const QFont& font);

// The font of the drawing's texts: the family of bas, 12 units high.
QFont RitningsFont(const QFont& bas);

// "Tvärsektion delsträcka s (spår t:o)".
QString TvarsektionsRubrik(const ProjektRec& p, int s);
// The calculation line's name: "Vinkelrätt", "Ekvivalent", "Max",
// "StartPosition" or "Slutposition".
QString BerakningslinjeNamn(int linje);

// Size of the figure in its own units (the drawing's grid plus room for the
// titles, the axes and the legend).
QSizeF TvarsektionsFigurStorlek();

// Paints the figure of the model's current segment into ruta, keeping its
// proportions (centred horizontally, at the top of ruta). Texts in the family
// of font; numbers with the decimal separator decimal.
void RitaTvarsektionsFigur(QPainter& g, const QRectF& ruta, const ProjektRec& p, const TvarsektionsModell& m,
                           const QFont& font, char decimal);

// The figure as an image, faktor units per figure unit, smoothed.
QImage TvarsektionsFigurBild(const ProjektRec& p, const TvarsektionsModell& m, const QFont& font, char decimal,
                             double faktor);

// A segment's cross-section prepared as the window shows it, on a copy of the
// record: receiver distance in the last point, the stored calculation line
// and its scale, ground at the screen, line of sight and the mean height of
// the middle part. The record itself is not changed.
struct TvarsektionsUtdrag {
    ProjektRec p;
    TvarsektionsModell m;
};
std::unique_ptr<TvarsektionsUtdrag> ForberedTvarsektion(const ProjektRec& p, int s);

}  // namespace skenbrus
