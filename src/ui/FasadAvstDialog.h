// The distance from the receiver to the building facade, asked for when the
// facade-reflection correction is switched on. The value is written straight
// into the project; the dialog is left only with a distance between 0.5 and
// 20 m (OK) or, when the user gives up, with the distance cleared (Rejected).
#pragma once

#include "ui/Vardedialog.h"

class QLineEdit;
class QPushButton;

namespace skenbrus {

class FasadAvstDialog : public Vardedialog {
    Q_OBJECT
public:
    explicit FasadAvstDialog(Dokument& dokument, QWidget* parent = nullptr);

    // OK: commits the field and checks the distance. Escape and closing the
    // window do the same, so the dialog never leaves an unchecked distance.
    void accept() override;
    void reject() override;

private:
    // Writes the typed text to FasadAvstand. Text that is not a number
    // leaves the stored value as it was and shows it again.
    void overfor();
    void visa() override;
    void enter(QLineEdit*) override { accept(); }

    QLineEdit* falt_;
    QPushButton* ok_;
};

}  // namespace skenbrus
