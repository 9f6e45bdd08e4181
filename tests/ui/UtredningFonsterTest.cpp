// The study in the main window: the pane "Punkter" and its commands, the
// choice of scenario above the train table and the cells it marks, the page
// "Sammanställning" after a calculation, the progress window's "Avbryt",
// and the caption.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <cstring>

#include "app/PunktModell.h"
#include "app/SammanstallningModell.h"
#include "app/TagModell.h"
#include "app/Talformat.h"
#include "support/Dialogstyrning.h"
#include "support/HuvudfonsterFixtur.h"
#include "support/Mnemonik.h"
#include "support/Utredningsexempel.h"
#include "ui/BerakningFonster.h"
#include "ui/PunktPanel.h"
#include "ui/ScenarioVal.h"

using namespace skenbrus;
using namespace skenbrus::test;
using Svar = Dialogtjanst::Svar;
using Lage = QAbstractItemModelTester::FailureReportingMode;

namespace {

// Index of the summary tab in the main window's QTabWidget. It has to follow the tab order: the
// summary test checks the tab's text and the current index against it, so a page inserted before
// it shows up there.
constexpr int SidaSammanstallning = 3;

// Drives the real main window by mouse and keyboard and reads the result from both the widgets and
// the document. Dialogs are answered from lists in dialoger that a test fills before the action
// that asks, and dialoger.logg keeps what was asked, in order.
class UtredningFonster : public ::testing::Test, public HuvudfonsterFixtur {
protected:
    void SetUp() override { dok().Starta(); }
    void TearDown() override { stangFonster(); }

    // The window over the example study, read as its start-up argument.
    void visaUtredning(const Utredning& u = ExempelUtredning()) {
        // The study goes through a file on disk, so a test starts from what the program read back,
        // not from the object passed in.
        const auto r = SkrivUtredning(mapp / "studie.skvu", u);
        ASSERT_TRUE(r.ok) << r.meddelande;
        visaFonster(sokvag("studie.skvu"));
        // A fatal assertion in a called function only returns from that function, so the failure
        // has to be tested here before the document and the widgets are used.
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(dok().utredning().punkter.size(), u.punkter.size());
        lista = hitta<QListView>("List_Punkter");
        ASSERT_NE(lista, nullptr);
        // The tester stays alive as a member, so it checks the list model at every insert, move
        // and removal the test causes. With Fatal a broken model stops the run at once.
        punktTester = std::make_unique<QAbstractItemModelTester>(lista->model(), Lage::Fatal);
    }
    void klicka(const char* knapp) {
        auto* b = hitta<QPushButton>(knapp);
        ASSERT_NE(b, nullptr);
        // A click on a disabled button does nothing. Without this check the test would fail later,
        // at an expectation that says nothing about the button; the message names it.
        ASSERT_TRUE(b->isEnabled()) << knapp;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    void klickaRad(int rad) {
        // visualRect answers in viewport coordinates, so the click must go to the viewport and not
        // to the list itself. lista has to be set first.
        const QRect r = lista->visualRect(lista->model()->index(rad, 0));
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, r.center());
    }
    // The names come from the document in study order, not from the list model, so a test can tell
    // a changed study from a changed display.
    QStringList punktNamn() {
        QStringList n;
        for (std::size_t i = 0; i < dok().utredning().punkter.size(); ++i)
            n << QString::fromStdString(PunktNamn(dok().utredning(), i));
        return n;
    }
    // The display text of one train's cell. t counts as the project's arrays do: the cell for
    // RadTagLangd and t = 1 shows TagLangd[1].
    QString tagCell(int rad, int t) {
        const auto* m = tagTabell->modell();
        return m->data(m->Cell(rad, t)).toString();
    }
    // A cell counts as marked when the model returns a background at all; which colour it is does
    // not matter. Unmarked cells must give an invalid QVariant.
    bool tagMarkerad(int rad, int t) {
        const auto* m = tagTabell->modell();
        return m->data(m->Cell(rad, t), Qt::BackgroundRole).isValid();
    }

    // Borrowed from the window and null until visaUtredning or the test itself fetches it.
    QListView* lista = nullptr;
    std::unique_ptr<QAbstractItemModelTester> punktTester;
};

}  // namespace

