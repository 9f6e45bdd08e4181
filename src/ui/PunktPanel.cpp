/*
 * Shows the points of a Utredning in a list, with its name in a field above, and turns the user's
 * commands into calls on the document. The document holds the data and the chosen point; its
 * andrat signal leads to Uppdatera, which brings the selection, the name and the enabled commands
 * in line. Context menu, keys and buttons share the same QAction objects, so a command is handled,
 * enabled and disabled in one place. The flags uppdaterar_ and sparar_ keep the panel from
 * reacting to changes it has started itself.
 */
#include "ui/PunktPanel.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/Dokument.h"
#include "app/PunktModell.h"
#include "core/Utredning.h"

namespace skenbrus {

PunktPanel::PunktPanel(Dokument& dokument, QWidget* parent)
    : QGroupBox("Punkter", parent), dok_(dokument), modell_(new PunktModell(dokument, this)) {
    setObjectName("Panel_Punkter");
    auto* l = new QVBoxLayout(this);

    auto* namnRad = new QHBoxLayout;
    auto* etikett = new QLabel("&Utredning:", this);
    namn_ = new QLineEdit(this);
    namn_->setObjectName("Edit_Utredning");
    namn_->setPlaceholderText("Utredningens namn");
    namn_->setToolTip("Utredningens namn, till exempel fastighetens");
    etikett->setBuddy(namn_);
    namnRad->addWidget(etikett);
    namnRad->addWidget(namn_, 1);
    l->addLayout(namnRad);

    lista_ = new QListView(this);
    lista_->setObjectName("List_Punkter");
    lista_->setModel(modell_);
    lista_->setSelectionMode(QAbstractItemView::SingleSelection);
    lista_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lista_->setContextMenuPolicy(Qt::ActionsContextMenu);
    // A long name goes on over more lines rather than out of sight.
    lista_->setWordWrap(true);
    lista_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Small enough to leave the pages their room; the names are in the tooltips.
    lista_->setMinimumSize(120, 3 * lista_->fontMetrics().height());
    l->addWidget(lista_, 1);

    // The commands: the list's context menu and keys, and the buttons.
    auto atgard = [this](const QString& text, const QString& tips, const QKeySequence& tangent = {}) {
        auto* a = new QAction(text, lista_);
        a->setToolTip(tips);
        if (!tangent.isEmpty()) {
            a->setShortcut(tangent);
            // The key works only while the list has the focus. With a wider context, Delete or
            // Insert could act on a point while the user is editing text elsewhere in the window.
            a->setShortcutContext(Qt::WidgetShortcut);
        }
        lista_->addAction(a);
        return a;
    };
    ny_ = atgard("&Ny punkt", "Lägg till en ny punkt med ett nytt projekt", QKeySequence(Qt::Key_Insert));
    hamta_ = atgard("&Hämta punkt från fil...", "Lägg till en punkt från en projektfil");
    kopiera_ = atgard("&Kopiera", "Lägg till en kopia av den valda punkten");
    bytNamn_ = atgard("&Byt namn...", "Byt namn på den valda punkten", QKeySequence(Qt::Key_F2));
    taBort_ = atgard("&Ta bort", "Ta bort den valda punkten", QKeySequence(Qt::Key_Delete));
    upp_ = atgard("Flytta &upp", "Flytta den valda punkten ett steg upp (Ctrl+Upp)", QKeySequence(Qt::CTRL | Qt::Key_Up));
    ned_ = atgard("Flytta &ned", "Flytta den valda punkten ett steg ned (Ctrl+Ned)", QKeySequence(Qt::CTRL | Qt::Key_Down));

    // The buttons' letters are taken by nothing else of the window, on any
    // page; the moves are Ctrl+Up and Ctrl+Down in the list.
    auto* knappar = new QGridLayout;
    // rad and kolumn give the cell in the grid, bredd the number of columns the button covers;
    // fetching from a file takes the whole of row 1.
    const struct {
        QAction* atgard;
        const char* namn;
        const char* text;
        int rad, kolumn, bredd;
    } lista[] = {
        {ny_, "Button_NyPunkt", "N&y punkt", 0, 0, 1},
        {kopiera_, "Button_KopieraPunkt", "Ko&piera", 0, 1, 1},
        {hamta_, "Button_HamtaPunkt", "Hämta punkt från &fil...", 1, 0, 2},
        {bytNamn_, "Button_BytNamnPunkt", "Byt na&mn...", 2, 0, 1},
        {taBort_, "Button_TaBortPunkt", "Ta b&ort", 2, 1, 1},
        {upp_, "Button_FlyttaUpp", "Flytta upp", 3, 0, 1},
        {ned_, "Button_FlyttaNed", "Flytta ned", 3, 1, 1},
    };
    for (const auto& k : lista) {
        auto* b = new QPushButton(QString::fromUtf8(k.text), this);
        b->setObjectName(k.namn);
        b->setToolTip(k.atgard->toolTip());
        connect(b, &QPushButton::clicked, k.atgard, &QAction::trigger);
        // enabledChanged comes only when the state changes. Actions and buttons both start
        // enabled, so they agree as long as this is connected before the first call of Uppdatera.
        connect(k.atgard, &QAction::enabledChanged, b, &QPushButton::setEnabled);
        knappar->addWidget(b, k.rad, k.kolumn, 1, k.bredd);
    }
    l->addLayout(knappar);

    connect(ny_, &QAction::triggered, this, [this] { dok_.NyPunkt(); });
    connect(hamta_, &QAction::triggered, this, [this] { dok_.HamtaPunkt(); });
    // The chosen point is asked for when the command runs, as it may have changed since the
    // connection was made.
    connect(kopiera_, &QAction::triggered, this, [this] { dok_.KopieraPunkt(dok_.valdPunkt()); });
    connect(bytNamn_, &QAction::triggered, this, &PunktPanel::bytNamn);
    connect(taBort_, &QAction::triggered, this, &PunktPanel::taBort);
    connect(upp_, &QAction::triggered, this, [this] { flytta(-1); });
    connect(ned_, &QAction::triggered, this, [this] { flytta(1); });

    // Connected after setModel, which gives the view a new selection model. Follows both mouse and
    // arrow keys. Moves made by Uppdatera and an invalid index, meaning no current row, are
    // ignored, and a row the document already has as its choice is not sent again.
    connect(lista_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& nu) {
        if (uppdaterar_ || !nu.isValid()) return;
        const auto rad = static_cast<std::size_t>(nu.row());
        if (rad != dok_.valdPunkt()) dok_.ValjPunkt(rad);
    });
    connect(namn_, &QLineEdit::editingFinished, this, &PunktPanel::sparaNamn);
    // A project command (save) takes the name being typed first.
    connect(&dok_, &Dokument::slutforRedigering, this, [this] {
        // A command given by key can leave the focus in the field, and then editingFinished has
        // not come. Without the focus, the signal has already saved the name.
        if (namn_->hasFocus()) sparaNamn();
    });
    connect(&dok_, &Dokument::andrat, this, &PunktPanel::Uppdatera);
    Uppdatera();
}

