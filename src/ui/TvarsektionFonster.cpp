/*
 * Runs a dialog that shows and edits the cross-section of one track segment: a drawing, a profile
 * table, a screen table, the receiver height and a status line. The constructor selects the
 * segment in the document's shared cross-section model, makes the two table models, builds the
 * widgets and then fills them, and each step needs the one before. Edits go to the project record
 * through the table models, the sub-dialogs or Dokument::Andra; the document's andrat signal then
 * refreshes tables, labels and drawing in one slot. That redraw also drives the line-of-sight
 * warning, whose state is shared by opening, redrawing and first showing. VisaTvarsektion checks
 * the segment number and runs the dialog modally.
 */
#include "ui/TvarsektionFonster.h"

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QComboBox>
#include <QFontMetrics>
#include <QContextMenuEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <functional>

#include "app/Dokument.h"
#include "app/ProfilModell.h"
#include "app/Talformat.h"
#include "core/ProjektRec.h"
#include "core/Tal.h"
#include "crosssection/Tvarsektion.h"
#include "report/Tvarsektionsbild.h"
#include "ui/BrytpunktDialog.h"
#include "ui/Fonsterplats.h"
#include "ui/HjalpKontext.h"
#include "ui/SkarmDialog.h"
#include "ui/SkarmdimensioneringDialog.h"
#include "ui/Tangenter.h"

namespace skenbrus {

namespace {

const QColor Bla(0, 0, 255);
const QColor Rod(255, 0, 0);
const QColor Gron(0, 128, 0);

bool isAtt(const QKeyEvent* k, int tangent) { return k->key() == tangent && IngenModifierare(k); }
bool isCtrl(const QKeyEvent* k, int tangent) { return k->key() == tangent && BaraCtrl(k); }
// Modifiers are not looked at, so Shift+Enter counts as Enter too, unlike the keys tested with
// isAtt and isCtrl.
bool isEnter(const QKeyEvent* k) { return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter; }

// A number with four significant digits and two decimals.
QString fyraSiffror(double x) {
    if (!std::isfinite(x)) return QStringLiteral("0,00");
    // From ten thousand up, four digits no longer reach the units, so the number goes to exponent
    // form: 'e' with 3 decimals is four significant digits, and 12345.6 gets the mantissa 1.235.
    if (x != 0 && std::fabs(x) >= 1e4) return QLocale().toString(x, 'e', 3);
    if (x != 0) {
        // Zero is kept out because it has no logarithm. For 123.456 log10 is 2.09, so heltal is 3
        // and f is 10; 1234.56 rounds to 1235, which gives 123.5. For 0.0123 heltal is -1 and f is
        // 100000, so small numbers are rounded by the same rule.
        const int heltal = static_cast<int>(std::floor(std::log10(std::fabs(x)))) + 1;
        const double f = std::pow(10.0, 4 - heltal);
        x = std::nearbyint(x * f) / f;
    }
    return VisaDecimaltal(x, 2);
}

// Editor of the number cells: a line edit for a Single of seven digits and
// up to three decimals (a distance along a slanting line may need them). A typed value
// that the model refuses keeps the editor open on Enter; other keys may be
// taken by the window first.
class TalDelegat : public QStyledItemDelegate {
public:
    // negativ decides whether the editor lets a minus sign through; the profile table passes true
    // and the screen table false.
    TalDelegat(bool negativ, QObject* parent) : QStyledItemDelegate(parent), negativ_(negativ) {}

