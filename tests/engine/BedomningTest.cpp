// The verdict against guideline values and the window requirement: limits met
// exactly and exceeded, indoor rows governing by Ekv. and by Max., no indoor
// row, no Rw up to 99, window data that give no insulation; the indoor level
// judged equals the result table's indoor row; a study's verdict column.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "core/Komplett.h"
#include "core/Projektfil.h"
#include "core/Vardekontroll.h"
#include "engine/Bedomning.h"
#include "engine/Harledda.h"
#include "engine/Hojder.h"
#include "engine/Utredningsberakning.h"
#include "support/SlumpProjekt.h"

using namespace skenbrus;

namespace {

// Judges noise levels against the built-in guideline sets and checks the verdict at three depths:
// from levels and window data typed in by hand, from whole calculations of random projects, and
// from a study with several points, heights and scenarios. In the deeper tests the expected value
// is worked out by a second route, either the calculation's own result fields or a fresh judgement
// of the same unit. The set is looked up by name and dereferenced unchecked, so a name used here
// has to be a built-in one.
const Riktvarden& satt(const char* namn) { return *InbyggdRiktvarden(namn); }

// Joins the rows in the verdict's own order as "level text", separated by "; ". A row without a
// level shows "-" and has an empty text, so it comes out as "- " with the space kept.
std::string nivaer(const Bedomning& b) {
    std::string s;
    for (const Bedomningsrad& r : b.rader)
        s += std::string(s.empty() ? "" : "; ") + (r.niva ? std::to_string(*r.niva) : "-") + " " + r.Text();
    return s;
}

}  // namespace

TEST(Bedomning, LevelsAgainstLimitsAndTheWindowRequirement) {
    // Window data 2 m², 10 m²: the insulation is 10·lg 0,2 + 6 − Rw = −0,99 − Rw,
    // at the project's Rw 29 −29,99.
    const Fonsterdata fonster{2, 10, 29};
    const struct {
        const char* fall;
        const char* satt;
        // The limit is compared with the level as shown, not with the raw one: 70.4 is judged as
        // 70 and meets 70, 70.6 as 71 and exceeds it by 1.
        float ekv, max;
        const char* nivaer;
        // Empty for a set without indoor rows, since nothing then places a demand on the window.
        const char* krav;
        // The largest excess among the rows, not their sum: excesses of 4 and 9 dB give "+9 dB".
        // It is "uppfyllt" when no row is exceeded.
        const char* kort;
    } fall[] = {
        {"limits met exactly", "nybyggnad", 60, 70.4f, "60 uppfyllt; 60 överskrids med 10 dB; 70 uppfyllt", "",
         "+10 dB"},
        {"exceeded by 1, Max. shown rounded", "nybyggnad", 50, 70.6f,
         "50 uppfyllt; 50 uppfyllt; 71 överskrids med 1 dB", "", "+1 dB"},
        {"a half rounds to even", "nybyggnad", 50, 70.5f, "50 uppfyllt; 50 uppfyllt; 70 uppfyllt", "", "uppfyllt"},
        // Ekv.: 64 − 0,99 − Rw ≤ 30,5 from Rw 33; Max.: 70 − 0,99 − Rw ≤ 45,5 from Rw 24.
        {"indoor, governed by Ekv.", "infrastruktur", 64, 70,
         "34 överskrids med 4 dB; 40 uppfyllt; 64 överskrids med 9 dB; 70 uppfyllt",
         "Krav på fönstrets ljudreduktion: Rw ≥ 33 dB (styrs av Ekv. inomhus 30 dBA)", "+9 dB"},
        // Ekv. from Rw 24; Max.: 80 − 0,99 − Rw ≤ 45,5 from Rw 34.
        {"indoor, governed by Max.", "ljudklass-c", 55, 80, "25 uppfyllt; 50 överskrids med 5 dB",
         "Krav på fönstrets ljudreduktion: Rw ≥ 34 dB (styrs av Max. inomhus 45 dBA)", "+5 dB"},
        {"Rw 0 suffices, indoor levels never below 0", "ljudklass-c", 20, 30, "0 uppfyllt; 0 uppfyllt",
         "Krav på fönstrets ljudreduktion: Rw ≥ 0 dB (styrs av Ekv. inomhus 30 dBA)", "uppfyllt"},
        // Ekv. would need Rw 109, Max. Rw 104: the first row governs.
        {"none up to 99", "ljudklass-c", 140, 150, "110 överskrids med 80 dB; 120 överskrids med 75 dB",
         "Krav på fönstrets ljudreduktion: inget Rw upp till 99 dB räcker (styrs av Ekv. inomhus 30 dBA)",
         "+80 dB"},
        {"zero levels", "infrastruktur", 0, 0, "0 uppfyllt; 0 uppfyllt; 0 uppfyllt; 0 uppfyllt",
         "Krav på fönstrets ljudreduktion: Rw ≥ 0 dB (styrs av Ekv. inomhus 30 dBA)", "uppfyllt"},
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.fall);
        const Bedomning b = Bedom(satt(f.satt), f.ekv, f.max, fonster);
        EXPECT_TRUE(b.beraknad);
        EXPECT_EQ(nivaer(b), f.nivaer);
        EXPECT_EQ(b.fonster.Text(), f.krav);
        EXPECT_EQ(b.Kort(), f.kort);
        EXPECT_EQ(b.uppfyllt(), std::string(f.kort) == "uppfyllt");
    }
}

