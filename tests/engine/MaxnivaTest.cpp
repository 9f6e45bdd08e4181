/*
 * Runs the maximum-level calculation on small projects, each built from an empty one with a few
 * straight or curved segments, and checks levels, messages, progress and trace files. Kor drives
 * the runs: it makes a fresh state, lets LagraKurvor work on it, passes the same state to MaxNiva
 * and returns it with the summed level and the progress steps. A test that changes its project and
 * calls Kor again therefore compares two independent runs. Many comparisons are exact on purpose,
 * because the calculation must give the same bits, not just nearly the same level.
 */
#include "engine/Maxniva.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "core/Tal.h"
#include "engine/Huvuden.h"
#include "engine/Sparning.h"
#include "support/MaxFixtur.h"
#include "support/TempMapp.h"

namespace skenbrus {
namespace {

namespace fs = std::filesystem;

}  // namespace

// googletest finds this by argument-dependent lookup when it prints a failed comparison. That
// lookup does not see into an unnamed namespace, so the function has to stand between the two.
void PrintTo(const Meddelande& m, std::ostream* os) {
    *os << (m.typ == MeddelandeTyp::Varning ? "Varning: " : "Information: ") << m.text;
}

namespace {

using namespace skenbrus::test;

// ---- The whole calculation ----

struct Korning {
    BerakningsTillstand bt;
    double samv = 0;
    std::vector<int> framsteg;
};

// Without sp nothing is traced. With fel the state already carries a calculation error when
// LagraKurvor and MaxNiva start, as if an earlier step had failed.
Korning Kor(const ProjektRec& p, Sparning* sp = nullptr, bool fel = false) {
    Korning k;
    k.bt.BerakningsFel = fel;
    LagraKurvor(p, k.bt);
    k.samv = MaxNiva(p, k.bt, sp, [&k](int procent) { k.framsteg.push_back(procent); });
    return k;
}

// Levels add as energies: two of 80 give 10·lg(2·10^8) = 83.0103. With a count of 3 the fourth 80
// is left out, giving 80 + 10·lg 3 = 84.7712. A level of 0 means an empty track, so all zeros give
// 0 and not 10·lg 4.
TEST(MaxNiva, TrackMaximaAreSummedAsEnergies) {
    struct Fall {
        Falt1<double, 4> spar;
        int antal;
        double samv;
    } fall[] = {
        {{{80, 80, 0, 0}}, 2, 83.0103},
        {{{80, 0, 0, 0}}, 2, 80},
        {{{0, 80, 0, 0}}, 2, 80},
        {{{80, 80, 80, 80}}, 3, 84.7712},
        {{{0, 0, 0, 0}}, 4, 0},
    };
    for (const auto& f : fall) EXPECT_NEAR(SamtidigNiva(f.spar, f.antal), f.samv, 5e-5);
    // Counting the empty track as 0 dB would add only about 0.00000004 dB, far inside the
    // tolerance above, so this case is compared exactly.
    EXPECT_EQ(SamtidigNiva({{80, 0, 0, 0}}, 2), 80.0);
}

TEST(MaxNiva, SimultaneousTrainsAddTheTrackMaxima) {
    ProjektRec p = TomtProjekt();
    Rak(p, 1, 1, 1, 0, 180, 10);
    Rak(p, 2, 2, 1, 0, 180, 10);
    const Korning tva = Kor(p);
    ASSERT_GT(tva.bt.SparResMax[1], 0);
    EXPECT_EQ(tva.bt.SparResMax[1], tva.bt.SparResMax[2]);
    // Two equal tracks lie 10·lg 2, about 3.01 dB, above one of them.
    EXPECT_NEAR(tva.samv, tva.bt.SparResMax[1] + 10 * std::log10(2.0), 1e-9);

    // A track without trains is empty and adds nothing.
    p.SparKoppling[1][2] = 0;
    const Korning en = Kor(p);
    EXPECT_EQ(en.bt.SparResMax[2], 0);
    EXPECT_EQ(en.samv, en.bt.SparResMax[1]);
}

TEST(MaxNiva, ConfinedLevelRoundedToTenthsTheOthersNot) {
    ProjektRec p = TomtProjekt();
    Rak(p, 1, 1, 1, 0, 180, 10);
    const Korning k = Kor(p);
    const double hel = k.bt.DelResMaxHel[1];
    ASSERT_GT(hel, 0);
    // If the level happened to be a whole tenth, the next check could not tell a rounded value
    // from an unrounded one.
    EXPECT_NE(hel, AvrundaTiondel(hel));
    EXPECT_EQ(k.bt.DelResMax[1], static_cast<float>(AvrundaTiondel(hel)));
    // The track maximum is taken from the unrounded level, but after it has passed through a
    // float; the double cast compares exactly that narrowed value.
    EXPECT_EQ(k.bt.SparResMax[1], static_cast<double>(static_cast<float>(hel)));
    EXPECT_EQ(k.bt.SparResMaxStracka[1], 1);
    // The segment is symmetric about the normal, so the middle of the train stands at 90 degrees.
    EXPECT_EQ(k.bt.SparResMaxVinkel[1], 90);
    EXPECT_TRUE(k.bt.Meddelanden.empty());
}

// The second category is slower and quieter. Adding it must leave the results of the first
// untouched: a segment keeps its maximum over the categories, neither the last value nor a sum.
TEST(MaxNiva, SegmentResultsKeepTheLoudestCategory) {
    ProjektRec p = TomtProjekt();
    Rak(p, 1, 1, 1, 0, 180, 10);
    p.Hastighet[1] = 200;
    const Korning ensam = Kor(p);
    p.AntalTag = 2;
    p.Hastighet[2] = 50;
    const Korning bada = Kor(p);
    EXPECT_EQ(bada.bt.DelResMax[1], ensam.bt.DelResMax[1]);
    EXPECT_EQ(bada.bt.DelResMaxHel[1], ensam.bt.DelResMaxHel[1]);
    EXPECT_EQ(bada.bt.SparResMax[1], ensam.bt.SparResMax[1]);
}

TEST(MaxNiva, EqualTrackMaximumKeepsTheEarlierCategory) {
    // 20 m before the normal, 573 m after it: a 100 m train stands from 20 m
    // before to 80 m after (middle 30 m after: 161 degrees), a 300 m train to
    // 280 m after (middle 130 m after: 175 degrees).
    struct Fall {
        const char* namn;
        int fart1, langd1, fart2, langd2;
        int vinkel;
    } fall[] = {
        {"loud first", 200, 100, 50, 300, 161},
        {"loud second", 50, 300, 200, 100, 161},
        {"long train loud", 200, 300, 50, 100, 175},
    };
    // The angle reveals which category set the track maximum: 161 belongs to the 100 m train, 175
    // to the 300 m one. In each row the category at speed 200 decides, whether it comes first or
    // second.
    for (const auto& f : fall) {
        SCOPED_TRACE(f.namn);
        ProjektRec p = TomtProjekt();
        // From 27 degrees the track starts 10·tan 63° = 19.6 m before the normal. The 100 m train
        // then has its middle 30.4 m after it, at 90 + 71.8 degrees, which is cut to 161 and not
        // rounded to 162.
        Rak(p, 1, 1, 1, 27, 180, 10);
        p.AntalTag = 2;
        p.Hastighet[1] = f.fart1;
        p.MaxTagLangd[1] = f.langd1;
        p.Hastighet[2] = f.fart2;
        p.MaxTagLangd[2] = f.langd2;
        const Korning k = Kor(p);
        EXPECT_EQ(k.bt.SparResMaxStracka[1], 1);
        EXPECT_EQ(k.bt.SparResMaxVinkel[1], f.vinkel);
    }
}

TEST(MaxNiva, TrainLongerThanItsTrackWarnsOnce) {
    ProjektRec p = TomtProjekt();
    // This track is 10·tan 45° = 10 m long and the next one 20 m. The 15 m train is too long for
    // the first and the 30 m train for both, yet one warning is expected for the whole run.
    Rak(p, 1, 1, 1, 45, 90, 10);
    Rak(p, 2, 2, 1, 45, 135, 10);
    p.AntalTag = 2;
    p.MaxTagLangd[1] = 15;
    p.MaxTagLangd[2] = 30;
    const Korning k = Kor(p);
    EXPECT_TRUE(k.bt.TagLangreAnSpar);
    ASSERT_EQ(k.bt.Meddelanden.size(), 1u);
    EXPECT_EQ(k.bt.Meddelanden[0], (Meddelande{MeddelandeTyp::Varning, TagLangreAnSparText}));
    // The train still stands on the whole track.
    EXPECT_GT(k.bt.SparResMax[1], 0);

    // A train exactly as long as the shorter track still fits: only a longer one warns.
    p.MaxTagLangd[1] = p.MaxTagLangd[2] = 10;
    const Korning kort = Kor(p);
    EXPECT_FALSE(kort.bt.TagLangreAnSpar);
    EXPECT_TRUE(kort.bt.Meddelanden.empty());
}

// A chord can be at most twice the radius: 12.5 + 12.5 = 25 m does not fit a circle 20 m across.
// NaN needs its own row because it compares false with every limit, so a check that only looks for
// too small a radius would let it through.
TEST(MaxNiva, ImpossibleRadiusStopsThePlacements) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Fall {
        const char* namn;
        int till;
        float r1, r2, radie;
    } fall[] = {
        {"chord 25 m, radius 10 m", 180, 12.5f, 12.5f, 10},
        {"radius 0", 60, 10, 10, 0},
        {"no chord", 60, 0, 0, 10},
        {"negative radius", 60, 10, 10, -10},
        {"radius not a number", 60, 10, 10, nan},
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.namn);
        ProjektRec p = TomtProjekt();
        Kurva(p, 1, 2, f.till, f.r1, f.r2, f.radie);
        p.AntalTag = 2;
        const Korning k = Kor(p);
        EXPECT_TRUE(k.bt.BerakningsFel);
        // Once for each category that meets the curve; the curve has no
        // length, so the trains are also longer than the track.
        const Meddelande radie{MeddelandeTyp::Information, FelaktigRadieText};
        const Meddelande langre{MeddelandeTyp::Varning, TagLangreAnSparText};
        EXPECT_EQ(k.bt.Meddelanden, (std::vector<Meddelande>{radie, radie, langre}));
        EXPECT_EQ(k.samv, 0);
        EXPECT_EQ(k.bt.DelResMax[1], 0);
        EXPECT_EQ(k.bt.DelResMaxHel[1], 0);
        EXPECT_EQ(k.bt.SparResMax[1], 0);
    }
}

