// Several receiver heights from the desktop program: the dialog
// "Mottagarhöjder", the list kept in the settings, the calculation over the
// list against single calculations at each height, the table and the plot of
// the result page, the export lines and the report section.
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <cstring>
#include <gtest/gtest.h>

#include "app/HojdModell.h"
#include "report/Hojddiagram.h"
#include "app/Talformat.h"
#include "engine/Bedomning.h"
#include "engine/Export.h"
#include "report/Rapport.h"
#include "support/Dialogstyrning.h"
#include "support/DokumentFixtur.h"
#include "ui/Huvudfonster.h"
#include "ui/RapportUtskrift.h"

using namespace skenbrus;
using namespace skenbrus::test;
using Svar = Dialogtjanst::Svar;

namespace {

template <typename T>
bool bitLika(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The numeric results of two runs, to the last bit.
bool lika(const BerakningsTillstand& a, const BerakningsTillstand& b) {
    const float fa[] = {a.ResEkv, a.ResMax, a.ResMaxSamv, a.ResEkv2, a.ResMax2, a.ResMaxSamv2,
                        a.ResEkv3, a.ResMax3, a.ResMaxSamv3};
    const float fb[] = {b.ResEkv, b.ResMax, b.ResMaxSamv, b.ResEkv2, b.ResMax2, b.ResMaxSamv2,
                        b.ResEkv3, b.ResMax3, b.ResMaxSamv3};
    return bitLika(fa, fb) && bitLika(a.DelResEkv, b.DelResEkv) && bitLika(a.DelResMax, b.DelResMax) &&
           bitLika(a.DelResMaxHel, b.DelResMaxHel) && bitLika(a.SparResEkv, b.SparResEkv) &&
           bitLika(a.SparResMax, b.SparResMax) && bitLika(a.SparResMaxStracka, b.SparResMaxStracka) &&
           bitLika(a.SparResMaxVinkel, b.SparResMaxVinkel) && bitLika(a.FasadKorr, b.FasadKorr) &&
           a.ResText2 == b.ResText2 && a.ResText3 == b.ResText3 && a.BerakningsFel == b.BerakningsFel &&
           a.TagLangreAnSpar == b.TagLangreAnSpar;
}

std::vector<double> vaningar(int n) {
    std::vector<double> h;
    for (int k = 0; k < n; ++k) h.push_back(1.5 + 3.0 * k);
    return h;
}

class MottagarhojderTest : public ::testing::Test, public DokumentFixtur {
protected:
    void SetUp() override {
        dok().Starta();
        fonster = std::make_unique<Huvudfonster>(dok(), dialoger);
        fonster->SattArgument(exempel("storsta.skv"));
        fonster->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fonster.get()));
        QTest::qWait(10);
    }
    void TearDown() override {
        if (dok().dataAndrad()) dialoger.svar = {Svar::Nej};
        fonster->close();
        fonster.reset();
    }
    void berakna() {
        QTest::mouseClick(barn<QPushButton>(*fonster, "Button_Berakning"), Qt::LeftButton);
        ASSERT_TRUE(dok().resultatSynligt()) << dialoger.typer().join(",").toStdString();
        dialoger.logg.clear();
    }
    // Opens "Fler höjder...", lets gor work the dialog.
    void iDialogen(const std::function<void(QDialog&)>& gor) {
        bool kord = false;
        nastaDialog(gor, &kord);
        QTest::mouseClick(barn<QPushButton>(*fonster, "Button_FlerHojder"), Qt::LeftButton);
        EXPECT_TRUE(kord);
    }
    std::unique_ptr<Huvudfonster> fonster;
};

