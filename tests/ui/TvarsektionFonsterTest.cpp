// The cross-section window and its screen and breakpoint dialogs, driven
// through their widgets with keys and clicks on the offscreen platform; the
// drawing is checked pixel by pixel for a few profiles.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>

#include "app/ProfilModell.h"
#include "engine/Harledda.h"
#include "support/Dialogstyrning.h"
#include "support/DokumentFixtur.h"
#include "ui/BrytpunktDialog.h"
#include "ui/SkarmDialog.h"
#include "report/Tvarsektionsbild.h"
#include "ui/TvarsektionFonster.h"

using namespace skenbrus;
using namespace skenbrus::test;
using Svar = Dialogtjanst::Svar;
using Post = TestDialogtjanst::Post;

namespace {

const QString Skarmfall = QStringLiteral(
    "Tvärsnittet bör räknas som skärmfall eftersom\nnågon/några brytpunkter ligger ovanför siktlinjen!");
QString kontrollera(const char* slut) {
    return QStringLiteral("Kontrollera skärmens placering eftersom\n"
                          "någon/några brytpunkter ligger ovanför siktlinjen\n") +
           QString::fromUtf8(slut);
}

enum Farg { Vit, Svart, Bla, Rod, Silver, Annan };
Farg farg(QRgb c) {
    const int r = qRed(c), g = qGreen(c), b = qBlue(c);
    if (r > 240 && g > 240 && b > 240) return Vit;
    if (r < 60 && g < 60 && b < 60) return Svart;
    if (b > 200 && r < 60 && g < 60) return Bla;
    if (r > 200 && g < 60 && b < 60) return Rod;
    if (std::abs(r - 192) < 10 && std::abs(g - 192) < 10 && std::abs(b - 192) < 10) return Silver;
    return Annan;
}
const char* namn(Farg f) {
    static const char* n[] = {"white", "black", "blue", "red", "silver", "other"};
    return n[f];
}

class TvarsektionTest : public ::testing::Test, public DokumentFixtur {
protected:
    void SetUp() override {
        dok().Starta();
        BrytpunktDialog::Sparade() = {};
        ProjektRec& q = p();
        q.AntalDelstrackor = 2;
        for (int s = 1; s <= 2; ++s) {
            q.Spar[s] = 1;
            q.Ordning[s] = s;
            q.StrackForm[s] = 0;
            q.VinkelrattAvstand[s] = 100;
            q.VinkelFran[s] = 30;
            q.VinkelTill[s] = 150;
        }
        dok().SetListenerHeight(2);
        dok().angra().clear();
    }

    // A profile for segment s: breakpoints (distance, height) between the
    // track centre at 0 and the receiver; heights of those two.
    void profil(int s, std::vector<std::pair<float, float>> bp, float h1 = 0, float hN = 0) {
        ProjektRec& q = p();
        const int n = static_cast<int>(bp.size()) + 2;
        q.BPAntal[s] = n;
        q.BPTyp[s][1].satt("SM");
        q.BPHojd[s][1] = h1;
        q.BPAvst[s][1] = 0;
        for (int i = 0; i < static_cast<int>(bp.size()); ++i) {
            q.BPTyp[s][i + 2].satt("BP");
            q.BPAvst[s][i + 2] = bp[i].first;
            q.BPHojd[s][i + 2] = bp[i].second;
        }
        q.BPTyp[s][n].satt("MT");
        q.BPHojd[s][n] = hN;
        q.SparHojd[s] = h1;
        q.MottagarMarkHojd[s] = hN;
        // What the document works out after an edit or a read.
        HarledVarden(q);
        dok().angra().clear();
    }
    void skarm(int s, int typ, float avst, float kron) {
        p().SkarmTyp[s] = typ;
        p().SkarmAvst[s] = avst;
        p().SkarmKronHojd[s] = kron;
    }

    TvarsektionFonster& oppna(int s = 1) {
        fonster = std::make_unique<TvarsektionFonster>(dok(), s);
        fonster->show();
        QApplication::setActiveWindow(fonster.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(fonster.get()));
        QApplication::processEvents();
        return *fonster;
    }
    TvarsektionFonster& f() { return *fonster; }
    QTableView* dinfo() { return barn<QTableView>(f(), "DInfo"); }
    QTableView* skm() { return barn<QTableView>(f(), "SKM"); }
    QModelIndex cell(int rad, int punkt) { return dinfo()->model()->index(rad, punkt - 1); }
    int steg() { return dok().angra().count(); }

