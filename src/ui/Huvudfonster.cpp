/*
 * Builds the main window and keeps it in step with one Dokument. A user's change goes from the
 * widget's handler to dokument_, whose andrat signal runs Uppdatera, and that reads the whole
 * state back into the widgets. While it does so uppdaterar_ is set, which stops the handlers that
 * the widgets' own changes set off from writing back or starting a second pass. Berakna runs the
 * calculation with callbacks to a progress window; when results are on show, Uppdatera also sizes
 * the tables and lets the window grow. The widgets must all exist before the first Uppdatera,
 * which therefore ends the constructor.
 */
#include "ui/Huvudfonster.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "app/BedomningModell.h"
#include "app/DelstrackModell.h"
#include "app/Dokument.h"
#include "app/HojdModell.h"
#include "app/SammanstallningModell.h"
#include "report/Hojddiagram.h"
#include "app/ResultatModeller.h"
#include "app/TagModell.h"
#include "app/Talformat.h"
#include "ui/BerakningFonster.h"
#include "ui/DelstrackTabell.h"
#include "ui/FasadAvstDialog.h"
#include "ui/Fokusvakt.h"
#include "ui/Fonsterplats.h"
#include "ui/HjalpBegaran.h"
#include "ui/HjalpKontext.h"
#include "ui/InnenivaDialog.h"
#include "ui/Logotyp.h"
#include "ui/MottagarhojderDialog.h"
#include "ui/OmDialog.h"
#include "ui/PunktPanel.h"
#include "ui/RapportUtskrift.h"
#include "ui/RiktvardenDialog.h"
#include "ui/SkarmdimensioneringDialog.h"
#include "ui/TagTabell.h"

namespace skenbrus {

namespace {

const QString BerakningTips = QStringLiteral("Tryck här för att beräkna bullernivån ");

// Row r of the grid, InfoEtiketter[r], InfoStatus[r] and dokument_.InfoText(r) all mean the same
// field. A change in the order or number of rows has to be made in each of them, and in the loops
// that count to 4.
const char* const InfoEtiketter[4] = {"Objekt", "Beskrivning", "Handläggare", "Senaste uppdatering"};
const char* const InfoStatus[4] = {"Objektnamn", "Projektbeskrivning", "Projektets handläggare",
                                   "Senaste uppdateringen av projektet"};

// These are tab indices, given by the order in which byggFonster adds the pages. They are also
// cast to and from Dokument::Sida, so the two enumerations and the order of the tabs must agree.
enum SidIndex { SidaTag = 0, SidaDel = 1, SidaRes = 2, SidaSam = 3 };

// The plot of the levels against the receiver height on the result page.
class HojdDiagramVy : public QWidget {
public:
    explicit HojdDiagramVy(const Dokument& d, QWidget* parent) : QWidget(parent), d_(d) {
        setObjectName("Diagram_Hojder");
        setMinimumSize(260, 240);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter m(this);
        m.fillRect(rect(), Qt::white);
        m.setPen(Qt::black);
        // The points are taken from the document at each painting and nothing is kept between
        // them. New results therefore need just an update() of the widget, as
        // passaResultatTabeller does.
        RitaHojdDiagram(m, QRectF(rect()).adjusted(6, 6, -6, -6), DiagramPunkter(d_.hojdResultat()), DecimalTecken());
    }

private:
    // A reference, so the document has to outlive the widget.
    const Dokument& d_;
};

// The editor of the information grid: each keystroke reaches the record,
// and no more characters are taken than the field holds.
class InfoDelegat : public QStyledItemDelegate {
public:
    InfoDelegat(Dokument& dokument, QObject* parent) : QStyledItemDelegate(parent), dokument_(dokument) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override {
        auto* e = new QLineEdit(parent);
        e->setObjectName("InfoEditor");
        // Row 3, the time of the last update, takes 19 characters and the other rows 39. The width
        // of the value column in byggFonster is reckoned from the same 39.
        e->setMaxLength(index.row() == 3 ? 19 : 39);
        const int rad = index.row();
        // textEdited comes from the user's typing and not from setText, so putting the old text
        // back below does not lead here again. The QPointer covers the case that the editor is
        // gone when SattInfoText returns.
        QObject::connect(e, &QLineEdit::textEdited, e, [this, e = QPointer<QLineEdit>(e), rad](const QString& text) {
            if (dokument_.SattInfoText(rad, text) || !e) return;
            // Refused: the field shows the stored text again, the cursor
            // where it stood before the keystroke.
            const QString fore = dokument_.InfoText(rad);
            // With "Alfa" stored, an x typed after "Al" gives "Alxfa" with the cursor at 3; the
            // text is one longer than the stored one, so the cursor goes back to 2. A refused
            // backspace makes the difference -1 and moves the cursor one step forward. The clamp
            // below keeps the result inside the text.
            const int plats = e->cursorPosition() - static_cast<int>(text.size() - fore.size());
            e->setText(fore);
            e->setCursorPosition(std::clamp(plats, 0, static_cast<int>(fore.size())));
        });
        return e;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        // Read from the record and not from the cell, since Uppdatera leaves the cell alone while
        // its editor is open.
        static_cast<QLineEdit*>(editor)->setText(dokument_.InfoText(index.row()));
    }
    void setModelData(QWidget*, QAbstractItemModel* model, const QModelIndex& index) const override {
        // The record already holds the text; the cell shows what was stored.
        model->setData(index, dokument_.InfoText(index.row()));
    }

private:
    Dokument& dokument_;
};

// The project-information grid: the labels are read-only, so the cursor
// only ever stands on a value cell. Tab and Shift+Tab walk the four value
// cells and leave the grid at its ends for the next or previous control.
class InfoTabell : public QTableWidget {
public:
    using QTableWidget::QTableWidget;
    using QTableWidget::edit;

protected:
    // Tab steps one row at a time within the value column. Without a current cell, MoveNext starts
    // from -1 and lands on row 0. Past either end the index is invalid, which focusNextPrevChild
    // and closeEditor take as the sign to leave the grid.
    QModelIndex moveCursor(CursorAction atgard, Qt::KeyboardModifiers modifierare) override {
        const QModelIndex nu = currentIndex();
        if (atgard == MoveNext || atgard == MovePrevious) {
            const int rad = (nu.isValid() ? nu.row() : -1) + (atgard == MoveNext ? 1 : -1);
            return rad >= 0 && rad < rowCount() ? model()->index(rad, 1) : QModelIndex();
        }
        // For the arrow keys and the rest the table decides the row, and the column is then forced
        // back to the values.
        const QModelIndex ny = QTableWidget::moveCursor(atgard, modifierare);
        return ny.isValid() ? model()->index(ny.row(), 1) : ny;
    }
    bool focusNextPrevChild(bool fram) override {
        const QModelIndex ny = moveCursor(fram ? MoveNext : MovePrevious, Qt::NoModifier);
        if (ny.isValid() && hasFocus()) {
            setCurrentIndex(ny);
            return true;
        }
        // The item view's own version is passed over: it would treat the call as a Tab key inside
        // the table, and the focus would not get out of the grid.
        return QAbstractScrollArea::focusNextPrevChild(fram);
    }
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override {
        const bool fram = hint == QAbstractItemDelegate::EditNextItem;
        if ((fram || hint == QAbstractItemDelegate::EditPreviousItem) &&
            !moveCursor(fram ? MoveNext : MovePrevious, Qt::NoModifier).isValid()) {
            // Past the last or before the first value: on to the next control.
            QTableWidget::closeEditor(editor, QAbstractItemDelegate::NoHint);
            // The editor is closed before this, so that the focus moves on from the grid and not
            // from an editor about to disappear.
            QAbstractScrollArea::focusNextPrevChild(fram);
            return;
        }
        QTableWidget::closeEditor(editor, hint);
    }
    void currentChanged(const QModelIndex& nu, const QModelIndex& fore) override {
        // Done by a zero timer, because a change of the current cell is being reported at this
        // moment and a second one made here would be nested inside it.
        if (nu.isValid() && nu.column() != 1) {
            // A click on a label puts the cursor on its value.
            QTimer::singleShot(0, this, [this, rad = nu.row()] { setCurrentCell(rad, 1); });
        }
        QTableWidget::currentChanged(nu, fore);
    }
    void focusInEvent(QFocusEvent* e) override {
        // Entered with Tab: the first value; with Shift+Tab: the last. In
        // any other way (the window's first focus) the cursor goes to a
        // value without opening its editor.
        if (e->reason() == Qt::TabFocusReason) {
            setCurrentCell(0, 1);
        } else if (e->reason() == Qt::BacktabFocusReason) {
            setCurrentCell(rowCount() - 1, 1);
        } else if (currentColumn() != 1) {
            // The grid has all edit triggers on, so a change of current cell opens an editor by
            // itself. The flag makes edit() refuse that for the length of this one call. NoUpdate
            // leaves the selection as it was, and without a current row (-1) the cursor goes to
            // row 0.
            tyst_ = true;
            selectionModel()->setCurrentIndex(model()->index(std::max(0, currentRow()), 1),
                                              QItemSelectionModel::NoUpdate);
            tyst_ = false;
        }
        QTableWidget::focusInEvent(e);
    }
    // This is the overload through which the view opens editors on its own. While tyst_ is set it
    // turns down the trigger of a changed current cell; clicks and keys still open the editor.
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* e) override {
        if (tyst_ && trigger == CurrentChanged) return false;
        return QTableWidget::edit(index, trigger, e);
    }

private:
    bool tyst_ = false;
};

// A page's content in a scroll area without a frame of its own: the window
// can be made smaller than the content (a small screen), which then scrolls;
// its size hint is the whole content's, so that on a screen large enough the
// window opens and grows to show it all.
class Rullyta : public QScrollArea {
public:
    // Takes over the whole page: the area is laid out in sida, and the page's own widgets belong
    // in the inner widget, not in sida. vaxForResultat finds the area by its object name.
    explicit Rullyta(QWidget* sida) : QScrollArea(sida) {
        setObjectName("Rullyta");
        setFrameShape(QFrame::NoFrame);
        // The content follows the area's size, and the scroll bars come into use when the area is
        // smaller than the content's minimum.
        setWidgetResizable(true);
        // Not a stop of its own on the way of Tab.
        setFocusPolicy(Qt::NoFocus);
        auto* innehall = new QWidget;
        innehall->setObjectName("Innehall");
        setWidget(innehall);
        auto* lager = new QVBoxLayout(sida);
        lager->setContentsMargins(0, 0, 0, 0);
        lager->addWidget(this);
    }
    // QScrollArea limits its own hint to a size derived from the font, which would let the window
    // open too small for the content. The larger of the content's hint and its minimum is taken
    // for width and height separately.
    QSize sizeHint() const override {
        const int ram = 2 * frameWidth();
        return widget()->sizeHint().expandedTo(widget()->minimumSizeHint()) + QSize(ram, ram);
    }

protected:
    bool viewportEvent(QEvent* e) override {
        // The content's layout changed (a table grew): the layouts above
        // take the new size hint instead of the one they hold.
        if (e->type() == QEvent::LayoutRequest) updateGeometry();
        return QScrollArea::viewportEvent(e);
    }
};

// The page's content widget, inside a scroll area filling the page.
QWidget* RullandeInnehall(QWidget* sida) { return (new Rullyta(sida))->widget(); }

// Accepts exactly one local file; two files, or a link to a web page, give false. The kind of file
// is not looked at. fil may be null when the answer alone is wanted, as when a drag enters the
// window.
bool projektUrl(const QMimeData* data, QString* fil) {
    if (!data || !data->hasUrls() || data->urls().size() != 1) return false;
    const QUrl url = data->urls().front();
    if (!url.isLocalFile()) return false;
    if (fil) *fil = url.toLocalFile();
    return true;
}

}  // namespace

