// "Nivå per mottagarhöjd": the plot of the equivalent and maximum levels
// against the receiver height, as the result page and the report draw it.
#pragma once

#include <QRectF>
#include <vector>

#include "engine/Hojder.h"

class QPainter;

namespace skenbrus {

// One point of the plot per height with results, with the free-field levels
// in whole dB as the table of heights shows them.
struct DiagramPunkt {
    double hojd = 0;
    double ekv = 0;  // free-field equivalent level, dBA
    double max = 0;  // free-field maximum level, dBA
};
std::vector<DiagramPunkt> DiagramPunkter(const std::vector<HojdResultat>& r);

// Draws the plot into yta with the painter's font and pen: the level in dBA
// along the horizontal axis, the height in metres up the vertical axis (as a
// facade is read), "Ekv." and "Max." as lines through their points.
void RitaHojdDiagram(QPainter& m, const QRectF& yta, const std::vector<DiagramPunkt>& punkter, char decimal);

}  // namespace skenbrus
