// The window shown while a calculation runs. The calculation holds the
// user-interface thread, so the window paints itself at once on every
// change instead of waiting for the event loop.
#pragma once

#include <QDialog>
#include <atomic>
#include <cstddef>

class QLabel;
class QPushButton;

namespace skenbrus {

class Procentmatare;

class BerakningFonster : public QDialog {
    Q_OBJECT
public:
    explicit BerakningFonster(QWidget* parent = nullptr);

    // Shows the window with the meter at 0 % and paints it.
    void Visa();
    // Sets the meter (kept within 0..100) and paints it.
    void SattProcent(int procent);
    // Over a list of receiver heights: klara of antal heights are done; the
    // meter shows their share and a line counts them.
    void SattHojder(int klara, int antal);
    // The calculations of a study: klara of antal are done, text says which
    // comes next. The meter shows their share, and the button "Avbryt"
    // appears; the user may press it now. The window is modal from here on
    // until it closes, so that nothing else of the program takes the input.
    void SattUtredning(std::size_t klara, std::size_t antal, const QString& text);
    // The flag that "Avbryt" sets; nothing outside a calculation.
    void SattAvbryt(std::atomic<bool>* avbryt) { avbryt_ = avbryt; }
    void Stang();

    int Procent() const;

    // The user cannot close the window; the calculation does. Escape
    // presses "Avbryt" while it is shown.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void avbryt();

    Procentmatare* matare_;
    QLabel* hojder_ = nullptr;
    QLabel* utredning_ = nullptr;
    QPushButton* avbrytKnapp_ = nullptr;
    std::atomic<bool>* avbryt_ = nullptr;
    bool avbruten_ = false;
};

}  // namespace skenbrus