    // Types text into a cell of a table as a user would: the first key
    // opens the editor, the rest goes into it, Enter ends.
    QWidget* skrivICell(QTableView* t, const QModelIndex& i, const QString& text, bool enter = true) {
        t->setFocus();
        t->setCurrentIndex(i);
        QTest::keyClick(t, text.at(0).toLatin1());
        QWidget* e = QApplication::focusWidget();
        if (!qobject_cast<QLineEdit*>(e)) return e;
        QTest::keyClicks(e, text.mid(1));
        if (enter) QTest::keyClick(e, Qt::Key_Return);
        return e;
    }
    // Chooses a screen type in the screen table's list.
    void valjSkarmTyp(int typ) {
        QApplication::setActiveWindow(&f());
        skm()->setFocus();
        skm()->setCurrentIndex(skm()->model()->index(2, 0));
        QTest::keyClick(skm(), Qt::Key_F2);
        QComboBox* c = nullptr;
        for (QComboBox* l : skm()->findChildren<QComboBox*>())
            if (l->isEnabled() && l->isVisible()) c = l;
        ASSERT_NE(c, nullptr);
        const int fran = c->currentIndex();
        if (typ == fran) return;
        if (typ == 0)
            QTest::keyClick(c, Qt::Key_Home);
        else if (typ == 2)
            QTest::keyClick(c, Qt::Key_End);
        else
            QTest::keyClick(c, fran == 0 ? Qt::Key_Down : Qt::Key_Up);
        QApplication::processEvents();
        // The arrow only shows the choice; Enter takes it.
        EXPECT_EQ(p().SkarmTyp[1], fran);
        QTest::keyClick(c, Qt::Key_Return);
        QApplication::processEvents();
    }
    QImage bild() { return f().ritning()->Bild(1); }
    // The colour near a pixel: the first of the wanted colour within one
    // pixel, else the pixel's own.
    Farg nara(const QImage& b, int x, int y, Farg onskad) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (farg(b.pixel(x + dx, y + dy)) == onskad) return onskad;
        return farg(b.pixel(x, y));
    }

    std::unique_ptr<TvarsektionFonster> fonster;
};

// ------------------------------------------------------------ opening --

// Opening shows the segment along the line last chosen for it and changes
// nothing in the record: the receiver point already stands at the receiver
// distance, worked out with the edit that set it.
TEST_F(TvarsektionTest, OpeningShowsTheLastLineAndLeavesTheRecordAlone) {
    profil(2, {{40, 1}});
    EXPECT_EQ(p().BPAvst[2][3], 100.0f);
    dok().tvarsektion().Skala = 3;
    oppna(2);
    EXPECT_EQ(f().windowTitle(), "Tvärsektion - spår 1:2");
    EXPECT_EQ(barn<QLabel>(f(), "StaticText1")->text(), "RAK STRÄCKA");
    EXPECT_TRUE(barn<QRadioButton>(f(), "RadioButton_Vinkelratt")->isChecked());
    for (const char* r : {"RadioButton_Vinkelratt", "RadioButton_Ekvivalent", "RadioButton_Max"})
        EXPECT_TRUE(barn<QRadioButton>(f(), r)->isVisible()) << r;
    for (const char* r : {"RadioButton1", "RadioButton2"}) EXPECT_FALSE(barn<QRadioButton>(f(), r)->isVisible()) << r;
    EXPECT_EQ(dok().tvarsektion().Skala, 1.0f);
    EXPECT_EQ(cell(0, 3).data().toString(), "100,0");
    EXPECT_EQ(dinfo()->model()->headerData(1, Qt::Horizontal).toString(), "BP");
    EXPECT_EQ(barn<QLineEdit>(f(), "OvcNumericField1")->text(), "2,0");
    // The profile table has the keyboard: typed digits go into it.
    EXPECT_EQ(QApplication::focusWidget(), dinfo());

    // Chosen along the maximum line and opened again: shown along it.
    QTest::mouseClick(barn<QRadioButton>(f(), "RadioButton_Max"), Qt::LeftButton);
    EXPECT_EQ(p().BerLinje[2], LinjeMax);
    fonster.reset();
    const ProjektRec fore = p();
    const int stegFore = steg();
    oppna(2);
    EXPECT_TRUE(barn<QRadioButton>(f(), "RadioButton_Max")->isChecked());
    fonster->close();
    fonster.reset();
    // Opening and closing is no edit of the project and changes no byte.
    EXPECT_EQ(steg(), stegFore);
    EXPECT_EQ(std::memcmp(&fore, &p(), sizeof fore), 0);
}

TEST_F(TvarsektionTest, CurvedSegmentOpensAtItsStartPositionAndScalesToItsEnd) {
    p().StrackForm[1] = 1;
    p().AvstandStart[1] = 80;
    p().AvstandSlut[1] = 120;
    p().Radie[1] = 500;
    profil(1, {{40, 1}});
    oppna();
    EXPECT_EQ(barn<QLabel>(f(), "StaticText1")->text(), "KRÖKT STRÄCKA");
    EXPECT_TRUE(barn<QRadioButton>(f(), "RadioButton1")->isChecked());
    EXPECT_FALSE(barn<QRadioButton>(f(), "RadioButton_Ekvivalent")->isVisible());
    EXPECT_EQ(PassandeBerLinje(p(), 1), LinjeStart);
    EXPECT_EQ(p().BPAvst[1][3], 80.0f);
    QTest::mouseClick(barn<QRadioButton>(f(), "RadioButton2"), Qt::LeftButton);
    EXPECT_EQ(p().BerLinje[1], LinjeSlut);
    EXPECT_EQ(cell(0, 2).data().toString(), "60,0");
    EXPECT_EQ(cell(0, 3).data().toString(), "120,0");
    EXPECT_EQ(steg(), 1);
}

