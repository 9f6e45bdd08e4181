/*
 * Lets the user edit trains in a table with a column for each train and a row for each value, with
 * a counter and arrows below it. The delegate creates the editor of a cell and reports it to the
 * table, which remembers it in editor_ and editorIndex_ until the delegate destroys it. Values go
 * from the editor through setModelData to the model. SlutforRedigering is the gate in between:
 * moves, added and removed trains wait for it, and a refused number keeps the editor open and
 * stops the action. The panel refreshes counter and table size when the document reports a change.
 */
#include "ui/TagTabell.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/Dokument.h"
#include "app/TagModell.h"
#include "ui/HjalpKontext.h"
#include "ui/Kolumnmeny.h"
#include "ui/Listeditor.h"
#include "ui/Pilsnurra.h"
#include "ui/ScenarioVal.h"
#include "ui/Tangenter.h"

namespace skenbrus {

namespace {

// The typed text of a whole-number cell; an empty field (or a lone minus
// sign) counts as 0, the value that means "not given".
double heltalAvText(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty() || t == "-") return 0;
    bool ok = false;
    // The cell's validator lets ten digits through, which can exceed an int: 9999999999 is larger
    // than 2147483647. A double holds it exactly, so Kontrollera judges the number that was typed
    // and not a wrapped one.
    const double v = t.toDouble(&ok);
    return ok ? v : 0;
}

}  // namespace

// ---- Cell editors -----------------------------------------------------------------

class TagDelegat : public QStyledItemDelegate {
public:
    explicit TagDelegat(TagTabell* tabell) : QStyledItemDelegate(tabell), tabell_(tabell) {}