TEST_F(MottagarhojderTest, DialogTakesATypedListOrStoreysAndRefusesHeightsOutsideTheRange) {
    // A typed list with decimal commas.
    iDialogen([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Mottagarhöjder");
        skrivIn(barn<QLineEdit>(d, "Edit_Hojder"), "1,5; 4,5; 7,5");
        QTest::mouseClick(barn<QPushButton>(d, "Button_OK"), Qt::LeftButton);
    });
    EXPECT_EQ(dok().mottagarHojder(), (std::vector<double>{1.5, 4.5, 7.5}));
    EXPECT_EQ(barn<QLabel>(*fonster, "Label_Hojdlista")->text(), "3 höjder");

    // Generated from the first height, the storey height and the count.
    iDialogen([&](QDialog& d) {
        EXPECT_EQ(barn<QLineEdit>(d, "Edit_Hojder")->text(), HojdListText({1.5, 4.5, 7.5}));
        skrivIn(barn<QLineEdit>(d, "Edit_ForstaHojd"), "1,5");
        skrivIn(barn<QLineEdit>(d, "Edit_Vaningshojd"), "3");
        barn<QSpinBox>(d, "Spin_AntalVaningar")->setValue(20);
        QTest::mouseClick(barn<QPushButton>(d, "Button_Generera"), Qt::LeftButton);
        EXPECT_EQ(barn<QLineEdit>(d, "Edit_Hojder")->text(), HojdListText(vaningar(20)));
        QTest::mouseClick(barn<QPushButton>(d, "Button_OK"), Qt::LeftButton);
    });
    EXPECT_EQ(dok().mottagarHojder(), vaningar(20));

    // Wrong lists keep the dialog open with a message; Avbryt keeps the list.
    struct Fall {
        const char* text;
        const char* borjan;
    } fall[] = {{"1,5; 4000", "Mottagarens höjd över marken (m) måste vara mellan 0,1 och 1000."},
                {"0", "Mottagarens höjd över marken (m) måste vara mellan 0,1 och 1000."},
                {"1,5; abc", "Höjderna ska vara tal i meter"},
                {"1,5;;3", "Höjderna ska vara tal i meter"}};
    for (const Fall& f : fall) {
        SCOPED_TRACE(f.text);
        dialoger.logg.clear();
        iDialogen([&](QDialog& d) {
            skrivIn(barn<QLineEdit>(d, "Edit_Hojder"), QString::fromUtf8(f.text));
            QTest::mouseClick(barn<QPushButton>(d, "Button_OK"), Qt::LeftButton);
            EXPECT_TRUE(d.isVisible());
            QTest::mouseClick(barn<QPushButton>(d, "Button_Avbryt"), Qt::LeftButton);
        });
        ASSERT_EQ(dialoger.logg.size(), 1u);
        EXPECT_EQ(dialoger.logg[0].typ, "Fel");
        EXPECT_TRUE(dialoger.logg[0].text.startsWith(QString::fromUtf8(f.borjan))) << dialoger.logg[0].text.toStdString();
    }
    // Storeys reaching past the range are refused the same way.
    dialoger.logg.clear();
    iDialogen([&](QDialog& d) {
        skrivIn(barn<QLineEdit>(d, "Edit_ForstaHojd"), "900");
        skrivIn(barn<QLineEdit>(d, "Edit_Vaningshojd"), "50");
        barn<QSpinBox>(d, "Spin_AntalVaningar")->setValue(4);
        QTest::mouseClick(barn<QPushButton>(d, "Button_Generera"), Qt::LeftButton);
        EXPECT_EQ(barn<QLineEdit>(d, "Edit_Hojder")->text(), HojdListText(vaningar(20)));
        QTest::mouseClick(barn<QPushButton>(d, "Button_Avbryt"), Qt::LeftButton);
    });
    ASSERT_EQ(dialoger.logg.size(), 1u);
    EXPECT_TRUE(dialoger.logg[0].text.startsWith("Mottagarens höjd över marken (m) måste vara mellan"));
    EXPECT_EQ(dok().mottagarHojder(), vaningar(20));

    // The list belongs to the point: kept in the study, which a project
    // file cannot hold. The study opened again has it, a new project or
    // another project does not.
    dialoger.filer = {sokvag("storsta.skvu")};
    ASSERT_TRUE(dok().SparaSom());
    {
        Dokument annan(dialoger, *installningar);
        annan.Starta();
        EXPECT_TRUE(annan.mottagarHojder().empty()) << "a new project";
        ASSERT_TRUE(annan.HamtaFil(dok().aktuellFil()));
        EXPECT_EQ(annan.mottagarHojder(), vaningar(20));
        ASSERT_TRUE(annan.HamtaFil(exempel("enkel.skv")));
        EXPECT_TRUE(annan.mottagarHojder().empty()) << "another project";
        ASSERT_TRUE(annan.Ny());
        EXPECT_TRUE(annan.mottagarHojder().empty());
    }
    iDialogen([&](QDialog& d) {
        barn<QLineEdit>(d, "Edit_Hojder")->clear();
        QTest::mouseClick(barn<QPushButton>(d, "Button_OK"), Qt::LeftButton);
    });
    EXPECT_TRUE(dok().mottagarHojder().empty());
    EXPECT_EQ(barn<QLabel>(*fonster, "Label_Hojdlista")->text(), "");
    ASSERT_TRUE(dok().Spara());
    Dokument annan(dialoger, *installningar);
    annan.Starta();
    ASSERT_TRUE(annan.HamtaFil(dok().aktuellFil()));
    EXPECT_TRUE(annan.mottagarHojder().empty());
}

