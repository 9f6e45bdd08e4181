// Window places kept between runs: brought back inside the visible screen,
// and the help window beside the main window; texts shown whole; every
// window fits a small screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QScreen>
#include <QTest>

#include "app/ProfilModell.h"
#include "settings/Installningar.h"
#include "support/DokumentFixtur.h"
#include "ui/BerakningFonster.h"
#include "ui/BrytpunktDialog.h"
#include "ui/FasadAvstDialog.h"
#include "ui/Fonsterplats.h"
#include "ui/HjalpBegaran.h"
#include "ui/HjalpFonster.h"
#include "ui/Huvudfonster.h"
#include "ui/InnenivaDialog.h"
#include "ui/MottagarhojderDialog.h"
#include "ui/OmDialog.h"
#include "ui/RapportUtskrift.h"
#include "ui/SkarmDialog.h"
#include "ui/TvarsektionFonster.h"
#include "ui/VaxlarDialog.h"

using namespace skenbrus;
using namespace skenbrus::test;

TEST(Fonsterplats, AWindowIsMovedAndShrunkIntoTheScreen) {
    const QRect skarm(0, 0, 1280, 1024);
    const struct {
        QRect in, ut;
    } fall[] = {
        {{100, 100, 800, 600}, {100, 100, 800, 600}},    // inside: unchanged
        {{900, 700, 800, 600}, {480, 424, 800, 600}},    // beyond the right and bottom edges
        {{-3000, -50, 800, 600}, {0, 0, 800, 600}},      // on a screen that has gone
        {{10, 10, 2000, 1500}, {0, 0, 1280, 1024}},      // larger than the screen
    };
    for (const auto& f : fall) EXPECT_EQ(InomSkarm(f.in, skarm), f.ut) << f.in.x() << "," << f.in.y();

    // With its frame: the title bar and the borders stay on the screen too.
    const QMargins ram(4, 30, 4, 4);
    const struct {
        QRect in, ut;
    } medRam[] = {
        {{100, 100, 800, 600}, {100, 100, 800, 600}},  // inside: unchanged
        {{0, 0, 800, 600}, {4, 30, 800, 600}},         // the title bar above the screen's top
        {{900, 700, 800, 600}, {476, 420, 800, 600}},  // beyond the right and bottom edges
        {{10, 10, 1900, 1100}, {4, 30, 1272, 990}},    // from a larger screen
    };
    for (const auto& f : medRam) {
        EXPECT_EQ(InomSkarm(f.in, skarm, ram), f.ut) << f.in.x() << "," << f.in.y();
        EXPECT_TRUE(skarm.contains(InomSkarm(f.in, skarm, ram).marginsAdded(ram)));
    }
}

// A place remembered on a larger screen, or partly off this one, comes back
// with the whole window on the screen, title bar included.
TEST(Fonsterplats, APlaceFromALargerScreenComesBackWhole) {
    DokumentFixtur fix;
    fix.dok().Starta();
    Installningar& inst = *fix.installningar;
    const QRect yta = QGuiApplication::primaryScreen()->availableGeometry();
    const QString platser[] = {
        QString("%1,%2,%3,%4").arg(yta.x()).arg(yta.y()).arg(yta.width() + 600).arg(yta.height() + 400),
        QString("%1,%2,300,200").arg(yta.right() - 100).arg(yta.bottom() - 50),
        QString("%1,%2,300,200").arg(yta.x()).arg(yta.y()),
    };
    for (const QString& plats : platser) {
        SCOPED_TRACE(plats.toStdString());
        QWidget fonster;
        fonster.setMinimumSize(200, 150);
        inst.SkrivText("Fonster", "Prov", plats);
        ASSERT_TRUE(AterstallFonsterplats(inst, "Prov", &fonster));
        fonster.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&fonster));
        EXPECT_TRUE(yta.contains(fonster.frameGeometry()))
            << fonster.frameGeometry().x() << "," << fonster.frameGeometry().y() << " "
            << fonster.frameGeometry().width() << "x" << fonster.frameGeometry().height();
    }
}

