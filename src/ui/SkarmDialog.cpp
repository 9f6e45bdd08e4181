/*
 * Lets the user enter a screen's distance and crest height for the current segment, and stores
 * them in the project record. Values go from the record to the float members in visa, from typed
 * text to the members in overfor, and back to the record in accept. The members, not the texts,
 * are what is checked and stored, so overfor has to run before either. Every way out except a
 * stored OK goes through avbryt, which switches the screen off.
 */
#include "ui/SkarmDialog.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <cmath>

#include "app/Dialogtjanst.h"
#include "app/Dokument.h"
#include "app/ProfilModell.h"
#include "app/Talformat.h"
#include "core/ProjektRec.h"
#include "core/Tal.h"
#include "core/Vardekontroll.h"
#include "crosssection/Tvarsektion.h"
#include "ui/HjalpKontext.h"
#include "ui/Tabelldialog.h"

namespace skenbrus {

// A float 12.3 widened to double is about 12.3000002; seven significant digits bring it back to
// 12.3.
QString SkarmForLangtText(float mottagarAvstVis) {
    // The distance as a Single in general format: no more digits than it holds.
    return QStringLiteral("Avståndet mellan spårmitt och skärm\nmåste vara mindre än ") +
           QLocale().toString(static_cast<double>(mottagarAvstVis), 'g', 7) + QStringLiteral(" meter!");
}

SkarmDialog::SkarmDialog(Dokument& dokument, QWidget* parent)
    : Vardedialog(dokument, QStringLiteral("Ändra skärm"), parent, Qt::WindowSystemMenuHint),
      m_(dokument.tvarsektion()) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("SKÄRM"));

    linje_ = new QLabel;
    linje_->setObjectName(QStringLiteral("Label1"));

    QGridLayout* rutnat = nullptr;
    QFrame* tabell = NyTabellram(&rutnat);
    SattHjalpKontext(tabell, 211);
    avst_ = NyVardeCell("SkarmAvstVis", false);
    kron_ = NyVardeCell("SkarmKronVal", true);
    // The distance caption names the receiver's distance, set on every showing.
    auto* avstRubrik = NyTabellcell(QString(), 202);
    avstRubrik->setObjectName(QStringLiteral("Rubrik_Avstand"));
    auto* kronRubrik = NyTabellcell(QStringLiteral("Skärmkrönets höjd över mark (m)"), 202);
    avstRubrik->setBuddy(avst_);
    kronRubrik->setBuddy(kron_);
    rutnat->addWidget(avstRubrik, 0, 0);
    rutnat->addWidget(avst_, 0, 1);
    rutnat->addWidget(kronRubrik, 1, 0);
    rutnat->addWidget(kron_, 1, 1);

    ok_ = NyFetKnapp(QStringLiteral("&OK"), "Button1");
    avbrytKnapp_ = NyFetKnapp(QStringLiteral("&Avbryt"), "Button2");
    connect(ok_, &QPushButton::clicked, this, &SkarmDialog::accept);
    connect(avbrytKnapp_, &QPushButton::clicked, this, &SkarmDialog::reject);

    LaggUtProfildialog(this, linje_, tabell, ok_, avbrytKnapp_);

    sattFalt({avst_, kron_});
    // editingFinished comes on Enter and when focus leaves the field, so a typed value is taken or
    // put back at once.
    for (QLineEdit* f : {avst_, kron_}) connect(f, &QLineEdit::editingFinished, this, &SkarmDialog::overfor);
}

