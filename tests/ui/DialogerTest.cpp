// The facade-distance, indoor-level, About and progress windows, driven
// through their widgets with keys and clicks as a user would.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>

#include "app/Version.h"
#include "core/Projektfil.h"
#include "core/ProjektRec.h"
#include "crosssection/Tvarsektion.h"
#include "support/Dialogstyrning.h"
#include "support/DokumentFixtur.h"
#include "support/TestDialogtjanst.h"
#include "ui/BerakningFonster.h"
#include "ui/BrytpunktDialog.h"
#include "ui/FasadAvstDialog.h"
#include "ui/HjalpKontext.h"
#include "ui/InnenivaDialog.h"
#include "ui/OmDialog.h"
#include "ui/SkarmDialog.h"
#include "ui/VaxlarDialog.h"

using namespace skenbrus;
using Svar = Dialogtjanst::Svar;
using skenbrus::test::TestDialogtjanst;
using skenbrus::test::barn;

namespace {

// Spells the lower bound with a comma, so comparing with it holds only while the default locale
// writes decimals that way. The separator test below builds its own expected text instead.
const QString FasadFel = QStringLiteral("Fasadavståndet måste ligga mellan 0,5 och 20 meter!");

// The start values matter to the tests below: window area 2, absorption 10 and Rw 29 are asserted
// as defaults. The time text is fixed, so the record does not depend on the clock.
ProjektRec nyttProjekt() {
    ProjektRec p;
    StartVarden(p, "2024-05-02 08:15:00");
    return p;
}

// Runs the dialog modally; `gor` acts on it once it is on the screen. A
// dialog that is still open afterwards is a failure and is closed by force
// so that the test cannot hang.
int korModalt(QDialog& dlg, const std::function<void()>& gor) {
    // Proves that the callback ran. Without it, a dialog that returned from exec at once would
    // skip the checks in `gor` and still look like a pass.
    bool kord = false;
    // exec blocks until the dialog closes, so the actions must be queued first. The zero timer
    // fires once exec's own event loop is running.
    QTimer::singleShot(0, &dlg, [&] {
        kord = true;
        EXPECT_EQ(QApplication::activeModalWidget(), &dlg);
        gor();
        // An ASSERT inside `gor` returns from that lambda alone, so control still arrives here
        // with the dialog open. The code -1 differs from both Accepted and Rejected, so the
        // caller's result check fails too.
        if (dlg.isVisible()) {
            ADD_FAILURE() << "the dialog is still open";
            dlg.done(-1);
        }
    });
    const int r = dlg.exec();
    EXPECT_TRUE(kord);
    return r;
}

// Selecting everything first makes the typed text replace the old one. No Return is sent, so the
// edit is left pending for the caller to commit.
void skriv(QLineEdit* f, const QString& text) {
    f->selectAll();
    QTest::keyClicks(f, text);
}

// The facade insulation of a room, worked out here in double precision.
float isolering(double fonsteryta, double absorption, int rw) {
    // With area 2, absorption 10 and Rw 29: 10·log10(0.2) is about -6.99, and adding 6 - 29 gives
    // -29.99. Narrowing to float comes last, so the result can be compared exactly with the float
    // in the record. Callers pass positive ratios; zero and negative ones have tests of their own.
    return static_cast<float>(10.0 * std::log10(fonsteryta / absorption) + 6.0 - rw);
}

}  // namespace

// ---------------------------------------------------------------- facade --

class FasadDialog : public ::testing::Test {
protected:
    test::DokumentFixtur fix;
    // The assignment yields the fixture's own record, so p is an alias and not a copy. Members are
    // initialised in declaration order, which means the start values are in place before dlg is
    // built on the document.
    ProjektRec& p = fix.p() = nyttProjekt();
    TestDialogtjanst& tjanst = fix.dialoger;
    FasadAvstDialog dlg{fix.dok()};
    QLineEdit* falt = barn<QLineEdit>(dlg, "Edit_FasadAvstand");
    QPushButton* ok = barn<QPushButton>(dlg, "BitBtn1");
};

TEST_F(FasadDialog, CaptionTextsAndHelpContext) {
    EXPECT_EQ(dlg.windowTitle(), "Byggnadsfasad");
    EXPECT_TRUE(dlg.findChild<QLabel*>()->text() == "Avstånd till fasad (m)");
    EXPECT_EQ(ok->text(), "Ok");
    EXPECT_TRUE(ok->font().bold());
    EXPECT_TRUE(falt->font().bold());
    EXPECT_EQ(HjalpKontext(falt), 201);
}

