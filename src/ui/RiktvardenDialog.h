// "Riktvärden": the built-in sets of guideline values, read-only with their
// title and source, and the consultant's own sets, made new or from a copy,
// renamed, removed and edited row by row (place, quantity, limit 0–150 dBA).
// OK checks every own set and refuses with a message; the caller then keeps
// them (the settings file). Cancel changes nothing.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "core/Riktvarden.h"

class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace skenbrus {

class Dialogtjanst;

class RiktvardenDialog : public QDialog {
    Q_OBJECT
public:
    // egna: the own sets; vald: the set chosen, selected at the start.
    RiktvardenDialog(const std::vector<Riktvarden>& egna, const Riktvarden& vald, Dialogtjanst& d,
                     QWidget* parent = nullptr);

    // After OK: the own sets, and for each the name it had when the dialog
    // opened ("" for one made here).
    std::vector<Riktvarden> egna() const;
    std::vector<std::string> fran() const;

    void accept() override;

    // The places as the row table shows them.
    static QString PlatsText(Plats p);

private:
    struct Egen {
        Riktvarden set;
        std::string fran;
    };
    // The set of row i of the list; null for none.
    const Riktvarden* set(int i) const;
    Egen* egen(int i);
    int valdRad() const;
    void fyllLista(int valj);
    void visaSet();
    void nytt();
    void kopiera();
    void bytNamn();
    void taBort();
    void laggTillRad();
    void taBortRad();
    void knappar();
    bool eventFilter(QObject* o, QEvent* e) override;

    Dialogtjanst& d_;
    std::vector<Egen> egna_;
    bool fyller_ = false;
    QListWidget* lista_;
    QLabel* rubrik_;
    QLabel* kalla_;
    QTableWidget* rader_;
    QPushButton* ny_;
    QPushButton* kopiera_;
    QPushButton* bytNamn_;
    QPushButton* taBort_;
    QPushButton* laggTillRad_;
    QPushButton* taBortRad_;
};

}  // namespace skenbrus