TEST(Bedomning, TheRequirementIsTheSmallestRwThatMeetsEveryIndoorRow) {
    // Whatever the window data: at the requirement every indoor row is met,
    // one Rw below it the governing row is not, and the project's own Rw is
    // said to suffice exactly when it reaches the requirement.
    std::mt19937 g(25);
    // Both areas start at 0.5, because a zero in either leaves the insulation, and so the
    // requirement, without a value.
    std::uniform_real_distribution<double> yta(0.5, 40), niva(0, 120);
    std::uniform_int_distribution<int> rw(0, 60);
    for (int i = 0; i < 300; ++i) {
        const Fonsterdata f{static_cast<float>(yta(g)), static_cast<float>(yta(g)), rw(g)};
        // The equivalent level is a whole number and the maximum keeps its decimals, as a
        // calculation delivers them.
        const float ekv = static_cast<float>(std::round(niva(g))), max = static_cast<float>(niva(g));
        const Bedomning b = Bedom(satt("infrastruktur"), ekv, max, f);
        ASSERT_TRUE(b.fonster.berakningsbart);
        // The search ends at 99, so an empty requirement has to mean that even Rw 99 fails.
        if (!b.fonster.rw) {
            EXPECT_FALSE(Bedom(satt("ljudklass-c"), ekv, max, Fonsterdata{f.fonsteryta, f.ljudabsorption, 99})
                             .uppfyllt());
            continue;
        }
        const int krav = *b.fonster.rw;
        // This set has the same indoor limits, 30 and 45, but no outdoor rows. An outdoor level
        // above its limit can therefore not hide whether the indoor rows are met.
        EXPECT_TRUE(Bedom(satt("ljudklass-c"), ekv, max, Fonsterdata{f.fonsteryta, f.ljudabsorption, krav}).uppfyllt());
        // At requirement 0 there is no lower Rw to try.
        if (krav > 0) {
            const Bedomning under = Bedom(satt("ljudklass-c"), ekv, max,
                                          Fonsterdata{f.fonsteryta, f.ljudabsorption, krav - 1});
            const auto& styr = *b.fonster.styrs;
            // The governing row was named by a judgement against the other set, so it is looked up
            // by its row identity and not by position.
            const auto rad = std::find_if(under.rader.begin(), under.rader.end(),
                                          [&](const Bedomningsrad& r) { return r.rad == styr; });
            // Stops the test before the end iterator would be dereferenced below.
            ASSERT_NE(rad, under.rader.end());
            EXPECT_FALSE(rad->uppfyllt());
        }
        EXPECT_EQ(b.fonster.ProjektetsText(), "Fönstrens Rw " + std::to_string(f.rw) + " dB " +
                                                  (f.rw >= krav ? "räcker." : "räcker inte."));
    }
}