// Both bounds are inclusive, and comma and point are read alike. One dialog object is run again
// for every row, so nothing may linger from the row before.
TEST_F(FasadDialog, TypedDistanceIsCheckedAgainstHalfAMetreAndTwentyMetres) {
    struct Fall {
        const char* text;
        // Expected distance afterwards. Rejected rows have 0 because the question is answered with
        // abort.
        float lagrat;
        bool godkant;
    };
    const Fall fall[] = {
        {"0,5", 0.5f, true},  {"0.5", 0.5f, true},   {"20", 20.0f, true},   {"20,0", 20.0f, true},
        {"2,5", 2.5f, true},  {"2.5", 2.5f, true},   {"0,4", 0.0f, false},  {"20.1", 0.0f, false},
        {"0", 0.0f, false},   {"99,9", 0.0f, false}, {"-3", 0.0f, false},
    };
    for (const Fall& f : fall) {
        SCOPED_TRACE(f.text);
        // 7 appears in no row, so neither an accepted value nor the cleared 0 can be mistaken for
        // a leftover.
        p.FasadAvstand = 7.0f;
        tjanst.logg.clear();
        // One answer is enough, since abort ends the dialog at the first question. Accepted rows
        // leave it unused, and the assignment replaces it in the next round.
        tjanst.svar = {Svar::Avbrott};
        const int r = korModalt(dlg, [&] {
            // The field opens with its text selected: typing replaces it.
            EXPECT_EQ(falt->selectedText(), falt->text());
            EXPECT_EQ(dlg.focusWidget(), falt);
            // Typed without selecting first, unlike skriv, so this works only if the dialog itself
            // opened with the text selected.
            QTest::keyClicks(falt, f.text);
            QTest::keyClick(falt, Qt::Key_Return);
        });
        EXPECT_EQ(r, f.godkant ? QDialog::Accepted : QDialog::Rejected);
        // Abort clears the distance.
        EXPECT_EQ(p.FasadAvstand, f.lagrat);
        if (f.godkant)
            EXPECT_TRUE(tjanst.logg.empty());
        else
            EXPECT_EQ(tjanst.logg, (std::vector<TestDialogtjanst::Post>{{"AvbrytForsok", FasadFel}}));
    }
}

TEST_F(FasadDialog, TheMessageWritesTheBoundWithTheProgramsDecimalSeparator) {
    const std::pair<QLocale, QString> fall[] = {
        {QLocale(QLocale::Swedish, QLocale::Sweden), "0,5"},
        {QLocale(QLocale::English, QLocale::UnitedStates), "0.5"},
    };
    // A default-constructed QLocale takes on the current default, which makes this the value to
    // restore at the end.
    const QLocale fore;
    for (const auto& [sprak, grans] : fall) {
        SCOPED_TRACE(grans.toStdString());
        QLocale::setDefault(sprak);
        tjanst.logg.clear();
        tjanst.svar = {Svar::Avbrott};
        korModalt(dlg, [&] {
            // 30 is above the upper bound and needs no decimal separator, so the same keys provoke
            // the message in both locales.
            QTest::keyClicks(falt, "30");
            QTest::keyClick(falt, Qt::Key_Return);
        });
        EXPECT_EQ(tjanst.logg, (std::vector<TestDialogtjanst::Post>{
                                   {"AvbrytForsok", "Fasadavståndet måste ligga mellan " + grans + " och 20 meter!"}}));
    }
    // The default locale is shared by the whole process. Left changed, it would alter the texts
    // that later tests expect.
    QLocale::setDefault(fore);
}

TEST_F(FasadDialog, RetryKeepsTheDialogOpenWithTheFieldReadyForANewValue) {
    // One retry for each bad value: 0,4 is too low and 25 too high. The third value, 3,5, is
    // accepted without a question.
    tjanst.svar = {Svar::Forsok, Svar::Forsok};
    const int r = korModalt(dlg, [&] {
        skriv(falt, "0,4");
        QTest::mouseClick(ok, Qt::LeftButton);
        ASSERT_TRUE(dlg.isVisible());
        EXPECT_EQ(dlg.focusWidget(), falt);
        EXPECT_EQ(falt->selectedText(), falt->text());

        // No selectAll here: the new digits replace the old text only because the retry selected
        // it again. Otherwise they would be added to 0,4.
        QTest::keyClicks(falt, "25");
        QTest::keyClick(falt, Qt::Key_Return);
        ASSERT_TRUE(dlg.isVisible());

        QTest::keyClicks(falt, "3,5");
        // Key_Enter is the keypad key, which must work like Key_Return above.
        QTest::keyClick(falt, Qt::Key_Enter);
    });
    EXPECT_EQ(r, QDialog::Accepted);
    EXPECT_EQ(p.FasadAvstand, 3.5f);
    EXPECT_EQ(tjanst.typer(), QStringList({"AvbrytForsok", "AvbrytForsok"}));
}

