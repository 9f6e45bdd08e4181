// The new-breakpoint dialog "Ny Brytpunkt": distance from the track centre,
// along the calculation line chosen in the cross-section window, and ground
// height of a point added to the current segment's profile. The two values
// are kept from one use of the dialog to the next.
#pragma once

#include "ui/Vardedialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace skenbrus {

class TvarsektionsModell;

class BrytpunktDialog : public Vardedialog {
    Q_OBJECT
public:
    // The values the dialog keeps for the whole run (0 at start).
    struct Varden {
        float NyAvst = 0;
        float NyHojd = 0;
    };
    static Varden& Sparade();

    // The point goes into the segment of the document's cross-section model.
    explicit BrytpunktDialog(Dokument& dokument, QWidget* parent = nullptr);

    // OK: the point is added (or refused with a warning); the dialog closes
    // with Accepted either way.
    void accept() override;

private:
    void visa() override;
    void enter(QLineEdit* f) override;
    void overfor();

    TvarsektionsModell& m_;
    QLabel* linje_;
    QLineEdit* avst_;
    QLineEdit* hojd_;
    QPushButton* ok_;
    QPushButton* avbryt_;
};

}  // namespace skenbrus