    // The row decides the editor: a number field from RadTagLangd to RadHastighet, a list for type
    // and nationality. A row of another kind gives a null editor, which Qt takes as nothing to
    // edit. The handlers capture the train number t as it is when the editor opens.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
        TagTabell* tabell = tabell_;
        const int rad = TagModell::RadAv(index);
        const int t = TagModell::TagAv(index);
        QWidget* editor = nullptr;
        if (rad >= TagModell::RadTagLangd && rad <= TagModell::RadHastighet) {
            auto* e = new QLineEdit(parent);
            e->setObjectName("HeltalEditor");
            // An empty field and a lone minus sign must pass, since both occur while a number is
            // being typed; heltalAvText turns them into 0. The length limit 11 is the sign plus
            // ten digits.
            e->setValidator(new QRegularExpressionValidator(QRegularExpression("-?[0-9]{0,10}"), e));
            e->setMaxLength(11);
            e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // With this policy Qt gives the right button to the field itself instead of asking for
            // a menu; eventFilter then swallows its release.
            e->setContextMenuPolicy(Qt::PreventContextMenu);
            editor = e;
        } else if (rad == TagModell::RadTagTyp) {
            auto* e = new Listeditor(parent);
            e->setObjectName("TagTypLista");
            // The names are those of the train's nationality at this moment; a list that stayed
            // open would not follow a change of nationality.
            e->addItems(TagModell::TypNamn(tabell->dok_.projekt().Nationalitet[t]));
            // Enter or a click in the open list has taken the type: the edit ends.
            QObject::connect(e, &Listeditor::listanTagen, tabell, [tabell, e] { tabell->listaStangd(e); });
            QObject::connect(e, &Listeditor::listanAvbruten, tabell, [tabell, e] { tabell->listaStangd(e); });
            // Moving through the open list only shows the status text of the highlighted type. The
            // value is written at activated, and closing the editor is left to listanTagen.
            QObject::connect(e, &QComboBox::highlighted, tabell,
                             [tabell, t](int pos) { emit tabell->statusText(tabell->modell_->TypStatus(t, pos)); });
            QObject::connect(e, &QComboBox::activated, tabell, [tabell, e, t](int pos) {
                emit tabell->statusText(tabell->modell_->TypStatus(t, pos));
                tabell->commitData(e);
            });
            editor = e;
        } else if (rad == TagModell::RadNationalitet) {
            auto* e = new Listeditor(parent);
            e->setObjectName("NationalitetLista");
            e->addItems(TagModell::Nationaliteter());
            QObject::connect(e, &Listeditor::listanAvbruten, tabell, [tabell, e] { tabell->listaStangd(e); });
            QObject::connect(e, &QComboBox::activated, tabell, [tabell, e] { tabell->nationalitetVald(e); });
            editor = e;
        }
        if (editor) tabell->editorOppnad(editor, index);
        return editor;
    }

    void destroyEditor(QWidget* editor, const QModelIndex& index) const override {
        // Comes before the base class disposes of the editor, so that the table does not go on
        // using a widget that is being deleted.
        tabell_->editorStangd(editor);
        QStyledItemDelegate::destroyEditor(editor, index);
    }

    // A stored position past the end of the list, such as 7 in a list of five names, selects
    // nothing (-1). setModelData writes nothing for -1, so opening and closing the list leaves the
    // stored value alone.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        const QVariant v = index.data(Qt::EditRole);
        if (auto* e = qobject_cast<QLineEdit*>(editor))
            e->setText(QString::number(v.toInt()));
        else if (auto* c = qobject_cast<QComboBox*>(editor))
            c->setCurrentIndex(v.toInt() < c->count() ? v.toInt() : -1);
    }

    // Does no checking of its own: SlutforRedigering and the Tab key run Kontrollera on a number
    // before it gets here.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        if (auto* e = qobject_cast<QLineEdit*>(editor))
            model->setData(index, heltalAvText(e->text()));
        else if (auto* c = qobject_cast<QComboBox*>(editor); c && c->currentIndex() >= 0)
            model->setData(index, c->currentIndex());
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        auto* editor = qobject_cast<QWidget*>(o);
        if (auto* le = qobject_cast<QLineEdit*>(o)) {
            if (e->type() == QEvent::KeyPress && tabell_->editorTangent(le, static_cast<QKeyEvent*>(e))) return true;
            if (e->type() == QEvent::MouseButtonRelease &&
                static_cast<QMouseEvent*>(e)->button() == Qt::RightButton)
                return true;
            // The branches here return false instead of going on to the base class, whose own
            // handling of lost focus would commit and close the field without asking Kontrollera.
            if (e->type() == QEvent::FocusOut) {
                // A message box or a popup over the editor leaves the edit
                // open; the focus going elsewhere ends it, unless refused.
                const auto orsak = static_cast<QFocusEvent*>(e)->reason();
                // visarFel_ is set while visaFel shows its message. Without it the message box, by
                // taking the focus, would start a second SlutforRedigering on the same refused
                // value.
                if (tabell_->visarFel_ || orsak == Qt::ActiveWindowFocusReason || orsak == Qt::PopupFocusReason)
                    return false;
                // Into the table itself: its key or click ends the edit.
                if (QWidget* f = QApplication::focusWidget();
                    f && (le->isAncestorOf(f) || f == tabell_ || f == tabell_->viewport()))
                    return false;
                tabell_->SlutforRedigering();
                return false;
            }
        } else if (editor && e->type() == QEvent::KeyPress) {
            // Enter in a list cell moves one row down, as in the number cells, and from the last
            // row to row 1 of the same train.
            const auto* k = static_cast<QKeyEvent*>(e);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                const int rad = tabell_->aktivRad();
                const int t = tabell_->aktivKolumn();
                if (tabell_->SlutforRedigering())
                    tabell_->flytta(rad >= tabell_->modell_->AntalRader() ? 1 : rad + 1, t);
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(o, e);
    }

private:
    TagTabell* tabell_;
};

// ---- The table ----------------------------------------------------------------------

