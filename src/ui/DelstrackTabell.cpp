/*
 * Runs an editable grid where a column is a segment and a row is one of its values, and builds the
 * page around it. An edit starts in the delegate's createEditor, is recorded by editorSkapad, and
 * reaches the model through commitData for typed text or listval for a chosen entry. A refusal is
 * kept in avvisad_ from commitData to closeEditor, so the commit has to come before the close.
 * While iArbete_ is set, commitData, closeEditor and listval return at once, because a dialog
 * opened by the model takes the focus from the editor.
 */
#include "ui/DelstrackTabell.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/DelstrackModell.h"
#include "app/Dokument.h"
#include "ui/HjalpKontext.h"
#include "ui/Kolumnmeny.h"
#include "ui/Listeditor.h"
#include "ui/Tangenter.h"
#include "ui/Pilsnurra.h"
#include "ui/TvarsektionFonster.h"
#include "ui/VaxlarDialog.h"

namespace skenbrus {

namespace {

using Editor = DelstrackModell::Editor;

}  // namespace

// The cell editors: whole-number and one-decimal fields, and the row's list.
// Committing is the table's: the editors only carry the typed text or the
// chosen entry to it.
class DelstrackDelegat : public QStyledItemDelegate {
public:
    explicit DelstrackDelegat(DelstrackTabell* tabell) : QStyledItemDelegate(tabell), tabell_(tabell) {}

    // The row alone decides the kind of editor. Each editor made here is reported to the table
    // before it is returned, since the commit, close and key handling compare against that record.
    // A row of kind Ingen returns null earlier and leaves the record alone.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
        const int rad = DelstrackModell::Rad(index);
        QWidget* editor = nullptr;
        switch (DelstrackModell::EditorTyp(rad)) {
            case Editor::Lista: {
                auto* lista = new Listeditor(parent);
                lista->setObjectName(QStringLiteral("ListEditor"));
                lista->addItems(DelstrackModell::Lista(rad));
                // activated also comes when the user picks the entry that was already current, so
                // the row's rule runs then too.
                QObject::connect(lista, &QComboBox::activated, tabell_,
                                 [t = tabell_, lista](int pos) { t->listval(lista, pos); });
                // The test drops the signal from a list that is no longer the open editor, and
                // during listval, which closes the list itself when the rule is done.
                QObject::connect(lista, &Listeditor::listanAvbruten, tabell_, [t = tabell_, lista] {
                    if (t->editor_ == lista && !t->iArbete_) t->stang(lista);
                });
                editor = lista;
                break;
            }
            case Editor::Heltalsfalt: {
                auto* falt = new QLineEdit(parent);
                falt->setObjectName(QStringLiteral("HeltalEditor"));
                // Eleven characters hold a minus sign and ten digits; surrounding spaces count
                // towards the limit.
                falt->setMaxLength(11);
                // Every part of the pattern is optional, so an empty field or a lone minus sign
                // passes here and it is SattText that accepts or refuses it.
                falt->setValidator(new QRegularExpressionValidator(
                    QRegularExpression(QStringLiteral(R"(\s*-?\d{0,10}\s*)")), falt));
                editor = falt;
                break;
            }
            case Editor::Decimalfalt: {
                auto* falt = new QLineEdit(parent);
                falt->setObjectName(QStringLiteral("DecimalEditor"));
                // Seven digits, a decimal comma or point and one decimal.
                falt->setValidator(new QRegularExpressionValidator(
                    QRegularExpression(QStringLiteral(R"(\s*-?\d{0,7}(?:[.,]\d?)?\s*)")), falt));
                editor = falt;
                break;
            }
            case Editor::Ingen: return nullptr;
        }
        if (auto* falt = qobject_cast<QLineEdit*>(editor)) {
            falt->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            falt->setFrame(false);
        }
        tabell_->editorSkapad(editor, index);
        return editor;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        if (auto* lista = qobject_cast<QComboBox*>(editor)) {
            // setCurrentIndex does not emit activated, so filling the list never runs listval.
            lista->setCurrentIndex(index.data(DelstrackModell::ListRoll).toInt());
        } else if (auto* falt = qobject_cast<QLineEdit*>(editor)) {
            // A repaint of the table does not overwrite what is being typed.
            if (!falt->isModified()) falt->setText(index.data(Qt::EditRole).toString());
        }
    }

