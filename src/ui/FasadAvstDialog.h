// The distance from the receiver to the building facade, asked for when the
// facade-reflection correction is switched on. The value is written straight
// into the project; the dialog is left only with a distance between 0.5 and
// 20 m (OK) or, when the user gives up, with the distance cleared (Rejected).
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace skenbrus {

struct ProjektRec;
class Dialogtjanst;

class FasadAvstDialog : public QDialog {
    Q_OBJECT
public:
    FasadAvstDialog(ProjektRec& p, Dialogtjanst& d, QWidget* parent = nullptr);

    // OK: commits the field and checks the distance. Escape and closing the
    // window do the same, so the dialog never leaves an unchecked distance.
    void accept() override;
    void reject() override;
    // Every showing starts from the record as it is then.
    void setVisible(bool synlig) override;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // Writes the typed text to FasadAvstand. Text that is not a number
    // leaves the stored value as it was and shows it again.
    void overfor();
    void visa();

    ProjektRec& p_;
    Dialogtjanst& d_;
    QLineEdit* falt_;
    QPushButton* ok_;
};

}  // namespace skenbrus
