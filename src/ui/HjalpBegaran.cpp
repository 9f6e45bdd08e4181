#include "ui/HjalpBegaran.h"

#include <QApplication>

#include "ui/Fonsterplats.h"

namespace skenbrus {

HjalpBegaran::HjalpBegaran(QWidget* agare, Installningar* installningar)
    : agare_(agare), installningar_(installningar) {}

HjalpBegaran::~HjalpBegaran() {
    if (fonster_ && installningar_) SparaFonsterplats(*installningar_, QStringLiteral("Hjalp"), fonster_);
    delete fonster_.data();
}

void HjalpBegaran::Visa(int kontext) {
    // A modal dialog blocks every window that is not its own, so the help
    // window belongs to the dialog while one is open.
    QWidget* over = QApplication::activeModalWidget();
    if (!over) over = agare_.data();
    if (!fonster_) {
        fonster_ = new HjalpFonster(over);
        // Where it was last time, or beside the main window.
        if (!installningar_ || !AterstallFonsterplats(*installningar_, QStringLiteral("Hjalp"), fonster_)) {
            if (agare_) fonster_->setGeometry(Bredvid(agare_, fonster_->size()));
        }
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
