// The models of the study's views: the list of points of the pane
// "Punkter", the summary table and the train table's marks of the chosen
// scenario, over a document holding a study.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QBrush>
#include <QFont>
#include <QSortFilterProxyModel>
#include <cstring>
#include <memory>

#include "app/PunktModell.h"
#include "app/SammanstallningModell.h"
#include "app/TagModell.h"
#include "app/Talformat.h"
#include "support/DokumentFixtur.h"
#include "support/Utredningsexempel.h"

using namespace skenbrus;
using namespace skenbrus::test;
using Lage = QAbstractItemModelTester::FailureReportingMode;

namespace {

// Fixture for the model tests: every test begins with the example study written to a file and
// opened in the document, so the models are built over data that went through saving and reading,
// not over a study set in memory.
class UtredningModellerTest : public ::testing::Test, public DokumentFixtur {
protected:
    // The checks are fatal ones because googletest skips the test body after a fatal failure in
    // SetUp; the tests index points 0 and 1 without asking again.
    void SetUp() override {
        dok().Starta();
        const auto r = SkrivUtredning(mapp / "studie.skvu", ExempelUtredning());
        ASSERT_TRUE(r.ok) << r.meddelande;
        ASSERT_TRUE(dok().HamtaFil(sokvag("studie.skvu")));
        ASSERT_EQ(dok().utredning().punkter.size(), 2u);
    }
    // Goes through the plain model interface only, so the same helper reads a model directly or a
    // sorting proxy on top of it, in the order the rows show.
    static QStringList rader(const QAbstractItemModel& m, int kolumn = 0, int roll = Qt::DisplayRole) {
        QStringList t;
        for (int r = 0; r < m.rowCount(); ++r) t << m.index(r, kolumn).data(roll).toString();
        return t;
    }
    // A row without a font of its own counts as not bold, so a model may answer the font role for
    // the selected point alone.
    static bool fet(const QModelIndex& i) {
        const QVariant f = i.data(Qt::FontRole);
        return f.isValid() && f.value<QFont>().bold();
    }
    // The height in the point's own record, at index 1, formatted by the same function as a list
    // of heights. It is what the list shows for a point without a list, such as Hus B.
    QString egenHojd(std::size_t punkt) {
        return HojdListText({dok().utredning().punkter[punkt].projekt.MottagarHojd[1]});
    }
};

}  // namespace

TEST_F(UtredningModellerTest, PointListFollowsTheStudyAndItsSelection) {
    PunktModell m(dok());
    // The tester follows the model's signals and checks its consistency at each change; in the
    // Fatal mode a breach aborts the program. It is declared after the model so that it is
    // destroyed first.
    QAbstractItemModelTester tester(&m, Lage::Fatal);
    const QString a = QString::fromUtf8("Hus A, fasad mot spåret — ") + HojdListText({1.5, 4.5, 10.5}) + " m";
    const QString b = QString::fromUtf8("Hus B — ") + egenHojd(1) + " m";
    EXPECT_EQ(rader(m), QStringList({a, b}));
    // Since a was built with HojdListText, the comparison above would accept any format that
    // function gave. The literal fixes it: comma as decimal sign, semicolon between heights, unit
    // last.
    EXPECT_EQ(a, QString::fromUtf8("Hus A, fasad mot spåret — 1,5; 4,5; 10,5 m"));
    EXPECT_EQ(m.index(1).data(PunktModell::NamnRoll).toString(), "Hus B");
    EXPECT_TRUE(fet(m.index(0)));
    EXPECT_FALSE(fet(m.index(1)));

    dok().ValjPunkt(1);
    EXPECT_FALSE(fet(m.index(0)));
    EXPECT_TRUE(fet(m.index(1)));

    // Each command shows at once, an undo as well.
    dok().NyPunkt();
    ASSERT_EQ(m.rowCount(), 3);
    EXPECT_TRUE(fet(m.index(static_cast<int>(dok().valdPunkt()))));
    ASSERT_TRUE(dok().BytNamnPunkt(0, "Hus C"));
    EXPECT_TRUE(m.index(0).data().toString().startsWith(QString::fromUtf8("Hus C — ")));
    ASSERT_TRUE(dok().FlyttaPunkt(0, 1));
    // Hus B stood in row 1 and moves up to row 0 when the renamed point takes its place, its text
    // unchanged.
    EXPECT_EQ(m.index(0).data().toString(), b);
    EXPECT_TRUE(m.index(1).data().toString().startsWith(QString::fromUtf8("Hus C — ")));
    dok().SattMottagarHojder({2.5, 5.5});
    // The row and the name are asked of the document, as the heights go to whichever point is
    // selected after the move.
    EXPECT_EQ(m.index(static_cast<int>(dok().valdPunkt())).data().toString(),
              QString::fromStdString(PunktNamn(dok().utredning(), dok().valdPunkt())) + QString::fromUtf8(" — ") +
                  HojdListText({2.5, 5.5}) + " m");
    while (dok().angra().canUndo()) dok().angra().undo();
    // Undoing the heights, the move, the name and the new point must bring back both the texts and
    // their order.
    EXPECT_EQ(rader(m), QStringList({a, b}));
}

