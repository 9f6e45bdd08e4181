#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QSet>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "app/TagModell.h"
#include "core/Vardekontroll.h"
#include "support/DokumentFixtur.h"
#include "support/HuvudfonsterFixtur.h"
#include "ui/Huvudfonster.h"
#include "ui/TagTabell.h"

using namespace skenbrus;
using namespace skenbrus::test;
using Svar = Dialogtjanst::Svar;

namespace {

class TagTabellTest : public ::testing::Test, public HuvudfonsterFixtur {
protected:
    void SetUp() override {
        dok().Starta();
        visaFonster({}, true);
        if (HasFatalFailure()) return;
        tabell = tagTabell;
        modell = tabell->modell();
    }
    void TearDown() override { stangFonster(); }

    // The whole-number editor open in the table, if any.
    QLineEdit* editor() {
        for (auto* e : tabell->findChildren<QLineEdit*>("HeltalEditor"))
            if (e->isVisible()) return e;
        return nullptr;
    }
    QComboBox* lista(const char* namn) {
        for (auto* e : tabell->findChildren<QComboBox*>(namn))
            if (e->isVisible()) return e;
        return nullptr;
    }
    // Opens the editor of a cell with F2 and types text (replacing the value).
    QLineEdit* skriv(int rad, int t, const QString& text) {
        tabell->GaTill(rad, t);
        QTest::keyClick(tabell, Qt::Key_F2);
        QLineEdit* e = editor();
        EXPECT_NE(e, nullptr);
        if (!e) return nullptr;
        e->selectAll();
        QTest::keyClicks(e, text);
        return e;
    }
    void klicka(int rad, int t) {
        QTest::mouseClick(tabell->viewport(), Qt::LeftButton, {},
                          tabell->visualRect(modell->Cell(rad, t)).center());
    }
    void antalTag(int n) {
        auto* upp = fonster->findChild<QToolButton*>("OvcSpinner1_Upp");
        while (p().AntalTag < n) QTest::mouseClick(upp, Qt::LeftButton);
    }
    QPoint aktiv() const { return {tabell->aktivRad(), tabell->aktivKolumn()}; }
    QString fel(int rad, int t, double v) { return QString::fromStdString(*KontrolleraTagVarde(rad, t, v)); }

    TagTabell* tabell = nullptr;
    TagModell* modell = nullptr;
};

}  // namespace

TEST_F(TagTabellTest, TypingCommitsMovesDownAndUndoes) {
    tabell->GaTill(1, 1);
    QTest::keyClick(tabell, Qt::Key_1);
    QLineEdit* e = editor();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->text(), "1");
    QTest::keyClicks(e, "200");
    QTest::keyClick(e, Qt::Key_Return);
    EXPECT_EQ(p().TagLangd[1], 1200);
    EXPECT_EQ(aktiv(), QPoint(2, 1));
    EXPECT_EQ(editor(), nullptr);
    EXPECT_TRUE(fonster->isWindowModified());
    EXPECT_EQ(dok().angra().count(), 1);

    fonster->findChild<QAction*>("Meny_Redigera_Angra")->trigger();
    EXPECT_EQ(p().TagLangd[1], 0);
    EXPECT_EQ(modell->data(modell->Cell(1, 1)).toString(), "0");

    // Leaving the table commits the edit; letters never reach the field.
    e = skriv(3, 1, "8x0");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->text(), "80");
    fonster->findChild<QLineEdit*>("Edit_Height")->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(p().Hastighet[1], 80);
    EXPECT_EQ(editor(), nullptr);
}