// ---------------------------------------------------------- profile table --

TEST_F(TvarsektionTest, DistanceTypedAlongTheEquivalentLineIsStoredPerpendicular) {
    profil(1, {{40, 1}});
    oppna();
    QTest::mouseClick(barn<QRadioButton>(f(), "RadioButton_Ekvivalent"), Qt::LeftButton);
    EXPECT_EQ(cell(0, 2).data().toString(), "46,2");
    dok().angra().clear();
    skrivICell(dinfo(), cell(0, 2), "11,547");
    EXPECT_NEAR(p().BPAvst[1][2], 10.0f, 1e-4);
    EXPECT_EQ(steg(), 1);
    EXPECT_TRUE(dok().dataAndrad());
    // Enter moved on to the height of the same point.
    EXPECT_EQ(dinfo()->currentIndex(), cell(1, 2));
}

TEST_F(TvarsektionTest, FixedDistancesAndRefusedMovesChangeNothing) {
    profil(1, {{40, 1}});
    oppna();
    const ProjektRec fore = p();
    // The first and the last distance: a message, no editor.
    for (int punkt : {1, 3}) {
        dinfo()->setFocus();
        dinfo()->setCurrentIndex(cell(0, punkt));
        QTest::keyClick(dinfo(), '5');
        EXPECT_EQ(QApplication::focusWidget(), dinfo());
    }
    EXPECT_EQ(dialoger.logg, (std::vector<Post>{{"Meddelande", "Värdet kan inte ändras"},
                                                {"Meddelande", "Värdet kan inte ändras"}}));
    // A distance beyond the receiver stays in the editor, unaccepted.
    QWidget* e = skrivICell(dinfo(), cell(0, 2), "150");
    ASSERT_EQ(QApplication::focusWidget(), e);
    EXPECT_EQ(static_cast<QLineEdit*>(e)->text(), "150");
    QTest::keyClick(e, Qt::Key_Escape);
    EXPECT_EQ(std::memcmp(&fore, &p(), sizeof fore), 0);
    EXPECT_EQ(steg(), 0);
    EXPECT_FALSE(dok().dataAndrad());
}

TEST_F(TvarsektionTest, HeightAndMovesInTheEditorWithLeftAndRight) {
    profil(1, {{40, 1}, {70, 2}});
    oppna();
    QWidget* e = skrivICell(dinfo(), cell(1, 2), "3", false);
    QTest::keyClick(e, Qt::Key_Right);
    EXPECT_EQ(p().BPHojd[1][2], 3.0f);
    EXPECT_EQ(dinfo()->currentIndex(), cell(1, 3));
    e = skrivICell(dinfo(), cell(1, 1), "1,5", false);
    QTest::keyClick(e, Qt::Key_Left);  // not left of the first point
    EXPECT_EQ(p().SparHojd[1], 1.5f);
    EXPECT_EQ(dinfo()->currentIndex(), cell(1, 1));
    EXPECT_EQ(steg(), 2);
}