TEST(MaxNiva, ImpossibleCurveShowsAnExtentOfZeroInTheTrace) {
    ProjektRec p = TomtProjekt();
    // The end points lie 20·√2 = 28.3 m apart, more than the 20 m that a radius of 10 m can span.
    Kurva(p, 1, 2, 90, 20, 20, 10);
    TempMapp mapp;
    Sparning sp(false, true, ',', mapp.sokvag());
    Kor(p, &sp);
    // The file is read while sp is still alive, so MaxNiva itself must have finished writing it.
    const std::string text = skenbrus::test::LasFil(mapp.sokvag() / "_maximal");
    EXPECT_NE(text.find("Fasadreflektion: 0\r\nSträckan börjar vid 0m \r\nSträckan slutar vid 0m\r\n\r\n"),
              std::string::npos)
        << text;
}

TEST(MaxNiva, EarlierCalculationErrorStillShowsTheCurveMessage) {
    ProjektRec p = TomtProjekt();
    // This radius is possible: the chord is 100 m and the circle 200 m across. The message below
    // comes only from the error flag set beforehand.
    Kurva(p, 1, 2, 60, 100, 100, 100);
    const Korning k = Kor(p, nullptr, true);
    EXPECT_EQ(k.bt.Meddelanden,
              (std::vector<Meddelande>{{MeddelandeTyp::Information, FelaktigRadieText}}));
    EXPECT_EQ(k.samv, 0);
    EXPECT_EQ(k.bt.SparResMax[1], 0);

    // The same curve in a clean run is calculated.
    const Korning ren = Kor(p);
    EXPECT_TRUE(ren.bt.Meddelanden.empty());
    EXPECT_GT(ren.bt.DelResMax[1], 0);
}

