// Ctrl+C and Ctrl+V in the train and segment tables with the system
// clipboard: a value copied in a table, a number from another program, a
// block of cells from a spreadsheet, and nothing usable at all.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <cstring>

#include "app/DelstrackModell.h"
#include "app/TagModell.h"
#include "app/Urklipp.h"
#include "core/Komplett.h"
#include "core/Vardekontroll.h"
#include "support/DokumentFixtur.h"
#include "support/HuvudfonsterFixtur.h"

using namespace skenbrus;
using namespace skenbrus::test;
using Post = TestDialogtjanst::Post;

namespace {

class InklistringTest : public ::testing::Test, public HuvudfonsterFixtur {
protected:
    void SetUp() override {
        dok().Starta();
        visaFonster(exempel("dubbelspar.skv"), true);
        QGuiApplication::clipboard()->clear();
    }
    void TearDown() override { stangFonster(); }

    void urklipp(const QString& text) { QGuiApplication::clipboard()->setText(text); }
    void klistraTag(int rad, int t) {
        tagTabell->GaTill(rad, t);
        QTest::keyClick(tagTabell, Qt::Key_V, Qt::ControlModifier);
    }
    void klistraDel(int rad, int s) {
        fonster->Sidor()->setCurrentIndex(1);
        delTabell->GaTill(rad, s);
        QTest::keyClick(delTabell, Qt::Key_V, Qt::ControlModifier);
    }
    bool lika(const ProjektRec& a, const ProjektRec& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
};

// With nothing usable on the clipboard nothing changes and the status line
// says so (the copy buffer used to start at 0 and was pasted silently).
TEST_F(InklistringTest, NothingUsableChangesNothingAndTheStatusLineSaysSo) {
    ASSERT_FALSE(HasFatalFailure());
    const struct {
        const char* namn;
        const char* text;
        bool tag;
        int rad;
        int kolumn;
    } fall[] = {
        {"empty clipboard, train length", nullptr, true, 1, 1},
        {"empty clipboard, segment distance", nullptr, false, 6, 1},
        {"a word, train speed", "hej", true, 3, 2},
        {"a word, segment angle", "hej", false, 4, 1},
        {"a number into the type row", "12", true, 4, 1},
        {"a number into a read-only cell", "12", false, 7, 1},
        {"a decimal into a whole-number row", "12,5", true, 1, 1},
    };
    ASSERT_TRUE(fonster->findChild<QPushButton*>("Button_Berakning")->isEnabled());
    for (const auto& f : fall) {
        SCOPED_TRACE(f.namn);
        if (f.text)
            urklipp(QString::fromUtf8(f.text));
        else
            QGuiApplication::clipboard()->clear();
        const ProjektRec fore = p();
        dialoger.logg.clear();
        if (f.tag)
            klistraTag(f.rad, f.kolumn);
        else
            klistraDel(f.rad, f.kolumn);
        EXPECT_TRUE(lika(p(), fore));
        EXPECT_EQ(dok().angra().count(), 0);
        EXPECT_FALSE(dok().dataAndrad());
        EXPECT_TRUE(dialoger.logg.empty());
        EXPECT_EQ(fonster->StatusText(), IngetAttKlistraIn);
        EXPECT_TRUE(fonster->findChild<QPushButton*>("Button_Berakning")->isEnabled());
    }
}

TEST_F(InklistringTest, CopyPutsTheValueOnTheSystemClipboard) {
    ASSERT_FALSE(HasFatalFailure());
    tagTabell->GaTill(1, 1);
    QTest::keyClick(tagTabell, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "6000");
    fonster->Sidor()->setCurrentIndex(1);
    p().VinkelrattAvstand[3] = 87.25f;
    delTabell->GaTill(6, 3);
    QTest::keyClick(delTabell, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QLocale().toString(87.3, 'f', 1));
    // While the clipboard holds the table's own copy, the paste takes the
    // copied value itself.
    delTabell->GaTill(6, 1);
    QTest::keyClick(delTabell, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(p().VinkelrattAvstand[1], 87.25f);
    // A later copy from the train table is what a paste takes, not the
    // segment's value copied before it.
    fonster->Sidor()->setCurrentIndex(0);
    tagTabell->GaTill(3, 1);
    QTest::keyClick(tagTabell, Qt::Key_C, Qt::ControlModifier);
    ASSERT_EQ(QGuiApplication::clipboard()->text(), QString::number(p().Hastighet[1]));
    fonster->Sidor()->setCurrentIndex(1);
    delTabell->GaTill(6, 3);
    QTest::keyClick(delTabell, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(p().VinkelrattAvstand[3], static_cast<float>(p().Hastighet[1]));
}

// A number from another program, with a decimal comma or point, is checked
// as a typed one.
TEST_F(InklistringTest, ANumberFromElsewhereIsATypedValue) {
    ASSERT_FALSE(HasFatalFailure());
    urklipp("150\n");
    klistraTag(3, 2);
    EXPECT_EQ(p().Hastighet[2], 150);
    EXPECT_EQ(dok().angra().count(), 1);
    for (const char* text : {"55.5", "55,5", " 55,5 \r\n"}) {
        SCOPED_TRACE(text);
        p().VinkelrattAvstand[1] = 40;
        urklipp(QString::fromUtf8(text));
        klistraDel(6, 1);
        EXPECT_EQ(p().VinkelrattAvstand[1], 55.5f);
    }
    dialoger.logg.clear();
    const int steg = dok().angra().count();
    urklipp("5000");
    klistraTag(3, 1);
    EXPECT_EQ(p().Hastighet[1], 200);
    EXPECT_EQ(dialoger.logg,
              (std::vector<Post>{{"Fel", QString::fromStdString(*KontrolleraTagVarde(3, 1, 5000))}}));
    EXPECT_EQ(dok().angra().count(), steg);
}

// A block copied from a spreadsheet fills the table from the active cell as
// one undo step; one refused value refuses the whole block with its message.
TEST_F(InklistringTest, ABlockFromASpreadsheetIsOneStepOrRefusedWhole) {
    ASSERT_FALSE(HasFatalFailure());
    const ProjektRec start = p();
    urklipp("1000\t2000\t3000\r\n100\t200\t300\r\n");
    klistraTag(1, 1);
    EXPECT_EQ(p().TagLangd[1], 1000);
    EXPECT_EQ(p().TagLangd[3], 3000);
    EXPECT_EQ(p().MaxTagLangd[2], 200);
    EXPECT_EQ(p().Hastighet[1], 200) << "the row below the block is untouched";
    EXPECT_EQ(dok().angra().count(), 1);
    dok().angra().undo();
    EXPECT_TRUE(lika(p(), start));

    // An empty cell leaves its field; the other values go in.
    urklipp("25\t\n110\t");
    klistraDel(4, 1);
    EXPECT_EQ(p().VinkelFran[1], 25);
    EXPECT_EQ(p().VinkelTill[1], 110);
    EXPECT_EQ(dok().angra().count(), 1);
    dok().angra().undo();

    const struct {
        const char* namn;
        const char* text;
        bool tag;
        int rad;
        int kolumn;
        QString meddelande;
    } fall[] = {
        {"speed refused in the second cell", "100\t5000", true, 3, 1,
         QString::fromStdString(*KontrolleraTagVarde(3, 2, 5000))},
        {"not a number", "100\tabc", true, 3, 1, QStringLiteral("Tåg 2: ") +
                                                       QString::fromStdString(TagRadEtikett(3)) +
                                                       QStringLiteral(": \"abc\" är inget heltal.")},
        {"beyond the trains shown", "1\t2\t3\t4", true, 1, 1,
         QStringLiteral("Det kopierade blocket får inte plats: bara längder och hastigheter för tågen i "
                        "tabellen kan klistras in.")},
        {"into a read-only cell of the curved segment", "25\t25", false, 4, 1,
         QStringLiteral("Det kopierade blocket får inte plats: bara talfält som kan ändras (rad 4 till 9 för "
                        "delsträckorna i tabellen) kan klistras in.")},
        {"an angle out of range", "25\n500", false, 4, 1, QString()},
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.namn);
        const ProjektRec fore = p();
        const int steg = dok().angra().count();
        dialoger.logg.clear();
        urklipp(QString::fromUtf8(f.text));
        if (f.tag)
            klistraTag(f.rad, f.kolumn);
        else
            klistraDel(f.rad, f.kolumn);
        EXPECT_TRUE(lika(p(), fore)) << "nothing of the block is stored";
        EXPECT_EQ(dok().angra().count(), steg);
        ASSERT_EQ(dialoger.logg.size(), 1u) << "the first refusal only";
        EXPECT_EQ(dialoger.logg.front().typ, "Fel");
        if (!f.meddelande.isEmpty()) EXPECT_EQ(dialoger.logg.front().text, f.meddelande);
    }
}

}  // namespace
