// Two runs of the calculation compared bit for bit: every result, the curve
// geometry the maximum level reads, the flags, the messages and the screen
// effects written back to the record.
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "engine/Berakning.h"

namespace skenbrus::test {

// Comparing the bits differs from == in two cases: 0.0 and -0.0 count as different, and two NaNs
// with the same bits count as equal.
inline bool Lika(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }
inline bool Lika(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }
// Lets JamforFalt take byte arrays too. An element type without its own overload, such as int,
// makes the call ambiguous and does not compile.
inline bool Lika(std::uint8_t a, std::uint8_t b) { return a == b; }

// Both arrays must have the same element type and length, as T and N are deduced from each of
// them.
template <typename T, int N>
void JamforFalt(const char* namn, const Falt1<T, N>& a, const Falt1<T, N>& b) {
    // The arrays are indexed from 1 to N. The unary plus prints a byte as a number instead of a
    // character.
    for (int i = 1; i <= N; ++i)
        EXPECT_TRUE(Lika(a[i], b[i])) << namn << "[" << i << "]: " << +a[i] << " / " << +b[i];
}

struct BerakningsKorning {
    BerakningsTillstand bt;
    BerakningsUtfall utfall;
};

// The expectations are not fatal, so one call lists every difference it finds. A result field
// added to the state or the outcome goes unchecked until it is also compared here.
inline void JamforBitForBit(const BerakningsKorning& med, const BerakningsKorning& utan) {
    const BerakningsTillstand& a = med.bt;
    const BerakningsTillstand& b = utan.bt;
    JamforFalt("DelResEkv", a.DelResEkv, b.DelResEkv);
    JamforFalt("DelResMax", a.DelResMax, b.DelResMax);
    JamforFalt("DelResMaxHel", a.DelResMaxHel, b.DelResMaxHel);
    JamforFalt("SparResEkv", a.SparResEkv, b.SparResEkv);
    JamforFalt("SparResMax", a.SparResMax, b.SparResMax);
    JamforFalt("SparResMaxStracka", a.SparResMaxStracka, b.SparResMaxStracka);
    JamforFalt("SparResMaxVinkel", a.SparResMaxVinkel, b.SparResMaxVinkel);
    JamforFalt("Punkt1X", a.Punkt1X, b.Punkt1X);
    JamforFalt("Punkt1Y", a.Punkt1Y, b.Punkt1Y);
    JamforFalt("Punkt2X", a.Punkt2X, b.Punkt2X);
    JamforFalt("Punkt2Y", a.Punkt2Y, b.Punkt2Y);
    JamforFalt("MottagareX", a.MottagareX, b.MottagareX);
    JamforFalt("MottagareY", a.MottagareY, b.MottagareY);
    // Both lists must keep the same order, since a failure names only the index: "total 4" is
    // ResMax2. The loop bound 9 below must follow their length.
    const float ra[] = {a.ResEkv, a.ResMax, a.ResMaxSamv, a.ResEkv2, a.ResMax2,
                        a.ResMaxSamv2, a.ResEkv3, a.ResMax3, a.ResMaxSamv3};
    const float rb[] = {b.ResEkv, b.ResMax, b.ResMaxSamv, b.ResEkv2, b.ResMax2,
                        b.ResMaxSamv2, b.ResEkv3, b.ResMax3, b.ResMaxSamv3};
    for (int i = 0; i < 9; ++i) EXPECT_TRUE(Lika(ra[i], rb[i])) << "total " << i;
    EXPECT_EQ(a.ResText2, b.ResText2);
    EXPECT_EQ(a.ResText3, b.ResText3);
    EXPECT_EQ(a.BerakningsFel, b.BerakningsFel);
    EXPECT_EQ(a.TagLangreAnSpar, b.TagLangreAnSpar);
    EXPECT_EQ(a.Meddelanden, b.Meddelanden);
    EXPECT_EQ(med.utfall.status, utan.utfall.status);
    EXPECT_EQ(med.utfall.fel, utan.utfall.fel);
    EXPECT_EQ(med.utfall.meddelanden, utan.utfall.meddelanden);
    EXPECT_EQ(med.utfall.visaResultat, utan.utfall.visaResultat);
    for (int s = 1; s <= 8; ++s)
        EXPECT_EQ(med.utfall.andringar.skarmEffekt[s], utan.utfall.andringar.skarmEffekt[s]) << s;
}

}  // namespace skenbrus::test
