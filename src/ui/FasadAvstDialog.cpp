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
#include "app/Talformat.h"
#include "core/ProjektRec.h"
#include "ui/HjalpKontext.h"

namespace skenbrus {

namespace {

constexpr float MinstaAvstand = 0.5f;
constexpr float StorstaAvstand = 20.0f;

// The number as it stands in an edit field: the system's decimal separator,
// no group separators and a plain minus, so that the text reads back.
QString redigerbart(double x, int decimaler) {
    QLocale l;
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l.toString(x, 'f', decimaler).replace(l.negativeSign(), QStringLiteral("-"));
}

}  // namespace

FasadAvstDialog::FasadAvstDialog(ProjektRec& p, Dialogtjanst& d, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      p_(p),
      d_(d) {
    setObjectName(QStringLiteral("Form_FasadAvst"));
    setWindowTitle(QStringLiteral("Byggnadsfasad"));
    SattHjalpKontext(this, 201);

    // One table row: caption cell and value cell, with grid lines between.
    auto* tabell = new QFrame;
    tabell->setObjectName(QStringLiteral("OvcTable1"));
    tabell->setFrameShape(QFrame::Box);
    tabell->setBackgroundRole(QPalette::Mid);
    tabell->setAutoFillBackground(true);
    auto* rutnat = new QGridLayout(tabell);
    rutnat->setContentsMargins(1, 1, 1, 1);
    rutnat->setSpacing(1);

    auto* rubrik = new QLabel(QStringLiteral("Avstånd till fasad (m)"));
    rubrik->setAutoFillBackground(true);
    rubrik->setBackgroundRole(QPalette::Base);
    rubrik->setContentsMargins(3, 1, 3, 1);
    rubrik->setMinimumSize(170, 19);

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
    falt_->installEventFilter(this);
    rubrik->setBuddy(falt_);

    rutnat->addWidget(rubrik, 0, 0);
    rutnat->addWidget(falt_, 0, 1);
    rutnat->setColumnStretch(0, 1);

    ok_ = new QPushButton(QStringLiteral("Ok"));
    ok_->setObjectName(QStringLiteral("BitBtn1"));
    QFont knappFont = ok_->font();
    knappFont.setBold(true);
    ok_->setFont(knappFont);
    ok_->setMinimumSize(57, 25);
    connect(ok_, &QPushButton::clicked, this, &FasadAvstDialog::accept);

    auto* knappar = new QHBoxLayout;
    knappar->addStretch(1);
    knappar->addWidget(ok_);

    auto* lager = new QVBoxLayout(this);
    lager->setContentsMargins(24, 15, 5, 5);
    lager->setSpacing(14);
    auto* tabellRad = new QHBoxLayout;
    tabellRad->setContentsMargins(0, 0, 25, 0);
    tabellRad->addWidget(tabell);
    lager->addLayout(tabellRad);
    lager->addLayout(knappar);
    lager->setSizeConstraint(QLayout::SetFixedSize);

    connect(falt_, &QLineEdit::editingFinished, this, &FasadAvstDialog::overfor);
}

void FasadAvstDialog::visa() {
    falt_->setText(redigerbart(p_.FasadAvstand, 1));
}

void FasadAvstDialog::overfor() {
    if (!falt_->isModified()) return;
    if (const auto v = LasDecimaltal(falt_->text())) p_.FasadAvstand = static_cast<float>(*v);
    visa();
}

void FasadAvstDialog::accept() {
    overfor();
    if (p_.FasadAvstand >= MinstaAvstand && p_.FasadAvstand <= StorstaAvstand) {
        QDialog::done(Accepted);
        return;
    }
    if (d_.AvbrytForsok(QStringLiteral("Fasadavståndet måste ligga mellan 0.5 och 20 meter!")) ==
        Dialogtjanst::Svar::Avbrott) {
        p_.FasadAvstand = 0;
        visa();
        QDialog::done(Rejected);
        return;
    }
    falt_->setFocus();
    falt_->selectAll();
}

void FasadAvstDialog::reject() { accept(); }

void FasadAvstDialog::setVisible(bool synlig) {
    if (synlig && !isVisible()) visa();
    QDialog::setVisible(synlig);
}

void FasadAvstDialog::showEvent(QShowEvent* e) {
    falt_->setFocus();
    falt_->selectAll();
    QDialog::showEvent(e);
}

bool FasadAvstDialog::eventFilter(QObject* o, QEvent* e) {
    if (o == falt_ && e->type() == QEvent::KeyPress) {
        const int tangent = static_cast<QKeyEvent*>(e)->key();
        if (tangent == Qt::Key_Return || tangent == Qt::Key_Enter) {
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

}  // namespace skenbrus