    // Gets every key press in the editor before the delegate does; returning true uses the key up.
    // It may be left unset.
    std::function<bool(QWidget*, QKeyEvent*)> tangent;
    // Runs after Enter only when the value was taken, so a refused value never moves the active
    // cell.
    std::function<void()> efterEnter;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* e = new QLineEdit(parent);
        e->setFrame(false);
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Each part of the pattern is optional, so an empty text or a lone sign passes the
        // validator and it is left to the model to judge it. Both point and comma work as
        // separator: "12,345" passes, "12,3456" and "12345678" do not.
        const QString uttryck = negativ_ ? QStringLiteral(R"(\s*[-+]?\d{0,7}(?:[.,]\d{0,3})?\s*)")
                                         : QStringLiteral(R"(\s*\+?\d{0,7}(?:[.,]\d{0,3})?\s*)");
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(uttryck), e));
        return e;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        auto* e = static_cast<QLineEdit*>(editor);
        e->setText(index.data(Qt::EditRole).toString());
        // setModelData tests this flag, so an editor that is opened and left untouched writes
        // nothing to the model.
        e->setModified(false);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        auto* e = static_cast<QLineEdit*>(editor);
        // An untouched editor counts as accepted without asking the model. Otherwise the answer
        // from setData is kept for Slutfor, since this function cannot return it.
        godkand_ = !e->isModified() || model->setData(index, e->text(), Qt::EditRole);
    }
    // Commits the editor; closes it when the value was taken.
    bool Slutfor(QWidget* editor) {
        // The view answers commitData by calling setModelData before emit returns, so godkand_
        // holds the model's verdict on the next line. It is preset to true so that an earlier
        // refusal cannot linger if setModelData is not reached.
        godkand_ = true;
        emit commitData(editor);
        if (!godkand_) {
            // With the refused text selected, the next key typed replaces it.
            if (auto* e = qobject_cast<QLineEdit*>(editor)) e->selectAll();
            return false;
        }
        // NoHint keeps the view from moving to another cell or opening a new editor; where to go
        // next is decided by efterEnter or by the key handler that called.
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
        return true;
    }
    // Closes the editor without commitData, so the typed text is dropped and the model keeps its
    // value.
    void Avbryt(QWidget* editor) { emit closeEditor(editor, QAbstractItemDelegate::RevertModelCache); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        auto* editor = qobject_cast<QWidget*>(o);
        if (editor && e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            if (tangent && tangent(editor, k)) return true;
            // Enter must be taken here: the base class would commit and close the editor whatever
            // the model answered. Tab, Escape and loss of focus still go to the base class.
            if (isEnter(k)) {
                if (Slutfor(editor) && efterEnter) efterEnter();
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(o, e);
    }

private:
    bool negativ_;
    // Mutable because setModelData is const but has to leave its result here.
    mutable bool godkand_ = true;
};

// The screen type's list. The arrow keys move the choice shown; Enter, or a
// click in the open list, takes it. (Taken on the arrow, a screen's dialog
// opened under the user's fingers and the Enter that was meant for the list
// moved it on to the crest height.)
class SkarmLista : public QComboBox {
public:
    using QComboBox::QComboBox;

protected:
    void keyPressEvent(QKeyEvent* e) override {
        // Combinations with Alt keep their usual meaning, such as Alt+Down opening the list.
        if (e->modifiers() & Qt::AltModifier) {
            QComboBox::keyPressEvent(e);
            return;
        }
        const int sista = count() - 1;
        switch (e->key()) {
            // setCurrentIndex does not emit activated, which is the signal ListDelegat listens to,
            // so browsing with the keys leaves the model alone. The choice stops at both ends
            // instead of wrapping: Up at index 0 stays at 0.
            case Qt::Key_Up:
            case Qt::Key_PageUp: setCurrentIndex(std::max(0, currentIndex() - 1)); return;
            case Qt::Key_Down:
            case Qt::Key_PageDown: setCurrentIndex(std::min(sista, currentIndex() + 1)); return;
            case Qt::Key_Home: setCurrentIndex(0); return;
            case Qt::Key_End: setCurrentIndex(sista); return;
            case Qt::Key_Return:
            // Sent even if the choice was not moved, so Enter also closes the list when the old
            // type is kept.
            case Qt::Key_Enter: emit activated(currentIndex()); return;
            default: QComboBox::keyPressEvent(e);
        }
    }
};

// Delegate for the screen type's row. The value is stored by the list's activated signal and not
// by the usual commit, so closing the editor in another way, for instance by moving the focus,
// changes nothing.
class ListDelegat : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
        auto* c = new SkarmLista(parent);
        c->addItems(SkarmModell::Typer());
        // The list is preset here since setEditorData does nothing. A stored value outside 0 to 2
        // is pulled to the nearest end, so 5 would show as the last of the three types.
        c->setCurrentIndex(std::clamp(index.data(Qt::EditRole).toInt(), 0, 2));
        // A plain QModelIndex may not be kept past a change of the model; the persistent one
        // follows its cell or becomes invalid, and both are checked before the value is stored.
        QPersistentModelIndex pi(index);
        auto* self = const_cast<ListDelegat*>(this);
        connect(c, &QComboBox::activated, c, [self, c, pi](int i) {
            // One choice per opening of the list.
            c->blockSignals(true);
            c->setEnabled(false);
            emit self->closeEditor(c, QAbstractItemDelegate::NoHint);
            // Taken once the list has finished its signal: the choice may open
            // the screen dialog, whose event loop disposes of the list.
            auto* model = const_cast<QAbstractItemModel*>(pi.model());
            if (!model) return;
            // The model is the timer's context, so nothing runs if it is destroyed first. The
            // index i is copied, because the list itself may be gone by then.
            QTimer::singleShot(0, model, [pi, model, i] {
                if (pi.isValid()) model->setData(pi, i, Qt::EditRole);
            });
        });
        return c;
    }
    // Left empty on purpose: the view may call this again when the model's data changes, and the
    // base version would then overwrite the choice being browsed.
    void setEditorData(QWidget*, const QModelIndex&) const override {}
    // Empty so that the view's own commit, for example on loss of focus, does not store a type
    // that was only browsed to.
    void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override {}
};

// Tables of the window: an edit refused at its start (the fixed distances)
// says why.
class Tabellvy : public QTableView {
public:
    using QTableView::QTableView;
    // Asked before an editor opens; false stops the edit. When it is unset, the table behaves as
    // an ordinary QTableView.
    std::function<bool(const QModelIndex&)> farRedigera;

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override {
        // The view calls edit for many reasons. Only the user's own attempts count, and only
        // through a trigger the table has switched on, so the question is not put while the user
        // merely moves around.
        const bool forsok = (trigger & (DoubleClicked | EditKeyPressed | AnyKeyPressed)) &&
                            (trigger & editTriggers());
        if (forsok && farRedigera && index.isValid()) {
            // A key that gives no printable text, such as Shift alone, is not an attempt to type a
            // value and must not bring up the refusal. Double click and the edit key leave this
            // true.
            bool skrivtecken = true;
            if (trigger == AnyKeyPressed && event && event->type() == QEvent::KeyPress) {
                const QString t = static_cast<QKeyEvent*>(event)->text();
                skrivtecken = !t.isEmpty() && t.at(0).isPrint();
            }
            if (skrivtecken && !farRedigera(index)) return false;
        }
        return QTableView::edit(index, trigger, event);
    }
};