// The document and the dialog service are kept as references and must outlive the window. The help
// handler gets this window as the one it opens beside, and the settings where it keeps its place.
Huvudfonster::Huvudfonster(Dokument& dokument, Dialogtjanst& dialoger, QWidget* parent)
    : QMainWindow(parent),
      dokument_(dokument),
      dialoger_(dialoger),
      hjalp_(new HjalpBegaran(this, &dokument.installningar())) {
    setObjectName("Form_Skenbrus");
    setAcceptDrops(true);
    byggMenyer();
    byggFonster();
    // After byggFonster, whose starting size the stored geometry replaces. With nothing stored,
    // that size stands.
    AterstallFonsterplats(dokument_.installningar(), QStringLiteral("Huvudfonster"), this);

    // F1 in a modal dialog: the menu's shortcut does not reach past the dialog.
    qApp->installEventFilter(this);
    new Fokusvakt(this);
    connect(&dokument_, &Dokument::andrat, this, &Huvudfonster::Uppdatera);
    connect(&dokument_, &Dokument::sidaAndrad, this, [this](Dokument::Sida s) {
        if (uppdaterar_) return;
        // The refresh comes before the change of page, because it makes the tab of the results or
        // the summary visible; a hidden tab could not be brought forward.
        Uppdatera();
        pageControl_->setCurrentIndex(static_cast<int>(s));
    });
    connect(&dokument_, &Dokument::gaTill, this, &Huvudfonster::gaTill);
    // The status line speaks of the focused control: the grid and the tables
    // write their own texts, any other control of the window clears it.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* ny) {
        // When the focus leaves the program, or goes to another of its windows, the text stays as
        // it is.
        if (!ny || ny->window() != this) return;
        for (const QWidget* eget : {static_cast<QWidget*>(info_), sidaTag_, sidaDel_})
            if (ny == eget || eget->isAncestorOf(ny)) return;
        SattStatus({});
    });
    // Moving the focus from the editor to the grid makes the delegate commit and close the editor,
    // so the command that follows finds no edit still open.
    connect(&dokument_, &Dokument::slutforRedigering, this, [this] {
        // A cell edit in progress is committed before a command acts.
        if (QWidget* f = QApplication::focusWidget(); f && info_->isAncestorOf(f)) info_->setFocus();
    });
    Uppdatera();
}

// Deleted here, while the window's children still exist. The help window can be one of them, and
// the handler's destructor stores its place; if the base class deleted the children first, there
// would be no window left to read the place from.
Huvudfonster::~Huvudfonster() { delete hjalp_; }

// ---- Building --------------------------------------------------------------

void Huvudfonster::byggMenyer() {
    auto atgard = [this](QMenu* meny, const char* namn, const QString& text,
                         const QKeySequence& tangent = {}) {
        QAction* a = meny->addAction(text);
        a->setObjectName(namn);
        if (!tangent.isEmpty()) a->setShortcut(tangent);
        return a;
    };

    QMenu* arkiv = menuBar()->addMenu("&Arkiv");
    arkiv->setObjectName("Meny_Arkiv");
    menyHamta_ = atgard(arkiv, "Meny_Arkiv_Hamta", "&Hämta...", QKeySequence("Ctrl+H"));
    menySpara_ = atgard(arkiv, "Meny_Arkiv_Spara", "&Spara", QKeySequence("Ctrl+S"));
    menyNy_ = atgard(arkiv, "Meny_Arkiv_Ny", "&Ny...");
    menySparaSom_ = atgard(arkiv, "Meny_Arkiv_SparaSom", "Spara S&om...");
    menySenaste_ = arkiv->addMenu("Senaste &projekt");
    menySenaste_->setObjectName("Meny_Arkiv_Senaste");
    QAction* linje1 = arkiv->addSeparator();
    linje1->setVisible(false);
    QAction* skrivarInst = atgard(arkiv, "Meny_Arkiv_SkrivarInstallning", "Skrivar&Inställning...");
    skrivarInst->setVisible(false);
    arkiv->addSeparator();
    QMenu* land = arkiv->addMenu("Ändra Land");
    land->setObjectName("Meny_Arkiv_Land");
    // An action group is exclusive unless told otherwise, so ticking one country clears the
    // others.
    landGrupp_ = new QActionGroup(this);
    const char* landNamn[3] = {"Meny_Arkiv_Land_Norge", "Meny_Arkiv_Land_Sverige", "Meny_Arkiv_Land_Finland"};
    const char* landText[3] = {"Norge", "Sverige", "Finland"};
    for (int i = 0; i < 3; ++i) {
        menyLand_[i] = atgard(land, landNamn[i], landText[i]);
        menyLand_[i]->setCheckable(true);
        landGrupp_->addAction(menyLand_[i]);
        // The index i is the number the document uses for the country, here and when Uppdatera
        // ticks the item. triggered comes from the user's choice and not from setChecked, so that
        // ticking does not choose the country again.
        connect(menyLand_[i], &QAction::triggered, this, [this, i] { dokument_.ValjLand(i); });
    }
    arkiv->addSeparator();
    menyAvsluta_ = atgard(arkiv, "Meny_Arkiv_Avsluta", "&Avsluta", QKeySequence("Ctrl+Q"));

    connect(menyHamta_, &QAction::triggered, this, [this] { dokument_.Hamta(); });
    connect(menySpara_, &QAction::triggered, this, [this] { dokument_.Spara(); });
    connect(menyNy_, &QAction::triggered, this, [this] { dokument_.Ny(); });
    connect(menySparaSom_, &QAction::triggered, this, [this] { dokument_.SparaSom(); });
    connect(menyAvsluta_, &QAction::triggered, this, &QWidget::close);

    // Alt+R belongs to "Resultat".
    QMenu* redigera = menuBar()->addMenu("R&edigera");
    redigera->setObjectName("Meny_Redigera");
    // The undo and redo actions are made by the document's undo history, which enables and
    // disables them itself; Uppdatera has nothing to do for them.
    QAction* angra = dokument_.angra().createUndoAction(this, "&Ångra");
    angra->setObjectName("Meny_Redigera_Angra");
    angra->setShortcut(QKeySequence("Ctrl+Z"));
    QAction* gorOm = dokument_.angra().createRedoAction(this, "&Gör om");
    gorOm->setObjectName("Meny_Redigera_GorOm");
    gorOm->setShortcuts({QKeySequence("Ctrl+Y"), QKeySequence("Ctrl+Shift+Z")});
    redigera->addAction(angra);
    redigera->addAction(gorOm);

    QMenu* resultat = menuBar()->addMenu("&Resultat");
    resultat->setObjectName("Meny_Resultat");
    menyBerakning_ = atgard(resultat, "Meny_Resultat_Berakning", "&Beräkning");
    menyUtskrift_ = resultat->addMenu("&Utskrift");
    menyUtskrift_->setObjectName("Meny_Resultat_Utskrift");
    // The items print, preview and export the report as the result page's
    // buttons do; without results on show the calculation runs first. The
    // submenu follows the completeness test. Ctrl+S belongs to the save command.
    QAction* skrivare = atgard(menyUtskrift_, "Meny_Resultat_Utskrift_Skrivare", "&Skrivare");
    QAction* granska = atgard(menyUtskrift_, "Meny_Resultat_Utskrift_Granska", "&Granska", QKeySequence("Ctrl+G"));
    QAction* exportera =
        atgard(menyUtskrift_, "Meny_Resultat_Utskrift_Exportera", "&Exportera", QKeySequence("Ctrl+E"));
    exportera->setToolTip("Spara rapporten som PDF");
    QAction* format = atgard(menyUtskrift_, "Meny_Resultat_Utskrift_Utskriftsformat", "Utskriftsformat...");
    format->setToolTip("Pappersformat och riktning för rapporten");
    connect(format, &QAction::triggered, this, [this] { rapport()->Utskriftsformat(); });
    // Makes a handler from a member function of RapportUtskrift. The results are tested again
    // after Berakna, since the calculation can end without any, for instance when it is broken
    // off; then no report is made.
    auto medResultat = [this](auto gor) {
        return [this, gor] {
            if (!dokument_.resultatSynligt()) Berakna();
            if (dokument_.resultatSynligt()) (rapport()->*gor)();
        };
    };
    connect(skrivare, &QAction::triggered, this, medResultat(&RapportUtskrift::Skrivare));
    connect(granska, &QAction::triggered, this, medResultat(&RapportUtskrift::Granska));
    connect(exportera, &QAction::triggered, this, medResultat(&RapportUtskrift::SparaPdf));
    // Off until Uppdatera finds the project complete.
    menyUtskrift_->setEnabled(false);
    menyTesta_ = atgard(resultat, "Meny_Resultat_Berakning_Testa", "&Testa, gå till fält som saknar värde");
    // The menu takes the same way as the button, and click() on a disabled button does nothing.
    // The item is turned off first so that it cannot be chosen again while the calculation runs;
    // Uppdatera sets its state afterwards.
    connect(menyBerakning_, &QAction::triggered, this, [this] {
        menyBerakning_->setEnabled(false);
        berakning_->click();
    });
    connect(menyTesta_, &QAction::triggered, this, &Huvudfonster::testaKomplett);

    QMenu* hjalp = menuBar()->addMenu("&Hjälp");
    hjalp->setObjectName("Meny_Hjalp");
    menyInnehall_ = atgard(hjalp, "Meny_Hjalp_Innehall", "&Innehåll");
    menyAktuelltFalt_ = atgard(hjalp, "Meny_Hjalp_AktuelltFalt", "&Hjälp om aktuellt fält", QKeySequence(Qt::Key_F1));
    // With the application as its range the key also works from other windows of the program that
    // are not modal. Inside a modal dialog eventFilter takes over.
    menyAktuelltFalt_->setShortcutContext(Qt::ApplicationShortcut);
    hjalp->addSeparator();
    menyOm_ = atgard(hjalp, "Meny_Hjalp_Om", "&Om");
    connect(menyInnehall_, &QAction::triggered, this, [this] { hjalp_->Visa(0); });
    connect(menyAktuelltFalt_, &QAction::triggered, this, [this] { hjalp_->Visa(AktuellHjalpKontext()); });
    connect(menyOm_, &QAction::triggered, this, [this] {
        OmDialog om(this);
        om.exec();
    });
}

