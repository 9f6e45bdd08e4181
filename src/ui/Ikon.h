// The program's icon: the logo's wagon on its track, the sound from its wheels
// and the house that hears it, drawn in a square. The window icon is painted
// from it, and the installed SVG and PNG icons are written from it at build
// time (tools/ikoner), so that all are one picture.
#pragma once

#include <QIcon>
#include <QRectF>

class QPainter;

namespace skenbrus {

// Draws the icon into the largest square centred in r.
void RitaIkon(QPainter& p, const QRectF& r);

// The icon of the installed theme ("skenbrus"), or, when it is not installed,
// the icon painted at the usual sizes.
QIcon ProgramIkon();

}  // namespace skenbrus