TagTabell::TagTabell(Dokument& dokument, QWidget* parent)
    : Inmatningstabell(parent), dok_(dokument), modell_(new TagModell(dokument, this)) {
    setObjectName("OvcTable_TagTyp");
    setModel(modell_);
    setItemDelegate(new TagDelegat(this));
    // A block of cells is selected with Shift and the arrows or the mouse.
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                    QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    setTabKeyNavigation(true);
    // Scroll bars have no use here, as PassaStorlek makes the table exactly as large as its frame,
    // headings and cells.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizeAdjustPolicy(QAbstractScrollArea::AdjustIgnored);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionsClickable(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionsClickable(false);
    verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    SattHjalpKontext(this, TagModell::HjalpKontext(TagModell::RadTagLangd));

    connect(&dok_, &Dokument::slutforRedigering, this, [this] { SlutforRedigering(); });
    // An open edit belongs to the project that was replaced, so it is closed without commitData.
    // SlutforRedigering could write the old text into the new project, or stop at a refusal.
    connect(&dok_, &Dokument::projektBytt, this, [this] {
        if (editor_) closeEditor(editor_, QAbstractItemDelegate::RevertModelCache);
        setCurrentIndex(modell_->Cell(1, 1));
    });

    // The heading's column menu; its paste item follows the column buffer.
    auto* meny = new Kolumnmeny(this, "PopupMenu1", 1, QKeySequence(Qt::CTRL | Qt::Key_A),
                                QKeySequence(Qt::CTRL | Qt::Key_B), [this] { return SlutforRedigering(); });
    connect(meny, &Kolumnmeny::kopieraKolumn, modell_, &TagModell::KopieraKolumn);
    connect(meny, &Kolumnmeny::klistraInKolumn, modell_, &TagModell::KlistraInKolumn);
    connect(&dok_.kolumnbuffert(), &Kolumnbuffert::andrad, meny,
            [this, meny] { meny->klistraIn()->setEnabled(modell_->KolumnKopierad()); });
    // Has to follow setModel and the header settings, since it measures the model's texts and
    // counts its rows and columns.
    PassaStorlek();
}

// Rows and trains are numbered from 1; 0 means that no cell is current.
int TagTabell::aktivRad() const { return currentIndex().isValid() ? TagModell::RadAv(currentIndex()) : 0; }
int TagTabell::aktivKolumn() const { return currentIndex().isValid() ? TagModell::TagAv(currentIndex()) : 0; }

void TagTabell::PassaStorlek() {
    const QFontMetrics fm(font());
    // Train columns wide enough for every type name; the open list is as
    // wide as its longest name anyway.
    int text = 0;
    for (int n = 0; n < 3; ++n)
        for (const QString& namn : TagModell::TypNamn(n)) text = std::max(text, fm.horizontalAdvance(namn));
    for (const QString& namn : TagModell::Nationaliteter()) text = std::max(text, fm.horizontalAdvance(namn));
    // A longest name of 130 pixels gives columns of 146; one of 70 gives 86 and so the minimum
    // 100.
    const int kolumn = std::max(100, text + 16);
    for (int c = 0; c < modell_->columnCount(); ++c) setColumnWidth(c, kolumn);

    const int rad = std::max(19, fm.height() + 8);
    verticalHeader()->setDefaultSectionSize(rad);
    verticalHeader()->setMinimumSectionSize(rad);
    const QFontMetrics hfm(verticalHeader()->font());
    int etikett = 0;
    for (int r = 1; r <= TagModell::RadSpar4; ++r)
        etikett = std::max(etikett, hfm.horizontalAdvance(modell_->headerData(r - 1, Qt::Vertical).toString()));
    verticalHeader()->setFixedWidth(std::max(140, etikett + 16));
    const int rubrik = horizontalHeader()->sizeHint().height();
    horizontalHeader()->setFixedHeight(rubrik);

    // With frame width 1, row headings of 140 and three columns of 146 the width is 2 + 140 + 438
    // = 580. The size is fixed for the present number of columns, so this method must run again
    // when a train is added or removed; TagPanel::Uppdatera sees to that.
    const int w = 2 * frameWidth() + verticalHeader()->width() + kolumn * modell_->columnCount();
    const int h = 2 * frameWidth() + rubrik + rad * modell_->rowCount();
    setFixedSize(w, h);
}