TEST_F(TvarsektionTest, F4AddsABreakpointAndTheDialogKeepsItsValues) {
    profil(1, {});
    oppna();
    QTest::mouseClick(barn<QRadioButton>(f(), "RadioButton_Max"), Qt::LeftButton);  // 30..150: factor 1
    dok().angra().clear();
    bool kord = false;
    nastaDialog([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Ny Brytpunkt");
        EXPECT_EQ(barn<QLabel>(d, "Label1")->text(), "Anges längs maxnivåns beräkningslinje");
        auto* avst = barn<QLineEdit>(d, "NyAvst");
        EXPECT_EQ(d.focusWidget(), avst);
        QTest::keyClicks(avst, "25");
        QTest::keyClick(avst, Qt::Key_Return);
        auto* hojd = barn<QLineEdit>(d, "NyHojd");
        EXPECT_EQ(d.focusWidget(), hojd);
        skrivIn(hojd, "1,5");
        QTest::keyClick(hojd, Qt::Key_Return);  // with a distance inside: OK
    }, &kord);
    dinfo()->setFocus();
    QTest::keyClick(dinfo(), Qt::Key_F4);
    EXPECT_TRUE(kord);
    EXPECT_EQ(p().BPAntal[1], 3);
    EXPECT_EQ(p().BPAvst[1][2], 25.0f);
    EXPECT_EQ(p().BPHojd[1][2], 1.5f);
    EXPECT_EQ(dinfo()->model()->columnCount(), 3);
    EXPECT_EQ(steg(), 1);
    EXPECT_EQ(f().hint(), ProfilHint);

    // The next use shows the values of the last; a distance of 0 only moves
    // the cursor on Enter, and OK refuses it with a warning.
    nastaDialog([&](QDialog& d) {
        EXPECT_EQ(barn<QLineEdit>(d, "NyAvst")->text(), "25,0");
        EXPECT_EQ(barn<QLineEdit>(d, "NyHojd")->text(), "1,5");
        skrivIn(barn<QLineEdit>(d, "NyAvst"), "0");
        auto* hojd = barn<QLineEdit>(d, "NyHojd");
        hojd->setFocus();
        QTest::keyClick(hojd, Qt::Key_Return);
        ASSERT_TRUE(d.isVisible());
        EXPECT_EQ(d.focusWidget(), barn<QLineEdit>(d, "NyAvst"));
        QTest::mouseClick(barn<QPushButton>(d, "Button_OK"), Qt::LeftButton);
    });
    QTest::keyClick(dinfo(), Qt::Key_F4);
    EXPECT_EQ(dialoger.logg, (std::vector<Post>{{"Varning", "Brytpunktens avstånd är större än mottagarens!"}}));
    EXPECT_EQ(p().BPAntal[1], 3);
    EXPECT_EQ(steg(), 1);
}

