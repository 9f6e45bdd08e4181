/*
 * Drives column copy and paste in the train and segment tables through the menus on their column
 * headings. SetUp fills a project record and opens the window on it; all tests but the first then
 * click a heading, choose a menu item and check the record, the shown cells, the undo count or the
 * enabled state of the items. Copying only changes which paste item is enabled, while a paste
 * changes the record as one undo step, so each test depends on the order of its clicks.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTest>
#include <cstring>

#include "app/DelstrackModell.h"
#include "app/TagModell.h"
#include "support/DokumentFixtur.h"
#include "support/HuvudfonsterFixtur.h"
#include "ui/DelstrackTabell.h"
#include "ui/Huvudfonster.h"
#include "ui/TagTabell.h"

using namespace skenbrus;
using namespace skenbrus::test;
using Svar = Dialogtjanst::Svar;

namespace {

// Columns and rows are counted from 1 in the helpers, as in the record's arrays; the helpers
// subtract 1 where they address Qt sections and model indexes.
class KolumnKopieringTest : public ::testing::Test, public HuvudfonsterFixtur {
protected:
    void SetUp() override {
        dok().Starta();
        // Two trains and three segments on tracks 1, 1, 2; segment 1 curved
        // with a screen and its cross-section points.
        ProjektRec& r = p();
        r.AntalTag = 2;
        for (int t = 1; t <= 2; ++t) {
            // Each train gets values of its own, so a pasted column can be told from the target's
            // old one: train 1 has 1000, 100 and 81, train 2 has 2000, 200 and 82.
            r.TagLangd[t] = 1000 * t;
            r.MaxTagLangd[t] = 100 * t;
            r.Hastighet[t] = 80 + t;
            for (int k = 1; k <= 8; ++k) r.SparKoppling[t][k] = 0;
        }
        r.SparKoppling[1][1] = 1;
        // Only train 1 runs on track 2, so a paste onto train 2 must also change its track boxes.
        r.SparKoppling[1][2] = 1;
        r.Nationalitet[1] = 2;
        r.TagTyp[1] = 2;
        r.SparKoppling[2][1] = 1;
        r.Nationalitet[2] = 1;
        r.TagTyp[2] = 5;
        r.AntalDelstrackor = 3;
        const int spar[] = {1, 1, 2};
        const int ordning[] = {1, 2, 1};
        for (int s = 1; s <= 3; ++s) {
            // The lists count from 0 and the record from 1: s = 3 reads spar[2] = 2 and ordning[2]
            // = 1, the first segment on track 2.
            r.Spar[s] = spar[s - 1];
            r.Ordning[s] = ordning[s - 1];
            r.VinkelTill[s] = 180;
            r.VinkelrattAvstand[s] = 100;
            r.BPAntal[s] = 2;
            r.BPAvst[s][2] = 100;
        }
        // From here segment 1 departs from the values the loop gave it, so that its column differs
        // from columns 2 and 3.
        r.StrackForm[1] = 2;
        r.VinkelrattAvstand[1] = 0;
        r.AvstandStart[1] = 120;
        r.AvstandSlut[1] = 80;
        r.Radie[1] = 900;
        r.SparHojd[1] = 1.5f;
        r.Tvarsektion[1] = 1;
        r.SkarmTyp[1] = 1;
        r.SkarmAvst[1] = 5;
        r.SkarmKronHojd[1] = 3;
        // With three points, index 3 is the last one; its 120 m equals AvstandStart[1], as the 100
        // m of the other segments equals their VinkelrattAvstand.
        r.BPAntal[1] = 3;
        r.BPAvst[1][2] = 30;
        r.BPAvst[1][3] = 120;
        r.BPHojd[1][2] = 2;
        r.BPTyp[1][2].satt("BP");
        r.BPTyp[1][3].satt("MT");
        dok().KorKomplett();
        // Emptied after the setup so that the tests can count undo steps from 0.
        dok().angra().clear();

        visaFonster({}, true);
        // A fatal assertion in visaFonster returns only from that function, so it has to be
        // checked before the window's pointers are used.
        if (HasFatalFailure()) return;
        strackTabell = delTabell;
        tagMeny = fonster->findChild<QMenu*>("PopupMenu1");
        strackMeny = fonster->findChild<QMenu*>("PopupMenu2");
        ASSERT_NE(tagMeny, nullptr);
        ASSERT_NE(strackMeny, nullptr);
        ASSERT_FALSE(dok().dataAndrad());
    }
    void TearDown() override {
        // TearDown runs even when SetUp stopped early, hence the null check. A menu left open by a
        // failed test is closed while the window still owns it.
        for (QMenu* m : {tagMeny, strackMeny})
            if (m) m->close();
        stangFonster();
    }

    void visaSida(int sida) {
        fonster->Sidor()->setCurrentIndex(sida);
        QApplication::processEvents();
    }

    // A click of the given button on the heading of column k (1..).
    void rubrikKlick(QTableView* tabell, int k, Qt::MouseButton knapp = Qt::RightButton) {
        QHeaderView* rubrik = tabell->horizontalHeader();
        // The middle of the section in viewport coordinates, scrolling included: with sections 60
        // pixels wide and no scrolling, k = 2 gives 60 + 30 = 90.
        const QPoint pos(rubrik->sectionViewportPosition(k - 1) + rubrik->sectionSize(k - 1) / 2,
                         rubrik->height() / 2);
        QTest::mouseClick(rubrik->viewport(), knapp, {}, pos);
        QApplication::processEvents();
    }

    QAction* post(QMenu* meny, const char* namn) { return meny->findChild<QAction*>(namn); }

    // Chooses an item of the open menu with the mouse.
    void valj(QMenu* meny, QAction* a) {
        // These assertions leave only this helper; the calling test goes on after a failure.
        ASSERT_TRUE(meny->isVisible());
        ASSERT_TRUE(a->isEnabled());
        QTest::mouseClick(meny, Qt::LeftButton, {}, meny->actionGeometry(a).center());
        QApplication::processEvents();
        EXPECT_FALSE(meny->isVisible());
    }

    QString visat(QTableView* tabell, int rad, int k) {
        // The displayed text, not the stored value: visat(strackTabell, 3, 3) reads index(2, 2).
        return tabell->model()->index(rad - 1, k - 1).data().toString();
    }

    DelstrackTabell* strackTabell = nullptr;
    QMenu* tagMeny = nullptr;
    QMenu* strackMeny = nullptr;
};

}  // namespace

TEST_F(KolumnKopieringTest, MenusShowTheirItemsAndKeyTextsWithPasteDisabled) {
    struct Fall {
        QMenu* meny;
        const char* kopiera;
        const char* klistra;
        const char* kopieraTangent;
        const char* klistraTangent;
    };
    const Fall fall[] = {{tagMeny, "Kopiera1", "KlistraIn1", "Ctrl+A", "Ctrl+B"},
                         {strackMeny, "Kopiera2", "KlistraIn2", "Ctrl+C", "Ctrl+V"}};
    for (const Fall& f : fall) {
        QMenu* meny = f.meny;
        QAction* kopiera = post(meny, f.kopiera);
        QAction* klistra = post(meny, f.klistra);
        ASSERT_NE(kopiera, nullptr);
        ASSERT_NE(klistra, nullptr);
        // Comparing the whole list also fixes the order and rules out further entries such as
        // separators.
        EXPECT_EQ(meny->actions(), (QList<QAction*>{kopiera, klistra}));
        EXPECT_EQ(kopiera->text(), "Kopiera kolumn");
        EXPECT_EQ(klistra->text(), "Klistra in kolumn");
        EXPECT_EQ(kopiera->shortcut().toString(), f.kopieraTangent);
        EXPECT_EQ(klistra->shortcut().toString(), f.klistraTangent);
        EXPECT_TRUE(kopiera->isShortcutVisibleInContextMenu());
        EXPECT_TRUE(kopiera->isEnabled());
        EXPECT_FALSE(klistra->isEnabled());
    }
}

TEST_F(KolumnKopieringTest, SegmentColumnCopiedAndPastedThroughTheHeadingMenu) {
    visaSida(1);
    rubrikKlick(strackTabell, 1);
    ASSERT_TRUE(strackMeny->isVisible());
    // Opened near the pointer, over the table's heading.
    const QPoint rubrik = strackTabell->horizontalHeader()->viewport()->mapToGlobal(QPoint(0, 0));
    // manhattanLength adds the horizontal and vertical distances, so the limit allows a menu
    // opened anywhere along the heading, not one exact spot.
    EXPECT_LT((strackMeny->geometry().topLeft() - rubrik).manhattanLength(),
              strackTabell->width() + strackTabell->horizontalHeader()->height());
    EXPECT_FALSE(post(strackMeny, "KlistraIn2")->isEnabled());
    valj(strackMeny, post(strackMeny, "Kopiera2"));
    EXPECT_TRUE(post(strackMeny, "KlistraIn2")->isEnabled());
    // Copying alone neither marks the project as changed nor adds an undo step.
    EXPECT_FALSE(dok().dataAndrad());
    EXPECT_EQ(dok().angra().count(), 0);

    rubrikKlick(strackTabell, 3);
    valj(strackMeny, post(strackMeny, "KlistraIn2"));
    const ProjektRec& r = p();
    // The target keeps its own track: segment 1 is on track 1, yet segment 3 stays on 2. Ordning
    // is 1 in both, so it is Spar that shows the difference.
    EXPECT_EQ(r.Spar[3], 2);
    EXPECT_EQ(r.Ordning[3], 1);
    EXPECT_EQ(r.StrackForm[3], 2);
    EXPECT_EQ(r.Radie[3], 900.0f);
    EXPECT_EQ(r.SparHojd[3], r.BPHojd[3][1]);  // the track centre's point, worked out with the paste
    EXPECT_EQ(r.SkarmTyp[3], 1);
    EXPECT_EQ(r.BPAntal[3], 3);
    EXPECT_EQ(r.BPAvst[3][3], 120.0f);
    EXPECT_TRUE(r.BPTyp[3][3].lika("MT"));
    // The table shows the pasted column at once; segment 2 is untouched.
    for (int rad = 3; rad <= 15; ++rad)
        EXPECT_EQ(visat(strackTabell, rad, 3), visat(strackTabell, rad, 1)) << "rad " << rad;
    EXPECT_EQ(visat(strackTabell, 1, 3), "2");
    EXPECT_EQ(visat(strackTabell, 3, 2), "Rak");
    EXPECT_TRUE(dok().dataAndrad());
    // The whole column is a single step, which is why one undo below brings back both the form and
    // the radius.
    EXPECT_EQ(dok().angra().count(), 1);

    dok().angra().undo();
    EXPECT_EQ(visat(strackTabell, 3, 3), "Rak");
    EXPECT_EQ(p().Radie[3], 0.0f);
}

TEST_F(KolumnKopieringTest, TrainColumnCopiedAndPastedThroughTheHeadingMenu) {
    // Train 2 lacks its speed: the calculation is disabled.
    p().Hastighet[2] = 0;
    dok().KorKomplett();
    ASSERT_FALSE(dok().komplett());

    rubrikKlick(tagTabell, 1);
    ASSERT_TRUE(tagMeny->isVisible());
    valj(tagMeny, post(tagMeny, "Kopiera1"));
    rubrikKlick(tagTabell, 2);
    valj(tagMeny, post(tagMeny, "KlistraIn1"));

    for (int rad = TagModell::RadTagLangd; rad <= TagModell::RadNationalitet; ++rad)
        EXPECT_EQ(visat(tagTabell, rad, 2), visat(tagTabell, rad, 1)) << "rad " << rad;
    // Track 2 is the telling one: train 2 had 0 there before the paste and train 1 has 1.
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(p().SparKoppling[2][k], p().SparKoppling[1][k]) << "spår " << k;
    EXPECT_EQ(p().TagTyp[2], 2);
    EXPECT_EQ(p().Nationalitet[2], 2);
    EXPECT_TRUE(dok().dataAndrad());
    EXPECT_EQ(dok().angra().count(), 1);
    // The speed 81 pasted from train 1 fills the gap, and the test does not call KorKomplett
    // again, so the paste itself must renew this state.
    EXPECT_TRUE(dok().komplett());
}

TEST_F(KolumnKopieringTest, ACopyOfOneKindDisablesThePasteOfTheOther) {
    QAction* klistraTag = post(tagMeny, "KlistraIn1");
    QAction* klistraStracka = post(strackMeny, "KlistraIn2");

    rubrikKlick(tagTabell, 2);
    valj(tagMeny, post(tagMeny, "Kopiera1"));
    EXPECT_TRUE(klistraTag->isEnabled());
    // Only one kind of column can be pasted at a time; the second half makes the same check the
    // other way round, with the train copy giving way to the segment copy.
    EXPECT_FALSE(klistraStracka->isEnabled());

    visaSida(1);
    rubrikKlick(strackTabell, 2);
    EXPECT_FALSE(klistraStracka->isEnabled());
    valj(strackMeny, post(strackMeny, "Kopiera2"));
    EXPECT_TRUE(klistraStracka->isEnabled());
    EXPECT_FALSE(klistraTag->isEnabled());
}

TEST_F(KolumnKopieringTest, OnlyARightPressOnAColumnHeadingOpensTheMenu) {
    // The left button on a heading, the right button on a cell or on the
    // row labels: no menu.
    rubrikKlick(tagTabell, 1, Qt::LeftButton);
    EXPECT_FALSE(tagMeny->isVisible());
    QTest::mouseClick(tagTabell->viewport(), Qt::RightButton, {},
                      tagTabell->visualRect(tagTabell->model()->index(0, 0)).center());
    QTest::mouseClick(tagTabell->verticalHeader()->viewport(), Qt::RightButton, {}, QPoint(10, 10));
    QApplication::processEvents();
    EXPECT_FALSE(tagMeny->isVisible());

    // The menu is for the column pressed.
    rubrikKlick(tagTabell, 2);
    EXPECT_TRUE(tagMeny->isVisible());
    valj(tagMeny, post(tagMeny, "Kopiera1"));
    rubrikKlick(tagTabell, 1);
    valj(tagMeny, post(tagMeny, "KlistraIn1"));
    // Train 2's length and type, where train 1 had 1000 and 2: both the copy and the paste went by
    // the heading clicked.
    EXPECT_EQ(p().TagLangd[1], 2000);
    EXPECT_EQ(p().TagTyp[1], 5);
}

TEST_F(KolumnKopieringTest, AnEditInProgressEndsBeforeTheMenuOpens) {
    visaSida(1);
    // A refused value keeps its edit open and the menu closed.
    strackTabell->GaTill(4, 2);
    QTest::keyClick(strackTabell, Qt::Key_F2);
    auto* falt = qobject_cast<QLineEdit*>(strackTabell->editor());
    ASSERT_NE(falt, nullptr);
    falt->selectAll();
    // 180 equals the end angle SetUp gave the segment, and this start angle is refused with one
    // "Fel" message.
    QTest::keyClicks(falt, "180");
    rubrikKlick(strackTabell, 1);
    EXPECT_FALSE(strackMeny->isVisible());
    EXPECT_EQ(dialoger.typer(), QStringList{"Fel"});
    EXPECT_EQ(strackTabell->editor(), falt);

    // An accepted one is stored first, so the paste is not overwritten by
    // the edit afterwards.
    falt->selectAll();
    QTest::keyClicks(falt, "20");
    rubrikKlick(strackTabell, 1);
    EXPECT_EQ(p().VinkelFran[2], 20);
    EXPECT_EQ(strackTabell->editor(), nullptr);
    valj(strackMeny, post(strackMeny, "Kopiera2"));
    rubrikKlick(strackTabell, 2);
    valj(strackMeny, post(strackMeny, "KlistraIn2"));
    // Segment 1's start angle is 0, so the typed 20 is gone: the edit was stored before the paste
    // and did not come back after it.
    EXPECT_EQ(p().VinkelFran[2], 0);
    EXPECT_EQ(p().StrackForm[2], 2);
    // One step for the accepted edit and one for the paste; the refused value and the copy add
    // none.
    EXPECT_EQ(dok().angra().count(), 2);
}
