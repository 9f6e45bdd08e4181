// The calculation works the segments of the equivalent level and the tracks
// of the maximum level in parallel. That must change nothing: every number,
// message and progress step of a parallel run is, bit for bit and in order,
// that of the same run one after the other, also when a segment cannot be
// calculated (which joins the segments and tracks after it).
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/Projektfil.h"
#include "engine/Berakning.h"
#include "engine/Forberedelse.h"
#include "support/BitForBit.h"
#include "support/SlumpProjekt.h"

using namespace skenbrus;
using namespace skenbrus::test;

namespace {

struct ParallellKorning : BerakningsKorning {
    std::vector<int> framsteg;
};

ParallellKorning Kor(const ProjektRec& p, BerakningsVal val, bool parallellt) {
    ParallellKorning k;
    val.parallellt = parallellt;
    val.framsteg = [&k](int procent) { k.framsteg.push_back(procent); };
    k.utfall = Berakna(p, k.bt, val);
    return k;
}

void Jamfor(const ProjektRec& p, const BerakningsVal& val) {
    const ParallellKorning parallell = Kor(p, val, true);
    const ParallellKorning iTur = Kor(p, val, false);
    JamforBitForBit(parallell, iTur);
    EXPECT_EQ(parallell.framsteg, iTur.framsteg);
}

ProjektRec Exempel(const char* namn) {
    ProjektRec p;
    StartVarden(p, "2026-12-16 10:00:00");
    EXPECT_EQ(LasProjekt(std::string(SKENBRUS_EXAMPLES) + "/" + namn + ".skv", p).status,
              LasResultat::Status::Ok);
    return p;
}

}  // namespace

TEST(Parallellt, ExamplesAndRandomProjectsAreTheSameAsOneAfterTheOther) {
    for (const char* namn : {"enkel", "dubbelspar", "storsta"}) {
        SCOPED_TRACE(namn);
        const ProjektRec p = Exempel(namn);
        for (int steg : {1, 2}) {
            BerakningsVal val;
            val.segmentLangd = steg;
            val.fasadKorrektion = steg > 1;
            Jamfor(p, val);
        }
    }
    std::mt19937 g(1216);
    int jamforda = 0;
    for (int i = 0; i < 40; ++i) {
        const ProjektRec p = SlumpProjekt(g, i % 2 == 0 ? 2000 : 60);
        BerakningsVal val;
        val.segmentLangd = 1 + i % 3;
        if (KontrolleraInforBerakning(p, false, val.segmentLangd)) continue;
        SCOPED_TRACE(i);
        Jamfor(p, val);
        ++jamforda;
    }
    EXPECT_GT(jamforda, 25);
}

// The window keeps one state from calculation to calculation: what a run
// leaves there must not reach the next, in parallel or not.
TEST(Parallellt, AStateKeptFromAnEarlierRunChangesNothing) {
    ProjektRec p = Exempel("storsta");
    BerakningsTillstand parallell, iTur;
    for (const float h : {1.5f, 7.5f, 2.0f}) {
        SCOPED_TRACE(h);
        for (int s = 1; s <= 8; ++s) p.MottagarHojd[s] = h;
        BerakningsVal val;
        BerakningsKorning farsk;
        farsk.utfall = Berakna(p, farsk.bt, val);
        BerakningsKorning a, b;
        a.utfall = Berakna(p, parallell, val);
        a.bt = parallell;
        val.parallellt = false;
        b.utfall = Berakna(p, iTur, val);
        b.bt = iTur;
        JamforBitForBit(a, farsk);
        JamforBitForBit(b, farsk);
    }
}

// An impossible radius on one curved segment is said again on every curved
// segment after it, in the equivalent and in the maximum level: the parallel
// run must give the same messages in the same order.
TEST(Parallellt, AnImpossibleRadiusGivesTheSameMessagesAsOneAfterTheOther) {
    for (const int s : {5, 6, 7, 8}) {
        SCOPED_TRACE(s);
        ProjektRec p = Exempel("storsta");
        p.Radie[s] = 50.0f;  // shorter than half the chord
        ASSERT_FALSE(KontrolleraInforBerakning(p, false, 1));
        const ParallellKorning iTur = Kor(p, {}, false);
        ASSERT_TRUE(iTur.bt.BerakningsFel);
        int felaktig = 0;
        for (const Meddelande& m : iTur.utfall.meddelanden) felaktig += m.text == FelaktigRadieText;
        EXPECT_GE(felaktig, 2);
        const ParallellKorning parallell = Kor(p, {}, true);
        JamforBitForBit(parallell, iTur);
        EXPECT_EQ(parallell.framsteg, iTur.framsteg);
    }
}
