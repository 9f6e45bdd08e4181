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

namespace {

// A block selected from the active cell with Shift and the arrow keys.
void markera(QWidget* tabell, int nedat, int hoger) {
    for (int i = 0; i < nedat; ++i) QTest::keyClick(tabell, Qt::Key_Down, Qt::ShiftModifier);
    for (int i = 0; i < hoger; ++i) QTest::keyClick(tabell, Qt::Key_Right, Qt::ShiftModifier);
}

}  // namespace

// Ctrl+C on a selected block copies it as a spreadsheet gives it (cells by
// tabs, rows by line breaks), and the block pastes back to the same values
// as one undo step, here or one train further on.
TEST_F(InklistringTest, ASelectedTrainBlockIsCopiedAsTabSeparatedTextAndPastesBack) {
    ASSERT_FALSE(HasFatalFailure());
    tagTabell->GaTill(1, 1);
    markera(tagTabell, 2, 1);
    QTest::keyClick(tagTabell, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "6000\t3000\n200\t600\n200\t100\n");

    dok().Andra("Test", [](ProjektRec& q) {
        for (int t = 1; t <= 3; ++t) {
            q.TagLangd[t] = 1;
            q.MaxTagLangd[t] = 2;
            q.Hastighet[t] = 3;
        }
    });
    const int steg = dok().angra().count();
    klistraTag(1, 1);
    EXPECT_EQ(p().TagLangd[1], 6000);
    EXPECT_EQ(p().TagLangd[2], 3000);
    EXPECT_EQ(p().MaxTagLangd[2], 600);
    EXPECT_EQ(p().Hastighet[1], 200);
    EXPECT_EQ(p().Hastighet[3], 3) << "outside the block";
    EXPECT_EQ(dok().angra().count(), steg + 1);
    dok().angra().undo();
    klistraTag(1, 2);
    EXPECT_EQ(p().TagLangd[2], 6000);
    EXPECT_EQ(p().Hastighet[3], 100);
    EXPECT_EQ(p().TagLangd[1], 1);

    // The type, nationality and track rows copy as empty cells: a block over
    // them still pastes back, and changes nothing where it came from.
    const ProjektRec fore = p();
    tagTabell->GaTill(1, 1);
    markera(tagTabell, 5, 2);
    QTest::keyClick(tagTabell, Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(QGuiApplication::clipboard()->text().endsWith("\n\t\t\n\t\t\n\t\t\n"))
        << QGuiApplication::clipboard()->text().toStdString();
    dialoger.logg.clear();
    klistraTag(1, 1);
    EXPECT_TRUE(dialoger.logg.empty());
    EXPECT_TRUE(lika(p(), fore));

    // One cell copies as before: its text alone.
    tagTabell->GaTill(3, 3);
    QTest::keyClick(tagTabell, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "100");
}

// A segment block pastes back to the values copied, also distances shown
// rounded to one decimal; the cells a paste cannot take (the read-only ones
// of a curved or straight segment) are copied empty, so the block fits where
// it came from.
TEST_F(InklistringTest, ASegmentBlockPastesBackToTheValuesThemselves) {
    ASSERT_FALSE(HasFatalFailure());
    dok().Andra("Test", [](ProjektRec& q) {
        q.VinkelrattAvstand[3] = 60.25f;
        q.AvstandStart[2] = 46.25f;
        q.Radie[2] = 800.125f;
    });
    auto* m = delTabell->modell();
    fonster->Sidor()->setCurrentIndex(1);
    delTabell->GaTill(4, 1);
    markera(delTabell, 5, 2);
    QTest::keyClick(delTabell, Qt::Key_C, Qt::ControlModifier);
    QString vantad;
    for (int r = 4; r <= 9; ++r) {
        QStringList celler;
        for (int s = 1; s <= 3; ++s) celler << (m->TarEmot(r, s) ? m->KopieradCell(r, s)->text : QString());
        vantad += celler.join('\t') + '\n';
    }
    EXPECT_EQ(QGuiApplication::clipboard()->text(), vantad);
    EXPECT_TRUE(vantad.startsWith("20\t\t30\n120\t60\t160\n")) << vantad.toStdString();

    const ProjektRec kopierad = p();
    dok().Andra("Test", [](ProjektRec& q) {
        for (int s = 1; s <= 3; ++s) {
            q.VinkelFran[s] = 0;
            q.VinkelTill[s] = 170;
        }
        q.VinkelrattAvstand[1] = 90;
        q.VinkelrattAvstand[3] = 90;
        q.AvstandStart[2] = 70;
        q.AvstandSlut[2] = 70;
        q.Radie[2] = 500;
    });
    const int steg = dok().angra().count();
    dialoger.logg.clear();
    klistraDel(4, 1);
    EXPECT_TRUE(dialoger.logg.empty());
    EXPECT_EQ(dok().angra().count(), steg + 1);
    for (int s = 1; s <= 3; ++s) {
        SCOPED_TRACE(s);
        EXPECT_EQ(p().VinkelTill[s], kopierad.VinkelTill[s]);
        if (p().StrackForm[s] == 0) {
            EXPECT_EQ(p().VinkelFran[s], kopierad.VinkelFran[s]);
            EXPECT_EQ(p().VinkelrattAvstand[s], kopierad.VinkelrattAvstand[s]);
        } else {
            EXPECT_EQ(p().AvstandStart[s], kopierad.AvstandStart[s]);
            EXPECT_EQ(p().AvstandSlut[s], kopierad.AvstandSlut[s]);
            EXPECT_EQ(p().Radie[s], kopierad.Radie[s]);
        }
    }
    EXPECT_EQ(p().VinkelrattAvstand[3], 60.25f) << "the value itself, not its text";

    // Another text on the clipboard (edited elsewhere) is read as typed:
    // the distance as its text shows it.
    dok().angra().undo();
    urklipp(vantad + " ");
    klistraDel(4, 1);
    EXPECT_EQ(p().VinkelrattAvstand[3], 60.3f);
}
