// The window shown while a calculation runs. The calculation holds the
// user-interface thread, so the window paints itself at once on every
// change instead of waiting for the event loop.
#pragma once

#include <QDialog>

class QLabel;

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
    void Stang();

    int Procent() const;

    // The user cannot close the window; the calculation does.
    void reject() override {}

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    Procentmatare* matare_;
    QLabel* hojder_ = nullptr;
};

}  // namespace skenbrus
