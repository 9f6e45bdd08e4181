// The dialog "Dimensionera skärm" driven through its widgets on the offscreen
// platform: opened from the result page and from the cross-section window,
// the scan of what it shows (the selected point under the selected
// scenario) against the engine's scan, the answer and the table, "Använd",
// the refusals through the message service, "Avbryt", and the report with
// the scan's section.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>
#include <cstring>
#include <memory>

#include "app/SkarmhojdModell.h"
#include "app/Talformat.h"
#include "engine/Harledda.h"
#include "engine/Hojder.h"
#include "report/Rapport.h"
#include "support/Dialogstyrning.h"
#include "support/HuvudfonsterFixtur.h"
#include "support/Mnemonik.h"
#include "ui/RapportUtskrift.h"
#include "ui/SkarmdimensioneringDialog.h"
#include "ui/TvarsektionFonster.h"

using namespace skenbrus;
using namespace skenbrus::test;
using Svar = Dialogtjanst::Svar;
using Post = TestDialogtjanst::Post;

namespace {

// Empties field f as the user does.
void tomt(QLineEdit* f) {
    f->setFocus();
    f->selectAll();
    QTest::keyClick(f, Qt::Key_Delete);
}

// The levels of two scans, cell by cell to the last bit.
bool likaNivaer(const Skarmdimensionering& a, const Skarmdimensionering& b) {
    if (a.rader.size() != b.rader.size() || a.kravd != b.kravd || a.mottagarHojder != b.mottagarHojder) return false;
    for (std::size_t i = 0; i < a.rader.size(); ++i) {
        const SkarmRad& x = a.rader[i];
        const SkarmRad& y = b.rader[i];
        if (std::memcmp(&x.skarmHojd, &y.skarmHojd, sizeof x.skarmHojd) != 0 || x.uppfyllt != y.uppfyllt ||
            x.celler.size() != y.celler.size())
            return false;
        for (std::size_t j = 0; j < x.celler.size(); ++j)
            if (x.celler[j].beraknad != y.celler[j].beraknad ||
                std::memcmp(&x.celler[j].rader, &y.celler[j].rader, sizeof x.celler[j].rader) != 0)
                return false;
    }
    return true;
}

class SkarmdimensioneringDialogTest : public ::testing::Test, public HuvudfonsterFixtur {
protected:
    void SetUp() override { dok().Starta(); }
    void TearDown() override {
        tester.reset();
        dialog.reset();
        stangFonster();
    }

    // The main window with an example project read and calculated.
    void oppnaOchBerakna(const char* exempelNamn) {
        visaFonster(exempel(exempelNamn));
        ASSERT_FALSE(HasFatalFailure());
        QTest::mouseClick(hitta<QPushButton>("Button_Berakning"), Qt::LeftButton);
        ASSERT_TRUE(dok().resultatSynligt()) << dialoger.typer().join(",").toStdString();
        dialoger.logg.clear();
    }

