/*
 * Shows the sets of guideline values and lets the user edit the own ones. The list has the
 * built-in sets first and then the own, and one row number addresses both: set and egen split it
 * at antalInbyggda. Edits go straight into egna_, the dialog's working copy, which the caller
 * reads through egna and fran. After a change to the sets fyllLista rebuilds the list and calls
 * visaSet, which rebuilds the right-hand side and ends with knappar to enable the commands that
 * apply. accept closes the dialog only when the own sets pass the check.
 */
#include "ui/RiktvardenDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QStringList>
#include <QVBoxLayout>
#include <algorithm>

#include "app/Dialogtjanst.h"
#include "app/Riktvardeslista.h"
#include "ui/HjalpKontext.h"

namespace skenbrus {

namespace {

// The same order as the table's header labels and as celler in visaSet; a change must be made in
// all three.
enum Kolumn { KolumnPlats = 0, KolumnStorhet = 1, KolumnGrans = 2 };

// The order of the choices in the combo boxes. The boxes carry the enum value as data, so the
// position is never used as the value.
const Plats Platser[] = {Plats::Fasad, Plats::Uteplats, Plats::Inomhus};
const Storhet Storheter[] = {Storhet::Ekv, Storhet::Max};

// A row added: the most common limit, at the facade.
const Riktvardesrad NyRad{Plats::Fasad, Storhet::Ekv, 60};

QString text(const std::string& s) { return QString::fromStdString(s); }

QString storhetText(Storhet s) { return s == Storhet::Ekv ? QStringLiteral("Ekv.") : QStringLiteral("Max."); }

int antalInbyggda() { return static_cast<int>(InbyggdaRiktvarden().size()); }

}  // namespace

QString RiktvardenDialog::PlatsText(Plats p) {
    switch (p) {
        case Plats::Fasad: return QStringLiteral("vid fasad");
        case Plats::Uteplats: return QStringLiteral("på uteplats");
        case Plats::Inomhus: return QStringLiteral("inomhus");
    }
    return {};
}

RiktvardenDialog::RiktvardenDialog(const std::vector<Riktvarden>& egna, const Riktvarden& vald, Dialogtjanst& d,
                                   QWidget* parent)
    : QDialog(parent), d_(d) {
    setObjectName("Form_Riktvarden");
    setWindowTitle("Riktvärden");
    SattHjalpKontext(this, 83);
    // The name each set has on opening is kept beside it, so that the caller can recognise a set
    // after it has been renamed.
    for (const Riktvarden& r : egna) egna_.push_back({r, r.namn});

    auto* lager = new QVBoxLayout(this);
    auto* sidvid = new QHBoxLayout;
    lager->addLayout(sidvid, 1);

    // The sets: built-in first, then the own ones.
    auto* vanster = new QVBoxLayout;
    auto* listEtikett = new QLabel("R&iktvärden:", this);
    lista_ = new QListWidget(this);
    lista_->setObjectName("Lista_Riktvarden");
    listEtikett->setBuddy(lista_);
    vanster->addWidget(listEtikett);
    vanster->addWidget(lista_, 1);
    auto* listKnappar = new QGridLayout;
    auto knapp = [this](const char* namn, const char* text, const char* tips) {
        auto* b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(namn);
        b->setToolTip(QString::fromUtf8(tips));
        // Otherwise Enter in the dialog could press one of these buttons instead of OK.
        b->setAutoDefault(false);
        return b;
    };
    ny_ = knapp("Button_Ny", "&Ny", "Lägg upp nya egna riktvärden");
    kopiera_ = knapp("Button_Kopiera", "&Kopiera", "Lägg upp egna riktvärden som en kopia av de valda");
    bytNamn_ = knapp("Button_BytNamn", "&Byt namn...", "Byt namn på de valda egna riktvärdena");
    taBort_ = knapp("Button_TaBort", "&Ta bort", "Ta bort de valda egna riktvärdena");
    listKnappar->addWidget(ny_, 0, 0);
    listKnappar->addWidget(kopiera_, 0, 1);
    listKnappar->addWidget(bytNamn_, 1, 0);
    listKnappar->addWidget(taBort_, 1, 1);
    vanster->addLayout(listKnappar);
    sidvid->addLayout(vanster, 0);

    // The selected set: its title, where its values come from, its rows.
    auto* hoger = new QVBoxLayout;
    rubrik_ = new QLabel(this);
    rubrik_->setObjectName("Label_Rubrik");
    QFont f = rubrik_->font();
    f.setBold(true);
    rubrik_->setFont(f);
    rubrik_->setWordWrap(true);
    kalla_ = new QLabel(this);
    kalla_->setObjectName("Label_Kalla");
    kalla_->setWordWrap(true);
    kalla_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    rader_ = new QTableWidget(0, 3, this);
    rader_->setObjectName("Tabell_Rader");
    rader_->setHorizontalHeaderLabels({"Plats", "Storhet", "Gräns (dBA)"});
    rader_->verticalHeader()->hide();
    rader_->setSelectionBehavior(QAbstractItemView::SelectRows);
    rader_->setSelectionMode(QAbstractItemView::SingleSelection);
    // The cells themselves are never edited: built-in values are plain text, and own values are
    // changed through the fields placed in the cells.
    rader_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    rader_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    rader_->horizontalHeader()->setStretchLastSection(true);
    hoger->addWidget(rubrik_);
    hoger->addWidget(kalla_);
    hoger->addWidget(rader_, 1);
    auto* radKnappar = new QHBoxLayout;
    laggTillRad_ = knapp("Button_LaggTillRad", "&Lägg till rad", "Lägg till en rad i de valda egna riktvärdena");
    taBortRad_ = knapp("Button_TaBortRad", "Ta bort &rad", "Ta bort den markerade raden");
    radKnappar->addWidget(laggTillRad_);
    radKnappar->addWidget(taBortRad_);
    radKnappar->addStretch();
    hoger->addLayout(radKnappar);
    sidvid->addLayout(hoger, 1);

    auto* knappar = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    knappar->button(QDialogButtonBox::Ok)->setText("OK");
    knappar->button(QDialogButtonBox::Ok)->setObjectName("Button_OK");
    knappar->button(QDialogButtonBox::Cancel)->setText("Avbryt");
    knappar->button(QDialogButtonBox::Cancel)->setObjectName("Button_Avbryt");
    connect(knappar, &QDialogButtonBox::accepted, this, &RiktvardenDialog::accept);
    connect(knappar, &QDialogButtonBox::rejected, this, &RiktvardenDialog::reject);
    lager->addWidget(knappar);

    // Clearing and filling the list also changes the current row. Without the flag visaSet would
    // run on a half-filled list.
    connect(lista_, &QListWidget::currentRowChanged, this, [this] {
        if (!fyller_) visaSet();
    });
    connect(ny_, &QPushButton::clicked, this, &RiktvardenDialog::nytt);
    connect(kopiera_, &QPushButton::clicked, this, &RiktvardenDialog::kopiera);
    connect(bytNamn_, &QPushButton::clicked, this, &RiktvardenDialog::bytNamn);
    connect(taBort_, &QPushButton::clicked, this, &RiktvardenDialog::taBort);
    connect(laggTillRad_, &QPushButton::clicked, this, &RiktvardenDialog::laggTillRad);
    connect(taBortRad_, &QPushButton::clicked, this, &RiktvardenDialog::taBortRad);
    // The qualified name means the method; knappar alone is the button box in this constructor.
    connect(rader_, &QTableWidget::currentCellChanged, this, &RiktvardenDialog::knappar);

    // Name and kind must both match, since an own set may bear the name of a built-in one. Without
    // a match the first set is selected.
    int start = 0;
    for (int i = 0; i < antalInbyggda() + static_cast<int>(egna_.size()); ++i)
        if (set(i)->namn == vald.namn && set(i)->inbyggd == vald.inbyggd) start = i;
    fyllLista(start);
    const int bredd = fontMetrics().horizontalAdvance(QStringLiteral("M")) * 34;
    lista_->setMinimumWidth(bredd);
    rader_->setMinimumWidth(bredd);
    rader_->setMinimumHeight(fontMetrics().height() * 12);
    lista_->setFocus();
}

const Riktvarden* RiktvardenDialog::set(int i) const {
    // currentRow is -1 when nothing is selected. With 3 built-in sets, row 2 is the last of them
    // and row 4 is egna_[1]. The pointer does not survive an insertion or removal in egna_.
    if (i < 0) return nullptr;
    if (i < antalInbyggda()) return &InbyggdaRiktvarden()[static_cast<std::size_t>(i)];
    const auto j = static_cast<std::size_t>(i - antalInbyggda());
    return j < egna_.size() ? &egna_[j].set : nullptr;
}

RiktvardenDialog::Egen* RiktvardenDialog::egen(int i) {
    // Null for a built-in set is what makes it read-only in the rest of the dialog. The test also
    // catches -1, as the number of built-in sets is at least 0.
    if (i < antalInbyggda()) return nullptr;
    const auto j = static_cast<std::size_t>(i - antalInbyggda());
    return j < egna_.size() ? &egna_[j] : nullptr;
}

int RiktvardenDialog::valdRad() const { return lista_->currentRow(); }

void RiktvardenDialog::fyllLista(int valj) {
    // Holds back the list's own signal during the rebuild, so visaSet runs once, at the end, even
    // if the row number is the same as before.
    fyller_ = true;
    lista_->clear();
    for (const Riktvarden& r : InbyggdaRiktvarden()) {
        auto* post = new QListWidgetItem(text(r.rubrik()) + " (inbyggda)", lista_);
        post->setToolTip(text(r.kalla));
    }
    for (const Egen& e : egna_)
        new QListWidgetItem(e.set.namn.empty() ? QStringLiteral("(utan namn)") : text(e.set.namn), lista_);
    // Callers may pass a row past the end. After the last of 6 sets is removed, valj is 5 and the
    // new last row, 4, is selected.
    lista_->setCurrentRow(std::clamp(valj, 0, lista_->count() - 1));
    fyller_ = false;
    visaSet();
}

void RiktvardenDialog::visaSet() {
    const int i = valdRad();
    const Riktvarden* r = set(i);
    Egen* e = egen(i);
    // The fields of the rows shown before go later: their names go now.
    for (QWidget* w : rader_->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->property("rad").isValid()) w->setObjectName(QString());
    rader_->clearContents();
    // The current cell disappears with the rows, so callers that want a row current must set it
    // after visaSet.
    rader_->setRowCount(0);
    if (!r) {
        rubrik_->clear();
        kalla_->clear();
        // Also needed here, or the buttons would stay as they were for the set shown before.
        knappar();
        return;
    }
    rubrik_->setText(r->inbyggd ? text(r->rubrik()) : text(r->namn));
    if (r->inbyggd) {
        QString k = "Inbyggda riktvärden (" + text(r->namn) + "), kan inte ändras. Källa: " + text(r->kalla) + ".";
        kalla_->setText(k);
        QStringList villkor;
        for (const std::string& v : r->villkor) villkor << text(v);
        // The conditions are shown as a tooltip, with an empty line between them.
        kalla_->setToolTip(villkor.join("\n\n"));
    } else {
        kalla_->setText("Egna riktvärden.");
        // Cleared, so that the conditions of a built-in set shown earlier do not remain.
        kalla_->setToolTip({});
    }
    // The rows must exist before items and fields can be placed in them.
    rader_->setRowCount(static_cast<int>(r->rader.size()));
    for (int rad = 0; rad < rader_->rowCount(); ++rad) {
        const Riktvardesrad& rr = r->rader[static_cast<std::size_t>(rad)];
        if (!e) {
            // Built in: the values as text, nothing to edit.
            const QString celler[3] = {PlatsText(rr.plats), storhetText(rr.storhet), QString::number(rr.grans)};
            for (int k = 0; k < 3; ++k) {
                auto* c = new QTableWidgetItem(celler[k]);
                // Without the editable flag, though the row can still be selected and its text
                // read.
                c->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
                rader_->setItem(rad, k, c);
            }
            continue;
        }
        // Marks a field with its row and column. eventFilter reads them when the field takes the
        // focus, and visaSet uses the mark to find the old fields. The table owns the field once
        // it is set in the cell.
        auto markera = [&](QWidget* w, int kolumn) {
            w->setProperty("rad", rad);
            w->setProperty("kolumn", kolumn);
            w->installEventFilter(this);
            rader_->setCellWidget(rad, kolumn, w);
        };
        auto* plats = new QComboBox;
        plats->setObjectName(QString("Plats_%1").arg(rad + 1));
        for (Plats p : Platser) plats->addItem(PlatsText(p), static_cast<int>(p));
        // Set before the signal is connected, so that filling in the value is not taken for an
        // edit.
        plats->setCurrentIndex(plats->findData(static_cast<int>(rr.plats)));
        markera(plats, KolumnPlats);
        // The set is looked up again at each change instead of keeping a pointer, because egna_
        // may have moved its elements since the row was built. The row is checked too, as it may
        // have been removed.
        connect(plats, &QComboBox::currentIndexChanged, this, [this, rad, plats] {
            if (Egen* ee = egen(valdRad()); ee && rad < static_cast<int>(ee->set.rader.size()))
                ee->set.rader[static_cast<std::size_t>(rad)].plats = static_cast<Plats>(plats->currentData().toInt());
        });
        auto* storhet = new QComboBox;
        storhet->setObjectName(QString("Storhet_%1").arg(rad + 1));
        for (Storhet s : Storheter) storhet->addItem(storhetText(s), static_cast<int>(s));
        storhet->setCurrentIndex(storhet->findData(static_cast<int>(rr.storhet)));
        markera(storhet, KolumnStorhet);
        connect(storhet, &QComboBox::currentIndexChanged, this, [this, rad, storhet] {
            if (Egen* ee = egen(valdRad()); ee && rad < static_cast<int>(ee->set.rader.size()))
                ee->set.rader[static_cast<std::size_t>(rad)].storhet =
                    static_cast<Storhet>(storhet->currentData().toInt());
        });
        auto* grans = new QSpinBox;
        grans->setObjectName(QString("Grans_%1").arg(rad + 1));
        // The range goes first: a new spin box stops at 99 and would cut a higher value.
        grans->setRange(RiktvardeMin, RiktvardeMax);
        grans->setValue(rr.grans);
        markera(grans, KolumnGrans);
        connect(grans, &QSpinBox::valueChanged, this, [this, rad](int v) {
            if (Egen* ee = egen(valdRad()); ee && rad < static_cast<int>(ee->set.rader.size()))
                ee->set.rader[static_cast<std::size_t>(rad)].grans = v;
        });
    }
    rader_->resizeRowsToContents();
    // Comes after the rows are built, since the button for removing a row depends on the row
    // count.
    knappar();
}

void RiktvardenDialog::knappar() {
    // An own set can be changed in every way. A built-in one can only be copied, which is how the
    // user gets an editable version of it.
    const bool eget = egen(valdRad()) != nullptr;
    kopiera_->setEnabled(set(valdRad()) != nullptr);
    bytNamn_->setEnabled(eget);
    taBort_->setEnabled(eget);
    laggTillRad_->setEnabled(eget);
    // A set without rows, or a table without a current row, gives nothing to remove; currentRow is
    // then -1.
    taBortRad_->setEnabled(eget && rader_->currentRow() >= 0 && rader_->currentRow() < rader_->rowCount());
}

bool RiktvardenDialog::eventFilter(QObject* o, QEvent* e) {
    // A field of a row taking the focus makes its row the current one (for
    // "Ta bort rad").
    if (e->type() == QEvent::FocusIn && o->property("rad").isValid())
        rader_->setCurrentCell(o->property("rad").toInt(), o->property("kolumn").toInt());
    // The event is passed on, so the field still takes the focus as usual.
    return QDialog::eventFilter(o, e);
}

void RiktvardenDialog::nytt() {
    const auto namn = d_.Inmatning("Nya riktvärden", "Namn på de nya riktvärdena:", QString());
    // Only a cancel stops here. An empty name goes through, and names are checked together with
    // the rest in accept.
    if (!namn) return;
    Riktvarden r;
    r.namn = namn->trimmed().toStdString();
    r.rader = {NyRad};
    // An empty fran marks a set that did not exist when the dialog opened.
    egna_.push_back({r, std::string()});
    // The list has not been rebuilt yet, so its old count is the row the new set will get: with 5
    // sets listed the new one lands on row 5.
    fyllLista(lista_->count());
    rader_->setFocus();
}

void RiktvardenDialog::kopiera() {
    const Riktvarden* fran = set(valdRad());
    if (!fran) return;
    const auto namn =
        d_.Inmatning("Kopiera riktvärden", "Namn på kopian:", text(fran->namn) + " (kopia)");
    if (!namn) return;
    // Only the rows go with it: an own set has no title, source or conditions.
    Riktvarden r;
    r.namn = namn->trimmed().toStdString();
    // fran may point into egna_, so everything is read from it before push_back, which can move
    // the sets.
    r.rader = fran->rader;
    egna_.push_back({r, std::string()});
    fyllLista(lista_->count());
    rader_->setFocus();
}

void RiktvardenDialog::bytNamn() {
    Egen* e = egen(valdRad());
    if (!e) return;
    const auto namn = d_.Inmatning("Byt namn på riktvärden", "Riktvärdenas nya namn:", text(e->set.namn));
    if (!namn) return;
    // fran keeps the name from the opening, so the caller can connect the new name with the old
    // one.
    e->set.namn = namn->trimmed().toStdString();
    // Renaming does not change the order, so the same row is selected again.
    fyllLista(valdRad());
}

void RiktvardenDialog::taBort() {
    const int i = valdRad();
    Egen* e = egen(i);
    if (!e) return;
    if (d_.FragaJaNej("Vill du ta bort riktvärdena " + text(e->set.namn) + "?") != Dialogtjanst::Svar::Ja) return;
    // The list row is turned into an index in egna_ by taking off the built-in sets. The pointer
    // from egen must not be used after this.
    egna_.erase(egna_.begin() + (i - antalInbyggda()));
    // The next set has moved up to the same row and becomes the selected one.
    fyllLista(i);
}

void RiktvardenDialog::laggTillRad() {
    Egen* e = egen(valdRad());
    if (!e) return;
    e->set.rader.push_back(NyRad);
    // Rebuilds all the rows, so the new one has to be made current afterwards.
    visaSet();
    const int rad = rader_->rowCount() - 1;
    rader_->setCurrentCell(rad, KolumnPlats);
    // The focus goes to the first field, ready for the user to change the row.
    if (QWidget* w = rader_->cellWidget(rad, KolumnPlats)) w->setFocus();
}

void RiktvardenDialog::taBortRad() {
    Egen* e = egen(valdRad());
    const int rad = rader_->currentRow();
    if (!e || rad < 0 || rad >= static_cast<int>(e->set.rader.size())) return;
    e->set.rader.erase(e->set.rader.begin() + rad);
    visaSet();
    // Removing row 2 of three leaves two rows and selects min(2, 1) = 1. Removing the only row
    // gives -1.
    const int kvar = std::min(rad, rader_->rowCount() - 1);
    if (kvar >= 0) {
        rader_->setCurrentCell(kvar, KolumnPlats);
        if (QWidget* w = rader_->cellWidget(kvar, KolumnPlats)) w->setFocus();
    } else {
        // With no rows left the button just pressed is disabled, so the focus moves to the one
        // that can add a row.
        laggTillRad_->setFocus();
    }
}

std::vector<Riktvarden> RiktvardenDialog::egna() const {
    std::vector<Riktvarden> v;
    for (const Egen& e : egna_) v.push_back(e.set);
    return v;
}

// In the same order as egna, so that equal indexes concern the same set.
std::vector<std::string> RiktvardenDialog::fran() const {
    std::vector<std::string> v;
    for (const Egen& e : egna_) v.push_back(e.fran);
    return v;
}

void RiktvardenDialog::accept() {
    // Names given in the dialog are trimmed already; this also covers those that came in through
    // the constructor.
    for (Egen& e : egna_) e.set.namn = text(e.set.namn).trimmed().toStdString();
    if (const auto vagran = KontrolleraEgnaRiktvarden(egna())) {
        d_.Meddelande(vagran->text);
        // vilken counts the own sets, so the built-in ones are added to get the row. The faulty
        // set is then selected, and the dialog stays open with all edits kept.
        fyllLista(antalInbyggda() + static_cast<int>(vagran->vilken));
        lista_->setFocus();
        return;
    }
    QDialog::accept();
}

}  // namespace skenbrus
