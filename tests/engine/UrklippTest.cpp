// The clipboard texts of the result page, byte for byte: labels, tabs,
// CR LF, the number formats with either decimal separator, and the lines
// that come and go with curved segments, cross-sections and screens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Projektfil.h"
#include "engine/Export.h"
#include "engine/Helberakning.h"

using namespace skenbrus;

namespace {

// Lines joined with CR LF; '#' stands for the decimal separator.
std::string Text(const std::vector<std::string>& rader, char decimal) {
    // Each line gets its CR LF, the last one too, so an export has to end with a line break.
    std::string t;
    for (const auto& r : rader) t += r + "\r\n";
    // The replacement runs over the whole text, so a label cannot contain '#' itself. Commas in
    // the track lists stay commas with either separator.
    for (char& c : t)
        if (c == '#') c = decimal;
    return t;
}

// Two trains (one Swedish on tracks 1 and 3, one Norwegian on none) and three
// segments on tracks 1 to 3: straight with a cross-section and a reflecting
// screen, convex without either, concave with an absorbing screen.
struct Fixtur {
    // Braces zero both records first, so a field the constructor leaves out has a known value.
    ProjektRec p{};
    BerakningsTillstand bt{};

    Fixtur() {
        StartVarden(p, "2026-12-15 10:00:00");
        p.AntalTag = 2;
        p.TagLangd[1] = 12000, p.MaxTagLangd[1] = 250, p.Hastighet[1] = 160;
        p.Nationalitet[1] = 1, p.TagTyp[1] = 0;
        p.TagLangd[2] = 3000, p.MaxTagLangd[2] = 600, p.Hastighet[2] = 100;
        p.Nationalitet[2] = 0, p.TagTyp[2] = 1;
        // The start values may connect trains to tracks, so the connections are cleared before the
        // wanted ones are set.
        for (int k = 1; k <= 8; ++k) p.SparKoppling[1][k] = p.SparKoppling[2][k] = 0;
        p.SparKoppling[1][1] = p.SparKoppling[1][3] = 1;
        p.SparKoppling[1][4] = 1;  // beyond the tracks in use: not exported

        p.AntalDelstrackor = 3;
        for (int s = 1; s <= 3; ++s) {
            // Segment s lies on track s, which makes the last segment's track, 3, also the number
            // of tracks.
            p.Spar[s] = s, p.Ordning[s] = 1;
            p.MarkKalla[s] = p.MarkMottagare[s] = p.MarkMellan[s] = 0;
            p.Tvarsektion[s] = 0, p.SkarmTyp[s] = 0, p.Vaxel[s] = 0;
        }
        p.StrackForm[1] = 0, p.VinkelFran[1] = 10, p.VinkelTill[1] = 170, p.VinkelrattAvstand[1] = 25.5f;
        p.MarkKalla[1] = 0.35f, p.MarkMottagare[1] = 1, p.Bankorrektion[1] = 1, p.Vaxel[1] = 1;
        p.Tvarsektion[1] = 1, p.MottagarHojd[1] = 2.5f;
        p.SkarmTyp[1] = 2, p.SkarmAvst[1] = 4, p.SkarmKronHojd[1] = 3.2f, p.SparHojd[1] = 0.5f;
        // The derived heights are typed in and not calculated, so the export has to show the
        // stored fields. In segment 3 the screen height is 1.8 although crest minus track height
        // is 2.0.
        p.SkarmMarkHojd[1] = 2.7f, p.MottagarMarkHojd[1] = -1.5f;
        p.SkarmEffektEkvMin[1] = 5.3f, p.SkarmEffektEkvMax[1] = 12.1f;
        p.SkarmEffektMaxMin[1] = 4.8f, p.SkarmEffektMaxMax[1] = 10.4f;

        // The perpendicular distance 99 has no meaning for a curved segment. It is set so that the
        // test sees it replaced by dashes.
        p.StrackForm[2] = 1, p.VinkelFran[2] = 20, p.VinkelTill[2] = 90, p.VinkelrattAvstand[2] = 99;
        p.AvstandStart[2] = 30.5f, p.AvstandSlut[2] = 40, p.Radie[2] = 1200, p.Bankorrektion[2] = 3;

        p.StrackForm[3] = 2, p.VinkelFran[3] = 45, p.VinkelTill[3] = 135;
        p.AvstandStart[3] = 12.25f, p.AvstandSlut[3] = 18, p.Radie[3] = 800.5f;
        p.MarkKalla[3] = 0.5f, p.MarkMottagare[3] = 0.125f, p.MarkMellan[3] = 1, p.Bankorrektion[3] = 2;
        p.SkarmTyp[3] = 1, p.SkarmAvst[3] = 3.5f, p.SkarmKronHojd[3] = 2, p.SparHojd[3] = 0;
        p.SkarmMarkHojd[3] = 1.8f, p.MottagarMarkHojd[3] = 0;
        p.SkarmEffektEkvMin[3] = p.SkarmEffektEkvMax[3] = p.SkarmEffektMaxMin[3] = p.SkarmEffektMaxMax[3] = 0;

        p.InnenivaVald = 1, p.Fasadisolering = -30;
        p.FasadKorrektion = 1;
        bt.FasadKorr = 2.0;
        // Two of the levels end in exactly .5, which brings out how halves are rounded to whole
        // dBA.
        bt.ResEkv = 55.5f, bt.ResMax = 72.5f, bt.ResMaxSamv = 74.4f;
        // The second decimals are chosen to round both ways: 52.46 gives 52.5 and 48.04 gives
        // 48.0, 65.94 gives 65.9 and 60.06 gives 60.1.
        bt.DelResEkv[1] = 52.46f, bt.DelResEkv[2] = 48.04f, bt.DelResEkv[3] = 40;
        bt.DelResMax[1] = 71.3f, bt.DelResMax[2] = 65.94f, bt.DelResMax[3] = 60.06f;
    }
};

// The calculation of the fixture as the run gives it: the result rows of
// the record's options, the indoor and facade values held at zero.
Helberakning hel(const Fixtur& f, char d) {
    // No calculation is run. The finished state is put together from the fixture, so the levels in
    // the texts are the ones typed in there.
    Helberakning k;
    k.status = Helberakning::Status::Klar;
    k.projekt = f.p;
    k.bt = f.bt;
    k.u.visaResultat = true;
    // The number of tracks is read from the last segment, which holds as long as the segments are
    // ordered by track.
    k.u.antalSpar = f.p.Spar[f.p.AntalDelstrackor];
    // More than one track adds a column, for the maximum level with trains on several tracks at
    // once. In the clipboard text it becomes the third block.
    k.u.resultatKolumner = k.u.antalSpar > 1 ? 4 : 3;
    k.u.resultatRader = SattVariantRader(k.bt, f.p.Fasadisolering, f.p.InnenivaVald == 1, f.p.FasadKorrektion == 1, d);
    // Comes last because it reads the columns and option rows filled in above.
    k.rader = ResultatRader(k.bt, k.u, f.p.InnenivaVald == 1);
    return k;
}

// The parameter is the decimal separator, so each of these tests runs once with a comma and once
// with a point.
class UrklippTest : public ::testing::TestWithParam<char> {};

TEST_P(UrklippTest, ResultsHaveThreeBlocksWithIndoorAndFacadeLines) {
    const char d = GetParam();
    Fixtur f;
    // Halves round to the even neighbour: 55.5 → 56, 72.5 → 72, 25.5 → 26, 42.5 → 42.
    EXPECT_EQ(ExportResultat(hel(f, d)),
              Text({"RESULTAT",
                    "Ekvivalentnivå\tdBA",
                    "Frifältsvärde\t56",
                    "Innenivå efter korrektion för fasadisolering (-30#0 dBA)\t26",
                    "Utenivå framför fasad, efter korrektion för fasadreflex (+2#0 dBA)\t58",
                    "",
                    "Maxnivå\tdBA",
                    "Frifältsvärde\t72",
                    "Innenivå efter korrektion för fasadisolering (-30#0 dBA)\t42",
                    "Utenivå framför fasad, efter korrektion för fasadreflex (+2#0 dBA)\t74",
                    "",
                    "Maxnivå vid samv. tåg/spår\tdBA",
                    "Frifältsvärde\t74",
                    "Innenivå efter korrektion för fasadisolering (-30#0 dBA)\t44",
                    "Utenivå framför fasad, efter korrektion för fasadreflex (+2#0 dBA)\t76"},
                   d));
}

TEST_P(UrklippTest, TrainDataHasOneColumnPerTrain) {
    Fixtur f;
    // ExportTagdata takes no separator, and the expected text has no '#', so both parameters give
    // the same text. Each track list is followed by a tab: train 1 gives "1,3" and a tab, train 2
    // an empty list and a tab. Track 4 is left out because no segment lies on it.
    EXPECT_EQ(ExportTagdata(f.p), Text({"TÅGDATA",
                                        "Tåg nr:\t1\t2",
                                        "Tåglängd (m/dygn)\t12000\t3000",
                                        "Maximal tåglängd (m)\t250\t600",
                                        "Hastighet (km/h)\t160\t100",
                                        "Tågtyp\tX2\tGods",
                                        "Nationalitet\tSvenskt\tNorskt",
                                        "Spår\t1,3\t\t"},
                                       GetParam()));
}

TEST_P(UrklippTest, SegmentDataWithCurvedSegmentsCrossSectionAndScreens) {
    const char d = GetParam();
    Fixtur f;
    // A field that does not apply to a segment is shown as dashes, so the columns stay in line.
    // Ground is Hård at 0, Porös at 1 and a percentage in between: 0.125 gives 12.5%. The general
    // format drops needless decimals, as in 40, while heights and levels keep one, as in 4.0.
    EXPECT_EQ(ExportStrackdata(f.p, f.bt, d),
              Text({"STRÄCKDATA",
                    "Delsträcka:\t1\t2\t3",
                    "Spår\t1\t2\t3",
                    "Ordning inom spåret\t1\t1\t1",
                    "Form\tRakt\tKonvex\tKonkav",
                    "Vinkelområde (grader)\t'10 - 170\t'20 - 90\t'45 - 135",
                    "Vinkelrätt Mottagaravstånd (m)\t25#5\t---\t---",
                    "Mottagaravstånd startpunkt (m)\t---\t30#5\t12#25",
                    "Mottagaravstånd slutpunkt (m)\t---\t40\t18",
                    "Radie (m)\t---\t1200\t800#5",
                    "Marktyp källdel\tPorös 35%\tHård\tPorös 50%",
                    "Marktyp mottagardel\tPorös\tHård\tPorös 12#5%",
                    "Marktyp mellandel\tHård\tHård\tPorös",
                    "Bankorrektion\tSkarvar\tBro med ballast\tBro utan ballast",
                    "Växel/Korsning\tJa\tNej\tNej",
                    "",
                    "Tvärsektion\tJa\tNej\tNej",
                    "Mottagarhöjd över marken (m)\t2#5\t---\t---",
                    "Skärm\tReflekt.\tNej\tAbsorb.",
                    "Avstånd spårmitt-skärm (m)\t4#0\t---\t3#5",
                    "Skärmkrönets höjd över marken (m)\t3#2\t---\t2#0",
                    "Spårhöjd (m)\t0#5\t---\t0#0",
                    "Skärmhöjd (m)\t2#7\t---\t1#8",
                    "Mottagarhöjd (m)\t-1#5\t---\t0#0",
                    "Skärmeffekt ekvivalentnivå (m)\t[5#3 - 12#1]\t---\t[0#0 - 0#0]",
                    "Skärmeffekt maxnivå (m)\t[4#8 - 10#4]\t---\t[0#0 - 0#0]",
                    "",
                    "Totalt ekvivalentnivå (dBA)\t52#5\t48#0\t40#0",
                    "Totalt maxnivå (dBA)\t71#3\t65#9\t60#1"},
                   d));
}

TEST_P(UrklippTest, StraightSegmentsWithoutCrossSectionOrScreenDropTheirLines) {
    const char d = GetParam();
    Fixtur f;
    // The other segments keep their curves and the third its screen, but they now lie beyond the
    // count and must not bring any lines back.
    f.p.AntalDelstrackor = 1;
    f.p.Tvarsektion[1] = 0;
    f.p.SkarmTyp[1] = 0;
    // A line goes when no segment in use needs it: start and end distance and radius without
    // curves, receiver height without a cross-section, the measurements without a screen. Empty
    // lines then stand on both sides of the Skärm line.
    EXPECT_EQ(ExportStrackdata(f.p, f.bt, d),
              Text({"STRÄCKDATA",
                    "Delsträcka:\t1",
                    "Spår\t1",
                    "Ordning inom spåret\t1",
                    "Form\tRakt",
                    "Vinkelområde (grader)\t'10 - 170",
                    "Vinkelrätt Mottagaravstånd (m)\t25#5",
                    "Marktyp källdel\tPorös 35%",
                    "Marktyp mottagardel\tPorös",
                    "Marktyp mellandel\tHård",
                    "Bankorrektion\tSkarvar",
                    "Växel/Korsning\tJa",
                    "",
                    "Tvärsektion\tNej",
                    "",
                    "Skärm\tNej",
                    "",
                    "Totalt ekvivalentnivå (dBA)\t52#5",
                    "Totalt maxnivå (dBA)\t71#3"},
                   d));
}

// The names are spelled out because a test name may hold letters and digits but not a comma or a
// point.
INSTANTIATE_TEST_SUITE_P(Decimaltecken, UrklippTest, ::testing::Values(',', '.'),
                         [](const auto& fall) { return fall.param == ',' ? "Komma" : "Punkt"; });

// One track: two blocks only; the options decide the extra lines; corrected
// levels are held at zero as on the result page.
TEST(ExportResultat, BlocksAndLinesFollowTracksAndOptions) {
    struct Fall {
        const char* namn;
        int sistaSpar, inneniva, fasad;
        float resEkv, fasadisolering;
        std::vector<std::string> rader;
    };
    const std::vector<Fall> fall = {
        {"ett spår, inga val", 1, 0, 0, 55, -30,
         {"RESULTAT", "Ekvivalentnivå\tdBA", "Frifältsvärde\t55", "", "Maxnivå\tdBA", "Frifältsvärde\t72"}},
        {"innenivå -30 vid 55 ger 25", 1, 1, 0, 55, -30,
         {"RESULTAT", "Ekvivalentnivå\tdBA", "Frifältsvärde\t55",
          "Innenivå efter korrektion för fasadisolering (-30,0 dBA)\t25", "", "Maxnivå\tdBA",
          "Frifältsvärde\t72", "Innenivå efter korrektion för fasadisolering (-30,0 dBA)\t42"}},
        {"negativ innenivå blir 0 som på resultatsidan", 1, 1, 0, 20, -30,
         {"RESULTAT", "Ekvivalentnivå\tdBA", "Frifältsvärde\t20",
          "Innenivå efter korrektion för fasadisolering (-30,0 dBA)\t0", "", "Maxnivå\tdBA",
          "Frifältsvärde\t72", "Innenivå efter korrektion för fasadisolering (-30,0 dBA)\t42"}},
        {"två spår, fasad", 2, 0, 1, 58, -30,
         {"RESULTAT", "Ekvivalentnivå\tdBA", "Frifältsvärde\t58",
          "Utenivå framför fasad, efter korrektion för fasadreflex (+2,0 dBA)\t60", "", "Maxnivå\tdBA",
          "Frifältsvärde\t72", "Utenivå framför fasad, efter korrektion för fasadreflex (+2,0 dBA)\t74", "",
          "Maxnivå vid samv. tåg/spår\tdBA", "Frifältsvärde\t74",
          "Utenivå framför fasad, efter korrektion för fasadreflex (+2,0 dBA)\t76"}},
    };
    for (const Fall& c : fall) {
        Fixtur f;
        f.p.AntalDelstrackor = 2;
        f.p.Spar[1] = 1;
        // Both segments on track 1 make one track and leave out the third block; the second
        // segment on track 2 brings it in.
        f.p.Spar[2] = c.sistaSpar;
        f.p.InnenivaVald = c.inneniva;
        f.p.FasadKorrektion = c.fasad;
        f.p.Fasadisolering = c.fasadisolering;
        // Only the equivalent level varies. The maximum levels stay at the fixture's 72.5 and
        // 74.4, so their lines read 72 and 74 in each case. With 20 and -30 the indoor level would
        // be -10, which is shown as 0.
        f.bt.ResEkv = c.resEkv;
        EXPECT_EQ(ExportResultat(hel(f, ',')), Text(c.rader, ',')) << c.namn;
    }
}

TEST(ExportTagdata, TrackListsAndNationalities) {
    Fixtur f;
    f.p.AntalTag = 3;
    f.p.TagLangd[3] = 1, f.p.MaxTagLangd[3] = 2, f.p.Hastighet[3] = 3;
    f.p.Nationalitet[3] = 2, f.p.TagTyp[3] = 0;
    // The train is connected to all eight tracks, but the last segment lies on track 3, so the
    // list stops at "1,2,3".
    for (int k = 1; k <= 8; ++k) f.p.SparKoppling[3][k] = 1;
    f.p.Nationalitet[2] = 7;  // no such catalogue: no name, no tab
    const std::string t = ExportTagdata(f.p);
    // Train 2 takes no column here, so the third train's Finskt follows directly after Svenskt.
    EXPECT_NE(t.find("\r\nNationalitet\tSvenskt\tFinskt\r\n"), std::string::npos) << t;
    // The train type line behaves differently: the unknown type has an empty name but keeps its
    // tab, which gives two tabs in a row.
    EXPECT_NE(t.find("\r\nTågtyp\tX2\t\t"), std::string::npos) << t;
    EXPECT_NE(t.find("\r\nSpår\t1,3\t\t1,2,3\t\r\n"), std::string::npos) << t;
}

TEST(ExportStrackdata, ScreenTypeOutsideItsListCountsAsScreenButAddsNothing) {
    Fixtur f;
    f.p.SkarmTyp[1] = 5;
    const std::string t = ExportStrackdata(f.p, f.bt, ',');
    // Segment 1 adds neither name nor tab, so the line has two columns for three segments.
    EXPECT_NE(t.find("\r\nSkärm\tNej\tAbsorb.\r\n"), std::string::npos) << t;
    // The measurements of segment 1 are still shown, since any type above 0 in this fixture counts
    // as a screen there.
    EXPECT_NE(t.find("\r\nAvstånd spårmitt-skärm (m)\t4,0\t---\t3,5\r\n"), std::string::npos) << t;
}

TEST(ExportFormat, GeneralAndFixed) {
    EXPECT_EQ(ExportG7(0.35, ','), "0,35");
    EXPECT_EQ(ExportG7(180, ','), "180");
    // 0.35 in single precision times 100 is about 34.9999994; seven significant digits bring it
    // back to 35.
    EXPECT_EQ(ExportG7(double(0.35f) * 100, ','), "35");
    // Seven digits are used up before the point, so the decimal goes and the last digit is rounded
    // up.
    EXPECT_EQ(ExportG7(1234567.8, '.'), "1234568");
    EXPECT_EQ(ExportF1(2, ','), "2,0");
    EXPECT_EQ(ExportF1(-30, '.'), "-30.0");
    EXPECT_EQ(ExportF1(52.46, '.'), "52.5");
}

}  // namespace
