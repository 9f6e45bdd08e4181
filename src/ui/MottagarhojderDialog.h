// "Mottagarhöjder": the list of receiver heights a calculation runs at (the
// floors of a facade), typed as "1,5; 4,5; 7,5" or filled in from the first
// height, the storey height and the number of storeys. Every height is
// checked against the range the calculation takes before the dialog closes.
#pragma once

#include <QDialog>
#include <optional>
#include <vector>

class QLineEdit;
class QSpinBox;

namespace skenbrus {

class Dialogtjanst;

class MottagarhojderDialog : public QDialog {
    Q_OBJECT
public:
    MottagarhojderDialog(const std::vector<double>& hojder, Dialogtjanst& d, QWidget* parent = nullptr);

    // The list accepted with OK; empty for one height, as without the list.
    const std::vector<double>& hojder() const { return hojder_; }

    // OK: the typed list, refused with a message while some height is not a
    // number or outside the range.
    void accept() override;

    // The most heights one calculation takes.
    static constexpr int MaxAntal = 100;

private:
    // Fills the list from the storeys; refused with a message like accept.
    void generera();
    // The heights, or nothing after a message to the user.
    std::optional<std::vector<double>> kontrollera(const std::vector<double>& hojder);

    Dialogtjanst& d_;
    QLineEdit* lista_;
    QLineEdit* forsta_;
    QLineEdit* vaningshojd_;
    QSpinBox* antal_;
    std::vector<double> hojder_;
};

}  // namespace skenbrus