// The steps build on each other, so their order matters. The number of points goes from 2 to 3
// (new), 4 (from file), 3 (removed directly), 4 (copy), 3 (removed by key) and back to 4 with
// undo.
TEST_F(UtredningFonster, PaneListsThePointsAndItsCommandsReachTheStudy) {
    visaUtredning();
    EXPECT_EQ(hitta<QWidget>("Panel_Punkter")->property("title").toString(), "Punkter");
    ASSERT_EQ(lista->model()->rowCount(), 2);
    EXPECT_EQ(lista->model()->index(0, 0).data().toString(),
              QString::fromUtf8("Hus A, fasad mot spåret — 1,5; 4,5; 10,5 m"));
    EXPECT_EQ(lista->currentIndex().row(), 0);
    EXPECT_EQ(hitta<QLineEdit>("Edit_Utredning")->text(), QString::fromUtf8("Kv Spårvakten 3"));

    // A click shows the point on the pages.
    klickaRad(1);
    EXPECT_EQ(dok().valdPunkt(), 1u);
    EXPECT_EQ(tagCell(TagModell::RadTagLangd, 1), "4000");
    // Choosing a point is not an edit, so the study must still count as unchanged.
    EXPECT_FALSE(dok().dataAndrad());

    // New point: the selection follows it.
    klicka("Button_NyPunkt");
    ASSERT_EQ(dok().utredning().punkter.size(), 3u);
    EXPECT_EQ(dok().valdPunkt(), 2u);
    EXPECT_EQ(lista->currentIndex().row(), 2);

    // A point from a project file, after the selected one.
    dialoger.filer = {exempel("storsta.skv")};
    klicka("Button_HamtaPunkt");
    ASSERT_EQ(dok().utredning().punkter.size(), 4u);
    EXPECT_EQ(dok().valdPunkt(), 3u);
    EXPECT_EQ(lista->currentIndex().row(), 3);
    const ProjektRec storsta = ExempelProjekt("storsta.skv");
    // The whole array of train lengths is compared byte for byte, so one wrong element is enough
    // to fail.
    EXPECT_EQ(std::memcmp(&dok().utredning().punkter[3].projekt.TagLangd, &storsta.TagLangd, sizeof storsta.TagLangd),
              0);
    // Removed through the document, which leaves the dialogs out of it, so that the copy below
    // starts from three points again.
    ASSERT_TRUE(dok().TaBortPunkt(3));

    // A copy of point A: its project and floors.
    klickaRad(0);
    klicka("Button_KopieraPunkt");
    ASSERT_EQ(dok().utredning().punkter.size(), 4u);
    const std::size_t kopia = dok().valdPunkt();
    // The copy's place is taken from the selection. Were it still 0, the comparisons below would
    // hold point A against itself and pass without proving anything.
    ASSERT_NE(kopia, 0u);
    EXPECT_EQ(lista->currentIndex().row(), static_cast<int>(kopia));
    const Punkt& a = dok().utredning().punkter[0];
    const Punkt& k = dok().utredning().punkter[kopia];
    EXPECT_EQ(k.hojder, a.hojder);
    // Comparing the record as raw bytes catches a field the copy leaves out, including fields
    // added later.
    EXPECT_EQ(std::memcmp(&k.projekt, &a.projekt, sizeof a.projekt), 0);

    // Renamed through the input box, F2 in the list as well.
    dialoger.logg.clear();
    dialoger.inmatningar = {QString("Hus C")};
    klicka("Button_BytNamnPunkt");
    ASSERT_EQ(dialoger.typer(), QStringList({"Inmatning"}));
    EXPECT_EQ(dialoger.logg[0].text, "Punktens nya namn:");
    EXPECT_EQ(punktNamn()[static_cast<int>(kopia)], "Hus C");
    EXPECT_TRUE(lista->currentIndex().data().toString().startsWith(QString::fromUtf8("Hus C — ")));
    lista->setFocus();
    dialoger.inmatningar = {QString("Hus D")};
    QTest::keyClick(lista, Qt::Key_F2);
    EXPECT_EQ(punktNamn()[static_cast<int>(kopia)], "Hus D");

    // Removed after the question; No keeps it; undo brings it back.
    const QStringList fore = punktNamn();
    dialoger.logg.clear();
    dialoger.svar = {Svar::Nej};
    klicka("Button_TaBortPunkt");
    EXPECT_EQ(punktNamn(), fore);
    dialoger.svar = {Svar::Ja};
    lista->setFocus();
    QTest::keyClick(lista, Qt::Key_Delete);
    // The button and the Delete key must put the same question, so the log holds two equal
    // entries: the first answered No, the second Yes.
    EXPECT_EQ(dialoger.logg, (std::vector<TestDialogtjanst::Post>{
                                 {"FragaJaNej", "Vill du ta bort punkten Hus D?"},
                                 {"FragaJaNej", "Vill du ta bort punkten Hus D?"}}));
    EXPECT_EQ(punktNamn().size(), 3);
    EXPECT_FALSE(punktNamn().contains("Hus D"));
    EXPECT_EQ(lista->model()->rowCount(), 3);
    fonster->findChild<QAction*>("Meny_Redigera_Angra")->trigger();
    // Comparing the full list shows that undo puts the point back in its old place, and that it
    // takes back only the removal: the earlier rename to "Hus D" remains.
    EXPECT_EQ(punktNamn(), fore);
    EXPECT_EQ(lista->model()->rowCount(), 4);

    // Moved down and back up (Ctrl+Up in the list); the selection goes along.
    klickaRad(0);
    klicka("Button_FlyttaNed");
    EXPECT_EQ(punktNamn()[1], fore[0]);
    EXPECT_EQ(punktNamn()[0], fore[1]);
    EXPECT_EQ(dok().valdPunkt(), 1u);
    EXPECT_EQ(lista->currentIndex().row(), 1);
    lista->setFocus();
    QTest::keyClick(lista, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(punktNamn(), fore);
    EXPECT_EQ(dok().valdPunkt(), 0u);
    // The moved point is first again, and the first row has nowhere to go up.
    EXPECT_FALSE(hitta<QPushButton>("Button_FlyttaUpp")->isEnabled());

    // The study's name, typed into its field.
    auto* namn = hitta<QLineEdit>("Edit_Utredning");
    skrivIn(namn, QString::fromUtf8("Kv Spårvakten 4"));
    QTest::keyClick(namn, Qt::Key_Return);
    EXPECT_EQ(dok().utredning().namn, "Kv Spårvakten 4");
}

TEST_F(UtredningFonster, TheLastPointCannotBeRemoved) {
    // A single project file opens as a study with one point and no scenarios.
    visaFonster(exempel("dubbelspar.skv"));
    ASSERT_FALSE(HasFatalFailure());
    lista = hitta<QListView>("List_Punkter");
    ASSERT_EQ(lista->model()->rowCount(), 1);
    // The text after the dash is the height list, here the one height in the project's
    // MottagarHojd[1].
    EXPECT_TRUE(lista->model()->index(0, 0).data().toString().endsWith(
        QString::fromUtf8(" — ") + HojdListText({dok().projekt().MottagarHojd[1]}) + " m"));
    EXPECT_FALSE(hitta<QPushButton>("Button_TaBortPunkt")->isEnabled());
    EXPECT_FALSE(hitta<QPushButton>("Button_FlyttaUpp")->isEnabled());
    EXPECT_FALSE(hitta<QPushButton>("Button_FlyttaNed")->isEnabled());
    lista->setFocus();
    // The key does not pass through the disabled button, so it needs its own check: no question is
    // asked and the point stays.
    QTest::keyClick(lista, Qt::Key_Delete);
    EXPECT_TRUE(dialoger.logg.empty());
    EXPECT_EQ(dok().utredning().punkter.size(), 1u);

    // Without scenarios the choice shows the points' own traffic only.
    auto* val = hitta<QComboBox>("ComboBox_Scenario");
    ASSERT_EQ(val->count(), 1);
    EXPECT_EQ(val->itemText(0), ScenarioVal::UtanScenarier());
    EXPECT_FALSE(hitta<QPushButton>("Button_BytNamnScenario")->isEnabled());
    EXPECT_FALSE(hitta<QPushButton>("Button_TaBortScenario")->isEnabled());
}

TEST_F(UtredningFonster, TheScenarioMarksTheCellsItChangesAndKeepsThePointsOwnValues) {
    visaUtredning();
    auto* val = hitta<QComboBox>("ComboBox_Scenario");
    ASSERT_EQ(val->count(), 2);
    EXPECT_EQ(val->itemText(0), QString::fromUtf8("Nuläge"));
    EXPECT_EQ(val->itemText(1), QString::fromUtf8("Prognos 2040"));
    EXPECT_EQ(val->currentIndex(), 0);
    EXPECT_EQ(tagCell(TagModell::RadHastighet, 1), "200");
    EXPECT_FALSE(tagMarkerad(TagModell::RadHastighet, 1));

    // Chosen with the keyboard.
    val->setFocus();
    // The key goes through the combo box as a user's would, so the choice has to travel from the
    // widget to the document and on to the train table.
    QTest::keyClick(val, Qt::Key_Down);
    EXPECT_EQ(dok().valtScenario(), 1u);
    EXPECT_EQ(tagCell(TagModell::RadHastighet, 1), "160");
    EXPECT_TRUE(tagMarkerad(TagModell::RadHastighet, 1));
    EXPECT_EQ(tagTabell->modell()->data(tagTabell->modell()->Cell(TagModell::RadHastighet, 1), Qt::ToolTipRole),
              QString::fromUtf8("Ändrad i scenariot Prognos 2040"));
    // The marking is per cell. The scenario changes the speed of train 1 from 200 to 160, so
    // neither train 2's speed nor train 1's length may be marked.
    EXPECT_FALSE(tagMarkerad(TagModell::RadHastighet, 2));
    EXPECT_FALSE(tagMarkerad(TagModell::RadTagLangd, 1));

    // A length typed under the scenario: marked, the point keeps its own.
    tagTabell->GaTill(TagModell::RadTagLangd, 1);
    QTest::keyClick(tagTabell, Qt::Key_F2);
    auto* editor = tagTabell->findChild<QLineEdit*>("HeltalEditor");
    ASSERT_NE(editor, nullptr);
    // With everything selected the typed digits replace the value shown instead of being added to
    // it.
    editor->selectAll();
    QTest::keyClicks(editor, "7000");
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(tagCell(TagModell::RadTagLangd, 1), "7000");
    EXPECT_TRUE(tagMarkerad(TagModell::RadTagLangd, 1));
    // The table shows 7000 while the point's project still holds 6000: the edit belongs to the
    // scenario, not to the point.
    EXPECT_EQ(dok().utredning().punkter[0].projekt.TagLangd[1], 6000);

    val->setFocus();
    QTest::keyClick(val, Qt::Key_Up);
    EXPECT_EQ(dok().valtScenario(), 0u);
    EXPECT_EQ(tagCell(TagModell::RadTagLangd, 1), "6000");
    EXPECT_EQ(tagCell(TagModell::RadHastighet, 1), "200");
    EXPECT_FALSE(tagMarkerad(TagModell::RadTagLangd, 1));

    // New, renamed, removed after the question.
    dialoger.logg.clear();
    dialoger.inmatningar = {QString("Prognos 2050")};
    klicka("Button_NyttScenario");
    ASSERT_EQ(dok().utredning().scenarier.size(), 3u);
    EXPECT_EQ(val->count(), 3);
    EXPECT_EQ(val->itemText(2), QString("Prognos 2050"));
    val->setFocus();
    // End picks the last entry, so the rename and removal below hit the new scenario whether or
    // not creating it also selected it.
    QTest::keyClick(val, Qt::Key_End);
    ASSERT_EQ(dok().valtScenario(), 2u);
    dialoger.inmatningar = {QString("Prognos 2060")};
    klicka("Button_BytNamnScenario");
    EXPECT_EQ(dok().utredning().scenarier[2].namn, "Prognos 2060");
    EXPECT_EQ(val->itemText(2), QString("Prognos 2060"));
    dialoger.svar = {Svar::Ja};
    klicka("Button_TaBortScenario");
    EXPECT_EQ(dok().utredning().scenarier.size(), 2u);
    EXPECT_EQ(val->count(), 2);
    EXPECT_TRUE(dialoger.fragat("Vill du ta bort scenariot Prognos 2060?"));
    // The log was cleared before the new scenario, so these are exactly its input box, the
    // rename's and the question before removal, in that order.
    EXPECT_EQ(dialoger.typer(), QStringList({"Inmatning", "Inmatning", "FragaJaNej"}));
}

TEST_F(UtredningFonster, SummaryPageAfterTheCalculationSortsAndCopies) {
    visaUtredning();
    auto* sidor = fonster->Sidor();
    // The tab is there from the start but hidden; the calculation makes it visible.
    EXPECT_FALSE(sidor->isTabVisible(SidaSammanstallning));
    EXPECT_EQ(sidor->tabText(SidaSammanstallning), QString::fromUtf8("Sammanställning"));
    QTest::mouseClick(hitta<QPushButton>("Button_Berakning"), Qt::LeftButton);
    // If no summary came, the kinds of dialogs shown are printed, since a message from the program
    // may tell why.
    ASSERT_TRUE(dok().sammanstallningSynlig()) << dialoger.typer().join(",").toStdString();
    EXPECT_TRUE(sidor->isTabVisible(SidaSammanstallning));
    dok().VisaSida(Dokument::Sida::Sammanstallning);
    EXPECT_EQ(sidor->currentIndex(), SidaSammanstallning);
    EXPECT_EQ(sidor->currentWidget(), fonster->SammanstallningSida());

    auto* tabell = hitta<QTableView>("Table_Sammanstallning");
    ASSERT_NE(tabell, nullptr);
    EXPECT_TRUE(tabell->isVisible());
    QAbstractItemModelTester tester(tabell->model(), Lage::Fatal);
    const Sammanstallning& s = dok().sammanstallning();
    // One row per point and height: three for the first point (1,5, 4,5 and 10,5) and one for the
    // second, which is s.rader[3] below.
    ASSERT_EQ(tabell->model()->rowCount(), 4);
    ASSERT_EQ(tabell->model()->columnCount(), static_cast<int>(s.rubriker().size()));
    // Reads a column through the view's model, so the rows come in the order shown, sorting
    // included.
    auto kolumn = [&](int k) {
        QStringList t;
        for (int r = 0; r < tabell->model()->rowCount(); ++r) t << tabell->model()->index(r, k).data().toString();
        return t;
    };
    // The study's order until a heading is clicked.
    EXPECT_EQ(kolumn(1), QStringList({"1,5", "4,5", "10,5", QString::fromStdString(HojdText(s.rader[3].hojd, ','))}));

    // A click on "Mottagarhöjd (m)" sorts the heights as numbers, a second
    // click the other way.
    auto* rubrik = tabell->horizontalHeader();
    auto klickaRubrik = [&](int k) {
        // The middle of the section, in viewport coordinates. Near its edges a press would take
        // hold of the resize handle instead of sorting.
        const int x = rubrik->sectionViewportPosition(k) + rubrik->sectionSize(k) / 2;
        QTest::mouseClick(rubrik->viewport(), Qt::LeftButton, {}, QPoint(x, rubrik->height() / 2));
    };
    klickaRubrik(1);
    // Sorted as text "10,5" would land before "4,5"; being last shows that the numbers are
    // compared.
    EXPECT_EQ(kolumn(1).last(), "10,5");
    EXPECT_EQ(rubrik->sortIndicatorSection(), 1);
    klickaRubrik(1);
    EXPECT_EQ(kolumn(1).first(), "10,5");
    // A level column as numbers too.
    klickaRubrik(2);
    // Neighbouring rows are compared with "less or equal", so equal levels are allowed. A first
    // click on another column starts in ascending order.
    for (int r = 1; r < tabell->model()->rowCount(); ++r)
        EXPECT_LE(tabell->model()->index(r - 1, 2).data().toString().toInt(),
                  tabell->model()->index(r, 2).data().toString().toInt());

    // "Kopiera" and Ctrl+C give the table as tab-separated text.
    const QString text = QString::fromStdString(s.Text(DecimalTecken()));
    ASSERT_TRUE(text.startsWith("Punkt\t"));
    QGuiApplication::clipboard()->clear();
    klicka("Button_KopieraSammanstallning");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), text);
    // Cleared again, or the text left by the button would let the Ctrl+C check pass without the
    // key doing anything.
    QGuiApplication::clipboard()->clear();
    tabell->setFocus();
    QTest::keyClick(tabell, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), text);

    // The options of the point are not shown on this page; one letter per
    // control on every page.
    EXPECT_FALSE(hitta<QWidget>("CheckBox_Korrektion")->isVisible());
    // Each visible page is made current before the check, so that its controls are the ones on
    // screen. Hidden tabs are skipped.
    for (int sida = 0; sida < sidor->count(); ++sida) {
        if (!sidor->isTabVisible(sida)) continue;
        sidor->setCurrentIndex(sida);
        EXPECT_EQ(mnemonikKrockar(fonster.get()), QStringList()) << "page " << sida;
    }
}

