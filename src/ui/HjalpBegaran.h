// The program's help handler: F1, "Hjälp om aktuellt fält" and "Innehåll"
// all come here with a help context, and the topic opens in the one help
// window of the program.
#pragma once

#include <QPointer>

#include "ui/HjalpFonster.h"

namespace skenbrus {

class Installningar;

class HjalpBegaran {
public:
    // agare: the window the help window floats over (normally the main
    // window) and opens beside; it may be null. installningar, when given,
    // keeps the help window's place between runs.
    explicit HjalpBegaran(QWidget* agare = nullptr, Installningar* installningar = nullptr);
    ~HjalpBegaran();
    HjalpBegaran(const HjalpBegaran&) = delete;
    HjalpBegaran& operator=(const HjalpBegaran&) = delete;

    // Shows the topic of the context, creating the help window the first
    // time, and brings the window to the front. Asked from a modal dialog,
    // the window opens over that dialog so that it can be read and used
    // while the dialog is open.
    void Visa(int kontext);
    // The help window, or null before the first request.
    HjalpFonster* fonster();

private:
    QPointer<QWidget> agare_;
    QPointer<HjalpFonster> fonster_;
    Installningar* installningar_ = nullptr;
};

}  // namespace skenbrus
