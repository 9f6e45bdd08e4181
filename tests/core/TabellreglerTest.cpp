// The rules the input tables apply to the record, as plain functions: the
// track numbering, a new segment, a train's nationality and type fitting the
// catalogue, a new train, and hard source ground under a train.
#include <gtest/gtest.h>

#include <vector>

#include "core/Projektfil.h"
#include "core/Tabellregler.h"

using namespace skenbrus;

namespace {

ProjektRec medSpar(const std::vector<int>& spar) {
    ProjektRec p;
    StartVarden(p, "2026-12-18 01:00:00");
    p.AntalDelstrackor = static_cast<int>(spar.size());
    for (int s = 1; s <= p.AntalDelstrackor; ++s) p.Spar[s] = spar[static_cast<std::size_t>(s - 1)];
    NumreraOrdning(p);
    return p;
}

std::vector<int> falt(const Falt1<Heltal, 8>& f, int antal) {
    std::vector<int> v;
    for (int s = 1; s <= antal; ++s) v.push_back(f[s]);
    return v;
}

}  // namespace

TEST(Sparnumrering, TracksFollowOnWithoutGapsAndOrdersAreNumberedAnew) {
    struct Fall {
        std::vector<int> fore;
        int delstracka, val;
        std::vector<int> spar, ordning;
        bool rattad;
    };
    const Fall fall[] = {
        // A later segment goes at most one track above the one before it.
        {{1, 1, 2, 2}, 3, 4, {1, 1, 2, 2}, {1, 2, 1, 2}, true},
        {{1, 1, 2, 2}, 2, 2, {1, 2, 2, 2}, {1, 1, 2, 3}, false},
        // The first segment stays on track 1.
        {{1, 1, 2, 2}, 1, 2, {1, 1, 2, 2}, {1, 2, 1, 2}, true},
        // The segments after it follow a segment moved down ...
        {{1, 2, 3}, 2, 1, {1, 1, 2}, {1, 2, 1}, true},
        // ... and close the gap left behind it.
        {{1, 2, 3, 4}, 3, 2, {1, 2, 2, 3}, {1, 1, 2, 1}, true},
        {{1, 2, 2, 3}, 2, 1, {1, 1, 2, 3}, {1, 2, 1, 1}, false},
        // No lower than the segment before it.
        {{1, 2, 2}, 3, 1, {1, 2, 2}, {1, 1, 2}, true},
    };
    for (const Fall& f : fall) {
        SCOPED_TRACE(testing::Message() << "segment " << f.delstracka << " -> " << f.val);
        ProjektRec p = medSpar(f.fore);
        EXPECT_EQ(RattaSpar(p, f.delstracka, f.val), f.rattad);
        const int n = p.AntalDelstrackor;
        EXPECT_EQ(falt(p.Spar, n), f.spar);
        EXPECT_EQ(falt(p.Ordning, n), f.ordning);
    }
}

TEST(Sparnumrering, ANewSegmentFollowsTheLastOnItsTrack) {
    ProjektRec p = medSpar({1, 2, 2});
    p.VinkelrattAvstand[4] = 55;  // left from before: kept
    ASSERT_TRUE(NyDelstracka(p));
    EXPECT_EQ(p.AntalDelstrackor, 4);
    EXPECT_EQ(p.Spar[4], 2);
    EXPECT_EQ(p.Ordning[4], 3);
    EXPECT_EQ(p.VinkelrattAvstand[4], 55.0f);

    ProjektRec full = medSpar({1, 1, 1, 1, 2, 2, 2, 2});
    const ProjektRec fore = full;
    EXPECT_FALSE(NyDelstracka(full));
    EXPECT_EQ(full.AntalDelstrackor, fore.AntalDelstrackor);
}

TEST(Tagregler, NationalityKeepsOnlyATypeThatCarriesOver) {
    struct Fall {
        int fran, typ, till;
        bool bytt;
        int vantad;
    };
    const Fall fall[] = {
        {0, 4, 2, true, 0},   // Finland has four types
        {0, 4, 1, true, 4},   // Sweden has it
        {1, 2, 0, true, 0},   // a Swedish number is another train elsewhere
        {1, 2, 2, true, 0},
        {2, 3, 0, true, 3},
        {1, 7, 1, false, 7},  // no change of nationality
        {1, 7, 3, false, 7},  // no such nationality
    };
    for (const Fall& f : fall) {
        SCOPED_TRACE(testing::Message() << f.fran << ":" << f.typ << " -> " << f.till);
        ProjektRec p = medSpar({1});
        p.Nationalitet[2] = f.fran;
        p.TagTyp[2] = f.typ;
        EXPECT_EQ(BytNationalitet(p, 2, f.till), f.bytt);
        EXPECT_EQ(p.Nationalitet[2], f.bytt ? f.till : f.fran);
        EXPECT_EQ(p.TagTyp[2], f.vantad);
    }
}

TEST(Tagregler, ANewTrainTakesTheCountryAndKeepsItsOtherValues) {
    ProjektRec p = medSpar({1});
    p.AntalTag = 2;
    p.TagLangd[3] = 4000;
    p.Nationalitet[3] = 1;
    p.TagTyp[3] = 20;
    ASSERT_TRUE(NyttTag(p, 2));
    EXPECT_EQ(p.AntalTag, 3);
    EXPECT_EQ(p.Nationalitet[3], 2);
    EXPECT_EQ(p.TagTyp[3], 0);  // beyond the Finnish catalogue
    EXPECT_EQ(p.TagLangd[3], 4000);
    p.AntalTag = 6;
    EXPECT_FALSE(NyttTag(p, 1));
    EXPECT_EQ(p.AntalTag, 6);
}

// The segments lying on the train's tracks get hard source ground, not the
// segments that happen to be numbered like those tracks.
TEST(Tagregler, HardGroundUnderTheSegmentsOfTheTrainsTracks) {
    ProjektRec p = medSpar({1, 1, 2, 2, 3});
    for (int s = 1; s <= 8; ++s) p.MarkKalla[s] = 1;
    for (int k = 1; k <= 8; ++k) p.SparKoppling[1][k] = 0;
    p.SparKoppling[1][2] = 1;
    HardKallmark(p, 1);
    const float vantad[] = {1, 1, 0, 0, 1, 1, 1, 1};
    for (int s = 1; s <= 8; ++s) EXPECT_EQ(p.MarkKalla[s], vantad[s - 1]) << "segment " << s;
    // The other ground parts are not the source's.
    for (int s = 3; s <= 4; ++s) EXPECT_EQ(p.MarkMottagare[s], medSpar({1}).MarkMottagare[s]);
}
