// The room behind the facade, for the indoor level: window area, room
// absorption and the windows' sound reduction, and the facade insulation
// computed from them. Values are written straight into the project.
#pragma once

#include "engine/Bedomning.h"  // BeraknaFasadisolering
#include "ui/Vardedialog.h"
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace skenbrus {

class InnenivaDialog : public Vardedialog {
    Q_OBJECT
public:
    explicit InnenivaDialog(Dokument& dokument, QWidget* parent = nullptr);

    // OK commits pending edits, computes the insulation and closes. Escape
    // and closing the window do the same: there is nothing to cancel.
    void accept() override;
    void reject() override;

private:
    void visa() override;
    void enter(QLineEdit* f) override;
    // Writes the typed text of a row to the project and computes the
    // insulation again. Text that is not a number leaves the stored value
    // and shows it again.
    void overfor(int rad);
    void visaRad(int rad);
    void berakna();
    void visaIsolering();

    std::array<QLineEdit*, 3> falt_{};
    QLabel* notis_;
    QLabel* isoleringRubrik_;
    QLabel* isolering_;
    QPushButton* ok_;
};

}  // namespace skenbrus
