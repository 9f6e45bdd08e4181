// The room behind the facade, for the indoor level: window area, room
// absorption and the windows' sound reduction, and the facade insulation
// computed from them. Values are written straight into the project.
#pragma once

#include <QDialog>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace skenbrus {

struct ProjektRec;

// The facade insulation in dB (negative for a reduction):
// 10·lg(fonsteryta / ljudabsorption) + 6 − rw, where lg of a negative ratio
// counts as 0, kept as Single. An area or absorption of 0 gives an infinite
// or undefined value; the calculation refuses it.
float BeraknaFasadisolering(float fonsteryta, float ljudabsorption, int rw);

class InnenivaDialog : public QDialog {
    Q_OBJECT
public:
    explicit InnenivaDialog(ProjektRec& p, QWidget* parent = nullptr);

    // OK commits pending edits, computes the insulation and closes. Escape
    // and closing the window do the same: there is nothing to cancel.
    void accept() override;
    void reject() override;
    // Every showing starts from the record as it is then.
    void setVisible(bool synlig) override;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // Writes the typed text of a row to the project and computes the
    // insulation again. Text that is not a number leaves the stored value
    // and shows it again.
    void overfor(int rad);
    void visaRad(int rad);
    void berakna();
    void visaIsolering();

    ProjektRec& p_;
    std::array<QLineEdit*, 3> falt_{};
    QLabel* isoleringRubrik_;
    QLabel* isolering_;
    QPushButton* ok_;
};

}  // namespace skenbrus
