/*
 * These tests check that calculating many receiver heights in one call gives the same answer as
 * calculating them separately. The reference for a height is a single Berakna run on a copy of the
 * project with that height laid on it, and jamfor compares it with the rows of BeraknaHojder at
 * several thread counts through the two forvantaLika overloads. The other tests cover rows that
 * are refused beside rows that calculate, and how NivaPerHojdTabell and ExportHojder turn finished
 * rows into columns and text. Project records come from example files, from a seeded random
 * generator, or from an example altered by hand.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "core/Projektfil.h"
#include "engine/Berakning.h"
#include "engine/Export.h"
#include "engine/Helberakning.h"
#include "engine/Hojder.h"
#include "support/SlumpProjekt.h"

using namespace skenbrus;

namespace {

// Compares the stored bytes rather than the values, so a NaN equals a NaN with the same bits,
// while 0.0 and -0.0 count as different. Padding bytes in a struct take part in the comparison
// too.
template <typename T>
bool bitLika(const T& a, const T& b) {
    // For a type that owns memory, such as std::string, memcmp would compare pointers and sizes
    // instead of contents, so such a type is stopped at compile time. That is why the texts and
    // messages below go through EXPECT_EQ.
    static_assert(std::is_trivially_copyable_v<T>);
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Every result of two runs, to the last bit.
void forvantaLika(const BerakningsTillstand& a, const BerakningsTillstand& b, const std::string& var) {
    EXPECT_TRUE(bitLika(a.Punkt1X, b.Punkt1X) && bitLika(a.Punkt1Y, b.Punkt1Y) && bitLika(a.Punkt2X, b.Punkt2X) &&
                bitLika(a.Punkt2Y, b.Punkt2Y) && bitLika(a.MottagareX, b.MottagareX) &&
                bitLika(a.MottagareY, b.MottagareY))
        << var;
    EXPECT_EQ(a.BerakningsFel, b.BerakningsFel) << var;
    EXPECT_EQ(a.TagLangreAnSpar, b.TagLangreAnSpar) << var;
    EXPECT_TRUE(bitLika(a.DelResEkv, b.DelResEkv)) << var;
    EXPECT_TRUE(bitLika(a.DelResMax, b.DelResMax)) << var;
    EXPECT_TRUE(bitLika(a.DelResMaxHel, b.DelResMaxHel)) << var;
    EXPECT_TRUE(bitLika(a.SparResEkv, b.SparResEkv)) << var;
    EXPECT_TRUE(bitLika(a.SparResMax, b.SparResMax)) << var;
    EXPECT_TRUE(bitLika(a.SparResMaxStracka, b.SparResMaxStracka)) << var;
    EXPECT_TRUE(bitLika(a.SparResMaxVinkel, b.SparResMaxVinkel)) << var;
    // The nine separate floats are gathered into arrays so that one byte comparison covers them.
    // An array of floats has no padding, and b must be listed in the same order as a.
    const float fa[] = {a.ResEkv, a.ResMax, a.ResMaxSamv, a.ResEkv2, a.ResMax2, a.ResMaxSamv2,
                        a.ResEkv3, a.ResMax3, a.ResMaxSamv3};
    const float fb[] = {b.ResEkv, b.ResMax, b.ResMaxSamv, b.ResEkv2, b.ResMax2, b.ResMaxSamv2,
                        b.ResEkv3, b.ResMax3, b.ResMaxSamv3};
    EXPECT_TRUE(bitLika(fa, fb)) << var;
    EXPECT_TRUE(bitLika(a.FasadKorr, b.FasadKorr)) << var;
    EXPECT_EQ(a.ResText2, b.ResText2) << var;
    EXPECT_EQ(a.ResText3, b.ResText3) << var;
    EXPECT_EQ(a.Meddelanden, b.Meddelanden) << var;
}

// Compares what a run reports besides its numbers: status, table size, messages, and the changes
// that TillampaAndringar later writes to the record.
void forvantaLika(const BerakningsUtfall& a, const BerakningsUtfall& b, const std::string& var) {
    EXPECT_EQ(a.status, b.status) << var;
    EXPECT_EQ(a.visaResultat, b.visaResultat) << var;
    EXPECT_EQ(a.resultatRader, b.resultatRader) << var;
    EXPECT_EQ(a.resultatKolumner, b.resultatKolumner) << var;
    EXPECT_EQ(a.antalSpar, b.antalSpar) << var;
    EXPECT_EQ(a.meddelanden, b.meddelanden) << var;
    EXPECT_EQ(a.fel, b.fel) << var;
    EXPECT_EQ(a.vagradDelstracka, b.vagradDelstracka) << var;
    for (int s = 1; s <= 8; ++s) EXPECT_TRUE(a.andringar.skarmEffekt[s] == b.andringar.skarmEffekt[s]) << var;
    EXPECT_EQ(a.andringar.fasadAvstandNollat, b.andringar.fasadAvstandNollat) << var;
    // Presence is compared on its own first. If just one side has a direction this line fails, and
    // the if below then skips the dereferences, which would be undefined on an empty optional.
    EXPECT_EQ(a.andringar.riktning.has_value(), b.andringar.riktning.has_value()) << var;
    if (a.andringar.riktning && b.andringar.riktning) {
        EXPECT_TRUE(bitLika(a.andringar.riktning->ekv, b.andringar.riktning->ekv)) << var;
        EXPECT_TRUE(bitLika(a.andringar.riktning->max, b.andringar.riktning->max)) << var;
    }
}

// A multi-height run of p against one single run per height, at several
// thread counts: each row is the single run of the record with that height
// (the record byte-equal apart from the height, the results bit-equal).
// Returns how many rows the line of sight refused; beraknade counts the rows
// with results.
int jamfor(const ProjektRec& p, const std::vector<double>& hojder, const BerakningsVal& val,
           const std::string& namn, int* beraknade = nullptr) {
    // The reference side, one entry per height in all three vectors: the record after its changes,
    // the calculation state and the outcome.
    std::vector<ProjektRec> poster;
    std::vector<BerakningsTillstand> bts(hojder.size());
    std::vector<BerakningsUtfall> enkla;
    for (std::size_t i = 0; i < hojder.size(); ++i) {
        // The height as the main window's height field lays it on the record.
        ProjektRec q = p;
        // The height is narrowed to float and laid on all eight segments, whether or not the
        // project uses them.
        for (int s = 1; s <= 8; ++s) q.MottagarHojd[s] = static_cast<float>(hojder[i]);
        enkla.push_back(Berakna(q, bts[i], val));
        // The changes are applied after the run and before the record is kept, so poster holds the
        // record as a finished single run leaves it.
        TillampaAndringar(q, enkla.back().andringar);
        poster.push_back(q);
    }
    int vagrade = 0;
    // The reference runs are made once and reused for the four thread counts. One thread is the
    // serial case; eight is more than the number of heights in any call here, so some threads have
    // no height of their own.
    for (int tradar : {1, 2, 3, 8}) {
        std::vector<int> klara;
        // The progress callback must run on the thread that called BeraknaHojder. The lambda
        // depends on it, since it appends to klara without a lock.
        const std::thread::id anropare = std::this_thread::get_id();
        HojdKorning k;
        k.tradar = tradar;
        k.klar = [&](int n, int antal) {
            EXPECT_EQ(std::this_thread::get_id(), anropare);
            EXPECT_EQ(antal, static_cast<int>(hojder.size()));
            klara.push_back(n);
        };
        const std::vector<HojdResultat> r = BeraknaHojder(p, hojder, val, k);
        // The loop below indexes bts, enkla and poster by row, so a result of another length is
        // reported and the comparison abandoned. ADD_FAILURE is used because an ASSERT cannot
        // return from a function with an int result.
        if (r.size() != hojder.size()) {
            ADD_FAILURE() << namn << ": " << r.size() << " rader";
            return vagrade;
        }
        // Progress must count 1, 2, 3 and so on in order, whichever thread finishes first; three
        // heights give {1, 2, 3}.
        std::vector<int> forvantat;
        for (int n = 1; n <= static_cast<int>(hojder.size()); ++n) forvantat.push_back(n);
        EXPECT_EQ(klara, forvantat) << namn;
        for (std::size_t i = 0; i < r.size(); ++i) {
            const std::string var = namn + ", höjd " + std::to_string(hojder[i]) + ", " + std::to_string(tradar) +
                                    " trådar";
            // The row keeps the height as the double that was asked for, not its float rounding,
            // so exact equality holds even for 0.05.
            EXPECT_EQ(r[i].hojd, hojder[i]) << var;
            forvantaLika(r[i].bt, bts[i], var);
            forvantaLika(r[i].u, enkla[i], var);
            // Starts again from the untouched project and applies the row's own height and
            // changes. A caller can therefore rebuild the record of a chosen row from the row
            // alone, without another calculation.
            ProjektRec q = p;
            SattMottagarHojd(q, r[i].hojd);
            TillampaAndringar(q, r[i].u.andringar);
            EXPECT_TRUE(bitLika(q, poster[i])) << var;
            // Counted in the one-thread pass alone; otherwise the same row would be counted four
            // times.
            if (tradar == 1 && beraknade && r[i].u.visaResultat) ++*beraknade;
            // A row may also be refused by the value check, as 0.05 m is in the example test.
            // Comparing the text keeps such rows out of the line-of-sight count.
            if (tradar == 1 && r[i].u.status == BerakningsUtfall::Status::Vagrad &&
                VagranText(r[i].u) == SiktlinjeVagranText)
                ++vagrade;
        }
    }
    return vagrade;
}

// Start values are laid on the record before the file is read into it. EXPECT is used since ASSERT
// needs a function returning void, so after a failed read the test carries on with what p then
// holds.
ProjektRec exempel(const char* namn) {
    ProjektRec p;
    StartVarden(p, "2026-12-15 10:00:00");
    EXPECT_EQ(LasProjekt(std::string(SKENBRUS_EXAMPLES) + "/" + namn + ".skv", p).status, LasResultat::Status::Ok);
    return p;
}

}  // namespace

TEST(Hojder, ExamplesEqualSingleRunsAtEveryHeightAndThreadCount) {
    for (const char* namn : {"enkel", "dubbelspar", "storsta"}) {
        const ProjektRec p = exempel(namn);
        for (bool fasad : {false, true}) {
            BerakningsVal val;
            val.fasadKorrektion = fasad;
            // Indoor levels are asked for in the facade pass alone, and just for projects that
            // have them chosen.
            val.inneniva = fasad && p.InnenivaVald == 1;
            // The project's own height, floors, and a height the value
            // check refuses on its row.
            jamfor(p, {1.5, p.MottagarHojd[1], 4.5, 7.5, 0.05, 58.5}, val, namn);
        }
    }
}

TEST(Hojder, HeightsBeyondSinglePrecisionOrNotANumberAreRefusedOnTheirRows) {
    const ProjektRec p = exempel("enkel");
    // 1e300 is far beyond the largest float, about 3.4e38, and NaN fails every ordered comparison,
    // so neither can be caught by a plain upper limit on the narrowed value. The valid 2 and the
    // -1 after them show that a refused row does not stop later rows.
    const std::vector<HojdResultat> r =
        BeraknaHojder(p, {1e300, std::numeric_limits<double>::quiet_NaN(), 2, -1}, BerakningsVal{});
    ASSERT_EQ(r.size(), 4u);
    for (int i : {0, 1}) {
        EXPECT_EQ(r[i].u.status, BerakningsUtfall::Status::Vagrad) << i;
        EXPECT_NE(VagranText(r[i].u).find("Mottagarens höjd över marken"), std::string::npos) << VagranText(r[i].u);
    }
    EXPECT_TRUE(r[2].u.visaResultat);
    // 0 or less keeps the project's own height, as the height field does.
    BerakningsTillstand eget;
    // The outcome is not needed: the state of a run on the unaltered project is what the -1 row
    // must match bit for bit.
    Berakna(p, eget, BerakningsVal{});
    forvantaLika(r[3].bt, eget, "-1");
}

TEST(Hojder, RandomProjectsWithCrossSectionsAndScreensEqualSingleRuns) {
    // The fixed seed yields the same number sequence on each run, which the minimum counts at the
    // end rely on.
    std::mt19937 g(18);
    int vagrade = 0, skarmar = 0, beraknade = 0;
    for (int i = 0; i < 16; ++i) {
        ProjektRec p = test::SlumpProjekt(g);
        for (int s = 1; s <= p.AntalDelstrackor; ++s) {
            // The cross-section is switched on for the segments in use, so that their screens and
            // breakpoints take part. The comparison on the next line adds 1 for a segment with a
            // screen.
            p.Tvarsektion[s] = 1;
            skarmar += p.SkarmTyp[s] > 0;
        }
        BerakningsVal val;
        val.fasadKorrektion = i % 2 == 0;
        vagrade += jamfor(p, {0.5, 1.5, 4.5, 12, 30}, val, "slumpprojekt " + std::to_string(i), &beraknade);
    }
    // The projects exercise screens and heights the line of sight refuses.
    EXPECT_GT(skarmar, 0);
    // Guards against a comparison that passes because nothing interesting was compared. Sixteen
    // projects at five heights make 80 counted rows, and more than half of them must have results.
    EXPECT_GT(vagrade, 0);
    EXPECT_GT(beraknade, 40);
}

TEST(Hojder, HeightRefusedByTheLineOfSightGivesItsRowTheRefusalWhileTheOthersCalculate) {
    ProjektRec p = exempel("enkel");
    // A bank of 6 m halfway to the receiver, no screen: the line of sight of
    // a low receiver runs through it, that of a high one passes over it.
    const float d = p.StrackForm[1] == 0 ? p.VinkelrattAvstand[1] : p.AvstandStart[1];
    // With both ends on ground 0, a 40 m receiver puts the line at 20 m or more above the middle,
    // well over the 6 m crest. A 2 m receiver would need a source above 10 m to clear it.
    p.Tvarsektion[1] = 1;
    p.SkarmTyp[1] = 0;
    p.BPAntal[1] = 3;
    p.BPAvst[1][1] = 0;
    p.BPHojd[1][1] = 0;
    p.BPTyp[1][1].satt("SM");
    p.BPAvst[1][2] = d / 2;
    p.BPHojd[1][2] = 6;
    p.BPTyp[1][2].satt("BP");
    p.BPAvst[1][3] = d;
    p.BPHojd[1][3] = 0;
    p.BPTyp[1][3].satt("MT");

    // The braces set two threads and no progress callback. The calculable height stands between
    // two refused ones and the list is unsorted, so rows must follow the order asked for.
    const std::vector<HojdResultat> r = BeraknaHojder(p, {1.5, 40, 2}, BerakningsVal{}, {2, {}});
    ASSERT_EQ(r.size(), 3u);
    for (int i : {0, 2}) {
        EXPECT_EQ(r[i].u.status, BerakningsUtfall::Status::Vagrad) << i;
        EXPECT_EQ(VagranText(r[i].u), SiktlinjeVagranText) << i;
    }
    EXPECT_EQ(r[1].u.status, BerakningsUtfall::Status::Klar);
    EXPECT_TRUE(r[1].u.visaResultat);
    EXPECT_GT(r[1].bt.ResEkv, 0);
    // The index counts from 0: row 0 is refused, so the first row with results is 1.
    EXPECT_EQ(ForstaBeraknade(r), 1);
    jamfor(p, {1.5, 40, 2}, BerakningsVal{}, "vall");

    // The table and the export lines carry the refusal on its row, on one line.
    p.InnenivaVald = 0;
    p.FasadKorrektion = 0;
    // The last argument decides whether the columns for simultaneous trains appear; here it is
    // false, leaving Ekv. and Max.
    const NivaPerHojd t = NivaPerHojdTabell(r, false, false, false);
    ASSERT_EQ(t.rader.size(), 3u);
    EXPECT_FALSE(t.rader[0].beraknad);
    EXPECT_EQ(t.rader[0].fel, "Tvärsnittet bör räknas som skärmfall eftersom någon/några brytpunkter ligger "
                              "ovanför siktlinjen!");
    EXPECT_TRUE(t.rader[1].beraknad);
    const std::string ekv = std::to_string(static_cast<int>(r[1].bt.ResEkv));
    Helberakning k;
    k.hojder = r;
    k.u.resultatKolumner = 3;
    // Expects a leading blank line, tabs between columns, CRLF line ends and one decimal in the
    // height with the given separator: 40 becomes 40,0. Since varden leaves out the height,
    // varden[1] is the maximum level.
    EXPECT_EQ(ExportHojder(k, ','),
              "\r\nNivå per mottagarhöjd\r\nMottagarhöjd (m)\tEkv.\tMax.\r\n"
              "1,5\t" + t.rader[0].fel + "\r\n"
              "40,0\t" + ekv + "\t" + t.rader[1].varden[1] + "\r\n"
              "2,0\t" + t.rader[0].fel + "\r\n");
}

TEST(Hojder, TableColumnsFollowTheOptionsAndTheRowsOfTheResultTable) {
    const ProjektRec p = exempel("dubbelspar");
    // One case per combination of the two options. Indoor columns come before facade columns when
    // both are on.
    struct Fall {
        bool inne, fasad;
        std::vector<std::string> rubriker;
    } fall[] = {
        {false, false, {"Mottagarhöjd (m)", "Ekv.", "Max.", "Max. samv. tåg/spår"}},
        {true, false, {"Mottagarhöjd (m)", "Ekv.", "Max.", "Max. samv. tåg/spår", "Ekv. inne", "Max. inne",
                       "Max. samv. inne"}},
        {false, true, {"Mottagarhöjd (m)", "Ekv.", "Max.", "Max. samv. tåg/spår", "Ekv. fasad", "Max. fasad",
                       "Max. samv. fasad"}},
        {true, true, {"Mottagarhöjd (m)", "Ekv.", "Max.", "Max. samv. tåg/spår", "Ekv. inne", "Max. inne",
                      "Max. samv. inne", "Ekv. fasad", "Max. fasad", "Max. samv. fasad"}},
    };
    for (const Fall& f : fall) {
        ProjektRec q = p;
        // Set alike in all four cases, so that just the two options differ between them.
        q.FasadAvstand = 2.5f;
        q.Fasadisolering = -30;
        q.Fonsteryta = 2;
        q.Ljudabsorption = 10;
        q.Rw = 35;
        BerakningsVal val;
        val.inneniva = f.inne;
        val.fasadKorrektion = f.fasad;
        const std::vector<HojdResultat> r = BeraknaHojder(q, {2, 5}, val);
        // The table is given the same options as the calculation, because they decide which result
        // rows it reads.
        const NivaPerHojd t = NivaPerHojdTabell(r, f.inne, f.fasad, true);
        EXPECT_EQ(t.rubriker, f.rubriker);
        for (std::size_t i = 0; i < r.size(); ++i) {
            const BerakningsTillstand& bt = r[i].bt;
            ASSERT_TRUE(t.rader[i].beraknad) << VagranText(r[i].u);
            // nearbyint follows the current rounding mode, by default halves to even: 54.5 gives
            // 54 and 55.5 gives 56.
            auto heltal = [](double x) { return std::to_string(static_cast<long long>(std::nearbyint(x))); };
            std::vector<std::string> v = {heltal(bt.ResEkv), heltal(bt.ResMax), heltal(bt.ResMaxSamv)};
            // Row 2 of the result table holds the indoor values when that
            // option is on, else the facade values; row 3 the facade values.
            if (f.inne) v.insert(v.end(), {heltal(bt.ResEkv2), heltal(bt.ResMax2), heltal(bt.ResMaxSamv2)});
            // With both options on there are nine values under ten headings, the extra heading
            // being the height.
            if (f.fasad && f.inne) v.insert(v.end(), {heltal(bt.ResEkv3), heltal(bt.ResMax3), heltal(bt.ResMaxSamv3)});
            if (f.fasad && !f.inne) v.insert(v.end(), {heltal(bt.ResEkv2), heltal(bt.ResMax2), heltal(bt.ResMaxSamv2)});
            EXPECT_EQ(t.rader[i].varden, v);
        }
    }
}
