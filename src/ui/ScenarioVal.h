// The choice of traffic scenario above the train table: the study's
// scenarios in a list, and the buttons that add, rename and remove one. The
// train table then shows and edits the trains as the chosen scenario has
// them.
#pragma once

#include <QWidget>

class QComboBox;
class QPushButton;

namespace skenbrus {

class Dokument;

class ScenarioVal : public QWidget {
    Q_OBJECT
public:
    explicit ScenarioVal(Dokument& dokument, QWidget* parent = nullptr);

    // The list's entry of a study without scenarios: the trains as each
    // point has them.
    static QString UtanScenarier();

    void Uppdatera();

private:
    void nytt();
    void bytNamn();
    void taBort();

    Dokument& dok_;
    QComboBox* lista_;
    QPushButton* nytt_;
    QPushButton* bytNamn_;
    QPushButton* taBort_;
    bool uppdaterar_ = false;
};

}  // namespace skenbrus
