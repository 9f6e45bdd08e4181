/*
 * Checks how numbers become trace texts and how the trace files are opened, written and closed. A
 * table of doubles with expected texts drives the format tests. The file tests work in a temporary
 * folder of their own: they open a set of files through a Sparning, write lines directly or
 * through the term functions, close the set and compare the bytes on disk. The flag EkvPagar
 * decides which set a term line goes to, so it is set before the terms are written. The last tests
 * provoke failures on create, write and close, and check the start of the message and that the set
 * is no longer open.
 */
#include "engine/Sparning.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "engine/Termer.h"

namespace fs = std::filesystem;
using namespace skenbrus;

namespace {

// ---- Number formats ----

struct FormatFall {
    double x;
    const char* f;   // two decimals
    const char* g;   // 15 significant digits
    const char* g7;  // 7 significant digits
};

// Expected texts with a decimal comma.
const FormatFall FormatFallen[] = {
    {0.0, "0,00", "0", "0"},
    {-0.0, "0,00", "0", "0"},
    {3.0, "3,00", "3", "3"},
    {2.5, "2,50", "2,5", "2,5"},
    {-0.25, "-0,25", "-0,25", "-0,25"},
    {12.3456, "12,35", "12,3456", "12,3456"},
    {1234.5, "1234,50", "1234,5", "1234,5"},
    {-1234.5, "-1234,50", "-1234,5", "-1234,5"},
    // Exact ties round away from zero, not to the even neighbour.
    {0.125, "0,13", "0,125", "0,125"},
    {-0.125, "-0,13", "-0,125", "-0,125"},
    {0.375, "0,38", "0,375", "0,375"},
    {1048576.5, "1048577,00", "1048576,5", "1048577"},
    {-1048576.5, "-1048577,00", "-1048576,5", "-1048577"},
    {562949953421312.5, "5,6295E14", "562949953421313", "5,6295E14"},
    // Not ties: the double lies below or above the decimal text.
    {2.675, "2,67", "2,675", "2,675"},
    {1.005, "1,00", "1,005", "1,005"},
    {0.005, "0,01", "0,005", "0,005"},
    {0.1 + 0.2, "0,30", "0,3", "0,3"},
    // Rounded to zero: no minus sign.
    {-0.004, "0,00", "-0,004", "-0,004"},
    {0.0049999, "0,00", "0,0049999", "0,0049999"},
    {-1.5e-300, "0,00", "-1,5E-300", "-1,5E-300"},
    // Seven significant digits come before the second decimal.
    {1234567.891, "1234568,00", "1234567,891", "1234568"},
    {9999999.4, "9999999,00", "9999999,4", "9999999"},
    {9999999.6, "1E7", "9999999,6", "1E7"},
    {12345678.0, "1,234568E7", "12345678", "1,234568E7"},
    {123456789.0, "1,234568E8", "123456789", "1,234568E8"},
    {-123456789.0, "-1,234568E8", "-123456789", "-1,234568E8"},
    {1e20, "1E20", "1E20", "1E20"},
    // General notation switches to exponents at the precision and below 0.00001.
    {1.0 / 3.0, "0,33", "0,333333333333333", "0,3333333"},
    {2.0 / 3.0, "0,67", "0,666666666666667", "0,6666667"},
    {999999999999999.0, "1E15", "999999999999999", "1E15"},
    {1e15, "1E15", "1E15", "1E15"},
    {123456789012345678.0, "1,234568E17", "1,23456789012346E17", "1,234568E17"},
    {0.99999996, "1,00", "0,99999996", "1"},
    {0.00001, "0,00", "0,00001", "0,00001"},
    {0.0000099, "0,00", "9,9E-6", "9,9E-6"},
    {1.5e-6, "0,00", "1,5E-6", "1,5E-6"},
    {-1.5e-6, "0,00", "-1,5E-6", "-1,5E-6"},
    {0.000030517578125, "0,00", "0,000030517578125", "0,00003051758"},
    {100000.0, "100000,00", "100000", "100000"},
};

// Turns each comma into a point, so that one table serves both separators. This works because the
// expected texts use the comma for decimals alone, without grouping: "-1,5E-300" becomes
// "-1.5E-300".
std::string MedPunkt(std::string s) {
    std::replace(s.begin(), s.end(), ',', '.');
    return s;
}

// Each row is checked six times, three formats with two separators. The row 9999999.6 shows how
// they part: seven digits round it up to 1E7 in F as well as in G, while 15 digits keep 9999999,6.
TEST(SparningFormat, TableWithCommaAndPoint) {
    for (const FormatFall& c : FormatFallen) {
        SCOPED_TRACE(testing::Message() << "x = " << c.x);
        EXPECT_EQ(FormatF(c.x, ','), c.f);
        EXPECT_EQ(FormatG(c.x, 15, ','), c.g);
        EXPECT_EQ(FormatG(c.x, 7, ','), c.g7);
        EXPECT_EQ(FormatF(c.x, '.'), MedPunkt(c.f));
        EXPECT_EQ(FormatG(c.x, 15, '.'), MedPunkt(c.g));
        EXPECT_EQ(FormatG(c.x, 7, '.'), MedPunkt(c.g7));
    }
}

// Precisions beyond what a double carries stay inside the text buffer.
TEST(SparningFormat, ExcessivePrecisionIsBounded) {
    // Both requests are cut down: the text carries 17 significant digits, 33333333333333331, and
    // zeros fill it up to 20 decimals.
    EXPECT_EQ(FormatFast(1.0 / 3.0, 40, 60, ','), "0,33333333333333331000");
    // Just the first character is compared, so this line pins the minus sign and leaves the digits
    // open.
    EXPECT_EQ(FormatFast(-123456789012345678.0, 99, 99, '.').substr(0, 1), "-");
    // Zero and negative precisions still leave one digit. 2.5 is an exact tie, so it goes away
    // from zero to 3.
    EXPECT_EQ(FormatFast(2.5, 0, -3, ','), "3");
}

TEST(SparningFormat, MembersUseTheWritersSeparator) {
    // Both sets are switched off and no folder is given: formatting needs neither.
    const Sparning komma(false, false, ',');
    const Sparning punkt(false, false, '.');
    EXPECT_EQ(komma.F(1234.5), "1234,50");
    EXPECT_EQ(punkt.F(1234.5), "1234.50");
    EXPECT_EQ(komma.G(2.5), "2,5");
    EXPECT_EQ(punkt.G(1.0 / 3.0), "0.333333333333333");
    EXPECT_EQ(punkt.G7(1.0 / 3.0), "0.3333333");
    EXPECT_EQ(Sparning::I(-42), "-42");
    EXPECT_EQ(Sparning::I(4000), "4000");
}

// Values a whole number of hundredths away from each other never share a
// text, and the text read back differs from the value by at most half a
// hundredth (where seven digits do not cut earlier).
TEST(SparningFormat, TwoDecimalsRoundTrip) {
    // The fixed seed gives the generator the same sequence in each run, so a failure can be
    // repeated.
    std::mt19937_64 slump(12345);
    // The range stops below 100000 on purpose: five digits before the point and two after make
    // seven, so the limit of seven significant digits never takes away a decimal here.
    std::uniform_real_distribution<double> fordelning(-99999.0, 99999.0);
    for (int i = 0; i < 20000; ++i) {
        const double x = fordelning(slump);
        const std::string text = FormatF(x, '.');
        ASSERT_EQ(text.find('E'), std::string::npos) << text;
        // The point and two digits make three characters: "12.35" has size 5 and its point at
        // position 2.
        ASSERT_EQ(text.size() - text.find('.'), 3u) << text;
        const double tillbaka = std::stod(text);
        // The small addition covers the binary rounding of the text read back and of the
        // subtraction; without it a value close to a tie could fail.
        ASSERT_LE(std::abs(tillbaka - x), 0.005 + 1e-9) << x << " -> " << text;
    }
}

// ---- Trace files ----

const char* const EkvNamn[] = {"_ekvivalent", "_ekvivalentLd", "_ekvivalentLa", "_ekvivalentLs",
                               "_ekvivalentLg"};
// The last two names stand in another order than in EkvNamn. That is harmless as long as both
// arrays are read as whole sets and not matched position by position.
const char* const MaxNamn[] = {"_maximal", "_maximallD", "_maximallA", "_maximallG",
                               "_maximallS"};

// Gives each test an empty folder and removes it afterwards. Filer tells which files exist, Las
// what they hold.
class SparningFiler : public testing::Test {
protected:
    void SetUp() override {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        std::random_device slump;
        // The test name and a random number keep tests that run at the same time, in several
        // processes, out of each other's folders.
        mapp_ = fs::temp_directory_path() /
                (std::string("skenbrus-sparning-") + info->name() + "-" +
                 std::to_string(slump()));
        fs::create_directories(mapp_);
    }
    void TearDown() override {
        std::error_code ec;
        // The overload with an error code does not throw, so a folder that cannot be removed does
        // not turn a passed test into a failed one.
        fs::remove_all(mapp_, ec);
    }

