#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWindow>
#include <functional>
#include <set>

#include "support/Dialogstyrning.h"
#include "support/DokumentFixtur.h"
#include "support/HuvudfonsterFixtur.h"
#include "app/Version.h"
#include "ui/FasadAvstDialog.h"
#include "ui/HjalpBegaran.h"
#include "ui/HjalpFonster.h"
#include "ui/HjalpKontext.h"
#include "ui/Huvudfonster.h"
#include "ui/InnenivaDialog.h"

using namespace skenbrus;
using namespace skenbrus::test;
using Svar = Dialogtjanst::Svar;

namespace {

class HuvudfonsterTest : public ::testing::Test, public HuvudfonsterFixtur {
protected:
    void SetUp() override {
        dok().Starta();
        skapaFonster();
    }
    // Whatever the test left, the window goes without a question.
    void TearDown() override { stangFonster(); }

    void visa(const QString& argument = {}) { visaFonster(argument); }
};

}  // namespace

TEST_F(HuvudfonsterTest, StartsWithTheProjectArgument) {
    const QString fil = exempel("dubbelspar.skv");
    const QString fore = QDir::currentPath();
    visa(fil);
    EXPECT_EQ(dok().aktuellFil(), QFileInfo(fil).absoluteFilePath());
    EXPECT_TRUE(fonster->windowHandle()->title().contains("[dubbelspar.skv]"));
    EXPECT_FALSE(fonster->isWindowModified());
    EXPECT_EQ(fonster->Sidor()->currentIndex(), 0);
    EXPECT_TRUE(hitta<QPushButton>("Button_Berakning")->isEnabled());
    EXPECT_FALSE(fonster->Sidor()->isTabVisible(2));
    auto* info = hitta<QTableWidget>("StringGrid_Info");
    EXPECT_EQ(info->item(0, 1)->text(), dok().InfoText(0));
    EXPECT_TRUE(info->selectedItems().isEmpty());
    QDir::setCurrent(fore);
}

// The caption the window system shows: the "*" of a changed project right
// after the file name, and nothing else of the caption changed.
TEST_F(HuvudfonsterTest, TheChangedMarkStandsAfterTheFileName) {
    visa();
    auto visad = [&] { return fonster->windowHandle()->title(); };
    const QString v = VersionText();
    EXPECT_EQ(visad(), "Skenbrus - [] - " + v);
    dok().SattInfoText(0, "x");
    EXPECT_EQ(visad(), "Skenbrus - [*] - " + v);

    // A name may hold "[*]" itself: it shows as it is.
    for (const std::string namn : {"dubbelspar.skv", "a[*]b.skv"}) {
        SCOPED_TRACE(namn);
        const QString fil = exempel("dubbelspar.skv");
        const QString kopia = sokvag(namn);
        if (kopia != fil) QFile::copy(fil, kopia);
        dialoger.svar = {Svar::Nej};
        ASSERT_TRUE(dok().HamtaFil(kopia));
        const QString fore = "Skenbrus  " + QDir::toNativeSeparators(QFileInfo(kopia).absolutePath()) +
                             QDir::separator() + " - [" + QString::fromStdString(namn);
        EXPECT_EQ(visad(), fore + "] - " + v);
        EXPECT_EQ(dok().rubrik(), fore + "] - " + v);
        dok().SattInfoText(0, "y");
        EXPECT_EQ(visad(), fore + "*] - " + v);
        dok().angra().undo();
        EXPECT_EQ(visad(), fore + "] - " + v);
        dok().angra().redo();
    }
}

TEST_F(HuvudfonsterTest, TypingInTheInformationGridWritesEachKeystroke) {
    visa();
    auto* info = hitta<QTableWidget>("StringGrid_Info");
    info->setFocus();
    info->setCurrentCell(0, 1);
    EXPECT_EQ(fonster->StatusText(), "Objektnamn");
    QTest::keyClick(info, Qt::Key_F2);
    auto* editor = info->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "Bro");
    EXPECT_EQ(dok().InfoText(0), "Bro");
    EXPECT_TRUE(fonster->isWindowModified());
    QTest::keyClicks(editor, QString(50, 'x'));
    EXPECT_EQ(p().Objekt.langd, 39);
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::qWait(10);
    EXPECT_EQ(info->item(0, 1)->text(), dok().InfoText(0));
}