// Every window and dialog fits, and can be made to fit, inside a window's
// room on a 1280 × 720 screen (1920 × 1080 at 150 %): the screen less a
// title bar, the borders and a panel. The main window with the largest
// example, twenty heights and its result page; what is larger than that
// room scrolls.
TEST(Fonsterplats, EveryWindowFitsASmallScreen) {
    const QSize rum(1270, 650);
    DokumentFixtur fix;
    fix.dok().Starta();
    std::vector<double> hojder;
    for (int k = 0; k < 20; ++k) hojder.push_back(1.5 + 3.0 * k);
    auto prova = [&](QWidget& w, const char* namn) {
        SCOPED_TRACE(namn);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        w.resize(rum);
        QApplication::processEvents();
        const QSize minst = w.minimumSize().expandedTo(w.minimumSizeHint());
        EXPECT_LE(minst.width(), rum.width()) << minst.height();
        EXPECT_LE(minst.height(), rum.height()) << minst.width();
        EXPECT_LE(w.width(), rum.width());
        EXPECT_LE(w.height(), rum.height());
        // Closed while whole: a dialog's fields still answer their focus.
        if (auto* d = qobject_cast<QDialog*>(&w)) d->reject();
    };
    {
        Huvudfonster f(fix.dok(), fix.dialoger);
        f.SattArgument(fix.exempel("storsta.skv"));
        f.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
        QTest::qWait(10);  // the first activation reads the project
        fix.dok().SattMottagarHojder(hojder);
        QTest::mouseClick(f.findChild<QPushButton*>("Button_Berakning"), Qt::LeftButton);
        ASSERT_TRUE(fix.dok().resultatSynligt());
        ASSERT_TRUE(f.findChild<QWidget*>("Del_Hojder")->isVisible());
        auto* sidor = f.findChild<QTabWidget*>("PageControl");
        for (int sida : {2, 1, 0}) {
            sidor->setCurrentIndex(sida);
            prova(f, sida == 2 ? "huvudfönstret, Resultat" : sida == 1 ? "huvudfönstret, Delsträckor" : "huvudfönstret, TågInfo");
        }
        // The result page scrolls to what does not fit.
        sidor->setCurrentIndex(2);
        QApplication::processEvents();
        auto* rulla = f.ResultatSida()->findChild<QScrollArea*>();
        ASSERT_NE(rulla, nullptr);
        EXPECT_TRUE(rulla->verticalScrollBar()->isVisible());
        rulla->ensureWidgetVisible(f.findChild<QWidget*>("Diagram_Hojder"));
        EXPECT_GT(rulla->verticalScrollBar()->value(), 0);
        if (fix.dok().dataAndrad()) fix.dialoger.svar = {Dialogtjanst::Svar::Nej};
        f.close();
    }
    if (fix.dok().dataAndrad()) fix.dialoger.svar = {Dialogtjanst::Svar::Nej};
    ASSERT_TRUE(fix.dok().HamtaFil(fix.exempel("storsta.skv")));
    fix.dok().SattAktivDelstracka(8);
    {
        TvarsektionFonster w(fix.dok(), 8);
        prova(w, "tvärsektionen");
    }
    {
        SkarmDialog w(fix.dok());
        prova(w, "skärm");
    }
    {
        BrytpunktDialog w(fix.dok());
        prova(w, "brytpunkt");
    }
    {
        FasadAvstDialog w(fix.dok());
        prova(w, "fasadavstånd");
    }
    {
        InnenivaDialog w(fix.dok());
        prova(w, "innenivå");
    }
    {
        VaxlarDialog w(fix.dok(), 1);
        prova(w, "växlar");
    }
    {
        MottagarhojderDialog w(hojder, fix.dialoger);
        prova(w, "mottagarhöjder");
    }
    {
        OmDialog w;
        prova(w, "om");
    }
    {
        BerakningFonster w;
        prova(w, "beräkning");
    }
    {
        HjalpFonster w;
        prova(w, "hjälp");
    }
    {
        QWidget agare;
        agare.show();
        RapportUtskrift rapport(fix.dok(), fix.dialoger, &agare);
        QPrinter printer(QPrinter::HighResolution);
        QPrintPreviewDialog* granska = rapport.SkapaGranskning(printer);
        prova(*granska, "granska");
        QPrinter format(QPrinter::HighResolution);
        QDialog* utskriftsformat = rapport.SkapaUtskriftsformat(format);
        prova(*utskriftsformat, "utskriftsformat");
        QPrinter skrivare(QPrinter::HighResolution);
        QPrintDialog installningar(&skrivare, &agare);
        prova(installningar, "skrivare");
    }
}