// A value outside its range is refused with its message whatever ends the
// edit, and the edit stays open for a correction.
TEST_F(TagTabellTest, RefusedValueKeepsTheEditOpen) {
    antalTag(2);
    QLineEdit* e = skriv(2, 1, "20000");
    ASSERT_NE(e, nullptr);
    const std::function<void()> avslut[] = {
        [&] { QTest::keyClick(e, Qt::Key_Return); },
        [&] { QTest::keyClick(e, Qt::Key_Down); },
        [&] { QTest::keyClick(e, Qt::Key_Up); },
        [&] { QTest::keyClick(e, Qt::Key_Tab); },
        [&] { QTest::keyClick(e, Qt::Key_Right); },
        [&] { klicka(1, 2); },
        [&] { tabell->GaTill(6, 1); },
        [&] { QTest::mouseClick(fonster->findChild<QToolButton*>("OvcSpinner1_Upp"), Qt::LeftButton); },
    };
    int i = 0;
    for (const auto& f : avslut) {
        SCOPED_TRACE(i++);
        dialoger.logg.clear();
        f();
        EXPECT_EQ(dialoger.logg, (std::vector<TestDialogtjanst::Post>{{"Fel", fel(2, 1, 20000)}}));
        EXPECT_EQ(editor(), e);
        EXPECT_EQ(e->text(), "20000");
        EXPECT_EQ(aktiv(), QPoint(2, 1));
    }
    EXPECT_EQ(p().MaxTagLangd[1], 0);
    EXPECT_EQ(p().AntalTag, 2);
    EXPECT_EQ(dok().angra().count(), 1);  // the second train only

    e->selectAll();
    QTest::keyClicks(e, "300");
    QTest::keyClick(e, Qt::Key_Return);
    EXPECT_EQ(p().MaxTagLangd[1], 300);
    EXPECT_EQ(aktiv(), QPoint(3, 1));
}