TEST_F(UtredningModellerTest, TrainCellsTheScenarioChangesAreMarked) {
    TagModell m(dok());
    QAbstractItemModelTester tester(&m, Lage::Fatal);
    // Rows and trains are counted from 1 here, while the heading sections below are counted from
    // 0. A cell is marked when it has a background at all.
    auto markerad = [&](int rad, int t) { return m.data(m.Cell(rad, t), Qt::BackgroundRole).isValid(); };
    // "Nuläge" changes nothing.
    for (int rad = 1; rad <= m.AntalRader(); ++rad)
        for (int t = 1; t <= m.AntalTag(); ++t) EXPECT_FALSE(markerad(rad, t)) << rad << " " << t;

    dok().ValjScenario(1);
    EXPECT_EQ(m.data(m.Cell(TagModell::RadHastighet, 1)).toString(), "160");
    EXPECT_TRUE(markerad(TagModell::RadHastighet, 1));
    EXPECT_EQ(m.data(m.Cell(TagModell::RadHastighet, 1), Qt::BackgroundRole).value<QBrush>().color(),
              TagModell::ScenarioFarg());
    EXPECT_EQ(m.data(m.Cell(TagModell::RadHastighet, 1), Qt::ToolTipRole).toString(),
              QString::fromUtf8("Ändrad i scenariot Prognos 2040"));
    // The mark belongs to one cell: neither the same row for the next train nor another row for
    // the same train has it.
    EXPECT_FALSE(markerad(TagModell::RadHastighet, 2));
    EXPECT_FALSE(markerad(TagModell::RadTagLangd, 1));
    // The scenario has not touched the number of trains yet, so the headings are unmarked until
    // the train is removed below.
    EXPECT_FALSE(m.headerData(0, Qt::Horizontal, Qt::ToolTipRole).isValid());

    // An edit under the scenario is the scenario's: marked, and the point's
    // own value stays.
    ASSERT_TRUE(m.SattHeltal(TagModell::RadTagLangd, 1, 7000));
    EXPECT_TRUE(markerad(TagModell::RadTagLangd, 1));
    EXPECT_EQ(m.data(m.Cell(TagModell::RadTagLangd, 1)).toString(), "7000");
    // Read from the point's record, as dok().projekt() would give the value with the scenario's
    // changes laid over it.
    EXPECT_EQ(dok().utredning().punkter[0].projekt.TagLangd[1], 6000);
    // A scenario setting the number of trains marks the headings.
    ASSERT_TRUE(m.TaBortTag());
    EXPECT_EQ(m.headerData(0, Qt::Horizontal, Qt::ToolTipRole).toString(),
              QString::fromUtf8("Ändrad i scenariot Prognos 2040"));

    dok().ValjScenario(0);
    EXPECT_EQ(m.data(m.Cell(TagModell::RadTagLangd, 1)).toString(), "6000");
    // Three trains again: the removal was stored in the scenario and never reached the point.
    EXPECT_EQ(m.AntalTag(), 3);
    EXPECT_FALSE(markerad(TagModell::RadTagLangd, 1));
    EXPECT_FALSE(m.headerData(0, Qt::Horizontal, Qt::BackgroundRole).isValid());
}

