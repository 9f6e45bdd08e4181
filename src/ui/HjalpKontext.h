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

// Windows that carry no context of their own because Qt or the report's
// code builds them (the page set-up, which may be the platform's own
// dialog, and the report preview with its page set-up) are known by their
// object name.
inline int FonstretsHjalpKontext(const QWidget* fonster) {
    static const struct {
        const char* namn;
        int kontext;
    } fonster_[] = {{"Utskriftsformat", 81}, {"Granska", 81}};
    for (const auto& f : fonster_)
        if (fonster->objectName() == QLatin1String(f.namn)) return f.kontext;
    return 0;
}

// 0 (the contents) when no widget on the way carries a context.
inline int HjalpKontext(const QWidget* w) {
    for (; w; w = w->parentWidget()) {
        const QVariant v = w->property(HjalpKontextEgenskap);
        if (v.isValid()) return v.toInt();
        if (w->isWindow())
            if (const int k = FonstretsHjalpKontext(w)) return k;
    }
    return 0;
}

}  // namespace skenbrus