TEST_F(HuvudfonsterTest, ACharacterTheFileCannotHoldIsRefusedInTheGrid) {
    visa();
    auto* info = hitta<QTableWidget>("StringGrid_Info");
    info->setFocus();
    info->setCurrentCell(0, 1);
    QTest::keyClick(info, Qt::Key_F2);
    auto* editor = info->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "Bro");
    QTest::keyClick(editor, Qt::Key_Left);
    dialoger.logg.clear();
    // "Ł" typed between "Br" and "o": refused, the text and the cursor as before.
    QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_unknown, QString::fromUtf8("Ł"), Qt::NoModifier);
    EXPECT_EQ(dialoger.logg, (std::vector<TestDialogtjanst::Post>{
                                 {"Fel", QString::fromUtf8("Tecknet Ł kan inte sparas i projektfilen.")}}));
    EXPECT_EQ(editor->text(), "Bro");
    EXPECT_EQ(editor->cursorPosition(), 2);
    EXPECT_EQ(dok().InfoText(0), "Bro");
    QTest::keyClicks(editor, "d");
    EXPECT_EQ(dok().InfoText(0), "Brdo");
}

TEST_F(HuvudfonsterTest, OptionBoxes) {
    visa();
    auto* korr = hitta<QCheckBox>("CheckBox_Korrektion");
    // The right mouse button shows the dialog and leaves the tick alone.
    bool sett = false;
    medModal([&](QWidget* w) {
        sett = qobject_cast<FasadAvstDialog*>(w) != nullptr;
        auto* falt = w->findChild<QLineEdit*>();
        ASSERT_NE(falt, nullptr);
        falt->selectAll();
        QTest::keyClicks(falt, "2,5");
        QTest::keyClick(falt, Qt::Key_Return);
    });
    QTest::mouseClick(korr, Qt::RightButton, {}, QPoint(6, korr->height() / 2));
    EXPECT_TRUE(sett);
    EXPECT_FALSE(korr->isChecked());
    EXPECT_EQ(p().FasadKorrektion, 0);
    EXPECT_FLOAT_EQ(p().FasadAvstand, 2.5f);
    EXPECT_TRUE(dok().dataAndrad());

    // A tick by the user sets the flag and opens the dialog.
    sett = false;
    medModal([&](QWidget* w) {
        sett = qobject_cast<FasadAvstDialog*>(w) != nullptr;
        QTest::keyClick(w->findChild<QLineEdit*>(), Qt::Key_Return);
    });
    QTest::mouseClick(korr, Qt::LeftButton, {}, QPoint(6, korr->height() / 2));
    EXPECT_TRUE(sett);
    EXPECT_TRUE(korr->isChecked());
    EXPECT_EQ(p().FasadKorrektion, 1);

    auto* inne = hitta<QCheckBox>("CheckBox_Inneniva");
    sett = false;
    medModal([&](QWidget* w) {
        sett = qobject_cast<InnenivaDialog*>(w) != nullptr;
        static_cast<QDialog*>(w)->accept();
    });
    QTest::mouseClick(inne, Qt::LeftButton, {}, QPoint(6, inne->height() / 2));
    EXPECT_TRUE(sett);
    EXPECT_EQ(p().InnenivaVald, 1);
}

TEST_F(HuvudfonsterTest, CalculationShowsTheResultPageAndAnEditHidesIt) {
    visa(exempel("dubbelspar.skv"));
    auto* knapp = hitta<QPushButton>("Button_Berakning");
    ASSERT_TRUE(knapp->isEnabled());
    QTest::mouseClick(knapp, Qt::LeftButton);
    ASSERT_TRUE(dok().resultatSynligt());
    EXPECT_TRUE(fonster->Sidor()->isTabVisible(2));
    EXPECT_EQ(fonster->Sidor()->currentIndex(), 2);
    EXPECT_FALSE(knapp->isEnabled());
    EXPECT_FALSE(hitta<QCheckBox>("CheckBox_Korrektion")->isVisible());
    EXPECT_FALSE(hitta<QLineEdit>("Edit_Height")->isVisible());
    EXPECT_EQ(fonster->AktuellHjalpKontext(), 80);

    auto* res = hitta<QTableView>("OvcTable_Res");
    QAbstractItemModelTester tester(res->model());
    EXPECT_EQ(res->model()->columnCount(), 4) << "two tracks show the simultaneous column";
    EXPECT_EQ(res->model()->data(res->model()->index(0, 1)).toString(),
              QString::number(dok().tillstand().ResEkv));
    EXPECT_EQ(hitta<QTableView>("OvcTable_DelRes")->model()->columnCount(), 4);
    EXPECT_GT(res->width(), 0);

    // Back to the train page, the receiver height changes: the results go.
    fonster->Sidor()->setCurrentIndex(0);
    auto* hojd = hitta<QLineEdit>("Edit_Height");
    ASSERT_TRUE(hojd->isVisible());
    hojd->setFocus();
    hojd->selectAll();
    QTest::keyClicks(hojd, "3");
    EXPECT_FALSE(fonster->Sidor()->isTabVisible(2));
    EXPECT_TRUE(knapp->isEnabled());
    EXPECT_EQ(p().MottagarHojd[8], 3.0f);
    EXPECT_TRUE(fonster->isWindowModified());
}