// The status line is made last, although handlers connected earlier write to it. Those of the two
// input tables therefore test status_ first, and the handler for a changed page is connected after
// the tabs are in place.
void Huvudfonster::byggFonster() {
    auto* central = new QWidget(this);
    auto* huvud = new QVBoxLayout(central);

    // Project information, options, logo, segment length, calculation.
    auto* topp = new QHBoxLayout;
    info_ = new InfoTabell(4, 2, central);
    info_->setObjectName("StringGrid_Info");
    info_->horizontalHeader()->hide();
    info_->verticalHeader()->hide();
    info_->setItemDelegateForColumn(1, new InfoDelegat(dokument_, info_));
    info_->setSelectionMode(QAbstractItemView::SingleSelection);
    // These triggers include a change of current cell, so arriving at a value opens its editor at
    // once. InfoTabell holds that back when the window gets its first focus.
    info_->setEditTriggers(QAbstractItemView::AllEditTriggers);
    info_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    info_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int r = 0; r < 4; ++r) {
        auto* etikett = new QTableWidgetItem(QString::fromUtf8(InfoEtiketter[r]));
        // Enabled but neither editable nor selectable. A click can still make a label the current
        // cell, which InfoTabell::currentChanged corrects.
        etikett->setFlags(Qt::ItemIsEnabled);
        etikett->setBackground(palette().window());
        info_->setItem(r, 0, etikett);
        info_->setItem(r, 1, new QTableWidgetItem);
    }
    info_->resizeColumnToContents(0);
    info_->setColumnWidth(0, std::max(info_->columnWidth(0) + 8, 100));
    // Room for the 39 characters a field holds, at any font size.
    info_->setColumnWidth(1, std::max(310, 39 * info_->fontMetrics().averageCharWidth() + 12));
    info_->resizeRowsToContents();
    {
        // The scroll bars are off, so the grid must be exactly as large as its cells and frame;
        // anything outside could not be reached. This has to come after the column widths and row
        // heights are set.
        int h = 2 * info_->frameWidth(), w = 2 * info_->frameWidth();
        for (int r = 0; r < 4; ++r) h += info_->rowHeight(r);
        for (int c = 0; c < 2; ++c) w += info_->columnWidth(c);
        info_->setFixedSize(w, h);
    }
    SattHjalpKontext(info_, 10);
    info_->installEventFilter(this);
    connect(info_, &QTableWidget::currentCellChanged, this,
            [this](int rad, int, int, int) {
                if (rad >= 0 && rad < 4) SattStatus(QString::fromUtf8(InfoStatus[rad]));
            });
    // A click on the cell that is already current gives no currentCellChanged, so the text is also
    // written from the click.
    connect(info_, &QTableWidget::cellClicked, this,
            [this](int rad, int) { SattStatus(QString::fromUtf8(InfoStatus[rad])); });
    topp->addWidget(info_, 0, Qt::AlignTop);

    auto* val = new QVBoxLayout;
    korrektion_ = new QCheckBox("&Korrektion för fasadreflexer", central);
    korrektion_->setObjectName("CheckBox_Korrektion");
    korrektion_->setToolTip("Tryck höger musknapp för att se information om avstånd till fasad...");
    SattHjalpKontext(korrektion_, 201);
    korrektion_->installEventFilter(this);
    inneniva_ = new QCheckBox("&Innenivå", central);
    inneniva_->setObjectName("CheckBox_Inneniva");
    inneniva_->setToolTip("Tryck höger musknapp för att se data för fasadisolering..");
    SattHjalpKontext(inneniva_, 202);
    inneniva_->installEventFilter(this);
    hojdEtikett_ = new QLabel("Mottagarens höjd över marken (m):", central);
    hojdEtikett_->setObjectName("Label_Height");
    hojd_ = new QLineEdit("2", central);
    hojd_->setObjectName("Edit_Height");
    hojd_->setMaximumWidth(fontMetrics().horizontalAdvance("0000000,0") + 16);
    hojdEtikett_->setBuddy(hojd_);
    SattHjalpKontext(hojd_, 111);
    flerHojder_ = new QPushButton("Fler höjder...", central);
    flerHojder_->setObjectName("Button_FlerHojder");
    flerHojder_->setToolTip("Klicka här för att beräkna vid flera mottagarhöjder, till exempel en fasads våningar");
    SattHjalpKontext(flerHojder_, 113);
    hojdLista_ = new QLabel(central);
    hojdLista_->setObjectName("Label_Hojdlista");
    auto* hojdRad = new QHBoxLayout;
    hojdRad->addWidget(hojdEtikett_);
    hojdRad->addWidget(hojd_);
    hojdRad->addWidget(flerHojder_);
    hojdRad->addWidget(hojdLista_);
    hojdRad->addStretch();
    connect(flerHojder_, &QPushButton::clicked, this, &Huvudfonster::oppnaHojdDialog);
    val->addWidget(korrektion_);
    val->addWidget(inneniva_);
    val->addLayout(hojdRad);
    val->addStretch();
    topp->addLayout(val, 1);

    // clicked comes from the user and not from setChecked, so the ticks that Uppdatera sets
    // neither write to the document nor open a dialog. Ticking the box opens the dialog, clearing
    // it does not. The box for the indoor level works the same way.
    connect(korrektion_, &QCheckBox::clicked, this, [this](bool ikryssad) {
        dokument_.SattFasadKorrektion(ikryssad);
        if (ikryssad) oppnaFasadDialog();
    });
    connect(inneniva_, &QCheckBox::clicked, this, [this](bool ikryssad) {
        dokument_.SattInneniva(ikryssad);
        if (ikryssad) oppnaInnenivaDialog();
    });
    // Each keystroke goes to the document. Uppdatera leaves the field alone while it has the
    // focus, so the text being typed is not rewritten under the cursor. When the editing ends, the
    // field shows the height the document holds.
    connect(hojd_, &QLineEdit::textEdited, this, [this](const QString& t) { dokument_.HojdText(t); });
    connect(hojd_, &QLineEdit::editingFinished, this, [this] {
        dokument_.HojdText(hojd_->text());
        hojd_->setText(VisaDecimaltal(dokument_.GetListenerHeight(), 1));
    });

    auto* hoger = new QVBoxLayout;
    auto* logo = new Logotyp(central);
    logo->setObjectName("Logotyp");
    hoger->addWidget(logo, 0, Qt::AlignHCenter);
    auto* segRad = new QHBoxLayout;
    auto* segEtikett = new QLabel("Segmentlängd", central);
    segEtikett->setObjectName("Label3");
    segment_ = new QSpinBox(central);
    segment_->setObjectName("SpinEdit1");
    // Starting values; Uppdatera takes the maximum and the value from the document.
    segment_->setRange(1, 2);
    segment_->setValue(1);
    segEtikett->setBuddy(segment_);
    SattHjalpKontext(segment_, 112);
    segment_->installEventFilter(this);
    // valueChanged also comes from the setMaximum and setValue calls in Uppdatera, hence the test
    // of uppdaterar_. spinnerFokus_ tells the document whether the box had the focus when the
    // value changed; eventFilter keeps it.
    connect(segment_, &QSpinBox::valueChanged, this, [this](int v) {
        if (uppdaterar_) return;
        dokument_.SattSegmentLangd(v, spinnerFokus_);
    });
    segRad->addWidget(segEtikett);
    segRad->addWidget(segment_);
    hoger->addLayout(segRad);
    berakning_ = new QPushButton("&Beräkning", central);
    berakning_->setObjectName("Button_Berakning");
    berakning_->setToolTip(BerakningTips);
    berakning_->setEnabled(false);
    berakning_->installEventFilter(this);
    connect(berakning_, &QPushButton::clicked, this, &Huvudfonster::Berakna);
    hoger->addWidget(berakning_);
    hoger->addStretch();
    topp->addLayout(hoger);
    huvud->addLayout(topp);

    // Pages.
    pageControl_ = new QTabWidget(central);
    pageControl_->setObjectName("PageControl");
    pageControl_->setStyleSheet("QTabBar::tab { min-width: 150px; }");
    sidaTag_ = new QWidget;
    sidaTag_->setObjectName("PageControl_TagInfo");
    QWidget* tagInnehall = RullandeInnehall(sidaTag_);
    new QVBoxLayout(tagInnehall);
    // The context sits on the page itself, outside the scroll area. HjalpKontext walks outwards
    // through the parents, so a control in the page without a context of its own gets this one.
    SattHjalpKontext(sidaTag_, 50);
    auto* tagPanel = new TagPanel(dokument_, tagInnehall);
    tagInnehall->layout()->addWidget(tagPanel);
    tagTabell_ = tagPanel->tabell();
    // A table speaks on the status line only while it has the focus: its
    // active cell also changes when an edit elsewhere (typing in "Objekt",
    // an undo) resets it.
    connect(tagPanel->tabell(), &TagTabell::statusText, this, [this](const QString& t) {
        if (status_ && harFokus(tagTabell_)) SattStatus(t);
    });
    sidaDel_ = new QWidget;
    sidaDel_->setObjectName("PageControl_Delstrackor");
    QWidget* delInnehall = RullandeInnehall(sidaDel_);
    new QVBoxLayout(delInnehall);
    SattHjalpKontext(sidaDel_, 100);
    auto* delTabell = ByggDelstrackSida(dokument_, delInnehall);
    delTabell_ = delTabell;
    connect(delTabell, &DelstrackTabell::status, this, [this](const QString& t) {
        if (status_ && harFokus(delTabell_)) SattStatus(t);
    });
    sidaRes_ = byggResultatSida();
    sidaSam_ = byggSammanstallningSida();
    pageControl_->addTab(sidaTag_, "&TågInfo");
    pageControl_->addTab(sidaDel_, "&Delsträckor");
    pageControl_->addTab(sidaRes_, "Resultat");
    pageControl_->addTab(sidaSam_, "Sammanställning");
    // A hidden tab keeps its index, so the values of SidIndex hold whether the results are shown
    // or not.
    pageControl_->setTabVisible(SidaRes, false);
    pageControl_->setTabVisible(SidaSam, false);
    // Connected after the tabs are added, because adding the first one makes it the current page
    // and the handler writes to status_, which does not exist yet at that point.
    connect(pageControl_, &QTabWidget::currentChanged, this, [this](int sida) {
        // A text of the page left behind does not stay.
        SattStatus({});
        if (uppdaterar_) return;
        visaSida(sida);
        // The document hears of the page the user chose. During Uppdatera it is the document that
        // chooses the page, and the test above stops the answer back.
        if (sida >= 0 && sida <= SidaSam) dokument_.VisaSida(static_cast<Dokument::Sida>(sida));
    });
    // The study's points beside the pages, which show the chosen one; the
    // pages keep the rest of the width. (A layout, not a splitter: the
    // window's size hint follows the pages' content through it.)
    auto* sidvid = new QHBoxLayout;
    punkter_ = new PunktPanel(dokument_, central);
    sidvid->addWidget(punkter_, 0);
    sidvid->addWidget(pageControl_, 1);
    huvud->addLayout(sidvid, 1);

    status_ = new QLineEdit(central);
    status_->setObjectName("Edit_Status");
    status_->setReadOnly(true);
    // If the line could take the focus, a click in it would count as a move to another control,
    // and the handler of focusChanged would clear the text.
    status_->setFocusPolicy(Qt::NoFocus);
    QFont f = status_->font();
    f.setBold(true);
    status_->setFont(f);
    QPalette pal = status_->palette();
    pal.setColor(QPalette::Text, QColor(0, 0, 128));
    status_->setPalette(pal);
    huvud->addWidget(status_);

    setCentralWidget(central);
    // At least 776 by 555, and larger when the content asks for it.
    resize(std::max(776, sizeHint().width()), std::max(555, sizeHint().height()));
    // No larger than the screen: the pages scroll instead.
    PassaInomSkarm(this);
}