// Stays put if the open edit is refused, and pulls numbers out of range to the nearest cell.
// visaStatus is called outright because currentChanged does not run when the cell is already the
// current one.
void TagTabell::GaTill(int rad, int kolumn) {
    if (!SlutforRedigering()) return;
    rad = std::clamp(rad, 1, modell_->AntalRader());
    kolumn = std::clamp(kolumn, 1, modell_->AntalTag());
    setFocus(Qt::OtherFocusReason);
    setCurrentIndex(modell_->Cell(rad, kolumn));
    visaStatus();
}

// Does not end an edit, so a caller with an editor open runs SlutforRedigering first. The clamp
// lets callers pass rad - 1 or rad + 1 unchecked: row 0 becomes row 1. It needs at least one
// train, which TagTabell::TaBortTag preserves.
void TagTabell::flytta(int rad, int kolumn) {
    rad = std::clamp(rad, 1, modell_->AntalRader());
    kolumn = std::clamp(kolumn, 1, modell_->AntalTag());
    setCurrentIndex(modell_->Cell(rad, kolumn));
}

bool TagTabell::visaFel(const QString& text) {
    visarFel_ = true;
    dok_.dialoger().Fel(text);
    visarFel_ = false;
    return false;
}

// True when no edit is open or the value was taken, false when it was refused; callers drop their
// action on false. Only number fields are checked, since a list offers nothing but its own
// choices. After a refusal the focus returns to the field with the typed text still there.
bool TagTabell::SlutforRedigering() {
    if (!editor_) return true;
    QWidget* e = editor_;
    if (auto* le = qobject_cast<QLineEdit*>(e)) {
        const int rad = TagModell::RadAv(editorIndex_);
        const int t = TagModell::TagAv(editorIndex_);
        if (auto fel = modell_->Kontrollera(rad, t, heltalAvText(le->text()))) {
            visaFel(*fel);
            le->setFocus();
            return false;
        }
    }
    // Committing comes first, because closeEditor makes the delegate destroy the editor, and
    // editorStangd then clears editor_ and editorIndex_.
    commitData(e);
    closeEditor(e, QAbstractItemDelegate::NoHint);
    return true;
}

void TagTabell::editorOppnad(QWidget* editor, const QModelIndex& index) {
    editor_ = editor;
    editorIndex_ = index;
}

void TagTabell::editorStangd(QWidget* editor) {
    // A late call for an earlier editor must not wipe the record of a newer one.
    if (editor_ == editor) {
        editor_ = nullptr;
        editorIndex_ = QPersistentModelIndex();
    }
}

void TagTabell::listaStangd(QWidget* editor) {
    // A signal from a list whose edit is already over is ignored, so it cannot take the focus.
    // Closing commits nothing, which is why a cancelled list leaves the cell as it was.
    if (editor_ != editor) return;
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    setFocus();
}