TEST_F(FasadDialog, UntouchedValueIsNotRoundedToWhatTheFieldShows) {
    // With one decimal, 5.55 is shown as 5.6. Reading the untouched text back would store 5.6 and
    // quietly change the project.
    p.FasadAvstand = 5.55f;
    const int r = korModalt(dlg, [&] {
        EXPECT_EQ(falt->text(), QLocale().toString(5.55f, 'f', 1));
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    EXPECT_EQ(r, QDialog::Accepted);
    EXPECT_EQ(p.FasadAvstand, 5.55f);
}

TEST_F(FasadDialog, TextThatIsNotANumberKeepsTheStoredDistance) {
    for (const char* text : {"", ",", "-", " "}) {
        SCOPED_TRACE(text);
        p.FasadAvstand = 12.0f;
        const int r = korModalt(dlg, [&] {
            falt->selectAll();
            // Delete does the emptying, because typing the empty string sends no keys and would
            // leave the old number in place.
            QTest::keyClick(falt, Qt::Key_Delete);
            QTest::keyClicks(falt, text);
            QTest::keyClick(falt, Qt::Key_Return);
        });
        // The stored 12 lies within the bounds, so the dialog accepts and no question is logged.
        EXPECT_EQ(r, QDialog::Accepted);
        EXPECT_EQ(p.FasadAvstand, 12.0f);
        EXPECT_TRUE(tjanst.logg.empty());
    }
}

TEST_F(FasadDialog, EscapeCannotLeaveAnUncheckedDistance) {
    p.FasadAvstand = 0.0f;  // as after a calculation with the option off
    // The answers are used in order: Escape meets the retry and the dialog stays open, then
    // close() meets the abort and it ends as rejected. Both ways out therefore pass the same check
    // as Ok.
    tjanst.svar = {Svar::Forsok, Svar::Avbrott};
    const int r = korModalt(dlg, [&] {
        QTest::keyClick(&dlg, Qt::Key_Escape);
        ASSERT_TRUE(dlg.isVisible());
        dlg.close();
    });
    EXPECT_EQ(r, QDialog::Rejected);
    EXPECT_EQ(p.FasadAvstand, 0.0f);
    EXPECT_EQ(tjanst.typer(), QStringList({"AvbrytForsok", "AvbrytForsok"}));
}

// The field must be filled on every opening, not just at construction. Otherwise the second run
// would show the old text and Ok could put it into the record.
TEST_F(FasadDialog, ReopeningShowsTheRecordAsItIsNow) {
    tjanst.svar = {Svar::Avbrott};
    korModalt(dlg, [&] {
        skriv(falt, "30");
        QTest::keyClick(falt, Qt::Key_Return);
    });
    EXPECT_EQ(p.FasadAvstand, 0.0f);
    p.FasadAvstand = 4.0f;  // read from a project in between
    korModalt(dlg, [&] {
        EXPECT_EQ(falt->text(), QLocale().toString(4.0, 'f', 1));
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    EXPECT_EQ(p.FasadAvstand, 4.0f);
}

// ----------------------------------------------------------- indoor level --

class InnenivaFonster : public ::testing::Test {
protected:
    // The window is shown without exec, so the tests can act on it directly. Tests that need a
    // fresh opening hide it first.
    void SetUp() override { dlg.show(); }

    // Types and commits with Return, which stores the value, recomputes the insulation and moves
    // the focus on. Use skriv alone when the edit should stay pending.
    void andra(QLineEdit* f, const QString& text) {
        skriv(f, text);
        QTest::keyClick(f, Qt::Key_Return);
    }
    QString visad() const { return isol->text(); }

    test::DokumentFixtur fix;
    ProjektRec& p = fix.p() = nyttProjekt();
    InnenivaDialog dlg{fix.dok()};
    QLineEdit* yta = barn<QLineEdit>(dlg, "Edit_Fonsteryta");
    QLineEdit* absorption = barn<QLineEdit>(dlg, "Edit_Ljudabsorption");
    QLineEdit* rw = barn<QLineEdit>(dlg, "Edit_Rw");
    QLabel* isol = barn<QLabel>(dlg, "Label_Fasadisolering");
    QLabel* notis = barn<QLabel>(dlg, "Label_FasadisoleringNotis");
    QPushButton* ok = barn<QPushButton>(dlg, "BitBtn_OK");
};

TEST_F(InnenivaFonster, CaptionsRowsAndHelpContext) {
    EXPECT_EQ(dlg.windowTitle(), "Innenivå");
    EXPECT_EQ(HjalpKontext(rw), 202);
    QStringList rubriker;
    // Captions are found through their buddy link, so this also checks that each label belongs to
    // the right field. The list follows the order of the fields here, not the layout.
    for (QLineEdit* f : {yta, absorption, rw})
        for (QLabel* l : dlg.findChildren<QLabel*>())
            if (l->buddy() == f) rubriker << l->text();
    EXPECT_EQ(rubriker, QStringList({"Fönsteryta (m2)", "Ljudabsorption i rummet (m2)",
                                     "Fönstrens Rw-värde (la)"}));
    EXPECT_EQ(ok->text(), "Ok");
    EXPECT_TRUE(ok->font().bold());
    EXPECT_TRUE(yta->font().bold());
    // The insulation row is shown, not edited, and in grey.
    EXPECT_NE(isol->palette().color(isol->foregroundRole()),
              yta->palette().color(yta->foregroundRole()));
    // The computed value has its caption on its own row, with no note above
    // it while it can be computed.
    QLabel* rubrik = barn<QLabel>(dlg, "Label_FasadisoleringRubrik");
    EXPECT_EQ(rubrik->text(), "Fasadisolering (dBA)");
    // The grid is the layout of the label's parent widget. A null result must stop the test,
    // because the position lookups below dereference it.
    auto* rutnat = qobject_cast<QGridLayout*>(isol->parentWidget()->layout());
    ASSERT_NE(rutnat, nullptr);
    int rad = -1, kolumn = -1, radRubrik = -1, kolumnRubrik = -1, spann = 0;
    // The spans are not checked, so one variable takes both. Rows and columns count from 0, which
    // makes row 4 the fifth.
    rutnat->getItemPosition(rutnat->indexOf(isol), &rad, &kolumn, &spann, &spann);
    rutnat->getItemPosition(rutnat->indexOf(rubrik), &radRubrik, &kolumnRubrik, &spann, &spann);
    EXPECT_EQ(rad, 4);
    EXPECT_EQ(radRubrik, 4);
    EXPECT_EQ(kolumnRubrik, 0);
    EXPECT_EQ(kolumn, 1);
    EXPECT_TRUE(notis->text().isEmpty());
}

TEST_F(InnenivaFonster, OpensOnTheWindowAreaWithTheRecordShown) {
    EXPECT_EQ(dlg.focusWidget(), yta);
    EXPECT_EQ(yta->text(), QLocale().toString(2.0, 'f', 1));
    EXPECT_EQ(absorption->text(), QLocale().toString(10.0, 'f', 1));
    EXPECT_EQ(rw->text(), "29");
    // The insulation is about -29.99 and rounds to -30.0 with one decimal. The next test checks
    // the stored value, which keeps its precision.
    EXPECT_EQ(visad(), QLocale().toString(-30.0, 'f', 1));
}

TEST_F(InnenivaFonster, OkWithTheDefaultsStoresMinus29point99) {
    // SetUp has already shown the window, so it is hidden to let exec open it afresh.
    dlg.hide();
    const int r = korModalt(dlg, [&] { QTest::mouseClick(ok, Qt::LeftButton); });
    EXPECT_EQ(r, QDialog::Accepted);
    EXPECT_EQ(p.Fasadisolering, isolering(2, 10, 29));
    // A hand-worked number beside the helper's, so that an error shared by the helper and the
    // program would still show.
    EXPECT_NEAR(p.Fasadisolering, -29.99, 0.001);
}

TEST_F(InnenivaFonster, EnterCommitsRecomputesAndMovesToTheNextRow) {
    // Each commit recomputes with the values entered so far: 4/10 at Rw 29 gives about -26.98, and
    // by the last row 4/20.5 at Rw 35 gives about -36.10.
    andra(yta, "4");
    EXPECT_EQ(p.Fonsteryta, 4.0f);
    EXPECT_EQ(p.Fasadisolering, isolering(4, 10, 29));
    EXPECT_EQ(dlg.focusWidget(), absorption);

    andra(absorption, "20,5");
    EXPECT_EQ(p.Ljudabsorption, 20.5f);
    EXPECT_EQ(p.Fasadisolering, isolering(4, 20.5, 29));
    EXPECT_EQ(dlg.focusWidget(), rw);

    andra(rw, "35");
    EXPECT_EQ(p.Rw, 35);
    EXPECT_EQ(p.Fasadisolering, isolering(4, 20.5, 35));
    EXPECT_EQ(visad(), QLocale().toString(p.Fasadisolering, 'f', 1));
    // Below Rw nothing can be edited: the next stop is Ok, and Enter there
    // closes the window.
    EXPECT_EQ(dlg.focusWidget(), ok);
    QTest::keyClick(ok, Qt::Key_Return);
    EXPECT_FALSE(dlg.isVisible());
    // There was no exec to return a code, so the outcome is read from the dialog.
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
}

TEST_F(InnenivaFonster, DecimalCommaAndPointBothRead) {
    for (const char* text : {"2,5", "2.5"}) {
        SCOPED_TRACE(text);
        // Reset in each round, so the second spelling cannot pass on the 2.5 stored by the first.
        p.Fonsteryta = 1.0f;
        andra(yta, text);
        EXPECT_EQ(p.Fonsteryta, 2.5f);
        EXPECT_EQ(yta->text(), QLocale().toString(2.5, 'f', 1));
    }
}

TEST_F(InnenivaFonster, OkTakesAPendingEdit) {
    // No Return follows, so the click on Ok has to commit the text before the insulation is
    // computed: 2/5 at Rw 29 gives about -26.98.
    skriv(absorption, "5");
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(p.Ljudabsorption, 5.0f);
    EXPECT_EQ(p.Fasadisolering, isolering(2, 5, 29));
}

TEST_F(InnenivaFonster, TextThatIsNotANumberKeepsTheStoredValue) {
    // Any recomputation would replace the 1 with about -29.99, so finding it unchanged at the end
    // shows that rejected text triggers none.
    p.Fasadisolering = 1.0f;  // marks whether anything was computed
    for (QLineEdit* f : {yta, absorption, rw}) {
        for (const char* text : {"", ",", "-"}) {
            SCOPED_TRACE(f->objectName().toStdString() + " \"" + text + "\"");
            f->selectAll();
            QTest::keyClick(f, Qt::Key_Delete);
            QTest::keyClicks(f, text);
            QTest::keyClick(f, Qt::Key_Return);
        }
    }
    EXPECT_EQ(p.Fonsteryta, 2.0f);
    EXPECT_EQ(p.Ljudabsorption, 10.0f);
    EXPECT_EQ(p.Rw, 29);
    EXPECT_EQ(p.Fasadisolering, 1.0f);
    // The field falls back to the stored value instead of keeping the rejected text.
    EXPECT_EQ(rw->text(), "29");
}

TEST_F(InnenivaFonster, AreaOrAbsorptionOfZeroIsShownAsNotComputable) {
    struct Fall {
        const char* yta;
        const char* absorption;
        float vantat;  // NaN: not a number
    };
    const float inf = std::numeric_limits<float>::infinity();
    // Follows floating-point rules: 2/0 is infinite and so is its logarithm, log10(0) is minus
    // infinity, and 0/0 is not a number. NaN compares unequal even to itself, hence the separate
    // isnan branch below.
    const Fall fall[] = {
        {"2", "0", inf},
        {"0", "10", -inf},
        {"0", "0", std::numeric_limits<float>::quiet_NaN()},
    };
    for (const Fall& f : fall) {
        SCOPED_TRACE(std::string(f.yta) + " / " + f.absorption);
        andra(yta, f.yta);
        andra(absorption, f.absorption);
        // The record keeps what the formula gives; the calculation refuses it.
        if (std::isnan(f.vantat))
            EXPECT_TRUE(std::isnan(p.Fasadisolering));
        else
            EXPECT_EQ(p.Fasadisolering, f.vantat);
        EXPECT_EQ(visad(), "–");
        EXPECT_FALSE(notis->text().isEmpty());

        // Returns to computable values, which must remove both the dash and the note, and gives
        // the next row the same starting point.
        andra(yta, "2");
        andra(absorption, "10");
        EXPECT_EQ(visad(), QLocale().toString(isolering(2, 10, 29), 'f', 1));
        EXPECT_TRUE(notis->text().isEmpty());
    }
}

TEST_F(InnenivaFonster, NegativeRatioCountsAsNoWindowTerm) {
    andra(yta, "-2");
    EXPECT_EQ(p.Fonsteryta, -2.0f);
    // The logarithm of -2/10 is undefined, so that term counts as 0 and 6 - 29 = -23 remains.
    // Unlike a zero area, this gives a finite result.
    EXPECT_EQ(p.Fasadisolering, 6.0f - 29.0f);
}

TEST_F(InnenivaFonster, ReopeningShowsTheRecordAsItIsNow) {
    dlg.hide();
    p.Fonsteryta = 3.5f;
    p.Rw = 40;
    // The dash below shows that opening displays the stored insulation as it is. It is computed
    // when the window closes: 3.5/10 at Rw 40 gives about -38.56.
    p.Fasadisolering = std::numeric_limits<float>::quiet_NaN();  // from a project file
    dlg.show();
    EXPECT_EQ(yta->text(), QLocale().toString(3.5, 'f', 1));
    EXPECT_EQ(rw->text(), "40");
    EXPECT_EQ(visad(), "–");
    QTest::keyClick(&dlg, Qt::Key_Escape);  // nothing to cancel: same as Ok
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(p.Fasadisolering, isolering(3.5, 10, 40));
}

// ------------------------------------------------------------------ About --

TEST(OmFonster, ShowsNameAndVersionAndHidesOnOkOrWhenLeft) {
    OmDialog om;
    EXPECT_EQ(om.windowTitle(), " ");
    EXPECT_EQ(barn<QLabel>(om, "Label_Produkt")->text(), "Skenbrus");
    EXPECT_EQ(barn<QLabel>(om, "Label_Version")->text(), "Version " + VersionText());
    // Anchored at both ends: exactly four groups of digits separated by points, with nothing
    // around them.
    EXPECT_TRUE(VersionText().contains(QRegularExpression(R"(^\d+\.\d+\.\d+\.\d+$)")));

    const int r = korModalt(om, [&] {
        QTest::mouseClick(barn<QPushButton>(om, "BitBtn1"), Qt::LeftButton);
    });
    EXPECT_EQ(r, QDialog::Accepted);

    // A second window is needed to take the activation away from the About window.
    QWidget annat;
    annat.show();
    om.show();
    om.activateWindow();
    // The About window must really be active first, or activating the other one would take nothing
    // from it and the hiding would not be tested.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&om));
    annat.activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !om.isVisible(); }, 2000));
}

TEST(OmFonster, LogoIsDrawn) {
    OmDialog om;
    om.show();
    // Without a type argument the child comes back as a plain widget, which is enough for grabbing
    // its picture.
    QWidget* logo = barn(om, "Image_Logo");
    const QImage bild = logo->grab().toImage();
    int farger = 0;
    const QRgb bakgrund = bild.pixel(0, 0);
    for (int y = 0; y < bild.height(); y += 3)
        for (int x = 0; x < bild.width(); x += 3)
            if (bild.pixel(x, y) != bakgrund) ++farger;
    // Sampling every third pixel both ways gives about a ninth of them, and over a tenth of the
    // samples must differ from the corner pixel. A 90 by 90 picture has 900 samples and needs more
    // than 90.
    EXPECT_GT(farger, bild.width() * bild.height() / 9 / 10);
}

// ------------------------------------------------------------- progress --

namespace {

// Counts the paint events of the widget it is installed on. Returning false passes each event on,
// so the widget still paints itself.
struct Malningar : QObject {
    int antal = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++antal;
        return false;
    }
};

}  // namespace