void laggPaTabell(QTableView* t) {
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Selecting a cell or clicking it once does not open an editor, so the arrow keys can move
    // freely between cells.
    t->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                       QAbstractItemView::AnyKeyPressed);
    // Tab leaves the table for the next widget instead of stepping through the cells.
    t->setTabKeyNavigation(false);
    t->setCornerButtonEnabled(false);
    t->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    t->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    t->verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // At least 18 pixels, more for larger fonts: a font height of 16 gives 21. The tables' fixed
    // heights are computed from this size, so it must be set before them.
    t->verticalHeader()->setDefaultSectionSize(std::max(18, t->fontMetrics().height() + 5));
}

// Width of a value column: 64 pixels, more when the font needs it.
int kolumnBredd(const QFontMetrics& fm) {
    return std::max(64, fm.horizontalAdvance(QStringLiteral("-00000,0")) + 10);
}

}  // namespace

// ---- Drawing -------------------------------------------------------------------

TvarsektionsRitning::TvarsektionsRitning(const ProjektRec& p, const TvarsektionsModell& m, QWidget* parent)
    : QWidget(parent), p_(p), m_(m) {
    setObjectName(QStringLiteral("Image_reflPlan"));
    // The drawing's logical area; Bild uses the same 600 by 200 and scales from it, so the two
    // must be changed together.
    setFixedSize(600, 200);
    setContextMenuPolicy(Qt::DefaultContextMenu);
}


QImage TvarsektionsRitning::Bild(int faktor) const {
    // Zero and negative factors are treated as 1, which keeps the image from being empty.
    faktor = std::max(1, faktor);
    QImage bild(600 * faktor, 200 * faktor, QImage::Format_RGB32);
    bild.fill(Qt::white);
    QPainter g(&bild);
    g.setRenderHint(QPainter::Antialiasing, faktor > 1);
    g.setRenderHint(QPainter::TextAntialiasing, true);
    // The scaling lets RitaTvarsektion work in the same coordinates as on screen: factor 3 gives
    // an image of 1800 by 600 pixels with the drawing enlarged, not a larger scene.
    g.scale(faktor, faktor);
    RitaTvarsektion(g, p_, m_, RitningsFont(font()));
    return bild;
}

QImage TvarsektionsRitning::Figur(double faktor) const {
    return TvarsektionsFigurBild(p_, m_, font(), DecimalTecken(), faktor);
}

// What is copied is the picture from Figur at double scale, not a grab of the widget or the result
// of Bild.
void TvarsektionsRitning::KopieraBild() const { QGuiApplication::clipboard()->setImage(Figur(2)); }

void TvarsektionsRitning::paintEvent(QPaintEvent*) {
    QPainter g(this);
    // On a high-resolution screen the drawing is painted at the screen's
    // resolution and smoothed; at one device pixel per grid pixel it keeps
    // the grid exactly.
    g.setRenderHint(QPainter::Antialiasing, devicePixelRatioF() > 1.0);
    g.setRenderHint(QPainter::TextAntialiasing, true);
    RitaTvarsektion(g, p_, m_, RitningsFont(font()));
}

void TvarsektionsRitning::contextMenuEvent(QContextMenuEvent* e) {
    QMenu meny(this);
    QAction* kopiera = meny.addAction(QStringLiteral("Kopiera bild"));
    kopiera->setObjectName(QStringLiteral("Meny_KopieraBild"));
    connect(kopiera, &QAction::triggered, this, &TvarsektionsRitning::KopieraBild);
    // exec waits until the menu closes, so the menu can live on the stack, and a chosen copy has
    // been made before it returns.
    meny.exec(e->globalPos());
}

// ---- Window --------------------------------------------------------------------

