/*
 * Edits three input values of the document's record and shows the facade insulation computed from
 * them. A field's text goes through overfor, which parses it, stores it with skriv, shows the
 * stored value again and has berakna recompute the insulation from the record. The display is thus
 * filled from the record and not from the typed text. Ok and reject take the same path, so closing
 * the dialog keeps what was entered.
 */
#include "ui/InnenivaDialog.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "app/Dokument.h"
#include "app/Talformat.h"
#include "core/ProjektRec.h"
#include "ui/HjalpKontext.h"
#include "ui/Tabelldialog.h"

namespace skenbrus {

namespace {

// The values are both the grid rows and the indexes into falt_, so they must keep the order of the
// captions, patterns and names in the constructor.
enum Rad { RadFonsteryta = 0, RadLjudabsorption = 1, RadRw = 2 };

}  // namespace

InnenivaDialog::InnenivaDialog(Dokument& dokument, QWidget* parent)
    : Vardedialog(dokument, QStringLiteral("Innenivå"), parent) {
    setObjectName(QStringLiteral("Form_Inneniva"));
    setWindowTitle(QStringLiteral("Innenivå"));
    SattHjalpKontext(this, 202);

    QGridLayout* rutnat = nullptr;
    QFrame* tabell = NyTabellram(&rutnat);
    QFont fet = tabell->font();
    fet.setBold(true);
    tabell->setFont(fet);

    const QString rubriker[3] = {QStringLiteral("Fönsteryta (m2)"),
                                 QStringLiteral("Ljudabsorption i rummet (m2)"),
                                 QStringLiteral("Fönstrens Rw-värde (la)")};
    // Seven digits and one decimal for the areas, six characters for Rw.
    const QString monster[3] = {QStringLiteral(R"(\s*[-+]?\d{0,7}(?:[.,]\d?)?\s*)"),
                                QStringLiteral(R"(\s*[-+]?\d{0,7}(?:[.,]\d?)?\s*)"),
                                QStringLiteral(R"(\s*[-+]?\d{0,6}\s*)")};
    const char* namn[3] = {"Edit_Fonsteryta", "Edit_Ljudabsorption", "Edit_Rw"};
    for (int r = 0; r < 3; ++r) {
        auto* rubrik = NyTabellcell(rubriker[r], 170);
        auto* f = new QLineEdit(tabell);  // in the table at once, to measure in its bold font
        f->setObjectName(QString::fromLatin1(namn[r]));
        f->setFrame(false);
        f->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Room for the widest value the field takes, and at least 70 pixels.
        f->setFixedWidth(
            std::max(70, f->fontMetrics().horizontalAdvance(QStringLiteral("-0000000,0")) + 16));
        f->setMinimumHeight(19);
        // The area pattern takes "12,5" but stops a second decimal. Each part is optional, so an
        // empty field or a lone sign also passes and the field can be left; overfor then deals
        // with text that gives no number.
        f->setValidator(new QRegularExpressionValidator(QRegularExpression(monster[r]), f));
        rubrik->setBuddy(f);
        // Fires on Enter and when the focus leaves, so the same edit can reach overfor more than
        // once.
        connect(f, &QLineEdit::editingFinished, this, [this, r] { overfor(r); });
        rutnat->addWidget(rubrik, r, 0);
        rutnat->addWidget(f, r, 1);
        falt_[r] = f;
    }
    // The row above the insulation is empty unless the value cannot be
    // computed, when it says so.
    notis_ = NyTabellcell({}, 170);
    notis_->setObjectName(QStringLiteral("Label_FasadisoleringNotis"));
    rutnat->addWidget(notis_, 3, 0);
    rutnat->addWidget(NyTabellcell({}, 70), 3, 1);

    // The computed insulation under its caption: read only, grey.
    isoleringRubrik_ = NyTabellcell(QStringLiteral("Fasadisolering (dBA)"), 170);
    isoleringRubrik_->setObjectName(QStringLiteral("Label_FasadisoleringRubrik"));
    isolering_ = NyTabellcell({}, 70);
    isolering_->setObjectName(QStringLiteral("Label_Fasadisolering"));
    isolering_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (QLabel* l : {notis_, isoleringRubrik_, isolering_}) {
        QPalette gra = l->palette();
        gra.setColor(l->foregroundRole(), QColor(0x80, 0x80, 0x80));
        l->setPalette(gra);
    }
    rutnat->addWidget(isoleringRubrik_, 4, 0);
    rutnat->addWidget(isolering_, 4, 1);

    // Must follow the loop, which creates the three fields.
    sattFalt({falt_[0], falt_[1], falt_[2]});

    ok_ = NyOkKnapp("BitBtn_OK");
    connect(ok_, &QPushButton::clicked, this, &InnenivaDialog::accept);
    LaggUtTabelldialog(this, tabell, ok_);
}

// setText also clears the field's modified flag, which overfor relies on to tell the user's edits
// from values shown by the program.
void InnenivaDialog::visaRad(int rad) {
    switch (rad) {
        case RadFonsteryta: falt_[rad]->setText(RedigerbartTal(p().Fonsteryta, 1)); break;
        case RadLjudabsorption: falt_[rad]->setText(RedigerbartTal(p().Ljudabsorption, 1)); break;
        case RadRw: falt_[rad]->setText(QString::number(p().Rw)); break;
    }
}

// A result that is infinite or not a number shows a dash, the notice and a tooltip; the finite
// branch has to clear both again, since the labels are reused.
void InnenivaDialog::visaIsolering() {
    if (std::isfinite(p().Fasadisolering)) {
        isolering_->setText(VisaDecimaltal(p().Fasadisolering, 1));
        notis_->clear();
        isolering_->setToolTip({});
    } else {
        isolering_->setText(QStringLiteral("–"));
        notis_->setText(QStringLiteral("Kan inte beräknas"));
        isolering_->setToolTip(
            QStringLiteral("Fönsteryta och ljudabsorption måste vara större än 0."));
    }
}

// Works on the stored values, so an edit must be written to the record before this is called.
void InnenivaDialog::berakna() {
    skriv([](ProjektRec& q) { q.Fasadisolering = BeraknaFasadisolering(q.Fonsteryta, q.Ljudabsorption, q.Rw); });
    visaIsolering();
}

void InnenivaDialog::overfor(int rad) {
    QLineEdit* f = falt_[rad];
    // An untouched field is never written back, so its displayed text cannot replace the stored
    // value. This also makes a repeated call for the same edit harmless.
    if (!f->isModified()) return;
    bool skrivet = false;
    if (rad == RadRw) {
        if (const auto v = LasHeltal(f->text())) {
            skriv([&](ProjektRec& q) { q.Rw = *v; });
            skrivet = true;
        }
    } else if (const auto v = LasDecimaltal(f->text())) {
        skriv([&](ProjektRec& q) {
            (rad == RadFonsteryta ? q.Fonsteryta : q.Ljudabsorption) = static_cast<float>(*v);
        });
        skrivet = true;
    }
    // Runs for refused text too: the field then returns to the stored value, and the insulation is
    // left as it was.
    visaRad(rad);
    if (skrivet) berakna();
}

// Takes over a field still being edited before closing. The insulation is recomputed even when no
// field changed, so the record holds a result that matches its inputs.
void InnenivaDialog::accept() {
    for (int r = 0; r < 3; ++r) overfor(r);
    berakna();
    QDialog::done(Accepted);
}

// Escape and the window's close button end here, so there is no way to leave the dialog that
// discards edits.
void InnenivaDialog::reject() { accept(); }

void InnenivaDialog::visa() {
    for (int r = 0; r < 3; ++r) visaRad(r);
    visaIsolering();
}

// Stores the field, then moves on: row 0 to 1, 1 to 2, and 2 to the Ok button. A field that is not
// one of the three does nothing.
void InnenivaDialog::enter(QLineEdit* f) {
    for (int r = 0; r < 3; ++r) {
        if (f != falt_[r]) continue;
        overfor(r);
        // The rows below Rw cannot be edited; the next stop is Ok.
        QWidget* nasta = r < 2 ? static_cast<QWidget*>(falt_[r + 1]) : ok_;
        // The focus change makes the left field report editingFinished again; overfor has already
        // cleared its modified flag, so nothing is stored twice.
        nasta->setFocus(Qt::TabFocusReason);
        if (r < 2) falt_[r + 1]->selectAll();
    }
}

}  // namespace skenbrus
