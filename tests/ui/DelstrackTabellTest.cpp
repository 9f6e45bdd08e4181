#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cstring>
#include <functional>

#include "app/DelstrackModell.h"
#include "support/Dialogstyrning.h"
#include "support/DokumentFixtur.h"
#include "support/HuvudfonsterFixtur.h"
#include "ui/DelstrackTabell.h"
#include "ui/Huvudfonster.h"
#include "ui/VaxlarDialog.h"

using namespace skenbrus;
using namespace skenbrus::test;
using Svar = Dialogtjanst::Svar;

namespace {

class DelstrackTabellTest : public ::testing::Test, public HuvudfonsterFixtur {
protected:
    void SetUp() override {
        dok().Starta();
        visaFonster();
        if (HasFatalFailure()) return;
        tabell = delTabell;
        fonster->Sidor()->setCurrentIndex(1);
    }
    void TearDown() override { stangFonster(); }

    // A complete train and straight segments on the given tracks, 100 m
    // away, seen from 0 to 180 degrees; no undo steps yet.
    void projekt(const std::vector<int>& spar) {
        dok().Andra("test", [&](ProjektRec& q) {
            q.TagLangd[1] = 1000;
            q.MaxTagLangd[1] = 100;
            q.Hastighet[1] = 100;
            q.AntalDelstrackor = static_cast<int>(spar.size());
            for (int s = 1; s <= q.AntalDelstrackor; ++s) {
                q.Spar[s] = spar[s - 1];
                q.Ordning[s] = s > 1 && q.Spar[s - 1] == q.Spar[s] ? q.Ordning[s - 1] + 1 : 1;
                q.VinkelrattAvstand[s] = 100;
                q.BPAvst[s][2] = 100;
            }
        });
        dok().angra().clear();
    }

    QModelIndex cell(int rad, int s) { return tabell->modell()->Cell(rad, s); }
    QModelIndex aktuell() { return tabell->currentIndex(); }

    void ga(int rad, int s) {
        tabell->setFocus();
        tabell->setCurrentIndex(cell(rad, s));
    }

    // Opens the editor of the cell with F2.
    QWidget* oppna(int rad, int s) {
        ga(rad, s);
        QTest::keyClick(tabell, Qt::Key_F2);
        return tabell->editor();
    }

