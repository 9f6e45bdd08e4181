// Help contexts attached to widgets. The help for the focused control is the
// context of the nearest widget, from the control outwards, that carries one.
#pragma once

#include <QVariant>
#include <QWidget>

namespace skenbrus {

inline constexpr const char* HjalpKontextEgenskap = "skenbrusHjalpKontext";

inline void SattHjalpKontext(QWidget* w, int kontext) {
    w->setProperty(HjalpKontextEgenskap, kontext);
}

// 0 (the contents) when no widget on the way carries a context.
inline int HjalpKontext(const QWidget* w) {
    for (; w; w = w->parentWidget()) {
        const QVariant v = w->property(HjalpKontextEgenskap);
        if (v.isValid()) return v.toInt();
    }
    return 0;
}

}  // namespace skenbrus