// After a calculation started with the mouse the focus is on the results:
// the next arrow keys move in the result table and change no setting.
TEST_F(HuvudfonsterTest, AfterACalculationTheFocusIsOnTheResults) {
    visaFonster(exempel("dubbelspar.skv"), true);
    ASSERT_FALSE(HasFatalFailure());
    auto* segment = hitta<QSpinBox>("SpinEdit1");
    const int steg = segment->value();
    const int lagrat = installningar->LasHeltal("Skenbrus", "Segment", -1);
    auto* knapp = hitta<QPushButton>("Button_Berakning");
    for (int gang = 0; gang < 2; ++gang) {
        SCOPED_TRACE(gang);
        QTest::mouseClick(knapp, Qt::LeftButton);
        ASSERT_TRUE(dok().resultatSynligt());
        QTRY_VERIFY(fonster->isActiveWindow());
        EXPECT_EQ(QApplication::focusWidget(), hitta<QTableView>("OvcTable_Res"));
        for (const Qt::Key tangent : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Down, Qt::Key_Left, Qt::Key_PageUp})
            QTest::keyClick(QApplication::focusWidget(), tangent);
        EXPECT_TRUE(dok().resultatSynligt());
        EXPECT_EQ(fonster->Sidor()->currentIndex(), 2);
        EXPECT_EQ(segment->value(), steg);
        EXPECT_EQ(installningar->LasHeltal("Skenbrus", "Segment", -1), lagrat);
        // An edit hides the results; the next calculation again ends on them.
        dok().Andra("Test", [](ProjektRec& q) { q.Hastighet[1] += 1; });
        ASSERT_FALSE(dok().resultatSynligt());
    }
}

// The status line follows the focus and the project as it is now: a reason
// the calculation cannot run goes when an undo removes it, and a table's text
// does not push in while another control is being edited.
TEST_F(HuvudfonsterTest, StatusLineFollowsTheProjectThroughUndoAndRedo) {
    visaFonster(exempel("dubbelspar.skv"), true);
    ASSERT_FALSE(HasFatalFailure());
    const int tag = p().AntalTag;
    const QString saknas = QString("Beräkningen kan inte göras. Tåg %1 saknar värde: ").arg(tag + 1);
    auto status = [&] { return fonster->StatusText(); };

    // A train added through the table's counter, with nothing filled in.
    tagTabell->GaTill(1, 1);
    EXPECT_EQ(status(), "Tåglängd (m/dygn)");
    dok().Andra("Lägg till tåg", [](ProjektRec& q) { q.AntalTag += 1; });
    EXPECT_TRUE(status().startsWith(saknas)) << status().toStdString();
    dok().angra().undo();
    ASSERT_EQ(p().AntalTag, tag);
    ASSERT_TRUE(dok().komplett());
    // The train table has the focus: its own text again.
    EXPECT_EQ(status(), "Tåglängd (m/dygn)");
    dok().angra().redo();
    EXPECT_TRUE(status().startsWith(saknas)) << status().toStdString();
    dok().angra().undo();

    // The same with the focus on a control without a text of its own.
    hitta<QSpinBox>("SpinEdit1")->setFocus();
    EXPECT_EQ(status(), "");
    dok().angra().redo();
    EXPECT_TRUE(status().startsWith(saknas));
    dok().angra().undo();
    EXPECT_EQ(status(), "");

    // "Objekt" edited while the train table's cell stands in an added train:
    // undoing the train moves that cell, and the table's text does not push
    // in; a redo that makes the project incomplete again says so.
    dok().Andra("Lägg till tåg", [](ProjektRec& q) { q.AntalTag += 1; });
    tagTabell->GaTill(2, tag + 1);
    auto* info = hitta<QTableWidget>("StringGrid_Info");
    info->setFocus();
    info->setCurrentCell(0, 1);
    QTest::keyClick(info, Qt::Key_F2);
    auto* editor = info->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    for (const char* tangent : {"B", "r", "o"}) {
        QTest::keyClicks(editor, tangent);
        EXPECT_EQ(status(), "Objektnamn");
    }
    dok().angra().undo();
    EXPECT_EQ(status(), "Objektnamn");
    dok().angra().undo();
    ASSERT_EQ(p().AntalTag, tag);
    EXPECT_EQ(status(), "Objektnamn");
    dok().angra().redo();
    EXPECT_TRUE(status().startsWith(saknas));
    dok().angra().undo();
    EXPECT_EQ(status(), "Objektnamn");
}