// Builds the result page without any figures. The models read them from the document when
// Uppdatera calls them, and passaResultatTabeller then sets the sizes from the texts.
QWidget* Huvudfonster::byggResultatSida() {
    auto* sida = new QWidget;
    sida->setObjectName("Pagecontrol_Resultat");
    SattHjalpKontext(sida, 80);
    // The tables and the buttons side by side; "Nivå per mottagarhöjd"
    // below them across the whole page.
    auto* sidLayout = new QVBoxLayout(RullandeInnehall(sida));
    auto* layout = new QHBoxLayout;
    sidLayout->addLayout(layout, 1);
    auto* tabeller = new QVBoxLayout;
    tabeller->setSpacing(20);

    // Makes one of the three result tables and hands back its model through modell. The model has
    // the view as parent and is deleted with it.
    auto tabell = [&](const char* namn, ResultatModell::Typ typ, ResultatModell*& modell) {
        auto* v = new QTableView(sida);
        v->setObjectName(namn);
        modell = new ResultatModell(typ, dokument_, v);
        v->setModel(modell);
        v->verticalHeader()->hide();
        v->setSelectionMode(QAbstractItemView::NoSelection);
        v->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // The table of totals alone takes the focus; Berakna puts it there when a calculation is
        // done.
        v->setFocusPolicy(typ == ResultatModell::Typ::Total ? Qt::StrongFocus : Qt::NoFocus);
        // No scroll bars are needed, since passaResultatTabeller gives the table the full size of
        // its rows and columns.
        v->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        v->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        QFont f = v->horizontalHeader()->font();
        f.setBold(typ == ResultatModell::Typ::Total);
        v->horizontalHeader()->setFont(f);
        tabeller->addWidget(v, 0, Qt::AlignLeft);
        return v;
    };
    res_ = tabell("OvcTable_Res", ResultatModell::Typ::Total, resModell_);
    SattHjalpKontext(res_, 80);
    sparRes_ = tabell("OvcTable_SparRes", ResultatModell::Typ::Spar, sparModell_);
    delRes_ = tabell("OvcTable_DelRes", ResultatModell::Typ::Delstracka, delModell_);

    // Level per receiver height: the table and the plot side by side.
    hojdDel_ = new QWidget(sida);
    hojdDel_->setObjectName("Del_Hojder");
    SattHjalpKontext(hojdDel_, 113);
    auto* hl = new QVBoxLayout(hojdDel_);
    hl->setContentsMargins(0, 0, 0, 0);
    auto* rubrik = new QLabel("Nivå per mottagarhöjd", hojdDel_);
    QFont rf = rubrik->font();
    rf.setBold(true);
    rubrik->setFont(rf);
    hojdVisad_ = new QLabel(hojdDel_);
    hojdVisad_->setObjectName("Label_VisadHojd");
    hl->addWidget(rubrik);
    hl->addWidget(hojdVisad_);
    auto* sidvid = new QHBoxLayout;
    hojdRes_ = new QTableView(hojdDel_);
    hojdRes_->setObjectName("Table_Hojder");
    hojdModell_ = new HojdModell(dokument_, hojdRes_);
    hojdRes_->setModel(hojdModell_);
    hojdRes_->verticalHeader()->hide();
    hojdRes_->setSelectionMode(QAbstractItemView::NoSelection);
    hojdRes_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    hojdRes_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    hojdRes_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    hojdDiagram_ = new HojdDiagramVy(dokument_, hojdDel_);
    sidvid->addWidget(hojdRes_, 1, Qt::AlignTop);
    sidvid->addWidget(hojdDiagram_, 0);
    hl->addLayout(sidvid);
    // Hidden until passaResultatTabeller finds results per height.
    hojdDel_->hide();
    tabeller->addStretch();
    layout->addLayout(tabeller, 1);

    auto* knappar = new QVBoxLayout;
    auto* utskrift = new QGroupBox("Utskrift", sida);
    auto* ul = new QVBoxLayout(utskrift);
    auto* granska = new QPushButton("&Granska", utskrift);
    granska->setObjectName("Button_Granska");
    granska->setToolTip("Klicka här för att granska rapporten på skärmen");
    auto* skrivare = new QPushButton("&Skrivare", utskrift);
    skrivare->setObjectName("Button_Skrivare");
    skrivare->setToolTip("Klicka här för att skriva ut rapporten på skrivare");
    auto* pdf = new QPushButton("Spara som PDF...", utskrift);
    pdf->setObjectName("Button_SparaPdf");
    pdf->setToolTip("Klicka här för att spara rapporten som PDF-fil");
    ul->addWidget(granska);
    ul->addWidget(skrivare);
    ul->addWidget(pdf);
    // Unlike the menu items, these buttons do not test for results: the tab they stand on is
    // visible just while results are shown.
    connect(granska, &QPushButton::clicked, this, [this] { rapport()->Granska(); });
    connect(skrivare, &QPushButton::clicked, this, [this] { rapport()->Skrivare(); });
    connect(pdf, &QPushButton::clicked, this, [this] { rapport()->SparaPdf(); });
    auto* export_ = new QGroupBox("Export", sida);
    SattHjalpKontext(export_, 82);
    auto* el = new QVBoxLayout(export_);
    const struct {
        const char* namn;
        const char* text;
        const char* tips;
        RapportUtskrift::Export vad;
    } exporter[] = {
        {"Button_ExportResultat", "Resu&ltat", "Klicka här för att skicka resultatet till klippbordet",
         RapportUtskrift::Export::Resultat},
        {"Button_ExportTag", "T&ågdata", "Klicka här för att skicka tågdata till klippbordet",
         RapportUtskrift::Export::Tagdata},
        {"Button_ExportStracka", "Strä&ckdata", "Klicka här för att skicka sträckdata till klippbordet",
         RapportUtskrift::Export::Strackdata},
    };
    // The mnemonics of the page's tabs and of "Redigera" (Alt+T, Alt+E) are
    // not taken a second time.
    for (const auto& e : exporter) {
        auto* b = new QPushButton(QString::fromUtf8(e.text), export_);
        b->setObjectName(e.namn);
        b->setToolTip(QString::fromUtf8(e.tips));
        el->addWidget(b);
        // Copied into the handler, because the array is gone by the time the button is clicked.
        const auto vad = e.vad;
        connect(b, &QPushButton::clicked, this, [this, vad] { RapportUtskrift::TillUrklipp(dokument_, vad); });
    }
    knappar->addWidget(utskrift);
    knappar->addWidget(export_);
    knappar->addStretch();
    layout->addLayout(knappar);
    sidLayout->addWidget(hojdDel_);

    // The verdict against the chosen guideline values, per receiver height,
    // and the window requirement below it.
    auto* bedomDel = new QGroupBox("Bedömning mot riktvärden", sida);
    bedomDel->setObjectName("Grupp_Bedomning");
    SattHjalpKontext(bedomDel, 83);
    auto* bl = new QVBoxLayout(bedomDel);
    auto* valRad = new QHBoxLayout;
    riktvarden_ = new QComboBox(bedomDel);
    riktvarden_->setObjectName("Combo_Riktvarden");
    riktvarden_->setToolTip("Riktvärdena som resultaten bedöms mot");
    riktvarden_->setAccessibleName("Riktvärden");
    riktvarden_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Another set is judged at once from the calculation made.
    connect(riktvarden_, &QComboBox::activated, this, [this](int i) {
        // The list's items and riktvardesVal_ run in parallel, so the index picks the set.
        // activated comes from the user's choice alone, which keeps the list filling in
        // fyllRiktvarden from choosing a set.
        if (i >= 0 && i < static_cast<int>(riktvardesVal_.size()))
            dokument_.ValjRiktvarden(riktvardesVal_[static_cast<std::size_t>(i)]);
    });
    // Alt+V: the page's other letters are taken.
    auto* egna = new QPushButton("Rikt&värden...", bedomDel);
    egna->setObjectName("Button_Riktvarden");
    egna->setToolTip("Klicka här för att se riktvärdena och lägga upp egna");
    connect(egna, &QPushButton::clicked, this, &Huvudfonster::oppnaRiktvardenDialog);
    // How high must the screens be for the targets: the dialog, with every
    // screened segment ticked (beside the targets, where the column of
    // buttons has no width to spare at 1280 × 720).
    auto* dimensionera = new QPushButton("Dimensio&nera skärm...", bedomDel);
    dimensionera->setObjectName("Button_DimensioneraSkarm");
    dimensionera->setToolTip("Klicka här för att beräkna hur hög skärmen måste vara för att nå målet");
    connect(dimensionera, &QPushButton::clicked, this, &Huvudfonster::dimensioneraSkarm);
    valRad->addWidget(riktvarden_);
    valRad->addWidget(egna);
    valRad->addWidget(dimensionera);
    valRad->addStretch();
    bl->addLayout(valRad);
    bedomning_ = new QTableView(bedomDel);
    bedomning_->setObjectName("Table_Bedomning");
    bedomningModell_ = new BedomningModell(dokument_, bedomning_);
    bedomning_->setModel(bedomningModell_);
    bedomning_->verticalHeader()->hide();
    bedomning_->setSelectionMode(QAbstractItemView::NoSelection);
    bedomning_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    bedomning_->setWordWrap(false);
    bedomning_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Every row is shown at its full height, so there is nothing to scroll vertically.
    bedomning_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    bl->addWidget(bedomning_);
    fonsterkrav_ = new QLabel(bedomDel);
    fonsterkrav_->setObjectName("Label_Fonsterkrav");
    fonsterkrav_->setWordWrap(true);
    fonsterkrav_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    bl->addWidget(fonsterkrav_);
    sidLayout->addWidget(bedomDel);
    return sida;
}

