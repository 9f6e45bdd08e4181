// The list cells of the train and segment tables: one click opens the list,
// the arrow keys move the highlight in the open list without taking an
// entry, Enter or a click takes it, Escape leaves the cell as it was, and at
// most nine entries show at a time.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <cstring>

#include "app/DelstrackModell.h"
#include "app/TagModell.h"
#include "support/DokumentFixtur.h"
#include "support/HuvudfonsterFixtur.h"

using namespace skenbrus;
using namespace skenbrus::test;

namespace {

class ListcellerTest : public ::testing::Test, public HuvudfonsterFixtur {
protected:
    void SetUp() override {
        dok().Starta();
        visaFonster(exempel("dubbelspar.skv"), true);
    }
    void TearDown() override { stangFonster(); }

    // One click on the cell; the list opened over it, or null.
    QComboBox* klicka(QTableView* tabell, const QModelIndex& cell) {
        // The click goes to the viewport because visualRect gives its rectangle in viewport
        // coordinates, not in those of the table with its headers.
        QTest::mouseClick(tabell->viewport(), Qt::LeftButton, {}, tabell->visualRect(cell).center());
        QComboBox* lista = nullptr;
        (void)QTest::qWaitFor([&] {
            // Each poll starts again from null, so an editor that was visible in an earlier poll
            // but has since gone is not returned. The result of the wait is ignored because the
            // return line tests the same condition again.
            lista = nullptr;
            for (auto* c : tabell->findChildren<QComboBox*>())
                if (c->isVisible()) lista = c;
            return lista && lista->view()->isVisible();
        }, 2000);
        return lista && lista->view()->isVisible() ? lista : nullptr;
    }
    // Compares every byte of the two records, padding included, so a change in a field the test
    // does not name is noticed too.
    bool lika(const ProjektRec& a, const ProjektRec& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
    // Looks for the cell's combo box, not its drop-down list. A cell whose list has closed but
    // whose editor is still showing therefore counts as open.
    bool oppen(QTableView* tabell) {
        for (auto* c : tabell->findChildren<QComboBox*>())
            if (c->isVisible()) return true;
        return false;
    }
};

TEST_F(ListcellerTest, ArrowsMoveTheHighlightAndEnterTakesTheEntry) {
    ASSERT_FALSE(HasFatalFailure());
    fonster->Sidor()->setCurrentIndex(1);
    delTabell->setFocus();
    const QModelIndex bank = delTabell->modell()->Cell(13, 1);
    delTabell->setCurrentIndex(bank);
    QComboBox* lista = klicka(delTabell, bank);
    ASSERT_NE(lista, nullptr) << "one click opens the list";
    // A copy taken after the list opened, so the comparison below covers just the key presses.
    const ProjektRec fore = p();
    QTest::keyClick(lista->view(), Qt::Key_Down);
    QTest::keyClick(lista->view(), Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_TRUE(lista->view()->isVisible()) << "the list stays open";
    EXPECT_TRUE(lika(p(), fore)) << "nothing is taken while moving";
    QTest::keyClick(lista->view(), Qt::Key_Return);
    (void)QTest::qWaitFor([&] { return !oppen(delTabell); }, 2000);
    // With the highlight starting at entry 0, two presses of Down reach entry 2. The undo count of
    // 1 shows that the whole choice is one step, not one per key.
    EXPECT_EQ(p().Bankorrektion[1], 2) << "two entries down";
    EXPECT_EQ(dok().angra().count(), 1);
    EXPECT_FALSE(oppen(delTabell));
    EXPECT_EQ(delTabell->currentIndex(), bank);

    // Escape leaves the cell as it was.
    const ProjektRec efter = p();
    // The second round starts with value 2 and one undo step. Escape after a move must leave both
    // as they are, so the count is still 1 at the end.
    lista = klicka(delTabell, bank);
    ASSERT_NE(lista, nullptr);
    QTest::keyClick(lista->view(), Qt::Key_Down);
    QTest::keyClick(lista->view(), Qt::Key_Escape);
    (void)QTest::qWaitFor([&] { return !oppen(delTabell); }, 2000);
    EXPECT_TRUE(lika(p(), efter));
    EXPECT_FALSE(oppen(delTabell));
    EXPECT_EQ(dok().angra().count(), 1);
}

TEST_F(ListcellerTest, AClickOpensAndAClickTakesTheTrainType) {
    ASSERT_FALSE(HasFatalFailure());
    const QModelIndex typ = tagTabell->modell()->Cell(TagModell::RadTagTyp, 1);
    tagTabell->GaTill(TagModell::RadTagTyp, 1);
    QComboBox* lista = klicka(tagTabell, typ);
    ASSERT_NE(lista, nullptr) << "one click opens the list";
    EXPECT_EQ(lista->maxVisibleItems(), 9);
    // The list needs more than nine entries, or the height checks below would say nothing about
    // scrolling.
    ASSERT_GT(lista->count(), 9);
    // The open list shows nine rows and scrolls for the rest.
    const int rad = lista->view()->sizeHintForRow(0);
    // The height may exceed nine rows by a frame but must not reach ten: with rows of 20 pixels it
    // lies from 180 up to, but not including, 200.
    EXPECT_LT(lista->view()->height(), 10 * rad);
    EXPECT_GE(lista->view()->height(), 9 * rad);
    // Waits out the double-click interval. Qt's combo box ignores a mouse release that comes too
    // soon after its list opened, and the click on the entry would be lost.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    // Rows count from 0, so this is the fourth entry, and the train type stored below is 3.
    const QModelIndex post = lista->view()->model()->index(3, 0);
    QTest::mouseClick(lista->view()->viewport(), Qt::LeftButton, {}, lista->view()->visualRect(post).center());
    (void)QTest::qWaitFor([&] { return !oppen(tagTabell); }, 2000);
    EXPECT_EQ(p().TagTyp[1], 3);
    EXPECT_EQ(dok().angra().count(), 1);
    EXPECT_FALSE(oppen(tagTabell));
}

// Every list of the two tables shows at most nine entries at a time.
TEST_F(ListcellerTest, AtMostNineRowsShow) {
    ASSERT_FALSE(HasFatalFailure());
    for (int rad : {TagModell::RadTagTyp, TagModell::RadNationalitet}) {
        SCOPED_TRACE(rad);
        tagTabell->GaTill(rad, 1);
        QTest::keyClick(tagTabell, Qt::Key_F2);
        QComboBox* lista = nullptr;
        for (auto* c : tagTabell->findChildren<QComboBox*>())
            if (c->isVisible()) lista = c;
        ASSERT_NE(lista, nullptr);
        EXPECT_EQ(lista->maxVisibleItems(), 9);
        QTest::keyClick(lista, Qt::Key_Escape);
        // Editing must be over before the next turn, since the search above takes any visible
        // combo box in the table and could find this one again.
        tagTabell->SlutforRedigering();
    }
    fonster->Sidor()->setCurrentIndex(1);
    for (int rad : {1, 3, 10, 13, 14}) {
        SCOPED_TRACE(rad);
        delTabell->setFocus();
        delTabell->setCurrentIndex(delTabell->modell()->Cell(rad, 1));
        QTest::keyClick(delTabell, Qt::Key_F2);
        // The cast gives null both when no editor opened and when the cell has another kind of
        // editor, so the assertion below catches either.
        auto* lista = qobject_cast<QComboBox*>(delTabell->editor());
        ASSERT_NE(lista, nullptr);
        EXPECT_EQ(lista->maxVisibleItems(), 9);
        QTest::keyClick(lista, Qt::Key_Escape);
        (void)QTest::qWaitFor([&] { return delTabell->editor() == nullptr; }, 2000);
    }
}

}  // namespace