TEST_F(UtredningModellerTest, SummaryTableShowsTheLastCalculationAndSortsNumbers) {
    SammanstallningModell m(dok());
    QAbstractItemModelTester tester(&m, Lage::Fatal);
    EXPECT_EQ(m.rowCount(), 0);
    EXPECT_EQ(m.columnCount(), 0);
    EXPECT_TRUE(m.Text().isEmpty());

    ASSERT_TRUE(dok().Berakna());
    ASSERT_TRUE(dok().sammanstallningSynlig());
    const Sammanstallning& s = dok().sammanstallning();
    // Point A at three floors, point B at its own height.
    ASSERT_EQ(m.rowCount(), 4);
    const auto rubriker = s.rubriker();
    // Fatal, since the loops below index the headings and cells by the model's column numbers.
    ASSERT_EQ(m.columnCount(), static_cast<int>(rubriker.size()));
    for (int k = 0; k < m.columnCount(); ++k) {
        EXPECT_EQ(m.headerData(k, Qt::Horizontal).toString(), QString::fromStdString(rubriker[k]));
        const auto alignment = m.index(0, k).data(Qt::TextAlignmentRole).value<Qt::Alignment>();
        // The first and last columns hold text; those between are numbers and right-aligned. With
        // eight columns that would be 1 to 6.
        const bool tal = k > 0 && k < m.columnCount() - 1;
        EXPECT_EQ(bool(alignment & Qt::AlignRight), tal) << k;
    }
    for (int r = 0; r < m.rowCount(); ++r) {
        const auto celler = s.celler(static_cast<std::size_t>(r), DecimalTecken());
        for (int k = 0; k < m.columnCount(); ++k)
            EXPECT_EQ(m.index(r, k).data().toString(), QString::fromStdString(celler[k])) << r << " " << k;
    }
    EXPECT_EQ(m.Text(), QString::fromStdString(s.Text(DecimalTecken())));

    // Sorted by the proxy of the page: heights as numbers ("10,5" after
    // "4,5"), the points in the study's order, levels as numbers.
    QSortFilterProxyModel sortering;
    sortering.setSourceModel(&m);
    // Without this role the proxy would compare the displayed texts, where "10,5" comes before
    // "4,5".
    sortering.setSortRole(SammanstallningModell::SorteringsRoll);
    sortering.sort(1, Qt::AscendingOrder);
    const QStringList hojder = rader(sortering, 1);
    EXPECT_EQ(hojder.last(), QString::fromStdString(HojdText(10.5, DecimalTecken())));
    for (int r = 1; r < sortering.rowCount(); ++r)
        EXPECT_LE(sortering.index(r - 1, 1).data(SammanstallningModell::SorteringsRoll).toDouble(),
                  sortering.index(r, 1).data(SammanstallningModell::SorteringsRoll).toDouble());
    sortering.sort(0, Qt::DescendingOrder);
    EXPECT_EQ(rader(sortering, 0), QStringList({"Hus B", "Hus A, fasad mot spåret", "Hus A, fasad mot spåret",
                                                "Hus A, fasad mot spåret"}));
    // Within a point the floors keep their order.
    EXPECT_EQ(rader(sortering, 1).mid(1), QStringList({"1,5", "4,5", "10,5"}));
    // Levels as numbers; a cell without a level (point B has no indoor
    // values) after them.
    for (int k = 2; k < m.columnCount() - 1; ++k) {
        sortering.sort(k, Qt::AscendingOrder);
        bool tomma = false;
        for (int r = 0; r < sortering.rowCount(); ++r) {
            const QVariant nu = sortering.index(r, k).data(SammanstallningModell::SorteringsRoll);
            // A cell has a sort key exactly when it shows something; an empty cell must not pose
            // as the level 0.
            EXPECT_EQ(nu.isValid(), !sortering.index(r, k).data().toString().isEmpty()) << k;
            if (!nu.isValid()) {
                tomma = true;
                continue;
            }
            // Once an empty cell has been seen, no level may follow it in this column.
            EXPECT_FALSE(tomma) << k;
            EXPECT_EQ(nu.typeId(), QMetaType::Int) << k;
            if (r > 0) {
                const QVariant fore = sortering.index(r - 1, k).data(SammanstallningModell::SorteringsRoll);
                // The row before has a level too, or the check on tomma would already have failed.
                EXPECT_LE(fore.toInt(), nu.toInt()) << k;
            }
        }
    }

    // An edit hides the summary; the table empties with it.
    dok().SattMottagarHojder({2.5});
    // Changing the heights counts as an edit of the study, so the old levels no longer apply; the
    // model must drop its columns as well as its rows.
    ASSERT_FALSE(dok().sammanstallningSynlig());
    EXPECT_EQ(m.rowCount(), 0);
    EXPECT_EQ(m.columnCount(), 0);
}