void PunktPanel::Uppdatera() {
    // Raised while the current row is moved, so that the currentChanged handler does not send the
    // choice back to the document. An early return added below would leave it raised, and the list
    // would no longer answer the user.
    uppdaterar_ = true;
    const Utredning& u = dok_.utredning();
    const std::size_t antal = u.punkter.size();
    const std::size_t vald = dok_.valdPunkt();
    if (vald < antal) {
        const QModelIndex i = modell_->index(static_cast<int>(vald));
        if (lista_->currentIndex() != i)
            lista_->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect);
        lista_->scrollTo(i);
    }
    // A name being typed is left alone; otherwise a change elsewhere in the document would wipe it
    // out.
    if (!namn_->hasFocus()) namn_->setText(QString::fromStdString(u.namn));
    kopiera_->setEnabled(vald < antal);
    bytNamn_->setEnabled(vald < antal);
    // One point has to remain, so removal needs at least two.
    taBort_->setEnabled(antal > 1);
    upp_->setEnabled(vald > 0 && vald < antal);
    // Written as vald + 1 because the counts are unsigned: antal - 1 would wrap round to a huge
    // number for an empty list. With three points, row 1 can move down (2 < 3) but row 2 cannot (3
    // < 3 is false).
    ned_->setEnabled(vald + 1 < antal);
    uppdaterar_ = false;
}

void PunktPanel::sparaNamn() {
    // The document's edit asks for edits in progress to end first: this one
    // is already on its way.
    if (sparar_) return;
    const QString namn = namn_->text().trimmed();
    // Leaving the field without a change, or with only spaces added around the name, makes no edit
    // in the document.
    if (namn == QString::fromStdString(dok_.utredning().namn)) return;
    sparar_ = true;
    // When the document refuses the name, the field goes back to the stored one.
    if (!dok_.BytNamnUtredning(namn)) namn_->setText(QString::fromStdString(dok_.utredning().namn));
    sparar_ = false;
}

void PunktPanel::bytNamn() {
    const std::size_t i = dok_.valdPunkt();
    if (i >= dok_.utredning().punkter.size()) return;
    const QString nu = QString::fromStdString(PunktNamn(dok_.utredning(), i));
    // Cancelling gives no value and OK on the unchanged name gives nu again; neither reaches the
    // document.
    const auto namn = dok_.dialoger().Inmatning("Byt namn på punkt", "Punktens nya namn:", nu);
    if (namn && namn->trimmed() != nu) dok_.BytNamnPunkt(i, namn->trimmed());
}

void PunktPanel::taBort() {
    const std::size_t i = dok_.valdPunkt();
    // The same limits as for the enabled state in Uppdatera, tested again before the name is
    // looked up and the question asked.
    if (dok_.utredning().punkter.size() < 2 || i >= dok_.utredning().punkter.size()) return;
    const QString namn = QString::fromStdString(PunktNamn(dok_.utredning(), i));
    // Anything but an explicit yes keeps the point.
    if (dok_.dialoger().FragaJaNej("Vill du ta bort punkten " + namn + "?") == Dialogtjanst::Svar::Ja)
        dok_.TaBortPunkt(i);
}

void PunktPanel::flytta(int steg) {
    const std::size_t i = dok_.valdPunkt();
    const std::size_t antal = dok_.utredning().punkter.size();
    // Stops at both ends of the list: up from row 0, where the unsigned i - 1 would wrap round,
    // and down from the last row, for example i = 3 of 4. Only the sign of steg counts; the move
    // is one row whatever its size.
    if (steg < 0 ? i == 0 : i + 1 >= antal) return;
    dok_.FlyttaPunkt(i, steg < 0 ? i - 1 : i + 1);
}

}  // namespace skenbrus