    // Gives the names without the folder. A set is used because the iterator visits the entries in
    // no particular order.
    std::set<std::string> Filer() const {
        std::set<std::string> namn;
        for (const auto& post : fs::directory_iterator(mapp_))
            namn.insert(post.path().filename().string());
        return namn;
    }
    std::string Las(const std::string& namn) const {
        // Binary mode keeps CR LF as it stands on disk on every platform. A file that cannot be
        // opened also reads as empty text, so Filer has to be asked whether it exists.
        std::ifstream in(mapp_ / namn, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    fs::path mapp_;
};

TEST_F(SparningFiler, FilesExistOnlyForSwitchedOnSets) {
    struct Fall {
        bool ekv, max;
    };
    for (const Fall c : {Fall{false, false}, Fall{true, false}, Fall{false, true}, Fall{true, true}}) {
        SCOPED_TRACE(testing::Message() << "ekv " << c.ekv << " max " << c.max);
        // The folder is emptied for each combination, or files from the case before would be
        // counted in this one.
        fs::remove_all(mapp_);
        fs::create_directories(mapp_);
        {
            Sparning sp(c.ekv, c.max, ',', mapp_);
            // Both sets are opened whatever the switches say: opening a set that is switched off
            // has to do nothing.
            sp.OppnaEkv();
            sp.OppnaMax();
            EXPECT_EQ(sp.EkvOppen(), c.ekv);
            EXPECT_EQ(sp.MaxOppen(), c.max);
            double d = 0;
            // A term is written once for each set, so a set that is switched off also gets a
            // write, which must not create its file.
            sp.EkvPagar = true;
            AvstandsTerm(d, 10, &sp);
            sp.EkvPagar = false;
            AvstandsTerm(d, 10, &sp);
            sp.StangEkv();
            sp.StangMax();
        }
        std::set<std::string> vantat;
        if (c.ekv) vantat.insert(std::begin(EkvNamn), std::end(EkvNamn));
        if (c.max) vantat.insert(std::begin(MaxNamn), std::end(MaxNamn));
        EXPECT_EQ(Filer(), vantat);
    }
}

TEST_F(SparningFiler, OpeningTruncatesAnExistingFile) {
    // The temporary stream is closed at the end of the statement, so the old text is on disk
    // before the set is opened.
    std::ofstream(mapp_ / "_maximal") << "gammalt innehåll";
    Sparning sp(false, true, ',', mapp_);
    sp.OppnaMax();
    sp.StangMax();
    EXPECT_EQ(Las("_maximal"), "");
}

TEST_F(SparningFiler, LinesEndWithCrLfAndTextIsWrittenAsGiven) {
    Sparning sp(true, false, ',', mapp_);
    sp.OppnaEkv();
    sp.SkrivRad(SparFil::Ekvivalent, "meter: 2,5 avstånd: 10 ");
    // Skriv leaves the line open and the next SkrivRad ends it, so the two calls give the single
    // line "1: x". SkrivRad without text gives an empty line.
    sp.Skriv(SparFil::Ekvivalent, "1: ");
    sp.SkrivRad(SparFil::Ekvivalent, "x");
    sp.SkrivRad(SparFil::Ekvivalent);
    sp.StangEkv();
    EXPECT_EQ(Las("_ekvivalent"), "meter: 2,5 avstånd: 10 \r\n1: x\r\n\r\n");
    // A closed set takes no more lines.
    sp.SkrivRad(SparFil::Ekvivalent, "efter");
    EXPECT_EQ(Las("_ekvivalent"), "meter: 2,5 avstånd: 10 \r\n1: x\r\n\r\n");
}

TEST_F(SparningFiler, TermFilesFollowTheActiveSet) {
    struct Fall {
        TermFil term;
        const char* ekv;
        const char* max;
    };
    const Fall fallen[] = {
        {TermFil::Avstand, "_ekvivalentLd", "_maximallD"},
        {TermFil::Luft, "_ekvivalentLa", "_maximallA"},
        {TermFil::Skarm, "_ekvivalentLs", "_maximallS"},
        {TermFil::Mark, "_ekvivalentLg", "_maximallG"},
    };
    Sparning sp(true, true, ',', mapp_);
    sp.OppnaEkv();
    sp.OppnaMax();
    // The name of the target file is part of the text written, so a line that lands in the wrong
    // file shows at once: _ekvivalentLa has to hold "E_ekvivalentLa" and nothing else.
    for (const Fall& c : fallen) {
        sp.EkvPagar = true;
        sp.Skriv(c.term, "E");
        sp.SkrivRad(c.term, c.ekv);
        sp.EkvPagar = false;
        sp.Skriv(c.term, "M");
        sp.SkrivRad(c.term, c.max);
    }
    sp.StangEkv();
    sp.StangMax();
    for (const Fall& c : fallen) {
        EXPECT_EQ(Las(c.ekv), std::string("E") + c.ekv + "\r\n");
        EXPECT_EQ(Las(c.max), std::string("M") + c.max + "\r\n");
    }
    EXPECT_EQ(Las("_ekvivalent"), "");
    EXPECT_EQ(Las("_maximal"), "");
}

TEST_F(SparningFiler, PropagationTermLines) {
    Sparning sp(true, true, ',', mapp_);
    sp.OppnaEkv();
    sp.OppnaMax();
    double d = 0;
    sp.EkvPagar = true;
    AvstandsTerm(d, 0, &sp);
    AvstandsTerm(d, 10, &sp);
    // Band 7 has the coefficient 0.017, which the line shows as 0,02, but the level is worked out
    // unrounded: 0.017 times 100 gives 1,70. Band 8 does not exist and gets the short form with
    // bare zeros.
    LuftAbsorption(7, d, 100, &sp);
    LuftAbsorption(8, d, 100, &sp);
    sp.EkvPagar = false;
    AvstandsTerm(d, 0, &sp);
    // Band 2 exists but has the coefficient 0, so its line keeps two decimals, unlike the line of
    // a band that does not exist.
    LuftAbsorption(2, d, 100, &sp);
    sp.StangEkv();
    sp.StangMax();
    EXPECT_EQ(Las("_ekvivalentLd"),
              "-10*Log(4*Pi*0*0)=0\r\n-10*Log(4*Pi*10,00*10,00)=-30,99\r\n");
    EXPECT_EQ(Las("_ekvivalentLa"), "-0,02*100,00=-1,70\r\n-0*100,00=0\r\n");
    EXPECT_EQ(Las("_maximallD"), "-10*Log(4*P1*0*0)=0\r\n");
    EXPECT_EQ(Las("_maximallA"), "-0,00*100,00=0,00\r\n");
}

TEST_F(SparningFiler, OnlyMaxSwitchWritesNothingDuringEquivalentLevel) {
    Sparning sp(false, true, ',', mapp_);
    sp.OppnaEkv();
    sp.OppnaMax();
    double d = 0;
    sp.EkvPagar = true;
    // The switch for the maximum set is on, but EkvPagar points at the other set, so no term line
    // has anywhere to go.
    EXPECT_FALSE(sp.TermerAktiva());
    AvstandsTerm(d, 0, &sp);
    LuftAbsorption(5, d, 50, &sp);
    sp.SkrivRad(TermFil::Mark, "dLg = 0");
    sp.EkvPagar = false;
    AvstandsTerm(d, 0, &sp);
    sp.StangMax();
    const std::set<std::string> vantat(std::begin(MaxNamn), std::end(MaxNamn));
    EXPECT_EQ(Filer(), vantat);
    EXPECT_EQ(Las("_maximallD"), "-10*Log(4*P1*0*0)=0\r\n");
    EXPECT_EQ(Las("_maximallA"), "");
    EXPECT_EQ(Las("_maximallG"), "");
}

TEST_F(SparningFiler, CreateFailureThrowsAndNamesTheFile) {
    struct Fall {
        const char* hinder;  // a folder in the way of this file, or none
        const char* namn;    // the file the message names
        bool ekv;
    };
    const Fall fallen[] = {
        {nullptr, "_ekvivalent", true},
        {nullptr, "_maximal", false},
        {"_ekvivalentLa", "_ekvivalentLa", true},
        {"_maximallS", "_maximallS", false},
    };
    for (const Fall& c : fallen) {
        SCOPED_TRACE(c.namn);
        fs::remove_all(mapp_);
        fs::create_directories(mapp_);
        // Without an obstacle the target folder itself is missing, so the first file of the set
        // fails. With one, a folder bearing the file's name stops that file alone.
        const fs::path katalog = c.hinder ? mapp_ : mapp_ / "saknas";
        if (c.hinder) fs::create_directory(mapp_ / c.hinder);
        Sparning sp(true, true, ',', katalog);
        try {
            c.ekv ? sp.OppnaEkv() : sp.OppnaMax();
            ADD_FAILURE() << "no exception";
        } catch (const SparningsFel& fel) {
            const std::string text = fel.what();
            // rfind from position 0 gives 0 just when the message begins with this text. What
            // follows the colon comes from the system and varies, so it is left out of the
            // comparison.
            EXPECT_EQ(text.rfind("In/ut-fel: kunde inte skapa spårningsfilen " +
                                     std::string(c.namn) + ": ",
                                 0),
                      0u)
                << text;
        }
        EXPECT_FALSE(c.ekv ? sp.EkvOppen() : sp.MaxOppen());
        // Files created before the failure are closed: nothing more is written.
        sp.EkvPagar = c.ekv;
        sp.SkrivRad(TermFil::Avstand, "x");
        if (c.hinder) {
            EXPECT_EQ(Las(c.ekv ? "_ekvivalentLd" : "_maximallD"), "");
        }
    }
}

// Puts a link to /dev/full in the place of _ekvivalent. The device can be opened, but each write
// to it fails as on a full disk. Where the device or the link is not to be had, the tests are
// skipped.
class SparningFullDisk : public SparningFiler {
protected:
    void SetUp() override {
        // The base class has to run first, since it makes the folder that the link is placed in.
        SparningFiler::SetUp();
        if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
        std::error_code ec;
        fs::create_symlink("/dev/full", mapp_ / "_ekvivalent", ec);
        if (ec) GTEST_SKIP() << "no symbolic link: " << ec.message();
    }
};

TEST_F(SparningFullDisk, WriteFailureThrowsOnceAndReleasesTheSet) {
    Sparning sp(true, false, ',', mapp_);
    sp.OppnaEkv();
    const std::string rad(200, 'x');
    bool kastat = false;
    // Output may be buffered, so the failure can come many lines after the first one. The upper
    // bound ends the loop if it never comes.
    for (int i = 0; i < 100000 && !kastat; ++i) {
        try {
            sp.SkrivRad(SparFil::Ekvivalent, rad);
        } catch (const SparningsFel& fel) {
            kastat = true;
            EXPECT_EQ(std::string(fel.what()).rfind(
                          "In/ut-fel: kunde inte skriva spårningsfilen _ekvivalent: ", 0),
                      0u)
                << fel.what();
        }
    }
    EXPECT_TRUE(kastat);
    EXPECT_FALSE(sp.EkvOppen());
    // The failure has been reported once and the set released, so closing has nothing left to
    // report.
    EXPECT_NO_THROW(sp.StangEkv());
}

TEST_F(SparningFullDisk, FailureOnCloseThrows) {
    Sparning sp(true, false, ',', mapp_);
    sp.OppnaEkv();
    // One short line can wait in a buffer, so the full disk shows when the file is closed and not
    // here. The line to EkvLd goes to an ordinary file.
    sp.SkrivRad(SparFil::Ekvivalent, "en rad");
    sp.SkrivRad(SparFil::EkvLd, "en rad");
    try {
        sp.StangEkv();
        ADD_FAILURE() << "no exception";
    } catch (const SparningsFel& fel) {
        EXPECT_EQ(std::string(fel.what()).rfind(
                      "In/ut-fel: kunde inte stänga spårningsfilen _ekvivalent: ", 0),
                  0u)
            << fel.what();
    }
    // The other files of the set were still closed and kept their lines.
    EXPECT_FALSE(sp.EkvOppen());
    EXPECT_EQ(Las("_ekvivalentLd"), "en rad\r\n");
}

}  // namespace
