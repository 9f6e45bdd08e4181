/*
 * Checks that a project's values are judged in two stages and that a refusal names its place. The
 * tables of cases take the valid record from giltigt(), change it through a small function and
 * compare the outcome with what the case expects. A structure fault, such as a code outside its
 * list, makes the file unreadable; a value fault is reported while the file still reads, which the
 * tests prove by writing the record to a temporary folder and reading it into a fresh one. All the
 * tests build on giltigt(), so an edit there touches the expectations of each.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

#include "core/Komplett.h"
#include "core/Projektfil.h"
#include "core/Vardekontroll.h"
#include "support/TempMapp.h"

using namespace skenbrus;
using skenbrus::test::TempMapp;

namespace {

// Ordered comparisons with NaN are false, so a range test that asks whether a value is below or
// above its limits would let it through; the cases below demand a refusal with a message of its
// own.
constexpr float ejTal = std::numeric_limits<float>::quiet_NaN();
// Used with both signs, since minus infinity must be refused like plus infinity.
constexpr float oandlig = std::numeric_limits<float>::infinity();

// Two straight segments on track 1, the second with a three-point profile.
ProjektRec giltigt() {
    ProjektRec p;
    // Comes first: the lines after it put their values on top of its defaults.
    StartVarden(p, "2026-12-15 10:00:00");
    p.TagLangd[1] = 1000;
    p.MaxTagLangd[1] = 100;
    p.Hastighet[1] = 100;
    p.AntalDelstrackor = 2;
    // The first segment ends at the angle where the second begins, 90 degrees.
    p.VinkelTill[1] = 90;
    p.VinkelFran[2] = 90;
    p.VinkelrattAvstand[1] = 30;
    p.VinkelrattAvstand[2] = 40;
    // Both segments lie on track 1, so the second one has to be number 2 within it; the order
    // cases further down break this rule.
    p.Ordning[2] = 2;
    p.BPAntal[2] = 3;
    p.BPAvst[2][2] = 10;
    // The last point lies at the segment's receiver distance, 40 m. The first stays at 0, which
    // gives the range 0 to 40 m that the screen cases are measured against.
    p.BPAvst[2][3] = 40;
    p.BPTyp[2][2].satt("BP");
    p.BPTyp[2][3].satt("MT");
    return p;
}

using T = Falt::Tabell;

// One change of a valid record and the refusal it should give.
struct Fall {
    const char* namn;
    // A plain function pointer, so the lambdas in the tables cannot capture anything and work on
    // the record alone.
    void (*andra)(ProjektRec&);
    const char* text;  // null: the record passes
    const char* nyckel;
    // The table cell the refusal points at: the table, the number of the field in it, and the
    // train or segment. Falt{T::Delstracka, 6, 2} is field 6 of segment 2. Empty where the refusal
    // gives no cell.
    std::optional<Falt> falt;
};

}  // namespace

TEST(Vardekontroll, FirstReasonNamesFieldAndSegment) {
    const Fall fall[] = {
        {"giltigt", [](ProjektRec&) {}, nullptr, "", std::nullopt},
        {"antal tåg", [](ProjektRec& p) { p.AntalTag = 7; },
         "Antal tåg måste vara mellan 1 och 6.", "AntalTag", std::nullopt},
        {"antal delsträckor", [](ProjektRec& p) { p.AntalDelstrackor = 0; },
         "Antal delsträckor måste vara mellan 1 och 8.", "AntalDelstrackor", std::nullopt},
        {"text", [](ProjektRec& p) { p.Handlaggare.langd = 40; },
         "Handläggare: texten är längre än 39 tecken.", "Handlaggare", std::nullopt},
        {"stämpel", [](ProjektRec& p) { p.SenasteUppdatering.langd = 20; },
         "Senaste uppdatering: texten är längre än 19 tecken.", "SenasteUppdatering", std::nullopt},
        // Point kinds are looked at in every segment, used or not.
        {"punkttyp", [](ProjektRec& p) { p.BPTyp[8][33].langd = 3; },
         "Delsträcka 8: Punkttypen för punkt 33 i tvärsektionen är längre än 2 tecken.",
         "BPTyp[8][33]", std::nullopt},
        {"fönsteryta", [](ProjektRec& p) { p.Fonsteryta = ejTal; },
         "Fönsteryta (m2) är inte ett giltigt tal.", "Fonsteryta", std::nullopt},
        {"fasadavstånd", [](ProjektRec& p) { p.FasadAvstand = -oandlig; },
         "Avstånd till fasad (m) är inte ett giltigt tal.", "FasadAvstand", std::nullopt},
        {"fasadisolering med innenivå",
         [](ProjektRec& p) {
             // The insulation counts only when the indoor level is chosen; in the case after this
             // one it is not a number either, and the record passes.
             p.InnenivaVald = 1;
             p.Fasadisolering = -oandlig;
         },
         "Fasadisoleringen kan inte beräknas. Ange fönsteryta och ljudabsorption större än 0 för "
         "innenivån.",
         "Fasadisolering", std::nullopt},
        {"fasadisolering utan innenivå", [](ProjektRec& p) { p.Fasadisolering = ejTal; }, nullptr, "",
         std::nullopt},
        {"mottagarhöjd", [](ProjektRec& p) { p.MottagarHojd[1] = ejTal; },
         "Mottagarens höjd över marken (m) är inte ett giltigt tal.", "MottagarHojd[1]", std::nullopt},
        {"spår", [](ProjektRec& p) { p.Spar[2] = 5; }, "Delsträcka 2: Spår måste vara mellan 1 och 4.",
         "Spar[2]", Falt{T::Delstracka, 1, 2}},
        {"punkter", [](ProjektRec& p) { p.BPAntal[1] = 34; },
         "Delsträcka 1: Tvärsektionen måste ha mellan 2 och 33 punkter.", "BPAntal[1]", std::nullopt},
        {"vinkelrätt avstånd", [](ProjektRec& p) { p.VinkelrattAvstand[2] = ejTal; },
         "Delsträcka 2: Vinkelrätt mottagaravstånd (m) är inte ett giltigt tal.", "VinkelrattAvstand[2]",
         Falt{T::Delstracka, 6, 2}},
        {"slutavstånd", [](ProjektRec& p) { p.AvstandSlut[1] = oandlig; },
         "Delsträcka 1: Mottagaravstånd slutpunkt (m) är inte ett giltigt tal.", "AvstandSlut[1]",
         Falt{T::Delstracka, 8, 1}},
        {"radie", [](ProjektRec& p) { p.Radie[2] = ejTal; },
         "Delsträcka 2: Radie (m) är inte ett giltigt tal.", "Radie[2]", Falt{T::Delstracka, 9, 2}},
        {"marktyp", [](ProjektRec& p) { p.MarkMellan[1] = ejTal; },
         "Delsträcka 1: Marktyp mellandel är inte ett giltigt tal.", "MarkMellan[1]",
         Falt{T::Delstracka, 12, 1}},
        {"skärmavstånd", [](ProjektRec& p) { p.SkarmAvst[2] = oandlig; },
         "Delsträcka 2: Avstånd spårmitt-skärm (m) är inte ett giltigt tal.", "SkarmAvst[2]", std::nullopt},
        {"skärmeffekt", [](ProjektRec& p) { p.SkarmEffektMaxMax[1] = ejTal; },
         "Delsträcka 1: Effektiv skärmhöjd för maxnivån (andra värdet) är inte ett giltigt tal.",
         "SkarmEffektMaxMax[1]", std::nullopt},
        {"brytpunktens avstånd", [](ProjektRec& p) { p.BPAvst[2][2] = ejTal; },
         "Delsträcka 2: Avstånd för punkt 2 i tvärsektionen är inte ett giltigt tal.", "BPAvst[2][2]",
         std::nullopt},
        {"mottagarpunktens höjd", [](ProjektRec& p) { p.BPHojd[2][3] = -oandlig; },
         "Delsträcka 2: Markhöjd för punkt 3 i tvärsektionen är inte ett giltigt tal.", "BPHojd[2][3]",
         std::nullopt},
        // Only what the project uses is judged: points beyond the count and
        // segments beyond the number of segments.
        {"punkt utanför profilen", [](ProjektRec& p) { p.BPHojd[2][4] = ejTal; }, nullptr, "",
         std::nullopt},
        {"oanvänd delsträcka",
         [](ProjektRec& p) {
             // A track of 9, no profile points and a distance that is not a number would each be
             // refused in segment 1 or 2. The record has two segments, so the third is not judged.
             p.Spar[3] = 9;
             p.BPAntal[3] = 0;
             p.VinkelrattAvstand[3] = ejTal;
         },
         nullptr, "", std::nullopt},
        // The first reason in order wins: the count before the segment's distance.
        {"två fel",
         [](ProjektRec& p) {
             // The order of these two assignments does not matter: the answer follows the order of
             // the checks.
             p.VinkelrattAvstand[1] = ejTal;
             p.AntalTag = 0;
         },
         "Antal tåg måste vara mellan 1 och 6.", "AntalTag", std::nullopt},
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.namn);
        ProjektRec p = giltigt();
        f.andra(p);
        const auto fel = ForstaVardefel(p);
        // Three ways to ask must agree in every case: GiltigtProjekt answers yes or no,
        // ForstaVardefel gives the whole reason and Vardefel its text alone.
        EXPECT_EQ(GiltigtProjekt(p), f.text == nullptr);
        if (f.text == nullptr) {
            // What follows << is evaluated only when the expectation fails, that is when fel holds
            // a value; in a passing case nothing is dereferenced.
            EXPECT_FALSE(fel.has_value()) << fel->text;
            EXPECT_EQ(Vardefel(p), std::nullopt);
            continue;
        }
        // Ends the test when there is no refusal, as the lines below dereference fel.
        ASSERT_TRUE(fel.has_value());
        EXPECT_EQ(fel->text, f.text);
        EXPECT_EQ(fel->nyckel, f.nyckel);
        EXPECT_EQ(fel->falt, f.falt);
        EXPECT_EQ(Vardefel(p), f.text);
    }
}

TEST(Vardekontroll, IndoorOptionDecidesAboutTheFacadeInsulation) {
    ProjektRec p = giltigt();
    // An infinite insulation, whose refusal depends on nothing but the option and the record's own
    // choice.
    p.Fasadisolering = -oandlig;
    const std::string text = FasadisoleringFelText;
    // Without the option given, the record's choice counts.
    EXPECT_EQ(Vardefel(p), std::nullopt);
    // The argument overrides the record in both directions: true refuses while the record's choice
    // is off, and further down false passes while it is on.
    EXPECT_EQ(Vardefel(p, true), text);
    EXPECT_EQ(Vardefel(p, false), std::nullopt);
    p.InnenivaVald = 1;
    EXPECT_EQ(Vardefel(p), text);
    EXPECT_EQ(Vardefel(p, false), std::nullopt);
    // Takes no option here, so it follows the record's choice, which is now on.
    EXPECT_FALSE(GiltigtProjekt(p));
    // A finite insulation passes with the option on.
    p.Fasadisolering = -29.5f;
    EXPECT_EQ(Vardefel(p, true), std::nullopt);
}

// Typing mistakes that used to be calculated and reported as results: each is
// refused before the calculation, naming the field as the tables label it,
// the train or segment and the allowed range, while a file holding it still
// reads so that it can be corrected.
TEST(Vardekontroll, ImplausibleValuesAreRefusedButStillRead) {
    // Cases on, inside and beyond the limits. A receiver height of 1000 m passes, since the limit
    // itself belongs to the range, while a distance of 0.5 m falls below the least one, 1 m. The
    // passing cases also show when a value is left out of the judgement because nothing uses it.
    const Fall fall[] = {
        {"mottagare under marken", [](ProjektRec& p) { p.MottagarHojd[1] = -100; },
         "Delsträcka 1: Mottagarens höjd över marken (m) måste vara mellan 0,1 och 1000.", "MottagarHojd[1]",
         std::nullopt},
        {"mottagarhöjd på gränsen", [](ProjektRec& p) { p.MottagarHojd[2] = 1000; }, nullptr, "", std::nullopt},
        {"negativ mark", [](ProjektRec& p) { p.MarkMellan[2] = -1000; },
         "Delsträcka 2: Marktyp mellandel måste vara mellan 0 (hård) och 1 (porös).", "MarkMellan[2]",
         Falt{T::Delstracka, 12, 2}},
        {"största heltal som hastighet", [](ProjektRec& p) { p.Hastighet[1] = 2147483647; },
         "Tåg 1: Hastighet (km/h) måste vara mellan 1 och 500.", "Hastighet[1]", Falt{T::Tag, 3, 1}},
        {"negativ hastighet", [](ProjektRec& p) { p.Hastighet[1] = -100; },
         "Tåg 1: Hastighet (km/h) måste vara mellan 1 och 500.", "Hastighet[1]", Falt{T::Tag, 3, 1}},
        {"negativ tåglängd per dygn", [](ProjektRec& p) { p.TagLangd[1] = -4000; },
         "Tåg 1: Tåglängd (m/dygn) måste vara mellan 0 och 10000000.", "TagLangd[1]", Falt{T::Tag, 1, 1}},
        {"negativ maximal tåglängd", [](ProjektRec& p) { p.MaxTagLangd[1] = -250; },
         "Tåg 1: Maximal tåglängd (m) måste vara mellan 1 och 2000.", "MaxTagLangd[1]", Falt{T::Tag, 2, 1}},
        {"tåg längre än 2 km", [](ProjektRec& p) { p.MaxTagLangd[1] = 2'000'000'000; },
         "Tåg 1: Maximal tåglängd (m) måste vara mellan 1 och 2000.", "MaxTagLangd[1]", Falt{T::Tag, 2, 1}},
        // 0 is "not given": the completeness test names it, not the range.
        {"hastighet saknas", [](ProjektRec& p) { p.Hastighet[1] = 0; }, nullptr, "", std::nullopt},
        {"okänd tågtyp", [](ProjektRec& p) { p.TagTyp[1] = 23; },
         "Tåg 1: Tågtyp finns inte i tågtyplistan för nationaliteten.", "TagTyp[1]", Falt{T::Tag, 4, 1}},
        {"avstånd över 100 km", [](ProjektRec& p) { p.VinkelrattAvstand[2] = 1e6f; },
         "Delsträcka 2: Vinkelrätt mottagaravstånd (m) måste vara mellan 1 och 100000.",
         "VinkelrattAvstand[2]", Falt{T::Delstracka, 6, 2}},
        {"avstånd under 1 m", [](ProjektRec& p) { p.VinkelrattAvstand[1] = 0.5f; },
         "Delsträcka 1: Vinkelrätt mottagaravstånd (m) måste vara mellan 1 och 100000.",
         "VinkelrattAvstand[1]", Falt{T::Delstracka, 6, 1}},
        {"nästan rak kurva",
         [](ProjektRec& p) {
             // The segment becomes a curve, so its radius counts; the next case has the same 8e9 m
             // on a straight segment and passes.
             p.StrackForm[1] = 1;
             p.VinkelFran[1] = 0;
             p.AvstandStart[1] = 46.2f;
             p.AvstandSlut[1] = 120;
             p.Radie[1] = 8e9f;
         },
         "Delsträcka 1: Radie (m) måste vara mellan 10 och 100000.", "Radie[1]", Falt{T::Delstracka, 9, 1}},
        // A straight segment's radius is not used.
        {"radie på rak sträcka", [](ProjektRec& p) { p.Radie[1] = 8e9f; }, nullptr, "", std::nullopt},
        {"vinkel utanför halvcirkeln", [](ProjektRec& p) { p.VinkelTill[1] = 200; },
         "Delsträcka 1: Vinkelområde till (grader) måste vara mellan 0 och 180.", "VinkelTill[1]",
         Falt{T::Delstracka, 5, 1}},
        {"ordning 5, -3", [](ProjektRec& p) { p.Ordning[1] = 5; },
         "Delsträcka 1: Sträckans ordning inom spåret måste vara 1.", "Ordning[1]", Falt{T::Delstracka, 2, 1}},
        {"ordning 1, 1 på samma spår", [](ProjektRec& p) { p.Ordning[2] = 1; },
         "Delsträcka 2: Sträckans ordning inom spåret måste vara 2.", "Ordning[2]", Falt{T::Delstracka, 2, 2}},
        {"nytt spår börjar om",
         [](ProjektRec& p) {
             p.Spar[2] = 2;
             // Numbering starts at 1 again on a new track, so the 2 that was right on track 1 is
             // refused here.
             p.Ordning[2] = 2;
         },
         "Delsträcka 2: Sträckans ordning inom spåret måste vara 1.", "Ordning[2]", Falt{T::Delstracka, 2, 2}},
        {"spår hoppar över ett",
         [](ProjektRec& p) {
             p.Spar[2] = 3;
             // The right order for a new track, which leaves the track number as the single fault:
             // after track 1 a segment may stay on 1 or go to 2.
             p.Ordning[2] = 1;
         },
         "Delsträcka 2: Spår måste vara 1 eller 2: spåren numreras i följd från 1.", "Spar[2]",
         Falt{T::Delstracka, 1, 2}},
        {"skärm bortom mottagaren",
         [](ProjektRec& p) {
             // With a screen type set, the screen's distance and height count. 100 m is past the
             // profile's last point at 40 m.
             p.SkarmTyp[2] = 1;
             p.SkarmAvst[2] = 100;
             p.SkarmKronHojd[2] = 3;
         },
         "Delsträcka 2: Avstånd spårmitt-skärm (m) måste ligga mellan tvärsektionens första och sista punkt "
         "(0 och 40 m).",
         "SkarmAvst[2]", std::nullopt},
        {"skärm på negativt avstånd",
         [](ProjektRec& p) {
             p.SkarmTyp[2] = 2;
             p.SkarmAvst[2] = -5;
             p.SkarmKronHojd[2] = 3;
         },
         "Delsträcka 2: Avstånd spårmitt-skärm (m) måste ligga mellan tvärsektionens första och sista punkt "
         "(0 och 40 m).",
         "SkarmAvst[2]", std::nullopt},
        {"skärm mellan punkterna",
         [](ProjektRec& p) {
             p.SkarmTyp[2] = 1;
             // Half a metre inside the last point at 40 m.
             p.SkarmAvst[2] = 39.5f;
             p.SkarmKronHojd[2] = 3;
         },
         nullptr, "", std::nullopt},
        // An old screen distance without a screen is not used.
        {"avstånd utan skärm", [](ProjektRec& p) { p.SkarmAvst[2] = 100; }, nullptr, "", std::nullopt},
        {"skärm 200 m hög",
         [](ProjektRec& p) {
             p.SkarmTyp[2] = 1;
             // Within the profile, so that the height alone is refused.
             p.SkarmAvst[2] = 20;
             p.SkarmKronHojd[2] = 200;
         },
         "Delsträcka 2: Skärmkrönets höjd över mark (m) måste vara mellan 0 och 100.", "SkarmKronHojd[2]",
         std::nullopt},
        {"brytpunkt 2 km under spåret", [](ProjektRec& p) { p.BPHojd[2][2] = -2000; },
         "Delsträcka 2: Markhöjden för punkt 2 i tvärsektionen måste vara mellan -1000 och 1000.",
         "BPHojd[2][2]", std::nullopt},
        {"fasadavstånd", [](ProjektRec& p) { p.FasadAvstand = -1; },
         "Avstånd till fasad (m) måste vara mellan 0 och 1000.", "FasadAvstand", std::nullopt},
        {"fasadisolering 1e30 med innenivå",
         [](ProjektRec& p) {
             p.InnenivaVald = 1;
             // Finite, so it passes as a number and is refused by the range; the infinite
             // insulation in the first table gets another message.
             p.Fasadisolering = 1e30f;
         },
         "Fasadisoleringen (dB) måste vara mellan -100 och 50.", "Fasadisolering", std::nullopt},
    };
    TempMapp mapp;
    for (const auto& f : fall) {
        SCOPED_TRACE(f.namn);
        ProjektRec p = giltigt();
        f.andra(p);
        // None of these changes counts as damage, which is what lets the file be read further
        // down.
        EXPECT_EQ(ForstaStrukturfel(p), std::nullopt);
        const auto fel = ForstaVardefel(p);
        if (f.text == nullptr) {
            EXPECT_FALSE(fel.has_value()) << fel->text;
            continue;
        }
        ASSERT_TRUE(fel.has_value());
        EXPECT_EQ(fel->text, f.text);
        EXPECT_EQ(fel->nyckel, f.nyckel);
        EXPECT_EQ(fel->falt, f.falt);

        // Saved and read back, the project is there to be corrected.
        const auto fil = mapp.sokvag() / "fel.skv";
        // Writing does not refuse the values: the faulty project is saved and reported as ok.
        ASSERT_TRUE(SkrivProjekt(fil, p).ok);
        ProjektRec last;
        // The record read into starts from defaults and not from p, so a fault found in it
        // afterwards has come through the file.
        StartVarden(last, "2026-12-15 10:00:00");
        EXPECT_EQ(LasProjekt(fil, last).status, LasResultat::Status::Ok);
        // The read itself puts an unknown train type back to the list's first.
        EXPECT_EQ(Vardefel(last), std::string(f.nyckel) == "TagTyp[1]" ? std::nullopt : std::optional<std::string>(f.text));
    }
}

// A number that is not whole is written with the decimal separator the
// caller asks for (the desktop program's own), the comma when none is asked.
TEST(Vardekontroll, NumbersInTheMessagesTakeTheCallersDecimalSeparator) {
    ProjektRec skarm = giltigt();
    skarm.SkarmTyp[2] = 1;
    skarm.SkarmAvst[2] = 100;
    skarm.SkarmKronHojd[2] = 3;
    // Moves the first point from 0 to 2.5 m, so that the message has one number with decimals and
    // one without, "2,5 och 40 m". Whole numbers are written with no separator.
    skarm.BPAvst[2][1] = 2.5f;
    ProjektRec hojd = giltigt();
    // Below the least height, 0.1 m, the limit whose decimal separator shows in the message.
    hojd.MottagarHojd[1] = 0;
    for (const auto& [decimal, tal] : {std::pair{',', std::string("0,1")}, std::pair{'.', std::string("0.1")}}) {
        SCOPED_TRACE(tal);
        const std::string hojdFel = "Mottagarens höjd över marken (m) måste vara mellan " + tal + " och 1000.";
        // The check of a single height gives the bare sentence; through the record the same
        // sentence comes with the segment in front.
        EXPECT_EQ(KontrolleraMottagarHojd(0.05, decimal), hojdFel);
        EXPECT_EQ(Vardefel(hojd, std::nullopt, decimal), "Delsträcka 1: " + hojdFel);
        EXPECT_EQ(Vardefel(skarm, std::nullopt, decimal),
                  "Delsträcka 2: Avstånd spårmitt-skärm (m) måste ligga mellan tvärsektionens första och sista "
                  "punkt (2" + std::string(1, decimal) + "5 och 40 m).");
    }
    EXPECT_EQ(KontrolleraMottagarHojd(0.05), KontrolleraMottagarHojd(0.05, ','));
}

// Codes outside their lists cannot have come from the program: a damaged file.
TEST(Vardekontroll, CodesOutsideTheirListsAreDamage) {
    // A table type of its own: these cases compare the key alone, not the text or the table cell.
    struct Fall {
        const char* namn;
        void (*andra)(ProjektRec&);
        const char* nyckel;  // null: the record passes
    } fall[] = {
        {"nationalitet 7", [](ProjektRec& p) { p.Nationalitet[1] = 7; }, "Nationalitet[1]"},
        {"nationalitet -1", [](ProjektRec& p) { p.Nationalitet[1] = -1; }, "Nationalitet[1]"},
        {"oanvänt tåg", [](ProjektRec& p) { p.Nationalitet[2] = 7; }, nullptr},
        {"sträckform 3", [](ProjektRec& p) { p.StrackForm[2] = 3; }, "StrackForm[2]"},
        {"sträckform -1", [](ProjektRec& p) { p.StrackForm[1] = -1; }, "StrackForm[1]"},
        {"skärmtyp 3", [](ProjektRec& p) { p.SkarmTyp[1] = 3; }, "SkarmTyp[1]"},
        {"bankorrektion 4", [](ProjektRec& p) { p.Bankorrektion[2] = 4; }, "Bankorrektion[2]"},
        {"oanvänd delsträcka", [](ProjektRec& p) { p.StrackForm[3] = 9; }, nullptr},
    };
    TempMapp mapp;
    for (const auto& f : fall) {
        SCOPED_TRACE(f.namn);
        ProjektRec p = giltigt();
        f.andra(p);
        // Judged in memory here and through a file below, and the two have to agree: a fault found
        // here means that the read refuses too.
        const auto fel = ForstaStrukturfel(p);
        const auto fil = mapp.sokvag() / "kod.skv";
        ASSERT_TRUE(SkrivProjekt(fil, p).ok);
        ProjektRec last;
        StartVarden(last, "2026-12-15 10:00:00");
        const LasResultat l = LasProjekt(fil, last);
        if (f.nyckel == nullptr) {
            EXPECT_FALSE(fel.has_value()) << fel->text;
            EXPECT_EQ(l.status, LasResultat::Status::Ok);
            continue;
        }
        ASSERT_TRUE(fel.has_value());
        EXPECT_EQ(fel->nyckel, f.nyckel);
        // The read itself refuses, whereas the files with implausible values came back with status
        // Ok.
        EXPECT_EQ(l.status, LasResultat::Status::Ogiltig);
    }
}