void SkarmDialog::visa() {
    const int s = m_.Delstracka();
    const int n = TvarsektionsModell::Antal(p(), s);
    int mt = n;
    // The search does not stop at the first hit: the last point of type MT is the receiver, and
    // without one the last point n stands in.
    for (int q = 1; q <= n; ++q)
        if (p().BPTyp[s][q].lika("MT")) mt = q;
    mottagarAvstVis_ = m_.VisAvst[mt];
    // The record's distance is multiplied by the scale for showing, and accept divides by it
    // again: 4 m at scale 1.5 is shown as 6 and goes back as 4.
    skarmAvstVis_ = p().SkarmAvst[s] * m_.Skala;
    skarmKronVal_ = p().SkarmKronHojd[s];
    linje_->setText(BerLinjeText(p(), s));
    findChild<QLabel*>(QStringLiteral("Rubrik_Avstand"))
        ->setText(QStringLiteral("Avstånd spårmitt-skärm (<") + VisaDecimaltal(mottagarAvstVis_, 1) +
                  QStringLiteral("m)"));
    avst_->setText(RedigerbartTal(skarmAvstVis_, 1));
    kron_->setText(RedigerbartTal(skarmKronVal_, 1));
    avst_->setModified(false);
    kron_->setModified(false);
}

// Takes the typed texts into the members and writes both fields anew from them. Text that is no
// number, or is out of range, leaves the member alone, so the former value returns to the field. A
// second call with nothing typed changes no value.
void SkarmDialog::overfor() {
    // Only a typed value is taken, so an untouched value keeps its digits.
    if (avst_->isModified()) {
        if (const auto v = LasDecimaltal(avst_->text()); v && *v >= 0 && *v < 1e7)
            skarmAvstVis_ = static_cast<float>(*v);
    }
    if (kron_->isModified()) {
        // Unlike the distance, the crest height may be negative here; accept checks it further.
        if (const auto v = LasDecimaltal(kron_->text()); v && std::fabs(*v) < 1e7)
            skarmKronVal_ = static_cast<float>(*v);
    }
    avst_->setText(RedigerbartTal(skarmAvstVis_, 1));
    kron_->setText(RedigerbartTal(skarmKronVal_, 1));
    avst_->setModified(false);
    kron_->setModified(false);
}

void SkarmDialog::accept() {
    // Comes first, so that the checks below see what the fields hold now.
    overfor();
    // A crest the calculation would refuse is refused here already.
    if (const auto fel = KontrolleraSkarmKronHojd(skarmKronVal_, DecimalTecken())) {
        dialoger().Fel(QString::fromStdString(*fel));
        markera(kron_);
        return;
    }
    // A distance equal to the receiver's is refused too: 25 against 25 does not pass.
    if (skarmAvstVis_ >= mottagarAvstVis_) {
        if (dialoger().AvbrytForsok(SkarmForLangtText(mottagarAvstVis_)) == Dialogtjanst::Svar::Avbrott) {
            // The screen was being switched on: giving up leaves none.
            avbryt();
            return;
        }
        // Any other answer keeps the dialog open for a new distance.
        markera(avst_);
        return;
    }
    const int s = m_.Delstracka();
    const float skala = m_.skala();
    // The model gets the distance as shown, the record the same distance divided by the scale;
    // each is rounded separately from the unrounded member.
    m_.VisSkarmAvst[s] = static_cast<float>(AvrundaTiondel(skarmAvstVis_));
    skriv([&](ProjektRec& q) {
        q.SkarmAvst[s] = static_cast<float>(AvrundaTiondel(static_cast<double>(skarmAvstVis_) / skala));
        q.SkarmKronHojd[s] = skarmKronVal_;
    });
    QDialog::done(Accepted);
}

// Sets only the screen type to 0; the record's distance and crest height stay as they were. Ends
// through QDialog::done, since reject() leads back here.
void SkarmDialog::avbryt() {
    const int s = m_.Delstracka();
    skriv([&](ProjektRec& q) { q.SkarmTyp[s] = 0; });
    QDialog::done(Rejected);
}

void SkarmDialog::reject() { avbryt(); }

// Enter in the crest field finishes the dialog when the distance lies strictly between 0 and the
// receiver's. Otherwise it moves to the other field, so a distance of 0 leads back to the distance
// field.
void SkarmDialog::enter(QLineEdit* f) {
    overfor();
    if (f == kron_ && skarmAvstVis_ > 0 && skarmAvstVis_ < mottagarAvstVis_)
        accept();
    else
        markera(f == avst_ ? kron_ : avst_);
}

}  // namespace skenbrus
