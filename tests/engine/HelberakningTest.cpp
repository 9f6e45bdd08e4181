// The whole calculation of a project as every caller takes it: always at the
// project's own receiver height, the list of heights around it, the result
// rows; and the record's derived values.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/Projektfil.h"
#include "engine/Export.h"
#include "engine/Harledda.h"
#include "engine/Helberakning.h"
#include "support/BitForBit.h"

using namespace skenbrus;
using namespace skenbrus::test;

namespace {

ProjektRec exempel(const std::string& namn) {
    ProjektRec p{};
    EXPECT_EQ(LasProjekt(std::string(SKENBRUS_EXAMPLES) + "/" + namn + ".skv", p).status,
              LasResultat::Status::Ok);
    HarledVarden(p);
    return p;
}

bool lika(const ProjektRec& a, const ProjektRec& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A single run of p at height h, as the button gives it.
BerakningsKorning enkel(ProjektRec p, double h, const BerakningsVal& v) {
    SattMottagarHojd(p, h);
    BerakningsKorning k;
    k.utfall = Berakna(p, k.bt, v);
    return k;
}

HelberakningsVal val(std::vector<double> hojder = {}) {
    HelberakningsVal v;
    v.fasadKorrektion = true;
    v.hojder = std::move(hojder);
    return v;
}

// The project's own height leads the tables whatever the list holds; the
// heights table lists the list's heights with the own one marked, added in its
// place where the list leaves it out.
TEST(HelberakningTest, OwnHeightIsCalculatedAndMarkedInTheList) {
    const ProjektRec p = exempel("storsta");  // own height 2,0 m
    ASSERT_EQ(p.MottagarHojd[1], 2.0f);
    BerakningsVal bv;
    bv.fasadKorrektion = true;
    const BerakningsKorning egen = enkel(p, 2.0, bv);

    struct Fall {
        std::vector<double> lista;
        std::vector<double> rader;  // the table's heights
        int egenRad;
        bool tillagd;
    } fall[] = {
        {{1.5, 4.5, 7.5, 10.5}, {1.5, 2.0, 4.5, 7.5, 10.5}, 1, true},
        {{7.5, 1.5}, {7.5, 1.5, 2.0}, 2, true},  // not rising: last
        {{1.5, 2.0, 4.5}, {1.5, 2.0, 4.5}, 1, false},
        {{10.5}, {2.0, 10.5}, 0, true},
    };
    for (const Fall& f : fall) {
        SCOPED_TRACE(::testing::PrintToString(f.lista));
        const Helberakning k = KorProjekt(p, val(f.lista));
        ASSERT_EQ(k.status, Helberakning::Status::Klar);
        JamforBitForBit({k.bt, k.u}, egen);
        EXPECT_EQ(k.hojd, 2.0);
        ASSERT_EQ(k.hojder.size(), f.rader.size());
        for (std::size_t i = 0; i < f.rader.size(); ++i) {
            EXPECT_EQ(k.hojder[i].hojd, f.rader[i]);
            EXPECT_EQ(k.hojder[i].egen, static_cast<int>(i) == f.egenRad);
            EXPECT_EQ(k.hojder[i].tillagd, static_cast<int>(i) == f.egenRad && f.tillagd);
            // Every row is the single run at its height.
            JamforBitForBit({k.hojder[i].bt, k.hojder[i].u}, enkel(p, f.rader[i], bv));
        }
        const NivaPerHojd t = HojdTabell(k);
        EXPECT_TRUE(t.rader[static_cast<std::size_t>(f.egenRad)].egen);
    }
    // Without a list: no heights table.
    EXPECT_TRUE(KorProjekt(p, val()).hojder.empty());
}

// A list height the line of sight refuses carries the reason on its row; the
// own height refused refuses the calculation as a single run is refused.
TEST(HelberakningTest, RefusalAtTheOwnHeightRefusesTheWhole) {
    ProjektRec p = exempel("enkel");
    // A bank of 6 m halfway to the receiver, without a screen.
    const float d = p.VinkelrattAvstand[1];
    p.Tvarsektion[1] = 1;
    p.BPAntal[1] = 3;
    p.BPTyp[1][2].satt("BP");
    p.BPTyp[1][3].satt("MT");
    p.BPAvst[1][2] = d / 2;
    p.BPHojd[1][2] = 6;
    HarledVarden(p);

    SattMottagarHojd(p, 60);
    Helberakning k = KorProjekt(p, val({1.5, 60}));
    ASSERT_EQ(k.status, Helberakning::Status::Klar);
    ASSERT_EQ(k.hojder.size(), 2u);
    EXPECT_EQ(HojdFel(k.hojder[0]), SiktlinjeVagranText);
    EXPECT_TRUE(HarResultat(k.hojder[1]));

    SattMottagarHojd(p, 2);
    k = KorProjekt(p, val({60}));
    EXPECT_EQ(k.status, Helberakning::Status::Vagrad);
    ASSERT_TRUE(k.vagran);
    EXPECT_EQ(k.vagran->typ, MeddelandeTyp::Varning);
    EXPECT_EQ(k.vagran->text, SiktlinjeVagranText);
    EXPECT_TRUE(k.hojder.empty());
    EXPECT_TRUE(k.rader.empty());
}

// The rows of the total table follow the options of the run, not flags of
// the record: the export and the report print exactly these.
TEST(HelberakningTest, ResultRowsFollowTheOptionsOfTheRun) {
    ProjektRec p = exempel("dubbelspar");
    p.FasadAvstand = 5;
    p.Fasadisolering = -25;
    // The record's flags say the opposite of the options.
    struct Fall {
        bool fasad, inne;
        std::vector<ResultatRad::Slag> slag;
    } fall[] = {
        {false, false, {ResultatRad::Slag::Frifalt}},
        {true, false, {ResultatRad::Slag::Frifalt, ResultatRad::Slag::Fasad}},
        {false, true, {ResultatRad::Slag::Frifalt, ResultatRad::Slag::Inomhus}},
        {true, true, {ResultatRad::Slag::Frifalt, ResultatRad::Slag::Inomhus, ResultatRad::Slag::Fasad}},
    };
    for (const Fall& f : fall) {
        SCOPED_TRACE(std::to_string(f.fasad) + std::to_string(f.inne));
        p.FasadKorrektion = f.fasad ? 0 : 1;
        p.InnenivaVald = f.inne ? 0 : 1;
        HelberakningsVal v;
        v.fasadKorrektion = f.fasad;
        v.inneniva = f.inne;
        const Helberakning k = KorProjekt(p, v);
        ASSERT_EQ(k.status, Helberakning::Status::Klar);
        ASSERT_EQ(k.rader.size(), f.slag.size());
        for (std::size_t i = 0; i < f.slag.size(); ++i) EXPECT_EQ(k.rader[i].slag, f.slag[i]);
        EXPECT_EQ(k.rader[0].ekv, k.bt.ResEkv);
        // The export has one line per row in each block.
        const std::string t = ExportResultat(k);
        EXPECT_EQ(t.find("Innenivå") != std::string::npos, f.inne) << t;
        EXPECT_EQ(t.find("Utenivå") != std::string::npos, f.fasad) << t;
        if (f.inne) {
            EXPECT_NE(t.find("Innenivå efter korrektion för fasadisolering (-25,0 dBA)\t" +
                             std::to_string(static_cast<int>(k.rader[1].ekv)) + "\r\n"),
                      std::string::npos)
                << t;
        }
    }
}

// The derived values: the profile's receiver point at the receiver
// distance, the ground heights from the points, the screen's ground height and effects as the calculation works them out.
// Twice changes nothing.
TEST(HelberakningTest, DerivedValuesFollowTheirInputsAndAreStable) {
    ProjektRec p = exempel("storsta");
    const ProjektRec fore = p;
    HarledVarden(p);
    EXPECT_TRUE(lika(p, fore)) << "the example is already derived";

    const int s = 3;  // a screened segment with a profile
    ASSERT_GT(p.SkarmTyp[s], 0);
    const int n = p.BPAntal[s];
    if (p.StrackForm[s] == 0)
        p.VinkelrattAvstand[s] += 10;
    else
        p.AvstandStart[s] += 10;
    p.BPHojd[s][1] = 0.7f;
    p.BPHojd[s][n] = -0.4f;
    p.SkarmKronHojd[s] += 1;
    HarledVarden(p);
    EXPECT_EQ(p.BPAvst[s][n], p.StrackForm[s] == 0 ? p.VinkelrattAvstand[s] : p.AvstandStart[s]);
    EXPECT_EQ(p.SparHojd[s], 0.7f);
    EXPECT_EQ(p.MottagarMarkHojd[s], -0.4f);
    // The calculation writes the very screen effects the edit worked out.
    HelberakningsVal v;
    v.fasadKorrektion = true;
    const Helberakning k = KorProjekt(p, v);
    ASSERT_EQ(k.status, Helberakning::Status::Klar);
    EXPECT_TRUE(lika(k.projekt, p));

    const ProjektRec en = p;
    HarledVarden(p);
    EXPECT_TRUE(lika(p, en));
}

TEST(HelberakningTest, HeightsAreShownWithOneDecimalWhereThatHoldsThem) {
    EXPECT_EQ(HojdText(2, ','), "2,0");
    EXPECT_EQ(HojdText(4.5, '.'), "4.5");
    EXPECT_EQ(HojdText(1.25, ','), "1,25");
    EXPECT_EQ(HojdText(static_cast<float>(1.1), ','), "1,1");
}

}  // namespace