TvarsektionFonster::TvarsektionFonster(Dokument& dokument, int s, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowMinimizeButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      dok_(dokument),
      s_(s) {
    setObjectName(QStringLiteral("Form_MedelHojd"));
    // The cross-section model belongs to the document and is shared, so it has to be pointed at
    // this segment before the table models and widgets start using it.
    dok_.tvarsektion().ValjDelstracka(s);
    profil_ = new ProfilModell(dok_, dok_.urklipp().profil, this);
    skarm_ = new SkarmModell(dok_, this);
    byggFonster();
    oppna();
    // Every change of the project shows at once, the window's own edits,
    // undo and redo alike: the one place the window is redrawn after an edit.
    connect(&dok_, &Dokument::andrat, this, [this] {
        // An undo may leave the project with fewer segments than when the window opened. With s_ 5
        // and four segments left, the entries for s_ no longer belong to a segment in the project,
        // so nothing is refreshed.
        if (s_ > dok_.projekt().AntalDelstrackor) return;
        dok_.tvarsektion().UppdateraVisning(dok_.projekt());
        profil_->Uppdatera();
        uppdateraRubriker();
        skarm_->Uppdatera();
        // A height that is being typed is left alone; otherwise any other change of the project
        // would wipe it.
        if (!hojd_->isModified()) hojd_->setText(RedigerbartTal(dok_.projekt().MottagarHojd[s_], 1));
        dimensionera_->setEnabled(dok_.projekt().SkarmTyp[s_] > 0);
        reflPlanRedraw();
    });
}

void TvarsektionFonster::byggFonster() {
    const ProjektRec& p = dok_.projekt();
    ritning_ = new TvarsektionsRitning(p, dok_.tvarsektion(), this);

    strackText_ = new QLabel;
    strackText_->setObjectName(QStringLiteral("StaticText1"));
    QFont fu = strackText_->font();
    fu.setBold(true);
    fu.setUnderline(true);
    strackText_->setFont(fu);
    QFont fet = font();
    fet.setBold(true);
    label2_ = new QLabel;
    label2_->setObjectName(QStringLiteral("Label2"));
    label2_->setFont(fet);
    label2_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label1_ = new QLabel;
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setFont(fet);
    label1_->setToolTip(QStringLiteral("Skillnaden mellan förenklad ljudväg med skärm resp. utan skärm."));
    auto* etiketter = new QHBoxLayout;
    etiketter->setContentsMargins(4, 0, 0, 0);
    etiketter->addWidget(strackText_);
    etiketter->addStretch(1);
    etiketter->addWidget(label2_);
    etiketter->addSpacing(12);
    etiketter->addWidget(label1_);

    auto* panel = new QFrame;
    panel->setObjectName(QStringLiteral("Panel_Data"));
    panel->setFrameShape(QFrame::StyledPanel);
    auto* pl = new QVBoxLayout(panel);
    pl->setContentsMargins(10, 4, 10, 8);
    pl->setSpacing(6);

    linjer_ = new QButtonGroup(this);
    // The position in these two arrays is the button's id, which valjLinje receives as the line
    // number. The order also matters to oppna, which shows the first three for a straight segment
    // and the last two for a curved one.
    const char* namn[5] = {"RadioButton_Vinkelratt", "RadioButton_Ekvivalent", "RadioButton_Max",
                           "RadioButton1", "RadioButton2"};
    const char* texter[5] = {"Vinkelrätt", "Ekvivalent", "Max", "StartPosition", "Slutposition"};
    auto* radioRad = new QHBoxLayout;
    radioRad->setSpacing(14);
    for (int i = 0; i < 5; ++i) {
        radio_[i] = new QRadioButton(QString::fromUtf8(texter[i]));
        radio_[i]->setObjectName(QString::fromLatin1(namn[i]));
        linjer_->addButton(radio_[i], i);
        radioRad->addWidget(radio_[i]);
    }
    radioRad->addStretch(1);
    // idClicked comes only from the user's clicks, so the setChecked in oppna does not record a
    // change.
    connect(linjer_, &QButtonGroup::idClicked, this, &TvarsektionFonster::valjLinje);
    pl->addLayout(radioRad);

    auto* dinfo = new Tabellvy;
    dinfo_ = dinfo;
    dinfo_->setObjectName(QStringLiteral("DInfo"));
    dinfo_->setModel(profil_);
    laggPaTabell(dinfo_);
    SattHjalpKontext(dinfo_, 110);
    dinfo->farRedigera = [this](const QModelIndex& i) { return profil_->FarRedigera(i); };
    // The table does not take ownership of its delegate, hence the table as parent.
    // profilEditorTangent casts the delegate back to TalDelegat, so another type here needs a
    // change there.
    auto* profilDelegat = new TalDelegat(true, dinfo_);
    profilDelegat->tangent = [this](QWidget* e, QKeyEvent* k) { return profilEditorTangent(e, k); };
    // Enter after a distance goes to the second row of the same point; in the second row the
    // active cell stays.
    profilDelegat->efterEnter = [this] {
        const QModelIndex c = dinfo_->currentIndex();
        if (c.isValid() && c.row() == ProfilModell::RadAvstand) dinfo_->setCurrentIndex(c.siblingAtRow(1));
    };
    dinfo_->setItemDelegate(profilDelegat);
    // Catches keys while the table itself has the focus. While a cell is being edited they go to
    // the editor and reach the window through the delegate's tangent instead.
    dinfo_->installEventFilter(this);
    pl->addWidget(dinfo_, 0, Qt::AlignLeft);

    skm_ = new QTableView;
    skm_->setObjectName(QStringLiteral("SKM"));
    skm_->setModel(skarm_);
    laggPaTabell(skm_);
    skm_->horizontalHeader()->hide();
    SattHjalpKontext(skm_, 211);
    auto* skarmDelegat = new TalDelegat(false, skm_);
    skarmDelegat->efterEnter = [this] {
        const QModelIndex c = skm_->currentIndex();
        if (c.isValid() && c.row() < SkarmModell::RadTyp) skm_->setCurrentIndex(c.siblingAtRow(c.row() + 1));
    };
    skm_->setItemDelegate(skarmDelegat);
    // A delegate set for a row goes before the table's general one, so this row gets the list
    // while the others get the number editor.
    skm_->setItemDelegateForRow(SkarmModell::RadTyp, new ListDelegat(skm_));
    skm_->installEventFilter(this);
    // The screen table's model gets the dialog as a callback and so needs no knowledge of this
    // window. The answer is true only when the dialog was closed with OK.
    skarm_->SattSkarmDialog([this] {
        SkarmDialog dialog(dok_, this);
        return dialog.exec() == QDialog::Accepted;
    });

    auto* label3 = new QLabel(QStringLiteral("Mottagarens höjd över mark (m):"));
    label3->setObjectName(QStringLiteral("Label3"));
    label3->setFont(fet);
    hojd_ = new QLineEdit;
    hojd_->setObjectName(QStringLiteral("OvcNumericField1"));
    hojd_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    hojd_->setFixedWidth(std::max(68, hojd_->fontMetrics().horizontalAdvance(QStringLiteral("0000000,0")) + 12));
    // One decimal and no minus sign: "12,5" can be typed, "12,55" and "-1" cannot. An empty field
    // passes here and is dealt with in mottagarHojd.
    hojd_->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral(R"(\s*\+?\d{0,7}(?:[.,]\d?)?\s*)")), hojd_));
    SattHjalpKontext(hojd_, 111);  // the receiver height's own topic
    label3->setBuddy(hojd_);
    hojd_->installEventFilter(this);
    connect(hojd_, &QLineEdit::editingFinished, this, &TvarsektionFonster::mottagarHojd);

    ok_ = new QPushButton(QStringLiteral("&OK"));
    ok_->setObjectName(QStringLiteral("Button_OK"));
    ok_->setFont(fet);
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter in a field could then
    // press OK and close the window.
    ok_->setAutoDefault(false);
    ok_->setMinimumSize(90, 25);
    connect(ok_, &QPushButton::clicked, this, &TvarsektionFonster::accept);

    // How high must this segment's screen be: the dialog with it ticked.
    dimensionera_ = new QPushButton(QStringLiteral("&Dimensionera skärm..."));
    dimensionera_->setObjectName(QStringLiteral("Button_DimensioneraSkarm"));
    dimensionera_->setToolTip(QStringLiteral("Beräkna hur hög skärmen måste vara för att nå målet"));
    dimensionera_->setAutoDefault(false);
    connect(dimensionera_, &QPushButton::clicked, this, [this] {
        SkarmdimensioneringDialog dialog(dok_, {s_}, dok_.riktvarden(), this);
        dialog.exec();
    });

    auto* hoger = new QGridLayout;
    hoger->setHorizontalSpacing(8);
    hoger->addWidget(label3, 0, 0);
    hoger->addWidget(hojd_, 0, 1);
    hoger->addWidget(dimensionera_, 1, 0, Qt::AlignRight);
    hoger->addWidget(ok_, 1, 1, Qt::AlignRight);
    hoger->setRowStretch(2, 1);
    auto* nedre = new QHBoxLayout;
    nedre->addWidget(skm_, 0, Qt::AlignTop);
    nedre->addStretch(1);
    nedre->addLayout(hoger);
    pl->addLayout(nedre);

    info_ = new QLabel;
    info_->setObjectName(QStringLiteral("Info"));
    info_->setFont(fet);
    QPalette pal = info_->palette();
    pal.setColor(QPalette::WindowText, QColor(0, 0, 128));
    info_->setPalette(pal);
    info_->setMinimumHeight(info_->fontMetrics().height() + 2);

    auto* lager = new QVBoxLayout(this);
    lager->setContentsMargins(20, 4, 20, 2);
    lager->setSpacing(6);
    lager->addWidget(ritning_, 0, Qt::AlignHCenter);
    lager->addLayout(etiketter);
    lager->addWidget(panel);
    lager->addWidget(info_);
    // Keeps the dialog at the size its layout asks for, so the window grows and shrinks when
    // uppdateraRubriker resizes the profile table.
    lager->setSizeConstraint(QLayout::SetFixedSize);

    // The screen table: captions column and one value column.
    const int radH = skm_->verticalHeader()->defaultSectionSize();
    // The active row's caption is drawn bold: room for the longest in bold;
    // the value column holds the screen type's list, arrow included.
    QFont fetRubrik = skm_->verticalHeader()->font();
    fetRubrik.setBold(true);
    skm_->verticalHeader()->setFixedWidth(std::max(
        202, QFontMetrics(fetRubrik).horizontalAdvance(QStringLiteral("Skärmkrönets höjd över mark (m)")) + 16));
    // A throwaway list, used only to measure how wide the editor for the type row needs to be.
    QComboBox typLista;
    typLista.addItems(SkarmModell::Typer());
    skm_->setColumnWidth(0, std::max(kolumnBredd(skm_->fontMetrics()), typLista.sizeHint().width() + 4));
    skm_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    skm_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Exactly three rows and one column with the scroll bars off. With 21-pixel rows and a frame
    // of 1 the height is 63 + 2 + 1 = 66. A further row in the model would be cut off unless the 3
    // follows.
    skm_->setFixedSize(skm_->verticalHeader()->width() + skm_->columnWidth(0) + 2 * skm_->frameWidth() + 1,
                       3 * radH + 2 * skm_->frameWidth() + 1);

    connect(qApp, &QApplication::focusChanged, this, &TvarsektionFonster::fokusAndrat);
    // Moving between cells does not change the focus widget, so fokusAndrat alone would leave an
    // old text in the status line. Connect after setModel, since that call gives the table a new
    // selection model.
    connect(dinfo_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { visaHintForTabell(); });
    connect(skm_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { visaHintForTabell(); });
}