    // The view's standard commit would write through here. The table replaces commitData and calls
    // SattText itself, whose result tells whether the value was refused; this function has no way
    // to report that.
    void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override {}

protected:
    // The table sees a key press before the delegate's standard handling. Keys it does not take,
    // Escape for one, go on to the base class, which closes the editor.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::KeyPress)
            if (auto* editor = qobject_cast<QWidget*>(o))
                if (tabell_->editorTangent(editor, static_cast<QKeyEvent*>(e))) return true;
        return QStyledItemDelegate::eventFilter(o, e);
    }

private:
    DelstrackTabell* tabell_;
};

// setModel comes before the selection and sizing calls: it creates the selection model that
// setCurrentIndex works on, and passaStorlek counts the model's columns.
DelstrackTabell::DelstrackTabell(Dokument& dokument, QWidget* parent)
    : Inmatningstabell(parent), dok_(dokument), modell_(new DelstrackModell(dokument, this)) {
    setObjectName(QStringLiteral("OvcTable_DelStrackor"));
    setModel(modell_);
    setItemDelegate(new DelstrackDelegat(this));
    // A block of cells is selected with Shift and the arrows or the mouse.
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                    QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabKeyNavigation(true);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionsClickable(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionsClickable(false);
    SattHjalpKontext(this, 101);

    // window() is asked when the dialog opens, not now, because the table may be placed in another
    // window after it is built.
    modell_->SattVaxelDialog([this](int s) {
        VaxlarDialog dialog(dok_, s, window());
        return dialog.exec() == QDialog::Accepted;
    });
    // "Ja" in the cross-section row hides the main window while the
    // cross-section window is open.
    modell_->SattTvarsektionFonster([this](int s) { return VisaTvarsektion(dok_, s, window(), true); });
    // The table has a fixed size computed from its column count, so it must be measured again
    // whenever a column comes or goes.
    connect(modell_, &QAbstractItemModel::columnsInserted, this, &DelstrackTabell::passaStorlek);
    connect(modell_, &QAbstractItemModel::columnsRemoved, this, &DelstrackTabell::passaStorlek);
    connect(modell_, &QAbstractItemModel::dataChanged, this, [this] {
        if (hasFocus()) visaStatus();
    });
    // An open edit belongs to the project that was replaced, so it is dropped and not committed.
    connect(&dok_, &Dokument::projektBytt, this, [this] {
        if (editor_) stang(editor_);
        setCurrentIndex(modell_->Cell(1, 1));
    });
    connect(&dok_, &Dokument::slutforRedigering, this, &DelstrackTabell::SlutforRedigering);

    // The heading's column menu; its paste item follows the column buffer.
    auto* meny = new Kolumnmeny(this, QStringLiteral("PopupMenu2"), 2, QKeySequence(Qt::CTRL | Qt::Key_C),
                                QKeySequence(Qt::CTRL | Qt::Key_V), [this] { return SlutforRedigering(); });
    connect(meny, &Kolumnmeny::kopieraKolumn, modell_, &DelstrackModell::KopieraKolumn);
    connect(meny, &Kolumnmeny::klistraInKolumn, modell_, &DelstrackModell::KlistraInKolumn);
    connect(&dok_.kolumnbuffert(), &Kolumnbuffert::andrad, meny,
            [this, meny] { meny->klistraIn()->setEnabled(modell_->KolumnKopierad()); });
    passaStorlek();
    // Rows and segments count from 1 in Cell. Through currentChanged this also sets the active
    // segment and replaces help context 101 with that of the row.
    setCurrentIndex(modell_->Cell(1, 1));
}

// The table shows all its columns and rows without scrolling: segment
// columns at least 68 pixels and the label column at least 200, wider where
// the font needs it.
void DelstrackTabell::passaStorlek() {
    const QFontMetrics fm(font());
    int kolumn = 68;
    for (int rad = 1; rad <= DelstrackModell::Rader; ++rad)
        for (const QString& t : DelstrackModell::Lista(rad)) kolumn = std::max(kolumn, fm.horizontalAdvance(t) + 30);
    // The sample is the longest number the decimal field takes: a minus sign, seven digits, the
    // separator and one decimal. All columns share the largest width found, so a list entry 90
    // pixels wide makes each at least 120.
    kolumn = std::max(kolumn, fm.horizontalAdvance(QStringLiteral("-0000000,0")) + 12);
    // A font 14 pixels high gives 18, raised to 19; one 18 pixels high gives 22.
    const int radhojd = std::max(19, fm.height() + 4);
    horizontalHeader()->setDefaultSectionSize(kolumn);
    // The minimum goes first, since a larger one from the style could keep rows above radhojd and
    // make the height computed below too small.
    verticalHeader()->setMinimumSectionSize(radhojd);
    verticalHeader()->setDefaultSectionSize(radhojd);
    verticalHeader()->setMinimumWidth(200);
    for (int c = 0; c < modell_->columnCount(); ++c) setColumnWidth(c, kolumn);
    const int etiketter = std::max(200, verticalHeader()->sizeHint().width());
    // With a frame of 1, labels of 200 and three columns of 80, the width is 2 + 200 + 240 = 442.
    const int bredd = 2 * frameWidth() + etiketter + kolumn * modell_->columnCount();
    const int hojd = 2 * frameWidth() + horizontalHeader()->sizeHint().height() + radhojd * DelstrackModell::Rader;
    setFixedSize(bredd, hojd);
}

void DelstrackTabell::GaTill(int rad, int kolumn) {
    const QModelIndex mal = modell_->Cell(rad, kolumn);
    if (!mal.isValid()) return;
    // An edit already open in the target cell goes on undisturbed. One in another cell is
    // committed first, and a refusal cancels the jump.
    if (editor_ && editorIndex_ != mal && !SlutforRedigering()) return;
    setFocus(Qt::OtherFocusReason);
    // Setting the same current cell again does not trigger currentChanged, so its work on the
    // active segment and the status text is done here by hand.
    if (currentIndex() == mal) {
        dok_.SattAktivDelstracka(kolumn);
        visaStatus();
    } else {
        setCurrentIndex(mal);
    }
    scrollTo(mal);
}

bool DelstrackTabell::SlutforRedigering() {
    if (!editor_) return true;
    return avsluta(editor_);
}

void DelstrackTabell::LaggTill() {
    if (!SlutforRedigering()) return;
    modell_->LaggTillDelstracka();
}

void DelstrackTabell::TaBort() {
    if (!SlutforRedigering()) return;
    const QModelIndex c = currentIndex();
    const int sista = modell_->columnCount() - 1;
    // Column indexes count from 0, so a last index below 1 means a single segment, which is kept.
    if (sista < 1) return;
    // With three segments and the active cell in column 2, the cell moves to column 1 of the same
    // row before column 2 goes, so the active segment is one that remains.
    if (c.isValid() && c.column() == sista) setCurrentIndex(modell_->index(c.row(), sista - 1));
    modell_->TaBortDelstracka();
}

// The index is stored as a persistent one: it follows its cell when columns shift and turns
// invalid when the cell is removed. A refusal left from an earlier editor is cleared.
void DelstrackTabell::editorSkapad(QWidget* editor, const QModelIndex& index) {
    editor_ = editor;
    editorIndex_ = index;
    avvisad_ = nullptr;
}

// Reached from the view when an editor loses the focus and from avsluta. It closes nothing: the
// outcome is left in avvisad_ for closeEditor and avsluta to read.
void DelstrackTabell::commitData(QWidget* editor) {
    // The focus went to our own message box: the check is still running.
    if (iArbete_ || editor != editor_ || !editorIndex_.isValid()) return;
    auto* falt = qobject_cast<QLineEdit*>(editor);
    if (!falt) return;  // a list's choice is applied when it is made
    // The same refusal again in one go (the click on another cell takes the
    // focus and moves the cell): told once.
    if (falt->text() == avvisadText_ && editor == avvisadEditor_) {
        // closeEditor clears the mark each time it keeps an edit open, so it is set again here;
        // otherwise the second close would end the edit and lose the text.
        avvisad_ = editor;
        return;
    }
    // A message box opened by SattText takes the focus from the editor, which asks for another
    // commit and a close. The flag makes both return until the model has answered.
    iArbete_ = true;
    const bool ok = modell_->SattText(DelstrackModell::Rad(editorIndex_), DelstrackModell::Delstracka(editorIndex_),
                                      falt->text());
    iArbete_ = false;
    avvisad_ = ok ? nullptr : editor;
    if (!ok) {
        avvisadText_ = falt->text();
        avvisadEditor_ = editor;
        // A zero timer fires once the current event has been handled. A later attempt with the
        // same text is then checked and reported again.
        QTimer::singleShot(0, this, [this] {
            avvisadText_.clear();
            avvisadEditor_ = nullptr;
        });
    }
}

// Ends the edit, unless the model is still working on its value or the value was just refused.
void DelstrackTabell::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    if (iArbete_) return;
    if (editor && editor == avvisad_) {
        // A refused value: the edit stays open at its cell.
        avvisad_ = nullptr;
        // A click may already have moved the current cell. Moving it back keeps it in step with
        // the open editor, and ClearAndSelect drops a selection the click began.
        if (editorIndex_.isValid() && currentIndex() != editorIndex_)
            selectionModel()->setCurrentIndex(editorIndex_, QItemSelectionModel::ClearAndSelect);
        editor->setFocus();
        if (auto* falt = qobject_cast<QLineEdit*>(editor)) falt->selectAll();
        return;
    }
    // The record is cleared before the base class runs, since a hint to edit the next cell makes
    // it open a new editor there; clearing afterwards would wipe that editor's record.
    if (editor == editor_) {
        editor_ = nullptr;
        editorIndex_ = QPersistentModelIndex();
    }
    Inmatningstabell::closeEditor(editor, hint);
}

