// The segment table of the page "&Delsträckor" with its counter: one column
// per segment, number fields and drop-down lists as cell editors, the
// keyboard rules of the table, the one-value copy and paste, and the status
// text and help context of the active row.
#pragma once

#include <QPersistentModelIndex>
#include <QPointer>

#include "ui/Inmatningstabell.h"


namespace skenbrus {

class DelstrackModell;
class Dokument;

class DelstrackTabell : public Inmatningstabell {
    Q_OBJECT
public:
    explicit DelstrackTabell(Dokument& dokument, QWidget* parent = nullptr);

    DelstrackModell* modell() const { return modell_; }
    // The cell editor open now, if any.
    QWidget* editor() const { return editor_; }

    // The counter's spinner: adds a segment, or removes the last one (the
    // active cell leaves the removed column first).
    void LaggTill();
    void TaBort();

public slots:
    // Focuses the table with the cell of row rad (1..15) and segment kolumn
    // (1..8) current.
    void GaTill(int rad, int kolumn);
    // Commits an edit in progress; false when the value was refused (the
    // edit then stays open).
    bool SlutforRedigering() override;

signals:
    // The text the status line shows for the active cell.
    void status(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void commitData(QWidget* editor) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    friend class DelstrackDelegat;
    void editorSkapad(QWidget* editor, const QModelIndex& index);
    bool editorTangent(QWidget* editor, QKeyEvent* e);
    void listval(QWidget* editor, int position);
    bool avsluta(QWidget* editor);
    void stang(QWidget* editor);
    void flytta(int rad, int s);
    // Ctrl+C and Ctrl+V: the one-value copy of the active cell (rad, s),
    // and the cells copied to the system clipboard, one or a block.
    void kopiera(const Cellblock& block, int rad, int s);
    void klistra(int rad, int s);
    void visaStatus();
    void passaStorlek();

    Dokument& dok_;
    DelstrackModell* modell_;
    QPointer<QWidget> editor_;
    QPersistentModelIndex editorIndex_;
    QWidget* avvisad_ = nullptr;
    QString avvisadText_;
    QWidget* avvisadEditor_ = nullptr;
    bool iArbete_ = false;
};

// The page's contents: the counter "Antal delsträckor" (Edit2) with its
// spinner (OvcSpinner2) above the table. Returns the table.
DelstrackTabell* ByggDelstrackSida(Dokument& dokument, QWidget* sida);

}  // namespace skenbrus
