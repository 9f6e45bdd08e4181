// The report and the clipboard exports from the main window: the export
// buttons, the preview window, the PDF file and the "&Utskrift" menu.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <gtest/gtest.h>

#include "app/Talformat.h"
#include "engine/Export.h"
#include "support/DokumentFixtur.h"
#include "support/HuvudfonsterFixtur.h"
#include "ui/Huvudfonster.h"

using namespace skenbrus;
using namespace skenbrus::test;
using Svar = Dialogtjanst::Svar;

namespace {

class RapportUtskriftTest : public ::testing::Test, public HuvudfonsterFixtur {
protected:
    void SetUp() override {
        dok().Starta();
        visaFonster(exempel("dubbelspar.skv"));
    }
    void TearDown() override { stangFonster(); }
    void berakna() {
        QTest::mouseClick(hitta<QPushButton>("Button_Berakning"), Qt::LeftButton);
        ASSERT_TRUE(dok().resultatSynligt());
        dialoger.logg.clear();  // the calculation's own notices
    }
};

TEST_F(RapportUtskriftTest, ExportButtonsPutTheTextsOnTheClipboard) {
    berakna();
    const char dec = DecimalTecken();
    const struct {
        const char* knapp;
        std::string text;
        const char* borjan;
    } fall[] = {
        {"Button_ExportResultat", ExportResultat(dok().korning()), "RESULTAT\r\n"},
        {"Button_ExportTag", ExportTagdata(dok().projekt()), "TÅGDATA\r\nTåg nr:\t1\t2\t3\r\n"},
        {"Button_ExportStracka", ExportStrackdata(dok().projekt(), dok().tillstand(), dec),
         "STRÄCKDATA\r\nDelsträcka:\t1\t2\t3\r\n"},
    };
    for (const auto& f : fall) {
        QApplication::clipboard()->setText("gammalt");
        auto* knapp = hitta<QPushButton>(f.knapp);
        ASSERT_TRUE(knapp->isEnabled()) << f.knapp;
        EXPECT_FALSE(knapp->toolTip().isEmpty());
        QTest::mouseClick(knapp, Qt::LeftButton);
        const QString urklipp = QApplication::clipboard()->text();
        EXPECT_EQ(urklipp, QString::fromStdString(f.text)) << f.knapp;
        EXPECT_TRUE(urklipp.startsWith(QString::fromUtf8(f.borjan))) << urklipp.toStdString();
    }
}

TEST_F(RapportUtskriftTest, PreviewWindowIsGranskaWithItsSizeAndPdfAction) {
    berakna();
    bool sett = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        sett = true;
        EXPECT_EQ(dialog->windowTitle(), "Granska");
        // 824 × 800, wider when the toolbar needs it: no tool behind its
        // overflow arrow.
        EXPECT_GE(dialog->width(), 824);
        EXPECT_EQ(dialog->height(), 800);
        auto* pdf = dialog->findChild<QAction*>("Granska_SparaPdf");
        ASSERT_NE(pdf, nullptr);
        EXPECT_EQ(pdf->text(), "Spara som PDF...");
        auto* verktyg = dialog->findChild<QToolBar*>();
        ASSERT_NE(verktyg, nullptr);
        QTest::qWait(1);
        QWidget* knapp = verktyg->widgetForAction(pdf);
        ASSERT_NE(knapp, nullptr);
        EXPECT_TRUE(knapp->isVisible());
        // A picture of the preview for a person to look at, when asked for.
        const QString bilder = qEnvironmentVariable("SKENBRUS_BILDER");
        if (!bilder.isEmpty()) {
            QTest::qWait(200);
            dialog->grab().save(bilder + "/granska.png");
        }
        // Save from the preview, then close it.
        dialoger.filer = {sokvag("granskad.pdf")};
        pdf->trigger();
        dialog->reject();
    });
    QTest::mouseClick(hitta<QPushButton>("Button_Granska"), Qt::LeftButton);
    EXPECT_TRUE(sett);
    EXPECT_GT(QFileInfo(sokvag("granskad.pdf")).size(), 1000);
    EXPECT_EQ(dialoger.typer(), QStringList{"SparaPdf"});
}

TEST_F(RapportUtskriftTest, PdfButtonWritesTheFileOrNothingWhenCancelled) {
    berakna();
    auto* knapp = hitta<QPushButton>("Button_SparaPdf");
    dialoger.filer = {""};
    QTest::mouseClick(knapp, Qt::LeftButton);
    EXPECT_EQ(dialoger.typer(), QStringList{"SparaPdf"});

    dialoger.logg.clear();
    dialoger.filer = {sokvag("rapport.pdf")};
    QTest::mouseClick(knapp, Qt::LeftButton);
    EXPECT_GT(QFileInfo(sokvag("rapport.pdf")).size(), 1000);
    EXPECT_EQ(dialoger.typer(), QStringList{"SparaPdf"});

    // A folder that does not exist: an error box, no success.
    dialoger.logg.clear();
    dialoger.filer = {sokvag("saknas/rapport.pdf")};
    QTest::mouseClick(knapp, Qt::LeftButton);
    EXPECT_EQ(dialoger.typer(), (QStringList{"SparaPdf", "Fel"}));
}