// The summary page has no scroll area around it, since the table scrolls by itself. The view sees
// the model through a sorting proxy, so its row numbers are not those of samModell_.
QWidget* Huvudfonster::byggSammanstallningSida() {
    auto* sida = new QWidget;
    sida->setObjectName("Pagecontrol_Sammanstallning");
    auto* layout = new QHBoxLayout(sida);
    sam_ = new QTableView(sida);
    sam_->setObjectName("Table_Sammanstallning");
    samModell_ = new SammanstallningModell(dokument_, sam_);
    // A click on a heading sorts by that column, numbers as numbers; a third
    // click gives back the study's order.
    auto* sortering = new QSortFilterProxyModel(sam_);
    sortering->setObjectName("Sortering_Sammanstallning");
    sortering->setSourceModel(samModell_);
    sortering->setSortRole(SammanstallningModell::SorteringsRoll);
    sortering->setSortLocaleAware(true);
    sam_->setModel(sortering);
    sam_->horizontalHeader()->setSortIndicatorClearable(true);
    // Set before sorting is turned on, because turning it on sorts at once by the column the
    // indicator shows. With -1 there is no such column and the rows keep the study's order.
    sam_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    sam_->setSortingEnabled(true);
    sam_->horizontalHeader()->setStretchLastSection(true);
    sam_->verticalHeader()->hide();
    sam_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sam_->setSelectionBehavior(QAbstractItemView::SelectRows);
    sam_->setSelectionMode(QAbstractItemView::SingleSelection);
    sam_->setWordWrap(false);
    sam_->verticalHeader()->setDefaultSectionSize(sam_->fontMetrics().height() + 8);
    // The widths are fitted anew each time the model is filled again. The proxy was connected to
    // the model before this, so it has already taken in the new rows when the widths are measured.
    connect(samModell_, &QAbstractItemModel::modelReset, sam_, [this] { sam_->resizeColumnsToContents(); });
    layout->addWidget(sam_, 1);

    // The whole table to the clipboard: the button, and Ctrl+C in the table
    // (the event filter).
    sam_->installEventFilter(this);
    auto* knappar = new QVBoxLayout;
    // Its letters are taken by the pane of the points, which is always shown.
    auto* kopieraKnapp = new QPushButton("Kopiera", sida);
    kopieraKnapp->setObjectName("Button_KopieraSammanstallning");
    kopieraKnapp->setToolTip("Klicka här för att skicka sammanställningen till klippbordet");
    connect(kopieraKnapp, &QPushButton::clicked, this, &Huvudfonster::kopieraSammanstallning);
    knappar->addWidget(kopieraKnapp);
    // The study's report: the summary, then every point's report.
    auto* rapportRuta = new QGroupBox("Rapport", sida);
    auto* rapportLayout = new QVBoxLayout(rapportRuta);
    // vad is the number that the switch in utredningsrapport takes: 0 shows the report on the
    // screen, 1 prints it and 2 saves it as PDF.
    struct Knapp {
        const char* namn;
        const char* text;
        const char* tips;
        int vad;
    };
    for (const Knapp& k : {Knapp{"Button_GranskaUtredning", "Granska", "Klicka här för att granska utredningens rapport på skärmen", 0},
                           Knapp{"Button_SkrivareUtredning", "Skrivare", "Klicka här för att skriva ut utredningens rapport på skrivare", 1},
                           Knapp{"Button_SparaPdfUtredning", "Spara som PDF...", "Klicka här för att spara utredningens rapport som PDF", 2}}) {
        auto* b = new QPushButton(k.text, rapportRuta);
        b->setObjectName(k.namn);
        b->setToolTip(k.tips);
        connect(b, &QPushButton::clicked, this, [this, vad = k.vad] { utredningsrapport(vad); });
        rapportLayout->addWidget(b);
    }
    knappar->addWidget(rapportRuta);
    knappar->addStretch();
    layout->addLayout(knappar);
    return sida;
}