void TagTabell::nationalitetVald(QWidget* editor) {
    // The type cell shows the new nationality's list at once.
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

// True means that the key is used up; false passes it to the delegate's standard handling and from
// there to the field.
bool TagTabell::editorTangent(QLineEdit* editor, QKeyEvent* e) {
    const int rad = TagModell::RadAv(editorIndex_);
    const int t = TagModell::TagAv(editorIndex_);
    if (BaraCtrl(e) && e->key() == Qt::Key_C) {
        kopiera({{modell_->KopieradCell(rad, t)}}, rad, t);
        return true;
    }
    if (const auto fram = CtrlTab(e)) {
        Lamna(*fram);
        return true;
    }
    if (BaraCtrl(e) && e->key() == Qt::Key_V) {
        // The copied value replaces what was typed.
        closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
        klistraIn();
        return true;
    }
    // Other Ctrl and Alt combinations stay with the field. Shift is not tested, so Shift+Up leaves
    // the cell just as Up does.
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    switch (e->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (SlutforRedigering()) flytta(rad >= modell_->AntalRader() ? 1 : rad + 1, t);
            return true;
        case Qt::Key_Up:
            if (SlutforRedigering()) flytta(rad - 1, t);
            return true;
        case Qt::Key_Down:
            if (SlutforRedigering()) flytta(rad + 1, t);
            return true;
        case Qt::Key_Left:
            // The first train has no cell to its left, so the arrow moves the text cursor instead;
            // Right does the same in the last train.
            if (t < 2) return false;
            if (SlutforRedigering()) flytta(rad, t - 1);
            return true;
        case Qt::Key_Right:
            if (t >= modell_->AntalTag()) return false;
            if (SlutforRedigering()) flytta(rad, t + 1);
            return true;
        // The value is only checked here. On false the base class commits it, closes the editor
        // and goes to the next or previous cell, without a check of its own, so a refused value
        // has to stop the key now.
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            // Tab moves on as usual once the value is accepted.
            if (auto fel = modell_->Kontrollera(rad, t, heltalAvText(editor->text()))) {
                visaFel(*fel);
                return true;
            }
            return false;
        default: return false;
    }
}

void TagTabell::kopiera(const Cellblock& block, int rad, int t) {
    modell_->Kopiera(rad, t);
    // The cells also go to the system clipboard as text, for other programs
    // and for a paste here.
    dok_.urklipp().Kopiera(block);
}

void TagTabell::klistraIn() {
    // The clipboard's text, the tables' own copy or a number or block of
    // cells from elsewhere, read as typed values.
    const Inklistring r = modell_->KlistraInText(aktivRad(), aktivKolumn(), dok_.urklipp().Las());
    // Nothing to paste gives just a status text, a refused paste a message box, and a successful
    // one is silent.
    switch (r.utfall) {
        case Inklistring::Utfall::Inget: emit statusText(r.text); break;
        case Inklistring::Utfall::Avvisad: visaFel(r.text); break;
        case Inklistring::Utfall::Klar: break;
    }
}

void TagTabell::LaggTillTag() {
    if (!SlutforRedigering()) return;
    modell_->LaggTillTag();
}

void TagTabell::TaBortTag() {
    if (!SlutforRedigering()) return;
    if (modell_->AntalTag() <= 1) return;
    // The current cell must not be in the last column when a train is removed: with three trains
    // and the cell in column 3, it moves to column 2 first.
    if (aktivKolumn() == modell_->AntalTag()) flytta(aktivRad(), aktivKolumn() - 1);
    modell_->TaBortTag();
}

void TagTabell::keyPressEvent(QKeyEvent* e) {
    const int rad = aktivRad();
    const int t = aktivKolumn();
    if (BaraCtrl(e) && e->key() == Qt::Key_C) {
        // The clipboard gets the whole marked block, while the model's own copy is made from the
        // current cell alone.
        kopiera(MarkeratBlock([this](int r, int k, bool) { return modell_->KopieradCell(r, k); }), rad, t);
        return;
    }
    if (BaraCtrl(e) && e->key() == Qt::Key_V) {
        klistraIn();
        return;
    }
    // The keypad modifier is not in the test, so Enter on the keypad counts as a plain key. With
    // Shift held the key goes to the base class, which extends the marked block.
    if (!(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier))) {
        switch (e->key()) {
            case Qt::Key_Right:
                if (t >= modell_->AntalTag()) return;
                break;
            case Qt::Key_Down:
                if (rad >= modell_->AntalRader()) return;
                break;
            case Qt::Key_Return:
            case Qt::Key_Enter:
                if (rad >= 1) flytta(rad >= modell_->AntalRader() ? 1 : rad + 1, t);
                return;
            default: break;
        }
    }
    Inmatningstabell::keyPressEvent(e);
}