TEST_F(TvarsektionTest, F5DeletesOnlyBreakpointsAndCopyPasteMovesValues) {
    profil(1, {{40, 1}, {70, 2}});
    oppna();
    dinfo()->setFocus();
    dinfo()->setCurrentIndex(cell(0, 1));
    QTest::keyClick(dinfo(), Qt::Key_F5);
    EXPECT_EQ(p().BPAntal[1], 4);
    EXPECT_EQ(steg(), 0);

    // Ctrl+C on the height of point 3, Ctrl+V on the receiver's height.
    dinfo()->setCurrentIndex(cell(1, 3));
    QTest::keyClick(dinfo(), Qt::Key_C, Qt::ControlModifier);
    dinfo()->setCurrentIndex(cell(1, 4));
    QTest::keyClick(dinfo(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(p().BPHojd[1][4], 2.0f);
    EXPECT_EQ(p().MottagarMarkHojd[1], 2.0f);
    EXPECT_EQ(steg(), 1);

    dinfo()->setCurrentIndex(cell(0, 2));
    QTest::keyClick(dinfo(), Qt::Key_F5);
    EXPECT_EQ(p().BPAntal[1], 3);
    EXPECT_EQ(p().BPAvst[1][2], 70.0f);
    EXPECT_EQ(dinfo()->model()->columnCount(), 3);
    EXPECT_EQ(steg(), 2);
    dok().angra().undo();
    EXPECT_EQ(p().BPAntal[1], 4);
}

// ------------------------------------------------------------ screen --

// The screen dialog opens on the distance: typed as the rows stand, "5 Enter
// 2 Enter" is a screen 5 m out with a crest of 2 m. A crest the calculation
// would refuse is refused in the dialog.
TEST_F(TvarsektionTest, ScreenDialogTakesDistanceThenCrestFromTheKeyboard) {
    profil(1, {});
    oppna();
    bool kord = false;
    nastaDialog([&](QDialog& d) {
        // The dialog's own focus: the window system may activate it later.
        QWidget* forst = d.focusWidget();
        EXPECT_EQ(forst, barn<QLineEdit>(d, "SkarmAvstVis"));
        QTest::keyClicks(forst, "5");
        QTest::keyClick(forst, Qt::Key_Return);
        QWidget* sedan = d.focusWidget();
        EXPECT_EQ(sedan, barn<QLineEdit>(d, "SkarmKronVal"));
        // Far beyond what a screen can be: refused, the dialog stays.
        dialoger.logg.clear();
        QTest::keyClicks(sedan, "5000");
        QTest::keyClick(sedan, Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(dialoger.typer(), QStringList{"Fel"});
        QWidget* igen = d.focusWidget();
        EXPECT_EQ(igen, barn<QLineEdit>(d, "SkarmKronVal"));
        qobject_cast<QLineEdit*>(igen)->selectAll();
        QTest::keyClicks(igen, "2");
        QTest::keyClick(igen, Qt::Key_Return);
    }, &kord);
    valjSkarmTyp(1);
    EXPECT_TRUE(kord);
    EXPECT_EQ(p().SkarmTyp[1], 1);
    EXPECT_EQ(p().SkarmAvst[1], 5.0f);
    EXPECT_EQ(p().SkarmKronHojd[1], 2.0f);
}

TEST_F(TvarsektionTest, SwitchingOnAScreenAsksForItAndRoundsTheDistance) {
    profil(1, {});
    oppna();
    bool kord = false;
    nastaDialog([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "SKÄRM");
        EXPECT_EQ(barn<QLabel>(d, "Label1")->text(), "Anges längs normalen (vinkelrätt)");
        EXPECT_EQ(barn<QLabel>(d, "Rubrik_Avstand")->text(), "Avstånd spårmitt-skärm (<100,0m)");
        auto* avst = barn<QLineEdit>(d, "SkarmAvstVis");
        EXPECT_EQ(avst->text(), "0,0");
        skrivIn(avst, "12,34");  // the mask takes one decimal: 12,3
        QTest::keyClick(avst, Qt::Key_Return);
        auto* kron = barn<QLineEdit>(d, "SkarmKronVal");
        skrivIn(kron, "3");
        QTest::keyClick(kron, Qt::Key_Return);
    }, &kord);
    valjSkarmTyp(1);
    EXPECT_TRUE(kord);
    EXPECT_EQ(p().SkarmTyp[1], 1);
    EXPECT_FLOAT_EQ(p().SkarmAvst[1], 12.3f);
    EXPECT_EQ(p().SkarmKronHojd[1], 3.0f);
    EXPECT_EQ(skm()->model()->index(0, 0).data().toString(), "12,3");
    EXPECT_EQ(skm()->model()->index(2, 0).data().toString(), "Absorb.");
    EXPECT_EQ(steg(), 1);
    EXPECT_TRUE(dok().dataAndrad());
    EXPECT_TRUE(barn<QLabel>(f(), "Label1")->text().startsWith("Effektiv Skärmhöjd: "));
    EXPECT_EQ(barn<QLabel>(f(), "Label2")->text(), "Markhöjd vid skärm: 0,00");
    dok().angra().undo();
    EXPECT_EQ(p().SkarmTyp[1], 0);
    EXPECT_EQ(p().SkarmAvst[1], 0.0f);
}

TEST_F(TvarsektionTest, AbortAtAScreenBeyondTheReceiverLeavesNoScreen) {
    profil(1, {});
    oppna();
    const ProjektRec fore = p();
    const QString fel = QStringLiteral("Avståndet mellan spårmitt och skärm\nmåste vara mindre än 100 meter!");
    dialoger.svar = {Svar::Forsok, Svar::Avbrott};
    nastaDialog([&](QDialog& d) {
        auto* avst = barn<QLineEdit>(d, "SkarmAvstVis");
        skrivIn(avst, "150");
        skrivIn(barn<QLineEdit>(d, "SkarmKronVal"), "2");
        QTest::mouseClick(barn<QPushButton>(d, "Button1"), Qt::LeftButton);
        ASSERT_TRUE(d.isVisible());  // Retry: back to the distance
        EXPECT_EQ(d.focusWidget(), avst);
        QTest::mouseClick(barn<QPushButton>(d, "Button1"), Qt::LeftButton);
    });
    valjSkarmTyp(2);
    EXPECT_EQ(dialoger.logg, (std::vector<Post>{{"AvbrytForsok", fel}, {"AvbrytForsok", fel}}));
    EXPECT_EQ(p().SkarmTyp[1], 0);
    EXPECT_EQ(std::memcmp(&fore, &p(), sizeof fore), 0);
    EXPECT_EQ(steg(), 0);
    EXPECT_EQ(skm()->model()->index(2, 0).data().toString(), "Nej");

    // "&Avbryt" does the same.
    nastaDialog([&](QDialog& d) { QTest::mouseClick(barn<QPushButton>(d, "Button2"), Qt::LeftButton); });
    valjSkarmTyp(1);
    EXPECT_EQ(p().SkarmTyp[1], 0);
    EXPECT_EQ(steg(), 0);
}

TEST_F(TvarsektionTest, ScreenSwitchedOffAndOnKeepsItsValuesUntilTheWindowIsOpenedAgain) {
    profil(1, {});
    skarm(1, 1, 30, 3);
    oppna();
    valjSkarmTyp(0);
    EXPECT_EQ(p().SkarmTyp[1], 0);
    EXPECT_EQ(p().SkarmAvst[1], 0.0f);
    EXPECT_EQ(barn<QLabel>(f(), "Label1")->text(), "");
    nastaDialog([&](QDialog& d) {
        EXPECT_EQ(barn<QLineEdit>(d, "SkarmAvstVis")->text(), "30,0");
        EXPECT_EQ(barn<QLineEdit>(d, "SkarmKronVal")->text(), "3,0");
        QTest::mouseClick(barn<QPushButton>(d, "Button1"), Qt::LeftButton);
    });
    valjSkarmTyp(2);
    EXPECT_EQ(p().SkarmTyp[1], 2);
    EXPECT_EQ(p().SkarmAvst[1], 30.0f);
    valjSkarmTyp(0);
    f().accept();

    oppna();
    nastaDialog([&](QDialog& d) {
        EXPECT_EQ(barn<QLineEdit>(d, "SkarmAvstVis")->text(), "0,0");
        EXPECT_EQ(barn<QLineEdit>(d, "SkarmKronVal")->text(), "0,0");
        QTest::mouseClick(barn<QPushButton>(d, "Button2"), Qt::LeftButton);
    });
    valjSkarmTyp(1);
    EXPECT_EQ(p().SkarmTyp[1], 0);
}

TEST_F(TvarsektionTest, ScreenCellsFollowTheScreen) {
    profil(1, {});
    skarm(1, 1, 30, 3);
    oppna();
    // Distance: only between the first and the last point.
    QWidget* e = skrivICell(skm(), skm()->model()->index(0, 0), "120");
    EXPECT_EQ(QApplication::focusWidget(), e);
    QTest::keyClick(e, Qt::Key_Escape);
    skrivICell(skm(), skm()->model()->index(0, 0), "45");
    EXPECT_EQ(p().SkarmAvst[1], 45.0f);
    EXPECT_EQ(skm()->currentIndex().row(), 1);
    EXPECT_EQ(f().hint(), "Skärmkrönets höjd över marknivån (m) ...");
    skrivICell(skm(), skm()->model()->index(1, 0), "4");
    EXPECT_EQ(p().SkarmKronHojd[1], 4.0f);
    EXPECT_EQ(steg(), 2);
    // Without a screen, no editor opens.
    valjSkarmTyp(0);
    skm()->setFocus();
    skm()->setCurrentIndex(skm()->model()->index(0, 0));
    QTest::keyClick(skm(), '7');
    for (QLineEdit* ed : skm()->findChildren<QLineEdit*>()) EXPECT_FALSE(ed->isVisible());
    EXPECT_EQ(p().SkarmAvst[1], 0.0f);
}

// ----------------------------------------------------- receiver height --

TEST_F(TvarsektionTest, ReceiverHeightGoesToEverySegmentAsOneStep) {
    profil(1, {});
    oppna();
    const int ySrcFore = dok().tvarsektion().Bild(p()).ySrc;
    auto* hojd = barn<QLineEdit>(f(), "OvcNumericField1");
    hojd->setFocus();
    EXPECT_EQ(f().hint(), HojdHint);
    skrivIn(hojd, "4,5");
    QTest::keyClick(hojd, Qt::Key_Return);
    for (int s = 1; s <= 8; ++s) EXPECT_EQ(p().MottagarHojd[s], 4.5f) << s;
    EXPECT_EQ(dok().GetListenerHeight(), 4.5);
    EXPECT_EQ(steg(), 1);
    EXPECT_NE(dok().tvarsektion().Bild(p()).ySrc, ySrcFore);  // redrawn
    dinfo()->setFocus();
    skm()->setFocus();
    hojd->setFocus();
    barn<QPushButton>(f(), "Button_OK")->setFocus();
    EXPECT_EQ(f().hint(), "");
}

// ---------------------------------------------------------- warnings --

TEST_F(TvarsektionTest, LineOfSightWarningOncePerOccurrence) {
    // A screen at 50 m and a breakpoint at 20 m above the line from the
    // source to the crest.
    profil(1, {{20, 3}});
    skarm(1, 1, 50, 4);
    oppna();
    EXPECT_EQ(dok().tvarsektion().SiktStatus, 1);
    EXPECT_EQ(dialoger.logg,
              (std::vector<Post>{{"Pip", {}}, {"Varning", kontrollera("mellan källan och skärmkrönet!")}}));
    dialoger.logg.clear();
    // Still above it: no new warning.
    skrivICell(dinfo(), cell(1, 2), "3,5");
    EXPECT_TRUE(dialoger.logg.empty());
    // Clear, then above again: a new warning.
    skrivICell(dinfo(), cell(1, 2), "0");
    EXPECT_EQ(dok().tvarsektion().SiktStatus, 0);
    skrivICell(dinfo(), cell(1, 2), "3");
    EXPECT_EQ(dialoger.logg,
              (std::vector<Post>{{"Pip", {}}, {"Varning", kontrollera("mellan källan och skärmkrönet!")}}));
}

TEST_F(TvarsektionTest, BlockedWithoutAScreenWarnsOnlyAtOk) {
    profil(1, {{50, 3}});
    oppna();
    EXPECT_EQ(dok().tvarsektion().SiktStatus, 4);
    EXPECT_TRUE(dialoger.logg.empty());
    QTest::mouseClick(barn<QPushButton>(f(), "Button_OK"), Qt::LeftButton);
    EXPECT_FALSE(f().isVisible());
    EXPECT_EQ(dialoger.logg, (std::vector<Post>{{"Pip", {}}, {"Varning", Skarmfall}}));
}

TEST_F(TvarsektionTest, EntryPointHidesTheMainWindowOnlyWhenAsked) {
    profil(1, {});
    QMainWindow huvud;
    huvud.show();
    bool doldUnder = false;
    nastaDialog([&](QDialog& d) {
        EXPECT_EQ(d.objectName(), "Form_MedelHojd");
        doldUnder = !huvud.isVisible();
        d.accept();
    });
    EXPECT_TRUE(VisaTvarsektion(dok(), 1, &huvud, true));
    EXPECT_TRUE(doldUnder);
    EXPECT_TRUE(huvud.isVisible());
    nastaDialog([&](QDialog& d) {
        doldUnder = !huvud.isVisible();
        d.accept();
    });
    EXPECT_TRUE(VisaTvarsektion(dok(), 2, &huvud, false));
    EXPECT_FALSE(doldUnder);
    EXPECT_FALSE(VisaTvarsektion(dok(), 3, &huvud, false));  // not a segment in use
}

// ----------------------------------------------------------- drawing --

struct Punkt {
    int x, y;
    Farg farg;
};

void kontrollera(const QImage& b, const std::vector<Punkt>& punkter,
                 const std::function<Farg(const QImage&, int, int, Farg)>& nara) {
    ASSERT_EQ(b.size(), QSize(600, 200));
    for (const Punkt& q : punkter)
        EXPECT_EQ(namn(nara(b, q.x, q.y, q.farg)), namn(q.farg)) << "at " << q.x << "," << q.y;
}

TEST_F(TvarsektionTest, DrawingOfAFlatProfile) {
    // Receiver 100 m away, 2 m high: ySrc 135, yRcv 60, ground at 160;
    // ground parts end at x 125 and 250.
    profil(1, {});
    oppna();
    const Profilbild pb = dok().tvarsektion().Bild(p());
    ASSERT_EQ(pb.ySrc, 135);
    ASSERT_EQ(pb.yRcv, 60);
    auto n = [this](const QImage& b, int x, int y, Farg o) { return nara(b, x, y, o); };
    kontrollera(bild(), {
                            {0, 0, Svart},      // frame
                            {300, 97, Bla},     // sound path halfway
                            {50, 135, Rod},     // source
                            {550, 60, Rod},     // receiver
                            {450, 160, Svart},  // ground line
                            {200, 160, Bla},    // mean-height line over the ground in the middle part
                            {80, 163, Silver},  // source part
                            {500, 163, Silver}, // receiver part
                            {125, 170, Svart},  // tick at the end of the source part
                            {300, 120, Rod},    // sound-path height over the ground piece
                            {300, 40, Vit},
                            {175, 140, Vit},
                        },
               n);
}

TEST_F(TvarsektionTest, DrawingWithAnEffectiveScreen) {
    // Crest 3 m at 50 m: the sound path runs from the crest (300, 60) to the
    // receiver (550, 93).
    profil(1, {});
    skarm(1, 1, 50, 3);
    oppna();
    const Profilbild pb = dok().tvarsektion().Bild(p());
    ASSERT_TRUE(pb.SkarmEffektiv);
    ASSERT_EQ(pb.xScr, 300);
    ASSERT_EQ(pb.yScr, 60);
    ASSERT_EQ(pb.yRcv, 93);
    EXPECT_EQ(barn<QLabel>(f(), "Label1")->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    auto n = [this](const QImage& b, int x, int y, Farg o) { return nara(b, x, y, o); };
    kontrollera(bild(), {
                            {425, 76, Bla},    // crest to receiver
                            {175, 101, Vit},   // no path from the source to the crest
                            {175, 118, Vit},   // nor the straight one past the screen
                            {299, 110, Svart}, // the screen's two posts
                            {301, 110, Svart},
                            {300, 110, Vit},
                            {300, 159, Svart}, // its foot
                            {425, 120, Rod},   // height over the piece behind the screen
                            {175, 150, Vit},   // none over the ground before it
                        },
               n);
}

TEST_F(TvarsektionTest, DrawingWithABreakpointAboveTheLineOfSight) {
    // A 3 m hump at 50 m without a screen: ground at 160, top at 60.
    profil(1, {{50, 3}});
    oppna();
    auto n = [this](const QImage& b, int x, int y, Farg o) { return nara(b, x, y, o); };
    kontrollera(bild(), {
                            {300, 60, Svart},   // the top of the hump
                            {175, 110, Svart},  // its slope
                            {425, 110, Svart},
                            {300, 118, Bla},    // the sound path passes through the hump
                            {300, 80, Vit},
                        },
               n);
}

TEST_F(TvarsektionTest, DrawingOfACurvedSegmentAtItsEndPosition) {
    p().StrackForm[1] = 2;
    p().AvstandStart[1] = 80;
    p().AvstandSlut[1] = 160;
    p().Radie[1] = 400;
    profil(1, {{40, 1}});
    oppna();
    QTest::mouseClick(barn<QRadioButton>(f(), "RadioButton2"), Qt::LeftButton);
    f().reflPlanRedraw();
    // The drawing keeps the perpendicular frame of the start position:
    // heights 0..2 m plus receiver, the breakpoint halfway.
    const Profilbild pb = dok().tvarsektion().Bild(p());
    ASSERT_EQ(pb.X(40), 300);
    const int yBp = pb.Y(1);
    auto n = [this](const QImage& b, int x, int y, Farg o) { return nara(b, x, y, o); };
    kontrollera(bild(), {
                            {300, yBp, Svart},
                            {50, pb.ySrc, Rod},
                            {550, pb.yRcv, Rod},
                            {300, (pb.ySrc + pb.yRcv) / 2, Bla},
                        },
               n);
    EXPECT_EQ(cell(0, 2).data().toString(), "80,0");
}

// "Kopiera bild" gives the report's figure (title, calculation line, axes,
// legend around the drawing) at twice its size.
TEST_F(TvarsektionTest, CopyPictureGivesTheTitledFigureAtTwiceItsSize) {
    profil(1, {});
    oppna();
    QApplication::clipboard()->clear();
    f().ritning()->KopieraBild();
    const QImage b = QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    const QSizeF figur = TvarsektionsFigurStorlek();
    EXPECT_EQ(b.size(), QSize(static_cast<int>(std::ceil(2 * figur.width())), static_cast<int>(std::ceil(2 * figur.height()))));
    EXPECT_EQ(b, f().ritning()->Figur(2).convertToFormat(QImage::Format_RGB32));
    // The drawing sits 66 units in and 44 down, under the title: the
    // source, twice as far out, and the title's ink above the drawing.
    const int ySrc = dok().tvarsektion().Bild(p()).ySrc;
    EXPECT_EQ(nara(b, 2 * (66 + 50), 2 * (44 + ySrc), Rod), Rod);
    int svart = 0;
    for (int y = 0; y < 2 * 18; ++y)
        for (int x = 2 * 66; x < 2 * 300; ++x) svart += farg(b.pixel(x, y)) == Svart;
    EXPECT_GT(svart, 200);
}

// At the default font and at a large one every text is shown whole, every
// control lies inside the window and the tables show all their rows. With SKENBRUS_DIALOGBILDER set to a folder, the
// windows are also saved there as pictures for a look.
TEST_F(TvarsektionTest, TextsFitAtDefaultAndLargeFont) {
    const QFont standard = QApplication::font();
    QFont stor = standard;
    stor.setPointSize(14);
    const QString bildMapp = qEnvironmentVariable("SKENBRUS_DIALOGBILDER");
    for (const auto& [fnamn, font] : {std::pair{"standard", standard}, std::pair{"stor", stor}}) {
        QApplication::setFont(font);
        for (const bool krokt : {false, true}) {
            SCOPED_TRACE(std::string(fnamn) + (krokt ? " curved" : " straight"));
            p().StrackForm[1] = krokt ? 1 : 0;
            p().AvstandStart[1] = 80;
            p().AvstandSlut[1] = 120;
            p().Radie[1] = 300;
            if (krokt) {
                profil(1, {{10, 0.5f}, {20, 1}, {30, 1.5f}, {40, 1}, {50, 2}, {60, 1}, {70, 0.5f}}, 1, 0);
                skarm(1, 0, 0, 0);
            } else {
                profil(1, {{30, 0.5f}, {70, -0.5f}}, 0.5f, 0);
                skarm(1, 2, 50, 3);
            }
            dialoger.logg.clear();
            oppna();
            const QRect hela = f().rect();
            for (QWidget* w : f().findChildren<QWidget*>()) {
                if (!w->isVisible() || w->window() != &f()) continue;
                const QRect g(w->mapTo(&f(), QPoint(0, 0)), w->size());
                EXPECT_TRUE(hela.contains(g)) << w->objectName().toStdString();
                if (auto* l = qobject_cast<QLabel*>(w)) {
                    EXPECT_GE(l->width(), l->sizeHint().width()) << l->text().toStdString();
                }
                if (auto* b = qobject_cast<QAbstractButton*>(w)) {
                    EXPECT_GE(b->width(), b->sizeHint().width()) << b->text().toStdString();
                }
            }
            // The tables show every row.
            for (QTableView* t : {dinfo(), skm()}) {
                const int rader = t->model()->rowCount();
                EXPECT_GE(t->viewport()->height(), t->rowViewportPosition(rader - 1) + t->rowHeight(rader - 1))
                    << t->objectName().toStdString();
            }
            if (!bildMapp.isEmpty())
                f().grab().save(QDir(bildMapp).filePath(QStringLiteral("tvarsektion-%1-%2.png")
                                                        .arg(krokt ? "krokt" : "rak", fnamn)));
            f().accept();
        }
    }
    QApplication::setFont(standard);
}

}  // namespace
