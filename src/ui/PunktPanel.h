// The pane "Punkter" beside the pages: the study's name, its receiver
// points with their heights, and the commands on them (new, from a file,
// copy, rename, remove, move), as buttons and as the list's context menu.
// Choosing a point shows it on the pages.
#pragma once

#include <QGroupBox>

class QAction;
class QLineEdit;
class QListView;
class QPushButton;

namespace skenbrus {

class Dokument;
class PunktModell;

class PunktPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit PunktPanel(Dokument& dokument, QWidget* parent = nullptr);

    QListView* lista() const { return lista_; }
    PunktModell* modell() const { return modell_; }

    // The list's selection, the name field and the buttons follow the document.
    void Uppdatera();

private:
    void bytNamn();
    void taBort();
    void flytta(int steg);
    // The name field's text becomes the study's name (one undo step).
    void sparaNamn();

    Dokument& dok_;
    PunktModell* modell_;
    QLineEdit* namn_;
    QListView* lista_;
    QAction* ny_;
    QAction* hamta_;
    QAction* kopiera_;
    QAction* bytNamn_;
    QAction* taBort_;
    QAction* upp_;
    QAction* ned_;
    bool uppdaterar_ = false;
    bool sparar_ = false;
};

}  // namespace skenbrus