TEST(MaxNiva, ProgressMovesFromFiftyToHundredPercent) {
    ProjektRec p = TomtProjekt();
    Rak(p, 1, 1, 1, 0, 180, 10);
    Rak(p, 2, 2, 1, 0, 180, 20);
    p.AntalTag = 2;
    p.SparKoppling[2][1] = 0;
    // Two tracks with two categories make four steps of 12.5 from 50. The category that does not
    // run on track 1 still counts as a step. Halves go to the even number: 62.5 gives 62 and 87.5
    // gives 88.
    EXPECT_EQ(Kor(p).framsteg, (std::vector<int>{62, 75, 88, 100}));
}

TEST(MaxNiva, TraceFilesAreWrittenOnlyWhenSwitchedOn) {
    ProjektRec p = TomtProjekt();
    Rak(p, 1, 1, 1, 0, 180, 10);
    Rak(p, 2, 1, 2, 27, 180, 30);
    p.AntalTag = 2;

    TempMapp av;
    Sparning spAv(false, false, ',', av.sokvag());
    const Korning utan = Kor(p, &spAv);
    EXPECT_TRUE(fs::is_empty(av.sokvag()));

    TempMapp pa;
    Sparning spPa(false, true, ',', pa.sokvag());
    const Korning med = Kor(p, &spPa);
    EXPECT_FALSE(spPa.MaxOppen());
    for (const char* namn : MaxFiler) EXPECT_TRUE(fs::exists(pa.sokvag() / namn)) << namn;
    EXPECT_FALSE(fs::exists(pa.sokvag() / "_ekvivalent"));

    // Tracing must only observe, so all results are compared exactly, unused segments and tracks
    // included.
    EXPECT_EQ(med.samv, utan.samv);
    for (int s = 1; s <= 8; ++s) {
        EXPECT_EQ(med.bt.DelResMax[s], utan.bt.DelResMax[s]);
        EXPECT_EQ(med.bt.DelResMaxHel[s], utan.bt.DelResMaxHel[s]);
    }
    for (int t = 1; t <= 4; ++t) {
        EXPECT_EQ(med.bt.SparResMax[t], utan.bt.SparResMax[t]);
        EXPECT_EQ(med.bt.SparResMaxStracka[t], utan.bt.SparResMaxStracka[t]);
        EXPECT_EQ(med.bt.SparResMaxVinkel[t], utan.bt.SparResMaxVinkel[t]);
    }

    std::vector<std::string> vantat = {
        "***** SPÅR 1 *****", "", "***** TÅG 1 *****", "Total tåglängd: 1000",
        "Tågets längd: 100", "Hastighet: 100", "Tågtyp: 5", "", "***** STRÄCKA 1 *****"};
    auto huvud = SegmentHuvudRader(p, 1, ',');
    // The header ends with an empty line, but in the trace the two extent lines come before that
    // line.
    huvud.pop_back();
    vantat.insert(vantat.end(), huvud.begin(), huvud.end());
    // The ends at 0 and 180 degrees would lie infinitely far away; 573 m is 10·tan 89°.
    vantat.insert(vantat.end(), {"Sträckan börjar 573m före normalen",
                                 "Sträckan slutar 573m efter normalen", "",
                                 "***** STRÄCKA 2 *****"});
    const auto rader = Rader(pa.sokvag() / "_maximal");
    // Fatal, because the range built below would otherwise run past the end of a short file.
    ASSERT_GE(rader.size(), vantat.size());
    EXPECT_EQ(std::vector<std::string>(rader.begin(), rader.begin() + static_cast<long>(vantat.size())),
              vantat);
    for (const char* namn : {"_maximallD", "_maximallA", "_maximallG", "_maximallS"}) {
        const auto term = Rader(pa.sokvag() / namn);
        ASSERT_GE(term.size(), 4u) << namn;
        EXPECT_EQ(term[0], "***** SPÅR 1 *****") << namn;
        EXPECT_EQ(term[2], "***** FULL TÅGLÄNGD *****") << namn;
        EXPECT_EQ(term[3], "***** STRÄCKA 1 *****") << namn;
    }
    // Windows of both segments, and the summaries of both walks.
    const auto har = [&rader](const std::string& text) {
        return std::find(rader.begin(), rader.end(), text) != rader.end();
    };
    EXPECT_TRUE(har("***** STRÄCKA 1 (full tåglängd) *****"));
    EXPECT_TRUE(har("***** STRÄCKA 2 (tåglängd ej längre än sträckan) *****"));
    // The walk with the full train length reports the unrounded level, the confined walk below the
    // one rounded to tenths.
    EXPECT_TRUE(har("Sträcka 1: " + FormatF(med.bt.DelResMaxHel[1], ',')));
    EXPECT_TRUE(har("Sträcka 2: " + FormatF(med.bt.DelResMax[2], ',')));
}

