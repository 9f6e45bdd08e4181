#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

#include "core/Komplett.h"
#include "core/Projektfil.h"
#include "core/Vardekontroll.h"
#include "engine/Berakning.h"
#include "engine/Forberedelse.h"

using namespace skenbrus;

namespace {

using T = Falt::Tabell;

// One train on track 1 and two straight segments, each with a breakpoint at
// 10 m well below the line of sight.
ProjektRec komplett() {
    ProjektRec p;
    StartVarden(p, "2026-12-15 10:00:00");
    p.TagLangd[1] = 1000;
    p.MaxTagLangd[1] = 100;
    p.Hastighet[1] = 100;
    p.AntalDelstrackor = 2;
    p.VinkelTill[1] = 90;
    p.VinkelFran[2] = 90;
    p.Ordning[2] = 2;
    for (int s = 1; s <= 2; ++s) {
        p.VinkelrattAvstand[s] = 30;
        p.BPAntal[s] = 3;
        p.BPAvst[s][2] = 10;
        p.BPAvst[s][3] = 30;
        p.BPTyp[s][2].satt("BP");
        p.BPTyp[s][3].satt("MT");
    }
    return p;
}

}  // namespace

TEST(Forberedelse, FirstReasonWithTheFieldToGoTo) {
    struct Fall {
        const char* namn;
        void (*andra)(ProjektRec&);
        bool inneniva;
        std::optional<MeddelandeTyp> typ;  // nothing: the calculation may run
        std::string text;
        std::optional<Falt> falt;
    } fall[] = {
        {"komplett", [](ProjektRec&) {}, true, std::nullopt, "", std::nullopt},
        // The value gate comes first, with the cell of a table field.
        {"avstånd inget tal",
         [](ProjektRec& p) {
             p.VinkelrattAvstand[2] = std::numeric_limits<float>::quiet_NaN();
             p.TagLangd[1] = 0;
         },
         false, MeddelandeTyp::Fel, "Delsträcka 2: Vinkelrätt mottagaravstånd (m) är inte ett giltigt tal.",
         Falt{T::Delstracka, 6, 2}},
        // The facade insulation only with the indoor option, which decides
        // over the record's own choice.
        {"fasadisolering med innenivå",
         [](ProjektRec& p) { p.Fasadisolering = -std::numeric_limits<float>::infinity(); }, true,
         MeddelandeTyp::Fel, FasadisoleringFelText, std::nullopt},
        {"fasadisolering utan innenivå",
         [](ProjektRec& p) {
             p.InnenivaVald = 1;
             p.Fasadisolering = -std::numeric_limits<float>::infinity();
         },
         false, std::nullopt, "", std::nullopt},
        // Incomplete: every missing row is named, the go-to ends on the last.
        {"längd och hastighet saknas",
         [](ProjektRec& p) {
             p.TagLangd[1] = 0;
             p.Hastighet[1] = 0;
         },
         false, MeddelandeTyp::Fel, "Indata saknas: tåg 1: Tåglängd (m/dygn), tåg 1: Hastighet (km/h)",
         Falt{T::Tag, 3, 1}},
        {"inget tåg på spåret",
         [](ProjektRec& p) {
             p.Spar[2] = 2;
             p.Ordning[2] = 1;
             p.SparKoppling[1][2] = 0;
         },
         false, MeddelandeTyp::Fel, "Indata saknas: inget tåg kör på spåret för delsträcka 2 (Spår 2)",
         Falt{T::Tag, 7, 1}},
        {"vinklar", [](ProjektRec& p) { p.VinkelTill[2] = 90; }, false, MeddelandeTyp::Fel,
         "Delsträcka 2, Vinkelområde från (grader): Felaktigt värde: får ej vara större än vinkelområde "
         "till ...",
         Falt{T::Delstracka, 4, 2}},
        {"brytpunkt bortom mottagaren", [](ProjektRec& p) { p.BPAvst[1][2] = 31; }, false,
         MeddelandeTyp::Fel,
         "Delsträcka 1, Vinkelrätt mottagaravstånd (m): Felaktigt värde: Någon brytpunkt/skärm har "
         "längre avstånd än mottagaren!",
         Falt{T::Delstracka, 6, 1}},
        // Terrain above the line of sight on a segment other than the last.
        {"siktlinjen", [](ProjektRec& p) { p.BPHojd[1][2] = 5; }, false, MeddelandeTyp::Varning,
         SiktlinjeVagranText, Falt{T::Delstracka, 15, 1}},
        // In order: an incomplete project is reported before its line of sight.
        {"ofullständig och siktlinjen",
         [](ProjektRec& p) {
             p.BPHojd[2][2] = 5;
             p.MaxTagLangd[1] = 0;
         },
         false, MeddelandeTyp::Fel, "Indata saknas: tåg 1: Maximal tåglängd (m)", Falt{T::Tag, 2, 1}},
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.namn);
        ProjektRec p = komplett();
        f.andra(p);
        const std::optional<Vagran> v = KontrolleraInforBerakning(p, f.inneniva);
        ASSERT_EQ(v.has_value(), f.typ.has_value()) << (v ? v->text : "");
        if (!v) continue;
        EXPECT_EQ(v->typ, *f.typ);
        EXPECT_EQ(v->text, f.text);
        EXPECT_EQ(v->falt, f.falt);
    }
}