// Commits the editor's value and closes it; false when the value was refused.
bool DelstrackTabell::avsluta(QWidget* editor) {
    // For a list commitData does nothing, so the list closes without a change.
    commitData(editor);
    if (avvisad_ == editor) {
        closeEditor(editor, QAbstractItemDelegate::NoHint);  // keeps it open
        return false;
    }
    stang(editor);
    return true;
}

// Closes the editor without taking its value.
void DelstrackTabell::stang(QWidget* editor) {
    // With the mark still set, closeEditor would take this for a refused value and keep the edit
    // open.
    avvisad_ = nullptr;
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    setFocus();
}

// A position outside the table is ignored, so callers need not check its edges.
void DelstrackTabell::flytta(int rad, int s) {
    const QModelIndex mal = modell_->Cell(rad, s);
    if (mal.isValid()) setCurrentIndex(mal);
}

void DelstrackTabell::kopiera(const Cellblock& block, int rad, int s) {
    modell_->Kopiera(rad, s);
    // The cells also go to the system clipboard as text, for other programs
    // and for a paste here; a distance is shown rounded, and a paste of the
    // table's own copy takes the copied value itself.
    dok_.urklipp().Kopiera(block);
}

void DelstrackTabell::klistra(int rad, int s) {
    const Inklistring r = modell_->KlistraInText(rad, s, dok_.urklipp().Las());
    // Inget only puts a message on the status line, Avvisad opens an error box, and Klar is
    // silent.
    switch (r.utfall) {
        case Inklistring::Utfall::Inget: emit status(r.text); break;
        case Inklistring::Utfall::Avvisad: dok_.dialoger().Fel(r.text); break;
        case Inklistring::Utfall::Klar: break;
    }
    const QModelIndex c = modell_->Cell(rad, s);
    if (c.isValid()) update(c);
}

