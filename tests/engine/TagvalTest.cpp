// A train type chosen from the catalogue: a type that runs on hard ground
// makes the source part of the train's segments hard; another type leaves
// the ground alone.
#include <gtest/gtest.h>

#include <string_view>

#include "core/Katalogstorlek.h"
#include "core/Projektfil.h"
#include "engine/Katalog.h"
#include "engine/Tagval.h"

using namespace skenbrus;

namespace {

int typMedNamn(int land, std::string_view namn) {
    for (int i = 0; i < AntalTagTyper(land); ++i) {
        TagTypRec typ;
        HamtaTagTyp(land, i, typ);
        if (typ.Namn == namn) return i;
    }
    return -1;
}

}  // namespace

TEST(Tagval, AHardGroundTypeHardensTheSourceOfTheTrainsSegments) {
    ProjektRec p;
    StartVarden(p, "2026-12-18 01:00:00");
    p.AntalDelstrackor = 3;
    p.Spar[1] = 1;
    p.Spar[2] = 2;
    p.Spar[3] = 2;
    for (int s = 1; s <= 8; ++s) p.MarkKalla[s] = 0.5f;
    p.Nationalitet[1] = 1;
    for (int k = 1; k <= 8; ++k) p.SparKoppling[1][k] = k == 2;

    const int mjuk = typMedNamn(1, "M97 gräs");
    const int hard = typMedNamn(1, "M97 asfalt");
    ASSERT_GE(mjuk, 0);
    ASSERT_GE(hard, 0);
    ASSERT_TRUE(ValjTagTyp(p, 1, mjuk));
    EXPECT_EQ(p.TagTyp[1], mjuk);
    for (int s = 1; s <= 3; ++s) EXPECT_EQ(p.MarkKalla[s], 0.5f) << s;

    ASSERT_TRUE(ValjTagTyp(p, 1, hard));
    EXPECT_EQ(p.TagTyp[1], hard);
    EXPECT_EQ(p.MarkKalla[1], 0.5f);
    EXPECT_EQ(p.MarkKalla[2], 0.0f);
    EXPECT_EQ(p.MarkKalla[3], 0.0f);

    // A position outside the catalogue changes nothing.
    const ProjektRec fore = p;
    EXPECT_FALSE(ValjTagTyp(p, 1, AntalTagTyper(1)));
    EXPECT_FALSE(ValjTagTyp(p, 1, -1));
    EXPECT_EQ(p.TagTyp[1], fore.TagTyp[1]);
}
