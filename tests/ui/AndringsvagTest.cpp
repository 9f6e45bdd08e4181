// Every kind of edit goes the one way into the document: one undo step, the
// project marked changed, and an undo that gives back the record byte for
// byte, unchanged again when it was saved.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <cstring>
#include <functional>

#include "app/DelstrackModell.h"
#include "app/ProfilModell.h"
#include "app/TagModell.h"
#include "support/Dialogstyrning.h"
#include "support/DokumentFixtur.h"
#include "support/HuvudfonsterFixtur.h"
#include "ui/TvarsektionFonster.h"

using namespace skenbrus;
using namespace skenbrus::test;

namespace {

class AndringsvagTest : public ::testing::Test, public HuvudfonsterFixtur {
protected:
    void SetUp() override {
        dok().Starta();
        visaFonster(exempel("dubbelspar.skv"), true);
    }
    void TearDown() override { stangFonster(); }

    bool lika(const ProjektRec& a, const ProjektRec& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
};

TEST_F(AndringsvagTest, EachKindOfEditIsOneUndoStepThatMarksTheProjectChanged) {
    ASSERT_FALSE(HasFatalFailure());
    float profilKopia = 0;
    const std::pair<const char*, std::function<void()>> fall[] = {
        {"cell",
         [&] {
             tagTabell->GaTill(TagModell::RadHastighet, 2);
             QTest::keyClick(tagTabell, Qt::Key_F2);
             auto* e = QApplication::focusWidget();
             ASSERT_NE(qobject_cast<QLineEdit*>(e), nullptr);
             qobject_cast<QLineEdit*>(e)->selectAll();
             QTest::keyClicks(e, "90");
             QTest::keyClick(e, Qt::Key_Return);
         }},
        {"list", [&] { delTabell->modell()->ValjListpost(13, 1, 1); }},
        {"counter", [&] { QTest::mouseClick(hitta<QToolButton>("OvcSpinner1_Upp"), Qt::LeftButton); }},
        {"paste",
         [&] {
             tagTabell->GaTill(TagModell::RadHastighet, 1);
             QTest::keyClick(tagTabell, Qt::Key_C, Qt::ControlModifier);
             tagTabell->GaTill(TagModell::RadHastighet, 2);
             QTest::keyClick(tagTabell, Qt::Key_V, Qt::ControlModifier);
         }},
        {"block paste",
         [&] {
             QGuiApplication::clipboard()->setText("1000\t2000\n100\t200\n");
             tagTabell->GaTill(TagModell::RadTagLangd, 1);
             QTest::keyClick(tagTabell, Qt::Key_V, Qt::ControlModifier);
         }},
        {"dialog OK",
         [&] {
             nastaDialog([](QDialog& d) {
                 auto* falt = barn<QLineEdit>(d, "Edit_FasadAvstand");
                 skrivIn(falt, "5");
                 QTest::keyClick(falt, Qt::Key_Return);
             });
             QTest::mouseClick(hitta<QCheckBox>("CheckBox_Korrektion"), Qt::RightButton);
         }},
        {"column paste",
         [&] {
             tagTabell->modell()->KopieraKolumn(1);
             tagTabell->modell()->KlistraInKolumn(2);
         }},
        {"profile point",
         [&] {
             dok().tvarsektion().ValjDelstracka(1);
             ProfilModell profil(dok(), profilKopia);
             profil.Uppdatera();
             EXPECT_TRUE(profil.setData(profil.Cell(ProfilModell::RadHojd, 2), "0,5"));
         }},
        {"receiver height",
         [&] {
             auto* hojd = hitta<QLineEdit>("Edit_Height");
             skrivIn(hojd, "3,5");
             QTest::keyClick(hojd, Qt::Key_Return);
             tagTabell->setFocus();
         }},
    };
    for (const auto& [namn, gor] : fall) {
        SCOPED_TRACE(namn);
        // Saved just now: the stack's clean state.
        ASSERT_TRUE(dok().Spara());
        QApplication::processEvents();
        ASSERT_FALSE(dok().dataAndrad());
        ASSERT_FALSE(fonster->isWindowModified());
        const ProjektRec fore = p();
        const int steg = dok().angra().index();

        gor();
        QApplication::processEvents();
        EXPECT_EQ(dok().angra().index(), steg + 1) << "one step";
        EXPECT_EQ(dok().angra().count(), steg + 1);
        EXPECT_FALSE(lika(p(), fore));
        EXPECT_TRUE(dok().dataAndrad());
        EXPECT_TRUE(fonster->isWindowModified());

        dok().angra().undo();
        EXPECT_TRUE(lika(p(), fore)) << "the record as it was";
        EXPECT_FALSE(dok().dataAndrad()) << "as it was saved";
        EXPECT_FALSE(fonster->isWindowModified());
        dok().angra().redo();
        EXPECT_TRUE(dok().dataAndrad());
        EXPECT_TRUE(fonster->isWindowModified());
        dok().angra().undo();
    }
    // Nothing asks about saving: the project is as it was saved.
    dialoger.logg.clear();
    EXPECT_TRUE(dok().StangFraga());
    EXPECT_TRUE(dialoger.logg.empty());
}

// Opening the cross-section window and calculating leave the record and the
// history alone: undo after a calculation gives exactly the record before the
// last edit, redo the record as it stood, and a saved project stays saved.
TEST_F(AndringsvagTest, CrossSectionWindowAndCalculationDoNotWriteBehindTheHistory) {
    ASSERT_FALSE(HasFatalFailure());
    const ProjektRec fore = p();
    // An edit that moves segment 1's receiver distance and its screen.
    ASSERT_TRUE(dok().Andra("Ändra", [](ProjektRec& q) {
        q.VinkelrattAvstand[1] += 5;
        q.SkarmKronHojd[1] += 0.5f;
    }));
    const ProjektRec efter = p();
    const int steg = dok().angra().index();
    ASSERT_EQ(steg, 1);

    for (int s = 1; s <= p().AntalDelstrackor; ++s) {
        TvarsektionFonster f(dok(), s);
        f.show();
        QApplication::processEvents();
        f.close();
    }
    EXPECT_TRUE(lika(p(), efter)) << "opening the window writes nothing";
    EXPECT_EQ(dok().angra().index(), steg);
    EXPECT_EQ(dok().angra().count(), steg);

    ASSERT_TRUE(dok().Berakna());
    const ProjektRec beraknad = p();
    EXPECT_EQ(dok().angra().count(), steg) << "a calculation is no step";
    dok().angra().undo();
    EXPECT_TRUE(lika(p(), fore)) << "the record before the last edit";
    EXPECT_FALSE(dok().dataAndrad());
    dok().angra().redo();
    EXPECT_TRUE(lika(p(), beraknad)) << "the record as it stood";

    // Saved, calculated, undone and redone: still the saved record.
    ASSERT_TRUE(dok().Spara());
    const ProjektRec sparad = p();
    dok().KorKomplett();
    ASSERT_TRUE(dok().Berakna());
    EXPECT_TRUE(lika(p(), sparad));
    EXPECT_FALSE(dok().dataAndrad());
    dok().angra().undo();
    dok().angra().redo();
    EXPECT_TRUE(lika(p(), sparad));
    EXPECT_FALSE(dok().dataAndrad());
}

// Changed follows the stack: undone back to the read project is unchanged,
// a change that is no undo step keeps the mark until it is saved.
TEST_F(AndringsvagTest, ChangedFollowsTheUndoStack) {
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(dok().dataAndrad());
    dok().HojdText("4");
    dok().HojdText("4,5");
    EXPECT_EQ(dok().angra().count(), 1) << "keystrokes of one field are one step";
    EXPECT_TRUE(fonster->isWindowModified());
    dok().angra().undo();
    EXPECT_FALSE(fonster->isWindowModified());
    EXPECT_TRUE(dok().StangFraga()) << "no question";
    EXPECT_TRUE(dialoger.logg.empty());

    // Typed and typed back: the merged step changes nothing and goes.
    dok().HojdText("7");
    EXPECT_TRUE(dok().dataAndrad());
    dok().HojdText("2");
    EXPECT_FALSE(dok().dataAndrad());
    EXPECT_EQ(dok().angra().index(), 0);

    dok().MarkeraAndrad();
    EXPECT_TRUE(dok().dataAndrad());
    EXPECT_TRUE(fonster->isWindowModified());
    ASSERT_TRUE(dok().Spara());
    EXPECT_FALSE(dok().dataAndrad());
}

}  // namespace