TEST_F(TagTabellTest, CopyAndCheckedPasteWithTheKeys) {
    antalTag(2);
    p().TagLangd[1] = 5000;
    p().Hastighet[2] = 80;
    dok().MarkeraAndrad();
    const int steg = dok().angra().count();

    tabell->GaTill(1, 1);
    QTest::keyClick(tabell, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(dok().urklipp().heltal, 5000);
    QTest::keyClick(tabell, Qt::Key_Right);
    QTest::keyClick(tabell, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(p().TagLangd[2], 5000);
    EXPECT_EQ(dok().angra().count(), steg + 1);

    // 5000 km/h is refused as a typed one would be.
    tabell->GaTill(3, 1);
    QTest::keyClick(tabell, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(p().Hastighet[1], 0);
    EXPECT_EQ(dialoger.logg, (std::vector<TestDialogtjanst::Post>{{"Fel", fel(3, 1, 5000)}}));
    EXPECT_EQ(dok().angra().count(), steg + 1);

    // The nationality row takes nothing.
    tabell->GaTill(5, 1);
    const int nat = p().Nationalitet[1];
    QTest::keyClick(tabell, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(p().Nationalitet[1], nat);

    // In the editor, Ctrl+C copies the stored value, not the typed text, and
    // Ctrl+V replaces the typed text by the copied value.
    QLineEdit* e = skriv(3, 2, "99");
    ASSERT_NE(e, nullptr);
    QTest::keyClick(e, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(dok().urklipp().heltal, 80);
    QTest::keyClick(e, Qt::Key_Left);
    EXPECT_EQ(p().Hastighet[2], 99);
    e = skriv(3, 1, "7");
    QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(editor(), nullptr);
    EXPECT_EQ(p().Hastighet[1], 80);
}

TEST_F(TagTabellTest, KeyboardOnTheTable) {
    antalTag(2);
    tabell->GaTill(6, 2);
    QTest::keyClick(tabell, Qt::Key_Right);
    EXPECT_EQ(aktiv(), QPoint(6, 2));
    QTest::keyClick(tabell, Qt::Key_Down);
    EXPECT_EQ(aktiv(), QPoint(6, 2));
    QTest::keyClick(tabell, Qt::Key_Return);
    EXPECT_EQ(aktiv(), QPoint(1, 2));
    QTest::keyClick(tabell, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(aktiv(), QPoint(2, 2));

    // The arrows in the editor commit and move between trains; at the first
    // train the left arrow stays in the text.
    QLineEdit* e = skriv(1, 2, "5");
    QTest::keyClick(e, Qt::Key_Left);
    EXPECT_EQ(p().TagLangd[2], 5);
    EXPECT_EQ(aktiv(), QPoint(1, 1));
    e = skriv(1, 1, "6");
    QTest::keyClick(e, Qt::Key_Left);
    EXPECT_EQ(editor(), e);
    QTest::keyClick(e, Qt::Key_Right);
    EXPECT_EQ(p().TagLangd[1], 6);
    EXPECT_EQ(aktiv(), QPoint(1, 2));
    e = skriv(1, 2, "7");
    QTest::keyClick(e, Qt::Key_Right);
    EXPECT_EQ(editor(), e);
    QTest::keyClick(e, Qt::Key_Escape);
    EXPECT_EQ(p().TagLangd[2], 5);
}

TEST_F(TagTabellTest, CounterAddsAndRemovesTrains) {
    auto* upp = fonster->findChild<QToolButton*>("OvcSpinner1_Upp");
    auto* ned = fonster->findChild<QToolButton*>("OvcSpinner1_Ned");
    auto* antal = fonster->findChild<QLineEdit*>("Edit1");
    ASSERT_TRUE(upp && ned && antal);
    EXPECT_EQ(fonster->findChild<QWidget*>("OvcSpinner1")->toolTip(),
              "Tryck pil upp för att lägga till tåg och pil ner för att ta bort");
    EXPECT_EQ(antal->text(), "1");
    const int bredd = tabell->width();
    for (int i = 0; i < 7; ++i) QTest::mouseClick(upp, Qt::LeftButton);
    EXPECT_EQ(p().AntalTag, 6);
    EXPECT_EQ(antal->text(), "6");
    EXPECT_EQ(modell->columnCount(), 6);
    EXPECT_EQ(tabell->width() - bredd, 5 * tabell->columnWidth(0));

    tabell->GaTill(2, 6);
    QTest::mouseClick(ned, Qt::LeftButton);
    EXPECT_EQ(p().AntalTag, 5);
    EXPECT_EQ(aktiv(), QPoint(2, 5));
    dok().angra().undo();
    EXPECT_EQ(antal->text(), "6");
    for (int i = 0; i < 7; ++i) QTest::mouseClick(ned, Qt::LeftButton);
    EXPECT_EQ(p().AntalTag, 1);
}

TEST_F(TagTabellTest, NationalityListRefillsTheTypeList) {
    p().Nationalitet[1] = 0;
    p().TagTyp[1] = 4;
    dok().MarkeraAndrad();
    tabell->GaTill(5, 1);
    QTest::keyClick(tabell, Qt::Key_F2);
    QComboBox* nat = lista("NationalitetLista");
    ASSERT_NE(nat, nullptr);
    EXPECT_EQ(nat->currentText(), "Norskt");
    QTest::keyClick(nat, Qt::Key_End);  // Finskt
    EXPECT_EQ(p().Nationalitet[1], 2);
    EXPECT_EQ(p().TagTyp[1], 0);
    EXPECT_EQ(lista("NationalitetLista"), nullptr);
    EXPECT_EQ(aktiv(), QPoint(5, 1));
    EXPECT_EQ(modell->data(modell->Cell(4, 1)).toString(), "Sm");

    tabell->GaTill(4, 1);
    QTest::keyClick(tabell, Qt::Key_F2);
    QComboBox* typ = lista("TagTypLista");
    ASSERT_NE(typ, nullptr);
    EXPECT_EQ(typ->count(), 4);
    EXPECT_EQ(typ->maxVisibleItems(), 9);
    EXPECT_EQ(typ->itemText(3), "GodsRy");
}

TEST_F(TagTabellTest, TypeChoiceShowsItsStatusAndHardensTheTrainsSegments) {
    p().AntalDelstrackor = 3;
    p().Spar[1] = 1;
    p().Spar[2] = 2;
    p().Spar[3] = 2;
    p().SparKoppling[1][1] = 0;
    dok().MarkeraAndrad();
    ASSERT_EQ(modell->rowCount(), 7);
    tabell->GaTill(4, 1);
    EXPECT_EQ(fonster->StatusText(), modell->StatusText(4));
    QTest::keyClick(tabell, Qt::Key_F2);
    QComboBox* typ = lista("TagTypLista");
    ASSERT_NE(typ, nullptr);
    QTest::keyClicks(typ, "M97");
    EXPECT_EQ(typ->currentText(), "M97 asfalt");
    EXPECT_EQ(p().TagTyp[1], typ->currentIndex());
    EXPECT_EQ(fonster->StatusText(), modell->TypStatus(1, typ->currentIndex()));
    EXPECT_TRUE(fonster->StatusText().startsWith("TYP: M97 asfalt, KLASS: "));
    EXPECT_EQ(p().MarkKalla[1], 1.0f);
    EXPECT_EQ(p().MarkKalla[2], 0.0f);
    EXPECT_EQ(p().MarkKalla[3], 0.0f);
    QTest::keyClick(typ, Qt::Key_Return);
    EXPECT_EQ(lista("TagTypLista"), nullptr);
    EXPECT_EQ(aktiv(), QPoint(5, 1));
}

TEST_F(TagTabellTest, TrackBoxesToggleWithSpaceAndClick) {
    p().AntalDelstrackor = 2;
    p().Spar[2] = 2;
    dok().MarkeraAndrad();
    tabell->GaTill(7, 1);
    QTest::keyClick(tabell, Qt::Key_Space);
    EXPECT_EQ(p().SparKoppling[1][2], 0);
    dok().angra().undo();
    EXPECT_EQ(p().SparKoppling[1][2], 1);
    EXPECT_EQ(modell->data(modell->Cell(7, 1), Qt::CheckStateRole).toInt(), Qt::Checked);
}

TEST_F(TagTabellTest, StatusLineAndHelpFollowTheActiveRow) {
    p().AntalDelstrackor = 4;
    for (int s = 1; s <= 4; ++s) p().Spar[s] = s;
    dok().MarkeraAndrad();
    ASSERT_EQ(modell->rowCount(), 9);
    for (int rad = 1; rad <= 9; ++rad) {
        SCOPED_TRACE(rad);
        tabell->GaTill(rad, 1);
        EXPECT_TRUE(tabell->hasFocus());
        EXPECT_EQ(fonster->StatusText(), modell->StatusText(rad));
        EXPECT_EQ(fonster->AktuellHjalpKontext(), TagModell::HjalpKontext(rad));
    }
    // The editor has its row's help too.
    QLineEdit* e = skriv(2, 1, "1");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(fonster->AktuellHjalpKontext(), 52);
}

TEST_F(TagTabellTest, CompletenessTestGoesToTheTrainCell) {
    // Length and speed missing: the focus ends on the speed.
    p().MaxTagLangd[1] = 100;
    dok().MarkeraAndrad();
    fonster->Sidor()->setCurrentIndex(1);
    fonster->findChild<QAction*>("Meny_Resultat_Berakning_Testa")->trigger();
    EXPECT_EQ(fonster->Sidor()->currentIndex(), 0);
    EXPECT_TRUE(tabell->hasFocus());
    EXPECT_EQ(aktiv(), QPoint(3, 1));
    EXPECT_EQ(fonster->StatusText(), "Hastighet (km/h)");

    // A complete train that does not run on the track of segment 2.
    p().TagLangd[1] = 1000;
    p().Hastighet[1] = 100;
    p().VinkelrattAvstand[1] = 20;
    p().VinkelrattAvstand[2] = 20;
    p().AntalDelstrackor = 2;
    p().Spar[2] = 2;
    p().Ordning[2] = 1;
    p().SparKoppling[1][2] = 0;
    dok().MarkeraAndrad();
    tabell->GaTill(1, 1);
    fonster->findChild<QAction*>("Meny_Resultat_Berakning_Testa")->trigger();
    EXPECT_EQ(aktiv(), QPoint(7, 1));
}

TEST_F(TagTabellTest, ANewProjectEndsTheEditAndReturnsToTheFirstCell) {
    QLineEdit* e = skriv(3, 1, "50");
    ASSERT_NE(e, nullptr);
    dialoger.svar = {Svar::Nej};
    ASSERT_TRUE(dok().Ny());
    EXPECT_TRUE(dialoger.fragat("Vill du spara ändringar?"));  // the typed speed was committed first
    EXPECT_EQ(editor(), nullptr);
    EXPECT_EQ(aktiv(), QPoint(1, 1));
    EXPECT_EQ(p().Hastighet[1], 0);
}

// Tab walks the cells row by row and leaves the table after the last one
// (the table used to take the focus back to its first cell for ever);
// Shift+Tab leaves it before the first; Ctrl+Tab and Ctrl+Shift+Tab leave it
// from any cell, an edit in progress committed first.
TEST_F(TagTabellTest, TabAndCtrlTabLeaveTheTable) {
    antalTag(2);
    auto fokus = [] { return QApplication::focusWidget(); };
    auto iTabell = [&] { return fokus() == tabell || tabell->isAncestorOf(fokus()); };
    auto* antal = fonster->findChild<QLineEdit*>("Edit1");
    ASSERT_NE(antal, nullptr);
    const QPoint sista(modell->AntalRader(), 2);

    // Entered with Tab: the first cell; every Tab is the next cell, row by row.
    tabell->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(iTabell());
    EXPECT_EQ(aktiv(), QPoint(1, 1));
    QTest::keyClick(fokus(), Qt::Key_Tab);
    EXPECT_EQ(aktiv(), QPoint(1, 2));
    QTest::keyClick(fokus(), Qt::Key_Tab);
    EXPECT_EQ(aktiv(), QPoint(2, 1));
    tabell->GaTill(sista.x(), sista.y());
    QTest::keyClick(fokus(), Qt::Key_Tab);
    EXPECT_EQ(fokus(), antal) << "Tab after the last cell goes on to the train counter";
    // Shift+Tab comes back to the last cell and walks back.
    QTest::keyClick(fokus(), Qt::Key_Backtab);
    ASSERT_TRUE(iTabell());
    EXPECT_EQ(aktiv(), sista);
    QTest::keyClick(fokus(), Qt::Key_Backtab);
    EXPECT_EQ(aktiv(), QPoint(sista.x(), 1));
    tabell->GaTill(1, 1);
    QTest::keyClick(fokus(), Qt::Key_Backtab);
    EXPECT_FALSE(iTabell()) << "Shift+Tab before the first cell leaves backward";
    EXPECT_NE(fokus(), antal);

    // Ctrl+Tab and Ctrl+Shift+Tab leave from a cell in the middle.
    const struct {
        const char* namn;
        Qt::Key tangent;
        Qt::KeyboardModifiers modifierare;
        bool fram;
    } fall[] = {
        {"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier, true},
        {"Ctrl+Shift+Tab", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, false},
        {"Ctrl+Shift+Tab as Tab with Shift", Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier, false},
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.namn);
        tabell->GaTill(2, 1);
        QTest::keyClick(fokus(), f.tangent, f.modifierare);
        EXPECT_FALSE(iTabell());
        if (f.fram) EXPECT_EQ(fokus(), antal);
        // From an open editor: the typed value is committed on the way out.
        QLineEdit* e = skriv(2, 1, "120");
        ASSERT_NE(e, nullptr);
        QTest::keyClick(e, f.tangent, f.modifierare);
        EXPECT_EQ(p().MaxTagLangd[1], 120);
        EXPECT_EQ(editor(), nullptr);
        EXPECT_FALSE(iTabell());
        dok().angra().undo();
    }
    // A refused value keeps the editor and the focus.
    QLineEdit* e = skriv(2, 1, "20000");
    dialoger.logg.clear();
    QTest::keyClick(e, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(dialoger.logg, (std::vector<TestDialogtjanst::Post>{{"Fel", fel(2, 1, 20000)}}));
    EXPECT_EQ(editor(), e);
    QTest::keyClick(e, Qt::Key_Escape);

    // Tab in an editor takes the value and moves on; Shift+Tab in the first
    // cell's editor takes it and leaves the table backward.
    e = skriv(1, 2, "700");
    QTest::keyClick(e, Qt::Key_Tab);
    EXPECT_EQ(p().TagLangd[2], 700);
    EXPECT_EQ(aktiv(), QPoint(2, 1));
    EXPECT_TRUE(iTabell());
    e = skriv(1, 1, "800");
    QTest::keyClick(e, Qt::Key_Backtab);
    EXPECT_EQ(p().TagLangd[1], 800);
    EXPECT_EQ(editor(), nullptr);
    EXPECT_FALSE(iTabell());
}

// Shift and the arrows select a block; a move the program makes (a go-to,
// Enter, also in the other table) selects the one cell again, so that the
// next copy is that cell's and not a block from the old anchor.
TEST_F(TagTabellTest, OnlyTheUsersShiftSelectsABlock) {
    antalTag(2);
    dok().Andra("Test", [](ProjektRec& q) { q.Hastighet[2] = 90; });
    tabell->GaTill(1, 1);
    QTest::keyClick(tabell, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(tabell, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(tabell->selectionModel()->selectedIndexes().size(), 4);
    QTest::keyClick(tabell, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text().count('\n'), 2);
    tabell->GaTill(3, 2);
    EXPECT_EQ(tabell->selectionModel()->selectedIndexes(), QModelIndexList{modell->Cell(3, 2)});
    QTest::keyClick(tabell, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "90");
    QTest::keyClick(tabell, Qt::Key_Return);
    EXPECT_EQ(tabell->selectionModel()->selectedIndexes(), QModelIndexList{modell->Cell(4, 2)});
    // The same in the segment table, reached from a copy here.
    fonster->Sidor()->setCurrentIndex(1);
    delTabell->GaTill(6, 1);
    EXPECT_EQ(delTabell->selectionModel()->selectedIndexes(), QModelIndexList{delTabell->model()->index(5, 0)});
}

// Every control of the window is reached with Tab, and Tab comes round to
// where it started: the tables are walked through, not a trap.
TEST_F(TagTabellTest, TabReachesEveryControlOfBothPages) {
    for (int sida : {0, 1}) {
        SCOPED_TRACE(sida);
        fonster->Sidor()->setCurrentIndex(sida);
        // The controls that take the focus themselves (not through a proxy),
        // a control's own parts (a spin box's text field) not counted apart.
        QSet<QWidget*> kontroller;
        for (QWidget* w : fonster->findChildren<QWidget*>())
            if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() &&
                w->window() == fonster.get())
                kontroller << w;
        for (QWidget* w : QSet<QWidget*>(kontroller))
            for (QWidget* f = w->parentWidget(); f; f = f->parentWidget())
                if (kontroller.contains(f)) kontroller.remove(w);
        auto kontroll = [&](QWidget* w) {
            while (w && !kontroller.contains(w)) w = w->parentWidget();
            return w;
        };
        auto* info = fonster->findChild<QWidget*>("StringGrid_Info");
        ASSERT_TRUE(kontroller.contains(info));
        info->setFocus(Qt::TabFocusReason);
        QSet<QWidget*> sedda{info};
        bool runt = false;
        for (int i = 0; i < 300 && !runt; ++i) {
            QWidget* fore = kontroll(QApplication::focusWidget());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* nu = kontroll(QApplication::focusWidget());
            ASSERT_NE(nu, nullptr) << "Tab " << i << " left the window's controls";
            runt = nu == info && fore != info;
            sedda << nu;
        }
        EXPECT_TRUE(runt) << "Tab came back to the project information";
        QStringList saknade;
        for (QWidget* w : kontroller)
            if (!sedda.contains(w)) saknade << w->objectName() + " (" + w->metaObject()->className() + ")";
        EXPECT_EQ(saknade, QStringList());
    }
}

// "Antal tåg" has its Alt letter, which goes to the counter's arrows.
TEST_F(TagTabellTest, AltNReachesTheTrainCounter) {
    auto* snurra = fonster->findChild<QWidget*>("OvcSpinner1");
    ASSERT_NE(snurra, nullptr);
    tabell->GaTill(1, 1);
    QTest::keyClick(fonster.get(), Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), snurra);
    QTest::keyClick(snurra, Qt::Key_Up);
    EXPECT_EQ(p().AntalTag, 2);
    QTest::keyClick(snurra, Qt::Key_Down);
    EXPECT_EQ(p().AntalTag, 1);
}

// With SKENBRUS_BILDER naming a folder, the table is saved there with one
// and six trains and two font sizes; in every run its labels, type names and
// cells must fit.
TEST_F(TagTabellTest, NothingIsClipped) {
    const QString bildmapp = qEnvironmentVariable("SKENBRUS_BILDER");
    const QFont standard = QApplication::font();
    for (int punkter : {standard.pointSize(), 14}) {
        QFont f = standard;
        f.setPointSize(punkter);
        QApplication::setFont(f);
        stangFonster();
        visaFonster();
        ASSERT_FALSE(HasFatalFailure());
        tabell = tagTabell;
        modell = tabell->modell();
        for (int n : {1, 6}) {
            SCOPED_TRACE(testing::Message() << punkter << " pt, " << n << " trains");
            p().AntalTag = n;
            p().AntalDelstrackor = 4;
            for (int s = 1; s <= 4; ++s) p().Spar[s] = s;
            for (int t = 1; t <= n; ++t) {
                p().Nationalitet[t] = 1;
                p().TagTyp[t] = 14;
                p().TagLangd[t] = 9'999'999;
            }
            dok().MarkeraAndrad();
            // Each nested layout takes its own round of the event loop.
            for (int i = 0; i < 5; ++i) QTest::qWait(5);
            // The window at the size its page asks for (adjustSize stops at
            // two thirds of the screen, and a page larger than its window
            // scrolls).
            fonster->resize(fonster->sizeHint());
            QApplication::processEvents();
            if (!bildmapp.isEmpty())
                fonster->findChild<QWidget*>("TagPanel")
                    ->grab()
                    .save(bildmapp + "/tagtabell-" + QString::number(n) + "-" + QString::number(punkter) + ".png");
            EXPECT_GE(tabell->viewport()->width(), n * tabell->columnWidth(0));
            EXPECT_GE(tabell->viewport()->height(), 9 * tabell->rowHeight(0));
            const QFontMetrics fm(tabell->font());
            for (int r = 0; r < 9; ++r)
                EXPECT_LE(QFontMetrics(tabell->verticalHeader()->font())
                              .horizontalAdvance(modell->headerData(r, Qt::Vertical).toString()),
                          tabell->verticalHeader()->width());
            for (int nat = 0; nat < 3; ++nat)
                for (const QString& namn : TagModell::TypNamn(nat))
                    EXPECT_LT(fm.horizontalAdvance(namn), tabell->columnWidth(0)) << namn.toStdString();
            EXPECT_GE(tabell->rowHeight(0), fm.height());
            // The table's page shows it whole.
            EXPECT_TRUE(fonster->TagSida()->rect().contains(
                tabell->mapTo(fonster->TagSida(), tabell->rect().bottomRight())));
        }
    }
    QApplication::setFont(standard);
}
