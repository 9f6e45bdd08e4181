// The new-breakpoint dialog "Ny Brytpunkt": distance from the track centre,
// along the calculation line chosen in the cross-section window, and ground
// height of a point added to the current segment's profile. The two values
// are kept from one use of the dialog to the next.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace skenbrus {

struct ProjektRec;
class Dialogtjanst;
class TvarsektionsModell;

class BrytpunktDialog : public QDialog {
    Q_OBJECT
public:
    // The values the dialog keeps for the whole run (0 at start).
    struct Varden {
        float NyAvst = 0;
        float NyHojd = 0;
    };
    static Varden& Sparade();

    BrytpunktDialog(ProjektRec& p, TvarsektionsModell& m, Dialogtjanst& d, QWidget* parent = nullptr);

    // OK: the point is added (or refused with a warning); the dialog closes
    // with Accepted either way.
    void accept() override;
    void setVisible(bool synlig) override;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void visa();
    void overfor();

    ProjektRec& p_;
    TvarsektionsModell& m_;
    Dialogtjanst& d_;
    QLabel* linje_;
    QLineEdit* avst_;
    QLineEdit* hojd_;
    QPushButton* ok_;
    QPushButton* avbryt_;
};

}  // namespace skenbrus
