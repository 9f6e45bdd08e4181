// The screen dialog "SKÄRM": distance from the track centre and crest height
// of a screen that is being switched on, along the calculation line chosen
// in the cross-section window. The values are written straight into the
// record of the cross-section model's current segment. OK with a distance
// short of the receiver stores them; "&Avbryt", and Abort in the box that
// refuses a distance at or beyond the receiver, leave the segment without a
// screen.
#pragma once

#include "ui/Vardedialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace skenbrus {

class TvarsektionsModell;

class SkarmDialog : public Vardedialog {
    Q_OBJECT
public:
    // The screen of the segment of the document's cross-section model.
    explicit SkarmDialog(Dokument& dokument, QWidget* parent = nullptr);

    // OK: the distance is checked against the receiver's; Accepted once stored.
    void accept() override;
    // "&Avbryt", Escape and closing the window: no screen, Rejected.
    void reject() override;

private:
    void visa() override;
    void enter(QLineEdit* f) override;
    void overfor();
    void avbryt();

    TvarsektionsModell& m_;
    float mottagarAvstVis_ = 0;
    float skarmAvstVis_ = 0;
    float skarmKronVal_ = 0;
    QLabel* linje_;
    QLineEdit* avst_;
    QLineEdit* kron_;
    QPushButton* ok_;
    QPushButton* avbrytKnapp_;
};

// The text of the box that refuses a screen at or beyond the receiver.
QString SkarmForLangtText(float mottagarAvstVis);

}  // namespace skenbrus