TEST_F(UtredningFonster, TheSummaryPageSavesTheStudysReport) {
    visaUtredning();
    QTest::mouseClick(hitta<QPushButton>("Button_Berakning"), Qt::LeftButton);
    ASSERT_TRUE(dok().sammanstallningSynlig());
    dok().VisaSida(Dokument::Sida::Sammanstallning);
    const QString fil = sokvag("utredning.pdf");
    dialoger.filer = {fil};
    klicka("Button_SparaPdfUtredning");
    EXPECT_EQ(dialoger.typer().last(), "SparaPdf");
    ASSERT_TRUE(QFileInfo(fil).size() > 0);
    // execute returns a negative value when the program cannot be started. Without pdftotext the
    // test then rests on the file not being empty.
    if (QProcess::execute("pdftotext", {"-v"}) == 0) {
        QProcess text;
        text.start("pdftotext", {"-layout", fil, "-"});
        ASSERT_TRUE(text.waitForFinished());
        const QString utskrift = QString::fromUtf8(text.readAllStandardOutput());
        EXPECT_TRUE(utskrift.startsWith(QString::fromUtf8("Sammanställning"))) << utskrift.toStdString();
        // The report numbers the points from 1, so index 0 is looked for as "Punkt 1: " followed
        // by its name.
        for (std::size_t i = 0; i < dok().utredning().punkter.size(); ++i)
            EXPECT_TRUE(utskrift.contains(QString("Punkt %1: ").arg(i + 1) +
                                          QString::fromStdString(PunktNamn(dok().utredning(), i))));
    }
}