void DelstrackTabell::listval(QWidget* editor, int position) {
    // stang clears editorIndex_, so the cell is held in a copy of its own for the steps after the
    // list has closed.
    const QPersistentModelIndex cell = editorIndex_;
    if (iArbete_ || editor != editor_ || !cell.isValid()) return;
    // The list stays until the row's rule is done: a dialog the rule opens
    // must not take the list away while it is still reporting the choice.
    iArbete_ = true;
    modell_->ValjListpost(DelstrackModell::Rad(cell), DelstrackModell::Delstracka(cell), position);
    // Must be reset before stang, because closeEditor returns at once while the flag is set. The
    // rule may itself have ended the edit, hence the fresh look at editor_.
    iArbete_ = false;
    if (editor_ == editor) stang(editor);
    if (cell.isValid()) setCurrentIndex(cell);
    setFocus();
}

// Returns true when the key is used up; false lets the editor or the delegate have it. Row and
// segment are read first, since closing the edit clears editorIndex_.
bool DelstrackTabell::editorTangent(QWidget* editor, QKeyEvent* e) {
    if (editor != editor_ || !editorIndex_.isValid()) return false;
    const int rad = DelstrackModell::Rad(editorIndex_);
    const int s = DelstrackModell::Delstracka(editorIndex_);
    const bool falt = qobject_cast<QLineEdit*>(editor) != nullptr;
    if (const auto fram = CtrlTab(e)) {
        Lamna(*fram);
        return true;
    }
    if (BaraCtrl(e)) {
        if (e->key() == Qt::Key_C) {
            // Copies the cell's value from the model, not the text being typed or a selection
            // within the field.
            kopiera({{modell_->KopieradCell(rad, s)}}, rad, s);
            return true;
        }
        if (e->key() == Qt::Key_V) {
            // The clipboard's value replaces what was typed.
            stang(editor);
            setCurrentIndex(modell_->Cell(rad, s));
            klistra(rad, s);
            return true;
        }
        return false;
    }
    if (!IngenModifierare(e)) return false;
    switch (e->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter commits and goes one row down, from the last row to row 1 of the same segment.
            // After a refusal the cell stays, and the key still counts as used.
            if (avsluta(editor)) flytta(rad == DelstrackModell::Rader ? 1 : rad + 1, s);
            return true;
        case Qt::Key_Left:
            // Left and Right leave only a text field, not a list. In the first segment Left goes
            // back to the field and moves the text cursor.
            if (!falt || s < 2) return false;
            if (avsluta(editor)) flytta(rad, s - 1);
            return true;
        case Qt::Key_Right:
            // Segments count from 1: with three columns, Right in segment 2 moves to 3, while in
            // segment 3 it stays with the field.
            if (!falt || s >= modell_->columnCount()) return false;
            if (avsluta(editor)) flytta(rad, s + 1);
            return true;
        default: return false;
    }
}

