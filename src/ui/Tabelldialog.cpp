/*
 * Builds the table frames, cells and buttons of small dialogs and arranges them in two ways. The
 * makers return widgets without a parent; a caller puts the cells into the grid from NyTabellram
 * and passes the frame and buttons to one of the layout functions, whose layout makes them
 * children of the dialog.
 */
#include "ui/Tabelldialog.h"

#include <QDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <algorithm>

namespace skenbrus {

QFrame* NyTabellram(QGridLayout** rutnat) {
    auto* tabell = new QFrame;
    tabell->setObjectName(QStringLiteral("OvcTable1"));
    tabell->setFrameShape(QFrame::Box);
    tabell->setBackgroundRole(QPalette::Mid);
    tabell->setAutoFillBackground(true);
    // No line is drawn between cells: the frame's Mid background shows through the 1-pixel margins
    // and gaps around the cells' Base background.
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
    // The dialog follows the layout's size hint, so it also adjusts when a text in it changes.
    lager->setSizeConstraint(QLayout::SetFixedSize);
}

QLineEdit* NyVardeCell(const char* namn, bool negativ) {
    auto* f = new QLineEdit;
    f->setObjectName(QString::fromLatin1(namn));
    f->setFrame(false);
    f->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont fet = f->font();
    fet.setBold(true);
    f->setFont(fet);
    // Measured after the bold font is set, since bold digits are wider. Text of 58 pixels gives
    // 70, while 45 gives 57 and so the minimum 64.
    f->setFixedWidth(std::max(64, f->fontMetrics().horizontalAdvance(QStringLiteral("-0000,0")) + 12));
    f->setMinimumHeight(19);
    // Four digits before and one after the decimal separator, "," or ".".
    const QString uttryck = negativ ? QStringLiteral(R"(\s*[-+]?\d{0,4}(?:[.,]\d?)?\s*)")
                                    : QStringLiteral(R"(\s*\+?\d{0,4}(?:[.,]\d?)?\s*)");
    // An empty field, a lone sign and "12," all pass, so the reader of the cell must cope with
    // them; "12,34" does not.
    f->setValidator(new QRegularExpressionValidator(QRegularExpression(uttryck), f));
    return f;
}

QPushButton* NyFetKnapp(const QString& text, const char* namn) {
    auto* b = new QPushButton(text);
    b->setObjectName(QString::fromLatin1(namn));
    QFont fet = b->font();
    fet.setBold(true);
    b->setFont(fet);
    // Without this a QDialog could let Enter in a value cell press the button.
    b->setAutoDefault(false);
    b->setMinimumSize(75, 25);
    return b;
}

void LaggUtProfildialog(QDialog* dialog, QLabel* linje, QFrame* tabell, QPushButton* ok, QPushButton* avbryt) {
    auto* knappar = new QVBoxLayout;
    knappar->setSpacing(0);
    knappar->addWidget(ok);
    knappar->addWidget(avbryt);
    knappar->addStretch(1);
    auto* rad = new QHBoxLayout;
    rad->addWidget(tabell, 0, Qt::AlignTop);
    rad->addSpacing(8);
    rad->addLayout(knappar);
    auto* lager = new QVBoxLayout(dialog);
    lager->setContentsMargins(10, 10, 9, 9);
    lager->setSpacing(6);
    lager->addWidget(linje);
    lager->addLayout(rad);
    lager->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace skenbrus
