// The report and the clipboard exports from the main window: the export
// buttons, the preview window, the PDF file, the page set-up and the
// "&Utskrift" menu; the report of a study through the same windows.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTranslator>
#include <gtest/gtest.h>

#include "app/Talformat.h"
#include "app/Version.h"
#include "core/Projektfil.h"
#include "core/Utredning.h"
#include "engine/Bedomning.h"
#include "engine/Export.h"
#include "engine/Utredningsberakning.h"
#include "support/Dialogstyrning.h"
#include "support/DokumentFixtur.h"
#include "support/HuvudfonsterFixtur.h"
#include "ui/Fonsterplats.h"
#include "ui/Huvudfonster.h"
#include "ui/RapportUtskrift.h"

using namespace skenbrus;
using namespace skenbrus::test;
using Svar = Dialogtjanst::Svar;

namespace {

// Fixture with the main window open on the example dubbelspar.skv. Nothing is calculated at the
// start; a test that needs results calls berakna first.
class RapportUtskriftTest : public ::testing::Test, public HuvudfonsterFixtur {
protected:
    void SetUp() override {
        dok().Starta();
        visaFonster(exempel("dubbelspar.skv"));
    }
    void TearDown() override { stangFonster(); }
    // Calculates through the real button. A failed assertion here ends just this helper, not the
    // calling test. The log is emptied last so that a test's checks of the log see its own dialogs
    // alone.
    void berakna() {
        QTest::mouseClick(hitta<QPushButton>("Button_Berakning"), Qt::LeftButton);
        ASSERT_TRUE(dok().resultatSynligt());
        dialoger.logg.clear();  // the calculation's own notices
    }
};

TEST_F(RapportUtskriftTest, ExportButtonsPutTheTextsOnTheClipboard) {
    berakna();
    const char dec = DecimalTecken();
    // The expected texts are built here, after the calculation, from the same document the buttons
    // read. The fixed beginnings check the headings independently of the export functions.
    const struct {
        const char* knapp;
        std::string text;
        const char* borjan;
    } fall[] = {
        // The levels, then the verdict against the set chosen.
        {"Button_ExportResultat",
         ExportResultat(dok().korning()) +
             BedomningText(dok().riktvarden(), BedomBerakning(dok().riktvarden(), dok().korning()), dec),
         "RESULTAT\r\n"},
        {"Button_ExportTag", ExportTagdata(dok().projekt()), "TÅGDATA\r\nTåg nr:\t1\t2\t3\r\n"},
        {"Button_ExportStracka", ExportStrackdata(dok().projekt(), dok().tillstand(), dec),
         "STRÄCKDATA\r\nDelsträcka:\t1\t2\t3\r\n"},
    };
    for (const auto& f : fall) {
        // Old text is put on the clipboard first, so a button that copies nothing cannot pass on
        // what the previous button left there.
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
    // The preview is modal, so the click that opens it returns only after it closes. The timer is
    // therefore set before the click and runs in the dialog's own event loop. The function must
    // close the dialog itself, and sett tells the test that it ran.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        sett = true;
        EXPECT_EQ(dialog->windowTitle(), "Granska");
        auto* pdf = dialog->findChild<QAction*>("Granska_SparaPdf");
        ASSERT_NE(pdf, nullptr);
        EXPECT_EQ(pdf->text(), "Spara som PDF...");
        auto* verktyg = dialog->findChild<QToolBar*>();
        ASSERT_NE(verktyg, nullptr);
        // 824 × 800, wider when the toolbar needs it (no tool behind its
        // overflow arrow), but never larger than the screen: the whole
        // window, frame included, on it.
        const QRect yta = TillgangligYta(dialog);
        // The largest size the window can have without its frame. With 800 pixels available and
        // frame sides of 4 pixels, 792 remain, and a window that needs 824 must then be 792 wide.
        const QSize plats = yta.marginsRemoved(Rammarginaler(dialog)).size();
        // The toolbar's wish plus a margin on both sides, with 824 as the least. A toolbar of 900
        // and margins of 9 give 918, while a toolbar of 700 gives 718 and so 824.
        const int behov =
            std::max(824, verktyg->sizeHint().width() + 2 * dialog->style()->pixelMetric(QStyle::PM_LayoutLeftMargin));
        EXPECT_EQ(dialog->width(), std::min(behov, plats.width()));
        EXPECT_EQ(dialog->height(), std::min(800, plats.height()));
        EXPECT_TRUE(yta.contains(dialog->frameGeometry()));
        // Lets the event loop run so that the toolbar is laid out before the button's visibility
        // is read.
        QTest::qWait(1);
        QWidget* knapp = verktyg->widgetForAction(pdf);
        ASSERT_NE(knapp, nullptr);
        // On a screen too narrow for the toolbar the button may sit behind the overflow arrow, so
        // visibility is required just when the window got the width it needs.
        if (dialog->width() >= behov) {
            EXPECT_TRUE(knapp->isVisible());
        }
        // A picture of the preview for a person to look at, when asked for.
        const QString bilder = qEnvironmentVariable("SKENBRUS_BILDER");
        if (!bilder.isEmpty()) {
            QTest::qWait(200);
            dialog->grab().save(bilder + "/granska.png");
        }
        // Save from the preview, then close it.
        dialoger.filer = {sokvag("granskad.pdf")};
        // Saving runs while the preview is still open, and it takes its file name from the answer
        // queued in dialoger.filer, which must be in place before the action is triggered.
        pdf->trigger();
        dialog->reject();
    });
    QTest::mouseClick(hitta<QPushButton>("Button_Granska"), Qt::LeftButton);
    EXPECT_TRUE(sett);
    // The size limit tells a written document from an empty or barely started file. The log with
    // its single entry shows that no error box followed.
    EXPECT_GT(QFileInfo(sokvag("granskad.pdf")).size(), 1000);
    EXPECT_EQ(dialoger.typer(), QStringList{"SparaPdf"});
}