TEST(BerakningsFonster, MeterShowsItsShareInLimeAndIsPaintedAtOnce) {
    BerakningFonster fonster;
    EXPECT_EQ(fonster.windowTitle(), "Beräkning pågår...");
    QStringList texter;
    for (QLabel* l : fonster.findChildren<QLabel*>()) texter << l->text();
    EXPECT_EQ(texter, QStringList({"Programmet håller på att beräkna",
                                   "ekvivalent och maximal nivå..."}));

    // Set before showing on purpose: Visa must discard the 80 and start from 0.
    fonster.SattProcent(80);
    fonster.Visa();
    EXPECT_TRUE(fonster.isVisible());
    EXPECT_FALSE(fonster.isModal());
    EXPECT_EQ(fonster.Procent(), 0);

    QWidget* matare = barn(fonster, "OvcMeter1");
    Malningar malningar;
    matare->installEventFilter(&malningar);
    const QColor lime(0, 255, 0);
    const QColor fonsterfarg = matare->palette().color(QPalette::Window);
    struct Fall {
        int satt, visas;
    };
    // Values are clamped to 0–100, so 130 shows 100 and -4 shows 0. The first row and 130 repeat
    // what is already shown, so an unchanged value must be painted too.
    for (const Fall f : {Fall{0, 0}, Fall{25, 25}, Fall{50, 50}, Fall{100, 100}, Fall{130, 100},
                         Fall{-4, 0}}) {
        SCOPED_TRACE(f.satt);
        const int fore = malningar.antal;
        fonster.SattProcent(f.satt);
        // The calculation holds the thread: the meter is painted before
        // SattProcent returns, not when the event loop gets to it.
        EXPECT_GT(malningar.antal, fore);
        EXPECT_EQ(fonster.Procent(), f.visas);

        const QImage bild = matare->grab().toImage();
        const int y = 3;  // above the percentage text
        const int bredd = bild.width();
        // The sample points avoid the edges of the bar. At 25, the points at 2 and 20 percent are
        // lime and the rest have the window colour.
        for (int andel : {2, 20, 40, 60, 80, 98}) {
            const QColor c = bild.pixelColor(bredd * andel / 100, y);
            EXPECT_EQ(c, andel < f.visas ? lime : fonsterfarg) << andel << " %";
        }
    }

    fonster.close();  // the user cannot close it
    QTest::keyClick(&fonster, Qt::Key_Escape);
    EXPECT_TRUE(fonster.isVisible());
    fonster.Stang();
    EXPECT_FALSE(fonster.isVisible());

    fonster.Visa();  // the next calculation starts from 0
    EXPECT_EQ(fonster.Procent(), 0);
    fonster.Stang();
}