// F1 on the receiver height opens its own topic (not the cross-section's),
// and the receiver heights, the page set-up, the preview and the exports
// have topics of their own, reached from their controls.
TEST_F(HuvudfonsterTest, F1FromTheHeightsThePageSetUpAndTheExports) {
    visaFonster(exempel("dubbelspar.skv"), true);
    ASSERT_FALSE(HasFatalFailure());
    auto visad = [&] {
        HjalpFonster* h = fonster->hjalp().fonster();
        const int k = h ? h->AktuellKontext() : -1;
        if (h) h->close();
        // The help window took the activation; the main window gets it back.
        fonster->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(fonster.get()));
        return k;
    };
    auto* hojd = hitta<QLineEdit>("Edit_Height");
    hojd->setFocus();
    QTest::keyClick(hojd, Qt::Key_F1);
    EXPECT_EQ(visad(), 111);

    // In a modal window: F1 on each control that takes the focus.
    auto iDialogen = [&](const std::function<void()>& oppna) {
        std::set<int> sedda;
        nastaDialog([&](QDialog& d) {
            for (QWidget* w : d.findChildren<QWidget*>()) {
                if (!w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus)) continue;
                w->setFocus();
                QTest::keyClick(w, Qt::Key_F1);
                sedda.insert(visad());
            }
            d.reject();
        });
        oppna();
        return sedda;
    };
    EXPECT_EQ(iDialogen([&] { hitta<QPushButton>("Button_FlerHojder")->click(); }), std::set<int>{113});
    EXPECT_EQ(iDialogen([&] { fonster->findChild<QAction*>("Meny_Resultat_Utskrift_Utskriftsformat")->trigger(); }),
              std::set<int>{81});

    QTest::mouseClick(hitta<QPushButton>("Button_Berakning"), Qt::LeftButton);
    ASSERT_TRUE(dok().resultatSynligt());
    QTRY_VERIFY(fonster->isActiveWindow());  // after the progress window
    for (const char* namn : {"Button_ExportResultat", "Button_ExportTag", "Button_ExportStracka"}) {
        SCOPED_TRACE(namn);
        auto* b = hitta<QPushButton>(namn);
        b->setFocus();
        QTest::keyClick(b, Qt::Key_F1);
        EXPECT_EQ(visad(), 82);
    }
    EXPECT_EQ(iDialogen([&] { hitta<QPushButton>("Button_Granska")->click(); }), std::set<int>{81});
}

TEST_F(HuvudfonsterTest, CloseAsksAndCancelKeepsTheWindow) {
    visa();
    hitta<QTableWidget>("StringGrid_Info");
    dok().SattInfoText(0, "x");
    dialoger.svar = {Svar::Avbryt};
    EXPECT_FALSE(fonster->close());
    EXPECT_TRUE(fonster->isVisible());
    dialoger.svar = {Svar::Nej};
    fonster->findChild<QAction*>("Meny_Arkiv_Avsluta")->trigger();
    EXPECT_FALSE(fonster->isVisible());
    EXPECT_EQ(dialoger.typer(), QStringList({"Fraga", "Fraga"}));
}

