#include "ui/BerakningFonster.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>

namespace skenbrus {

// Horizontal meter: the part done in lime, the rest in the window colour,
// the percentage in the middle.
class Procentmatare : public QWidget {
public:
    Procentmatare() {
        setObjectName(QStringLiteral("OvcMeter1"));
        setMinimumSize(200, 20);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    int procent = 0;

    QSize sizeHint() const override {
        return {260, std::max(20, fontMetrics().height() + 6)};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter m(this);
        const QRect yta = rect().adjusted(1, 1, -1, -1);
        m.fillRect(rect(), palette().color(QPalette::Dark));
        m.fillRect(yta, palette().color(QPalette::Window));
        const int klar = yta.width() * procent / 100;
        m.fillRect(QRect(yta.left(), yta.top(), klar, yta.height()), QColor(0, 255, 0));
        m.setPen(Qt::black);
        m.drawText(yta, Qt::AlignCenter, QStringLiteral("%1 %").arg(procent));
    }
};

BerakningFonster::BerakningFonster(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("Form_Berakning"));
    setWindowTitle(QStringLiteral("Beräkning pågår..."));
    setModal(false);

    auto* rad1 = new QLabel(QStringLiteral("Programmet håller på att beräkna"));
    auto* rad2 = new QLabel(QStringLiteral("ekvivalent och maximal nivå..."));
    for (QLabel* l : {rad1, rad2}) l->setAlignment(Qt::AlignCenter);
    matare_ = new Procentmatare;

    auto* lager = new QVBoxLayout(this);
    lager->setContentsMargins(20, 16, 20, 16);
    lager->setSpacing(4);
    lager->addWidget(rad1);
    lager->addWidget(rad2);
    lager->addSpacing(12);
    lager->addWidget(matare_);
    lager->setSizeConstraint(QLayout::SetFixedSize);
}

void BerakningFonster::SattHojder(int klara, int antal) {
    // The line counting the heights is made the first time it is needed.
    if (!hojder_) {
        hojder_ = new QLabel(this);
        hojder_->setObjectName(QStringLiteral("Label_Hojder"));
        hojder_->setAlignment(Qt::AlignCenter);
        static_cast<QVBoxLayout*>(layout())->insertWidget(2, hojder_);
    }
    hojder_->setText(QStringLiteral("Mottagarhöjd %1 av %2 klar").arg(klara).arg(antal));
    if (hojder_->isHidden()) {
        hojder_->show();
        layout()->activate();
    }
    SattProcent(antal > 0 ? klara * 100 / antal : 0);
    if (isVisible()) repaint();
}

void BerakningFonster::SattUtredning(std::size_t klara, std::size_t antal, const QString& text) {
    // The line and the button are made the first time a study runs.
    if (!utredning_) {
        utredning_ = new QLabel(this);
        utredning_->setObjectName(QStringLiteral("Label_Utredning"));
        utredning_->setAlignment(Qt::AlignCenter);
        avbrytKnapp_ = new QPushButton(QStringLiteral("&Avbryt"), this);
        avbrytKnapp_->setObjectName(QStringLiteral("Button_Avbryt"));
        avbrytKnapp_->setToolTip(QStringLiteral("Avbryt beräkningen av utredningen"));
        connect(avbrytKnapp_, &QPushButton::clicked, this, &BerakningFonster::avbryt);
        auto* l = static_cast<QVBoxLayout*>(layout());
        l->insertWidget(2, utredning_);
        l->addSpacing(8);
        l->addWidget(avbrytKnapp_, 0, Qt::AlignHCenter);
    }
    if (!isModal()) {
        // The user's input is taken from here on: the window becomes modal
        // so that nothing but "Avbryt" can be pressed (a visible window
        // takes a new modality when shown again).
        const bool synlig = isVisible();
        hide();
        setModal(true);
        if (synlig) show();
    }
    if (!avbruten_) utredning_->setText(text);
    if (utredning_->isHidden() || avbrytKnapp_->isHidden()) {
        utredning_->show();
        avbrytKnapp_->show();
        layout()->activate();
    }
    avbrytKnapp_->setEnabled(avbryt_ && !avbruten_);
    SattProcent(antal > 0 ? static_cast<int>(klara * 100 / antal) : 0);
    if (isVisible()) repaint();
    // The calculation holds the thread between these calls: the window takes
    // the user's input here, a press of "Avbryt" among it.
    QCoreApplication::processEvents();
}

void BerakningFonster::avbryt() {
    if (!avbryt_ || avbruten_) return;
    avbruten_ = true;
    *avbryt_ = true;
    avbrytKnapp_->setEnabled(false);
    utredning_->setText(QStringLiteral("Beräkningen avbryts..."));
    if (isVisible()) repaint();
}

void BerakningFonster::reject() {
    if (avbrytKnapp_ && avbrytKnapp_->isVisible() && avbrytKnapp_->isEnabled()) avbryt();
}

void BerakningFonster::Visa() {
    matare_->procent = 0;
    avbruten_ = false;
    if (hojder_) hojder_->hide();
    if (utredning_) utredning_->hide();
    if (avbrytKnapp_) avbrytKnapp_->hide();
    show();
    raise();
    // Let the window system put the window on the screen before the
    // calculation takes the thread; the user's input waits until after it.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    repaint();
}

void BerakningFonster::SattProcent(int procent) {
    matare_->procent = std::clamp(procent, 0, 100);
    // A window that was not yet on the screen when it was shown gets there now.
    if (isVisible() && windowHandle() && !windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    matare_->repaint();
}

void BerakningFonster::Stang() {
    hide();
    setModal(false);
}

int BerakningFonster::Procent() const { return matare_->procent; }

void BerakningFonster::closeEvent(QCloseEvent* e) { e->ignore(); }

}  // namespace skenbrus
