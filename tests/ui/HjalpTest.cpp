// The help: the topics built into the program, the help window and the
// help handler that the main window calls.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QTextBrowser>
#include <QWindow>
#include <memory>
#include <vector>

#include "ui/HjalpBegaran.h"
#include "ui/HjalpFonster.h"
#include "ui/HjalpKontext.h"

namespace skenbrus {
namespace {

// Every help context a control of the program carries, and the contents.
const std::vector<int> Kontexter = {0,   10,  50,  51,  52,  53,  54,  55,  56,  80,  81,  82,  83,  100, 101,
                                    102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 201, 202, 211};

QString LasAmne(int kontext) {
    QFile f(HjalpAmneResurs(kontext));
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray data = f.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(data);
    return utf8.hasError() ? QString() : text;
}

QStringList Lankar(const QString& html) {
    static const QRegularExpression href(QStringLiteral("href=\"([^\"]*)\""));
    QStringList ut;
    for (auto m = href.globalMatch(html); m.hasNext();) ut << m.next().captured(1);
    return ut;
}

QString Rubrik(const QString& html, const char* tagg) {
    const QRegularExpression re(QStringLiteral("<%1>(.*?)</%1>").arg(QLatin1String(tagg)),
                                QRegularExpression::DotMatchesEverythingOption);
    return re.match(html).captured(1).trimmed();
}

QString AmnesNamn(int kontext) { return QString::asprintf("H%05d.htm", kontext); }

QTextBrowser* Lasare(HjalpFonster& f) { return f.findChild<QTextBrowser*>(); }
QLabel* Notis(HjalpFonster& f) { return f.findChild<QLabel*>(); }
QPushButton* Knapp(HjalpFonster& f, const QString& text) {
    for (QPushButton* k : f.findChildren<QPushButton*>())
        if (k->text() == text) return k;
    ADD_FAILURE() << "no button " << text.toStdString();
    return nullptr;
}

TEST(HjalpAmnen, VarjeKontextHarEttLasbartAmneOchIngetAnnat) {
    EXPECT_EQ(HjalpAmneResurs(51), ":/hjalp/H00051.htm");
    QStringList vantade;
    for (int k : Kontexter) {
        SCOPED_TRACE(k);
        vantade << AmnesNamn(k);
        ASSERT_TRUE(FinnsHjalpAmne(k));
        const QString html = LasAmne(k);
        ASSERT_FALSE(html.isEmpty()) << "missing, empty or not UTF-8";
        EXPECT_TRUE(html.contains(QStringLiteral("<meta charset=\"utf-8\">")));
        EXPECT_FALSE(Rubrik(html, "title").isEmpty());
        EXPECT_FALSE(Rubrik(html, "h1").isEmpty());
        // A heading and at least two sentences.
        EXPECT_GE(html.count(QStringLiteral(". ")) + html.count(QStringLiteral(".</p>")), 2);
    }
    // A topic file that no context reaches, or a context whose file was left
    // out of the resources, shows up here.
    EXPECT_EQ(QDir(QStringLiteral(":/hjalp")).entryList(QDir::Files, QDir::Name), vantade);
    for (int k : {-1, 1, 57, 84, 114, 200, 210, 212, 99999, 100000}) EXPECT_FALSE(FinnsHjalpAmne(k)) << k;
}

TEST(HjalpAmnen, InnehalletLankarTillAllaOchAllaTillbakaUtanDodaLankar) {
    const QStringList innehall = Lankar(LasAmne(0));
    for (int k : Kontexter) {
        SCOPED_TRACE(k);
        const QStringList lankar = Lankar(LasAmne(k));
        if (k != 0) {
            EXPECT_TRUE(innehall.contains(AmnesNamn(k))) << "not in the contents";
            EXPECT_TRUE(lankar.contains(AmnesNamn(0))) << "no way back to the contents";
        }
        for (const QString& l : lankar)
            EXPECT_TRUE(QFile::exists(QStringLiteral(":/hjalp/") + l)) << "dead link " << l.toStdString();
    }
}

TEST(HjalpFonster, VisarAmnetForVarjeKontext) {
    HjalpFonster f;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Skenbrus - Hjälp"));
    EXPECT_TRUE(f.isWindow());
    for (int k : Kontexter) {
        SCOPED_TRACE(k);
        f.VisaKontext(k);
        EXPECT_EQ(f.AktuellKontext(), k);
        EXPECT_EQ(Lasare(f)->source().fileName(), AmnesNamn(k));
        EXPECT_EQ(Lasare(f)->documentTitle(), Rubrik(LasAmne(k), "title"));
        EXPECT_FALSE(Notis(f)->isVisibleTo(&f));
    }
}

TEST(HjalpFonster, AdressenArAmnetIHjalpfilenBredvidProgrammet) {
    HjalpFonster f;
    f.VisaKontext(109);
    EXPECT_TRUE(f.AktuellAdress().endsWith(QStringLiteral("dokumentation.chm::/H00109.htm")));
    EXPECT_EQ(f.AktuellAdress(),
              QDir(QCoreApplication::applicationDirPath()).absoluteFilePath("dokumentation.chm") +
                  "::/H00109.htm");
    // The page is the one for the start and end distances, decoded as UTF-8.
    EXPECT_TRUE(Lasare(f)->toPlainText().contains(QStringLiteral("Mottagaravstånd startpunkt")));
}

TEST(HjalpFonster, OkandKontextVisarInnehalletMedEnNotis) {
    HjalpFonster f;
    // Also when the contents is already the page shown.
    for (int forst : {51, 0}) {
        SCOPED_TRACE(forst);
        f.VisaKontext(forst);
        f.VisaKontext(57);
        EXPECT_EQ(Lasare(f)->source().fileName(), AmnesNamn(0));
        EXPECT_EQ(f.AktuellKontext(), 0);
        EXPECT_TRUE(f.AktuellAdress().endsWith(QStringLiteral("::/H00000.htm")));
        ASSERT_TRUE(Notis(f)->isVisibleTo(&f));
        EXPECT_TRUE(Notis(f)->text().contains(QStringLiteral("(57)")));
    }
    // Following a link leaves the note behind, and so does a known topic.
    Lasare(f)->setSource(QUrl(QStringLiteral("qrc:/hjalp/H00051.htm")));
    EXPECT_FALSE(Notis(f)->isVisibleTo(&f));
    EXPECT_EQ(f.AktuellKontext(), 51);
    f.VisaKontext(111);
    f.VisaKontext(110);
    EXPECT_FALSE(Notis(f)->isVisibleTo(&f));
    EXPECT_EQ(f.AktuellKontext(), 110);
}

TEST(HjalpFonster, BakatFramatOchInnehall) {
    HjalpFonster f;
    f.VisaKontext(10);
    f.VisaKontext(51);
    f.VisaKontext(51);  // the same topic again is not a new step back
    QPushButton* bakat = Knapp(f, QStringLiteral("&Bakåt"));
    QPushButton* framat = Knapp(f, QStringLiteral("&Framåt"));
    ASSERT_TRUE(bakat && framat);
    EXPECT_TRUE(bakat->isEnabled());
    EXPECT_FALSE(framat->isEnabled());
    bakat->click();
    EXPECT_EQ(f.AktuellKontext(), 10);
    EXPECT_FALSE(bakat->isEnabled());
    EXPECT_TRUE(framat->isEnabled());
    framat->click();
    EXPECT_EQ(f.AktuellKontext(), 51);
    EXPECT_TRUE(f.AktuellAdress().endsWith(QStringLiteral("::/H00051.htm")));
    Knapp(f, QStringLiteral("&Innehåll"))->click();
    EXPECT_EQ(f.AktuellKontext(), 0);
    EXPECT_EQ(Lasare(f)->source().fileName(), AmnesNamn(0));
}

TEST(HjalpKontext, NarmasteKontextFranKontrollenUtat) {
    QWidget fonster;
    QWidget sida(&fonster);
    QWidget tabell(&sida);
    QLineEdit cell(&tabell);
    EXPECT_EQ(HjalpKontext(&cell), 0);
    SattHjalpKontext(&fonster, 110);
    EXPECT_EQ(HjalpKontext(&cell), 110);
    SattHjalpKontext(&tabell, 211);
    EXPECT_EQ(HjalpKontext(&cell), 211);
    EXPECT_EQ(HjalpKontext(&sida), 110);
    SattHjalpKontext(&tabell, 109);  // a table changes its context with the active row
    EXPECT_EQ(HjalpKontext(&cell), 109);
    EXPECT_EQ(HjalpKontext(nullptr), 0);

    HjalpBegaran hjalp;
    hjalp.Visa(HjalpKontext(&cell));
    ASSERT_NE(hjalp.fonster(), nullptr);
    EXPECT_TRUE(hjalp.fonster()->AktuellAdress().endsWith(
        QStringLiteral("dokumentation.chm::/H00109.htm")));
}

// The page set-up and the report preview are built by Qt or by the report's
// code: they are known by their object names, a dialog they open by theirs.
TEST(HjalpKontext, UtskriftsformatOchGranskningKannsIgenPaSinaNamn) {
    QWidget huvud;
    SattHjalpKontext(&huvud, 10);
    struct Fall {
        const char* namn;
        int kontext;
    } fall[] = {{"Utskriftsformat", 81}, {"Granska", 81}, {"Form_Mottagarhojder", 10}};
    for (const Fall& f : fall) {
        SCOPED_TRACE(f.namn);
        QDialog dialog(&huvud);
        dialog.setObjectName(f.namn);
        QLineEdit falt(&dialog);
        EXPECT_EQ(HjalpKontext(&falt), f.kontext);
        // The preview's own page set-up, a dialog of its own over it.
        QDialog over(&dialog);
        QLineEdit overFalt(&over);
        EXPECT_EQ(HjalpKontext(&overFalt), f.kontext);
        // A context of its own goes first.
        SattHjalpKontext(&dialog, 113);
        EXPECT_EQ(HjalpKontext(&falt), 113);
    }
    // Only a window is known by its name.
    QWidget fonster;
    QWidget del(&fonster);
    del.setObjectName("Granska");
    QLineEdit falt(&del);
    EXPECT_EQ(HjalpKontext(&falt), 0);
}

TEST(HjalpBegaran, EttFonsterSomSkapasVidForstaBegaran) {
    QWidget huvud;
    QPointer<HjalpFonster> fonster;
    {
        HjalpBegaran hjalp(&huvud);
        EXPECT_EQ(hjalp.fonster(), nullptr);
        hjalp.Visa(0);
        fonster = hjalp.fonster();
        ASSERT_TRUE(fonster);
        EXPECT_TRUE(fonster->isVisible());
        EXPECT_TRUE(fonster->isWindow());
        EXPECT_EQ(fonster->AktuellKontext(), 0);
        fonster->close();
        hjalp.Visa(202);
        EXPECT_EQ(hjalp.fonster(), fonster.data());
        EXPECT_TRUE(fonster->isVisible());
        EXPECT_EQ(fonster->AktuellKontext(), 202);
    }
    EXPECT_FALSE(fonster) << "the handler takes its window with it";
}

// Records every window that a modal window blocks.
struct Blockeringar : QObject {
    QSet<QObject*> blockerade;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::WindowBlocked) blockerade.insert(o);
        if (e->type() == QEvent::WindowUnblocked) blockerade.remove(o);
        return false;
    }
};

TEST(HjalpBegaran, HjalpFranEnModalDialogGarAttAnvanda) {
    QWidget huvud;
    huvud.show();
    QDialog dialog(&huvud);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &dialog);

    Blockeringar b;
    qApp->installEventFilter(&b);
    HjalpBegaran hjalp(&huvud);
    hjalp.Visa(211);  // F1 in the screen table of the cross-section window
    qApp->removeEventFilter(&b);

    HjalpFonster* f = hjalp.fonster();
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->isWindow());
    EXPECT_FALSE(b.blockerade.contains(f) || b.blockerade.contains(f->windowHandle()))
        << "the help window is blocked by the dialog it was asked from";
    EXPECT_EQ(f->AktuellKontext(), 211);

    // Back in the main window the help follows it.
    dialog.hide();
    hjalp.Visa(110);
    EXPECT_EQ(hjalp.fonster(), f);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->parentWidget(), &huvud);
}

}  // namespace
}  // namespace skenbrus