void TagTabell::mousePressEvent(QMouseEvent* e) {
    // A click elsewhere ends the edit first; a refused value keeps it.
    if (editor_ && indexAt(e->position().toPoint()) != QModelIndex(editorIndex_) && !SlutforRedigering()) {
        e->accept();
        return;
    }
    Inmatningstabell::mousePressEvent(e);
    // One click on a list cell opens its list.
    const QModelIndex i = indexAt(e->position().toPoint());
    const int rad = i.isValid() ? TagModell::RadAv(i) : 0;
    // The test of editor_ avoids a second editor when one is already open, and the cell must have
    // become the current one.
    if (e->button() == Qt::LeftButton && i == currentIndex() && !editor_ &&
        (rad == TagModell::RadTagTyp || rad == TagModell::RadNationalitet))
        edit(i);
}

void TagTabell::focusInEvent(QFocusEvent* e) {
    Inmatningstabell::focusInEvent(e);
    visaStatus();
}

void TagTabell::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    Inmatningstabell::currentChanged(current, previous);
    visaStatus();
}

void TagTabell::visaStatus() {
    const int rad = aktivRad();
    if (rad < 1) return;
    SattHjalpKontext(this, TagModell::HjalpKontext(rad));
    emit statusText(modell_->StatusText(rad));
}

// ---- The page ------------------------------------------------------------------------

TagPanel::TagPanel(Dokument& dokument, QWidget* parent) : QWidget(parent), dok_(dokument) {
    setObjectName("TagPanel");
    // The scenario whose trains the table shows, above it (and before it
    // on the way of Tab).
    auto* scenario = new ScenarioVal(dok_, this);
    tabell_ = new TagTabell(dok_, this);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(scenario);
    l->addWidget(tabell_, 0, Qt::AlignLeft | Qt::AlignTop);

    auto* rad = new QHBoxLayout;
    auto* etikett = new QLabel("A&ntal tåg", this);
    antal_ = new QLineEdit("1", this);
    antal_->setObjectName("Edit1");
    antal_->setReadOnly(true);
    antal_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    antal_->setFixedWidth(antal_->fontMetrics().horizontalAdvance("000") + 16);
    snurra_ = new Pilsnurra("OvcSpinner1", "Tryck pil upp för att lägga till tåg och pil ner för att ta bort", this);
    // Alt+N goes to the arrows, which add and remove trains with the arrow keys.
    etikett->setBuddy(snurra_);
    snurra_->setFixedHeight(antal_->sizeHint().height());
    rad->addWidget(etikett);
    rad->addWidget(antal_);
    rad->addWidget(snurra_);
    rad->addStretch();
    l->addLayout(rad);
    l->addStretch();

    // The arrows go through the table and not straight to the model, so that an open edit is
    // ended, or its refusal respected, before the number of trains changes.
    connect(snurra_, &Pilsnurra::uppat, tabell_, &TagTabell::LaggTillTag);
    connect(snurra_, &Pilsnurra::nedat, tabell_, &TagTabell::TaBortTag);
    connect(&dok_, &Dokument::andrat, this, &TagPanel::Uppdatera);
    // Fills in the counter before the first change is reported; tabell_ and antal_ must exist by
    // now.
    Uppdatera();
}

void TagPanel::Uppdatera() {
    antal_->setText(QString::number(dok_.projekt().AntalTag));
    // A scenario that sets the number of trains marks the counter as the
    // table marks its cells.
    const QString tips = tabell_->modell()->ScenarioTips(0, 1);
    antal_->setToolTip(tips);
    const QString stil =
        tips.isEmpty() ? QString() : QString("QLineEdit { background: %1; }").arg(TagModell::ScenarioFarg().name());
    // Setting a style sheet makes Qt restyle the field even when the text is the same, and this
    // runs at each reported change, hence the comparison.
    if (antal_->styleSheet() != stil) antal_->setStyleSheet(stil);
    tabell_->PassaStorlek();
}

}  // namespace skenbrus
