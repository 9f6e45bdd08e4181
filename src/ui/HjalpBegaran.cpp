#include "ui/HjalpBegaran.h"

#include <QApplication>

namespace skenbrus {

HjalpBegaran::HjalpBegaran(QWidget* agare) : agare_(agare) {}

HjalpBegaran::~HjalpBegaran() { delete fonster_.data(); }

void HjalpBegaran::Visa(int kontext) {
    // A modal dialog blocks every window that is not its own, so the help
    // window belongs to the dialog while one is open.
    QWidget* over = QApplication::activeModalWidget();
    if (!over) over = agare_.data();
    if (!fonster_) {
        fonster_ = new HjalpFonster(over);
    } else if (fonster_->parentWidget() != over) {
        const QRect plats = fonster_->geometry();
        fonster_->setParent(over, fonster_->windowFlags());
        fonster_->setGeometry(plats);
    }
    fonster_->VisaKontext(kontext);
    fonster_->show();
    fonster_->raise();
    fonster_->activateWindow();
}

HjalpFonster* HjalpBegaran::fonster() { return fonster_.data(); }

}  // namespace skenbrus