// Carries out one of the three report commands of the summary page. The points' reports are
// gathered first; when that gives false, nothing is shown, printed or saved. The time of
// calculation and the guideline values are added before the choice, so all three get the same
// content.
void Huvudfonster::utredningsrapport(int vad) {
    std::vector<Helberakning> punkter;
    if (!dokument_.Punktrapporter(punkter)) return;
    UtredningsrapportUnderlag u(dokument_.utredning(), dokument_.sammanstallning(), punkter, dokument_.aktuellFil());
    u.beraknad = dokument_.berakningstid();
    u.riktvarden = dokument_.riktvarden();
    switch (vad) {
        case 0: rapport()->GranskaUtredning(u); break;
        case 1: rapport()->SkrivareUtredning(u); break;
        default: rapport()->SparaUtredningPdf(u); break;
    }
}

void Huvudfonster::kopieraSammanstallning() {
    // As the result export copies.
    QClipboard* urklipp = QGuiApplication::clipboard();
    urklipp->clear();
    // The text comes from the model behind the sorting, so the order chosen by clicking a heading
    // does not follow along to the clipboard.
    urklipp->setText(samModell_->Text());
}

// ---- Refresh ---------------------------------------------------------------

void Huvudfonster::Uppdatera() {
    // The widgets set below answer with signals of their own, and some of those handlers would
    // write to the document or come back here; the flag stops them. It is cleared on the last
    // line, so a return put in between would leave the window without any further refresh.
    if (uppdaterar_) return;
    uppdaterar_ = true;
    // The title comes before the mark of change, as Qt shows the mark where the title has its
    // "[*]" place.
    setWindowTitle(dokument_.rubrikMedMarkering());
    setWindowModified(dokument_.dataAndrad());

    // The cell being edited keeps its editor's text.
    const auto* editor = info_->findChild<QLineEdit*>("InfoEditor");
    // The editor is known by the name InfoDelegat gives it. With no editor open the row is -1,
    // which matches none of the four, and all of them are refreshed.
    const int redigerad = editor && editor->isVisible() ? info_->currentRow() : -1;
    for (int r = 0; r < 4; ++r)
        if (r != redigerad) info_->item(r, 1)->setText(dokument_.InfoText(r));
    korrektion_->setChecked(dokument_.fasadIkryssad());
    inneniva_->setChecked(dokument_.innenivaIkryssad());
    if (!hojd_->hasFocus()) hojd_->setText(VisaDecimaltal(dokument_.GetListenerHeight(), 1));
    // The maximum comes before the value, since a spin box cuts off a value above its maximum.
    // When segmentMax is 0 the maximum becomes 1, so the range never turns out empty.
    segment_->setMaximum(std::max(1, dokument_.segmentMax()));
    segment_->setValue(dokument_.segmentLangd());

    const int land = dokument_.land();
    // A country number outside 0 to 2 leaves the tick where it was.
    if (land >= 0 && land <= 2) menyLand_[land]->setChecked(true);

    // With results on show there is nothing new to calculate. The button comes back when the
    // document no longer shows them and the project is complete.
    const bool kanBerakna = dokument_.komplett() && !dokument_.resultatSynligt();
    berakning_->setEnabled(kanBerakna);
    menyBerakning_->setEnabled(kanBerakna);
    // While the project is incomplete the button says why it is disabled,
    // and the status line does so whenever the reason changes.
    const QString saknas = dokument_.komplettText();
    berakning_->setToolTip(saknas.isEmpty() ? BerakningTips : saknas);
    if (saknas != visatSaknas_) {
        // A reason that no longer holds (the edit undone, the value filled
        // in) gives way to the text of the focused control.
        const bool gammal = !visatSaknas_.isEmpty() && StatusText() == visatSaknas_;
        // Replaced after gammal has been worked out, which compares the status line with the old
        // reason. If something else has been written there since, the line is left in peace.
        visatSaknas_ = saknas;
        if (!saknas.isEmpty())
            SattStatus(saknas);
        else if (gammal)
            SattStatus(fokusStatus());
    }
    menyUtskrift_->setEnabled(dokument_.komplett());

    const bool synligt = dokument_.resultatSynligt();
    resModell_->Uppdatera();
    sparModell_->Uppdatera();
    delModell_->Uppdatera();
    hojdModell_->Uppdatera();
    bedomningModell_->Uppdatera();
    samModell_->Uppdatera();
    fyllRiktvarden();
    // The models are refreshed above, so the sizes are measured on the new texts.
    if (synligt) passaResultatTabeller();
    const std::size_t antalHojder = dokument_.mottagarHojder().size();
    hojdLista_->setText(antalHojder == 0   ? QString()
                        : antalHojder == 1 ? QString("1 höjd")
                                           : QString("%1 höjder").arg(antalHojder));
    hojdLista_->setToolTip(HojdListText(dokument_.mottagarHojder()));
    // The tabs are made visible or hidden before the page is chosen. Hiding the current tab makes
    // Qt move to another by itself, and the comparison below then puts the document's page back.
    pageControl_->setTabVisible(SidaRes, synligt);
    pageControl_->setTabVisible(SidaSam, dokument_.sammanstallningSynlig());
    const int sida = static_cast<int>(dokument_.sida());
    if (pageControl_->currentIndex() != sida) pageControl_->setCurrentIndex(sida);
    visaSida(pageControl_->currentIndex());
    uppdateraSenaste();
    uppdaterar_ = false;
}

// The options above the pages belong to the input, so they are shown with the train and segment
// pages and hidden with the results and the summary.
void Huvudfonster::visaSida(int sida) {
    const bool inmatning = sida == SidaTag || sida == SidaDel;
    korrektion_->setVisible(inmatning);
    inneniva_->setVisible(inmatning);
    hojdEtikett_->setVisible(inmatning);
    hojd_->setVisible(inmatning);
    flerHojder_->setVisible(inmatning);
    hojdLista_->setVisible(inmatning);
    // The tab widget takes on the context of the page. F1 then finds it when the tab bar has the
    // focus, or when nothing has and AktuellHjalpKontext starts from the tab widget.
    if (QWidget* w = pageControl_->widget(sida)) SattHjalpKontext(pageControl_, HjalpKontext(w));
}