TEST_F(RapportUtskriftTest, PdfButtonWritesTheFileOrNothingWhenCancelled) {
    berakna();
    auto* knapp = hitta<QPushButton>("Button_SparaPdf");
    dialoger.filer = {""};
    QTest::mouseClick(knapp, Qt::LeftButton);
    // After a cancelled file dialog the log holds the dialog alone: neither an error box nor a
    // second question.
    EXPECT_EQ(dialoger.typer(), QStringList{"SparaPdf"});

    dialoger.logg.clear();
    dialoger.filer = {sokvag("rapport.pdf")};
    QTest::mouseClick(knapp, Qt::LeftButton);
    EXPECT_GT(QFileInfo(sokvag("rapport.pdf")).size(), 1000);
    EXPECT_EQ(dialoger.typer(), QStringList{"SparaPdf"});

    // A folder that does not exist: an error box, no success.
    dialoger.logg.clear();
    // The folder "saknas" is not created by the test, so the file cannot be opened for writing.
    // The error box must come after the file dialog, in that order.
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
    // Confirms the starting point for the export below: no results are showing, so the results
    // seen after the trigger come from the calculation it started.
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
    // Set before the action is triggered, since the modal dialog holds up the trigger until it is
    // closed from in here.
    QTimer::singleShot(0, [&] {
        // Qt's page set-up with a system printer, else the program's own.
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->objectName(), "Utskriftsformat");
        sett = true;
        QComboBox* storlek = nullptr;
        int a5 = -1;
        // Searches every list in the dialog, because the two possible dialogs are built
        // differently. Only the beginning of the entry is compared, so text after "A5" does not
        // matter. Once a5 is set the inner loops stop, so the first match is kept.
        for (QComboBox* c : dialog->findChildren<QComboBox*>())
            for (int i = 0; i < c->count() && a5 < 0; ++i)
                if (c->itemText(i).startsWith("A5")) {
                    storlek = c;
                    a5 = i;
                }
        ASSERT_NE(storlek, nullptr);
        storlek->setCurrentIndex(a5);
        QRadioButton* liggande = nullptr;
        // The landscape button is known by its object name, one for each of the two dialogs, so
        // the search does not depend on the language of the text.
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
    // The defaults given here, no paper and false, differ from what is expected. A setting that
    // was never written therefore fails the check.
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
        // The preview's printer must already have the A5 landscape page chosen in the page set-up,
        // before anything is changed in the preview.
        EXPECT_EQ(dialog->printer()->pageLayout().orientation(), QPageLayout::Landscape);
        EXPECT_EQ(dialog->printer()->pageLayout().pageSize().id(), QPageSize::A5);
        // The preview is then closed with reject, and the choice must still be remembered: the
        // check box takes effect at once and does not wait for an accepted dialog.
        med->click();
        dialog->reject();
    });
    QTest::mouseClick(hitta<QPushButton>("Button_Granska"), Qt::LeftButton);
    ASSERT_TRUE(sett);
    // The default is true here, so the check passes only if false was really stored.
    EXPECT_FALSE(installningar->LasBoolesk("Rapport", "Tvarsektioner", true));

    // The PDF on A5 landscape: 595 × 420 points.
    dialoger.logg.clear();
    const QString fil = sokvag("a5.pdf");
    dialoger.filer = {fil};
    QTest::mouseClick(hitta<QPushButton>("Button_SparaPdf"), Qt::LeftButton);
    ASSERT_EQ(dialoger.logg.size(), 1u);
    // The log entry of the file dialog carries the folder it was offered, which must be the folder
    // of the open project.
    EXPECT_EQ(dialoger.logg[0].text, QFileInfo(dok().aktuellFil()).absolutePath());
    EXPECT_TRUE(hitta<QLineEdit>("Edit_Status")->text().contains(QDir::toNativeSeparators(fil)));
    QProcess info;
    info.start("pdfinfo", {fil});
    // The page size is checked only where pdfinfo can be run; without the tool this part is
    // skipped. A5 is 210 × 148 mm, which is 595.3 × 419.5 points, so the pattern accepts 419 as
    // well as 420.
    if (info.waitForFinished() && info.exitCode() == 0) {
        const QString t = QString::fromUtf8(info.readAllStandardOutput());
        EXPECT_TRUE(t.contains(QRegularExpression(R"(Page size:\s+595(\.\d+)? x 4(19|20)(\.\d+)? pts)")))
            << t.toStdString();
    }
}