// --------------------------------------------------------------- layouts --

// At the default font and at a large one every text is shown whole and no
// control covers another. With SKENBRUS_DIALOGBILDER set to a folder, the
// windows are also saved there as pictures for a look.
TEST(Dialoglayout, TextsFitAtDefaultAndLargeFont) {
    const QFont standard = QApplication::font();
    QFont stor = standard;
    stor.setPointSize(14);
    const QString mapp = qEnvironmentVariable("SKENBRUS_DIALOGBILDER");

    for (const auto& [namn, font] : {std::pair{"standard", standard}, std::pair{"stor", stor}}) {
        // Set before the dialogs are built, so that their layouts are made with the font under
        // test.
        QApplication::setFont(font);
        // Separate documents give the dialogs different records side by side. They are declared
        // before `fonster`, so the dialogs are destroyed before the documents they were built on.
        test::DokumentFixtur fix, utanFix, skarmFix;
        ProjektRec& p = fix.p() = nyttProjekt();
        p.FasadAvstand = 12.5f;
        std::vector<std::pair<QString, std::unique_ptr<QDialog>>> fonster;
        fonster.emplace_back("fasad", std::make_unique<FasadAvstDialog>(fix.dok()));
        fonster.emplace_back("inneniva", std::make_unique<InnenivaDialog>(fix.dok()));
        ProjektRec& utanAbsorption = utanFix.p() = nyttProjekt();
        utanAbsorption.Ljudabsorption = 0.0f;
        // Written straight into the record to bring up the not-computable state, whose note is
        // empty in the ordinary window and must fit as well.
        utanAbsorption.Fasadisolering = std::numeric_limits<float>::infinity();
        fonster.emplace_back("inneniva-ej", std::make_unique<InnenivaDialog>(utanFix.dok()));
        fonster.emplace_back("om", std::make_unique<OmDialog>());
        // The cross-section window's two dialogs on a straight segment with a
        // screen, and the switches dialog.
        ProjektRec& skarm = skarmFix.p() = nyttProjekt();
        skarm.TagLangd[1] = 1000;
        skarm.MaxTagLangd[1] = 100;
        skarm.Hastighet[1] = 100;
        skarm.VinkelFran[1] = 60;
        skarm.VinkelTill[1] = 120;
        skarm.VinkelrattAvstand[1] = 40;
        skarm.BPAvst[1][2] = 40;
        skarm.SkarmTyp[1] = 1;
        skarm.SkarmAvst[1] = 10;
        skarm.SkarmKronHojd[1] = 2.5f;
        // The record is filled first, then segment 1 is opened, and only then are the dialogs
        // built on that document.
        skarmFix.dok().tvarsektion().Oppna(skarm, 1);
        fonster.emplace_back("skarm", std::make_unique<SkarmDialog>(skarmFix.dok()));
        fonster.emplace_back("brytpunkt", std::make_unique<BrytpunktDialog>(skarmFix.dok()));
        fonster.emplace_back("vaxlar", std::make_unique<VaxlarDialog>(skarmFix.dok(), 1));
        auto berakning = std::make_unique<BerakningFonster>();
        berakning->Visa();
        // Must come after Visa, which resets the meter to 0.
        berakning->SattProcent(40);
        fonster.emplace_back("berakning", std::move(berakning));

        for (auto& [fnamn, dlg] : fonster) {
            SCOPED_TRACE((fnamn + " " + namn).toStdString());
            dlg->show();
            const QRect hela = dlg->rect();
            std::vector<QWidget*> kontroller;
            for (QWidget* w : dlg->findChildren<QWidget*>()) {
                if (!w->isVisible()) continue;
                // A nested widget's position is relative to its parent, so it is mapped to the
                // dialog before being compared with the dialog's rectangle.
                const QRect g(w->mapTo(dlg.get(), QPoint(0, 0)), w->size());
                EXPECT_TRUE(hela.contains(g)) << w->objectName().toStdString();
                if (auto* l = qobject_cast<QLabel*>(w)) {
                    EXPECT_GE(l->width(), l->sizeHint().width()) << l->text().toStdString();
                    EXPECT_GE(l->height(), l->sizeHint().height()) << l->text().toStdString();
                } else if (auto* b = qobject_cast<QPushButton*>(w)) {
                    EXPECT_GE(b->width(), b->sizeHint().width());
                    EXPECT_GE(b->height(), b->sizeHint().height());
                } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
                    EXPECT_GE(e->height(), e->minimumSizeHint().height());
                    // Asks for more than 6 pixels beyond the text, so that a value does not fill
                    // the field from edge to edge.
                    EXPECT_GT(e->width(), e->fontMetrics().horizontalAdvance(e->text()) + 6);
                }
                // Only these controls enter the overlap check. A container would intersect its own
                // children and fail without any fault in the layout.
                if (qobject_cast<QLabel*>(w) || qobject_cast<QPushButton*>(w) ||
                    qobject_cast<QLineEdit*>(w) || w->objectName().startsWith("Image") ||
                    w->objectName().startsWith("OvcMeter"))
                    kontroller.push_back(w);
            }
            // Starting j after i compares each pair once and no control with itself.
            for (std::size_t i = 0; i < kontroller.size(); ++i)
                for (std::size_t j = i + 1; j < kontroller.size(); ++j) {
                    const QRect a(kontroller[i]->mapTo(dlg.get(), QPoint(0, 0)), kontroller[i]->size());
                    const QRect b(kontroller[j]->mapTo(dlg.get(), QPoint(0, 0)), kontroller[j]->size());
                    EXPECT_FALSE(a.intersects(b))
                        << kontroller[i]->objectName().toStdString() << " / "
                        << kontroller[j]->objectName().toStdString();
                }
            // The name joins the window and the font, as in dlg-fasad-stor.png, so the two rounds
            // do not overwrite each other.
            if (!mapp.isEmpty())
                dlg->grab().save(QDir(mapp).filePath(QStringLiteral("dlg-%1-%2.png").arg(fnamn, namn)));
            dlg->hide();
        }
    }
    // The application font is shared, so later tests would otherwise run with the large one.
    QApplication::setFont(standard);
}

