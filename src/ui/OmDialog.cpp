#include "ui/OmDialog.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/Version.h"

namespace skenbrus {

namespace {

// The program's logo: a stretch of track with a wagon on it and the sound
// spreading from the wheels towards a house.
class Logo : public QWidget {
public:
    Logo() {
        setObjectName(QStringLiteral("Image_Logo"));
        setFixedSize(257, 63);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter m(this);
        m.setRenderHint(QPainter::Antialiasing);
        const QColor marin(0x1f, 0x3a, 0x68);
        const QColor grus(0x9a, 0x8f, 0x80);
        const QColor ljud(0x2e, 0x8b, 0x57);

        // Ballast bed, sleepers and the rail.
        m.setPen(Qt::NoPen);
        m.setBrush(grus);
        m.drawRect(QRectF(4, 55, 150, 6));
        m.setBrush(QColor(0x6b, 0x4f, 0x36));
        for (int x = 8; x < 150; x += 12) m.drawRect(QRectF(x, 53, 6, 4));
        m.setPen(QPen(QColor(0x55, 0x55, 0x55), 2.5));
        m.drawLine(QPointF(4, 52), QPointF(154, 52));

        // The wagon: body with a window band, two bogies.
        m.setPen(QPen(marin, 1.5));
        m.setBrush(QColor(0xc8, 0x2b, 0x2b));
        QPainterPath kropp;
        kropp.addRoundedRect(QRectF(14, 18, 112, 26), 5, 5);
        m.drawPath(kropp);
        m.setBrush(QColor(0xe8, 0xee, 0xf6));
        for (int x = 22; x < 118; x += 19) m.drawRect(QRectF(x, 23, 13, 9));
        m.setBrush(marin);
        for (const double x : {34.0, 48.0, 92.0, 106.0}) m.drawEllipse(QPointF(x, 47), 4.5, 4.5);

        // Sound waves from the wheels.
        m.setBrush(Qt::NoBrush);
        for (int i = 0; i < 4; ++i) {
            const double r = 12 + 9 * i;
            QPen vag(ljud, 2.0);
            vag.setCapStyle(Qt::RoundCap);
            QColor c = ljud;
            c.setAlphaF(1.0f - 0.2f * static_cast<float>(i));
            vag.setColor(c);
            m.setPen(vag);
            m.drawArc(QRectF(128 - r, 40 - r, 2 * r, 2 * r), -40 * 16, 80 * 16);
        }

        // The receiver: a house on the right.
        m.setPen(QPen(marin, 1.5));
        m.setBrush(QColor(0xf2, 0xe3, 0xc0));
        m.drawRect(QRectF(206, 30, 40, 30));
        QPainterPath tak;
        tak.moveTo(200, 31);
        tak.lineTo(226, 8);
        tak.lineTo(252, 31);
        tak.closeSubpath();
        m.setBrush(marin);
        m.drawPath(tak);
        m.setBrush(QColor(0xe8, 0xee, 0xf6));
        m.drawRect(QRectF(212, 38, 11, 10));
        m.drawRect(QRectF(229, 38, 11, 10));
    }
};

}  // namespace

OmDialog::OmDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("Form_About"));
    setWindowTitle(QStringLiteral(" "));

    auto* produkt = new QLabel(QStringLiteral("Skenbrus"));
    produkt->setObjectName(QStringLiteral("Label_Produkt"));
    QFont stor = produkt->font();
    stor.setPixelSize(35);
    stor.setBold(true);
    produkt->setFont(stor);
    produkt->setAlignment(Qt::AlignCenter);

    auto* version = new QLabel(QStringLiteral("Version ") + VersionText());
    version->setObjectName(QStringLiteral("Label_Version"));
    version->setAlignment(Qt::AlignCenter);

    auto* ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("BitBtn1"));
    ok->setMinimumSize(80, 25);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* lager = new QVBoxLayout(this);
    lager->setContentsMargins(18, 12, 18, 12);
    lager->setSpacing(6);
    lager->addWidget(produkt);
    lager->addWidget(version);
    lager->addSpacing(12);
    lager->addWidget(new Logo, 0, Qt::AlignHCenter);
    lager->addSpacing(24);
    lager->addWidget(ok, 0, Qt::AlignHCenter);
    lager->setSizeConstraint(QLayout::SetFixedSize);
}

void OmDialog::changeEvent(QEvent* e) {
    QDialog::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow()) accept();
}

}  // namespace skenbrus