// Every height of the list gives what the receiver-height field gives with
// that height, bit for bit, and the progress window counts the heights.
TEST_F(MottagarhojderTest, EachHeightEqualsTheCalculationWithThatHeightInTheField) {
    const std::vector<double> hojder{1.5, 4.5, 7.5, 2};
    std::vector<BerakningsTillstand> enkla;
    for (double h : hojder) {
        dok().HojdText(VisaDecimaltal(h, 1));
        ASSERT_EQ(dok().GetListenerHeight(), h);
        berakna();
        enkla.push_back(dok().tillstand());
        dok().KorKomplett();
    }
    dok().HojdText("2");
    const ProjektRec fore = dok().projekt();
    dok().SattMottagarHojder(hojder);

    std::vector<std::pair<int, int>> rakning;
    Framstegsvisning visning;
    visning.hojder = [&](int klara, int antal) { rakning.emplace_back(klara, antal); };
    ASSERT_TRUE(dok().Berakna(visning));
    ASSERT_EQ(dok().hojdResultat().size(), hojder.size());
    for (std::size_t i = 0; i < hojder.size(); ++i) {
        EXPECT_EQ(dok().hojdResultat()[i].hojd, hojder[i]);
        EXPECT_EQ(dok().hojdResultat()[i].egen, hojder[i] == 2) << hojder[i];
        EXPECT_TRUE(lika(dok().hojdResultat()[i].bt, enkla[i])) << hojder[i];
    }
    // The own height is the run of the result tables; the others are counted.
    EXPECT_EQ(rakning, (std::vector<std::pair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));
    EXPECT_EQ(dok().visadHojd(), 2.0);
    EXPECT_TRUE(lika(dok().tillstand(), enkla[3]));
    EXPECT_EQ(dok().GetListenerHeight(), 2.0);
    EXPECT_TRUE(bitLika(dok().projekt().MottagarHojd, fore.MottagarHojd));

    // Through the button the progress window counts the heights.
    dok().KorKomplett();
    berakna();
    auto* framsteg = fonster->findChild<QLabel*>("Label_Hojder");
    ASSERT_NE(framsteg, nullptr);
    EXPECT_EQ(framsteg->text(), "Mottagarhöjd 3 av 3 klar");
}