// Qt's dialogs in Swedish, as the program installs them, for one test.
struct QtPaSvenska {
    // Qt keeps only pointers to installed translators, so they are members and live as long as the
    // installation does.
    QTranslator qt, egen;
    QtPaSvenska() {
        // Qt's own Swedish file may be missing on the machine and is then passed over, while the
        // program's file has to load. Qt asks the translator installed last first, so the
        // program's texts win where both have one.
        if (qt.load("qt_sv", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) QApplication::installTranslator(&qt);
        EXPECT_TRUE(egen.load(":/sprak/skenbrus_sv.qm"));
        QApplication::installTranslator(&egen);
    }
    ~QtPaSvenska() {
        // Removed again so that later tests in the same process meet the untranslated texts they
        // expect.
        QApplication::removeTranslator(&egen);
        QApplication::removeTranslator(&qt);
    }
};

// The page of a PDF file: width and height in points from its /MediaBox.
QSizeF PdfSida(const QString& fil) {
    QFile f(fil);
    if (!f.open(QIODevice::ReadOnly)) return {};
    // Latin-1 turns each byte into exactly one character, so the binary parts of the file cannot
    // upset the search. The first /MediaBox found is used.
    const QString data = QString::fromLatin1(f.readAll());
    const auto m = QRegularExpression(R"(/MediaBox\s*\[\s*([\d.]+)\s+([\d.]+)\s+([\d.]+)\s+([\d.]+)\s*\])").match(data);
    // An unreadable file and one without a match both give a default QSizeF, which is not valid,
    // so a caller can test the result with isValid.
    if (!m.hasMatch()) return {};
    // The box holds the lower left and the upper right corner, so [0 0 595 842] gives 595 × 842.
    return {m.captured(3).toDouble() - m.captured(1).toDouble(), m.captured(4).toDouble() - m.captured(2).toDouble()};
}

// The page set-up (Qt's, or the program's own without a system printer):
// every Alt letter in it is its own, "Stående" and "Liggande" have one, and
// they choose the orientation without touching the paper list, which has
// the keyboard focus. Leaves the orientation mot chosen.
void ValjRiktningMedAltBokstav(QDialog& d, QPageLayout::Orientation mot) {
    d.activateWindow();
    // Alt shortcuts reach only the active window, so the keys must wait until the dialog has
    // become it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &d; }));
    QMap<QChar, QString> bokstaver;
    QRadioButton* staende = nullptr;
    QRadioButton* liggande = nullptr;
    // Finds the letter after a single '&', in lower case. A double '&&' is a literal ampersand and
    // is skipped as a pair: "A && &Bc" gives b. A text without a marked letter, or with '&' as its
    // last character, gives a null character.
    auto bokstav = [](const QString& text) -> QChar {
        for (qsizetype i = 0; i + 1 < text.size(); ++i) {
            if (text[i] != '&') continue;
            if (text[i + 1] == '&') {
                ++i;
                continue;
            }
            return text[i + 1].toLower();
        }
        return {};
    };
    QStringList texter;
    for (QAbstractButton* b : d.findChildren<QAbstractButton*>())
        if (b->isVisible()) texter << b->text();
    // A label's Alt letter works by moving the focus to its buddy, so labels without one cannot
    // collide and are left out, as are hidden ones.
    for (QLabel* l : d.findChildren<QLabel*>())
        if (l->isVisible() && l->buddy()) texter << l->text();
    for (const QString& t : texter) {
        const QChar c = bokstav(t);
        if (c.isNull()) continue;
        EXPECT_FALSE(bokstaver.contains(c)) << "Alt+" << QString(c).toStdString() << ": "
                                            << bokstaver.value(c).toStdString() << " / " << t.toStdString();
        bokstaver[c] = t;
    }
    // The buttons are matched by their Swedish texts with the '&' removed, so the caller must have
    // the translators installed.
    for (QRadioButton* r : d.findChildren<QRadioButton*>()) {
        const QString text = QString(r->text()).remove('&');
        if (text == "Stående") staende = r;
        if (text == "Liggande") liggande = r;
    }
    ASSERT_NE(staende, nullptr);
    ASSERT_NE(liggande, nullptr);
    const QChar s = bokstav(staende->text());
    const QChar l = bokstav(liggande->text());
    ASSERT_FALSE(s.isNull()) << staende->text().toStdString();
    ASSERT_FALSE(l.isNull()) << liggande->text().toStdString();

    QComboBox* papper = nullptr;
    // The paper list is recognised by having an entry that begins with "Letter", which tells it
    // from other lists in the dialog.
    for (QComboBox* c : d.findChildren<QComboBox*>())
        if (c->isVisible() && c->findText("Letter", Qt::MatchStartsWith) >= 0) papper = c;
    ASSERT_NE(papper, nullptr);
    // The focus is placed in the paper list on purpose: a list reacts to typed letters by jumping
    // to an entry, and the check in the loop shows that Alt with a letter does not do so.
    papper->setFocus();
    const QString fore = papper->currentText();
    // The opposite orientation comes first and the wanted one second. For landscape the steps are
    // "Stående" and then "Liggande", so both letters are tried, the second press has something to
    // change, and the dialog is left as mot asks.
    const struct {
        QChar tangent;
        QRadioButton* knapp;
    } steg[] = {{mot == QPageLayout::Landscape ? s : l, mot == QPageLayout::Landscape ? staende : liggande},
                {mot == QPageLayout::Landscape ? l : s, mot == QPageLayout::Landscape ? liggande : staende}};
    for (const auto& st : steg) {
        // Turns the letter into its key code by its distance from 'a': l is 11 steps on, which
        // gives Qt::Key_L. This holds for the letters a to z.
        QTest::keyClick(papper, Qt::Key(Qt::Key_A + (st.tangent.unicode() - 'a')), Qt::AltModifier);
        // The letter clicks the button as a short animation.
        EXPECT_TRUE(QTest::qWaitFor([&] { return st.knapp->isChecked(); }))
            << "Alt+" << QString(st.tangent).toStdString();
        EXPECT_EQ(papper->currentText(), fore);
    }
}

TEST_F(RapportUtskriftTest, PageSetUpChoosesTheOrientationByAltLetters) {
    QtPaSvenska svenska;
    // Landscape comes first so that the portrait round starts from a stored true. The false read
    // afterwards is then a real change and not just the default.
    for (const auto mot : {QPageLayout::Landscape, QPageLayout::Portrait}) {
        bool sett = false;
        nastaDialog(
            [&](QDialog& d) {
                ValjRiktningMedAltBokstav(d, mot);
                d.accept();
            },
            &sett);
        hitta<QAction>("Meny_Resultat_Utskrift_Utskriftsformat")->trigger();
        ASSERT_TRUE(sett);
        EXPECT_EQ(installningar->LasBoolesk("Rapport", "Liggande", false), mot == QPageLayout::Landscape);
        // The paper size must still be A4: the Alt letters turned the page without moving the
        // paper list.
        EXPECT_EQ(installningar->LasText("Rapport", "Papper", ""), "A4");
    }
}

// In the preview, its own page set-up turns the page; "Spara som PDF..."
// then writes the page the preview shows, whichever way the remembered
// paper lay, and the report keeps that paper afterwards.
TEST_F(RapportUtskriftTest, PdfFromThePreviewIsOnThePaperThePreviewShows) {
    QtPaSvenska svenska;
    berakna();
    for (const auto mot : {QPageLayout::Landscape, QPageLayout::Portrait}) {
        SCOPED_TRACE(mot == QPageLayout::Landscape ? "liggande" : "stående");
        // The remembered paper is set to lie the other way from mot, so a PDF with the right
        // orientation must have got it from the preview and not from the old setting.
        installningar->SkrivBoolesk("Rapport", "Liggande", mot != QPageLayout::Landscape);
        const QString fil = sokvag(mot == QPageLayout::Landscape ? "liggande.pdf" : "staende.pdf");
        bool sett = false;
        nastaDialog(
            [&](QDialog& d) {
                auto* granska = qobject_cast<QPrintPreviewDialog*>(&d);
                ASSERT_NE(granska, nullptr);
                QAction* format = nullptr;
                // The action belongs to Qt's preview dialog and is found by its translated text,
                // which is why this test installs the Swedish translators.
                for (QAction* a : granska->findChildren<QAction*>())
                    if (QString(a->text()).remove('&') == "Utskriftsformat") format = a;
                ASSERT_NE(format, nullptr);
                bool installd = false;
                // A second modal dialog opens from within the first. Its handler is prepared
                // before the action is triggered, since the trigger returns only when the page
                // set-up has closed.
                nastaDialog(
                    [&](QDialog& sida) {
                        ValjRiktningMedAltBokstav(sida, mot);
                        sida.accept();
                    },
                    &installd, granska);
                format->trigger();
                ASSERT_TRUE(installd);
                // The preview's printer must have turned before the PDF is saved; the saved page
                // is measured against the same orientation below.
                EXPECT_EQ(granska->printer()->pageLayout().orientation(), mot);
                dialoger.filer = {fil};
                granska->findChild<QAction*>("Granska_SparaPdf")->trigger();
                granska->reject();
            },
            &sett);
        QTest::mouseClick(hitta<QPushButton>("Button_Granska"), Qt::LeftButton);
        ASSERT_TRUE(sett);
        const QSizeF sida = PdfSida(fil);
        ASSERT_TRUE(sida.isValid()) << fil.toStdString();
        // A4: 595 × 842 points.
        const QSizeF a4 = mot == QPageLayout::Landscape ? QSizeF(842, 595) : QSizeF(595, 842);
        // The tolerance of one point allows for rounding: A4 is 595.28 × 841.89 points.
        EXPECT_NEAR(sida.width(), a4.width(), 1);
        EXPECT_NEAR(sida.height(), a4.height(), 1);
        // The preview was closed with reject, yet its orientation must have replaced the opposite
        // one stored at the start of this round.
        EXPECT_EQ(installningar->LasBoolesk("Rapport", "Liggande", false), mot == QPageLayout::Landscape);
    }
}

// The study's report: previewed as "Granska" with the program's paper and
// cross-section choice, saved from the preview as PDF under the study's name
// in its folder, and as PDF directly; a cancelled file dialog writes nothing.
TEST_F(RapportUtskriftTest, StudyReportPreviewsAndSavesWithTheProgramsChoices) {
    Utredning u;
    u.namn = "Kv Spårvakten 3";
    u.scenarier = {{"Nuläge", nlohmann::ordered_json::object()}};
    for (const char* namn : {"enkel.skv", "dubbelspar.skv"}) {
        // A new record for each point, given its start values before the file is read, so nothing
        // from the first project can carry over into the second.
        ProjektRec p{};
        StartVarden(p, "2026-01-01 00:00:00");
        ASSERT_EQ(LasProjekt(exempel(namn).toStdString(), p).status, LasResultat::Status::Ok);
        u.punkter.push_back({std::string("Hus ") + namn, {1.5, 4.5}, p});
    }
    UtredningsVal val;
    val.segmentLangd = 2;
    Sammanstallning t;
    std::vector<Helberakning> punkter;
    // The report needs both results: the summary over the whole study and a full calculation for
    // each point. Both are made before they are put into underlag.
    ASSERT_TRUE(BeraknaSammanstallning(u, val, t));
    ASSERT_TRUE(BeraknaPunktrapporter(u, val, punkter));
    // Landscape and no cross-sections are stored so that the checks below can see the program's
    // choices arriving in the report.
    installningar->SkrivBoolesk("Rapport", "Liggande", true);
    installningar->SkrivBoolesk("Rapport", "Tvarsektioner", false);
    // The study itself is not written to disk here. Its path serves to give the suggested PDF
    // name, with .skvu replaced by .pdf, and the folder offered in the file dialog.
    UtredningsrapportUnderlag underlag{u, t, punkter, sokvag("spårvakten.skvu")};
    RapportUtskrift rapport(dok(), dialoger, fonster.get());
    EXPECT_EQ(rapport.UtredningsForslagFil(underlag), sokvag("spårvakten.pdf"));
    const UtredningsrapportUnderlag program = rapport.UtredningsUnderlag(underlag);
    EXPECT_FALSE(program.tvarsektioner);
    EXPECT_EQ(program.riktning, QPageLayout::Landscape);
    EXPECT_EQ(program.version, VersionText());

    const QString fil = sokvag("granskad.pdf");
    bool sett = false;
    int sidor = 0;
    nastaDialog(
        [&](QDialog& d) {
            auto* granska = qobject_cast<QPrintPreviewDialog*>(&d);
            ASSERT_NE(granska, nullptr);
            EXPECT_EQ(granska->windowTitle(), "Granska");
            auto* vy = granska->findChild<QPrintPreviewWidget*>();
            ASSERT_NE(vy, nullptr);
            // The preview builds its pages after it has opened, so the count is read only once
            // there is at least one. It is kept to be compared with the saved file.
            EXPECT_TRUE(QTest::qWaitFor([&] { return vy->pageCount() > 0; }));
            sidor = vy->pageCount();
            dialoger.filer = {fil};
            granska->findChild<QAction*>("Granska_SparaPdf")->trigger();
            granska->reject();
        },
        &sett);
    rapport.GranskaUtredning(underlag);
    ASSERT_TRUE(sett);
    // The summary and each point's report with its heights.
    EXPECT_GE(sidor, 3);
    ASSERT_EQ(dialoger.logg.size(), 1u);
    EXPECT_EQ(dialoger.logg[0].typ, "SparaPdf");
    EXPECT_EQ(dialoger.logg[0].text, QFileInfo(sokvag("spårvakten.skvu")).absolutePath());
    const QSizeF sida = PdfSida(fil);
    EXPECT_NEAR(sida.width(), 842, 1);
    EXPECT_NEAR(sida.height(), 595, 1);
    // Running the tool with -v finds out whether it is installed; if not, the text checks are
    // skipped.
    if (QProcess::execute("pdftotext", {"-v"}) == 0) {
        QProcess text;
        text.start("pdftotext", {"-layout", fil, "-"});
        ASSERT_TRUE(text.waitForFinished());
        const QString utskrift = QString::fromUtf8(text.readAllStandardOutput());
        EXPECT_TRUE(utskrift.startsWith("Sammanställning")) << utskrift.toStdString();
        EXPECT_TRUE(utskrift.contains("Punkt 2: Hus dubbelspar.skv"));
        // pdftotext ends each page with a form feed, so their number is the page count of the
        // file, which must equal that of the preview.
        EXPECT_EQ(utskrift.count('\f'), sidor);
        // Both places of %1 are filled with the count, so this looks for the footer of the last
        // page, such as "Sida 4 av 4".
        EXPECT_TRUE(utskrift.contains(QString("Sida %1 av %1").arg(sidor)));
        // With the cross-sections turned off in the settings their heading must not appear in any
        // point's report.
        EXPECT_FALSE(utskrift.contains("Tvärsektion delsträcka"));
    }

    dialoger.logg.clear();
    dialoger.filer = {""};
    // The return value tells whether a file was written: false after the cancelled dialog, true
    // after the saved one. The log at the end holds the two file dialogs and no error box.
    EXPECT_FALSE(rapport.SparaUtredningPdf(underlag));
    dialoger.filer = {sokvag("direkt.pdf")};
    EXPECT_TRUE(rapport.SparaUtredningPdf(underlag));
    EXPECT_GT(QFileInfo(sokvag("direkt.pdf")).size(), 1000);
    EXPECT_EQ(dialoger.typer(), (QStringList{"SparaPdf", "SparaPdf"}));
}

}  // namespace
