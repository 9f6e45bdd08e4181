/*
 * Scans a range of screen crest heights against level targets and offers the height that meets
 * them for use in the project. Berakna turns the fields into a checked request and runs
 * Dimensionera on a thread of its own, with copies of the project and the request. That thread
 * never touches a widget: progress and result are queued to the window's thread, where
 * skanningKlar fills the model behind the table and the plot. kors_ tells that a scan is running
 * and stopp_ asks it to end; the thread must be joined before it is replaced or the dialog goes.
 * Editing an input while no scan runs empties the answer, so Anvand works from a result that
 * matches the fields.
 */
#include "ui/SkarmdimensioneringDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "app/Dialogtjanst.h"
#include "app/Dokument.h"
#include "app/SkarmhojdModell.h"
#include "app/Talformat.h"
#include "core/Vardekontroll.h"
#include "engine/Hojder.h"
#include "report/Skarmdiagram.h"
#include "ui/Fonsterplats.h"
#include "ui/HjalpKontext.h"

namespace skenbrus {

namespace {

const char* const ListFelText =
    "Höjderna ska vara tal i meter åtskilda med semikolon, till exempel 1,5; 4,5; 7,5.";

// The plot of the scan shown in the table.
class SkarmDiagramVy : public QWidget {
public:
    // Holds the model by reference and does not listen to its signals, so the dialog has to call
    // update() whenever the model's content changes.
    SkarmDiagramVy(const SkarmhojdModell& modell, QWidget* parent) : QWidget(parent), modell_(modell) {
        setObjectName("Diagram_Skarm");
        setMinimumSize(320, 200);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter m(this);
        // The white ground is painted before the test for rows, so an emptied model wipes the old
        // plot.
        m.fillRect(rect(), Qt::white);
        m.setPen(Qt::black);
        if (modell_.rowCount() == 0) return;
        RitaSkarmDiagram(m, QRectF(rect()).adjusted(8, 6, -8, -6), modell_.skanning(), DecimalTecken());
    }

private:
    const SkarmhojdModell& modell_;
};

// Gives the number alone, with the user's decimal sign; callers add the unit.
QString meter(double h) { return QString::fromStdString(HojdText(h, DecimalTecken())); }

}  // namespace

// Lists the numbers, counted from 1, of the segments that have a screen. The count is clamped to
// 0–8, so a stray count of 12 reads no further than segment 8. With three segments of screen types
// 0, 1 and 2 the result is 2 and 3.
std::vector<int> SkarmadeDelstrackor(const ProjektRec& p) {
    std::vector<int> s;
    for (int d = 1; d <= std::clamp(p.AntalDelstrackor, 0, 8); ++d)
        if (p.SkarmTyp[d] > 0) s.push_back(d);
    return s;
}

// Builds the window and fills in proposals: the segments in valda are ticked and the targets come
// from the guideline values, if any. No scan starts here; that waits for Berakna.
SkarmdimensioneringDialog::SkarmdimensioneringDialog(Dokument& dokument, const std::vector<int>& valda,
                                                     const std::optional<Riktvarden>& riktvarden, QWidget* parent)
    : QDialog(parent), dok_(dokument), dialoger_(dokument.dialoger()) {
    setObjectName("Form_Skarmdimensionering");
    setWindowTitle("Dimensionera skärm");
    SattHjalpKontext(this, 211);
    const ProjektRec& p = dok_.projekt();
    modell_ = new SkarmhojdModell(this);

    // What is scanned: the segments, the targets, the crest heights and the
    // receiver heights, one above the other at the left.
    auto* vanster = new QVBoxLayout;
    auto* skarmar = new QGroupBox("Delsträckor med skärm", this);
    auto* sl = new QVBoxLayout(skarmar);
    for (const int s : SkarmadeDelstrackor(p)) {
        auto* c = new QCheckBox(QString("Delsträcka %1 (spår %2:%3, krön %4 m)")
                                    .arg(s)
                                    .arg(p.Spar[s])
                                    .arg(p.Ordning[s])
                                    .arg(meter(p.SkarmKronHojd[s])),
                                skarmar);
        c->setObjectName(QString("CheckBox_Delstracka%1").arg(s));
        c->setChecked(std::find(valda.begin(), valda.end(), s) != valda.end());
        // Connected after setChecked on purpose: the first ticking would otherwise call tom(),
        // which uses svar_ before it is made.
        connect(c, &QCheckBox::toggled, this, [this] { tom(); });
        sl->addWidget(c);
        delstrackor_.push_back({s, c});
    }
    if (delstrackor_.empty()) sl->addWidget(new QLabel("Projektet har ingen delsträcka med skärm.", skarmar));
    vanster->addWidget(skarmar);

    auto falt = [this](const char* namn, const QString& text, QWidget* foralder) {
        auto* f = new QLineEdit(text, foralder);
        f->setObjectName(namn);
        f->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        f->setMaximumWidth(fontMetrics().horizontalAdvance("00000,00") + 16);
        // textEdited comes only from the user's typing, so text set by code does not empty the
        // answer.
        connect(f, &QLineEdit::textEdited, this, [this] { tom(); });
        return f;
    };
    auto rad = [](QFormLayout* form, const char* etikett, QLineEdit* f, const char* enhet) {
        auto* l = new QLabel(QString::fromUtf8(etikett), f->parentWidget());
        // The form row gets a layout and not the field itself, so the label's shortcut letter
        // needs its buddy set by hand.
        l->setBuddy(f);
        auto* h = new QHBoxLayout;
        h->addWidget(f);
        h->addWidget(new QLabel(enhet, f->parentWidget()));
        h->addStretch();
        form->addRow(l, h);
    };
    const SkarmMal forslag = SkarmMalFran(riktvarden);
    auto* mal = new QGroupBox("Mål (frifältsvärden)", this);
    auto* ml = new QFormLayout(mal);
    // A target missing from the proposal leaves the field empty, since 0 would be read as a target
    // of 0 dBA.
    malEkv_ = falt("Edit_MalEkv", forslag.ekv ? QString::number(*forslag.ekv) : QString(), mal);
    malMax_ = falt("Edit_MalMax", forslag.max ? QString::number(*forslag.max) : QString(), mal);
    malEkv_->setToolTip("Ekvivalent nivå i hela dBA; tomt: inget mål");
    malMax_->setToolTip("Maximal nivå i hela dBA; tomt: inget mål");
    rad(ml, "&Ekv. högst", malEkv_, "dBA");
    rad(ml, "&Max. högst", malMax_, "dBA");
    vanster->addWidget(mal);

    auto* hojder = new QGroupBox("Skärmhöjder över marken", this);
    auto* hl = new QFormLayout(hojder);
    lagst_ = falt("Edit_Lagst", RedigerbartTal(0, 1), hojder);
    hogst_ = falt("Edit_Hogst", RedigerbartTal(6, 1), hojder);
    steg_ = falt("Edit_Steg", RedigerbartTal(0.1, 1), hojder);
    rad(hl, "&Lägst", lagst_, "m");
    rad(hl, "&Högst", hogst_, "m");
    rad(hl, "S&teg", steg_, "m");
    vanster->addWidget(hojder);

    auto* mottagare = new QGroupBox("Mottagarhöjder", this);
    auto* mol = new QVBoxLayout(mottagare);
    // The point's floors, or its own height.
    const std::vector<double>& lista = dok_.mottagarHojder();
    hojder_ = new QLineEdit(lista.empty() ? HojdListText({static_cast<double>(p.MottagarHojd[1])}) : HojdListText(lista),
                            mottagare);
    hojder_->setObjectName("Edit_Hojder");
    hojder_->setPlaceholderText("1,5; 4,5; 7,5");
    connect(hojder_, &QLineEdit::textEdited, this, [this] { tom(); });
    auto* hojdEtikett = new QLabel("H&öjder över marken (m), åtskilda med semikolon:", mottagare);
    hojdEtikett->setBuddy(hojder_);
    hojdEtikett->setWordWrap(true);
    mol->addWidget(hojdEtikett);
    mol->addWidget(hojder_);
    vanster->addWidget(mottagare);

    auto* korning = new QHBoxLayout;
    berakna_ = new QPushButton("&Beräkna", this);
    berakna_->setObjectName("Button_Berakna");
    berakna_->setToolTip("Beräkna nivåerna vid varje skärmhöjd och mottagarhöjd");
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter in a field could
    // then start a scan.
    berakna_->setAutoDefault(false);
    avbryt_ = new QPushButton("A&vbryt", this);
    avbryt_->setObjectName("Button_Avbryt");
    avbryt_->setAutoDefault(false);
    korning->addWidget(berakna_);
    korning->addWidget(avbryt_);
    korning->addStretch();
    vanster->addLayout(korning);
    framsteg_ = new QProgressBar(this);
    framsteg_->setObjectName("Progress_Skarm");
    framsteg_->setFormat("%v av %m skärmhöjder");
    framsteg_->setTextVisible(true);
    vanster->addWidget(framsteg_);
    vanster->addStretch();
    connect(berakna_, &QPushButton::clicked, this, [this] { Berakna(); });
    connect(avbryt_, &QPushButton::clicked, this, &SkarmdimensioneringDialog::Avbryt);

    // The answer, the table and the plot at the right.
    auto* hoger = new QVBoxLayout;
    svar_ = new QLabel(this);
    svar_->setObjectName("Label_Svar");
    svar_->setWordWrap(true);
    QFont fet = svar_->font();
    fet.setBold(true);
    svar_->setFont(fet);
    // Room for two lines of the bold font, so that a longer answer does not shift the table below
    // it.
    svar_->setMinimumHeight(2 * svar_->fontMetrics().lineSpacing() + 4);
    svar_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    svar_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    hoger->addWidget(svar_);
    auto* delning = new QSplitter(Qt::Vertical, this);
    delning->setObjectName("Splitter_Skarm");
    delning->setChildrenCollapsible(false);
    tabell_ = new QTableView(delning);
    tabell_->setObjectName("Table_Skarm");
    tabell_->setModel(modell_);
    tabell_->verticalHeader()->hide();
    tabell_->setSelectionBehavior(QAbstractItemView::SelectRows);
    tabell_->setSelectionMode(QAbstractItemView::SingleSelection);
    tabell_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tabell_->setMinimumSize(360, 140);
    tabell_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Rows one line high: many crest heights in view.
    tabell_->verticalHeader()->setDefaultSectionSize(tabell_->fontMetrics().height() + 6);
    diagram_ = new SkarmDiagramVy(*modell_, delning);
    delning->addWidget(tabell_);
    delning->addWidget(diagram_);
    delning->setStretchFactor(0, 1);
    delning->setStretchFactor(1, 1);
    hoger->addWidget(delning, 1);

    auto* sidvid = new QHBoxLayout;
    sidvid->addLayout(vanster, 0);
    sidvid->addLayout(hoger, 1);

    auto* knappar = new QDialogButtonBox(this);
    anvand_ = knappar->addButton("&Använd", QDialogButtonBox::AcceptRole);
    anvand_->setObjectName("Button_Anvand");
    anvand_->setToolTip("Ge skärmarna på de beräknade delsträckorna den lägsta höjd som når målet");
    anvand_->setAutoDefault(false);
    QPushButton* stang = knappar->addButton("&Stäng", QDialogButtonBox::RejectRole);
    stang->setObjectName("Button_Stang");
    stang->setAutoDefault(false);
    connect(anvand_, &QPushButton::clicked, this, &SkarmdimensioneringDialog::Anvand);
    connect(stang, &QPushButton::clicked, this, &SkarmdimensioneringDialog::reject);

    auto* lager = new QVBoxLayout(this);
    lager->addLayout(sidvid, 1);
    lager->addWidget(knappar);

    // A range of 0 to 0 would turn the bar into a busy indicator; 0 to 1 keeps it still until
    // Berakna sets the real count.
    framsteg_->setRange(0, 1);
    framsteg_->setValue(0);
    framsteg_->hide();
    // Needs the model and all three buttons, so it comes after they are made.
    uppdateraKnappar();
    resize(std::max(sizeHint().width(), 1000), std::max(sizeHint().height(), 640));
    PassaInomSkarm(this);
}

// The thread uses this object, and destroying a std::thread that is still joinable ends the
// program, so it is stopped and joined first.
SkarmdimensioneringDialog::~SkarmdimensioneringDialog() { stoppa(); }

// Asks the scan to stop and waits for its thread, which blocks the window until Dimensionera
// returns. The wait cannot lock up on the messages to this window, since the thread queues them
// and does not wait for an answer. Does nothing more than set the flag when no thread is left to
// join.
void SkarmdimensioneringDialog::stoppa() {
    stopp_ = true;
    if (trad_.joinable()) trad_.join();
}

// Sets the buttons from kors_ and the scan in the model, so it must be called after either
// changes.
void SkarmdimensioneringDialog::uppdateraKnappar() {
    berakna_->setEnabled(!kors_);
    avbryt_->setEnabled(kors_);
    const Skarmdimensionering& d = modell_->skanning();
    const bool svar = !kors_ && d.kravd.has_value();
    anvand_->setEnabled(svar);
    // kravd is an index into rader, not a height: a value of 2 puts the crest height of the third
    // row on the button.
    anvand_->setText(svar ? "&Använd " + meter(d.rader[*d.kravd].skarmHojd) + " m" : QString("&Använd"));
}

void SkarmdimensioneringDialog::tom() {
    // What the dialog shows no longer matches the answer.
    if (kors_ || modell_->rowCount() == 0) {
        // With no rows there may still be a message, such as that of a stopped scan, and it goes
        // too. During a scan the text that tells of it stays.
        if (!kors_) svar_->clear();
        return;
    }
    modell_->Tom();
    svar_->clear();
    diagram_->update();
    uppdateraKnappar();
}

// Returns true once the scan has started, not when it is done; false means that one is already
// running or that an input was refused. Checks run from cheap to complete: each field first, with
// focus set on the one at fault, then the request as a whole.
bool SkarmdimensioneringDialog::Berakna() {
    if (kors_) return false;
    tom();
    svar_->clear();
    const ProjektRec& p = dok_.projekt();
    if (!dok_.komplett()) {
        dialoger_.Meddelande(dok_.komplettText());
        return false;
    }
    SkarmBegaran b = dok_.SkarmBegaranMedVal();
    // The document's request may name other segments; here the ticked boxes alone decide.
    b.delstrackor.clear();
    for (const auto& [s, c] : delstrackor_)
        if (c->isChecked()) b.delstrackor.push_back(s);
    for (QLineEdit* f : {malEkv_, malMax_}) {
        if (f->text().trimmed().isEmpty()) continue;
        const auto v = LasHeltal(f->text());
        // Whole numbers from 0 to 200 pass, so 55 is taken while 201 stops with a message.
        if (!v || *v < 0 || *v > 200) {
            dialoger_.Meddelande("Målen ska vara hela dBA, till exempel 55.");
            f->setFocus();
            return false;
        }
        (f == malEkv_ ? b.malEkv : b.malMax) = *v;
    }
    // Only that the three are numbers is tested here; the request they form is checked by
    // KontrolleraSkarmBegaran below.
    for (QLineEdit* f : {lagst_, hogst_, steg_}) {
        const auto v = LasDecimaltal(f->text());
        if (!v) {
            dialoger_.Meddelande("Lägst, högst och steg ska vara tal i meter, till exempel 0,1.");
            f->setFocus();
            return false;
        }
        (f == lagst_ ? b.lagst : f == hogst_ ? b.hogst : b.steg) = *v;
    }
    const auto lista = LasHojdLista(hojder_->text());
    if (!lista) {
        dialoger_.Meddelande(ListFelText);
        hojder_->setFocus();
        return false;
    }
    for (const double h : *lista)
        if (const auto fel = KontrolleraMottagarHojd(h, DecimalTecken())) {
            // The list may hold several heights, so the message names the one that was refused;
            // the first one found ends the check.
            dialoger_.Meddelande(QString::fromStdString(*fel) + "\r\n(höjden " + meter(h) + " m)");
            hojder_->setFocus();
            return false;
        }
    // The project's own height alone is calculated as the project is.
    b.hojder = *lista;
    // Compared as float, the precision the typed value is cut to: 1.6 as a double does not equal
    // 1.6 as a float, and without the cast the height would not be recognised.
    if (b.hojder.size() == 1 && static_cast<float>(b.hojder[0]) == p.MottagarHojd[1]) b.hojder.clear();
    if (const auto v = KontrolleraSkarmBegaran(p, b)) {
        dialoger_.Meddelande(QString::fromStdString(v->text));
        return false;
    }

    // The scan runs on a thread of its own (its workers beside it); its
    // progress and its end come back to this window's thread.
    if (trad_.joinable()) trad_.join();
    // Reset only when the former thread has been joined, and before the new one starts; a stop
    // left from last time would end the new scan at once.
    stopp_ = false;
    kors_ = true;
    framsteg_->setRange(0, AntalSkarmHojder(b));
    framsteg_->setValue(0);
    framsteg_->show();
    svar_->setText("Beräknar ...");
    uppdateraKnappar();
    // The project and the request are captured by value, so changes in the document during the
    // scan do not reach it. Of the dialog itself the thread uses only stopp_ and the queued calls.
    trad_ = std::thread([this, projekt = p, b] {
        SkarmKorning k;
        k.avbryt = &stopp_;
        // Runs outside the window's thread, so the bar is set through a queued call and not
        // directly.
        k.framsteg = [this](std::size_t klara, std::size_t) {
            QMetaObject::invokeMethod(
                this, [this, klara] { framsteg_->setValue(static_cast<int>(klara)); }, Qt::QueuedConnection);
        };
        Skarmskanning s{b, {}};
        // An exception that left the thread's function would end the program; it is carried over
        // to skanningKlar and shown there.
        std::exception_ptr fel;
        try {
            s.resultat = Dimensionera(projekt, b, k);
        } catch (...) {
            fel = std::current_exception();
        }
        // Read before the next statement moves s away.
        const bool avbruten = stopp_.load() || s.resultat.avbruten;
        QMetaObject::invokeMethod(
            this, [this, s = std::move(s), fel, avbruten]() mutable { skanningKlar(std::move(s), fel, avbruten); },
            Qt::QueuedConnection);
    });
    return true;
}

// Only raises the flag. kors_ stays true and the buttons stay as they are until skanningKlar has
// run, so a new scan cannot start beside the old one.
void SkarmdimensioneringDialog::Avbryt() {
    if (kors_) stopp_ = true;
}

// The end of every scan, on the window's thread: failed, stopped or complete, tested in that
// order, so an error is shown even if a stop was asked for. Only a complete scan fills the model
// and reaches the document.
void SkarmdimensioneringDialog::skanningKlar(Skarmskanning s, std::exception_ptr fel, bool avbruten) {
    // The wait is short, since queuing this call was the last thing the thread did.
    if (trad_.joinable()) trad_.join();
    // Stopped after the last row but before the answer was shown: stopped.
    avbruten = avbruten || stopp_.load();
    kors_ = false;
    framsteg_->hide();
    svar_->clear();
    if (fel) {
        try {
            // Rethrown only to get at the message; what is not a std::exception has none and gets
            // the plain text.
            std::rethrow_exception(fel);
        } catch (const std::exception& e) {
            dialoger_.Fel(QString("Skärmdimensioneringen kunde inte göras: ") + e.what());
        } catch (...) {
            dialoger_.Fel("Skärmdimensioneringen kunde inte göras.");
        }
    } else if (avbruten) {
        // Nothing half done is shown as an answer.
        svar_->setText("Beräkningen avbröts.");
    } else {
        modell_->Satt(s.resultat);
        svar_->setText(QString::fromStdString(SkarmSvar(s.resultat, DecimalTecken())));
        // A negative row means that there is none to select, and the table then shows its end.
        const int kravd = modell_->KravdRad();
        if (kravd >= 0) {
            tabell_->selectRow(kravd);
            tabell_->scrollTo(modell_->index(kravd, 0), QAbstractItemView::PositionAtCenter);
        } else {
            tabell_->scrollToBottom();
        }
        // Last of all, because s is moved from here and its result is used above.
        dok_.SattSenasteSkarm(std::move(s));
    }
    // Done for every outcome, as the plot does not follow the model by itself.
    diagram_->update();
    uppdateraKnappar();
}

// Takes the segments and the height from the scan itself, not from the boxes and fields. Without a
// height that meets the targets, or during a scan, it does nothing and the dialog stays open.
void SkarmdimensioneringDialog::Anvand() {
    const Skarmdimensionering& d = modell_->skanning();
    if (kors_ || !d.kravd) return;
    dok_.AnvandSkarmHojd(d.delstrackor, d.rader[*d.kravd].skarmHojd);
    accept();
}

// Reached from the close button, Escape and the window's own closing. It waits for the scan to
// stop; if a finished result is already queued, skanningKlar finds stopp_ set and counts it as
// stopped.
void SkarmdimensioneringDialog::reject() {
    stoppa();
    kors_ = false;
    QDialog::reject();
}

}  // namespace skenbrus