void TvarsektionFonster::oppna() {
    const ProjektRec& p = dok_.projekt();
    TvarsektionsModell& m = dok_.tvarsektion();
    const int s = s_;
    // Must be set before reflPlanRedraw at the end, otherwise a blocked sight line at the opening
    // would pass without a warning.
    varningAktiv_ = true;
    skarm_->SparadSkarmAvst = 0;
    skarm_->SparadSkarmKronHojd = 0;
    setWindowTitle(QStringLiteral("Tvärsektion - spår %1:%2").arg(p.Spar[s]).arg(p.Ordning[s]));
    const bool rak = p.StrackForm[s] == 0;
    strackText_->setText(rak ? QStringLiteral("RAK STRÄCKA") : QStringLiteral("KRÖKT STRÄCKA"));
    m.Oppna(p, s);
    // For a straight segment buttons 0 to 2 are shown; for a curved one the comparison is false ==
    // false from button 3 on, so 3 and 4 are shown.
    for (int i = 0; i < 5; ++i) radio_[i]->setVisible(rak == (i < 3));
    // The line the segment was last shown along.
    radio_[PassandeBerLinje(p, s)]->setChecked(true);
    profil_->Uppdatera();
    uppdateraRubriker();
    skarm_->Uppdatera();
    skm_->setCurrentIndex(skarm_->index(0, 0));
    dinfo_->setCurrentIndex(profil_->index(0, 0));
    hojd_->setText(RedigerbartTal(p.MottagarHojd[s], 1));
    // From here the field counts as untouched, so mottagarHojd ignores it and project changes may
    // refresh it.
    hojd_->setModified(false);
    dimensionera_->setEnabled(p.SkarmTyp[s] > 0);
    // Comes last, when all widgets have their values. The window is not yet shown, so a warning
    // found here is put aside for showEvent.
    reflPlanRedraw();
}