TEST_F(MottagarhojderTest, HeightRefusedByTheLineOfSightShowsItsRowAndTheOthersCalculate) {
    // A bank of 6 m halfway to segment 1's receiver, without a screen.
    ProjektRec& p = this->p();
    const float d = p.StrackForm[1] == 0 ? p.VinkelrattAvstand[1] : p.AvstandStart[1];
    p.Tvarsektion[1] = 1;
    p.SkarmTyp[1] = 0;
    p.BPAntal[1] = 3;
    p.BPAvst[1][2] = d / 2;
    p.BPHojd[1][2] = 6;
    p.BPHojd[1][1] = p.BPHojd[1][3] = 0;
    p.BPAvst[1][3] = d;
    p.BPTyp[1][2].satt("BP");
    p.BPTyp[1][3].satt("MT");
    dok().HojdText("60");
    dok().SattMottagarHojder({1.5, 60, 2});
    ASSERT_TRUE(dok().Berakna());
    // The refusal stands on its rows, not in a message box.
    for (const auto& post : dialoger.logg) EXPECT_FALSE(post.text.contains("siktlinjen")) << post.text.toStdString();
    EXPECT_EQ(dok().visadHojd(), 60);
    const auto& r = dok().hojdResultat();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(VagranText(r[0].u), SiktlinjeVagranText);
    EXPECT_TRUE(r[1].u.visaResultat);
    EXPECT_EQ(VagranText(r[2].u), SiktlinjeVagranText);

    auto* tabell = barn<QTableView>(*fonster, "Table_Hojder");
    ASSERT_TRUE(tabell->isVisible());
    const QAbstractItemModel* m = tabell->model();
    EXPECT_TRUE(m->index(0, 1).data().toString().startsWith("Tvärsnittet bör räknas som skärmfall"));
    EXPECT_EQ(tabell->columnSpan(0, 1), m->columnCount() - 1);
    EXPECT_EQ(m->index(1, 1).data().toString(), QString::number(r[1].bt.ResEkv));

    // The project's own height refused: refused as a single calculation is,
    // whatever the list holds.
    dok().HojdText("2");
    dok().SattMottagarHojder({1.5, 60});
    dialoger.logg.clear();
    EXPECT_FALSE(dok().Berakna());
    EXPECT_EQ(dialoger.typer(), (QStringList{"Pip", "Varning"}));
    EXPECT_FALSE(dok().resultatSynligt());
}

