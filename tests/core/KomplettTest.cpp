/*
 * Checks when a ProjektRec counts as complete, which values its segment table accepts, and how
 * long a segment step its distances allow. The tests start from the record built by komplett() and
 * change a few fields, so an expected result can be traced to those changes. Komplett answers with
 * a list of missing fields, whereas the Kontrollera functions answer with a message, or
 * std::nullopt when the value is accepted.
 */
#include <gtest/gtest.h>

#include "core/Komplett.h"
#include "core/Projektfil.h"

using namespace skenbrus;

namespace {

using T = Falt::Tabell;

// One complete train on track 1 and one complete straight segment.
ProjektRec komplett() {
    ProjektRec p;
    // StartVarden has to run first: it sets defaults such as 180 for VinkelTill, which would
    // overwrite the values below.
    StartVarden(p, "2026-12-15 10:00:00");
    p.TagLangd[1] = 1000;
    p.MaxTagLangd[1] = 100;
    p.Hastighet[1] = 100;
    p.VinkelFran[1] = 10;
    p.VinkelTill[1] = 170;
    p.VinkelrattAvstand[1] = 30;
    return p;
}

}  // namespace

TEST(Komplett, FirstIncompleteTrainOrSegment) {
    // The lambdas capture nothing, so they convert to plain function pointers. saknade is compared
    // as a vector, so the order of the fields counts too.
    struct Fall {
        const char* namn;
        void (*andra)(ProjektRec&);
        std::vector<Falt> saknade;
    } fall[] = {
        {"komplett", [](ProjektRec&) {}, {}},
        // Length and speed 0: both visited, the focus ends on row 3.
        {"längd och hastighet", [](ProjektRec& p) { p.TagLangd[1] = 0; p.Hastighet[1] = 0; },
         {{T::Tag, 1, 1}, {T::Tag, 3, 1}}},
        {"inget spår", [](ProjektRec& p) { for (int k = 1; k <= 8; ++k) p.SparKoppling[1][k] = 0; },
         {{T::Tag, 6, 1}}},
        // The second train stops the test before any segment is looked at.
        {"andra tåget", [](ProjektRec& p) { p.AntalTag = 2; p.VinkelrattAvstand[1] = 0; },
         {{T::Tag, 1, 2}, {T::Tag, 2, 2}, {T::Tag, 3, 2}}},
        {"vinkelrätt avstånd", [](ProjektRec& p) { p.VinkelrattAvstand[1] = 0; },
         {{T::Delstracka, 6, 1}}},
        {"kurva utan radie", [](ProjektRec& p) { p.StrackForm[1] = 1; }, {{T::Delstracka, 9, 1}}},
        {"kurva utan start", [](ProjektRec& p) { p.StrackForm[1] = 2; p.Radie[1] = 100; },
         {{T::Delstracka, 7, 1}}},
        {"kurva utan slut",
         [](ProjektRec& p) { p.StrackForm[1] = 2; p.Radie[1] = 100; p.AvstandStart[1] = 20; },
         {{T::Delstracka, 8, 1}}},
        // The only train does not run on track 2 of segment 2.
        {"spår utan tåg",
         [](ProjektRec& p) {
             p.AntalDelstrackor = 2;
             p.Spar[2] = 2;
             // A distance of 0 would itself be reported as missing; with 40 here the cleared
             // coupling is the only gap.
             p.VinkelrattAvstand[2] = 40;
             p.SparKoppling[1][2] = 0;
         },
         {{T::Tag, 7, 1}}},
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.namn);
        ProjektRec p = komplett();
        f.andra(p);
        const KomplettResultat r = Komplett(p);
        EXPECT_EQ(r.komplett, f.saknade.empty());
        EXPECT_EQ(r.saknade, f.saknade);
    }
}

TEST(Komplett, SegmentTableValueRules) {
    ProjektRec p = komplett();
    p.VinkelFran[1] = 30;
    p.VinkelTill[1] = 120;
    // 180 is also above VinkelTill, 120, yet the range message is expected, so the range is tested
    // before the other end.
    EXPECT_EQ(KontrolleraVinkelFran(p, 1, 180), "Felaktigt värde (0-180) ...");
    EXPECT_EQ(KontrolleraVinkelFran(p, 1, -1), "Felaktigt värde (0-180) ...");
    EXPECT_EQ(KontrolleraVinkelFran(p, 1, 120),
              "Felaktigt värde: får ej vara större än vinkelområde till ...");
    EXPECT_EQ(KontrolleraVinkelFran(p, 1, 0), std::nullopt);
    EXPECT_EQ(KontrolleraVinkelTill(p, 1, 0),
              "Felaktigt värde: ej inom de tillåtna gränserna (0-180) ...");
    EXPECT_EQ(KontrolleraVinkelTill(p, 1, 181),
              "Felaktigt värde: ej inom de tillåtna gränserna (0-180) ...");
    EXPECT_EQ(KontrolleraVinkelTill(p, 1, 30),
              "Felaktigt värde: får ej vara mindre än vinkelområde från ...");
    EXPECT_EQ(KontrolleraVinkelTill(p, 1, 180), std::nullopt);

    // The receiver must lie beyond every breakpoint.
    p.BPAntal[1] = 3;
    p.BPAvst[1][2] = 12.5f;
    // An equal distance is refused too: 12.5 fails and 12.6 passes.
    EXPECT_EQ(KontrolleraVinkelrattAvstand(p, 1, 12.5f),
              "Felaktigt värde: Någon brytpunkt/skärm har längre avstånd än mottagaren!");
    EXPECT_EQ(KontrolleraVinkelrattAvstand(p, 1, 12.6f), std::nullopt);

    EXPECT_EQ(KontrolleraDelstrackor(p), std::nullopt);
    p.AntalDelstrackor = 2;
    p.VinkelFran[2] = 90;
    p.VinkelTill[2] = 90;
    // Equal ends, 90 and 90, break the rule; the lower angle is the one reported, after the
    // segment number and the row label.
    EXPECT_EQ(KontrolleraDelstrackor(p),
              "Delsträcka 2, Vinkelområde från (grader): Felaktigt värde: får ej vara större än "
              "vinkelområde till ...");
}

TEST(Komplett, SegmentStepLimit) {
    ProjektRec p = komplett();
    p.AntalDelstrackor = 2;
    p.VinkelrattAvstand[1] = 41;
    p.VinkelrattAvstand[2] = 25;
    // The smallest distance decides: min(41, 25) / 2 = 12.5.
    EXPECT_EQ(SegmentLangdMax(p), 12);  // round(12.5) = 12
    p.VinkelrattAvstand[1] = 9;
    EXPECT_EQ(SegmentLangdMax(p), 4);  // round(4.5) = 4
    // A curved segment counts with its nearer end; a segment without distance not at all.
    p.StrackForm[2] = 1;
    p.AvstandStart[2] = 7;
    p.AvstandSlut[2] = 30;
    // Half of the nearer end, 7, is 3.5 and becomes 4, just as 4.5 did above, so halves go to the
    // even number.
    EXPECT_EQ(SegmentLangdMax(p), 4);
    p.VinkelrattAvstand[1] = 0;
    EXPECT_EQ(SegmentLangdMax(p, 2), 2);  // segment 1 without distance; 4 does not lower 2

    // The distances still allow 4, so the 2 given for 5 comes from a bound on the setting itself;
    // 0 is raised to 1.
    EXPECT_EQ(SegmentLangdFranInstallning(p, 5), 2);
    EXPECT_EQ(SegmentLangdFranInstallning(p, 0), 1);
}
