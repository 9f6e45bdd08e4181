// Window places kept between runs: brought back inside the visible screen,
// and the help window beside the main window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QTest>

#include "support/DokumentFixtur.h"
#include "ui/Fonsterplats.h"
#include "ui/HjalpBegaran.h"
#include "ui/HjalpFonster.h"
#include "ui/Huvudfonster.h"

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

TEST(Fonsterplats, MainWindowAndHelpComeBackWhereTheyWere) {
    DokumentFixtur fix;
    fix.dok().Starta();
    const QRect yta = QGuiApplication::primaryScreen()->availableGeometry();
    QRect huvud, hjalp;
    {
        Huvudfonster f(fix.dok(), fix.dialoger);
        f.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
        // The help window opens beside the main window, not over it.
        f.hjalp().Visa(0);
        EXPECT_NE(f.hjalp().fonster()->geometry().topLeft(), f.geometry().topLeft());
        EXPECT_TRUE(yta.contains(f.hjalp().fonster()->geometry().topLeft()));
        f.move(yta.x() + 7, yta.y() + 5);
        f.hjalp().fonster()->setGeometry(yta.x() + 100, yta.y() + 80, 300, 200);
        huvud = f.geometry();
        hjalp = f.hjalp().fonster()->geometry();
        EXPECT_TRUE(f.close());
    }
    EXPECT_EQ(fix.installningar->LasText("Fonster", "Huvudfonster", {}),
              QString("%1,%2,%3,%4").arg(huvud.x()).arg(huvud.y()).arg(huvud.width()).arg(huvud.height()));
    Huvudfonster igen(fix.dok(), fix.dialoger);
    EXPECT_EQ(igen.geometry(), huvud);
    igen.hjalp().Visa(0);
    EXPECT_EQ(igen.hjalp().fonster()->geometry(), hjalp);

    // A place off every screen comes back inside.
    fix.installningar->SkrivText("Fonster", "Huvudfonster", "-5000,-5000,820,600");
    Huvudfonster borta(fix.dok(), fix.dialoger);
    EXPECT_TRUE(yta.contains(borta.geometry())) << borta.geometry().x() << "," << borta.geometry().y();
}
