// Window places kept between runs: brought back inside the visible screen,
// and the help window beside the main window; texts shown whole.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QTableView>
#include <QScreen>
#include <QTest>

#include "app/ProfilModell.h"
#include "settings/Installningar.h"
#include "support/DokumentFixtur.h"
#include "ui/Fonsterplats.h"
#include "ui/HjalpBegaran.h"
#include "ui/HjalpFonster.h"
#include "ui/Huvudfonster.h"
#include "ui/TvarsektionFonster.h"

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