TEST_F(HuvudfonsterTest, MenusShortcutsAndHelp) {
    visa();
    // Ctrl+H opens the open dialog; Ctrl+S on a new project asks for a name.
    dialoger.filer = {"", ""};
    QTest::keyClick(fonster.get(), Qt::Key_H, Qt::ControlModifier);
    QTest::keyClick(fonster.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(dialoger.typer(), QStringList({"OppnaProjekt", "SparaProjekt"}));

    // The print items stay disabled until the report exists.
    EXPECT_FALSE(fonster->findChild<QMenu*>("Meny_Resultat_Utskrift")->isEnabled());

    // F1 shows the topic of the focused control.
    auto* spinner = hitta<QSpinBox>("SpinEdit1");
    spinner->setFocus();
    QTest::keyClick(spinner, Qt::Key_F1);
    ASSERT_NE(fonster->hjalp().fonster(), nullptr);
    EXPECT_EQ(fonster->hjalp().fonster()->AktuellKontext(), 112);
    EXPECT_TRUE(fonster->hjalp().fonster()->AktuellAdress().endsWith("dokumentation.chm::/H00112.htm"));
    fonster->findChild<QAction*>("Meny_Hjalp_Innehall")->trigger();
    EXPECT_EQ(fonster->hjalp().fonster()->AktuellKontext(), 0);
    fonster->hjalp().fonster()->close();

    // F1 in a modal dialog shows the dialog's topic.
    int kontext = -1;
    medModal([&](QWidget* w) {
        auto* falt = w->findChild<QLineEdit*>();
        falt->setFocus();
        QTest::keyClick(falt, Qt::Key_F1);
        if (auto* h = fonster->hjalp().fonster()) kontext = h->AktuellKontext();
        falt->selectAll();
        QTest::keyClicks(falt, "5");
        QTest::keyClick(falt, Qt::Key_Return);
    });
    auto* korr = hitta<QCheckBox>("CheckBox_Korrektion");
    QTest::mouseClick(korr, Qt::RightButton, {}, QPoint(6, korr->height() / 2));
    EXPECT_EQ(kontext, 201);
}

TEST_F(HuvudfonsterTest, ADroppedProjectOpensThroughTheSaveQuestion) {
    visa();
    dok().SattInfoText(0, "osparat");
    const QString fil = exempel("enkel.skv");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(fil)});
    QDragEnterEvent in(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(fonster.get(), &in);
    EXPECT_TRUE(in.isAccepted());
    QDropEvent slapp(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    dialoger.svar = {Svar::Nej};
    QApplication::sendEvent(fonster.get(), &slapp);
    QTest::qWait(10);
    EXPECT_EQ(dok().aktuellFil(), QFileInfo(fil).absoluteFilePath());
    EXPECT_TRUE(dialoger.fragat("Vill du spara ändringar?"));
}

// With SKENBRUS_BILDER naming a folder, the main window is saved there as
// PNG pictures (empty project, results, two font sizes) for a look by eye;
// in every run the texts of the window must fit their controls.
TEST_F(HuvudfonsterTest, NothingIsClippedAtTwoFontSizes) {
    const QString bildmapp = qEnvironmentVariable("SKENBRUS_BILDER");
    const QFont standard = QApplication::font();
    for (int punkter : {standard.pointSize(), 14}) {
        QFont f = standard;
        f.setPointSize(punkter);
        QApplication::setFont(f);
        stangFonster();
        visa(exempel("dubbelspar.skv"));
        dok().KorKomplett();  // the second round starts without results too
        fonster->adjustSize();
        auto spara = [&](const QString& namn) {
            if (!bildmapp.isEmpty())
                fonster->grab().save(bildmapp + "/" + namn + "-" + QString::number(punkter) + ".png");
        };
        spara("huvud-tag");
        for (auto* knapp : fonster->findChildren<QAbstractButton*>()) {
            if (!knapp->isVisible()) continue;
            EXPECT_GE(knapp->width(), knapp->minimumSizeHint().width()) << knapp->text().toStdString();
        }
        QTest::mouseClick(hitta<QPushButton>("Button_Berakning"), Qt::LeftButton);
        ASSERT_TRUE(dok().resultatSynligt());
        spara("huvud-resultat");
        for (auto* v : fonster->findChildren<QTableView*>()) {
            if (!v->isVisible()) continue;
            for (int c = 0; c < v->model()->columnCount(); ++c)
                for (int r = 0; r < v->model()->rowCount(); ++r) {
                    const QString text = v->model()->data(v->model()->index(r, c)).toString();
                    EXPECT_LE(v->fontMetrics().horizontalAdvance(text), v->columnWidth(c))
                        << v->objectName().toStdString() << " " << text.toStdString();
                }
        }
    }
    QApplication::setFont(standard);
}