void TvarsektionFonster::uppdateraRubriker() {
    const int n = TvarsektionsModell::Antal(dok_.projekt(), s_);
    const QFontMetrics fm = dinfo_->fontMetrics();
    const int bredd = kolumnBredd(fm);
    for (int c = 0; c < profil_->columnCount(); ++c) dinfo_->setColumnWidth(c, bredd);
    dinfo_->verticalHeader()->setFixedWidth(std::max(102, fm.horizontalAdvance(QStringLiteral("Markhöjd")) + 16));
    // Up to seven points side by side; from eight the table scrolls.
    const bool rulla = n >= 8;
    // With 64-pixel columns, five points take 320 pixels and ten points take 448, the width of
    // seven, with the scroll bar's height added to the table below.
    const int synliga = rulla ? 7 : n;
    dinfo_->setHorizontalScrollBarPolicy(rulla ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    dinfo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int ram = 2 * dinfo_->frameWidth();
    const int hojd = dinfo_->horizontalHeader()->sizeHint().height() +
                     2 * dinfo_->verticalHeader()->defaultSectionSize() + ram +
                     (rulla ? dinfo_->horizontalScrollBar()->sizeHint().height() : 0);
    // The header's width is fixed a few lines up so that it can be relied on here. The new size
    // makes the dialog adapt through its layout.
    dinfo_->setFixedSize(dinfo_->verticalHeader()->width() + synliga * bredd + ram + 1, hojd);
    skarm_->Uppdatera();
}

void TvarsektionFonster::valjLinje(int linje) {
    dok_.Andra(QStringLiteral("Beräkningslinje"), [&](ProjektRec& p) {
        dok_.tvarsektion().ValjBerLinje(p, linje);
        profil_->Uppdatera();
        skarm_->Uppdatera();
    });
}

// Works out the derived cross-section again and shows it. It runs from the andrat slot after every
// change, so it should only read the record: an edit made here would lead back into it.
void TvarsektionFonster::reflPlanRedraw() {
    TvarsektionsModell& m = dok_.tvarsektion();
    // The cast makes the call go through a const Dokument, so the record is asked for with read
    // access only.
    m.Harled(static_cast<const Dokument&>(dok_).projekt());
    profil_->Uppdatera();
    skarm_->Uppdatera();

    // Line-of-sight warning, once per occurrence.
    const int st = m.SiktStatus;
    // A clear sight line arms the warning again. The status sequence 0, 2, 2, 0, 2 therefore warns
    // twice, while 2 followed directly by 3 warns once, because only 0 re-arms.
    if (st == 0) {
        varningAktiv_ = true;
    } else if (st >= 1 && st <= 3) {
        if (varningAktiv_) {
            // Indexed by the status, 1 to 3; the empty first entry just keeps the numbers aligned.
            const char* slut[4] = {"", "mellan källan och skärmkrönet!", "mellan skärmkrönet och mottagaren!",
                                   "mellan källan och mottagaren!"};
            const QString text = QStringLiteral("Kontrollera skärmens placering eftersom\n"
                                                "någon/några brytpunkter ligger ovanför siktlinjen\n") +
                                 QString::fromUtf8(slut[st]);
            if (visad_) {
                dok_.dialoger().Pip();
                dok_.dialoger().Varning(text);
            } else {
                // At the opening, the warning comes once the window is up.
                vantandeVarning_ = text;
            }
        }
        varningAktiv_ = false;
    } else if (st == 4) {
        // Status 4 gives no message here, only when the window closes through accept. It still
        // disarms the warning, so going from 4 to 1 stays silent.
        varningAktiv_ = false;
    }

    visaSkarmResultat();
    ritning_->update();
}

void TvarsektionFonster::visaSkarmResultat() {
    // Shows only: the record's screen effects are worked out by the document
    // with every edit.
    const ProjektRec& p = dok_.projekt();
    const TvarsektionsModell& m = dok_.tvarsektion();
    const int s = s_;
    // Without a screen there is no effective height to show, and old texts would otherwise remain
    // after the type is set back.
    if (p.SkarmTyp[s] <= 0) {
        label1_->clear();
        label2_->clear();
        return;
    }
    double a = 0, b = 0;
    // Writes its two results into a and b. The perpendicular line uses the model's EkvFaktor, all
    // other lines MaxFaktor.
    TvarsektionsModell::SkarmEffekt(p, s, p.BerLinje[s] == LinjeVinkelratt ? m.EkvFaktor : m.MaxFaktor, a, b);
    // Green when both values are positive, red when both are negative, blue for the rest: 1.2 and
    // -0.3 give blue, and so does a pair with a zero.
    const QColor farg = a > 0 && b > 0 ? Gron : (a < 0 && b < 0 ? Rod : Bla);
    QPalette pal = label1_->palette();
    pal.setColor(QPalette::WindowText, farg);
    label1_->setPalette(pal);
    label1_->setText(QStringLiteral("Effektiv Skärmhöjd: ") + fyraSiffror(a) + QStringLiteral(" - ") +
                     fyraSiffror(b) + QStringLiteral(" m  "));
    label2_->setText(QStringLiteral("Markhöjd vid skärm: ") + fyraSiffror(p.SkarmMarkHojd[s]));
}

QString TvarsektionFonster::hint() const { return info_->text(); }

void TvarsektionFonster::sattHint(const QString& text) { info_->setText(text); }

void TvarsektionFonster::visaHintForTabell() {
    QWidget* f = QApplication::focusWidget();
    // During an edit the focus is in the editor, a descendant of the table, so the table alone is
    // not enough to test. If neither table has the focus the text stays as it is, as when oppna
    // sets the active cells.
    if (f && (f == dinfo_ || dinfo_->isAncestorOf(f))) {
        sattHint(QString::fromUtf8(ProfilHint));
    } else if (f && (f == skm_ || skm_->isAncestorOf(f))) {
        sattHint(SkarmModell::Hint(skm_->currentIndex().row()));
    }
}

void TvarsektionFonster::fokusAndrat(QWidget* fran, QWidget* till) {
    auto inom = [](QWidget* w, QWidget* del) { return w && (w == del || del->isAncestorOf(w)); };
    // The signal covers the whole application. When a dialog or another window takes the focus,
    // the status line is kept. A null till, when the focus goes nowhere, continues to the tests
    // below.
    if (till && till->window() != this) return;
    if (inom(till, dinfo_) || inom(till, skm_)) {
        visaHintForTabell();
    } else if (till == hojd_) {
        sattHint(QString::fromUtf8(HojdHint));
    } else if (inom(fran, dinfo_) || inom(fran, skm_) || fran == hojd_) {
        // Cleared only when the focus comes from one of the places that set a text.
        sattHint(QString());
    }
}

void TvarsektionFonster::nyBrytpunkt() {
    // The dialog's point is one step; the window shows it as it shows any change.
    BrytpunktDialog dialog(dok_, this);
    dialog.exec();
    dinfo_->setFocus();
    sattHint(QString::fromUtf8(ProfilHint));
}

void TvarsektionFonster::tabortBrytpunkt() {
    const QModelIndex c = dinfo_->currentIndex();
    if (!c.isValid()) return;
    profil_->TaBort(ProfilModell::Punkt(c));
    // One column fewer may mean a narrower table or no scroll bar.
    uppdateraRubriker();
    sattHint(QString::fromUtf8(ProfilHint));
}

void TvarsektionFonster::klistra(bool iEditor) {
    const QModelIndex c = dinfo_->currentIndex();
    if (!c.isValid()) return;
    // Row and column are saved as numbers because a paste can change the number of points, after
    // which the index c may not be used.
    const int rad = c.row();
    const int kolumn = c.column();
    profil_->Klistra(c, iEditor);
    // If the table has become narrower, the last column is used: from column 6 with five columns
    // left, the active cell lands in column 4.
    dinfo_->setCurrentIndex(profil_->index(rad, std::min(kolumn, profil_->columnCount() - 1)));
    dinfo_->viewport()->update();
}

// Handles the profile table's shortcuts and returns true when the key is used up. Called both for
// the table itself and, with F4 and F5, from an open editor once its value is stored.
bool TvarsektionFonster::profilTangent(QKeyEvent* k) {
    const QModelIndex c = dinfo_->currentIndex();
    if (isAtt(k, Qt::Key_F4)) {
        nyBrytpunkt();
        return true;
    }
    if (isAtt(k, Qt::Key_F5)) {
        tabortBrytpunkt();
        return true;
    }
    if (isCtrl(k, Qt::Key_C)) {
        profil_->Kopiera(c);
        return true;
    }
    if (isCtrl(k, Qt::Key_V)) {
        klistra(false);
        return true;
    }
    if (isEnter(k)) {
        if (c.isValid() && c.row() == ProfilModell::RadAvstand) dinfo_->setCurrentIndex(c.siblingAtRow(1));
        // Enter is used up in the second row as well, where it moves nothing, so that it does not
        // go on to the table or the dialog.
        return true;
    }
    return false;
}

bool TvarsektionFonster::profilEditorTangent(QWidget* editor, QKeyEvent* k) {
    auto* delegat = static_cast<TalDelegat*>(dinfo_->itemDelegate());
    const QModelIndex c = dinfo_->currentIndex();
    if (isCtrl(k, Qt::Key_C)) {
        profil_->Kopiera(c);
        return true;
    }
    if (isCtrl(k, Qt::Key_V)) {
        // The half-typed value is thrown away before the paste; committing it would store a number
        // the user is about to replace.
        delegat->Avbryt(editor);
        klistra(true);
        return true;
    }
    // Plain arrows end the edit and go to the neighbouring point instead of moving the cursor in
    // the text. With Shift or Ctrl they are not caught here and still work in the editor.
    if (isAtt(k, Qt::Key_Left) || isAtt(k, Qt::Key_Right)) {
        const int steg = k->key() == Qt::Key_Left ? -1 : 1;
        // Read before Slutfor, because storing the value can change the model and make c unusable.
        const int rad = c.row();
        const int kolumn = c.column() + steg;
        if (!delegat->Slutfor(editor)) return true;
        // At the outer columns the edit still ends but the cell stays: Left from column 0 gives
        // -1, which is skipped.
        if (kolumn >= 0 && kolumn < profil_->columnCount()) dinfo_->setCurrentIndex(profil_->index(rad, kolumn));
        return true;
    }
    if (isAtt(k, Qt::Key_F4) || isAtt(k, Qt::Key_F5)) {
        // A refused value keeps the editor open and stops the command, so no point is added or
        // removed while a cell holds an invalid number.
        if (!delegat->Slutfor(editor)) return true;
        return profilTangent(k);
    }
    return false;
}

void TvarsektionFonster::mottagarHojd() {
    // Enter, loss of focus and accept all lead here, sometimes one right after the other. The flag
    // makes the first call do the work and the rest return at once.
    if (!hojd_->isModified()) return;
    // Cleared before Andra, since the andrat slot only refreshes a field that is not marked as
    // modified.
    hojd_->setModified(false);
    // A text that is not a number, is negative or reaches 1e7 leaves the record alone; the lines
    // below then put the stored height back in the field.
    if (const auto v = LasDecimaltal(hojd_->text()); v && *v >= 0 && *v < 1e7) {
        dok_.Andra(QStringLiteral("Ändra mottagarens höjd"), [&](ProjektRec& p) { SattMottagarHojd(p, *v); });
    }
    hojd_->setText(RedigerbartTal(dok_.projekt().MottagarHojd[s_], 1));
    hojd_->setModified(false);
}

bool TvarsektionFonster::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (o == dinfo_ && profilTangent(k)) return true;
        if (o == skm_ && isEnter(k)) {
            const QModelIndex c = skm_->currentIndex();
            // The same step down as after Enter in an open editor, so Enter walks through the rows
            // either way and stops at the type row.
            if (c.isValid() && c.row() < SkarmModell::RadTyp) skm_->setCurrentIndex(c.siblingAtRow(c.row() + 1));
            return true;
        }
        if (o == hojd_ && isEnter(k)) {
            mottagarHojd();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void TvarsektionFonster::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Show events can come again, for example after minimising. Focus and the waiting warning
    // belong to the first one only; from then on reflPlanRedraw shows its warnings directly.
    if (visad_) return;
    visad_ = true;
    // Typing starts in the profile table.
    dinfo_->setFocus(Qt::OtherFocusReason);
    if (!vantandeVarning_.isEmpty()) {
        QPointer<TvarsektionFonster> self(this);
        // The zero timer lets this event finish and the window appear before the message is put
        // up.
        QTimer::singleShot(0, this, [self] {
            if (!self) return;
            const QString text = self->vantandeVarning_;
            // Emptied before the message is shown, so the same text cannot be shown twice.
            self->vantandeVarning_.clear();
            self->dok_.dialoger().Pip();
            self->dok_.dialoger().Varning(text);
        });
    }
}

void TvarsektionFonster::accept() {
    // A pending cell edit or height is taken first.
    if (QWidget* f = QApplication::focusWidget(); f && f->window() == this) f->clearFocus();
    // Covers a height still marked as modified after the focus was cleared. It must come before
    // the status test, since a new height triggers a redraw that derives the status again.
    mottagarHojd();
    // Only a notice: the window closes with its values kept whatever the status is.
    if (dok_.tvarsektion().SiktStatus == 4) {
        dok_.dialoger().Pip();
        dok_.dialoger().Varning(QStringLiteral("Tvärsnittet bör räknas som skärmfall eftersom\n"
                                               "någon/några brytpunkter ligger ovanför siktlinjen!"));
    }
    QDialog::done(Accepted);
}

// Escape and closing the window end up here, so they too store pending input and give Accepted.
// Edits go into the project as they are made, and nothing is rolled back.
void TvarsektionFonster::reject() { accept(); }

TvarsektionFonster::~TvarsektionFonster() {
    // Focus moves while the dialog's widgets go away; this part of the
    // window is gone by then.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

bool VisaTvarsektion(Dokument& dokument, int s, QWidget* foralder, bool doljForalder) {
    // Segments are numbered from 1 and there are at most eight; a number outside that, or above
    // the project's count, opens nothing and returns false.
    if (s < 1 || s > 8 || s > dokument.projekt().AntalDelstrackor) return false;
    QWidget* huvud = foralder ? foralder->window() : nullptr;
    // The main window is hidden only if it is visible, so the code after the dialog never shows a
    // window that was not up before.
    const bool dolj = doljForalder && huvud && huvud->isVisible();
    if (dolj) huvud->hide();
    {
        // A hidden main window is not used as parent, so the dialog stands as a window of its own.
        // The block destroys the dialog before the main window is shown again.
        TvarsektionFonster fonster(dokument, s, dolj ? nullptr : foralder);
        AterstallFonsterplats(dokument.installningar(), QStringLiteral("Tvarsektion"), &fonster, false);
        fonster.exec();
        // Must come before the end of the block, while the window still exists to give its
        // position.
        SparaFonsterplats(dokument.installningar(), QStringLiteral("Tvarsektion"), &fonster);
    }
    if (dolj) {
        // Shown again, the main window takes the keyboard back (Ctrl+S and
        // the table's keys work at once).
        huvud->show();
        huvud->raise();
        huvud->activateWindow();
    }
    // True means that the window was opened, not that anything was changed.
    return true;
}

}  // namespace skenbrus