TEST(SegmentHuvud, LinesOfStraightAndCurvedSegments) {
    ProjektRec p = TomtProjekt();
    // 12.3 has no exact float; the expected text shows the stored value with 15 significant
    // digits.
    Rak(p, 1, 1, 1, 10, 170, 12.3f);
    p.MarkKalla[1] = 0.5f;
    p.MarkMottagare[1] = 1;
    p.Bankorrektion[1] = 2;
    p.FasadKorrektion = 1;
    EXPECT_EQ(SegmentHuvudRader(p, 1, ','),
              (std::vector<std::string>{
                  "Sträckform: Rak", "Vinkelområde: 10-170",
                  "Vinkelrätt mottagaravstånd: 12,3000001907349", "Marktyp källdel: 0,5",
                  "Marktyp mottagardel: 1", "Marktyp mellandel: 0",
                  "Bankorrektion: Bro utan ballast (6dB)", "Fasadreflektion: 1", ""}));

    Kurva(p, 2, 2, 60, 100, 150.5f, 80);
    // Neither this track correction nor the form 5 below has a name, so their lines are left out
    // of the header. The distances are still written as for a curve.
    p.Bankorrektion[2] = 7;
    p.StrackForm[2] = 5;
    EXPECT_EQ(SegmentHuvudRader(p, 2, '.'),
              (std::vector<std::string>{"Vinkelområde: 0-60", "Mottagaravstånd startpunkt: 100",
                                        "Mottagaravstånd slutpunkt: 150.5", "Radie: 80",
                                        "Marktyp källdel: 0", "Marktyp mottagardel: 0",
                                        "Marktyp mellandel: 0", "Fasadreflektion: 1", ""}));
}

}  // namespace
}  // namespace skenbrus