TEST(Fonsterplats, WindowsComeBackWhereTheyWereAndHelpOpensBeside) {
    DokumentFixtur fix;
    fix.dok().Starta();
    Installningar& inst = *fix.installningar;
    const QRect yta = QGuiApplication::primaryScreen()->availableGeometry();

    // A window's place is written and read back as it was.
    QWidget forst;
    forst.setGeometry(yta.x() + 50, yta.y() + 40, 300, 200);
    SparaFonsterplats(inst, "Prov", &forst);
    EXPECT_EQ(inst.LasText("Fonster", "Prov", {}),
              QString("%1,%2,300,200").arg(yta.x() + 50).arg(yta.y() + 40));
    QWidget sedan;
    ASSERT_TRUE(AterstallFonsterplats(inst, "Prov", &sedan));
    EXPECT_EQ(sedan.geometry(), forst.geometry());
    EXPECT_FALSE(AterstallFonsterplats(inst, "Saknas", &sedan));

    // Beside a window: to its right when there is room.
    QWidget granne;
    granne.setGeometry(yta.x() + 10, yta.y() + 10, 200, 150);
    granne.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&granne));
    const QRect bredvid = Bredvid(&granne, QSize(100, 80));
    EXPECT_EQ(bredvid.left(), granne.frameGeometry().right() + 1);
    EXPECT_FALSE(bredvid.intersects(granne.frameGeometry()));

    // The main window writes its place when it closes; the help window
    // comes back at its stored place; a place off every screen comes back
    // inside.
    {
        Huvudfonster f(fix.dok(), fix.dialoger);
        f.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
        EXPECT_TRUE(f.close());
    }
    EXPECT_EQ(inst.LasText("Fonster", "Huvudfonster", {}).split(',').size(), 4);
    inst.SkrivText("Fonster", "Hjalp", QString("%1,%2,300,200").arg(yta.x() + 100).arg(yta.y() + 80));
    inst.SkrivText("Fonster", "Huvudfonster", "-5000,-5000,820,600");
    Huvudfonster igen(fix.dok(), fix.dialoger);
    EXPECT_GE(igen.geometry().left(), yta.left());
    EXPECT_GE(igen.geometry().top(), yta.top());
    igen.hjalp().Visa(0);
    EXPECT_EQ(igen.hjalp().fonster()->geometry(), QRect(yta.x() + 100, yta.y() + 80, 300, 200));
}

// The cross-section window's screen table: the active row's caption, drawn
// bold, and the screen type's list are shown whole.
TEST(Fonsterplats, ScreenTableCaptionsAndTypeListFit) {
    DokumentFixtur fix;
    fix.dok().Starta();
    ASSERT_TRUE(fix.dok().HamtaFil(fix.exempel("dubbelspar.skv")));
    TvarsektionFonster f(fix.dok(), 1);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    auto* skm = f.findChild<QTableView*>("SKM");
    ASSERT_NE(skm, nullptr);
    QHeaderView* rubriker = skm->verticalHeader();
    QFont fet = rubriker->font();
    fet.setBold(true);
    for (int r = 0; r < skm->model()->rowCount(); ++r) {
        const QString text = skm->model()->headerData(r, Qt::Vertical).toString();
        EXPECT_GE(rubriker->width(), QFontMetrics(fet).horizontalAdvance(text) + 8) << text.toStdString();
    }
    // The type's list as its editor opens in the cell.
    const QModelIndex typ = skm->model()->index(SkarmModell::RadTyp, 0);
    skm->setFocus();
    skm->setCurrentIndex(typ);
    skm->edit(typ);
    auto* lista = skm->findChild<QComboBox*>();
    ASSERT_NE(lista, nullptr);
    EXPECT_GE(lista->width(), lista->sizeHint().width());
    f.accept();
}
