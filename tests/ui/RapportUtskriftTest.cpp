// The report and the clipboard exports from the main window: the export
// buttons, the preview window, the PDF file and the "&Utskrift" menu.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <gtest/gtest.h>

#include "app/Talformat.h"
#include "engine/Export.h"
#include "support/DokumentFixtur.h"
#include "ui/Huvudfonster.h"

using namespace skenbrus;
using namespace skenbrus::test;
using Svar = Dialogtjanst::Svar;

namespace {

class RapportUtskriftTest : public ::testing::Test, public DokumentFixtur {
protected:
    void SetUp() override {
        dok().Starta();
        fonster = std::make_unique<Huvudfonster>(dok(), dialoger);
        fonster->SattArgument(exempel("dubbelspar.skv"));
        fonster->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fonster.get()));
        QTest::qWait(10);
    }
    void TearDown() override {
        if (dok().dataAndrad()) dialoger.svar = {Svar::Nej};
        fonster->close();
        fonster.reset();
    }
    template <class T>
    T* hitta(const char* namn) {
        T* w = fonster->findChild<T*>(namn);
        EXPECT_NE(w, nullptr) << namn;
        return w;
    }
    void berakna() {
        QTest::mouseClick(hitta<QPushButton>("Button_Berakning"), Qt::LeftButton);
        ASSERT_TRUE(dok().resultatSynligt());
        dialoger.logg.clear();  // the calculation's own notices
    }
    std::unique_ptr<Huvudfonster> fonster;
};

TEST_F(RapportUtskriftTest, ExportButtonsPutTheTextsOnTheClipboard) {
    berakna();
    const char dec = DecimalTecken();
    const struct {
        const char* knapp;
        std::string text;
        const char* borjan;
    } fall[] = {
        {"Button_ExportResultat", ExportResultat(dok().projekt(), dok().tillstand(), dec), "RESULTAT\r\n"},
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
        EXPECT_EQ(dialog->size(), QSize(824, 800));
        auto* pdf = dialog->findChild<QAction*>("Granska_SparaPdf");
        ASSERT_NE(pdf, nullptr);
        EXPECT_EQ(pdf->text(), "Spara som PDF...");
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
    const ProjektRec fore = dok().projekt();
    p().Hastighet[1] = 0;
    dok().Registrera(fore, "test");
    EXPECT_FALSE(meny->isEnabled());
}

}  // namespace
