// Runs of the same geometry share a store of terms: the propagation terms of
// the points and elements, and what a category alike gave on a track. That
// must change no number: every run with the store is, bit for bit, the run
// without it, whatever the scenario changed and whatever ran before it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "core/Katalogstorlek.h"
#include "core/Projektfil.h"
#include "engine/Berakning.h"
#include "engine/Forberedelse.h"
#include "engine/Harledda.h"
#include "engine/Hojder.h"
#include "engine/Termlager.h"
#include "support/BitForBit.h"
#include "support/SlumpProjekt.h"

using namespace skenbrus;
using namespace skenbrus::test;

namespace {

BerakningsKorning Kor(const ProjektRec& p, BerakningsVal val, Termlager* lager) {
    val.termlager = lager;
    BerakningsKorning k;
    k.utfall = Berakna(p, k.bt, val);
    return k;
}

// What a scenario or a floor changes in a project.
struct Andring {
    const char* namn;
    std::function<void(ProjektRec&)> gor;
};

const std::vector<Andring>& Andringar() {
    static const std::vector<Andring> a = {
        {"nothing", [](ProjektRec&) {}},
        {"more trains", [](ProjektRec& p) { p.TagLangd[1] = p.TagLangd[1] / 2 + 1; }},
        {"a faster first category", [](ProjektRec& p) { p.Hastighet[1] = p.Hastighet[1] % 250 + 1; }},
        // A longer train reaches parts of the track the store did not hold.
        {"a longer train", [](ProjektRec& p) { p.MaxTagLangd[1] = 1900; }},
        {"another train type", [](ProjektRec& p) { p.TagTyp[1] = p.TagTyp[1] == 0 ? 1 : 0; }},
        // The near-track term is for projects whose every category is Swedish:
        // the categories that were Swedish before keep their emission but
        // not their levels.
        {"every category Swedish", [](ProjektRec& p) {
             for (int u = 1; u <= p.AntalTag; ++u) {
                 p.TagTyp[u] = std::min(p.TagTyp[u], AntalTagTyper(1) - 1);
                 p.Nationalitet[u] = 1;
             }
         }},
        {"another country", [](ProjektRec& p) { p.Nationalitet[p.AntalTag] = (p.Nationalitet[p.AntalTag] + 1) % 3; }},
        {"a category off track 1", [](ProjektRec& p) { p.SparKoppling[1][1] = 0; }},
        {"a category more", [](ProjektRec& p) {
             if (p.AntalTag == 6) return;
             const int u = ++p.AntalTag;
             p.Nationalitet[u] = p.Nationalitet[1];
             p.TagTyp[u] = p.TagTyp[1];
             p.TagLangd[u] = 3000;
             p.MaxTagLangd[u] = 120;
             p.Hastighet[u] = 90;
         }},
        // Another geometry: the store is emptied, and filled again after it.
        {"another floor", [](ProjektRec& p) { SattMottagarHojd(p, p.MottagarHojd[1] + 3); }},
        {"a segment further away", [](ProjektRec& p) {
             if (p.StrackForm[1] == 0)
                 p.VinkelrattAvstand[1] += 1;
             else
                 p.AvstandSlut[1] += 1;
         }},
        // One segment changes: the others and the tracks without it are kept.
        {"a higher screen", [](ProjektRec& p) {
             for (int s = p.AntalDelstrackor; s >= 1; --s)
                 if (p.SkarmTyp[s] > 0) {
                     p.SkarmKronHojd[s] += 1.5f;
                     HarledVarden(p);
                     return;
                 }
         }},
        {"the last segment's ground", [](ProjektRec& p) {
             const int s = p.AntalDelstrackor;
             p.MarkMellan[s] = 1 - p.MarkMellan[s];
         }},
        {"the last segment on the next track", [](ProjektRec& p) {
             const int s = p.AntalDelstrackor;
             if (s == 1 || p.Spar[s] == 4) return;
             p.Spar[s] += 1;
             p.Ordning[s] = 1;
         }},
    };
    return a;
}

}  // namespace

// Random projects, each followed by every change in turn through one store,
// one after the other and in parallel.
TEST(Termlager, RunsSharingTheStoreCalculateBitForBitAsAlone) {
    std::mt19937 g(2040);
    int jamforda = 0;
    std::size_t lasta = 0;
    for (int i = 0; i < 24; ++i) {
        const ProjektRec p = SlumpProjekt(g, i % 2 == 0 ? 2000 : 60);
        BerakningsVal val;
        val.segmentLangd = 1 + i % 2;
        val.parallellt = i % 3 != 0;
        if (KontrolleraInforBerakning(p, false, val.segmentLangd)) continue;
        SCOPED_TRACE(i);
        Termlager lager;
        JamforBitForBit(Kor(p, val, &lager), Kor(p, val, nullptr));
        for (const Andring& a : Andringar()) {
            SCOPED_TRACE(a.namn);
            ProjektRec q = p;
            a.gor(q);
            if (KontrolleraInforBerakning(q, false, val.segmentLangd)) continue;
            JamforBitForBit(Kor(q, val, &lager), Kor(q, val, nullptr));
            // And the project itself again, after the change.
            JamforBitForBit(Kor(p, val, &lager), Kor(p, val, nullptr));
            ++jamforda;
        }
        lasta += lager.LastaPunkter() + lager.LastaKategorier();
    }
    EXPECT_GT(jamforda, 100);
    EXPECT_GT(lasta, 0u);
}