// Sizes the tables of the result page from their texts, shows or hides the part with receiver
// heights and then lets the window grow. Each way out calls vaxForResultat, because the room
// needed is not known until the sizes are set.
void Huvudfonster::passaResultatTabeller() {
    // Column widths of the layout, widened where the text needs more, so
    // that nothing is clipped at any font size.
    auto passa = [](QTableView* v, std::initializer_list<int> bredder) {
        const auto* m = v->model();
        int w = 2 * v->frameWidth();
        int i = 0;
        for (int b : bredder) {
            // A table may have fewer columns than there are widths in the list; the surplus is
            // left out.
            if (i >= m->columnCount()) break;
            v->resizeColumnToContents(i);
            // For a width of 60 in the list, a column whose text needs 40 becomes 60, since 40 +
            // 12 is less, while one that needs 70 becomes 82.
            const int bredd = std::max(b, v->columnWidth(i) + 12);
            v->setColumnWidth(i, bredd);
            w += bredd;
            ++i;
        }
        v->resizeRowsToContents();
        int h = 2 * v->frameWidth() + v->horizontalHeader()->sizeHint().height();
        for (int r = 0; r < m->rowCount(); ++r) h += v->rowHeight(r);
        v->setFixedSize(w, h);
    };
    passa(res_, {380, 90, 90, 140});
    passa(sparRes_, {200, 60, 60, 60, 60});
    passa(delRes_, {200, 60, 60, 60, 60, 60, 60, 60, 60});

    // The verdict: every row shown, the columns as wide as their texts; on a
    // narrow screen the table gives up width and scrolls sideways.
    {
        int w = 2 * bedomning_->frameWidth();
        for (int k = 0; k < bedomningModell_->columnCount(); ++k) {
            bedomning_->resizeColumnToContents(k);
            bedomning_->setColumnWidth(k, bedomning_->columnWidth(k) + 12);
            w += bedomning_->columnWidth(k);
        }
        bedomning_->resizeRowsToContents();
        int h = 2 * bedomning_->frameWidth() + bedomning_->horizontalHeader()->sizeHint().height();
        for (int r = 0; r < bedomningModell_->rowCount(); ++r) h += bedomning_->rowHeight(r);
        bedomning_->setMaximumWidth(w);
        // The smaller of the two, so that a table narrower than 320 does not get a minimum above
        // its maximum.
        bedomning_->setMinimumWidth(std::min(w, 320));
        // Room for the horizontal scroll bar is added whether it shows or not; otherwise it would
        // cover the last row when it appears.
        bedomning_->setFixedHeight(h + bedomning_->horizontalScrollBar()->sizeHint().height());
        const QString krav = bedomningModell_->FonsterText();
        fonsterkrav_->setText(krav);
        fonsterkrav_->setVisible(!krav.isEmpty());
    }

    // The table of heights shows at most ten rows and scrolls beyond them;
    // a refused height's text spans its value columns.
    const bool hojder = !dokument_.hojdResultat().empty();
    hojdDel_->setVisible(hojder);
    if (!hojder) {
        vaxForResultat();
        return;
    }
    hojdVisad_->setText(QString("Tabellerna ovan gäller projektets mottagarhöjd %1 m (markerad med *).")
                            .arg(QString::fromStdString(HojdText(dokument_.visadHojd(), DecimalTecken()))));
    // Spans stay in the view when the model changes. One left from earlier results would cover the
    // values of a row that now has them.
    hojdRes_->clearSpans();
    const int kolumner = hojdModell_->columnCount();
    int w = 2 * hojdRes_->frameWidth();
    for (int k = 0; k < kolumner; ++k) {
        // The width follows the heading alone; longer texts in the cells are wrapped below.
        hojdRes_->setColumnWidth(k, hojdRes_->horizontalHeader()->sectionSizeHint(k) + 12);
        w += hojdRes_->columnWidth(k);
    }
    // Column 0 stays on its own and the rest of the row becomes one cell. With two columns there
    // is a single value column and nothing to join.
    for (int r = 0; r < hojdModell_->rowCount(); ++r)
        if (!hojdModell_->tabell().rader[r].beraknad && kolumner > 2) hojdRes_->setSpan(r, 1, 1, kolumner - 1);
    hojdRes_->setWordWrap(true);
    // After the widths and the spans, since both decide where a text wraps and so how high its row
    // becomes.
    hojdRes_->resizeRowsToContents();
    const int rader = std::min(hojdModell_->rowCount(), 10);
    int h = 2 * hojdRes_->frameWidth() + hojdRes_->horizontalHeader()->sizeHint().height();
    for (int r = 0; r < rader; ++r) h += hojdRes_->rowHeight(r);
    // With more than ten rows the vertical scroll bar appears, and without this addition it would
    // take its width from the columns.
    if (hojdModell_->rowCount() > rader) w += hojdRes_->verticalScrollBar()->sizeHint().width();
    // On a narrow screen the table gives up width first and scrolls sideways.
    hojdRes_->setMaximumWidth(w);
    hojdRes_->setMinimumWidth(std::min(w, 320));
    hojdRes_->setFixedHeight(h + hojdRes_->horizontalScrollBar()->sizeHint().height());
    // The plot is at least as high as the rows beside it, and never lower than 240.
    hojdDiagram_->setMinimumHeight(std::max(240, h));
    hojdDiagram_->update();
    vaxForResultat();
}

void Huvudfonster::vaxForResultat() {
    // New results larger than the page: the window grows to show them, as
    // far as the screen allows (the page scrolls beyond that). Once for each
    // new size, so that a window the user made smaller stays so.
    auto* yta = sidaRes_->findChild<QScrollArea*>("Rullyta");
    // The page on show is measured, not the result page. Uppdatera calls this before it changes
    // page, so the result page may not have its size yet, and all pages fill the same area.
    QWidget* sida = pageControl_->currentWidget();
    if (!yta || !sida) return;
    // Makes the layout count in the sizes just set; without it the hint could still be the one
    // from before.
    if (QLayout* l = yta->widget()->layout()) l->activate();
    const QSize behov = yta->widget()->sizeHint();
    if (behov == resultatBehov_) return;
    resultatBehov_ = behov;
    // Width and height are counted apart, and a surplus counts as 0: content of 900 × 700 in a
    // page of 776 × 740 asks for 124 × 0 more.
    const QSize saknas = (behov - sida->size()).expandedTo(QSize(0, 0));
    if (saknas.width() > 0 || saknas.height() > 0) VaxMot(this, size() + saknas);
}

// Builds the submenu from scratch at each refresh; clear() deletes the actions that belong to the
// menu. The path is copied into each handler, so it does not depend on the list. The & before the
// number makes the digit the item's key.
void Huvudfonster::uppdateraSenaste() {
    menySenaste_->clear();
    const QStringList filer = dokument_.senasteProjekt();
    int i = 1;
    for (const QString& fil : filer) {
        QAction* a = menySenaste_->addAction(QString("&%1 %2").arg(i++).arg(fil));
        connect(a, &QAction::triggered, this, [this, fil] { dokument_.HamtaFil(fil); });
    }
    menySenaste_->setEnabled(!filer.isEmpty());
}

void Huvudfonster::SattStatus(const QString& text) { status_->setText(text); }
QString Huvudfonster::StatusText() const { return status_->text(); }

// Asks the window for its focus widget and not the application, so the answer holds while another
// window is active. An editor open inside a table counts as the table. A table not yet made (null)
// gives false.
bool Huvudfonster::harFokus(const QWidget* w) const {
    const QWidget* f = focusWidget();
    return w && f && (f == w || w->isAncestorOf(f));
}

// The text that the focused control would have written itself, for Uppdatera to bring back when
// the reason for an incomplete project is gone. The grid and the two input tables have such texts;
// for any other control the line becomes empty.
QString Huvudfonster::fokusStatus() const {
    if (harFokus(info_)) {
        const int rad = info_->currentRow();
        return rad >= 0 && rad < 4 ? QString::fromUtf8(InfoStatus[rad]) : QString();
    }
    if (harFokus(tagTabell_)) {
        const QModelIndex c = tagTabell_->currentIndex();
        const auto* m = qobject_cast<const TagModell*>(tagTabell_->model());
        return c.isValid() && m ? m->StatusText(TagModell::RadAv(c)) : QString();
    }
    if (harFokus(delTabell_)) return delTabell_->currentIndex().data(DelstrackModell::StatusRoll).toString();
    return {};
}

int Huvudfonster::AktuellHjalpKontext() const {
    const QWidget* f = QApplication::focusWidget();
    return HjalpKontext(f ? f : pageControl_);
}

// ---- Dialogs and commands ----------------------------------------------------

void Huvudfonster::oppnaFasadDialog() {
    // This dialog, like the one for the indoor level, gets the document itself, so there is no
    // result to carry over when it closes.
    FasadAvstDialog dialog(dokument_, this);
    dialog.exec();
}

void Huvudfonster::oppnaInnenivaDialog() {
    InnenivaDialog dialog(dokument_, this);
    dialog.exec();
}

void Huvudfonster::oppnaHojdDialog() {
    MottagarhojderDialog dialog(dokument_.mottagarHojder(), dialoger_, this);
    // The dialog works from the list it was given, and the document gets the new heights on OK
    // alone; Cancel leaves it untouched.
    if (dialog.exec() == QDialog::Accepted) dokument_.SattMottagarHojder(dialog.hojder());
}

void Huvudfonster::oppnaRiktvardenDialog() {
    dokument_.RapporteraRiktvardesfel();
    // sender() is valid only while the slot is being called by a signal, so the button is noted
    // before the dialog runs its own event loop. The QPointer becomes null if the button is
    // deleted meanwhile.
    QPointer<QWidget> knapp = qobject_cast<QWidget*>(sender());
    RiktvardenDialog dialog(dokument_.egnaRiktvarden(), dokument_.riktvarden(), dialoger_, this);
    if (dialog.exec() == QDialog::Accepted) dokument_.SattEgnaRiktvarden(dialog.egna(), dialog.fran());
    tillbakaTill(knapp);
}

void Huvudfonster::fyllRiktvarden() {
    // The list is the built-in sets, then the user's own, then the study's set if it is in
    // neither. With three built-in and two own sets, a set of the study's own would get index 5.
    std::vector<Riktvarden> val = InbyggdaRiktvarden();
    const std::vector<Riktvarden>& egna = dokument_.egnaRiktvarden();
    val.insert(val.end(), egna.begin(), egna.end());
    const Riktvarden vald = dokument_.riktvarden();
    auto it = std::find(val.begin(), val.end(), vald);
    // A set the study holds that the settings do not (a colleague's study,
    // an own set since changed) stays in the list as the study's.
    const bool utredningens = it == val.end();
    if (utredningens) val.push_back(vald);
    // Filled again just when the sets differ from those on show, so an ordinary refresh does not
    // disturb the list.
    if (val != riktvardesVal_) {
        // Clearing and filling change the current index, and the blocker keeps those signals from
        // going out.
        const QSignalBlocker tyst(riktvarden_);
        riktvarden_->clear();
        for (const Riktvarden& r : val) riktvarden_->addItem(QString::fromStdString(r.rubrik()));
        if (utredningens)
            riktvarden_->setItemText(riktvarden_->count() - 1,
                                     QString::fromStdString(vald.rubrik()) + " (utredningens)");
        riktvardesVal_ = std::move(val);
    }
    // The chosen set is in the list by now, either found or added above, so the search ends on an
    // item.
    const auto i = std::find(riktvardesVal_.begin(), riktvardesVal_.end(), vald) - riktvardesVal_.begin();
    if (riktvarden_->currentIndex() != i) {
        const QSignalBlocker tyst(riktvarden_);
        riktvarden_->setCurrentIndex(static_cast<int>(i));
    }
}