TEST(Bedomning, WindowDataWithoutInsulationLeaveOnlyTheIndoorRowsUnjudged) {
    // Absorption 0 in the first case, window area 0 in the second; both have to end in the same
    // error text.
    for (const Fonsterdata f : {Fonsterdata{2, 0, 29}, Fonsterdata{0, 10, 29}}) {
        const Bedomning b = Bedom(satt("infrastruktur"), 58, 66, f);
        EXPECT_EQ(nivaer(b), "- ; - ; 58 överskrids med 3 dB; 66 uppfyllt");
        EXPECT_EQ(b.fel, FasadisoleringFelText);
        EXPECT_FALSE(b.fonster.berakningsbart);
        EXPECT_EQ(b.fonster.Text(), "Krav på fönstrets ljudreduktion: kan inte beräknas");
        EXPECT_EQ(b.fonster.ProjektetsText(), "");
        // The short text still reports the outdoor excess, 58 − 55 = 3, although two rows have no
        // level.
        EXPECT_EQ(b.Kort(), "+3 dB");
        EXPECT_FALSE(b.uppfyllt());
    }
    // The same unusable window data do no harm in a set without indoor rows: no error is reported
    // and the verdict rests on the outdoor levels alone.
    const Bedomning b = Bedom(satt("nybyggnad"), 48, 66, Fonsterdata{2, 0, 29});
    EXPECT_EQ(b.fel, "");
    EXPECT_EQ(b.Kort(), "uppfyllt");
    EXPECT_FALSE(b.fonster.harInomhus);
    EXPECT_EQ(b.fonster.Text(), "");
}

TEST(Bedomning, TheIndoorLevelJudgedIsTheResultTablesIndoorRow) {
    std::mt19937 g(2025);
    // Counts the heights really compared, so that the test cannot pass by skipping every project.
    int jamforda = 0;
    for (int i = 0; i < 40; ++i) {
        ProjektRec p = test::SlumpProjekt(g);
        p.Fonsteryta = static_cast<float>(std::uniform_real_distribution<double>(0.5, 20)(g));
        p.Ljudabsorption = static_cast<float>(std::uniform_real_distribution<double>(1, 60)(g));
        p.Rw = std::uniform_int_distribution<int>(10, 50)(g);
        // The result table takes the indoor level from this stored insulation, while the verdict
        // works from the window data. It must be recomputed after the three values above change,
        // or the two would disagree.
        p.Fasadisolering = BeraknaFasadisolering(p.Fonsteryta, p.Ljudabsorption, p.Rw);
        HarledVarden(p);
        HelberakningsVal val;
        val.inneniva = true;
        val.segmentLangd = SegmentLangdFranInstallning(p, 5);
        val.hojder = {1.5, 4.5};
        const Helberakning k = KorProjekt(p, val);
        if (!k.harResultat()) continue;
        const std::vector<Bedomning> b = BedomBerakning(satt("infrastruktur"), k);
        ASSERT_EQ(b.size(), k.hojder.size());
        for (std::size_t h = 0; h < b.size(); ++h) {
            EXPECT_EQ(b[h].hojd, k.hojder[h].hojd);
            // A run can have a result although one of its heights has none; that height carries
            // its error and an empty short text.
            if (!HarResultat(k.hojder[h])) {
                std::string fel = HojdFel(k.hojder[h]);  // on one line
                if (const auto i = fel.find("\r\n"); i != std::string::npos) fel.replace(i, 2, " ");
                EXPECT_EQ(b[h].fel, fel);
                EXPECT_EQ(b[h].Kort(), "");
                continue;
            }
            const BerakningsTillstand& bt = k.hojder[h].bt;
            // The indoor row of a run with the indoor option: row 2.
            EXPECT_EQ(*b[h].rader[0].niva, static_cast<int>(bt.ResEkv2));
            EXPECT_EQ(*b[h].rader[1].niva, static_cast<int>(bt.ResMax2));
            EXPECT_EQ(*b[h].rader[2].niva, static_cast<int>(bt.ResEkv));
            // The calculation leaves the maximum unrounded, so it is rounded here, with halves to
            // even as in the verdict. The other three are whole numbers already.
            EXPECT_EQ(*b[h].rader[3].niva, static_cast<int>(std::nearbyint(bt.ResMax)));
            ++jamforda;
        }
    }
    EXPECT_GT(jamforda, 20);
}