// The base class goes first, so the clicked cell is already current when compared. It may also
// have opened an editor, or a refused one may still be open, and then no second edit is started.
void DelstrackTabell::mousePressEvent(QMouseEvent* e) {
    Inmatningstabell::mousePressEvent(e);
    // One click on a list cell opens its list.
    const QModelIndex i = indexAt(e->position().toPoint());
    if (e->button() == Qt::LeftButton && i.isValid() && i == currentIndex() && !editor_ &&
        DelstrackModell::EditorTyp(DelstrackModell::Rad(i)) == DelstrackModell::Editor::Lista &&
        (modell_->flags(i) & Qt::ItemIsEditable))
        edit(i);
}

void DelstrackTabell::keyPressEvent(QKeyEvent* e) {
    const QModelIndex c = currentIndex();
    if (c.isValid() && state() != EditingState) {
        const int rad = DelstrackModell::Rad(c);
        const int s = DelstrackModell::Delstracka(c);
        if (BaraCtrl(e) && e->key() == Qt::Key_C) {
            // In a block only the cells that take a paste are copied, so that
            // the block pastes back; one cell copies its value even when it
            // is read-only.
            kopiera(MarkeratBlock([this](int r, int k, bool iBlock) {
                        // The whole test before the question mark decides: a single cell always
                        // gives its value, while a cell in a block that takes no paste gives
                        // nullopt.
                        return !iBlock || modell_->TarEmot(r, k) ? modell_->KopieradCell(r, k) : std::nullopt;
                    }),
                    rad, s);
            return;
        }
        if (BaraCtrl(e) && e->key() == Qt::Key_V) {
            klistra(rad, s);
            return;
        }
        // When the model reports that the window was opened and accepted, the current cell moves
        // to row 10 of the segment active by then.
        if (BaraCtrl(e) && e->key() == Qt::Key_T) {
            // The main window stays visible.
            if (modell_->OppnaTvarsektion([this](int d) { return VisaTvarsektion(dok_, d, window(), false); }))
                flytta(10, dok_.aktivDelstracka());
            return;
        }
        if (IngenModifierare(e)) {
            switch (e->key()) {
                case Qt::Key_Return:
                case Qt::Key_Enter: flytta(rad == DelstrackModell::Rader ? 1 : rad + 1, s); return;
                case Qt::Key_Right:
                    // In the last segment the key stops here and does not reach the base class.
                    if (s >= modell_->columnCount()) return;
                    break;
                default: break;
            }
        }
    }
    Inmatningstabell::keyPressEvent(e);
}

