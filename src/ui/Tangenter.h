// Which modifiers a key press carries; the keypad flag does not count.
#pragma once

#include <QKeyEvent>

namespace skenbrus {

inline bool BaraCtrl(const QKeyEvent* e) {
    return (e->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

inline bool IngenModifierare(const QKeyEvent* e) {
    return (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

}  // namespace skenbrus
