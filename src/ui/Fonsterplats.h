// A window's size and position, kept in the settings file between runs and
// brought back inside the visible screen (a screen may have gone since).
#pragma once

#include <QRect>
#include <QString>

class QWidget;

namespace skenbrus {

class Installningar;

// Writes the window's frame-less geometry under [Fonster] namn.
void SparaFonsterplats(Installningar& installningar, const QString& namn, const QWidget* w);
// Gives the window its stored geometry (only its position when storlek is
// false), fitted into the available area of the screen it is on; false (and
// nothing changed) when none is stored.
bool AterstallFonsterplats(const Installningar& installningar, const QString& namn, QWidget* w,
                           bool storlek = true);
// r moved, and shrunk where needed, to lie wholly inside omrade.
QRect InomSkarm(QRect r, const QRect& omrade);
// A place for a window of size storlek beside the window granne: to its
// right when there is room on the screen, else to its left, else inside.
QRect Bredvid(const QWidget* granne, const QSize& storlek);

}  // namespace skenbrus