TEST_F(RapportUtskriftTest, PrintMenuFollowsTheCompletenessTestAndCalculatesFirst) {
    auto* meny = fonster->findChild<QMenu*>("Meny_Resultat_Utskrift");
    ASSERT_NE(meny, nullptr);
    auto* skrivare = hitta<QAction>("Meny_Resultat_Utskrift_Skrivare");
    auto* granska = hitta<QAction>("Meny_Resultat_Utskrift_Granska");
    auto* exportera = hitta<QAction>("Meny_Resultat_Utskrift_Exportera");
    EXPECT_TRUE(skrivare->shortcut().isEmpty()) << "Ctrl+S stays with the save command";
    EXPECT_EQ(granska->shortcut(), QKeySequence("Ctrl+G"));
    EXPECT_EQ(exportera->shortcut(), QKeySequence("Ctrl+E"));
    EXPECT_TRUE(exportera->isVisible());
    EXPECT_TRUE(meny->isEnabled()) << "a complete project";
    EXPECT_FALSE(dok().resultatSynligt());

    // Export without results on show: the calculation runs, then the file.
    dialoger.filer = {sokvag("meny.pdf")};
    exportera->trigger();
    EXPECT_TRUE(dok().resultatSynligt());
    EXPECT_GT(QFileInfo(sokvag("meny.pdf")).size(), 1000);

    // An incomplete project disables the submenu.
    dok().Andra("test", [](ProjektRec& q) { q.Hastighet[1] = 0; });
    EXPECT_FALSE(meny->isEnabled());
}

// The paper chosen with "Utskriftsformat..." and the check box
// "Tvärsektioner" of the preview are remembered in the settings file and used
// by "Spara som PDF..."; afterwards the status line names the file, which was
// offered in the project's folder.
TEST_F(RapportUtskriftTest, PaperAndCrossSectionChoiceAreRememberedAndUsed) {
    berakna();
    auto* format = hitta<QAction>("Meny_Resultat_Utskrift_Utskriftsformat");
    ASSERT_NE(format, nullptr);
    EXPECT_EQ(format->text(), "Utskriftsformat...");
    bool sett = false;
    QTimer::singleShot(0, [&] {
        // Qt's page set-up with a system printer, else the program's own.
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->objectName(), "Utskriftsformat");
        sett = true;
        QComboBox* storlek = nullptr;
        int a5 = -1;
        for (QComboBox* c : dialog->findChildren<QComboBox*>())
            for (int i = 0; i < c->count() && a5 < 0; ++i)
                if (c->itemText(i).startsWith("A5")) {
                    storlek = c;
                    a5 = i;
                }
        ASSERT_NE(storlek, nullptr);
        storlek->setCurrentIndex(a5);
        QRadioButton* liggande = nullptr;
        for (QRadioButton* r : dialog->findChildren<QRadioButton*>())
            if (r->objectName().compare("landscape", Qt::CaseInsensitive) == 0 ||
                r->objectName() == "Utskriftsformat_Liggande")
                liggande = r;
        ASSERT_NE(liggande, nullptr);
        liggande->click();
        dialog->accept();
    });
    format->trigger();
    ASSERT_TRUE(sett);
    EXPECT_EQ(installningar->LasText("Rapport", "Papper", ""), "A5");
    EXPECT_TRUE(installningar->LasBoolesk("Rapport", "Liggande", false));

    // The preview's check box, on by default, turns the cross-sections off.
    sett = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        sett = true;
        auto* med = dialog->findChild<QCheckBox*>("Granska_Tvarsektioner");
        ASSERT_NE(med, nullptr);
        EXPECT_EQ(med->text(), "Tvärsektioner");
        EXPECT_TRUE(med->isChecked());
        EXPECT_EQ(dialog->printer()->pageLayout().orientation(), QPageLayout::Landscape);
        EXPECT_EQ(dialog->printer()->pageLayout().pageSize().id(), QPageSize::A5);
        med->click();
        dialog->reject();
    });
    QTest::mouseClick(hitta<QPushButton>("Button_Granska"), Qt::LeftButton);
    ASSERT_TRUE(sett);
    EXPECT_FALSE(installningar->LasBoolesk("Rapport", "Tvarsektioner", true));

    // The PDF on A5 landscape: 595 × 420 points.
    dialoger.logg.clear();
    const QString fil = sokvag("a5.pdf");
    dialoger.filer = {fil};
    QTest::mouseClick(hitta<QPushButton>("Button_SparaPdf"), Qt::LeftButton);
    ASSERT_EQ(dialoger.logg.size(), 1u);
    EXPECT_EQ(dialoger.logg[0].text, QFileInfo(dok().aktuellFil()).absolutePath());
    EXPECT_TRUE(hitta<QLineEdit>("Edit_Status")->text().contains(QDir::toNativeSeparators(fil)));
    QProcess info;
    info.start("pdfinfo", {fil});
    if (info.waitForFinished() && info.exitCode() == 0) {
        const QString t = QString::fromUtf8(info.readAllStandardOutput());
        EXPECT_TRUE(t.contains(QRegularExpression(R"(Page size:\s+595(\.\d+)? x 4(19|20)(\.\d+)? pts)")))
            << t.toStdString();
    }
}

}  // namespace
