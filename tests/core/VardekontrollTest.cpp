#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

#include "core/Komplett.h"
#include "core/Projektfil.h"
#include "core/Vardekontroll.h"

using namespace skenbrus;

namespace {

constexpr float ejTal = std::numeric_limits<float>::quiet_NaN();
constexpr float oandlig = std::numeric_limits<float>::infinity();

// Two straight segments on track 1, the second with a three-point profile.
ProjektRec giltigt() {
    ProjektRec p;
    StartVarden(p, "2026-12-15 10:00:00");
    p.TagLangd[1] = 1000;
    p.MaxTagLangd[1] = 100;
    p.Hastighet[1] = 100;
    p.AntalDelstrackor = 2;
    p.VinkelTill[1] = 90;
    p.VinkelFran[2] = 90;
    p.VinkelrattAvstand[1] = 30;
    p.VinkelrattAvstand[2] = 40;
    p.Ordning[2] = 2;
    p.BPAntal[2] = 3;
    p.BPAvst[2][2] = 10;
    p.BPAvst[2][3] = 40;
    p.BPTyp[2][2].satt("BP");
    p.BPTyp[2][3].satt("MT");
    return p;
}

using T = Falt::Tabell;

}  // namespace

TEST(Vardekontroll, FirstReasonNamesFieldAndSegment) {
    struct Fall {
        const char* namn;
        void (*andra)(ProjektRec&);
        const char* text;  // null: the record passes
        const char* nyckel;
        std::optional<Falt> falt;
    } fall[] = {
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
             p.Spar[3] = 9;
             p.BPAntal[3] = 0;
             p.VinkelrattAvstand[3] = ejTal;
         },
         nullptr, "", std::nullopt},
        // The first reason in order wins: the count before the segment's distance.
        {"två fel",
         [](ProjektRec& p) {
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
        EXPECT_EQ(GiltigtProjekt(p), f.text == nullptr);
        if (f.text == nullptr) {
            EXPECT_FALSE(fel.has_value()) << fel->text;
            EXPECT_EQ(Vardefel(p), std::nullopt);
            continue;
        }
        ASSERT_TRUE(fel.has_value());
        EXPECT_EQ(fel->text, f.text);
        EXPECT_EQ(fel->nyckel, f.nyckel);
        EXPECT_EQ(fel->falt, f.falt);
        EXPECT_EQ(Vardefel(p), f.text);
    }
}

TEST(Vardekontroll, IndoorOptionDecidesAboutTheFacadeInsulation) {
    ProjektRec p = giltigt();
    p.Fasadisolering = -oandlig;
    const std::string text = FasadisoleringFelText;
    // Without the option given, the record's choice counts.
    EXPECT_EQ(Vardefel(p), std::nullopt);
    EXPECT_EQ(Vardefel(p, true), text);
    EXPECT_EQ(Vardefel(p, false), std::nullopt);
    p.InnenivaVald = 1;
    EXPECT_EQ(Vardefel(p), text);
    EXPECT_EQ(Vardefel(p, false), std::nullopt);
    EXPECT_FALSE(GiltigtProjekt(p));
    // A finite insulation passes with the option on.
    p.Fasadisolering = -29.5f;
    EXPECT_EQ(Vardefel(p, true), std::nullopt);
}
