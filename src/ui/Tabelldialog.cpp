#include "ui/Tabelldialog.h"

#include <QDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace skenbrus {

QFrame* NyTabellram(QGridLayout** rutnat) {
    auto* tabell = new QFrame;
    tabell->setObjectName(QStringLiteral("OvcTable1"));
    tabell->setFrameShape(QFrame::Box);
    tabell->setBackgroundRole(QPalette::Mid);
    tabell->setAutoFillBackground(true);
    auto* g = new QGridLayout(tabell);
    g->setContentsMargins(1, 1, 1, 1);
    g->setSpacing(1);
    g->setColumnStretch(0, 1);
    *rutnat = g;
    return tabell;
}

QLabel* NyTabellcell(const QString& text, int minstaBredd) {
    auto* c = new QLabel(text);
    c->setAutoFillBackground(true);
    c->setBackgroundRole(QPalette::Base);
    c->setContentsMargins(3, 1, 3, 1);
    c->setMinimumSize(minstaBredd, 19);
    return c;
}

QPushButton* NyOkKnapp(const char* namn) {
    auto* ok = new QPushButton(QStringLiteral("Ok"));
    ok->setObjectName(QString::fromLatin1(namn));
    QFont fet = ok->font();
    fet.setBold(true);
    ok->setFont(fet);
    ok->setMinimumSize(57, 25);
    return ok;
}

void LaggUtTabelldialog(QDialog* dialog, QFrame* tabell, QPushButton* ok) {
    auto* knappar = new QHBoxLayout;
    knappar->addStretch(1);
    knappar->addWidget(ok);
    auto* lager = new QVBoxLayout(dialog);
    lager->setContentsMargins(24, 15, 5, 5);
    lager->setSpacing(14);
    auto* tabellRad = new QHBoxLayout;
    tabellRad->setContentsMargins(0, 0, 25, 0);
    tabellRad->addWidget(tabell);
    lager->addLayout(tabellRad);
    lager->addLayout(knappar);
    lager->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace skenbrus