    // The dialog over the main window with the segments valda ticked.
    SkarmdimensioneringDialog& oppnaDialog(const std::vector<int>& valda) {
        dialog = std::make_unique<SkarmdimensioneringDialog>(dok(), valda, std::nullopt, fonster.get());
        dialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        tester = std::make_unique<QAbstractItemModelTester>(dialog->modell(),
                                                            QAbstractItemModelTester::FailureReportingMode::Fatal);
        return *dialog;
    }
    template <class T = QWidget>
    T* i(const char* namn) {
        return barn<T>(*dialog, namn);
    }
    // Clicks "Beräkna" and waits for the scan to end.
    void berakna() {
        QTest::mouseClick(i<QPushButton>("Button_Berakna"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!dialog->kors(), 60000);
    }
    // The engine's scan of the document's record for the request the
    // dialog's fields stand for.
    Skarmdimensionering motor(std::vector<int> delstrackor, std::optional<int> malEkv, std::optional<int> malMax,
                              double steg, std::vector<double> hojder) {
        SkarmBegaran b = dok().SkarmBegaranMedVal();
        b.delstrackor = std::move(delstrackor);
        b.malEkv = malEkv;
        b.malMax = malMax;
        b.steg = steg;
        b.hojder = std::move(hojder);
        return Dimensionera(dok().projekt(), b);
    }

    std::unique_ptr<SkarmdimensioneringDialog> dialog;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

}  // namespace

// From the result page every screened segment is ticked and the receiver
// height is the project's own. The scan is the engine's; the answer line,
// the table with the required height selected and "Använd" with that
// height follow from it; "Använd" is one undo step and closes the dialog.
TEST_F(SkarmdimensioneringDialogTest, TheResultPageScansAndUsesTheAnswer) {
    oppnaOchBerakna("dubbelspar.skv");
    ASSERT_FALSE(HasFatalFailure());
    const ProjektRec fore = dok().projekt();
    bool kord = false;
    nastaDialog(
        [&](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), "Dimensionera skärm");
            EXPECT_TRUE(mnemonikKrockar(&d).isEmpty()) << mnemonikKrockar(&d).join("\n").toStdString();
            // Only segment 1 has a screen.
            ASSERT_NE(d.findChild<QCheckBox*>("CheckBox_Delstracka1"), nullptr);
            EXPECT_TRUE(d.findChild<QCheckBox*>("CheckBox_Delstracka1")->isChecked());
            EXPECT_EQ(d.findChildren<QCheckBox*>().size(), 1);
            EXPECT_EQ(barn<QLineEdit>(d, "Edit_Hojder")->text(), HojdListText({2.0}));
            // The targets start from the chosen guideline values (new housing: 60 dBA at the facade).
            EXPECT_EQ(barn<QLineEdit>(d, "Edit_MalEkv")->text(), "60");
            EXPECT_EQ(barn<QLineEdit>(d, "Edit_MalMax")->text(), "");
            EXPECT_FALSE(barn<QPushButton>(d, "Button_Anvand")->isEnabled());
            skrivIn(barn<QLineEdit>(d, "Edit_MalEkv"), "64");
            skrivIn(barn<QLineEdit>(d, "Edit_Steg"), "0,5");
            auto& dlg = static_cast<SkarmdimensioneringDialog&>(d);
            QTest::mouseClick(barn<QPushButton>(d, "Button_Berakna"), Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(!dlg.kors(), 60000);
            EXPECT_TRUE(dialoger.logg.empty()) << dialoger.typer().join(",").toStdString();

            const Skarmdimensionering facit = motor({1}, 64, std::nullopt, 0.5, {});
            ASSERT_TRUE(facit.kravd);
            EXPECT_TRUE(facit.egenHojd);
            EXPECT_TRUE(likaNivaer(dlg.modell()->skanning(), facit));
            EXPECT_EQ(barn<QLabel>(d, "Label_Svar")->text(), QString::fromStdString(SkarmSvar(facit, DecimalTecken())));
            EXPECT_TRUE(barn<QLabel>(d, "Label_Svar")->text().startsWith("Lägsta skärmhöjd som når målet: "));
            auto* tabell = barn<QTableView>(d, "Table_Skarm");
            EXPECT_EQ(tabell->model()->rowCount(), 13);
            const QModelIndexList valda = tabell->selectionModel()->selectedRows();
            ASSERT_EQ(valda.size(), 1);
            EXPECT_EQ(valda.front().row(), static_cast<int>(*facit.kravd));
            const QString hojd = QString::fromStdString(HojdText(facit.rader[*facit.kravd].skarmHojd, DecimalTecken()));
            EXPECT_EQ(tabell->model()->index(static_cast<int>(*facit.kravd), 0).data().toString(), hojd);
            auto* anvand = barn<QPushButton>(d, "Button_Anvand");
            EXPECT_TRUE(anvand->isEnabled());
            EXPECT_EQ(anvand->text(), "&Använd " + hojd + " m");
            QTest::mouseClick(anvand, Qt::LeftButton);
            EXPECT_FALSE(d.isVisible());
            EXPECT_EQ(dok().projekt().SkarmKronHojd[1], facit.rader[*facit.kravd].skarmHojd);
        },
        &kord);
    auto* knapp = hitta<QPushButton>("Button_DimensioneraSkarm");
    ASSERT_TRUE(knapp->isVisible());
    EXPECT_TRUE(mnemonikKrockar(fonster.get()).isEmpty()) << mnemonikKrockar(fonster.get()).join("\n").toStdString();
    QTest::mouseClick(knapp, Qt::LeftButton);
    ASSERT_TRUE(kord);

    // One undo step; the results of the old height are gone.
    EXPECT_EQ(dok().angra().undoText(), "Använd skärmhöjd");
    EXPECT_TRUE(dok().dataAndrad());
    EXPECT_FALSE(dok().resultatSynligt());
    ASSERT_NE(dok().senasteSkarm(), nullptr);
    dok().angra().undo();
    EXPECT_EQ(std::memcmp(&dok().projekt(), &fore, sizeof fore), 0);
    dok().angra().redo();

