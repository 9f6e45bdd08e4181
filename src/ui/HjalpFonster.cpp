/*
 * Shows the help topics in a text browser and keeps kontext_ in step with the page on show.
 * VisaKontext turns a context number into a page address and falls back on page 0 when the topic
 * does not exist. Each change of page, whether from there, a link or the back and forward buttons,
 * comes to sidaBytt, which reads the number back out of the page's file name. sidaBytt also hides
 * the note about a missing topic, so VisaKontext sets the page first and the note after it. The
 * resources must be registered before a topic is looked up; the constructor and FinnsHjalpAmne
 * both see to that.
 */
#include "ui/HjalpFonster.h"

#include <QCoreApplication>
#include <QFile>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QShortcut>
#include <QStyle>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "settings/Hjalp.h"

// The topics live in a static library, so their resources are registered
// by hand before the first topic is looked up. Q_INIT_RESOURCE must be used
// outside any namespace.
static void RegistreraHjalpResurser() {
    // The static is initialised by the first call alone, so the function can be called before
    // every lookup without registering the resources again.
    static const bool klar = [] {
        Q_INIT_RESOURCE(hjalp);
        return true;
    }();
    (void)klar;
}

namespace skenbrus {

namespace {

// QTextBrowser loads resources through the qrc scheme while QFile takes the bare path, so
// ":/hjalp/H00109.htm" becomes "qrc:/hjalp/H00109.htm" here.
QUrl AmnesUrl(int kontext) {
    return QUrl(QStringLiteral("qrc") + HjalpAmneResurs(kontext));
}

// The context of a topic page ("…/H00109.htm" → 109), or -1 for any other page.
int KontextAvSida(const QUrl& sida) {
    // The pattern asks for exactly five digits: "H00109.htm" gives 109, while "H109.htm" gives -1.
    static const QRegularExpression namn(QStringLiteral("^H(\\d{5})\\.htm$"));
    const QRegularExpressionMatch m = namn.match(sida.fileName());
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

}  // namespace

QString HjalpAmneResurs(int kontext) {
    return QString::asprintf(":/hjalp/H%05d.htm", kontext);
}

bool FinnsHjalpAmne(int kontext) {
    RegistreraHjalpResurser();
    // Outside 0 to 99999 the name would get a sign or a sixth digit, a form that KontextAvSida
    // does not read back.
    return kontext >= 0 && kontext <= 99999 && QFile::exists(HjalpAmneResurs(kontext));
}

HjalpFonster::HjalpFonster(QWidget* parent) : QWidget(parent, Qt::Tool) {
    RegistreraHjalpResurser();
    setWindowTitle(QStringLiteral("Skenbrus - Hjälp"));

    bakat_ = new QPushButton(style()->standardIcon(QStyle::SP_ArrowBack), QStringLiteral("&Bakåt"));
    framat_ = new QPushButton(style()->standardIcon(QStyle::SP_ArrowForward),
                              QStringLiteral("&Framåt"));
    innehall_ = new QPushButton(style()->standardIcon(QStyle::SP_DirHomeIcon),
                                QStringLiteral("&Innehåll"));
    for (QPushButton* knapp : {bakat_, framat_, innehall_}) knapp->setAutoDefault(false);
    bakat_->setEnabled(false);
    framat_->setEnabled(false);

    saknas_ = new QLabel;
    saknas_->setWordWrap(true);
    saknas_->setStyleSheet(QStringLiteral("QLabel { color: #800000; font-weight: bold; }"));
    saknas_->hide();

    lasare_ = new QTextBrowser;
    lasare_->setOpenLinks(true);
    lasare_->setOpenExternalLinks(true);
    lasare_->document()->setDocumentMargin(10);
    lasare_->document()->setDefaultStyleSheet(QStringLiteral(
        "h1 { font-size: x-large; color: #000080; }"
        "h2 { font-size: large; color: #000080; }"
        "p { margin-top: 8px; margin-bottom: 8px; }"));

    auto* knappar = new QHBoxLayout;
    knappar->addWidget(bakat_);
    knappar->addWidget(framat_);
    knappar->addWidget(innehall_);
    knappar->addStretch(1);

    auto* ram = new QVBoxLayout(this);
    ram->addLayout(knappar);
    ram->addWidget(saknas_);
    ram->addWidget(lasare_, 1);

    connect(bakat_, &QPushButton::clicked, lasare_, &QTextBrowser::backward);
    connect(framat_, &QPushButton::clicked, lasare_, &QTextBrowser::forward);
    // By way of VisaKontext, so that the context and the note are set along with the page.
    connect(innehall_, &QPushButton::clicked, this, [this] { VisaKontext(0); });
    connect(lasare_, &QTextBrowser::backwardAvailable, bakat_, &QPushButton::setEnabled);
    connect(lasare_, &QTextBrowser::forwardAvailable, framat_, &QPushButton::setEnabled);
    connect(lasare_, &QTextBrowser::sourceChanged, this, &HjalpFonster::sidaBytt);

    auto* tillbaka = new QShortcut(QKeySequence::Back, this);
    connect(tillbaka, &QShortcut::activated, lasare_, &QTextBrowser::backward);
    auto* fram = new QShortcut(QKeySequence::Forward, this);
    connect(fram, &QShortcut::activated, lasare_, &QTextBrowser::forward);
    auto* stang = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(stang, &QShortcut::activated, this, &QWidget::close);

    // About eighty characters by thirty lines of the window's font.
    const QFontMetrics fm(font());
    resize(fm.averageCharWidth() * 84, fm.lineSpacing() * 34);
}

void HjalpFonster::VisaKontext(int kontext) {
    const bool finns = FinnsHjalpAmne(kontext);
    // Changing the source runs sidaBytt at once, which hides the note. The note is therefore shown
    // below, after this call.
    lasare_->setSource(AmnesUrl(finns ? kontext : 0));
    // Set here as well, since setting the page that is already on show need not give a signal.
    kontext_ = finns ? kontext : 0;
    if (finns) {
        saknas_->hide();
    } else {
        saknas_->setText(
            QStringLiteral("Det finns ingen hjälp för detta fält (%1); här visas innehållet.")
                .arg(kontext));
        saknas_->show();
    }
}

int HjalpFonster::AktuellKontext() const { return kontext_; }

QString HjalpFonster::AktuellAdress() const {
    return HjalpAdress(QCoreApplication::applicationDirPath(), kontext_);
}

void HjalpFonster::sidaBytt(const QUrl& kalla) {
    // A link, back or forward: the note about a missing topic no longer applies.
    saknas_->hide();
    const int k = KontextAvSida(kalla);
    // A page that is not a topic leaves the last context standing, so AktuellAdress still points
    // at a topic.
    if (k >= 0) kontext_ = k;
}

}  // namespace skenbrus
