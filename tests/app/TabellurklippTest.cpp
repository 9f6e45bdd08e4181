// The tables' clipboard object: the text a copy puts on the system
// clipboard, and the copied values a paste takes back while the clipboard
// still holds that text.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>

#include "app/Urklipp.h"

using namespace skenbrus;

TEST(Tabellurklipp, ACopyIsTabSeparatedTextThatSplitsBackIntoItsCells) {
    const Cellblock ett = {{Cellkopia{"87,3", 87.25}}};
    EXPECT_EQ(BlockText(ett), "87,3") << "one cell is its text alone";
    const Cellblock block = {{Cellkopia{"20", 20}, std::nullopt, Cellkopia{"30", 30}},
                             {std::nullopt, std::nullopt, std::nullopt},
                             {Cellkopia{"40,0", 40}, Cellkopia{"46,3", 46.25}, std::nullopt}};
    const QString text = BlockText(block);
    EXPECT_EQ(text, "20\t\t30\n\t\t\n40,0\t46,3\t\n");
    const QList<QStringList> celler = DelaUrklipp(text);
    ASSERT_EQ(celler.size(), 3);
    for (int r = 0; r < 3; ++r) {
        ASSERT_EQ(celler[r].size(), 3) << r;
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(celler[r][k], block[r][k] ? block[r][k]->text : QString()) << r << "," << k;
    }
}

TEST(Tabellurklipp, APasteTakesTheCopiedValuesOnlyWhileTheClipboardHoldsTheCopy) {
    Tabellurklipp u;
    QGuiApplication::clipboard()->setText("annat");
    // A copy of nothing changes neither the clipboard nor the note.
    u.Kopiera({{std::nullopt, std::nullopt}});
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "annat");
    EXPECT_FALSE(u.Las().varden.has_value());

    u.Kopiera({{Cellkopia{"46,3", 46.25}, std::nullopt}});
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "46,3\t\n");
    const Urklippsinnehall egen = u.Las();
    ASSERT_TRUE(egen.varden.has_value());
    ASSERT_EQ(egen.varden->size(), 1);
    EXPECT_EQ((*egen.varden)[0][0], 46.25);
    EXPECT_FALSE((*egen.varden)[0][1].has_value());

    // Another text, even one that reads as the same number, is only text.
    QGuiApplication::clipboard()->setText("46,3\n");
    EXPECT_FALSE(u.Las().varden.has_value());
    EXPECT_EQ(u.Las().text, "46,3\n");
    EXPECT_FALSE(u.Las(QString()).varden.has_value());
}
