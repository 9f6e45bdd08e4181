// A window's size and position, kept in the settings file between runs and
// brought back inside the visible screen (a screen may have gone since, or
// be smaller now); and windows kept within the screen they open on.
#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>
#include <QString>

class QWidget;

namespace skenbrus {

class Installningar;

// Writes the window's frame-less geometry under [Fonster] namn.
void SparaFonsterplats(Installningar& installningar, const QString& namn, const QWidget* w);
// Gives the window its stored geometry (only its position when storlek is
// false), fitted with its frame into the available area of the screen it is
// on; false (and nothing changed) when none is stored.
bool AterstallFonsterplats(const Installningar& installningar, const QString& namn, QWidget* w,
                           bool storlek = true);
// r moved, and shrunk where needed, to lie wholly inside omrade.
QRect InomSkarm(QRect r, const QRect& omrade);
// The inner geometry r of a window moved, and shrunk where needed, so that
// the window with the frame ram around it lies wholly inside omrade.
QRect InomSkarm(QRect r, const QRect& omrade, const QMargins& ram);
// The frame the window manager puts around w (title bar and borders): that
// of w once it is shown, else that of another shown window, else an
// estimate.
QMargins Rammarginaler(const QWidget* w);
// The available area (without panels) of the screen w is on, or of the
// primary screen.
QRect TillgangligYta(const QWidget* w);
// Shrinks the window, where needed, so that it fits with its frame in the
// available area of its screen; a window already shown or placed is also
// moved inside it, a dialog not yet shown is centred over its window.
void PassaInomSkarm(QWidget* w);
// Grows the window towards storlek (never shrinks it) as far as the
// available area of its screen allows, moving it where it would reach
// past the area's edge.
void VaxMot(QWidget* w, const QSize& storlek);
// A place for a window of size storlek beside the window granne: to its
// right when there is room on the screen, else to its left, else inside.
QRect Bredvid(const QWidget* granne, const QSize& storlek);

}  // namespace skenbrus