TEST(Bedomning, ExportLinesAndAStudysVerdictColumn) {
    Bedomning a = Bedom(satt("infrastruktur"), 64, 70, Fonsterdata{2, 10, 29});
    a.hojd = 1.5;
    Bedomning b = EjBedomd(satt("infrastruktur"), Fonsterdata{2, 10, 29}, "Tvärsnittet bör räknas\r\nsom skärmfall");
    b.hojd = 4.5;
    // Each height takes two columns, level and verdict. A height that was not judged leaves the
    // level empty and repeats its reason on every row, with the line break turned into a space so
    // that the row stays on one line. The requirement is 33 because 64 − 0.99 − 33 = 30.01 shows
    // as 30, while Rw 32 would show 31.
    EXPECT_EQ(BedomningText(satt("infrastruktur"), {a, b}, ','),
              "\r\nBedömning mot riktvärden\tNy eller väsentligt ombyggd järnväg (prop. 1996/97:53)\r\n"
              "Riktvärde\tGräns (dBA)\tNivå 1,5 m\tBedömning 1,5 m\tNivå 4,5 m\tBedömning 4,5 m\r\n"
              "Ekv. inomhus\t30\t34\töverskrids med 4 dB\t\tTvärsnittet bör räknas som skärmfall\r\n"
              "Max. inomhus\t45\t40\tuppfyllt\t\tTvärsnittet bör räknas som skärmfall\r\n"
              "Ekv. vid fasad\t55\t64\töverskrids med 9 dB\t\tTvärsnittet bör räknas som skärmfall\r\n"
              "Max. på uteplats\t70\t70\tuppfyllt\t\tTvärsnittet bör räknas som skärmfall\r\n"
              "Krav på fönstrets ljudreduktion, Rw (dB)\t\t33\tstyrs av Ekv. inomhus 30 dBA\t\t"
              "Tvärsnittet bör räknas som skärmfall\r\n");
    // Without verdicts not even the heading is written.
    EXPECT_EQ(BedomningText(satt("infrastruktur"), {}, ','), "");

    // A study: the verdict of every row and scenario is that of its own calculation.
    std::mt19937 g(7);
    Utredning u;
    for (int i = 0; i < 2; ++i) {
        Punkt pk;
        pk.projekt = test::SlumpProjekt(g);
        pk.hojder = {1.5, 10.5};
        u.punkter.push_back(pk);
    }
    Scenario prognos{"Prognos", nlohmann::ordered_json::object()};
    prognos.andringar["TagLangd"] = {9000};
    u.scenarier = {{"Nuläge", nlohmann::ordered_json::object()}, prognos};
    UtredningsVal val;
    val.tradar = 1;
    Sammanstallning t;
    ASSERT_TRUE(BeraknaSammanstallning(u, val, t, &satt("nybyggnad")));
    EXPECT_EQ(t.riktvarden, satt("nybyggnad").titel);
    const auto rubriker = t.rubriker();
    EXPECT_EQ(rubriker[4], "Nuläge Bedömning");
    EXPECT_EQ(rubriker[7], "Prognos Bedömning");
    for (const UtredningsEnhet& e : UtredningsEnheter(u)) {
        const ProjektRec p = EnhetensProjekt(u, e);
        const Helberakning k = KorProjekt(p, EnhetensVal(p, val));
        // The table has one row per point and height, with two heights to a point: point 1 at
        // height index 1 is row 1 · 2 + 1 = 3. The scenarios lie side by side in the same row.
        const std::size_t r = e.punkt * 2 + e.hojdIndex;
        const std::string vantat =
            k.harResultat() ? Bedom(satt("nybyggnad"), k.bt.ResEkv, k.bt.ResMax, FonsterdataAv(p)).Kort() : "";
        EXPECT_EQ(t.rader[r].bedomning[e.scenario], vantat);
        // Verdict columns stand three apart, starting at 4, so scenario 1 is found at 4 + 3 · 1 =
        // 7.
        EXPECT_EQ(t.celler(r, ',')[4 + 3 * e.scenario], vantat);
    }
    Sammanstallning utan;
    ASSERT_TRUE(BeraknaSammanstallning(u, val, utan));
    // Without a guideline set one column per scenario disappears, two in all.
    EXPECT_EQ(utan.rubriker().size(), rubriker.size() - 2);
    EXPECT_TRUE(utan.rader[0].bedomning.empty());
}