void DelstrackTabell::focusInEvent(QFocusEvent* e) {
    Inmatningstabell::focusInEvent(e);
    visaStatus();
}

// Changes of the current cell meet here, whether from keys, mouse or code, which keeps the
// document's active segment and the help context in step with the table. An invalid index leaves
// both as they were.
void DelstrackTabell::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    Inmatningstabell::currentChanged(current, previous);
    if (!current.isValid()) return;
    dok_.SattAktivDelstracka(DelstrackModell::Delstracka(current));
    SattHjalpKontext(this, DelstrackModell::Hjalpkontext(DelstrackModell::Rad(current)));
    // During an edit the focus is on the editor and not the table, so both are checked.
    if (hasFocus() || (editor_ && editor_->hasFocus())) visaStatus();
}

void DelstrackTabell::visaStatus() {
    const QModelIndex c = currentIndex();
    if (c.isValid()) emit status(c.data(DelstrackModell::StatusRoll).toString());
}

// The widgets have the page as parent and are deleted with it, the returned table included.
DelstrackTabell* ByggDelstrackSida(Dokument& dokument, QWidget* sida) {
    auto* tabell = new DelstrackTabell(dokument, sida);

    auto* raknare = new QHBoxLayout;
    auto* etikett = new QLabel(QStringLiteral("A&ntal delsträckor"), sida);
    auto* antal = new QLineEdit(sida);
    antal->setObjectName(QStringLiteral("Edit2"));
    antal->setReadOnly(true);
    antal->setFocusPolicy(Qt::NoFocus);
    antal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Room for two digits: a text 20 pixels wide gives 34, and anything up to 16 gives the minimum
    // of 30.
    antal->setFixedWidth(std::max(30, antal->fontMetrics().horizontalAdvance(QStringLiteral("00")) + 14));
    antal->setText(QString::number(dokument.projekt().AntalDelstrackor));
    // With the field as context object the connection ends when the field is deleted, so the
    // captured pointer is not used after that.
    QObject::connect(&dokument, &Dokument::andrat, antal,
                     [antal, &dokument] { antal->setText(QString::number(dokument.projekt().AntalDelstrackor)); });
    auto* spinner = new Pilsnurra(QStringLiteral("OvcSpinner2"),
                                  QStringLiteral("Tryck pil upp för att lägga till delsträcka och pil ner för att ta bort"),
                                  sida);
    spinner->setFixedHeight(antal->sizeHint().height());
    // Alt+N goes to the arrows, which add and remove segments with the arrow keys.
    etikett->setBuddy(spinner);
    QObject::connect(spinner, &Pilsnurra::uppat, tabell, &DelstrackTabell::LaggTill);
    QObject::connect(spinner, &Pilsnurra::nedat, tabell, &DelstrackTabell::TaBort);
    raknare->addWidget(etikett);
    raknare->addWidget(antal);
    raknare->addWidget(spinner);
    raknare->addStretch(1);

    // A page that already has a box layout gets the counter and table added at its end; one
    // without a layout gets a vertical one.
    auto* lager = qobject_cast<QBoxLayout*>(sida->layout());
    if (!lager) lager = new QVBoxLayout(sida);
    lager->addLayout(raknare);
    lager->addWidget(tabell, 0, Qt::AlignLeft | Qt::AlignTop);
    lager->addStretch(1);
    return tabell;
}

}  // namespace skenbrus
