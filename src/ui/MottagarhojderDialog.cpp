/*
 * Lets the user type or generate a list of heights and hands it back only when the whole list has
 * passed the check. The text field holds the working state: generera writes its result there, and
 * accept reads the text anew, so generated values can be edited before OK. Both go through
 * kontrollera, which shows the message itself, so its callers just stop. hojder_ changes only in
 * accept; after Avbryt it still holds the list the dialog was opened with.
 */
#include "ui/MottagarhojderDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>

#include "app/Dialogtjanst.h"
#include "app/Dokument.h"
#include "app/Talformat.h"
#include "core/Vardekontroll.h"
#include "ui/HjalpKontext.h"

namespace skenbrus {

namespace {

const char* const ListFelText =
    "Höjderna ska vara tal i meter åtskilda med semikolon, till exempel 1,5; 4,5; 7,5.";

}  // namespace

MottagarhojderDialog::MottagarhojderDialog(const std::vector<double>& hojder, Dialogtjanst& d, QWidget* parent)
    : QDialog(parent), d_(d), hojder_(hojder) {
    setObjectName("Form_Mottagarhojder");
    setWindowTitle("Mottagarhöjder");
    SattHjalpKontext(this, 113);

    auto* lager = new QVBoxLayout(this);
    auto* listEtikett = new QLabel("&Höjder över marken (m), åtskilda med semikolon:", this);
    lista_ = new QLineEdit(HojdListText(hojder), this);
    lista_->setObjectName("Edit_Hojder");
    lista_->setPlaceholderText("1,5; 4,5; 7,5");
    listEtikett->setBuddy(lista_);
    lager->addWidget(listEtikett);
    lager->addWidget(lista_);
    auto* tips = new QLabel("En tom lista ger en beräkning vid mottagarens höjd över marken.", this);
    tips->setWordWrap(true);
    lager->addWidget(tips);

    auto* vaningar = new QGroupBox("Våningar", this);
    auto* form = new QFormLayout(vaningar);
    auto meter = [&](QLineEdit* falt) {
        // Has no parent yet; addRow takes the layout over.
        auto* rad = new QHBoxLayout;
        falt->setMaximumWidth(fontMetrics().horizontalAdvance("0000,00") + 16);
        rad->addWidget(falt);
        rad->addWidget(new QLabel("m", vaningar));
        rad->addStretch();
        return rad;
    };
    forsta_ = new QLineEdit(RedigerbartTal(1.5, 1), vaningar);
    forsta_->setObjectName("Edit_ForstaHojd");
    vaningshojd_ = new QLineEdit(RedigerbartTal(3.0, 1), vaningar);
    vaningshojd_->setObjectName("Edit_Vaningshojd");
    antal_ = new QSpinBox(vaningar);
    antal_->setObjectName("Spin_AntalVaningar");
    // The upper limit is the one kontrollera uses, so a generated list can fail on a height but
    // not on the count.
    antal_->setRange(1, MaxAntal);
    antal_->setValue(3);
    auto etikett = [&](const char* text, QWidget* falt) {
        auto* l = new QLabel(QString::fromUtf8(text), vaningar);
        // Set by hand, since addRow makes a buddy only for a label it creates from text. Without
        // it the & letter would not move the focus to the field.
        l->setBuddy(falt);
        return l;
    };
    form->addRow(etikett("&första höjd", forsta_), meter(forsta_));
    form->addRow(etikett("&våningshöjd", vaningshojd_), meter(vaningshojd_));
    form->addRow(etikett("&antal våningar", antal_), antal_);
    auto* generera = new QPushButton("F&yll i listan", vaningar);
    generera->setObjectName("Button_Generera");
    // Keeps Enter for OK: as an auto-default button this one could become the dialog's default.
    generera->setAutoDefault(false);
    form->addRow(QString(), generera);
    connect(generera, &QPushButton::clicked, this, &MottagarhojderDialog::generera);
    lager->addWidget(vaningar);

    auto* knappar = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    knappar->button(QDialogButtonBox::Ok)->setText("OK");
    knappar->button(QDialogButtonBox::Ok)->setObjectName("Button_OK");
    knappar->button(QDialogButtonBox::Cancel)->setText("Avbryt");
    knappar->button(QDialogButtonBox::Cancel)->setObjectName("Button_Avbryt");
    connect(knappar, &QDialogButtonBox::accepted, this, &MottagarhojderDialog::accept);
    connect(knappar, &QDialogButtonBox::rejected, this, &MottagarhojderDialog::reject);
    lager->addWidget(knappar);
    lager->setSizeConstraint(QLayout::SetFixedSize);
    setMinimumWidth(fontMetrics().horizontalAdvance("1,5; 4,5; 7,5; 10,5; 13,5; 16,5; 19,5") + 40);
}

// Stops at the first fault, so the user gets one message at a time. An empty list passes and comes
// back as an optional that holds an empty vector, which the callers' tests tell apart from a
// refusal.
std::optional<std::vector<double>> MottagarhojderDialog::kontrollera(const std::vector<double>& hojder) {
    if (static_cast<int>(hojder.size()) > MaxAntal) {
        d_.Fel(QString("En beräkning tar högst %1 höjder.").arg(MaxAntal));
        return std::nullopt;
    }
    for (double h : hojder)
        if (const auto fel = KontrolleraMottagarHojd(h, DecimalTecken())) {
            d_.Fel(QString::fromStdString(*fel) + "\r\n(höjden " +
                   QString::fromStdString(HojdText(h, DecimalTecken())) + " m)");
            return std::nullopt;
        }
    return hojder;
}

// Both refusals leave the dialog open with the typed text untouched and the focus in the list,
// ready for correction.
void MottagarhojderDialog::accept() {
    const auto lasta = LasHojdLista(lista_->text());
    if (!lasta) {
        d_.Fel(ListFelText);
        lista_->setFocus();
        return;
    }
    const auto hojder = kontrollera(*lasta);
    if (!hojder) {
        lista_->setFocus();
        return;
    }
    // Stored before QDialog::accept, which announces the result: a caller may read hojder() at
    // once.
    hojder_ = *hojder;
    QDialog::accept();
}

void MottagarhojderDialog::generera() {
    const auto forsta = LasDecimaltal(forsta_->text());
    const auto steg = LasDecimaltal(vaningshojd_->text());
    if (!forsta || !steg) {
        // If neither field can be read, the focus goes to the first height.
        d_.Fel("Ange första höjd och våningshöjd i meter.");
        (forsta ? vaningshojd_ : forsta_)->setFocus();
        return;
    }
    std::vector<double> hojder;
    // Counting from 0 makes the lowest storey the first height itself: 1,5 and 3,0 with three
    // storeys give 1,5; 4,5; 7,5.
    for (int i = 0; i < antal_->value(); ++i)
        // To the millimetre, so that 1,5 + 3 · 19 is 58,5 and nothing more.
        hojder.push_back(std::round((*forsta + i * *steg) * 1000) / 1000);
    // Checked before the field is written, so a refusal keeps the list the user had. On success
    // the old list is replaced, not extended.
    if (!kontrollera(hojder)) return;
    lista_->setText(HojdListText(hojder));
}

}  // namespace skenbrus