TEST(Forberedelse, WhatPassesTheFrontDoorCalculates) {
    // The driver refuses exactly what the front door refuses for a valid
    // record: here the line of sight of segment 1 of 2.
    ProjektRec p = komplett();
    ASSERT_FALSE(KontrolleraInforBerakning(p, false));
    BerakningsTillstand bt;
    EXPECT_EQ(Berakna(p, bt, {}).status, BerakningsUtfall::Status::Klar);
    p.BPHojd[1][2] = 5;
    const auto v = KontrolleraInforBerakning(p, false);
    ASSERT_TRUE(v);
    const BerakningsUtfall u = Berakna(p, bt, {});
    EXPECT_EQ(u.status, BerakningsUtfall::Status::Vagrad);
    EXPECT_EQ(v->falt, (Falt{T::Delstracka, 15, u.vagradDelstracka}));
    ASSERT_EQ(u.meddelanden.size(), 1u);
    EXPECT_EQ(u.meddelanden[0].text, v->text);
}

// The segment step is at most half the smallest receiver distance, and never
// below 1 m; the driver refuses what the preparation refuses.
TEST(Forberedelse, SegmentStepWithinHalfTheSmallestDistance) {
    struct Fall {
        float avstand;
        int steg;
        bool tillats;
    } fall[] = {{30, 15, true}, {30, 16, false}, {30, 1000, false},
                {1, 1, true},   {1, 2, false},   {2.9f, 1, true}};
    for (const auto& f : fall) {
        SCOPED_TRACE(std::to_string(f.avstand) + " m, steg " + std::to_string(f.steg));
        ProjektRec p = komplett();
        p.VinkelrattAvstand[2] = f.avstand;
        p.BPAvst[2][2] = f.avstand / 2;
        p.BPAvst[2][3] = f.avstand;
        const auto v = KontrolleraInforBerakning(p, false, f.steg);
        EXPECT_EQ(!v.has_value(), f.tillats) << (v ? v->text : std::string());
        BerakningsVal val;
        val.segmentLangd = f.steg;
        BerakningsTillstand bt;
        const BerakningsUtfall u = Berakna(p, bt, val);
        EXPECT_EQ(u.status == BerakningsUtfall::Status::Klar, f.tillats) << u.fel;
        if (!f.tillats) EXPECT_EQ(u.fel.rfind("Segmentlängden " + std::to_string(f.steg) + " m kan inte", 0), 0u);
    }
}
