// The profile and screen tables of the cross-section window over the
// document: cells, headings, the rules of each edit and one undo step per
// accepted edit.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QColor>
#include <cstring>
#include <memory>

#include "app/ProfilModell.h"
#include "engine/Harledda.h"
#include "app/Talformat.h"
#include "support/DokumentFixtur.h"

using namespace skenbrus;
using namespace skenbrus::test;

namespace {

// Gives each test a one-segment project whose profile has three points, at 0, 40 and 100 m. Both
// table models work on the same document record, so a test may write to the record directly and
// then refresh what is shown. Members are destroyed in reverse order of declaration, which takes
// the testers down before the models they watch, and the models before the clipboard value and the
// document.
class ProfilModellTest : public ::testing::Test, public DokumentFixtur {
protected:
    void SetUp() override {
        dok().Starta();
        ProjektRec& q = p();
        // The segment arrays are used from index 1. With the receiver at 100 m and the angles 30
        // and 150, the equivalent-level line is longer than the normal by 1/cos 30° = 1.1547, the
        // factor the later tests reckon with.
        q.AntalDelstrackor = 1;
        q.Spar[1] = 1;
        q.Ordning[1] = 1;
        q.StrackForm[1] = 0;
        q.VinkelrattAvstand[1] = 100;
        q.VinkelFran[1] = 30;
        q.VinkelTill[1] = 150;
        q.MottagarHojd[1] = 2;
        HarledVarden(q);  // as the document does after every edit
        // The segment is opened before the breakpoint goes in, and the tables are built after
        // both, so they start out with three columns.
        m().Oppna(q, 1);
        // A breakpoint at 40 m, 1 m high.
        ASSERT_EQ(m().NyBrytpunkt(q, 40, 1), NyPunkt::Infogad);
        // Empties the undo stack so that steg() counts just the edits made by the test itself.
        dok().angra().clear();
        // The model holds on to kopia, not to a copy of it: Kopiera writes there and Klistra reads
        // what a test has put there.
        profil = std::make_unique<ProfilModell>(dok(), kopia);
        skarm = std::make_unique<SkarmModell>(dok());
        using Mode = QAbstractItemModelTester::FailureReportingMode;
        // In Fatal mode a breach of the item model contract, such as wrong row or column signals,
        // aborts the run at the call that caused it.
        testare.push_back(std::make_unique<QAbstractItemModelTester>(profil.get(), Mode::Fatal));
        testare.push_back(std::make_unique<QAbstractItemModelTester>(skarm.get(), Mode::Fatal));
    }

    TvarsektionsModell& m() { return dok().tvarsektion(); }
    QString text(const QModelIndex& i) { return i.data().toString(); }
    int steg() { return dok().angra().count(); }
    QStringList rubriker() {
        QStringList r;
        // Columns count from 0, whereas Cell() takes the point number from 1: point 2 is the
        // column with heading index 1.
        for (int c = 0; c < profil->columnCount(); ++c) r << profil->headerData(c, Qt::Horizontal).toString();
        return r;
    }