namespace {

// A value dialog closed away while a field has the keyboard (the window
// goes): the field's last signals reach no half-destroyed dialog.
TEST(Vardedialoger, DestroyedWhileAFieldHasTheFocus) {
    // Declared before the dialogs, so the document outlives them even when an ASSERT leaves the
    // test early.
    test::DokumentFixtur fix;
    fix.p() = nyttProjekt();
    fix.dok().tvarsektion().Oppna(fix.p(), 1);
    std::vector<std::unique_ptr<QDialog>> dialoger;
    dialoger.push_back(std::make_unique<BrytpunktDialog>(fix.dok()));
    dialoger.push_back(std::make_unique<SkarmDialog>(fix.dok()));
    dialoger.push_back(std::make_unique<InnenivaDialog>(fix.dok()));
    for (auto& d : dialoger) {
        d->show();
        QApplication::setActiveWindow(d.get());
        // Without an active window the field would not get the keyboard focus, and the case under
        // test would not arise.
        ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
        QLineEdit* falt = d->findChild<QLineEdit*>();
        ASSERT_NE(falt, nullptr);
        falt->setFocus();
        // Leaves an uncommitted edit, so losing the focus during destruction has something to
        // report.
        QTest::keyClicks(falt, "7");
        // Destroys the dialog with its field still focused. There is no value to compare: the test
        // passes if this is survived without a crash.
        d.reset();
    }
    SUCCEED();
}

}  // namespace