    // Calculated again, the report has the scan after the results.
    QTest::mouseClick(hitta<QPushButton>("Button_Berakning"), Qt::LeftButton);
    ASSERT_TRUE(dok().resultatSynligt());
    ASSERT_NE(dok().senasteSkarm(), nullptr);
    const QString pdf = sokvag("rapport.pdf");
    dialoger.filer = {pdf};
    QTest::mouseClick(hitta<QPushButton>("Button_SparaPdf"), Qt::LeftButton);
    ASSERT_TRUE(QFileInfo(pdf).size() > 0) << dialoger.typer().join(",").toStdString();
    if (QProcess::execute("pdftotext", {"-v"}) != 0) GTEST_SKIP() << "pdftotext (poppler-utils) saknas";
    QProcess text;
    text.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(text.waitForFinished());
    const QString t = QString::fromUtf8(text.readAllStandardOutput());
    const Skarmdimensionering& d = dok().senasteSkarm()->resultat;
    const qsizetype avsnitt = t.indexOf("Skärmdimensionering");
    ASSERT_GT(avsnitt, t.indexOf("RESULTAT"));
    EXPECT_GT(t.indexOf(QString::fromStdString(SkarmSvar(d, DecimalTecken())), avsnitt), avsnitt);
    EXPECT_GT(t.indexOf("Skärmar på delsträcka 1,", avsnitt), avsnitt);
    EXPECT_GT(t.indexOf("Mål: Ekv. högst 64 dBA", avsnitt), avsnitt);
    EXPECT_GT(t.indexOf("Skärmhöjd (m)", avsnitt), avsnitt);
    // Thirteen crest heights: all in the table, the required one among them.
    const QString krav = QString::fromStdString(HojdText(d.rader[*d.kravd].skarmHojd, DecimalTecken()));
    EXPECT_TRUE(t.mid(avsnitt).contains(QRegularExpression("\n" + QRegularExpression::escape(krav) + " +ja +" +
                                                           QString::number(d.rader[*d.kravd].celler[0].ekv()))));
    EXPECT_FALSE(t.contains("Tabellen visar"));
    // Another edit: the next report has no such section.
    ASSERT_TRUE(dok().Andra("Ändra", [](ProjektRec& p) { p.Hastighet[1] -= 10; }));
    EXPECT_EQ(dok().senasteSkarm(), nullptr);
    EXPECT_FALSE(RapportUtskrift::Underlag(dok()).skarm.has_value());
}

// What cannot be scanned is refused through the message service in
// Swedish, and nothing is calculated.
TEST_F(SkarmdimensioneringDialogTest, RefusalsComeThroughTheMessageService) {
    oppnaOchBerakna("storsta.skv");
    ASSERT_FALSE(HasFatalFailure());
    oppnaDialog(SkarmadeDelstrackor(dok().projekt()));
    // The four screened segments of storsta, all ticked.
    for (const int s : {3, 4, 5, 8})
        EXPECT_TRUE(i<QCheckBox>(QString("CheckBox_Delstracka%1").arg(s).toLatin1().constData())->isChecked());
    EXPECT_EQ(dialog->findChildren<QCheckBox*>().size(), 4);
    skrivIn(i<QLineEdit>("Edit_MalEkv"), "55");

    const struct {
        const char* fall;
        std::function<void()> gor;
        QString text;
    } fall[] = {
        {"no target", [&] { tomt(i<QLineEdit>("Edit_MalEkv")); },
         "Ange ett mål för ekvivalent nivå eller för maximal nivå."},
        {"step 0", [&] { skrivIn(i<QLineEdit>("Edit_Steg"), "0"); },
         "Steget mellan skärmhöjderna måste vara större än 0 m."},
        {"highest below lowest", [&] { skrivIn(i<QLineEdit>("Edit_Hogst"), "-1"); },
         "Den högsta skärmhöjden får inte vara lägre än den lägsta."},
        {"every segment unticked",
         [&] {
             for (QCheckBox* c : dialog->findChildren<QCheckBox*>())
                 if (c->isChecked()) QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(4, c->height() / 2));
         },
         "Välj minst en delsträcka med skärm."},
        {"a target not whole", [&] { skrivIn(i<QLineEdit>("Edit_MalEkv"), "55,5"); },
         "Målen ska vara hela dBA, till exempel 55."},
        {"a height not a number", [&] { skrivIn(i<QLineEdit>("Edit_Lagst"), "abc"); },
         "Lägst, högst och steg ska vara tal i meter, till exempel 0,1."},
        {"the heights' list", [&] { skrivIn(i<QLineEdit>("Edit_Hojder"), "1,5; tak"); },
         "Höjderna ska vara tal i meter åtskilda med semikolon, till exempel 1,5; 4,5; 7,5."},
        {"too many crest heights", [&] { skrivIn(i<QLineEdit>("Edit_Steg"), "0,001"); },
         "Högst 1000 skärmhöjder kan beräknas: välj ett längre steg eller ett kortare intervall."},
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.fall);
        dialoger.logg.clear();
        f.gor();
        QTest::mouseClick(i<QPushButton>("Button_Berakna"), Qt::LeftButton);
        EXPECT_FALSE(dialog->kors());
        EXPECT_EQ(dialoger.logg, (std::vector<Post>{{"Meddelande", f.text}}));
        EXPECT_EQ(dialog->modell()->rowCount(), 0);
        EXPECT_FALSE(i<QPushButton>("Button_Anvand")->isEnabled());
        // Back to a request that holds.
        for (QCheckBox* c : dialog->findChildren<QCheckBox*>()) c->setChecked(true);
        skrivIn(i<QLineEdit>("Edit_MalEkv"), "55");
        skrivIn(i<QLineEdit>("Edit_Lagst"), "0");
        skrivIn(i<QLineEdit>("Edit_Hogst"), "6");
        skrivIn(i<QLineEdit>("Edit_Steg"), "0,1");
        skrivIn(i<QLineEdit>("Edit_Hojder"), "2");
    }
    EXPECT_EQ(dok().senasteSkarm(), nullptr);
}

