/*
 * Drives the segment table model against a real document and checks what each edit does to the
 * record, the undo stack and the message log. Rows are fields and columns are segments; Cell,
 * SattText, ValjListpost and Klistra count both from 1. The tests usually prepare state by writing
 * straight into the record through p(), which leaves no undo step, then act through the model and
 * read the record back. Messages and input boxes go to a scripted dialog service, so a refusal
 * shows up as a log entry. A Qt model checker watches the model during every test.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QBrush>
#include <QSignalSpy>
#include <cstring>
#include <memory>

#include "app/DelstrackModell.h"
#include "support/DokumentFixtur.h"

using namespace skenbrus;
using namespace skenbrus::test;

namespace {

// The message service that also keeps the titles of the input boxes.
class RubrikDialogtjanst : public TestDialogtjanst {
public:
    QStringList rubriker;
    // Notes the title and the proposed default before handing over to the base class, which
    // supplies the answer a test has queued in inmatningar.
    std::optional<QString> Inmatning(const QString& rubrik, const QString& text, const QString& standard) override {
        rubriker << rubrik;
        standarder << standard;
        return TestDialogtjanst::Inmatning(rubrik, text, standard);
    }
    QStringList standarder;
};

// Member order matters here: the settings path needs mapp, the document needs the dialog service
// and the settings, the model needs the document, and the checker points at the model. Destruction
// runs backwards, so the checker goes before the model it watches.
class DelstrackModellTest : public ::testing::Test {
protected:
    void SetUp() override {
        dok.Starta();
        // Attached only after Starta, so it checks the model from the started document onwards. In
        // Fatal mode a broken model contract aborts the whole test program instead of failing one
        // expectation.
        tester = std::make_unique<QAbstractItemModelTester>(&modell,
                                                            QAbstractItemModelTester::FailureReportingMode::Fatal);
    }

    // Gives the live record, not a copy. Writing through it bypasses the undo stack, which lets a
    // test set up values and still expect an undo count of 0 afterwards.
    ProjektRec& p() { return test::DokumentFixtur::post(dok); }

    // A complete train, so that the completeness test looks at the segments.
    void tag() {
        // Direct writes, so the completeness test has to be run by hand afterwards. Index 1 is the
        // first entry, as in the segment arrays.
        p().TagLangd[1] = 1000;
        p().MaxTagLangd[1] = 100;
        p().Hastighet[1] = 100;
        dok.KorKomplett();
    }

    // Segments on the given tracks, numbered in order, straight, 100 m away
    // and seen from 0 to 180 degrees.
    void delstrackor(const std::vector<int>& spar) {
        // The segment count alters the number of columns, so it is changed through the document
        // rather than through p().
        dok.Andra("test", [&](ProjektRec& q) {
            q.AntalDelstrackor = static_cast<int>(spar.size());
            int s = 1;
            for (int v : spar) {
                q.Spar[s] = v;
                // The order restarts at 1 where the track differs from the previous segment:
                // tracks 1, 1, 2 give orders 1, 2, 1. The test s > 1 keeps the first segment from
                // being compared with slot 0.
                q.Ordning[s] = s > 1 && q.Spar[s - 1] == v ? q.Ordning[s - 1] + 1 : 1;
                q.VinkelrattAvstand[s] = 100;
                q.BPAvst[s][2] = 100;
                ++s;
            }
        });
        // Drops the history of the setup, so a test that follows counts its own undo steps from 0.
        dok.angra().clear();
    }

    // Reads only the segments in use. Values left in slots beyond the count are not compared, here
    // or in ordning().
    std::vector<int> spar() {
        std::vector<int> v;
        for (int s = 1; s <= p().AntalDelstrackor; ++s) v.push_back(p().Spar[s]);
        return v;
    }
    std::vector<int> ordning() {
        std::vector<int> v;
        for (int s = 1; s <= p().AntalDelstrackor; ++s) v.push_back(p().Ordning[s]);
        return v;
    }

    TempMapp mapp;
    Installningar installningar{QString::fromStdString((mapp.sokvag() / "skenbrus.ini").string())};
    RubrikDialogtjanst dialoger;
    Dokument dok{dialoger, installningar};
    DelstrackModell modell{dok};
    std::unique_ptr<QAbstractItemModelTester> tester;
};

TEST_F(DelstrackModellTest, ShapeOfTheTableFollowsTheSegmentCountThroughUndoAndRedo) {
    EXPECT_EQ(modell.rowCount(), 15);
    EXPECT_EQ(modell.columnCount(), 1);
    // Header sections count from 0, unlike Cell, so section 14 is row 15 and column section 7 is
    // labelled "8".
    EXPECT_EQ(modell.headerData(0, Qt::Vertical).toString(), "Spår");
    EXPECT_EQ(modell.headerData(14, Qt::Vertical).toString(), "Tvärsektion (Ja/Nej)");
    // Starts from one segment, so seven calls reach the limit of 8 and the last two have no
    // effect.
    for (int i = 0; i < 9; ++i) modell.LaggTillDelstracka();
    EXPECT_EQ(p().AntalDelstrackor, 8);
    EXPECT_EQ(modell.columnCount(), 8);
    EXPECT_EQ(modell.headerData(7, Qt::Horizontal).toString(), "8");
    // Seven calls go from 8 down to 1; the last two must leave the one remaining segment in place.
    for (int i = 0; i < 9; ++i) modell.TaBortDelstracka();
    EXPECT_EQ(p().AntalDelstrackor, 1);
    EXPECT_EQ(modell.columnCount(), 1);
    // Each change of the counter is one undo step.
    dok.angra().undo();
    // Undo lands on 2, which shows that the two removals without effect left no step of their own:
    // the newest step is the one from 2 to 1.
    EXPECT_EQ(modell.columnCount(), 2);
    dok.angra().redo();
    EXPECT_EQ(modell.columnCount(), 1);
    EXPECT_TRUE(dok.dataAndrad());
}

TEST_F(DelstrackModellTest, AddedSegmentsFollowTheLastTrackAndKeepTheirOtherValues) {
    delstrackor({1, 1, 2});
    p().Radie[4] = 250;  // a value left from an earlier fourth segment
    modell.LaggTillDelstracka();
    // The last segment was on track 2 with order 1, so the new one continues that track with order
    // 2.
    EXPECT_EQ(p().Spar[4], 2);
    EXPECT_EQ(p().Ordning[4], 2);
    EXPECT_EQ(p().Radie[4], 250.0f);
    // Two removals leave tracks 1, 1. The next added segment therefore goes on track 1 with order
    // 3, not back on track 2.
    modell.TaBortDelstracka();
    modell.TaBortDelstracka();
    modell.LaggTillDelstracka();
    EXPECT_EQ(spar(), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(ordning(), (std::vector<int>{1, 2, 3}));
}

TEST_F(DelstrackModellTest, ReadOnlyAndGreyCellsFollowTheShape) {
    struct Fall {
        int form;
        std::vector<int> lasEndast;
        std::vector<int> gra;
    };
    // Row 2 is read-only in every shape yet not grey, so the two lists differ by exactly that row.
    // Shape 0 locks rows 7 to 9, while shapes 1 and 2 lock rows 4 and 6 instead.
    for (const Fall& f : {Fall{0, {2, 7, 8, 9}, {7, 8, 9}}, Fall{1, {2, 4, 6}, {4, 6}}, Fall{2, {2, 4, 6}, {4, 6}}}) {
        p().StrackForm[1] = f.form;
        for (int rad = 1; rad <= 15; ++rad) {
            const QModelIndex i = modell.Cell(rad, 1);
            const bool las = std::find(f.lasEndast.begin(), f.lasEndast.end(), rad) != f.lasEndast.end();
            const bool gra = std::find(f.gra.begin(), f.gra.end(), rad) != f.gra.end();
            // The negation turns "has the editable flag" into "is read-only", to match las.
            EXPECT_EQ(!(modell.flags(i) & Qt::ItemIsEditable), las) << "form " << f.form << " rad " << rad;
            EXPECT_EQ(i.data(Qt::ForegroundRole).value<QBrush>().color() == QColor(Qt::gray), gra)
                << "form " << f.form << " rad " << rad;
        }
    }
    // A read-only cell takes no typed value.
    p().StrackForm[1] = 0;
    // True means that nothing was refused, not that the value was stored; the field below stays at
    // 0.
    EXPECT_TRUE(modell.SattText(7, 1, "55"));
    EXPECT_EQ(p().AvstandStart[1], 0.0f);
}

TEST_F(DelstrackModellTest, RefusedValuesKeepTheRecordAndGiveTheirMessage) {
    struct Fall {
        int rad;
        QString text;
        QString meddelande;
    };
    // The limits for the cases below: the start angle must stay strictly under 120 and the end
    // angle strictly over 10, so the equal values "120" and "10" are refused too.
    p().VinkelFran[1] = 10;
    p().VinkelTill[1] = 120;
    p().BPAntal[1] = 3;
    p().BPAvst[1][2] = 40;  // a breakpoint 40 m from the track
    const std::vector<Fall> fall = {
        {4, "180", "Felaktigt värde (0-180) ..."},
        {4, "-1", "Felaktigt värde (0-180) ..."},
        {4, "120", "Felaktigt värde: får ej vara större än vinkelområde till ..."},
        {5, "0", "Felaktigt värde: ej inom de tillåtna gränserna (0-180) ..."},
        {5, "181", "Felaktigt värde: ej inom de tillåtna gränserna (0-180) ..."},
        {5, "10", "Felaktigt värde: får ej vara mindre än vinkelområde från ..."},
        {6, "40", "Felaktigt värde: Någon brytpunkt/skärm har längre avstånd än mottagaren!"},
        {6, "39,9", "Felaktigt värde: Någon brytpunkt/skärm har längre avstånd än mottagaren!"},
    };
    for (const Fall& f : fall) {
        // A full copy of the record, compared byte for byte afterwards, so a change to a field
        // other than the edited one is caught as well.
        const ProjektRec fore = p();
        dialoger.logg.clear();
        EXPECT_FALSE(modell.SattText(f.rad, 1, f.text)) << f.text.toStdString();
        // Asserted rather than expected, because the next check reads the first entry and must not
        // run on an empty log.
        ASSERT_EQ(dialoger.logg.size(), 1u);
        EXPECT_EQ(dialoger.logg[0], (TestDialogtjanst::Post{"Fel", f.meddelande}));
        EXPECT_EQ(std::memcmp(&fore, &p(), sizeof fore), 0);
    }
    EXPECT_EQ(dok.angra().count(), 0);
    EXPECT_FALSE(dok.dataAndrad());

    // Values beyond the plausible range are refused with the range's own
    // message, naming the segment and the field.
    p().StrackForm[1] = 1;
    // These rows are read-only for shape 0 and would then return true without judging the value,
    // hence shape 1 above.
    for (int rad : {7, 8, 9}) {
        dialoger.logg.clear();
        EXPECT_FALSE(modell.SattText(rad, 1, "9999999"));
        ASSERT_EQ(dialoger.logg.size(), 1u);
        EXPECT_EQ(dialoger.logg[0].typ, "Fel");
        EXPECT_TRUE(dialoger.logg[0].text.contains("Delsträcka 1")) << dialoger.logg[0].text.toStdString();
    }
    EXPECT_EQ(dok.angra().count(), 0);
}

TEST_F(DelstrackModellTest, AcceptedValuesAreOneUndoStepEachAndRunTheCompletenessTest) {
    tag();
    QSignalSpy andrat(&dok, &Dokument::andrat);
    // The train is complete but the perpendicular distance is still missing. Filling in row 6 is
    // what turns the result to true.
    EXPECT_FALSE(dok.komplett());
    EXPECT_TRUE(modell.SattText(6, 1, "25,5"));
    EXPECT_EQ(p().VinkelrattAvstand[1], 25.5f);
    EXPECT_TRUE(dok.komplett());
    EXPECT_TRUE(dok.dataAndrad());
    EXPECT_GE(andrat.count(), 1);
    // Decimals are typed and shown with a comma, while the record holds 25.5.
    EXPECT_EQ(modell.Cell(6, 1).data().toString(), "25,5");
    EXPECT_TRUE(modell.SattText(4, 1, "30"));
    EXPECT_TRUE(modell.SattText(5, 1, "150"));
    EXPECT_EQ(dok.angra().count(), 3);
    dok.angra().undo();
    // Only the last of the three steps is taken back: the end angle returns to 180 and the start
    // angle keeps its 30.
    EXPECT_EQ(p().VinkelTill[1], 180);
    EXPECT_EQ(p().VinkelFran[1], 30);
    // A cleared field is 0; text that is not a number leaves the field alone.
    EXPECT_TRUE(modell.SattText(4, 1, ""));
    EXPECT_EQ(p().VinkelFran[1], 0);
    // Too large for a 32-bit integer. It counts as text without a number, so the call returns
    // true, where "180" in the same row is refused with a message.
    EXPECT_TRUE(modell.SattText(4, 1, "99999999999"));
    EXPECT_EQ(p().VinkelFran[1], 0);
}

TEST_F(DelstrackModellTest, TheReceiverPointFollowsThePerpendicularAndTheStartDistance) {
    // Point 2 is a breakpoint at 10 m and point 3, marked "MT", is the receiver. The 42 typed
    // below lies beyond the breakpoint, so it is accepted, and it moves point 3 only.
    p().BPAntal[1] = 3;
    p().BPTyp[1][2].satt("BP");
    p().BPAvst[1][2] = 10;
    p().BPTyp[1][3].satt("MT");
    EXPECT_TRUE(modell.SattText(6, 1, "42"));
    EXPECT_EQ(p().BPAvst[1][3], 42.0f);
    EXPECT_EQ(p().BPAvst[1][2], 10.0f);
    // For a curved segment the start distance in row 7 moves the receiver point instead of row 6.
    // The distance in row 8 does not, so 55 stays after 66 is typed.
    p().StrackForm[1] = 1;
    EXPECT_TRUE(modell.SattText(7, 1, "55"));
    EXPECT_EQ(p().BPAvst[1][3], 55.0f);
    EXPECT_TRUE(modell.SattText(8, 1, "66"));
    EXPECT_EQ(p().BPAvst[1][3], 55.0f);
    // Without a receiver point nothing else is touched.
    for (int q = 1; q <= 33; ++q) p().BPTyp[1][q].satt("BP");
    const ProjektRec fore = p();
    EXPECT_TRUE(modell.SattText(7, 1, "77"));
    // Compares the point distances alone, since the start distance itself does change to 77.
    EXPECT_EQ(std::memcmp(&fore.BPAvst, &p().BPAvst, sizeof fore.BPAvst), 0);
}

TEST_F(DelstrackModellTest, TrackNumberingIsCorrectedWithOneWarningAndOneUndoStep) {
    const QString varning =
        "Programmet har ändrat numreringen av dina spår!\nSpåren måste numreras sekvensiellt från ett och uppåt.";
    struct Fall {
        std::vector<int> fore;
        int delstracka;
        int val;
        std::vector<int> efter;
        std::vector<int> ordning;
        bool varnad;
    };
    // The expected tracks fit one pass from left to right against the already corrected neighbour:
    // a number below it is raised to it, and one more than a step above it is lowered to the next
    // number. The last case becomes 1, 3, 3 after the choice; the first 3 turns into 2, the second
    // may then stay, and the result is 1, 2, 3 again.
    const std::vector<Fall> fall = {
        {{1, 1, 2, 2}, 3, 4, {1, 1, 2, 2}, {1, 2, 1, 2}, true},
        {{1, 1, 2, 2}, 2, 2, {1, 2, 2, 2}, {1, 1, 2, 3}, false},
        {{1, 1, 2, 2}, 1, 2, {1, 1, 2, 2}, {1, 2, 1, 2}, true},
        {{1, 2, 3}, 2, 1, {1, 1, 2}, {1, 2, 1}, true},
        {{1, 2, 2, 3}, 2, 3, {1, 2, 2, 3}, {1, 1, 2, 1}, true},
        {{1, 1, 1}, 2, 2, {1, 2, 2}, {1, 1, 2}, true},
        {{1, 1, 2}, 2, 2, {1, 2, 2}, {1, 1, 2}, false},
        {{1, 2, 3}, 2, 3, {1, 2, 3}, {1, 1, 1}, true},  // warned, though nothing changes
    };
    for (const Fall& f : fall) {
        SCOPED_TRACE(testing::Message() << "segment " << f.delstracka << " -> " << f.val);
        delstrackor(f.fore);
        const ProjektRec fore = p();
        dialoger.logg.clear();
        // List entries count from 0, so track 2 is entry 1.
        modell.ValjListpost(1, f.delstracka, f.val - 1);
        EXPECT_EQ(spar(), f.efter);
        EXPECT_EQ(ordning(), f.ordning);
        EXPECT_EQ(dialoger.fragat(varning), f.varnad);
        // A correction that ends where it began may leave no step. When there is one, a single
        // undo must restore the choice and the renumbering together.
        EXPECT_LE(dok.angra().count(), 1);
        if (dok.angra().count() == 1) {
            dok.angra().undo();
            EXPECT_EQ(std::memcmp(&fore, &p(), sizeof fore), 0);
        }
    }
}

TEST_F(DelstrackModellTest, ShapeChangeClearsTheRadiusOrTheStartAngle) {
    p().Radie[1] = 300;
    p().VinkelFran[1] = 20;
    // Going to shape 1 clears the start angle, whose row is read-only there, and keeps the radius.
    // Going back to 0 clears the radius. Each choice and its clearing share one undo step, which
    // gives 2 in the end.
    modell.ValjListpost(3, 1, 1);
    EXPECT_EQ(p().StrackForm[1], 1);
    EXPECT_EQ(p().VinkelFran[1], 0);
    EXPECT_EQ(p().Radie[1], 300.0f);
    modell.ValjListpost(3, 1, 0);
    EXPECT_EQ(p().StrackForm[1], 0);
    EXPECT_EQ(p().Radie[1], 0.0f);
    EXPECT_EQ(dok.angra().count(), 2);
}

TEST_F(DelstrackModellTest, GroundTypesAndThePercentageBoxTitledAfterItsRow) {
    const std::pair<int, QString> rader[] = {
        {10, "Marktyp: Källdel"}, {11, "Marktyp: Mottagardel"}, {12, "Marktyp: Mellandel"}};
    for (const auto& [rad, rubrik] : rader) {
        SCOPED_TRACE(rad);
        // Reads the field anew at each call, so the same check works before and after an edit for
        // all three rows.
        auto falt = [&]() -> float {
            return rad == 10 ? p().MarkKalla[1] : rad == 11 ? p().MarkMottagare[1] : p().MarkMellan[1];
        };
        modell.ValjListpost(rad, 1, 0);
        EXPECT_EQ(falt(), 0.0f);
        EXPECT_EQ(modell.Cell(rad, 1).data().toString(), "Hård");
        modell.ValjListpost(rad, 1, 1);
        EXPECT_EQ(falt(), 1.0f);
        dialoger.rubriker.clear();
        dialoger.standarder.clear();
        // One queued answer for the box that entry 2 opens. Entries 0 and 1 store 0 and 1 without
        // a percentage; 40 is stored as 0.4.
        dialoger.inmatningar = {QString("40")};
        modell.ValjListpost(rad, 1, 2);
        EXPECT_EQ(dialoger.rubriker, QStringList{rubrik});
        // The box proposes the present value in percent, and entry 1 has just set the field to
        // 1.0.
        EXPECT_EQ(dialoger.standarder, QStringList{"100"});
        EXPECT_FLOAT_EQ(falt(), 0.4f);
        EXPECT_EQ(modell.Cell(rad, 1).data().toString(), "Del. Porös");
        // Refused and empty answers change nothing.
        for (const std::optional<QString>& svar :
             {std::optional<QString>("101"), std::optional<QString>("-1"), std::optional<QString>("4,5"),
              std::optional<QString>(""), std::optional<QString>()}) {
            dialoger.logg.clear();
            dialoger.inmatningar = {svar};
            modell.ValjListpost(rad, 1, 2);
            EXPECT_FLOAT_EQ(falt(), 0.4f);
            // Only "101", "-1" and "4,5" give the message: two are out of range and one is not a
            // whole number. An empty answer and a cancelled box are passed over silently.
            const bool fel = svar && !svar->isEmpty();
            EXPECT_EQ(dialoger.fragat("Felaktigt värde. Måste vara tal från 0 till och med 100"), fel);
        }
    }
    // The list is emptied for each row, so this is the last box of the last row, opened while the
    // field held 0.4.
    EXPECT_EQ(dialoger.standarder.back(), "40");
}

TEST_F(DelstrackModellTest, StatusTextsAndHelpContexts) {
    struct Fall {
        int rad;
        float x;
        QString text;
    };
    // The values 0.125 and 0.375 are exact in a float and give 12.5 and 37.5 percent. Expecting 12
    // and 38 pins rounding of halves to the even number; plain rounding upwards would give 13.
    for (const Fall& f : {Fall{10, 0, "Marktypen vid källdelen är hård"},
                          Fall{10, 1, "Marktypen vid källdelen är porös"},
                          Fall{10, 0.5f, "Marktypen vid källdelen är porös till 50%"},
                          Fall{11, 0.125f, "Marktypen vid mottagardelen är porös till 12%"},
                          Fall{12, 0.375f, "Marktypen vid mellandelen är porös till 38%"},
                          Fall{12, 1.5f, "Marktypen vid mellandelen är porös till 150%"}}) {
        (f.rad == 10 ? p().MarkKalla[1] : f.rad == 11 ? p().MarkMottagare[1] : p().MarkMellan[1]) = f.x;
        EXPECT_EQ(modell.Cell(f.rad, 1).data(DelstrackModell::StatusRoll).toString(), f.text);
    }
    EXPECT_EQ(modell.Cell(12, 1).data().toString(), "Porös");  // 1.5 shows as porous
    EXPECT_EQ(modell.StatusText(2, 1), "Delsträckans ordning på spåret");
    EXPECT_EQ(modell.StatusText(7, 1), "Mottagaravstånd startpunkt(m)");
    EXPECT_EQ(modell.StatusText(14, 1), "10 m spårlängd för vardera av växlar och korsningar (Nej/Ja)");
    // Indexed by row minus 1. Related rows share a help context, such as 4 and 5, 7 and 8, and 10
    // to 12.
    const int kontext[] = {101, 102, 103, 104, 104, 105, 109, 109, 106, 107, 107, 107, 108, 108, 110};
    for (int rad = 1; rad <= 15; ++rad)
        EXPECT_EQ(modell.Cell(rad, 1).data(DelstrackModell::HjalpRoll).toInt(), kontext[rad - 1]) << rad;
    // A track outside the list shows nothing.
    p().Spar[1] = 5;
    EXPECT_EQ(modell.Cell(1, 1).data().toString(), "");
}

TEST_F(DelstrackModellTest, SwitchesOnlyOnStraightSegmentsThroughTheirDialog) {
    std::vector<int> fragade;
    bool svar = true;
    modell.SattVaxelDialog([&](int s) {
        fragade.push_back(s);
        p().VaxelAvstand[s] = 17;
        return svar;
    });
    p().StrackForm[1] = 1;
    // On a curved segment the choice is ignored before the dialog is reached, so nothing is asked.
    modell.ValjListpost(14, 1, 1);
    EXPECT_EQ(p().Vaxel[1], 0);
    EXPECT_TRUE(fragade.empty());
    p().StrackForm[1] = 0;
    svar = false;
    modell.ValjListpost(14, 1, 1);
    EXPECT_EQ(p().Vaxel[1], 0);
    // The dialog had already written 17; a refused dialog must have that write taken back.
    EXPECT_EQ(p().VaxelAvstand[1], 0);
    svar = true;
    modell.ValjListpost(14, 1, 1);
    // Two questions, one refused and one accepted, both for segment 1. The attempt on the curved
    // segment adds none.
    EXPECT_EQ(fragade, (std::vector<int>{1, 1}));
    EXPECT_EQ(p().Vaxel[1], 1);
    EXPECT_EQ(p().VaxelAvstand[1], 17);
    EXPECT_EQ(dok.angra().count(), 1);  // the choice and the distance together
    modell.ValjListpost(14, 1, 0);
    EXPECT_EQ(p().Vaxel[1], 0);
}

TEST_F(DelstrackModellTest, CrossSectionRow) {
    const QString saknas =
        "Det finns ej tillräckligt med värde för att kunna använda tvärsektionen!\nAnvänd funktionen Testa under "
        "Resultat fliken för att gå till fält som saknar värde.";
    // "Ja" without the distances: the message, nothing changed.
    modell.ValjListpost(15, 1, 1);
    EXPECT_EQ(dialoger.logg, (std::vector<TestDialogtjanst::Post>{{"Meddelande", saknas}}));
    EXPECT_EQ(p().Tvarsektion[1], 0);
    p().StrackForm[1] = 1;
    // Both distances are now set, so for this curved segment the radius alone holds the
    // cross-section back.
    p().AvstandStart[1] = 10;
    p().AvstandSlut[1] = 10;
    dialoger.logg.clear();
    modell.ValjListpost(15, 1, 1);
    EXPECT_TRUE(dialoger.fragat(saknas));  // the radius is missing
    p().Radie[1] = 200;
    dialoger.logg.clear();
    modell.ValjListpost(15, 1, 1);
    EXPECT_TRUE(dialoger.logg.empty());
    EXPECT_EQ(p().Tvarsektion[1], 0);  // no cross-section window to hand over to

    // "Nej" keeps "Ja" while a screen or breakpoints are drawn.
    p().Tvarsektion[1] = 1;
    // The screen type and the point count are tried one at a time, so each is shown to block "Nej"
    // by itself.
    p().SkarmTyp[1] = 1;
    modell.ValjListpost(15, 1, 0);
    EXPECT_EQ(p().Tvarsektion[1], 1);
    p().SkarmTyp[1] = 0;
    p().BPAntal[1] = 3;
    modell.ValjListpost(15, 1, 0);
    EXPECT_EQ(p().Tvarsektion[1], 1);
    EXPECT_EQ(dok.angra().count(), 0);
    // Two points do not count as drawn breakpoints, while three did, so "Nej" now goes through. It
    // also resets the point heights, the receiver ground height and the track height, all in one
    // undo step.
    p().BPAntal[1] = 2;
    p().BPHojd[1][1] = 1.5f;
    p().BPHojd[1][2] = 2.5f;
    p().MottagarMarkHojd[1] = 3;
    p().SparHojd[1] = 4;
    modell.ValjListpost(15, 1, 0);
    EXPECT_EQ(p().Tvarsektion[1], 0);
    EXPECT_EQ(p().BPHojd[1][1], 0.0f);
    EXPECT_EQ(p().BPHojd[1][2], 0.0f);
    EXPECT_EQ(p().MottagarMarkHojd[1], 0.0f);
    EXPECT_EQ(p().SparHojd[1], 0.0f);
    EXPECT_EQ(dok.angra().count(), 1);
}

// A paste is a typed value: refused by the same rules with the same message
// and nothing changed, otherwise one undo step that runs the completeness
// test.
TEST_F(DelstrackModellTest, PasteIsJudgedAndCommittedLikeATypedValue) {
    delstrackor({1, 1});
    p().VinkelFran[1] = 40;
    p().VinkelTill[2] = 30;
    modell.Kopiera(4, 1);
    // The clipboard has separate places for whole numbers and decimals: an angle row fills heltal
    // and a distance row fills decimal.
    EXPECT_EQ(dok.urklipp().heltal, 40);
    dialoger.logg.clear();
    const ProjektRec fore = p();
    // The copied 40 is judged against the target segment, whose end angle is 30, not against the
    // segment it came from.
    EXPECT_FALSE(modell.Klistra(4, 2));
    EXPECT_EQ(dialoger.logg,
              (std::vector<TestDialogtjanst::Post>{
                  {"Fel", "Felaktigt värde: får ej vara större än vinkelområde till ..."}}));
    EXPECT_EQ(std::memcmp(&fore, &p(), sizeof fore), 0);
    EXPECT_EQ(dok.angra().count(), 0);

    // Leaves segment 2 without its distance, so that tag() finds the document incomplete and the
    // paste alone completes it.
    p().VinkelrattAvstand[2] = 0;
    tag();
    EXPECT_FALSE(dok.komplett());
    modell.Kopiera(6, 1);
    EXPECT_EQ(dok.urklipp().decimal, 100.0f);
    EXPECT_TRUE(modell.Klistra(6, 2));
    EXPECT_EQ(p().VinkelrattAvstand[2], 100.0f);
    EXPECT_EQ(p().BPAvst[2][2], 100.0f);  // the receiver point follows
    EXPECT_TRUE(dok.komplett());
    EXPECT_TRUE(dok.dataAndrad());
    EXPECT_EQ(dok.angra().count(), 1);

    // A value beyond the plausible range is refused as typed.
    dok.urklipp().decimal = 1e9f;
    dialoger.logg.clear();
    EXPECT_FALSE(modell.Klistra(6, 2));
    EXPECT_EQ(dialoger.typer(), QStringList{"Fel"});
    EXPECT_EQ(p().VinkelrattAvstand[2], 100.0f);

    // Other rows and read-only cells take nothing.
    dok.urklipp().decimal = 50;
    const ProjektRec fore2 = p();
    // As with typed text, true here means no refusal; the comparison below shows that nothing was
    // stored.
    EXPECT_TRUE(modell.Klistra(7, 2));   // straight: start distance is read-only
    EXPECT_TRUE(modell.Klistra(10, 2));  // a list row
    EXPECT_EQ(std::memcmp(&fore2, &p(), sizeof fore2), 0);
    dok.urklipp().heltal = 7;
    // Copying from a list row leaves both clipboard places alone. The 7 and the 50 set beforehand
    // would reveal an overwrite.
    modell.Kopiera(3, 1);
    modell.Kopiera(10, 1);
    EXPECT_EQ(dok.urklipp().heltal, 7);
    EXPECT_EQ(dok.urklipp().decimal, 50.0f);
}

}  // namespace
