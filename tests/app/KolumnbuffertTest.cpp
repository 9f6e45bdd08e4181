#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <cstddef>
#include <cstring>
#include <memory>

#include "engine/Harledda.h"
#include "app/DelstrackModell.h"
#include "app/Kolumnkopiering.h"
#include "app/TagModell.h"
#include "core/Katalogstorlek.h"
#include "support/DokumentFixtur.h"

using namespace skenbrus;
using namespace skenbrus::test;

namespace {

class KolumnbuffertTest : public ::testing::Test, public DokumentFixtur {
protected:
    void SetUp() override {
        dok().Starta();
        tag = std::make_unique<TagModell>(dok());
        strackor = std::make_unique<DelstrackModell>(dok());
        tagTester = std::make_unique<QAbstractItemModelTester>(tag.get(),
                                                               QAbstractItemModelTester::FailureReportingMode::Fatal);
        strackTester = std::make_unique<QAbstractItemModelTester>(
            strackor.get(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    }

    // Sets up the record without an undo step or the unsaved-changes flag,
    // as a project just read.
    template <class F>
    void forbered(F&& f) {
        f(p());
        HarledVarden(p());  // as the document holds a record after an edit
        dok().KorKomplett();
        dok().angra().clear();
        ASSERT_FALSE(dok().dataAndrad());
    }

    // Two complete trains and segments on tracks 1, 1, 2, 2: segment 1
    // convex with a screen and a drawn cross-section, segments 2 to 4
    // straight and 100 m away.
    void projekt() {
        forbered([](ProjektRec& r) {
            r.AntalTag = 2;
            for (int t = 1; t <= 2; ++t) {
                r.TagLangd[t] = 1000 * t;
                r.MaxTagLangd[t] = 100 * t;
                r.Hastighet[t] = 80 + t;
                r.SparKoppling[t][1] = 1;
                r.SparKoppling[t][2] = 1;
            }
            r.AntalDelstrackor = 4;
            const int spar[] = {1, 1, 2, 2};
            for (int s = 1; s <= 4; ++s) {
                r.Spar[s] = spar[s - 1];
                r.Ordning[s] = s == 1 || spar[s - 2] != spar[s - 1] ? 1 : r.Ordning[s - 1] + 1;
                r.VinkelFran[s] = 10;
                r.VinkelTill[s] = 170;
                r.VinkelrattAvstand[s] = 100;
                r.SparHojd[s] = 0.5f;
                r.BPAntal[s] = 2;
                r.BPAvst[s][2] = 100;
            }
            r.StrackForm[1] = 1;
            r.VinkelFran[1] = 0;
            r.VinkelTill[1] = 120;
            r.VinkelrattAvstand[1] = 0;
            r.AvstandStart[1] = 140;
            r.AvstandSlut[1] = 90;
            r.Radie[1] = 1200;
            r.SparHojd[1] = 2.5f;
            r.MarkKalla[1] = 0.35f;
            r.Bankorrektion[1] = 3;
            r.Tvarsektion[1] = 1;
            r.SkarmTyp[1] = 2;
            r.SkarmAvst[1] = 6;
            r.SkarmKronHojd[1] = 4;
            r.SkarmMarkHojd[1] = 1.5f;
            r.SkarmEffektEkvMin[1] = 7.5f;
            r.SkarmEffektMaxMax[1] = 12.25f;
            r.BPAntal[1] = 3;
            r.BPAvst[1][1] = 0;
            r.BPAvst[1][2] = 20;
            r.BPAvst[1][3] = 140;
            r.BPHojd[1][2] = -1.5f;
            r.BPTyp[1][1].satt("SP");
            r.BPTyp[1][2].satt("BP");
            r.BPTyp[1][3].satt("MT");
        });
    }

    bool lika(const ProjektRec& a, const ProjektRec& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

    std::unique_ptr<TagModell> tag;
    std::unique_ptr<DelstrackModell> strackor;
    std::unique_ptr<QAbstractItemModelTester> tagTester;
    std::unique_ptr<QAbstractItemModelTester> strackTester;
};

// Byte layout of the per-segment data: 30 arrays of eight 4-byte values from
// VinkelFran up to the train data, then the three point tables.
constexpr std::size_t ForstaStrackFalt = offsetof(ProjektRec, VinkelFran);
constexpr int AntalStrackFalt = static_cast<int>((offsetof(ProjektRec, TagLangd) - ForstaStrackFalt) / 32);
static_assert(AntalStrackFalt == 30);

std::byte* strackFalt(ProjektRec& p, int falt, int s) {
    return reinterpret_cast<std::byte*>(&p) + ForstaStrackFalt + 32 * falt + 4 * (s - 1);
}

}  // namespace

TEST_F(KolumnbuffertTest, SegmentColumnCarriesEverythingButTrackAndOrder) {
    projekt();
    // Every per-segment value of segment 2 differs from those of segment 4,
    // so that a field left behind shows.
    forbered([](ProjektRec& r) {
        for (int f = 0; f < AntalStrackFalt; ++f) {
            const std::int32_t v = 1000 + f;
            std::memcpy(strackFalt(r, f, 2), &v, 4);
        }
        r.Spar[2] = 1;
        r.Ordning[2] = 2;
        for (int q = 1; q <= 33; ++q) {
            r.BPAvst[2][q] = static_cast<float>(q);
            r.BPHojd[2][q] = -static_cast<float>(q) / 4;
            r.BPTyp[2][q].satt(q % 2 ? "BP" : "SK");
        }
    });

    ASSERT_TRUE(strackor->KopieraKolumn(2));
    // The source changing after the copy does not change what is pasted.
    ProjektRec forvantat = p();
    p().BPAvst[2][5] = -99;
    p().Radie[2] = -99;
    forvantat.BPAvst[2][5] = -99;
    forvantat.Radie[2] = -99;

    const ProjektRec fore = p();
    ASSERT_TRUE(strackor->KlistraInKolumn(4));
    for (int f = 0; f < AntalStrackFalt; ++f) {
        const bool numrering = f == 2 || f == 3;  // Spar, Ordning
        if (!numrering) std::memcpy(strackFalt(forvantat, f, 4), strackFalt(forvantat, f, 2), 4);
    }
    for (int q = 1; q <= 33; ++q) {
        forvantat.BPAvst[4][q] = forvantat.BPAvst[2][q];
        forvantat.BPHojd[4][q] = forvantat.BPHojd[2][q];
        forvantat.BPTyp[4][q] = forvantat.BPTyp[2][q];
    }
    // What was copied, not what the source holds now.
    forvantat.BPAvst[4][5] = 5;
    const std::int32_t radie = 1000 + 9;  // Radie is the tenth array
    std::memcpy(&forvantat.Radie[4], &radie, 4);
    // What follows from the pasted values is worked out with the paste.
    HarledVarden(forvantat);
    EXPECT_TRUE(lika(p(), forvantat));
    EXPECT_EQ(p().Spar[4], 2);
    EXPECT_EQ(p().Ordning[4], 2);

    // One undo step brings the whole record back.
    EXPECT_EQ(dok().angra().count(), 1);
    dok().angra().undo();
    EXPECT_TRUE(lika(p(), fore));
    dok().angra().redo();
    EXPECT_TRUE(lika(p(), forvantat));
}

TEST_F(KolumnbuffertTest, CurvedSegmentWithScreenPastedOntoAStraightOneOnAnotherTrack) {
    projekt();
    // Segment 3 lacks its distance: the project is incomplete.
    forbered([](ProjektRec& r) { r.VinkelrattAvstand[3] = 0; });
    ASSERT_FALSE(dok().komplett());

    ASSERT_TRUE(strackor->KopieraKolumn(1));
    ASSERT_TRUE(strackor->KlistraInKolumn(3));
    const ProjektRec& r = p();
    EXPECT_EQ(r.Spar[3], 2);
    EXPECT_EQ(r.Ordning[3], 1);
    EXPECT_EQ(r.StrackForm[3], 1);
    EXPECT_EQ(r.VinkelTill[3], 120);
    EXPECT_EQ(r.AvstandStart[3], 140.0f);
    EXPECT_EQ(r.AvstandSlut[3], 90.0f);
    EXPECT_EQ(r.Radie[3], 1200.0f);
    EXPECT_EQ(r.SparHojd[3], 2.5f);  // no track-centre point to take it from
    EXPECT_EQ(r.MarkKalla[3], 0.35f);
    EXPECT_EQ(r.Bankorrektion[3], 3);
    EXPECT_EQ(r.Tvarsektion[3], 1);
    EXPECT_EQ(r.SkarmTyp[3], 2);
    EXPECT_EQ(r.SkarmAvst[3], 6.0f);
    EXPECT_EQ(r.SkarmKronHojd[3], 4.0f);
    // The screen's effects are worked out anew for its new place.
    ProjektRec harledd = r;
    HarledVarden(harledd);
    EXPECT_TRUE(lika(r, harledd));
    EXPECT_EQ(r.BPAntal[3], 3);
    EXPECT_EQ(r.BPAvst[3][3], 140.0f);
    EXPECT_EQ(r.BPHojd[3][2], -1.5f);
    EXPECT_TRUE(r.BPTyp[3][3].lika("MT"));
    // The other segments are as they were.
    EXPECT_EQ(r.StrackForm[4], 0);
    EXPECT_EQ(r.VinkelrattAvstand[4], 100.0f);

    // An edit like a typed one: changed, one undo step, the test ran.
    EXPECT_TRUE(dok().dataAndrad());
    EXPECT_EQ(dok().angra().count(), 1);
    EXPECT_TRUE(dok().komplett());
    EXPECT_EQ(strackor->data(strackor->Cell(9, 3)).toString(), strackor->data(strackor->Cell(9, 1)).toString());
    dok().angra().undo();
    EXPECT_FALSE(dok().komplett());
    EXPECT_EQ(p().StrackForm[3], 0);
}

TEST_F(KolumnbuffertTest, TrainColumnCarriesItsValuesTypeNationalityAndTracks) {
    projekt();
    forbered([](ProjektRec& r) {
        r.AntalTag = 3;
        r.Nationalitet[2] = 2;
        r.TagTyp[2] = AntalTagTyper(2) - 1;
        r.SparKoppling[2][1] = 0;
        r.SparKoppling[2][2] = 1;
        r.SparKoppling[2][3] = 1;  // beyond the last segment's track, still carried
        r.SparKoppling[2][5] = 1;  // beyond the four tracks of a column
        r.Hastighet[3] = 0;        // train 3 is incomplete
        r.Nationalitet[3] = 1;
        r.TagTyp[3] = 4;
        r.SparKoppling[3][1] = 1;
        r.SparKoppling[3][4] = 1;
        r.SparKoppling[3][5] = 0;
    });
    ASSERT_FALSE(dok().komplett());

    ASSERT_TRUE(tag->KopieraKolumn(2));
    EXPECT_TRUE(tag->KolumnKopierad());
    const ProjektRec fore = p();
    ASSERT_TRUE(tag->KlistraInKolumn(3));
    const ProjektRec& r = p();
    EXPECT_EQ(r.TagLangd[3], 2000);
    EXPECT_EQ(r.MaxTagLangd[3], 200);
    EXPECT_EQ(r.Hastighet[3], 82);
    EXPECT_EQ(r.Nationalitet[3], 2);
    EXPECT_EQ(r.TagTyp[3], AntalTagTyper(2) - 1);
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(r.SparKoppling[3][k], r.SparKoppling[2][k]) << "spår " << k;
    EXPECT_EQ(r.SparKoppling[3][5], 0);
    EXPECT_EQ(tag->data(tag->Cell(TagModell::RadTagTyp, 3)).toString(),
              tag->data(tag->Cell(TagModell::RadTagTyp, 2)).toString());

    EXPECT_TRUE(dok().dataAndrad());
    EXPECT_EQ(dok().angra().count(), 1);
    EXPECT_TRUE(dok().komplett());
    dok().angra().undo();
    EXPECT_TRUE(lika(p(), fore));
    EXPECT_FALSE(dok().komplett());
}

TEST_F(KolumnbuffertTest, TypeOutsideTheCopiedNationalitysCatalogueBecomesTheFirst) {
    projekt();
    forbered([](ProjektRec& r) {
        r.Nationalitet[1] = 2;
        r.TagTyp[1] = AntalTagTyper(2);  // one past the Finnish list
        r.Nationalitet[2] = 1;
        r.TagTyp[2] = 3;
    });
    ASSERT_TRUE(tag->KopieraKolumn(1));
    ASSERT_TRUE(tag->KlistraInKolumn(2));
    EXPECT_EQ(p().Nationalitet[2], 2);
    EXPECT_EQ(p().TagTyp[2], 0);
}

TEST_F(KolumnbuffertTest, OneColumnHeldAtATimeAndOnlyShownColumnsTakePart) {
    projekt();
    QSignalSpy andrad(&dok().kolumnbuffert(), &Kolumnbuffert::andrad);
    EXPECT_FALSE(tag->KolumnKopierad());
    EXPECT_FALSE(strackor->KolumnKopierad());

    // Nothing held: a paste changes nothing and leaves no step behind.
    const ProjektRec fore = p();
    EXPECT_FALSE(tag->KlistraInKolumn(1));
    EXPECT_FALSE(strackor->KlistraInKolumn(1));

    ASSERT_TRUE(tag->KopieraKolumn(1));
    EXPECT_TRUE(tag->KolumnKopierad());
    EXPECT_FALSE(strackor->KolumnKopierad());
    EXPECT_FALSE(strackor->KlistraInKolumn(2));

    ASSERT_TRUE(strackor->KopieraKolumn(1));
    EXPECT_FALSE(tag->KolumnKopierad());
    EXPECT_TRUE(strackor->KolumnKopierad());
    EXPECT_FALSE(tag->KlistraInKolumn(2));
    EXPECT_EQ(andrad.count(), 2);

    // Columns beyond the trains and segments shown.
    EXPECT_FALSE(strackor->KopieraKolumn(5));
    EXPECT_FALSE(strackor->KlistraInKolumn(5));
    EXPECT_FALSE(strackor->KlistraInKolumn(0));
    EXPECT_FALSE(tag->KopieraKolumn(3));
    EXPECT_TRUE(strackor->KolumnKopierad());
    EXPECT_EQ(andrad.count(), 2);

    EXPECT_TRUE(lika(p(), fore));
    EXPECT_EQ(dok().angra().count(), 0);
    EXPECT_FALSE(dok().dataAndrad());

    // Pasted onto itself: nothing changes, no step.
    EXPECT_FALSE(strackor->KlistraInKolumn(1));
    EXPECT_EQ(dok().angra().count(), 0);
    EXPECT_FALSE(dok().dataAndrad());
}

TEST_F(KolumnbuffertTest, ColumnStaysHeldWhenAnotherProjectIsOpened) {
    projekt();
    ASSERT_TRUE(strackor->KopieraKolumn(1));
    ASSERT_TRUE(dok().Ny());
    EXPECT_EQ(p().Radie[1], 0.0f);
    ASSERT_TRUE(strackor->KlistraInKolumn(1));
    EXPECT_EQ(p().Radie[1], 1200.0f);
    EXPECT_EQ(p().Spar[1], 1);
}