// The table, the plot, the export lines and the report section for one,
// three and twenty heights; with SKENBRUS_BILDER naming a folder the result
// page and the report's pages are saved there for a look by eye.
TEST_F(MottagarhojderTest, TablePlotExportAndReportForOneThreeAndTwentyHeights) {
    const QString bildmapp = qEnvironmentVariable("SKENBRUS_BILDER");
    for (int n : {1, 3, 20}) {
        SCOPED_TRACE(n);
        dok().SattMottagarHojder(vaningar(n));
        berakna();
        // storsta's own height, 2,0 m, joins the list in its place.
        const int antalRader = n + 1;
        auto* tabell = barn<QTableView>(*fonster, "Table_Hojder");
        auto* diagram = barn<QWidget>(*fonster, "Diagram_Hojder");
        ASSERT_TRUE(tabell->isVisible());
        ASSERT_TRUE(diagram->isVisible());
        QAbstractItemModelTester tester(tabell->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        const QAbstractItemModel* m = tabell->model();
        ASSERT_EQ(m->rowCount(), antalRader);
        // storsta: four tracks and the facade option.
        EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), "Mottagarhöjd (m)");
        EXPECT_EQ(m->headerData(6, Qt::Horizontal).toString(), "Max. samv. fasad");
        const auto& r = dok().hojdResultat();
        ASSERT_EQ(static_cast<int>(r.size()), antalRader);
        EXPECT_TRUE(r[1].egen && r[1].tillagd);
        EXPECT_EQ(r[1].hojd, 2.0);
        for (int i = 0; i < antalRader; ++i) {
            EXPECT_EQ(m->index(i, 0).data().toString(),
                      QString::fromStdString(HojdText(r[i].hojd, DecimalTecken())) + (i == 1 ? " *" : ""));
            EXPECT_EQ(m->index(i, 1).data().toString(), QString::number(r[i].bt.ResEkv));
            EXPECT_EQ(m->index(i, 2).data().toString(), QString::number(std::nearbyint(r[i].bt.ResMax)));
        }
        // At most ten rows are shown; the rest scroll.
        EXPECT_LE(tabell->height(), tabell->rowHeight(0) * 10 + tabell->horizontalHeader()->height() +
                                        tabell->horizontalScrollBar()->sizeHint().height() + 8);
        EXPECT_EQ(barn<QLabel>(*fonster, "Label_VisadHojd")->text(),
                  QString("Tabellerna ovan gäller projektets mottagarhöjd %1 m (markerad med *).")
                      .arg(QString::fromStdString(HojdText(2.0, DecimalTecken()))));
        // The tables above are the project's own height's, as without a list.
        EXPECT_TRUE(lika(dok().tillstand(), r[1].bt));

        // The plot: its two lines are drawn in their colours.
        const QImage bild = diagram->grab().toImage();
        int bla = 0, rod = 0;
        for (int y = 0; y < bild.height(); ++y)
            for (int x = 0; x < bild.width(); ++x) {
                const QColor c = bild.pixelColor(x, y);
                bla += c == QColor(0, 0, 200);
                rod += c == QColor(200, 0, 0);
            }
        EXPECT_GT(bla, 20);
        EXPECT_GT(rod, 20);

        // The export: the existing text, then the table's lines (and the
        // verdict of every height).
        QTest::mouseClick(barn<QPushButton>(*fonster, "Button_ExportResultat"), Qt::LeftButton);
        const char dec = DecimalTecken();
        const Riktvarden riktvarden = dok().riktvarden();
        const std::string forvantat = ExportResultat(dok().korning()) + ExportHojder(dok().korning(), dec) +
                                      BedomningText(riktvarden, BedomBerakning(riktvarden, dok().korning()), dec);
        EXPECT_EQ(QApplication::clipboard()->text().toStdString(), forvantat);
        const QStringList rader = QApplication::clipboard()->text().split("\r\n");
        EXPECT_TRUE(rader.contains("Nivå per mottagarhöjd"));
        EXPECT_EQ(rader.filter(QRegularExpression("^[0-9.,]+\t")).size(), n + 1);

        if (!bildmapp.isEmpty()) {
            fonster->adjustSize();
            fonster->grab().save(bildmapp + QString("/resultat-%1.png").arg(n));
        }
        // Side by side, the plot does not cover the table.
        fonster->adjustSize();
        QApplication::processEvents();
        EXPECT_GE(diagram->mapTo(fonster.get(), QPoint(0, 0)).x(),
                  tabell->mapTo(fonster.get(), QPoint(tabell->width(), 0)).x());

        // The report: its section with the table's rows and the plot's axes.
        const QString pdf = sokvag("rapport" + std::to_string(n) + ".pdf");
        ASSERT_TRUE(SkrivRapportPdf(RapportUtskrift::Underlag(dok()), pdf));
        if (QProcess::execute("pdftotext", {"-v"}) == 0) {
            QProcess text;
            text.start("pdftotext", {"-layout", pdf, "-"});
            ASSERT_TRUE(text.waitForFinished());
            const QString t = QString::fromUtf8(text.readAllStandardOutput());
            EXPECT_EQ(t.count("Nivå per mottagarhöjd"), 1);
            EXPECT_TRUE(t.contains("Höjd (m)") && t.contains("Nivå (dBA)"));
            EXPECT_TRUE(t.contains(QString("Mottagarens höjd över marken: %1 m").arg(VisaDecimaltal(2.0, 1))));
            EXPECT_EQ(t.count("Mottagarens höjd över marken"), 1);
            for (int i = 0; i < antalRader; ++i)
                EXPECT_TRUE(t.contains(QRegularExpression(
                    "\n *" + QRegularExpression::escape(QString::fromStdString(HojdText(r[i].hojd, dec))) +
                    (r[i].egen ? " \\*" : "") + " +" + QString::number(r[i].bt.ResEkv) + " ")))
                    << r[i].hojd;
        }
        if (!bildmapp.isEmpty())
            QProcess::execute("pdftoppm", {"-png", "-r", "60", pdf, bildmapp + QString("/rapport-%1").arg(n)});
        dok().KorKomplett();
    }
}

}  // namespace
