#include "ui/Pilsnurra.h"

#include <QKeyEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace skenbrus {

Pilsnurra::Pilsnurra(const QString& namn, const QString& tips, QWidget* parent) : QWidget(parent) {
    setObjectName(namn);
    // Reached with Tab; a click on an arrow leaves the focus where it is, so
    // that an edit in progress is ended by the arrow's own check only.
    setFocusPolicy(Qt::TabFocus);
    setToolTip(tips);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    auto knapp = [&](Qt::ArrowType pil, const QString& del) {
        auto* b = new QToolButton(this);
        b->setObjectName(namn + del);
        b->setArrowType(pil);
        b->setToolTip(tips);
        b->setFocusPolicy(Qt::NoFocus);
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        l->addWidget(b);
        return b;
    };
    upp_ = knapp(Qt::UpArrow, QStringLiteral("_Upp"));
    ned_ = knapp(Qt::DownArrow, QStringLiteral("_Ned"));
    connect(upp_, &QToolButton::clicked, this, &Pilsnurra::uppat);
    connect(ned_, &QToolButton::clicked, this, &Pilsnurra::nedat);
}

void Pilsnurra::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Up) {
        emit uppat();
        return;
    }
    if (e->key() == Qt::Key_Down) {
        emit nedat();
        return;
    }
    QWidget::keyPressEvent(e);
}

}  // namespace skenbrus
