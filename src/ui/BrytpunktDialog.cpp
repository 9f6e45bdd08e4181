/*
 * Takes a distance and a ground height from two fields and adds them as a point to the current
 * segment's profile. Typed text goes through overfor into the values held by Sparade, and visa
 * writes those back to the fields. Both accept and enter work from the kept values, not from the
 * fields, so they call overfor first.
 */
#include "ui/BrytpunktDialog.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

#include "app/Dialogtjanst.h"
#include "app/Dokument.h"
#include "app/ProfilModell.h"
#include "app/Talformat.h"
#include "core/ProjektRec.h"
#include "crosssection/Tvarsektion.h"
#include "ui/HjalpKontext.h"
#include "ui/Tabelldialog.h"

namespace skenbrus {

// Returns a reference to one static object, so all dialogs share the values and writing through it
// changes them.
BrytpunktDialog::Varden& BrytpunktDialog::Sparade() {
    static Varden v;
    return v;
}

BrytpunktDialog::BrytpunktDialog(Dokument& dokument, QWidget* parent)
    : Vardedialog(dokument, QStringLiteral("Ny brytpunkt"), parent), m_(dokument.tvarsektion()) {
    setObjectName(QStringLiteral("Form_Brytpunkt"));
    setWindowTitle(QStringLiteral("Ny Brytpunkt"));
    SattHjalpKontext(this, 110);

    linje_ = new QLabel;
    linje_->setObjectName(QStringLiteral("Label1"));

    QGridLayout* rutnat = nullptr;
    QFrame* tabell = NyTabellram(&rutnat);
    avst_ = NyVardeCell("NyAvst", false);
    hojd_ = NyVardeCell("NyHojd", true);
    auto* avstRubrik = NyTabellcell(QStringLiteral("Avstånd till spårmitt (m)"), 174);
    auto* hojdRubrik = NyTabellcell(QStringLiteral("Markhöjd (m)"), 174);
    avstRubrik->setBuddy(avst_);
    hojdRubrik->setBuddy(hojd_);
    rutnat->addWidget(avstRubrik, 0, 0);
    rutnat->addWidget(avst_, 0, 1);
    rutnat->addWidget(hojdRubrik, 1, 0);
    rutnat->addWidget(hojd_, 1, 1);

    ok_ = NyFetKnapp(QStringLiteral("&OK"), "Button_OK");
    avbryt_ = NyFetKnapp(QStringLiteral("&Avbryt"), "Button_Avbryt");
    connect(ok_, &QPushButton::clicked, this, &BrytpunktDialog::accept);
    connect(avbryt_, &QPushButton::clicked, this, &BrytpunktDialog::reject);

    LaggUtProfildialog(this, linje_, tabell, ok_, avbryt_);

    sattFalt({avst_, hojd_});
    for (QLineEdit* f : {avst_, hojd_}) connect(f, &QLineEdit::editingFinished, this, &BrytpunktDialog::overfor);
}

void BrytpunktDialog::visa() {
    linje_->setText(BerLinjeText(p(), m_.Delstracka()));
    avst_->setText(RedigerbartTal(Sparade().NyAvst, 1));
    hojd_->setText(RedigerbartTal(Sparade().NyHojd, 1));
    // With the flags cleared, overfor skips both fields until the user edits them, so a kept value
    // is not replaced by its own displayed text.
    avst_->setModified(false);
    hojd_->setModified(false);
}

void BrytpunktDialog::overfor() {
    Varden& v = Sparade();
    if (avst_->isModified()) {
        // Unreadable or out-of-range text leaves the kept value alone, and visa then puts that
        // value back in the field. A distance of -2 is dropped this way, while a height of -2 is
        // accepted.
        if (const auto x = LasDecimaltal(avst_->text()); x && *x >= 0 && *x < 1e7)
            v.NyAvst = static_cast<float>(*x);
    }
    if (hojd_->isModified()) {
        if (const auto x = LasDecimaltal(hojd_->text()); x && std::fabs(*x) < 1e7)
            v.NyHojd = static_cast<float>(*x);
    }
    visa();
}

void BrytpunktDialog::accept() {
    overfor();
    // Starts as refused, so the warning also appears if skriv returns without running the lambda.
    NyPunkt utfall = NyPunkt::Avvisad;
    skriv([&](ProjektRec& q) { utfall = m_.NyBrytpunkt(q, Sparade().NyAvst, Sparade().NyHojd); });
    switch (utfall) {
        case NyPunkt::Avvisad: dialoger().Varning(QString::fromUtf8(BrytpunktAvvisadText.data(),
                                                            static_cast<int>(BrytpunktAvvisadText.size())));
            break;
        case NyPunkt::Full: dialoger().Varning(QString::fromUtf8(TvarsektionFullText.data(),
                                                         static_cast<int>(TvarsektionFullText.size())));
            break;
        default: break;
    }
    QDialog::done(Accepted);
}

void BrytpunktDialog::enter(QLineEdit* f) {
    overfor();
    const int s = m_.Delstracka();
    const float mottagare = m_.VisAvst[TvarsektionsModell::Antal(p(), s)];
    // The point must lie strictly between the track centre and the receiver, whose distance is in
    // the last point. With the receiver at 50, a distance of 20 in the height field adds the
    // point; 0 or 50 moves on to the distance field instead.
    if (f == hojd_ && Sparade().NyAvst > 0 && Sparade().NyAvst < mottagare)
        accept();
    else
        markera(f == avst_ ? hojd_ : avst_);
}

}  // namespace skenbrus