    // Types text into a number cell and ends with the key given.
    void skriv(int rad, int s, const QString& text, Qt::Key slut = Qt::Key_Return) {
        auto* falt = qobject_cast<QLineEdit*>(oppna(rad, s));
        ASSERT_NE(falt, nullptr) << "rad " << rad << " s " << s;
        QTest::keyClick(falt, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(falt, text);
        QTest::keyClick(falt, slut);
    }

    // Chooses a list entry by typing its first character, as the keyboard
    // search of the list does.
    void valj(int rad, int s, char forsta) {
        auto* lista = qobject_cast<QComboBox*>(oppna(rad, s));
        ASSERT_NE(lista, nullptr) << "rad " << rad << " s " << s;
        QTest::keyClick(lista, forsta);
    }

    DelstrackTabell* tabell = nullptr;
};

TEST_F(DelstrackTabellTest, ARefusedValueKeepsTheEditOpenUntilItIsCorrected) {
    projekt({1});
    skriv(4, 1, "180");
    EXPECT_EQ(dialoger.logg, (std::vector<TestDialogtjanst::Post>{{"Fel", "Felaktigt värde (0-180) ..."}}));
    auto* falt = qobject_cast<QLineEdit*>(tabell->editor());
    ASSERT_NE(falt, nullptr);
    EXPECT_EQ(aktuell(), cell(4, 1));
    EXPECT_EQ(p().VinkelFran[1], 0);

    // A click on another cell is refused the same way, with one message;
    // the edit stays put.
    QApplication::processEvents();
    dialoger.logg.clear();
    const QRect annan = tabell->visualRect(cell(9, 1));
    QTest::mouseClick(tabell->viewport(), Qt::LeftButton, {}, annan.center());
    EXPECT_EQ(dialoger.typer(), QStringList{"Fel"});
    EXPECT_EQ(tabell->editor(), falt);
    EXPECT_EQ(aktuell(), cell(4, 1));

    // The corrected value is stored and Enter goes one row down.
    QTest::keyClick(falt, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(falt, "30");
    QTest::keyClick(falt, Qt::Key_Return);
    EXPECT_EQ(p().VinkelFran[1], 30);
    EXPECT_EQ(tabell->editor(), nullptr);
    EXPECT_EQ(aktuell(), cell(5, 1));
    EXPECT_EQ(dok().angra().count(), 1);
    EXPECT_TRUE(fonster->isWindowModified());

    // "till" equal to "från" and beyond 180.
    dialoger.logg.clear();
    skriv(5, 1, "30");
    skriv(5, 1, "181");
    EXPECT_EQ(dialoger.logg,
              (std::vector<TestDialogtjanst::Post>{
                  {"Fel", "Felaktigt värde: får ej vara mindre än vinkelområde från ..."},
                  {"Fel", "Felaktigt värde: ej inom de tillåtna gränserna (0-180) ..."}}));
    QTest::keyClick(tabell->editor(), Qt::Key_Escape);
    EXPECT_EQ(p().VinkelTill[1], 180);
}

TEST_F(DelstrackTabellTest, KeyboardMovesEnterWrapsAndTheLastColumnStops) {
    projekt({1, 1, 1});
    ga(15, 1);
    QTest::keyClick(tabell, Qt::Key_Return);
    EXPECT_EQ(aktuell(), cell(1, 1));
    QTest::keyClick(tabell, Qt::Key_Return);
    EXPECT_EQ(aktuell(), cell(2, 1));

    // In an editor the arrows commit and move between the segments.
    skriv(6, 2, "55", Qt::Key_Left);
    EXPECT_EQ(p().VinkelrattAvstand[2], 55.0f);
    EXPECT_EQ(aktuell(), cell(6, 1));
    EXPECT_EQ(tabell->editor(), nullptr);
    skriv(6, 1, "44", Qt::Key_Right);
    EXPECT_EQ(p().VinkelrattAvstand[1], 44.0f);
    EXPECT_EQ(aktuell(), cell(6, 2));
    // In the last column the right arrow stays in the editor.
    skriv(6, 3, "33", Qt::Key_Right);
    EXPECT_NE(tabell->editor(), nullptr);
    EXPECT_EQ(aktuell(), cell(6, 3));
    QTest::keyClick(tabell->editor(), Qt::Key_Return);
    EXPECT_EQ(p().VinkelrattAvstand[3], 33.0f);
    QTest::keyClick(tabell, Qt::Key_Right);
    EXPECT_EQ(aktuell(), cell(7, 3));
    EXPECT_EQ(dok().aktivDelstracka(), 3);

    // Read-only cells open no editor.
    EXPECT_EQ(oppna(7, 3), nullptr);
    EXPECT_EQ(oppna(2, 1), nullptr);
}

TEST_F(DelstrackTabellTest, TrackCorrectionFromTheListIsWarnedAndOneUndoStep) {
    projekt({1, 1, 2, 2});
    const ProjektRec fore = p();
    valj(1, 3, '4');
    EXPECT_EQ(dialoger.logg, (std::vector<TestDialogtjanst::Post>{
                                 {"Varning", "Programmet har ändrat numreringen av dina spår!\nSpåren måste "
                                             "numreras sekvensiellt från ett och uppåt."}}));
    EXPECT_EQ(p().Spar[3], 2);
    EXPECT_EQ(tabell->editor(), nullptr);
    EXPECT_EQ(cell(1, 3).data().toString(), "2");
    EXPECT_EQ(aktuell(), cell(1, 3));

    dialoger.logg.clear();
    valj(1, 2, '2');
    EXPECT_TRUE(dialoger.logg.empty());
    EXPECT_EQ(cell(2, 4).data().toString(), "3");
    EXPECT_EQ(dok().angra().count(), 1);
    dok().angra().undo();
    EXPECT_EQ(std::memcmp(&fore, &p(), sizeof fore), 0);
    EXPECT_EQ(cell(1, 2).data().toString(), "1");
}

TEST_F(DelstrackTabellTest, ShapeChangeShowsTheReadOnlyRowsAtOnce) {
    projekt({1});
    p().VinkelFran[1] = 20;
    valj(3, 1, 'K');
    EXPECT_EQ(p().StrackForm[1], 1);
    EXPECT_EQ(p().VinkelFran[1], 0);
    EXPECT_EQ(oppna(4, 1), nullptr);
    EXPECT_NE(oppna(9, 1), nullptr);
    QTest::keyClick(tabell->editor(), Qt::Key_Escape);
    // The completeness test now wants the radius of the curved segment.
    dok().KorKomplett(true);
    EXPECT_EQ(aktuell(), cell(9, 1));
}

TEST_F(DelstrackTabellTest, TheCompletenessTestGoesToTheMissingField) {
    struct Fall {
        int form;
        float radie, start, slut;
        int rad;
    };
    for (const Fall& f : {Fall{0, 0, 0, 0, 6}, Fall{1, 0, 0, 0, 9}, Fall{2, 300, 0, 0, 7}, Fall{1, 300, 50, 0, 8}}) {
        SCOPED_TRACE(f.rad);
        projekt({1, 1, 2});
        p().StrackForm[2] = f.form;
        p().VinkelrattAvstand[2] = 0;
        p().Radie[2] = f.radie;
        p().AvstandStart[2] = f.start;
        p().AvstandSlut[2] = f.slut;
        fonster->Sidor()->setCurrentIndex(0);
        fonster->findChild<QAction*>("Meny_Resultat_Berakning_Testa")->trigger();
        EXPECT_EQ(fonster->Sidor()->currentIndex(), 1);
        EXPECT_TRUE(tabell->hasFocus());
        EXPECT_EQ(aktuell(), cell(f.rad, 2));
        EXPECT_EQ(dok().aktivDelstracka(), 2);
        EXPECT_EQ(fonster->StatusText(), tabell->modell()->StatusText(f.rad, 2));
        EXPECT_EQ(fonster->AktuellHjalpKontext(), DelstrackModell::Hjalpkontext(f.rad));
    }
}

TEST_F(DelstrackTabellTest, StatusTextAndHelpFollowTheActiveRow) {
    projekt({1});
    p().MarkMottagare[1] = 0.5f;
    ga(11, 1);
    EXPECT_EQ(fonster->StatusText(), "Marktypen vid mottagardelen är porös till 50%");
    EXPECT_EQ(fonster->AktuellHjalpKontext(), 107);
    ga(13, 1);
    EXPECT_EQ(fonster->StatusText(), "Bankorrektion (Nej/Skarvar/Bro utan ballast/Bro med ballast)");
    EXPECT_EQ(fonster->AktuellHjalpKontext(), 108);
    // The status follows a change of the value.
    ga(10, 1);
    valj(10, 1, 'H');
    EXPECT_EQ(fonster->StatusText(), "Marktypen vid källdelen är hård");
    dialoger.inmatningar = {QString("25")};
    valj(10, 1, 'D');
    EXPECT_FLOAT_EQ(p().MarkKalla[1], 0.25f);
    EXPECT_EQ(fonster->StatusText(), "Marktypen vid källdelen är porös till 25%");
    EXPECT_EQ(cell(10, 1).data().toString(), "Del. Porös");
}

TEST_F(DelstrackTabellTest, SwitchesBoundsFollowTheAngleOfViewAndTheDistance) {
    struct Fall {
        int fran, till;
        float d;
        int nedre, ovre;
    };
    for (const Fall& f : {Fall{60, 120, 100, 0, 48}, Fall{100, 150, 100, 18, 163}, Fall{10, 80, 100, 18, 557},
                          Fall{0, 180, 100, 0, 5719}, Fall{0, 180, 1e5f, 0, 32767}, Fall{90, 95, 100, 0, -1},
                          Fall{0, 30, 0, 0, -10}}) {
        p().VinkelFran[1] = f.fran;
        p().VinkelTill[1] = f.till;
        p().VinkelrattAvstand[1] = f.d;
        const VaxelGranser g = BeraknaVaxelGranser(p(), 1);
        EXPECT_EQ(g.nedre, f.nedre) << f.fran << ".." << f.till;
        EXPECT_EQ(g.ovre, f.ovre) << f.fran << ".." << f.till;
        EXPECT_EQ(g.giltiga(), f.nedre <= f.ovre);
    }
}

TEST_F(DelstrackTabellTest, SwitchesDialogFromTheTable) {
    projekt({1, 1, 1});
    p().VinkelFran[1] = 60;
    p().VinkelTill[1] = 120;
    p().VaxelAvstand[1] = 70;  // outside the bounds: the lower bound is shown

    bool sett = false;
    medModal([&](QWidget* w) {
        auto* dialog = qobject_cast<VaxlarDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        sett = true;
        EXPECT_EQ(w->windowTitle(), "Växlar och korsningar");
        auto* falt = w->findChild<QLineEdit*>("OvcNumericField1");
        ASSERT_NE(falt, nullptr);
        EXPECT_EQ(falt->text(), "0");
        EXPECT_EQ(dialog->granser().ovre, 48);
        // Enter with a value beyond the bounds is refused and the dialog stays.
        falt->selectAll();
        QTest::keyClicks(falt, "49");
        QTest::keyClick(falt, Qt::Key_Return);
        EXPECT_TRUE(w->isVisible());
        falt->selectAll();
        QTest::keyClicks(falt, "30");
        QTest::mouseClick(w->findChild<QPushButton*>("BitBtn1"), Qt::LeftButton);
    });
    valj(14, 1, 'J');
    EXPECT_TRUE(sett);
    EXPECT_TRUE(dialoger.fragat("Avståndet måste ligga mellan 0 och 48 meter!"));
    EXPECT_EQ(p().Vaxel[1], 1);
    EXPECT_EQ(p().VaxelAvstand[1], 30);
    EXPECT_EQ(cell(14, 1).data().toString(), "Ja");
    EXPECT_EQ(dok().angra().count(), 1);

    // OK with a value beyond the bounds stores nothing.
    p().VinkelFran[2] = 60;
    p().VinkelTill[2] = 120;
    p().VaxelAvstand[2] = 12;
    medModal([&](QWidget* w) {
        auto* falt = w->findChild<QLineEdit*>("OvcNumericField1");
        EXPECT_EQ(falt->text(), "12");
        falt->selectAll();
        QTest::keyClicks(falt, "-5");
        QTest::mouseClick(w->findChild<QPushButton*>("BitBtn1"), Qt::LeftButton);
        EXPECT_EQ(falt->text(), "48");
    });
    valj(14, 2, 'J');
    EXPECT_EQ(p().VaxelAvstand[2], 12);
    EXPECT_EQ(p().Vaxel[2], 1);

    // A convex segment gets no switches and no dialog.
    p().StrackForm[3] = 1;
    valj(14, 3, 'J');
    EXPECT_EQ(p().Vaxel[3], 0);
    EXPECT_EQ(cell(14, 3).data().toString(), "Nej");
}

// A segment too short for a switch: the bounds would have the lower above
// the upper. The user is told so and the switch is not set.
TEST_F(DelstrackTabellTest, ShortSegmentGetsAMessageInsteadOfTheSwitchesDialog) {
    projekt({1});
    p().VinkelFran[1] = 90;
    p().VinkelTill[1] = 95;
    dialoger.logg.clear();
    valj(14, 1, 'J');
    ASSERT_EQ(dialoger.typer(), QStringList{"Fel"});
    EXPECT_TRUE(dialoger.logg[0].text.startsWith("Delsträckan är för kort för växlar och korsningar"));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(p().Vaxel[1], 0);
    EXPECT_EQ(dok().angra().count(), 0);
}

TEST_F(DelstrackTabellTest, CrossSectionNejKeepsJaWhileAScreenIsDrawn) {
    projekt({1});
    p().Tvarsektion[1] = 1;
    p().SkarmTyp[1] = 2;
    valj(15, 1, 'N');
    EXPECT_EQ(p().Tvarsektion[1], 1);
    EXPECT_EQ(cell(15, 1).data().toString(), "Ja");
    p().SkarmTyp[1] = 0;
    valj(15, 1, 'N');
    EXPECT_EQ(p().Tvarsektion[1], 0);
    // "Ja" without the distances is explained and changes nothing.
    p().VinkelrattAvstand[1] = 0;
    dialoger.logg.clear();
    valj(15, 1, 'J');
    EXPECT_EQ(dialoger.typer(), QStringList{"Meddelande"});
    EXPECT_EQ(p().Tvarsektion[1], 0);
}

// "Ja" hands the segment to the cross-section window with the main window
// hidden; Ctrl+T opens it with the main window visible. The window's own
// edits and the "Ja" are separate undo steps.
TEST_F(DelstrackTabellTest, CrossSectionWindowFromTheTable) {
    projekt({1, 1});
    bool oppnad = false, huvudDolt = false;
    medModal([&](QWidget* w) {
        oppnad = w->objectName() == "Form_MedelHojd";
        huvudDolt = !fonster->isVisible();
        // An edit inside the window, registered as the window does.
        dok().Andra("Tvärsektion", [](ProjektRec& q) { q.BPHojd[1][2] = -1; });
        qobject_cast<QDialog*>(w)->accept();
    });
    valj(15, 1, 'J');
    EXPECT_TRUE(oppnad);
    EXPECT_TRUE(huvudDolt);
    EXPECT_TRUE(fonster->isVisible());
    EXPECT_EQ(p().Tvarsektion[1], 1);
    EXPECT_EQ(cell(15, 1).data().toString(), "Ja");
    ASSERT_GE(dok().angra().count(), 2);
    dok().angra().undo();  // the "Ja" only
    EXPECT_EQ(p().Tvarsektion[1], 0);
    EXPECT_FLOAT_EQ(p().MottagarMarkHojd[1], -1.0f);

    // Ctrl+T on segment 2, the main window staying visible.
    oppnad = false;
    bool huvudSynligt = false;
    medModal([&](QWidget* w) {
        oppnad = w->objectName() == "Form_MedelHojd";
        huvudSynligt = fonster->isVisible();
        qobject_cast<QDialog*>(w)->accept();
    });
    ga(4, 2);
    QTest::keyClick(tabell, Qt::Key_T, Qt::ControlModifier);
    EXPECT_TRUE(oppnad);
    EXPECT_TRUE(huvudSynligt);
    EXPECT_EQ(p().Tvarsektion[2], 1);
    EXPECT_EQ(aktuell(), cell(10, 2));

    // Without the distances Ctrl+T does nothing.
    p().VinkelrattAvstand[1] = 0;
    ga(4, 1);
    QTest::keyClick(tabell, Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(p().Tvarsektion[1], 0);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Ctrl+V is a typed value: refused with the same message and nothing
// changed, or stored as one undo step that runs the completeness test.
TEST_F(DelstrackTabellTest, CopyAndPasteWithTheKeyboard) {
    projekt({1, 1});
    p().VinkelFran[1] = 40;
    p().VinkelTill[2] = 30;
    ga(4, 1);
    QTest::keyClick(tabell, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(dok().urklipp().heltal, 40);
    ga(4, 2);
    QTest::keyClick(tabell, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(dialoger.logg, (std::vector<TestDialogtjanst::Post>{
                                 {"Fel", "Felaktigt värde: får ej vara större än vinkelområde till ..."}}));
    EXPECT_EQ(p().VinkelFran[2], 0);
    EXPECT_EQ(dok().angra().count(), 0);

    // From inside an editor: the copy takes the stored value, the paste
    // replaces what was typed.
    p().VinkelrattAvstand[2] = 0;
    dok().KorKomplett();
    EXPECT_FALSE(fonster->findChild<QPushButton*>("Button_Berakning")->isEnabled());
    p().VinkelrattAvstand[1] = 87.5f;
    auto* falt = oppna(6, 1);
    ASSERT_NE(falt, nullptr);
    QTest::keyClicks(falt, "1");
    QTest::keyClick(falt, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(dok().urklipp().decimal, 87.5f);
    QTest::keyClick(falt, Qt::Key_Escape);
    falt = oppna(6, 2);
    QTest::keyClicks(falt, "12");
    QTest::keyClick(falt, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(tabell->editor(), nullptr);
    EXPECT_EQ(p().VinkelrattAvstand[2], 87.5f);
    EXPECT_EQ(cell(6, 2).data().toString(), "87,5");
    EXPECT_TRUE(fonster->findChild<QPushButton*>("Button_Berakning")->isEnabled());
    EXPECT_EQ(dok().angra().count(), 1);
    dok().angra().undo();
    EXPECT_EQ(p().VinkelrattAvstand[2], 0.0f);
}

// The same keys as in the train table: Tab walks the cells row by row and
// leaves after the last one, Shift+Tab before the first, Ctrl+Tab and
// Ctrl+Shift+Tab from anywhere, an edit committed first; Alt+N reaches the
// segment counter's arrows.
TEST_F(DelstrackTabellTest, TabCtrlTabAndTheCounterByKeys) {
    projekt({1, 1});
    auto fokus = [] { return QApplication::focusWidget(); };
    auto iTabell = [&] { return fokus() == tabell || tabell->isAncestorOf(fokus()); };

    tabell->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(iTabell());
    EXPECT_EQ(aktuell(), cell(1, 1));
    QTest::keyClick(fokus(), Qt::Key_Tab);
    EXPECT_EQ(aktuell(), cell(1, 2));
    QTest::keyClick(fokus(), Qt::Key_Tab);
    EXPECT_EQ(aktuell(), cell(2, 1));
    ga(15, 2);
    QTest::keyClick(fokus(), Qt::Key_Tab);
    EXPECT_FALSE(iTabell()) << "Tab after the last cell leaves the table";
    QTest::keyClick(fokus(), Qt::Key_Backtab);
    ASSERT_TRUE(iTabell());
    EXPECT_EQ(aktuell(), cell(15, 2));
    ga(1, 1);
    QTest::keyClick(fokus(), Qt::Key_Backtab);
    EXPECT_FALSE(iTabell());

    for (const auto& [tangent, modifierare] :
         {std::pair{Qt::Key_Tab, Qt::KeyboardModifiers(Qt::ControlModifier)},
          std::pair{Qt::Key_Backtab, Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier)}}) {
        SCOPED_TRACE(int(tangent));
        ga(6, 1);
        QTest::keyClick(tabell, tangent, modifierare);
        EXPECT_FALSE(iTabell());
        // An open edit is committed on the way out.
        auto* falt = qobject_cast<QLineEdit*>(oppna(6, 2));
        ASSERT_NE(falt, nullptr);
        falt->selectAll();
        QTest::keyClicks(falt, "77");
        QTest::keyClick(falt, tangent, modifierare);
        EXPECT_EQ(p().VinkelrattAvstand[2], 77.0f);
        EXPECT_EQ(tabell->editor(), nullptr);
        EXPECT_FALSE(iTabell());
        dok().angra().undo();
    }
    // A refused value keeps the edit open and the focus in it.
    auto* falt = qobject_cast<QLineEdit*>(oppna(4, 1));
    ASSERT_NE(falt, nullptr);
    falt->selectAll();
    QTest::keyClicks(falt, "500");
    dialoger.logg.clear();
    QTest::keyClick(falt, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(dialoger.typer(), QStringList{"Fel"});
    EXPECT_EQ(tabell->editor(), falt);
    EXPECT_TRUE(iTabell());
    QTest::keyClick(falt, Qt::Key_Escape);

    // Tab in an editor commits and moves on to the next cell.
    skriv(6, 1, "66", Qt::Key_Tab);
    EXPECT_EQ(p().VinkelrattAvstand[1], 66.0f);
    EXPECT_EQ(aktuell(), cell(6, 2));

    auto* snurra = fonster->findChild<QWidget*>("OvcSpinner2");
    ASSERT_NE(snurra, nullptr);
    ga(1, 1);
    QTest::keyClick(fonster.get(), Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(fokus(), snurra);
    QTest::keyClick(snurra, Qt::Key_Up);
    EXPECT_EQ(p().AntalDelstrackor, 3);
}

TEST_F(DelstrackTabellTest, TheCounterAddsAndRemovesSegments) {
    projekt({1, 2});
    auto* antal = fonster->findChild<QLineEdit*>("Edit2");
    auto* spinner = fonster->findChild<QWidget*>("OvcSpinner2");
    ASSERT_NE(antal, nullptr);
    ASSERT_NE(spinner, nullptr);
    EXPECT_EQ(spinner->toolTip(), "Tryck pil upp för att lägga till delsträcka och pil ner för att ta bort");
    EXPECT_EQ(antal->text(), "2");
    auto* upp = spinner->findChild<QToolButton*>("OvcSpinner2_Upp");
    auto* ner = spinner->findChild<QToolButton*>("OvcSpinner2_Ned");
    const int bredd = tabell->width();
    QTest::mouseClick(upp, Qt::LeftButton);
    EXPECT_EQ(antal->text(), "3");
    EXPECT_EQ(tabell->model()->columnCount(), 3);
    EXPECT_GT(tabell->width(), bredd);
    EXPECT_EQ(cell(1, 3).data().toString(), "2");
    EXPECT_EQ(cell(2, 3).data().toString(), "2");
    for (int i = 0; i < 6; ++i) QTest::mouseClick(upp, Qt::LeftButton);
    EXPECT_EQ(antal->text(), "8");

    // Removing the segment whose column is active moves one column left.
    ga(5, 8);
    QTest::mouseClick(ner, Qt::LeftButton);
    EXPECT_EQ(antal->text(), "7");
    EXPECT_EQ(aktuell(), cell(5, 7));
    EXPECT_EQ(dok().aktivDelstracka(), 7);
    spinner->setFocus();
    for (int i = 0; i < 8; ++i) QTest::keyClick(spinner, Qt::Key_Down);
    EXPECT_EQ(antal->text(), "1");
    dok().angra().undo();
    EXPECT_EQ(antal->text(), "2");
    EXPECT_EQ(tabell->model()->columnCount(), 2);
}

// With SKENBRUS_BILDER naming a folder the table is saved there with 1, 6
// and 8 segments; in every run the cells' texts fit their columns and the
// table shows all its cells without scrolling.
TEST_F(DelstrackTabellTest, NothingIsClippedWithOneSixAndEightSegments) {
    const QString bildmapp = qEnvironmentVariable("SKENBRUS_BILDER");
    for (int antal : {1, 6, 8}) {
        std::vector<int> spar(antal, 1);
        projekt(spar);
        for (int s = 1; s <= antal; ++s) {
            p().StrackForm[s] = s % 3;
            p().Bankorrektion[s] = s % 4;
            p().MarkMellan[s] = 0.5f;
            p().AvstandStart[s] = 1234567.8f;
            p().Vaxel[s] = 1;
        }
        dok().KorKomplett();
        QApplication::processEvents();
        EXPECT_EQ(tabell->model()->columnCount(), antal);
        EXPECT_EQ(tabell->horizontalScrollBar()->maximum(), 0);
        EXPECT_EQ(tabell->verticalScrollBar()->maximum(), 0);
        const QFontMetrics fm(tabell->font());
        for (int rad = 1; rad <= 15; ++rad) {
            EXPECT_LE(fm.horizontalAdvance(tabell->model()->headerData(rad - 1, Qt::Vertical).toString()),
                      tabell->verticalHeader()->width() - 6)
                << rad;
            for (int s = 1; s <= antal; ++s)
                EXPECT_LE(fm.horizontalAdvance(cell(rad, s).data().toString()), tabell->columnWidth(s - 1) - 6)
                    << rad << " " << s;
        }
        const int innehall = tabell->verticalHeader()->width() + antal * tabell->columnWidth(0);
        EXPECT_GE(tabell->viewport()->width() + tabell->verticalHeader()->width(), innehall);
        if (!bildmapp.isEmpty()) {
            fonster->adjustSize();
            tabell->grab().save(bildmapp + "/delstrackor-" + QString::number(antal) + ".png");
            fonster->grab().save(bildmapp + "/huvud-delstrackor-" + QString::number(antal) + ".png");
        }
    }
}

}  // namespace
