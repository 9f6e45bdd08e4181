// The texts of the coded choices, as each place prints them: the segment
// table's lists, the export, the report, the trace and the tool. Each place
// keeps its own wording ("Rak" in the list, "Rakt" in the export), from the
// one table.
#include <gtest/gtest.h>

#include <string>

#include "core/Etiketter.h"

using namespace skenbrus;

TEST(Etiketter, EveryPlaceKeepsItsOwnWording) {
    using E = Etikettform;
    struct Fall {
        std::string_view (*etikett)(int, E);
        int kod;
        E form;
        std::string_view text;
    };
    const Fall fall[] = {
        {FormEtikett, 0, E::Lista, "Rak"},
        {FormEtikett, 0, E::Export, "Rakt"},
        {FormEtikett, 0, E::Rapport, "Rakt"},
        {FormEtikett, 0, E::Sparning, "Rak"},
        {FormEtikett, 2, E::Verktyg, "Konkav"},
        {BankEtikett, 1, E::Lista, "Skarvar"},
        {BankEtikett, 1, E::Sparning, "Räl med skarv (3dB)"},
        {BankEtikett, 2, E::Lista, "Bro u bal"},
        {BankEtikett, 2, E::Export, "Bro utan ballast"},
        {BankEtikett, 2, E::Rapport, "Bro u bal"},
        {BankEtikett, 2, E::Sparning, "Bro utan ballast (6dB)"},
        {BankEtikett, 3, E::Sparning, "Bro med ballast (3dB)"},
        {SkarmEtikett, 0, E::Export, "Nej"},
        {SkarmEtikett, 0, E::Verktyg, "Ingen"},
        {SkarmEtikett, 1, E::Rapport, "Absorb."},
        {SkarmEtikett, 2, E::Lista, "Reflekt."},
    };
    for (const Fall& f : fall) {
        SCOPED_TRACE(std::string(f.text));
        EXPECT_EQ(f.etikett(f.kod, f.form), f.text);
    }
    EXPECT_EQ(NationalitetEtikett(0), "Norskt");
    EXPECT_EQ(NationalitetEtikett(1), "Svenskt");
    EXPECT_EQ(NationalitetEtikett(2), "Finskt");
    EXPECT_EQ(TagTypStatus(2), "TågTyp (Lokaltåg Sm/Pass.tåg Sr1/Godståg/Godståg med ryska vagnar)");
}

// A code outside its list has no text: the places print nothing (or the
// tool its number) instead of a neighbour's text.
TEST(Etiketter, ACodeOutsideItsListHasNoText) {
    for (int kod : {-1, 99}) {
        EXPECT_TRUE(FormEtikett(kod).empty()) << kod;
        EXPECT_TRUE(BankEtikett(kod, Etikettform::Sparning).empty()) << kod;
        EXPECT_TRUE(SkarmEtikett(kod).empty()) << kod;
        EXPECT_TRUE(NationalitetEtikett(kod).empty()) << kod;
        EXPECT_TRUE(TagTypStatus(kod).empty()) << kod;
    }
    EXPECT_TRUE(FormEtikett(AntalFormer).empty());
    EXPECT_TRUE(BankEtikett(AntalBankorrektioner).empty());
    EXPECT_TRUE(SkarmEtikett(AntalSkarmTyper).empty());
}