// Shorter trains leave the equivalent level as it was: no term of it is
// worked out again. More trains leave the maximum level as it was: no
// category's placements are worked out again. Another floor works every one
// out.
TEST(Termlager, ScenariosReadWhatTheyLeaveAsItWas) {
    ProjektRec p;
    StartVarden(p, "2026-12-16 10:00:00");
    ASSERT_EQ(LasProjekt(std::string(SKENBRUS_EXAMPLES) + "/storsta.skv", p).status, LasResultat::Status::Ok);
    for (const bool parallellt : {false, true}) {
        SCOPED_TRACE(parallellt);
        BerakningsVal val;
        val.parallellt = parallellt;
        Termlager lager;
        Kor(p, val, &lager);
        ASSERT_EQ(lager.LastaPunkter(), 0u);
        ASSERT_EQ(lager.LastaKategorier(), 0u);
        std::size_t punkter = 0;
        for (int s = 1; s <= p.AntalDelstrackor; ++s) punkter += lager.Punkter(s).Antal();

        ProjektRec kortare = p;
        for (int u = 1; u <= kortare.AntalTag; ++u) kortare.MaxTagLangd[u] = 600;
        JamforBitForBit(Kor(kortare, val, &lager), Kor(kortare, val, nullptr));
        EXPECT_EQ(lager.LastaPunkter(), punkter);
        EXPECT_EQ(lager.LastaKategorier(), 0u);

        // The levels of the equivalent level grow, so its integrations may
        // stop a point sooner or later than before.
        ProjektRec fler = p;
        for (int u = 1; u <= fler.AntalTag; ++u) fler.TagLangd[u] += 1000;
        JamforBitForBit(Kor(fler, val, &lager), Kor(fler, val, nullptr));
        EXPECT_GE(lager.LastaPunkter(), 2 * punkter - 4u * p.AntalDelstrackor);
        // Six categories on each of the four tracks.
        EXPECT_EQ(lager.LastaKategorier(), 24u);
        EXPECT_EQ(lager.Ateranvand(), 2);

        const std::size_t lasta = lager.LastaPunkter();
        ProjektRec vaning = p;
        SattMottagarHojd(vaning, 4.5);
        JamforBitForBit(Kor(vaning, val, &lager), Kor(vaning, val, nullptr));
        EXPECT_EQ(lager.LastaPunkter(), lasta);
        EXPECT_EQ(lager.LastaKategorier(), 24u);
        EXPECT_EQ(lager.Ateranvand(), 2);
    }
}

// A crest height typed into one screen forgets that segment and its track:
// the other segments give their levels whole, the other tracks their
// maximum levels, and the segment's track keeps the terms of its other
// segment's elements.
TEST(Termlager, AnotherCrestHeightKeepsTheOtherSegmentsAndTracks) {
    ProjektRec p;
    StartVarden(p, "2026-12-16 10:00:00");
    ASSERT_EQ(LasProjekt(std::string(SKENBRUS_EXAMPLES) + "/storsta.skv", p).status, LasResultat::Status::Ok);
    HarledVarden(p);
    for (const bool parallellt : {false, true}) {
        SCOPED_TRACE(parallellt);
        BerakningsVal val;
        val.parallellt = parallellt;
        Termlager lager;
        Kor(p, val, &lager);
        ASSERT_EQ(lager.LastaNivaer() + lager.LastaSpar() + lager.LastaElement(), 0u);
        // Segment 8 lies on track 4 with segment 7.
        const std::size_t element = lager.UtraknadeElement();
        int n = 0;
        for (const float krona : {0.0f, 1.5f, 3.5f, 3.5f}) {
            SCOPED_TRACE(krona);
            ProjektRec q = p;
            q.SkarmKronHojd[8] = krona;
            HarledVarden(q);
            JamforBitForBit(Kor(q, val, &lager), Kor(q, val, nullptr));
            ++n;
            // The same crest height again gives segment 8 and track 4 whole too.
            const bool samma = n == 4;
            EXPECT_EQ(lager.LastaNivaer(), 7u * n + (samma ? 1 : 0));
            EXPECT_EQ(lager.LastaSpar(), 3u * n + (samma ? 1 : 0));
        }
        EXPECT_GT(lager.LastaElement(), 0u);
        EXPECT_GT(lager.UtraknadeElement(), element);
    }
}