// "Avbryt" stops the scan: nothing of it is shown or kept, and "Använd"
// stays off. A scan after it runs whole; a change of what the dialog shows
// takes the answer away.
TEST_F(SkarmdimensioneringDialogTest, StoppingShowsNothingOfTheScan) {
    oppnaOchBerakna("dubbelspar.skv");
    ASSERT_FALSE(HasFatalFailure());
    oppnaDialog({1});
    skrivIn(i<QLineEdit>("Edit_MalEkv"), "64");
    // 601 crest heights at three receiver heights: far longer than the click
    // after the start takes.
    skrivIn(i<QLineEdit>("Edit_Steg"), "0,01");
    skrivIn(i<QLineEdit>("Edit_Hojder"), "1,5; 4,5; 7,5");
    QTest::mouseClick(i<QPushButton>("Button_Berakna"), Qt::LeftButton);
    ASSERT_TRUE(dialog->kors());
    EXPECT_TRUE(i<QProgressBar>("Progress_Skarm")->isVisible());
    EXPECT_FALSE(i<QPushButton>("Button_Berakna")->isEnabled());
    QTest::mouseClick(i<QPushButton>("Button_Avbryt"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->kors(), 60000);
    EXPECT_EQ(dialog->modell()->rowCount(), 0);
    EXPECT_EQ(i<QLabel>("Label_Svar")->text(), "Beräkningen avbröts.");
    EXPECT_FALSE(i<QPushButton>("Button_Anvand")->isEnabled());
    EXPECT_FALSE(i<QProgressBar>("Progress_Skarm")->isVisible());
    EXPECT_TRUE(i<QPushButton>("Button_Berakna")->isEnabled());
    EXPECT_EQ(dok().senasteSkarm(), nullptr);
    EXPECT_TRUE(dialoger.logg.empty());

    skrivIn(i<QLineEdit>("Edit_Steg"), "0,5");
    berakna();
    EXPECT_EQ(dialog->modell()->rowCount(), 13);
    EXPECT_TRUE(likaNivaer(dialog->modell()->skanning(), motor({1}, 64, std::nullopt, 0.5, {1.5, 4.5, 7.5})));
    EXPECT_TRUE(i<QPushButton>("Button_Anvand")->isEnabled());
    ASSERT_NE(dok().senasteSkarm(), nullptr);
    // A new target: the answer no longer holds.
    skrivIn(i<QLineEdit>("Edit_MalEkv"), "63");
    EXPECT_EQ(dialog->modell()->rowCount(), 0);
    EXPECT_TRUE(i<QLabel>("Label_Svar")->text().isEmpty());
    EXPECT_FALSE(i<QPushButton>("Button_Anvand")->isEnabled());
    // Closed while a scan runs: it stops, nothing is kept of it.
    QTest::mouseClick(i<QPushButton>("Button_Berakna"), Qt::LeftButton);
    ASSERT_TRUE(dialog->kors());
    QTest::mouseClick(i<QPushButton>("Button_Stang"), Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(dialog->kors());
}

// A study: the scan is of the selected point under the selected scenario at
// the point's floors, as the document shows it; its Max. target draws and
// judges the maximum level too.
TEST_F(SkarmdimensioneringDialogTest, AStudyScansTheSelectedPointUnderTheSelectedScenario) {
    visaFonster(exempel("enkel.skv"));
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(dok().HamtaPunktFil(exempel("dubbelspar.skv")));
    ASSERT_EQ(dok().valdPunkt(), 1u);
    dok().SattMottagarHojder({1.5, 4.5});
    ASSERT_TRUE(dok().NyttScenario("Prognos"));
    ASSERT_EQ(dok().valtScenario(), 1u);
    ASSERT_TRUE(dok().Andra("Hastighet", [](ProjektRec& p) { p.Hastighet[1] -= 40; }));
    ASSERT_TRUE(dok().scenarioAndrar("Hastighet", 1));
    // The record the document shows is the point under the scenario.
    ProjektRec punkt = PunktUnderScenario(dok().utredning(), 1, 1);
    HarledVarden(punkt);
    ASSERT_EQ(std::memcmp(&punkt, &dok().projekt(), sizeof punkt), 0);
    dialoger.logg.clear();

    oppnaDialog({1});
    EXPECT_EQ(i<QLineEdit>("Edit_Hojder")->text(), HojdListText({1.5, 4.5}));
    skrivIn(i<QLineEdit>("Edit_MalEkv"), "65");
    skrivIn(i<QLineEdit>("Edit_MalMax"), "92");
    skrivIn(i<QLineEdit>("Edit_Steg"), "1");
    berakna();
    EXPECT_TRUE(dialoger.logg.empty()) << dialoger.typer().join(",").toStdString();
    SkarmBegaran b = dok().SkarmBegaranMedVal();
    b.delstrackor = {1};
    b.malEkv = 65;
    b.malMax = 92;
    b.steg = 1;
    const Skarmdimensionering facit = Dimensionera(punkt, b);
    EXPECT_TRUE(likaNivaer(dialog->modell()->skanning(), facit));
    // Not the point's own traffic.
    ProjektRec egen = dok().utredning().punkter[1].projekt;
    HarledVarden(egen);
    EXPECT_FALSE(likaNivaer(Dimensionera(egen, b), facit));
    EXPECT_EQ(dialog->modell()->columnCount(), 6);
    dialog->reject();
}

// From the cross-section window: the segment it shows is ticked, the other
// screened ones are not; a segment without a screen has the button off.
TEST_F(SkarmdimensioneringDialogTest, TheCrossSectionWindowTicksItsSegment) {
    visaFonster(exempel("storsta.skv"));
    ASSERT_FALSE(HasFatalFailure());
    {
        TvarsektionFonster tvar(dok(), 2, fonster.get());
        tvar.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&tvar));
        EXPECT_FALSE(barn<QPushButton>(tvar, "Button_DimensioneraSkarm")->isEnabled());
        tvar.hide();
    }
    TvarsektionFonster tvar(dok(), 4, fonster.get());
    tvar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tvar));
    EXPECT_TRUE(mnemonikKrockar(&tvar).isEmpty()) << mnemonikKrockar(&tvar).join("\n").toStdString();
    auto* knapp = barn<QPushButton>(tvar, "Button_DimensioneraSkarm");
    ASSERT_TRUE(knapp->isEnabled());
    bool kord = false;
    nastaDialog(
        [&](QDialog& d) {
            for (const int s : {3, 4, 5, 8}) {
                auto* c = d.findChild<QCheckBox*>(QString("CheckBox_Delstracka%1").arg(s));
                ASSERT_NE(c, nullptr) << s;
                EXPECT_EQ(c->isChecked(), s == 4) << s;
            }
            // It fits a screen of 1280 × 720 with its frame.
            EXPECT_LE(d.minimumSizeHint().width(), 1260);
            EXPECT_LE(d.minimumSizeHint().height(), 650);
            QTest::mouseClick(barn<QPushButton>(d, "Button_Stang"), Qt::LeftButton);
        },
        &kord, &tvar);
    QTest::mouseClick(knapp, Qt::LeftButton);
    EXPECT_TRUE(kord);
    tvar.hide();
}
