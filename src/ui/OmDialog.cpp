/*
 * Builds a fixed-size window with centred labels, a logo and an OK button, and closes it on OK or
 * when the window stops being the active one. Both ways go through accept and so give the same
 * dialog result. The logo widget has no drawing of its own; it hands its rectangle to
 * Logotyp::Rita.
 */
#include "ui/OmDialog.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/Version.h"
#include "ui/Logotyp.h"

namespace skenbrus {

namespace {

// The program's logo: a stretch of track with a wagon on it and the sound
// spreading from the wheels towards a house.
class Logo : public QWidget {
public:
    Logo() {
        setObjectName(QStringLiteral("Image_Logo"));
        // The size of the frame Rita draws in, so the logo appears at scale 1.
        setFixedSize(257, 63);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter m(this);
        Logotyp::Rita(m, rect());
    }
};

}  // namespace

// CustomizeWindowHint drops the default title-bar parts and only the title is asked for again, so
// no close button is requested.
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

    // Set on the dialog, so addWidget makes it the parent of the widgets created above without
    // one.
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
    // ActivationChange comes on gaining as well as losing activation; isActiveWindow singles out
    // the loss. isVisible ignores a change that arrives while the window is not on the screen.
    if (e->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow()) accept();
}

}  // namespace skenbrus