void Huvudfonster::dimensioneraSkarm() {
    // Without any screened segment there is nothing for the dialog to work on, so the user gets a
    // message and the dialog is not opened.
    const std::vector<int> skarmade = SkarmadeDelstrackor(dokument_.projekt());
    if (skarmade.empty()) {
        dialoger_.Meddelande("Projektet har ingen delsträcka med skärm. Välj en skärm för delsträckan på "
                             "sidan Delsträckor eller i tvärsektionen.");
        return;
    }
    // The targets start from the chosen set of guideline values.
    QPointer<QWidget> knapp = qobject_cast<QWidget*>(sender());
    SkarmdimensioneringDialog dialog(dokument_, skarmade, dokument_.riktvarden(), this);
    dialog.exec();
    tillbakaTill(knapp);
}

void Huvudfonster::tillbakaTill(QWidget* knapp) {
    // The focus goes back to the button that opened the dialog, where the
    // page still shows it (an edit made in the dialog hides the results).
    if (knapp && knapp->isVisible()) knapp->setFocus(Qt::OtherFocusReason);
    // Once more when the window manager has given the window back its
    // activation, which brings back the focus the window had before.
    QTimer::singleShot(0, knapp, [knapp] {
        // The button is the timer's context object, so the call falls away if the button is
        // deleted first. Its visibility is tested again, as the page may have changed in between.
        if (knapp && knapp->isVisible()) knapp->setFocus(Qt::OtherFocusReason);
    });
}

// Runs the calculation through the document and reports to the progress window, which is made the
// first time and then kept. The document calls the functions in visning; the window does not ask
// it for progress.
void Huvudfonster::Berakna() {
    if (!framsteg_) framsteg_ = new BerakningFonster(this);
    Framstegsvisning visning;
    visning.hojder = [this](int klara, int antal) { framsteg_->SattHojder(klara, antal); };
    visning.visa = [this] { framsteg_->Visa(); };
    visning.procent = [this](int p) { framsteg_->SattProcent(p); };
    visning.stang = [this] { framsteg_->Stang(); };
    // A study's calculations: which one runs, and "Avbryt".
    visning.utredning = [this](std::size_t klara, std::size_t antal, const QString& text) {
        framsteg_->SattUtredning(klara, antal, text);
    };
    // The flag lives on this function's stack. The progress window gets its address to set it, the
    // calculation gets it to read it, and the atomic type lets the two happen in different
    // threads. The progress window must let go of it before the return, which the call with
    // nullptr does.
    std::atomic<bool> avbryt{false};
    visning.avbryt = &avbryt;
    framsteg_->SattAvbryt(&avbryt);
    dokument_.Berakna(visning);
    framsteg_->SattAvbryt(nullptr);
    // Read after the calculation has come back, so the message reaches the status line when the
    // run is over.
    if (avbryt) SattStatus("Beräkningen av utredningen avbröts.");
    // 80 is the context byggResultatSida gives its page, so help asked for from the tabs is now
    // that of the results.
    SattHjalpKontext(pageControl_, 80);
    // The calculation button is disabled now; the focus goes to the results,
    // not to whatever control follows the button (the segment length, where
    // an arrow key would change the setting and hide the results again).
    if (dokument_.sida() == Dokument::Sida::Sammanstallning && dokument_.sammanstallningSynlig())
        sam_->setFocus(Qt::OtherFocusReason);
    else if (dokument_.resultatSynligt())
        res_->setFocus(Qt::OtherFocusReason);
}

// Made at the first report and then used again; the window is its parent and deletes it. Its
// status texts are connected here once, so this is the way to reach the object, not rapport_
// directly.
RapportUtskrift* Huvudfonster::rapport() {
    if (!rapport_) {
        rapport_ = new RapportUtskrift(dokument_, dialoger_, this);
        connect(rapport_, &RapportUtskrift::status, this, [this](const QString& t) {
            if (status_) SattStatus(t);
        });
    }
    return rapport_;
}

void Huvudfonster::testaKomplett() { dokument_.KorKomplett(true); }

// Brings the user to a field in one of the two input tables. The page comes forward before the
// table is asked to go to the cell, since a widget on a hidden page cannot take the focus.
void Huvudfonster::gaTill(const Falt& f) {
    const bool tag = f.tabell == Falt::Tabell::Tag;
    dokument_.VisaSida(tag ? Dokument::Sida::TagInfo : Dokument::Sida::Delstrackor);
    pageControl_->setCurrentIndex(tag ? SidaTag : SidaDel);
    if (tag)
        tagTabell_->GaTill(f.rad, f.kolumn);
    else
        delTabell_->GaTill(f.rad, f.kolumn);
}

// ---- Events ----------------------------------------------------------------

void Huvudfonster::closeEvent(QCloseEvent* e) {
    // A no from StangFraga keeps the window open. The place is stored when the window really
    // closes, while its geometry can still be read.
    if (dokument_.StangFraga()) {
        SparaFonsterplats(dokument_.installningar(), QStringLiteral("Huvudfonster"), this);
        e->accept();
    } else {
        e->ignore();
    }
}

void Huvudfonster::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    // Put off until the event loop runs again, when the window is on the screen. The event comes
    // each time the window is shown, so startklar_ limits the signal to the first time.
    QTimer::singleShot(0, this, [this] {
        dokument_.ForstaAktivering(argument_);
        info_->clearSelection();
        if (!startklar_) {
            startklar_ = true;
            emit startklar();
        }
    });
}

void Huvudfonster::dragEnterEvent(QDragEnterEvent* e) {
    if (projektUrl(e->mimeData(), nullptr)) e->acceptProposedAction();
}

void Huvudfonster::dropEvent(QDropEvent* e) {
    QString fil;
    // The content is tested again here, this time to get the path. A drop that is not a single
    // local file is left unaccepted.
    if (!projektUrl(e->mimeData(), &fil)) return;
    e->acceptProposedAction();
    // Opened once the drop has finished, so that its questions are free to show.
    QTimer::singleShot(0, this, [this, fil] { dokument_.HamtaFil(fil); });
}

// Installed on the application as well as on some widgets, so events for other windows' objects
// pass here too. Each branch therefore tests the object or the window before it acts. Returning
// true ends the event's way; the branches that just note something let it go on.
bool Huvudfonster::eventFilter(QObject* o, QEvent* e) {
    if ((e->type() == QEvent::KeyPress || e->type() == QEvent::ShortcutOverride) &&
        static_cast<QKeyEvent*>(e)->key() == Qt::Key_F1) {
        auto* w = qobject_cast<QWidget*>(o);
        QWidget* modal = QApplication::activeModalWidget();
        if (w && modal && w->window() == modal) {
            // Qt asks with ShortcutOverride before it looks for a shortcut. Accepting it makes the
            // key come as an ordinary KeyPress, and the help opens on that one, so it opens once
            // for each press.
            if (e->type() == QEvent::KeyPress) hjalp_->Visa(HjalpKontext(w));
            e->accept();
            return true;
        }
    }
    // The same two steps as for F1: the override is accepted so that no shortcut takes the key,
    // and the copying is done on the press itself.
    if (o == sam_ && (e->type() == QEvent::KeyPress || e->type() == QEvent::ShortcutOverride) &&
        static_cast<QKeyEvent*>(e)->matches(QKeySequence::Copy)) {
        // The whole summary, not the table view's current cell.
        if (e->type() == QEvent::KeyPress) kopieraSammanstallning();
        e->accept();
        return true;
    }
    if ((o == korrektion_ || o == inneniva_) && e->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
        // The right mouse button shows the dialog without changing the tick.
        if (o == korrektion_)
            oppnaFasadDialog();
        else
            oppnaInnenivaDialog();
        return true;
    }
    // A disabled button cannot be clicked, but the mouse moving onto it is still noticed and puts
    // the reason on the status line.
    if (o == berakning_ && e->type() == QEvent::Enter && !berakning_->isEnabled() && !visatSaknas_.isEmpty())
        SattStatus(visatSaknas_);
    // The flag is what the handler of the segment length passes on to the document.
    if (o == segment_) {
        if (e->type() == QEvent::FocusIn) spinnerFokus_ = true;
        if (e->type() == QEvent::FocusOut) spinnerFokus_ = false;
    }
    if (o == info_) {
        // Without a current row there is no text to fetch, and -1 must not be used as an index.
        if (e->type() == QEvent::FocusIn && info_->currentRow() >= 0)
            SattStatus(QString::fromUtf8(InfoStatus[info_->currentRow()]));
        // Opening an editor also takes the focus from the grid. The editor lies inside the grid,
        // so the selection stays then; it is cleared when the focus goes elsewhere or leaves the
        // program.
        if (e->type() == QEvent::FocusOut && !info_->isAncestorOf(QApplication::focusWidget()))
            info_->clearSelection();
    }
    return QMainWindow::eventFilter(o, e);
}

}  // namespace skenbrus
