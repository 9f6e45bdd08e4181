// "Skärmdimensionering": the plot of the free-field levels of a
// screen-height scan against the crest height, as the dialog "Dimensionera
// skärm" and the report draw it, and the rows of the scan the report's table
// shows.
#pragma once

#include <QColor>
#include <QRectF>
#include <cstddef>
#include <vector>

#include "engine/Skarmdimensionering.h"

class QPainter;

namespace skenbrus {

// The colour of the line of the i-th receiver height (in the scan's order;
// the colours come round again after eight) and of the targets' lines.
QColor SkarmDiagramFarg(std::size_t i);
QColor SkarmMalFarg();

// Draws into yta with the painter's font: a panel of Ekv. and, when the scan
// has a Max. target, one of Max. beside it (below it when yta is taller than
// wide). A panel has the crest height in metres along the horizontal axis
// and the level in dBA up the vertical one, a line per receiver height
// through its calculated crest heights (broken where one could not be
// calculated), its target as a dashed line and the required height as a
// dotted upright line; the legend of the receiver heights stands above.
// Ekv. is drawn to the tenth and Max. in whole dB, as the verdict reads them.
void RitaSkarmDiagram(QPainter& m, const QRectF& yta, const Skarmdimensionering& d, char decimal);

// The rows of the report's table, in order: all of them when the scan has
// at most alla; otherwise the first and the last, every k-th (about ten in
// all), the two rows of every change of the verdict and the required
// height with the rows on either side of it.
std::vector<std::size_t> SkarmRapportRader(const Skarmdimensionering& d, std::size_t alla = 25);

}  // namespace skenbrus
