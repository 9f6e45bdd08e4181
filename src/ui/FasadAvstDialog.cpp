#include "ui/FasadAvstDialog.h"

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

#include "app/Dialogtjanst.h"
#include "app/Dokument.h"
#include "app/Talformat.h"
#include "core/ProjektRec.h"
#include "ui/HjalpKontext.h"
#include "ui/Tabelldialog.h"

namespace skenbrus {

namespace {

constexpr float MinstaAvstand = 0.5f;
constexpr float StorstaAvstand = 20.0f;

}  // namespace

FasadAvstDialog::FasadAvstDialog(Dokument& dokument, QWidget* parent)
    : Vardedialog(dokument, QStringLiteral("Avstånd till fasad"), parent) {
    setObjectName(QStringLiteral("Form_FasadAvst"));
    setWindowTitle(QStringLiteral("Byggnadsfasad"));
    SattHjalpKontext(this, 201);

    // One table row: caption cell and value cell, with grid lines between.
    QGridLayout* rutnat = nullptr;
    QFrame* tabell = NyTabellram(&rutnat);
    QLabel* rubrik = NyTabellcell(QStringLiteral("Avstånd till fasad (m)"), 170);

    falt_ = new QLineEdit;
    falt_->setObjectName(QStringLiteral("Edit_FasadAvstand"));
    falt_->setFrame(false);
    falt_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont fet = falt_->font();
    fet.setBold(true);
    falt_->setFont(fet);
    // Room for the widest value the field takes, and at least the usual 70 pixels.
    falt_->setFixedWidth(
        std::max(70, falt_->fontMetrics().horizontalAdvance(QStringLiteral("-00,0")) + 16));
    falt_->setMinimumHeight(19);
    // As many digits as the field has room for: two before and one after
    // the decimal separator, which may be a comma or a point.
    falt_->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral(R"(\s*[-+]?\d{0,2}(?:[.,]\d?)?\s*)")), falt_));
    sattFalt({falt_});
    rubrik->setBuddy(falt_);

    rutnat->addWidget(rubrik, 0, 0);
    rutnat->addWidget(falt_, 0, 1);

    ok_ = NyOkKnapp("BitBtn1");
    connect(ok_, &QPushButton::clicked, this, &FasadAvstDialog::accept);
    LaggUtTabelldialog(this, tabell, ok_);

    connect(falt_, &QLineEdit::editingFinished, this, &FasadAvstDialog::overfor);
}

void FasadAvstDialog::visa() {
    falt_->setText(RedigerbartTal(p().FasadAvstand, 1));
}

void FasadAvstDialog::overfor() {
    if (!falt_->isModified()) return;
    if (const auto v = LasDecimaltal(falt_->text()))
        skriv([&](ProjektRec& q) { q.FasadAvstand = static_cast<float>(*v); });
    visa();
}

void FasadAvstDialog::accept() {
    overfor();
    if (p().FasadAvstand >= MinstaAvstand && p().FasadAvstand <= StorstaAvstand) {
        QDialog::done(Accepted);
        return;
    }
    // The bounds with the program's decimal separator: "0,5" on a Swedish desktop.
    const QString text = QStringLiteral("Fasadavståndet måste ligga mellan %1 och %2 meter!")
                             .arg(QLocale().toString(MinstaAvstand), QLocale().toString(StorstaAvstand));
    if (dialoger().AvbrytForsok(text) ==
        Dialogtjanst::Svar::Avbrott) {
        skriv([](ProjektRec& q) { q.FasadAvstand = 0; });
        visa();
        QDialog::done(Rejected);
        return;
    }
    markera(falt_);
}

void FasadAvstDialog::reject() { accept(); }

}  // namespace skenbrus
