/*
 * Drives the train table's model against a real document and checks what reaches the project
 * record, the undo stack and the integer clipboard. The tests prepare a state by writing the
 * record directly, usually followed by MarkeraAndrad, and then act through the model, whose
 * accepted edits become undo steps. Trains, segments and tracks count from 1 in the record. A
 * model tester follows the model from set-up on, so the shape changes are checked for consistency
 * as well as for their results.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <cstring>

#include "app/TagModell.h"
#include "core/Vardekontroll.h"
#include "support/DokumentFixtur.h"

using namespace skenbrus;
using namespace skenbrus::test;

namespace {

class TagModellTest : public ::testing::Test, public DokumentFixtur {
protected:
    // The document is started before the model is built on it, and the tester comes last because
    // it needs a finished model. In Fatal mode a broken model contract aborts the run, even where
    // no expectation looks at it.
    void SetUp() override {
        dok().Starta();
        modell = std::make_unique<TagModell>(dok());
        tester = std::make_unique<QAbstractItemModelTester>(modell.get(),
                                                            QAbstractItemModelTester::FailureReportingMode::Fatal);
    }

    // Segments on the given tracks, as the segment table leaves them.
    void delstrackor(std::initializer_list<int> spar) {
        // Slot 0 of Spar is left alone: {1, 3} gives a count of 2, Spar[1] = 1 and Spar[2] = 3.
        // Slots beyond the count keep what they held.
        p().AntalDelstrackor = static_cast<int>(spar.size());
        int s = 1;
        for (int v : spar) p().Spar[s++] = v;
        dok().MarkeraAndrad();
    }
    // Compares the bytes of the whole record, so a stray write to a field that no test names is
    // also caught.
    bool lika(const ProjektRec& a, const ProjektRec& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

    // Members are destroyed in reverse order, so the tester goes before the model it points at.
    // Keep this order.
    std::unique_ptr<TagModell> modell;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

}  // namespace

TEST_F(TagModellTest, ShapeFollowsTrainsAndTheLastSegmentsTrack) {
    EXPECT_EQ(modell->columnCount(), 1);
    EXPECT_EQ(modell->rowCount(), 6);  // rows 1..5 and "Spår 1"

    // Five fixed rows plus one per track up to that of the last segment: {1, 3} gives 5 + 3 = 8,
    // although no segment lies on track 2.
    delstrackor({1, 3});
    EXPECT_EQ(modell->rowCount(), 8);
    // Header sections count from 0 while Cell counts from 1, so section 7 is the eighth row, track
    // 8 - 5 = 3.
    EXPECT_EQ(modell->headerData(7, Qt::Vertical).toString(), "Spår 3");
    delstrackor({1, 2, 2, 3, 4});
    EXPECT_EQ(modell->rowCount(), 9);
    delstrackor({1});
    EXPECT_EQ(modell->rowCount(), 6);

    ASSERT_TRUE(modell->LaggTillTag());
    ASSERT_TRUE(modell->LaggTillTag());
    EXPECT_EQ(modell->columnCount(), 3);
    EXPECT_EQ(modell->headerData(2, Qt::Horizontal).toString(), "3");
    dok().angra().undo();
    EXPECT_EQ(modell->columnCount(), 2);
    dok().angra().redo();
    EXPECT_EQ(modell->columnCount(), 3);
}

TEST_F(TagModellTest, CellsShowAndWriteTheirFields) {
    p().TagLangd[1] = 1200;
    p().TagTyp[1] = 2;
    p().Nationalitet[1] = 1;
    // The first index is the train and the second the track; track 1 is shown in row 6.
    p().SparKoppling[1][1] = 0;
    dok().MarkeraAndrad();
    EXPECT_EQ(modell->data(modell->Cell(1, 1)).toString(), "1200");
    EXPECT_EQ(modell->data(modell->Cell(4, 1)).toString(), "PassTrä");
    EXPECT_EQ(modell->data(modell->Cell(5, 1)).toString(), "Svenskt");
    EXPECT_EQ(modell->data(modell->Cell(6, 1), Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_TRUE(modell->flags(modell->Cell(6, 1)) & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(modell->flags(modell->Cell(6, 1)) & Qt::ItemIsEditable);

    EXPECT_TRUE(modell->setData(modell->Cell(3, 1), 80));
    EXPECT_EQ(p().Hastighet[1], 80);
    EXPECT_TRUE(modell->setData(modell->Cell(6, 1), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(p().SparKoppling[1][1], 1);
    EXPECT_TRUE(dok().dataAndrad());
    // Only the two setData calls count as steps, since the direct writes above bypass the undo
    // stack. The undo below therefore takes back the coupling and leaves the speed.
    EXPECT_EQ(dok().angra().count(), 2);
    dok().angra().undo();
    EXPECT_EQ(p().SparKoppling[1][1], 0);
}

// Values outside the plausible ranges never reach the record, whichever
// way they come: typed, set or pasted.
TEST_F(TagModellTest, ImplausibleValuesAreRefused) {
    const ProjektRec fore = p();
    struct Fall {
        int rad;
        // A double, because 3e9 does not fit in an int and must still reach the check as typed.
        double v;
    };
    for (const Fall f : {Fall{1, 10'000'001}, Fall{2, 10'001}, Fall{3, 501}, Fall{3, -5}, Fall{1, 3e9}}) {
        SCOPED_TRACE(testing::Message() << "row " << f.rad << " value " << f.v);
        const auto fel = modell->Kontrollera(f.rad, 1, f.v);
        ASSERT_TRUE(fel.has_value());
        // The model can refuse a value for which the core check has no message, so the texts are
        // compared only when there is one.
        if (auto m = KontrolleraTagVarde(f.rad, 1, f.v)) EXPECT_EQ(*fel, QString::fromStdString(*m));
        EXPECT_FALSE(modell->setData(modell->Cell(f.rad, 1), f.v));

        // The clipboard holds an int, and converting 3e9 to int would be undefined. It is replaced
        // by 2 000 000 000, which the paste must still refuse.
        dok().urklipp().heltal = f.v > 2e9 ? 2'000'000'000 : static_cast<int>(f.v);
        const auto klistrat = modell->KlistraIn(f.rad, 1);
        EXPECT_TRUE(klistrat.has_value());
    }
    EXPECT_TRUE(lika(fore, p()));
    EXPECT_FALSE(dok().dataAndrad());
    EXPECT_EQ(dok().angra().count(), 0);
    // 0 is "not given", left to the completeness test.
    EXPECT_FALSE(modell->Kontrollera(2, 1, 0).has_value());
}

TEST_F(TagModellTest, PasteIsACommittedEdit) {
    p().TagLangd[1] = 900;
    p().MaxTagLangd[1] = 100;
    p().Hastighet[1] = 80;
    ASSERT_TRUE(modell->Kopiera(1, 1));
    EXPECT_EQ(dok().urklipp().heltal, 900);
    EXPECT_FALSE(modell->Kopiera(4, 1));  // the type row copies nothing
    EXPECT_EQ(dok().urklipp().heltal, 900);

    ASSERT_TRUE(modell->LaggTillTag());
    EXPECT_FALSE(modell->KlistraIn(1, 2).has_value());
    EXPECT_EQ(p().TagLangd[2], 900);
    EXPECT_TRUE(dok().dataAndrad());
    EXPECT_EQ(dok().angra().count(), 2);
    // The completeness test ran: train 2 now lacks only its maximum length
    // and speed.
    ASSERT_FALSE(dok().komplettResultat().saknade.empty());
    EXPECT_EQ(dok().komplettResultat().saknade.front(), (Falt{Falt::Tabell::Tag, 2, 2}));

    const ProjektRec fore = p();
    // An empty result means no error, not that something was written; the record comparison below
    // shows that these rows ignore the paste.
    EXPECT_FALSE(modell->KlistraIn(5, 2).has_value());  // nationality row takes nothing
    EXPECT_FALSE(modell->KlistraIn(6, 2).has_value());
    EXPECT_TRUE(lika(fore, p()));
    // The ignored pastes left no step, so this undoes the paste of 900 and not an empty edit.
    dok().angra().undo();
    EXPECT_EQ(p().TagLangd[2], 0);
}

TEST_F(TagModellTest, NationalityChangeKeepsOnlyATypeThatCarriesOver) {
    struct Fall {
        int fran, typ, till, vantad;
    };
    // The type is an index from 0 into the nationality's list. Type 4 is past the end of the four
    // Finnish names and becomes 0, while type 3 exists in the Norwegian and Swedish lists and is
    // kept.
    const Fall fall[] = {
        {0, 4, 2, 0},    // the Finnish catalogue has four entries
        {0, 4, 1, 4},    // the Swedish one has more
        {1, 2, 0, 0},    // a Swedish number means nothing in Norway
        {1, 2, 2, 0},
        {2, 3, 1, 3},
        {2, 3, 0, 3},
    };
    for (const Fall& f : fall) {
        SCOPED_TRACE(testing::Message() << f.fran << ":" << f.typ << " -> " << f.till);
        p().Nationalitet[1] = f.fran;
        p().TagTyp[1] = f.typ;
        dok().MarkeraAndrad();
        const int steg = dok().angra().count();
        EXPECT_TRUE(modell->SattNationalitet(1, f.till));
        EXPECT_EQ(p().Nationalitet[1], f.till);
        EXPECT_EQ(p().TagTyp[1], f.vantad);
        EXPECT_EQ(modell->data(modell->Cell(4, 1)).toString(), TagModell::TypNamn(f.till).at(f.vantad));
        // Nationality and any reset of the type share one step, so an undo cannot leave a type
        // from the wrong list.
        EXPECT_EQ(dok().angra().count(), steg + 1);
    }
    // The same nationality again changes nothing.
    const int steg = dok().angra().count();
    EXPECT_FALSE(modell->SattNationalitet(1, p().Nationalitet[1]));
    EXPECT_EQ(dok().angra().count(), steg);
}

// A type that runs on hard ground makes the source part hard on the
// segments lying on the train's tracks, not on the segments that happen to
// be numbered like those tracks.
TEST_F(TagModellTest, HardGroundTypeHardensTheSegmentsOnTheTrainsTracks) {
    delstrackor({1, 1, 2, 2, 3});
    for (int k = 1; k <= 8; ++k) p().SparKoppling[1][k] = 0;
    // Only track 2 is coupled, and segments 3 and 4 lie on it. Segment 2 lies on track 1, so it
    // would turn hard only if track numbers were mistaken for segment numbers.
    p().SparKoppling[1][2] = 1;
    p().Nationalitet[1] = 1;
    const QStringList namn = TagModell::TypNamn(1);
    const int hard = static_cast<int>(namn.indexOf("M97 asfalt"));
    // indexOf gives -1 for a missing name, which must stop the test before it is used as a type.
    ASSERT_GE(hard, 0);

    // A type that leaves the ground at 1 comes first, so the zeros found later must come from the
    // hard type.
    ASSERT_TRUE(modell->SattTagTyp(1, static_cast<int>(namn.indexOf("M97 gräs"))));
    for (int s = 1; s <= 8; ++s) EXPECT_EQ(p().MarkKalla[s], 1.0f) << s;

    const int steg = dok().angra().count();
    ASSERT_TRUE(modell->SattTagTyp(1, hard));
    // 0 is hard. Segments 6 to 8 are beyond the five in use and stay at 1.
    const float vantad[] = {1, 1, 0, 0, 1, 1, 1, 1};
    for (int s = 1; s <= 8; ++s) EXPECT_EQ(p().MarkKalla[s], vantad[s - 1]) << "segment " << s;
    // Type and ground are one step.
    EXPECT_EQ(dok().angra().count(), steg + 1);
    dok().angra().undo();
    EXPECT_EQ(p().MarkKalla[3], 1.0f);
    EXPECT_NE(p().TagTyp[1], hard);

    EXPECT_FALSE(modell->SattTagTyp(1, namn.size()));  // beyond the list
}

TEST_F(TagModellTest, CounterKeepsRemovedTrainsAndResetsNationality) {
    // The count runs from 1 to 6: five additions succeed and the sixth is refused, and likewise on
    // the way down.
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(modell->LaggTillTag());
    EXPECT_FALSE(modell->LaggTillTag());
    EXPECT_EQ(p().AntalTag, 6);
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(modell->TaBortTag());
    EXPECT_FALSE(modell->TaBortTag());
    EXPECT_EQ(p().AntalTag, 1);

    ASSERT_TRUE(modell->LaggTillTag());
    ASSERT_TRUE(modell->LaggTillTag());
    p().TagLangd[3] = 700;
    p().Hastighet[3] = 90;
    p().TagTyp[3] = 10;  // a Swedish type beyond the Finnish list
    dok().MarkeraAndrad();
    ASSERT_TRUE(modell->TaBortTag());
    // The country is changed while train 3 is outside the count. Adding it again brings back
    // length 700 and speed 90 from its slot, but takes nationality 2 from the chosen country and
    // resets the type to 0, "Sm".
    dok().ValjLand(2);
    ASSERT_TRUE(modell->LaggTillTag());
    EXPECT_EQ(p().TagLangd[3], 700);
    EXPECT_EQ(p().Hastighet[3], 90);
    EXPECT_EQ(p().Nationalitet[3], 2);
    EXPECT_EQ(p().TagTyp[3], 0);
    EXPECT_EQ(modell->data(modell->Cell(4, 3)).toString(), "Sm");
}

TEST_F(TagModellTest, StatusTextsAndHelp) {
    const char* typRad[3] = {
        "Tågtyp (Fjärrgående Pass.tåg/Godståg/Lokaltåg BM65/InterCitytåg BM70/Lokaltåg BM69)",
        "Tågtyp (Snabbtåg X2/Pass.tåg/Pass.tåg Trä/Lokaltåg X10/Godståg Diesel/Godståg)",
        "TågTyp (Lokaltåg Sm/Pass.tåg Sr1/Godståg/Godståg med ryska vagnar)"};
    for (int land : {0, 1, 2}) {
        dok().ValjLand(land);
        EXPECT_EQ(modell->StatusText(4), QString::fromUtf8(typRad[land]));
    }
    struct Fall {
        int rad;
        const char* text;
        int hjalp;
    };
    // Row 4 has no text here because its text depends on the country and was checked above. Track
    // rows share one help number, and their track is the row less 5: row 9 is track 4.
    for (const Fall& f : {Fall{1, "Tåglängd (m/dygn)", 51}, Fall{2, "Maximal tåglängd (m)", 52},
                          Fall{3, "Hastighet (km/h)", 53}, Fall{4, nullptr, 54},
                          Fall{5, "Nationalitet (Norskt/Svenskt/Finskt)", 55}, Fall{6, "Koppling Spår 1", 56},
                          Fall{9, "Koppling Spår 4", 56}}) {
        if (f.text) EXPECT_EQ(modell->StatusText(f.rad), QString::fromUtf8(f.text));
        EXPECT_EQ(TagModell::HjalpKontext(f.rad), f.hjalp);
    }

    // The second argument of TypStatus is looked up in the list of the train's current
    // nationality, so the record is switched between the calls.
    p().Nationalitet[1] = 1;
    EXPECT_EQ(modell->TypStatus(1, 0), "TYP: X2, KLASS: Pass, DRIFT: El, SLIPER: Betong");
    p().Nationalitet[1] = 0;
    EXPECT_EQ(modell->TypStatus(1, 1), "TYP: Gods, KLASS: Gods, DRIFT: El");
}

TEST_F(TagModellTest, TypeListFollowsTheNationality) {
    EXPECT_EQ(TagModell::TypNamn(0).size(), 5);
    EXPECT_EQ(TagModell::TypNamn(1).size(), 23);
    EXPECT_EQ(TagModell::TypNamn(2), (QStringList{"Sm", "Sr1", "Gods", "GodsRy"}));
    EXPECT_TRUE(TagModell::TypNamn(3).isEmpty());
    p().TagTyp[2] = 7;
    // The list is chosen by the second argument: 7 is outside the five Norwegian names and is
    // reset to 0, but fits among the 23 Swedish ones and stays.
    modell->FyllTagTypLista(2, 0);
    EXPECT_EQ(p().TagTyp[2], 0);
    p().TagTyp[2] = 7;
    modell->FyllTagTypLista(2, 1);
    EXPECT_EQ(p().TagTyp[2], 7);
}
