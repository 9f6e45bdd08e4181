// The screen dialog "SKÄRM": distance from the track centre and crest height
// of a screen that is being switched on, along the calculation line chosen
// in the cross-section window. The values are written straight into the
// record of the cross-section model's current segment. OK with a distance
// short of the receiver stores them; "&Avbryt", and Abort in the box that
// refuses a distance at or beyond the receiver, leave the segment without a
// screen.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace skenbrus {

struct ProjektRec;
class Dialogtjanst;
class TvarsektionsModell;

class SkarmDialog : public QDialog {
    Q_OBJECT
public:
    SkarmDialog(ProjektRec& p, TvarsektionsModell& m, Dialogtjanst& d, QWidget* parent = nullptr);

    // OK: the distance is checked against the receiver's; Accepted once stored.
    void accept() override;
    // "&Avbryt", Escape and closing the window: no screen, Rejected.
    void reject() override;
    // Every showing starts from the record as it is then.
    void setVisible(bool synlig) override;

    // 1 after "&Avbryt" or Abort, 0 after OK.

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void visa();
    void overfor();
    void avbryt();

    ProjektRec& p_;
    TvarsektionsModell& m_;
    Dialogtjanst& d_;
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
