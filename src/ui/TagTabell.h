// The train table of the page "&TågInfo" with its train counter. The table
// edits the project record through TagModell: whole-number fields, the
// per-train type list, the nationality list and the track check boxes.
#pragma once

#include <QPointer>
#include <QWidget>

#include "ui/Inmatningstabell.h"

class QLineEdit;

namespace skenbrus {

class Dokument;
class Pilsnurra;
class TagModell;

class TagTabell : public Inmatningstabell {
    Q_OBJECT
public:
    TagTabell(Dokument& dokument, QWidget* parent = nullptr);

    TagModell* modell() const { return modell_; }
    // Table row (1..) and train (1..) of the active cell.
    int aktivRad() const;
    int aktivKolumn() const;

    // Ends an edit in progress: a refused value shows its message and the
    // editor stays open (false). True when no edit is open afterwards.
    bool SlutforRedigering() override;
    // The counter's arrows.
    void LaggTillTag();
    void TaBortTag();

    // Sizes the table to the rows and columns shown.
    void PassaStorlek();

public slots:
    // Focuses the table with (rad, kolumn) as its active cell.
    void GaTill(int rad, int kolumn);

signals:
    // The text for the status line: the active row's description, or the
    // chosen train type.
    void statusText(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    friend class TagDelegat;
    // Keys in the whole-number editor; true when handled here.
    bool editorTangent(QLineEdit* editor, QKeyEvent* e);
    // The nationality list chose n: the type list follows at once.
    void nationalitetVald(QWidget* editor);
    // The open list closed: the edit of the list cell ends (the entry, if
    // one was taken, is stored already).
    void listaStangd(QWidget* editor);
    void editorStangd(QWidget* editor);
    void editorOppnad(QWidget* editor, const QModelIndex& index);
    void flytta(int rad, int kolumn);
    // Ctrl+C and Ctrl+V: the one-value copy of the active cell (rad, t),
    // and the cells copied to the system clipboard, one or a block.
    void kopiera(const Cellblock& block, int rad, int t);
    void klistraIn();
    void visaStatus();
    bool visaFel(const QString& text);

    Dokument& dok_;
    TagModell* modell_;
    QPointer<QWidget> editor_;
    QPersistentModelIndex editorIndex_;
    bool visarFel_ = false;
};

// The page's contents: the table, and the counter Edit1 with its arrows
// OvcSpinner1.
class TagPanel : public QWidget {
    Q_OBJECT
public:
    TagPanel(Dokument& dokument, QWidget* parent = nullptr);
    TagTabell* tabell() const { return tabell_; }

    void Uppdatera();

private:
    Dokument& dok_;
    TagTabell* tabell_;
    QLineEdit* antal_;
    Pilsnurra* snurra_;
};

}  // namespace skenbrus