    float kopia = 0;
    std::unique_ptr<ProfilModell> profil;
    std::unique_ptr<SkarmModell> skarm;
    std::vector<std::unique_ptr<QAbstractItemModelTester>> testare;
};

TEST_F(ProfilModellTest, OneColumnPerPointWithKindHeadingsAndDisplayedValues) {
    EXPECT_EQ(profil->rowCount(), 2);
    EXPECT_EQ(rubriker(), QStringList({"SM", "BP", "MT"}));
    EXPECT_EQ(profil->headerData(0, Qt::Vertical).toString(), "Avstånd");
    EXPECT_EQ(profil->headerData(1, Qt::Vertical).toString(), "Markhöjd");
    EXPECT_EQ(text(profil->Cell(0, 2)), "40,0");
    EXPECT_EQ(text(profil->Cell(1, 2)), "1,0");
    EXPECT_EQ(text(profil->Cell(0, 3)), "100,0");
    // Along the equivalent-level line the distances are shown lengthened.
    m().ValjBerLinje(p(), LinjeEkvivalent);
    profil->Uppdatera();
    // 100 m along the normal becomes 100 × 1.1547 = 115.47 m, shown with one decimal. The record
    // itself still holds 100.
    EXPECT_EQ(text(profil->Cell(0, 3)), "115,5");
    EXPECT_EQ(text(profil->Cell(1, 3)), "0,0");
}

TEST_F(ProfilModellTest, DistanceEditsMoveThePointOrAreRefusedWithoutAStep) {
    struct Fall {
        int punkt;
        const char* text;
        bool godkand;
        // Indexed from 0 here, while the points in the record count from 1.
        std::vector<float> avst;  // afterwards
    };
    const Fall fall[] = {
        {2, "60", true, {0, 60, 100}},
        {2, "60,5", true, {0, 60.5f, 100}},
        {2, "100", false, {0, 40, 100}},  // at the receiver
        {2, "0", false, {0, 40, 100}},    // at the track centre
        {2, "150", false, {0, 40, 100}},
        {1, "5", false, {0, 40, 100}},    // the fixed first point
        {3, "90", false, {0, 40, 100}},   // the fixed last point
    };
    // Taken once so that each case starts from the same points, whatever the case before it did.
    const ProjektRec start = p();
    for (const Fall& f : fall) {
        SCOPED_TRACE(f.text);
        p() = start;
        // The record was put back behind the document's back, so the shown distances have to be
        // worked out again before the table is refreshed; otherwise the cells would still show the
        // case before.
        m().UppdateraVisAvstAlla(p());
        profil->Uppdatera();
        dok().angra().clear();
        // A movable point must end up strictly between its ends: 60 is accepted between 0 and 100,
        // but 100 itself is refused, and so is 0.
        EXPECT_EQ(profil->setData(profil->Cell(0, f.punkt), f.text), f.godkand);
        EXPECT_EQ(steg(), f.godkand ? 1 : 0);
        for (int q = 1; q <= 3; ++q) EXPECT_FLOAT_EQ(p().BPAvst[1][q], f.avst[q - 1]) << q;
    }
}

TEST_F(ProfilModellTest, TheFixedDistancesSayWhyTheyCannotBeEdited) {
    EXPECT_FALSE(profil->FarRedigera(profil->Cell(0, 1)));
    EXPECT_FALSE(profil->FarRedigera(profil->Cell(0, 3)));
    EXPECT_TRUE(profil->FarRedigera(profil->Cell(0, 2)));
    EXPECT_TRUE(profil->FarRedigera(profil->Cell(1, 1)));
    // Two refusals give two messages, so the two permitted cells were silent. The first point's
    // distance is locked but its height is not.
    EXPECT_EQ(dialoger.logg, (std::vector<TestDialogtjanst::Post>{{"Meddelande", "Värdet kan inte ändras"},
                                                                   {"Meddelande", "Värdet kan inte ändras"}}));
}

TEST_F(ProfilModellTest, TypedDistanceAlongAnotherLineIsStoredInThePerpendicularFrame) {
    m().ValjBerLinje(p(), LinjeEkvivalent);  // 30..150: 1/cos 30°
    profil->Uppdatera();
    // The typed value is divided by the line's factor before it is stored: 11.547 / 1.1547 = 10.0
    // m.
    ASSERT_TRUE(profil->setData(profil->Cell(0, 2), "11,547"));
    EXPECT_NEAR(p().BPAvst[1][2], 10.0f, 1e-4);
}

TEST_F(ProfilModellTest, HeightsOfTheEndPointsAreMirroredAndUndoneAsOneStep) {
    // The heights of the first and last point also live in fields of their own, SparHojd and
    // MottagarMarkHojd, and an edit has to keep both places equal.
    ASSERT_TRUE(profil->setData(profil->Cell(1, 1), "2,5"));
    ASSERT_TRUE(profil->setData(profil->Cell(1, 3), "-1"));
    EXPECT_EQ(p().SparHojd[1], 2.5f);
    EXPECT_EQ(p().MottagarMarkHojd[1], -1.0f);
    EXPECT_TRUE(dok().dataAndrad());
    EXPECT_EQ(steg(), 2);
    // Takes back the receiver's edit alone. Both copies of that height return to 0, while the
    // track's 2.5 from the step before stays.
    dok().angra().undo();
    EXPECT_EQ(p().BPHojd[1][3], 0.0f);
    EXPECT_EQ(p().MottagarMarkHojd[1], 0.0f);
    EXPECT_EQ(p().BPHojd[1][1], 2.5f);
}

TEST_F(ProfilModellTest, UnchangedOrNonNumericTextChangesNothing) {
    for (const char* t : {"40,0", "40.0", "abc", ""}) {
        SCOPED_TRACE(t);
        // True here means that the text was not refused, not that something was stored. Decimal
        // comma and decimal point both read as the 40 m already there, and text that is no number
        // leaves the value alone.
        EXPECT_TRUE(profil->setData(profil->Cell(0, 2), t));
        EXPECT_EQ(steg(), 0);
        EXPECT_EQ(p().BPAvst[1][2], 40.0f);
    }
}

TEST_F(ProfilModellTest, MovingOntoAnotherPointMergesTheTwoAndDropsAColumn) {
    // Points now lie at 0, 40, 70 and 100 m. The new one is 3 m high and the one to be moved 1 m,
    // so the height tells afterwards which of them was kept.
    ASSERT_EQ(m().NyBrytpunkt(p(), 70, 3), NyPunkt::Infogad);
    profil->Uppdatera();
    ASSERT_EQ(profil->columnCount(), 4);
    ASSERT_TRUE(profil->setData(profil->Cell(0, 2), "70"));
    EXPECT_EQ(profil->columnCount(), 3);
    EXPECT_EQ(rubriker(), QStringList({"SM", "BP", "MT"}));
    EXPECT_EQ(p().BPHojd[1][2], 1.0f);  // the moved point survives
    // One undo brings back both the old position and the point that was merged away.
    dok().angra().undo();
    profil->Uppdatera();
    EXPECT_EQ(profil->columnCount(), 4);
}

TEST_F(ProfilModellTest, CopyAndPasteOfTheOneValueClipboard) {
    m().ValjBerLinje(p(), LinjeEkvivalent);
    profil->Uppdatera();
    // Heights are not lengthened by the chosen line, so 1.0 is copied as it stands even with the
    // equivalent-level line in use.
    profil->Kopiera(profil->Cell(1, 2));
    EXPECT_EQ(kopia, 1.0f);
    ASSERT_TRUE(profil->Klistra(profil->Cell(1, 3), false));
    EXPECT_EQ(p().BPHojd[1][3], 1.0f);
    EXPECT_EQ(p().MottagarMarkHojd[1], 1.0f);

    // A distance pasted into the fixed points is silently refused.
    kopia = 50;
    // Unlike FarRedigera, which explains itself in a dialog, a refused paste leaves the log empty.
    // The one step counted below is the height pasted before.
    EXPECT_FALSE(profil->Klistra(profil->Cell(0, 1), false));
    EXPECT_FALSE(profil->Klistra(profil->Cell(0, 3), false));
    EXPECT_TRUE(dialoger.logg.empty());
    EXPECT_EQ(steg(), 1);

    // Pasted into an open editor, a point that keeps its place is rounded to
    // 0.1 m in the perpendicular frame; otherwise it is stored as it comes.
    kopia = 57.7f;  // 49.97 m perpendicular
    ASSERT_TRUE(profil->Klistra(profil->Cell(0, 2), true));
    EXPECT_FLOAT_EQ(p().BPAvst[1][2], 50.0f);
    // The same 57.7 goes into the same point again, but unrounded: 50.0 becomes 49.97, which is a
    // change and therefore the third step.
    ASSERT_TRUE(profil->Klistra(profil->Cell(0, 2), false));
    EXPECT_NEAR(p().BPAvst[1][2], 57.7 * std::cos(M_PI / 6), 1e-3);
    EXPECT_EQ(steg(), 3);
}

// What follows from an edit (a screen's ground height and effects on the
// profile) is worked out by the document within the edit's step; the redraw
// after it only shows.
TEST_F(ProfilModellTest, WhatFollowsFromAnEditBelongsToItsStep) {
    // A reference to the live record, so the checks after undo and redo see what the document has
    // put back.
    ProjektRec& q = p();
    q.SkarmTyp[1] = 1;
    q.SkarmAvst[1] = 40;  // on the breakpoint
    q.SkarmKronHojd[1] = 3;
    // The fields were written directly, so the derived ones are brought up to date by hand. The
    // snapshot taken below is then a state in which derived values agree with the input.
    HarledVarden(q);
    ASSERT_EQ(q.SkarmMarkHojd[1], 1.0f);
    const ProjektRec fore = q;
    int ritningar = 0;
    profil->SattEfterAndring([&] { ++ritningar; });
    ASSERT_TRUE(profil->setData(profil->Cell(1, 2), "4"));
    EXPECT_FALSE(profil->setData(profil->Cell(0, 2), "500"));
    // The callback ran for the accepted height and not for the refused 500 m, which lies beyond
    // the receiver at 100 m.
    EXPECT_EQ(ritningar, 1);
    EXPECT_EQ(q.SkarmMarkHojd[1], 4.0f);
    const float effekt = q.SkarmEffektEkvMin[1];
    EXPECT_NE(effekt, fore.SkarmEffektEkvMin[1]);
    EXPECT_EQ(steg(), 1);
    dok().angra().undo();
    // Compares the whole record byte for byte, so a derived value left behind by the undo would
    // show.
    EXPECT_EQ(std::memcmp(&q, &fore, sizeof fore), 0);
    dok().angra().redo();
    EXPECT_EQ(q.SkarmMarkHojd[1], 4.0f);
    EXPECT_EQ(q.SkarmEffektEkvMin[1], effekt);
}

TEST_F(ProfilModellTest, DeletingOnlyRemovesBreakpoints) {
    EXPECT_FALSE(profil->TaBort(1));
    EXPECT_FALSE(profil->TaBort(3));
    EXPECT_EQ(steg(), 0);
    EXPECT_TRUE(profil->TaBort(2));
    EXPECT_EQ(profil->columnCount(), 2);
    EXPECT_EQ(p().BPAntal[1], 2);
    // The receiver's point has moved down from index 3 to 2, leaving no gap in the points.
    EXPECT_TRUE(p().BPTyp[1][2].lika("MT"));
    EXPECT_EQ(steg(), 1);
}

// ---- Screen table ----

TEST_F(ProfilModellTest, ScreenCellsAreGreyAndReadOnlyWithoutAScreen) {
    EXPECT_EQ(skarm->headerData(0, Qt::Vertical).toString(), "Avstånd spårmitt-skärm (m)");
    EXPECT_EQ(skarm->headerData(1, Qt::Vertical).toString(), "Skärmkrönets höjd över mark (m)");
    EXPECT_EQ(skarm->headerData(2, Qt::Vertical).toString(), "Skärm");
    for (int rad : {0, 1}) {
        EXPECT_FALSE(skarm->flags(skarm->index(rad, 0)) & Qt::ItemIsEditable);
        EXPECT_EQ(skarm->index(rad, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(128, 128, 128));
        // The model refuses the value itself and does not rely on a view to respect the flags.
        EXPECT_FALSE(skarm->setData(skarm->index(rad, 0), "5"));
    }
    EXPECT_TRUE(skarm->flags(skarm->index(2, 0)) & Qt::ItemIsEditable);
    EXPECT_EQ(skarm->index(2, 0).data().toString(), "Nej");
    // Written straight to the record with no refresh: flags, colour and text are looked up when
    // asked for.
    p().SkarmTyp[1] = 2;
    EXPECT_TRUE(skarm->flags(skarm->index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_EQ(skarm->index(0, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
    EXPECT_EQ(skarm->index(2, 0).data().toString(), "Reflekt.");
}

TEST_F(ProfilModellTest, ScreenDistanceMustLieBetweenTheFirstAndLastPoint) {
    p().SkarmTyp[1] = 1;
    m().ValjBerLinje(p(), LinjeEkvivalent);
    struct Fall {
        const char* text;
        bool godkand;
    };
    // Both ends are excluded. The last point is at 115.47 m along this line, so 115,5 is already
    // past it, while 0,1 is just inside.
    for (const Fall& f : {Fall{"0", false}, Fall{"115,5", false}, Fall{"200", false}, Fall{"11,547", true},
                          Fall{"0,1", true}}) {
        SCOPED_TRACE(f.text);
        // Back to a known 20 m, so that a refused value can be told from one that was stored.
        p().SkarmAvst[1] = 20;
        m().UppdateraVisning(p());
        EXPECT_EQ(skarm->setData(skarm->index(0, 0), f.text), f.godkand);
        if (f.godkand)
            EXPECT_NEAR(p().SkarmAvst[1] * 1.1547, LasDecimaltal(f.text).value(), 1e-3);
        else
            EXPECT_EQ(p().SkarmAvst[1], 20.0f);
    }
    // The crest height is stored as typed, although the slanted line is still chosen.
    EXPECT_TRUE(skarm->setData(skarm->index(1, 0), "3,5"));
    EXPECT_EQ(p().SkarmKronHojd[1], 3.5f);
}

TEST_F(ProfilModellTest, SwitchingTheScreenOffAndOnKeepsItsValues) {
    p().SkarmTyp[1] = 1;
    p().SkarmAvst[1] = 30;
    p().SkarmKronHojd[1] = 3;
    p().SkarmMarkHojd[1] = 0.75f;
    m().UppdateraVisning(p());
    std::vector<std::pair<float, float>> sett;  // what the dialog found in the record
    bool bekrafta = true;
    skarm->SattSkarmDialog([&] {
        // Notes what stands in the record at the moment the dialog opens, which shows whether the
        // old values were put back before it.
        sett.emplace_back(p().SkarmAvst[1], p().SkarmKronHojd[1]);
        return bekrafta;
    });

    // Switching off clears the record and the shown distance alike; 30 m and 3 m now survive
    // outside the record.
    ASSERT_TRUE(skarm->setData(skarm->index(2, 0), 0));
    EXPECT_EQ(p().SkarmTyp[1], 0);
    EXPECT_EQ(p().SkarmAvst[1], 0.0f);
    EXPECT_EQ(p().SkarmKronHojd[1], 0.0f);
    EXPECT_EQ(p().SkarmMarkHojd[1], 0.0f);
    EXPECT_EQ(m().VisSkarmAvst[1], 0.0f);

    // The remembered 30 and 3 are in the record before the dialog is called, and the whole change
    // counts as one step besides the one for switching off.
    ASSERT_TRUE(skarm->setData(skarm->index(2, 0), 2));
    EXPECT_EQ(p().SkarmTyp[1], 2);
    EXPECT_EQ(sett, (std::vector<std::pair<float, float>>{{30.0f, 3.0f}}));
    EXPECT_EQ(steg(), 2);

    // From one screen type to the other: no dialog.
    ASSERT_TRUE(skarm->setData(skarm->index(2, 0), 1));
    EXPECT_EQ(p().SkarmTyp[1], 1);
    EXPECT_EQ(sett.size(), 1u);

    // A cancelled dialog leaves no screen and no step.
    ASSERT_TRUE(skarm->setData(skarm->index(2, 0), 0));
    bekrafta = false;
    const ProjektRec fore = p();
    const int stegFore = steg();
    EXPECT_FALSE(skarm->setData(skarm->index(2, 0), 1));
    // The remembered values are put in for the dialog to show, so a cancel has to take them out
    // again and leave every byte as it was.
    EXPECT_EQ(std::memcmp(&fore, &p(), sizeof fore), 0);
    EXPECT_EQ(steg(), stegFore);
}

TEST_F(ProfilModellTest, NewScreenStartsFromZeroWhenNothingWasRemembered) {
    // -1 can come from neither the record nor the memory, so it would reveal a dialog that was
    // never called.
    std::pair<float, float> sett{-1, -1};
    p().SkarmAvst[1] = 44;  // left over in the record without a screen
    skarm->SattSkarmDialog([&] {
        sett = {p().SkarmAvst[1], p().SkarmKronHojd[1]};
        return true;
    });
    ASSERT_TRUE(skarm->setData(skarm->index(2, 0), 1));
    EXPECT_EQ(sett, (std::pair<float, float>{0.0f, 0.0f}));
}

TEST(BerLinjeText, NamesTheLineChosenForTheSegment) {
    ProjektRec p{};
    struct Fall {
        int form;
        int linje;
        const char* text;
    };
    const Fall fall[] = {
        {0, LinjeVinkelratt, "Anges längs normalen (vinkelrätt)"},
        {0, LinjeEkvivalent, "Anges längs ekvivalentnivåns beräkningslinje"},
        {0, LinjeMax, "Anges längs maxnivåns beräkningslinje"},
        {1, LinjeStart, "Anges längs startpositionens beräkningslinje"},
        {2, LinjeSlut, "Anges längs slutpositionens beräkningslinje"},
    };
    for (const Fall& f : fall) {
        // Segment 3 is used, with the others left at zero, so a lookup in the wrong segment would
        // give another text.
        p.StrackForm[3] = f.form;
        p.BerLinje[3] = f.linje;
        EXPECT_EQ(BerLinjeText(p, 3), QString::fromUtf8(f.text));
    }
}

}  // namespace