TEST_F(UtredningFonster, AvbrytInTheProgressWindowStopsTheStudysCalculation) {
    Utredning u = ExempelUtredning();
    // Enough calculations that some are still to come after the first.
    for (int i = 0; i < 4; ++i) {
        // A copy of the first point with its own name, "Hus 3" to "Hus 6", which makes six points
        // in all.
        Punkt p = u.punkter[0];
        p.namn = "Hus " + std::to_string(i + 3);
        u.punkter.push_back(p);
    }
    visaUtredning(u);

    // Once the button shows, the user presses it while the calculation runs.
    bool tryckt = false;
    bool modal = false;
    QString visat;
    QTimer bevakning;
    // With interval 0 the timer fires whenever events are processed. The click that starts the
    // calculation returns only when it has ended, so this handler is the test's way in while it
    // runs.
    bevakning.setInterval(0);
    QObject::connect(&bevakning, &QTimer::timeout, [&] {
        auto* f = fonster->findChild<BerakningFonster*>();
        auto* knapp = f ? f->findChild<QPushButton*>("Button_Avbryt") : nullptr;
        if (tryckt || !knapp || !knapp->isVisible() || !knapp->isEnabled()) return;
        // Set before the click: the timer may fire again while the click is handled, and the
        // button is to be pressed once.
        tryckt = true;
        // Modality and label text are read before the press, because the window is hidden once the
        // calculation has stopped.
        modal = QApplication::activeModalWidget() == f;
        visat = f->findChild<QLabel*>("Label_Utredning")->text();
        QTest::mouseClick(knapp, Qt::LeftButton);
    });
    bevakning.start();
    QTest::mouseClick(hitta<QPushButton>("Button_Berakning"), Qt::LeftButton);
    bevakning.stop();

    // If the button was never pressed, the checks below would be judging a calculation that simply
    // ran to its end.
    ASSERT_TRUE(tryckt);
    EXPECT_TRUE(modal);
    EXPECT_TRUE(visat.startsWith("Punkt ")) << visat.toStdString();
    EXPECT_FALSE(dok().sammanstallningSynlig());
    EXPECT_FALSE(fonster->Sidor()->isTabVisible(SidaSammanstallning));
    // The progress window remains a child of the main window after the stop, only hidden, so its
    // last percentage can still be read. Below 100 means it stopped on the way.
    auto* f = fonster->findChild<BerakningFonster*>();
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->isVisible());
    EXPECT_LT(f->Procent(), 100);
    EXPECT_EQ(fonster->StatusText(), QString::fromUtf8("Beräkningen av utredningen avbröts."));

    // The next calculation runs to its end.
    fonster->Berakna();
    EXPECT_TRUE(dok().sammanstallningSynlig());
    EXPECT_FALSE(f->isModal());
}

TEST_F(UtredningFonster, TheCaptionNamesTheStudyAndItsFile) {
    visaUtredning();
    const QString rubrik = fonster->windowTitle();
    EXPECT_TRUE(rubrik.contains(QString::fromUtf8("Kv Spårvakten 3"))) << rubrik.toStdString();
    EXPECT_TRUE(rubrik.contains("studie.skvu")) << rubrik.toStdString();
}
