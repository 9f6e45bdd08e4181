/*
 * Tests the settings class, the country codes, the help address and the settings reader that works
 * without Qt. The file tests put an ini file in a temporary folder, or leave it absent, open it
 * through Installningar and compare the getters with the expected values. SkapaSaknade has to run
 * before the raw file text can show the default keys. The last test gives the same files to
 * Installningar and to LasBerakningsInstallningar and requires equal answers, so a change to the
 * parsing in one needs the same change in the other.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include <fstream>

#include <QString>

#include "settings/Hjalp.h"
#include "settings/Installningar.h"
#include "core/Installningsfil.h"
#include "support/TempMapp.h"

using namespace skenbrus;
using skenbrus::test::LasFil;
using skenbrus::test::SkrivFil;
using skenbrus::test::TempMapp;

TEST(Installningar, FirstStartCreatesTheDefaults) {
    TempMapp mapp;
    const QString fil = QString::fromStdString((mapp / "skenbrus.ini").string());
    {
        // The block ends this object's life before the file is read below, so the text checks see
        // what remains on disk without it.
        Installningar inst(fil);
        inst.SkapaSaknade();
        EXPECT_EQ(inst.Segment(), 1);
        EXPECT_EQ(inst.Land(), "Sverige");
        EXPECT_FALSE(inst.DebugEkv());
        EXPECT_FALSE(inst.DebugMax());
        // An absent CurrentDir reads as empty, and SkapaSaknade does not create the key, unlike
        // the other four.
        EXPECT_EQ(inst.CurrentDir(), "");
        EXPECT_FALSE(inst.Finns("Skenbrus", "CurrentDir"));
    }
    const std::string text = LasFil(mapp / "skenbrus.ini");
    EXPECT_NE(text.find("[Skenbrus]"), std::string::npos);
    EXPECT_NE(text.find("Segment=1"), std::string::npos);
    EXPECT_NE(text.find("Land=Sverige"), std::string::npos);
    EXPECT_NE(text.find("[Debug]"), std::string::npos);
    EXPECT_NE(text.find("Ekvivalent=0"), std::string::npos);
    EXPECT_NE(text.find("Max=0"), std::string::npos);
    EXPECT_EQ(text.find("CurrentDir"), std::string::npos);
}

TEST(Installningar, ExistingKeysAreKeptAndReadByTheirRules) {
    TempMapp mapp;
    // Max is missing from this text, so SkapaSaknade has one default to add, while the four keys
    // present must keep their values.
    SkrivFil(mapp / "skenbrus.ini",
             "[Skenbrus]\nSegment=2\nLand=norge\nCurrentDir=/hem/projekt\n[Debug]\nEkvivalent=5\n");
    Installningar inst(QString::fromStdString((mapp / "skenbrus.ini").string()));
    inst.SkapaSaknade();
    EXPECT_EQ(inst.Segment(), 2);
    EXPECT_EQ(inst.Land(), "norge");
    // "Norge" gives 0, but the lower-case spelling does not match it and ends at 2, the same code
    // as Finland.
    EXPECT_EQ(Installningar::LandKod(inst.Land()), 2);  // compared exactly
    EXPECT_EQ(inst.CurrentDir(), "/hem/projekt");
    EXPECT_TRUE(inst.DebugEkv());  // any value but 0 is true
    EXPECT_FALSE(inst.DebugMax());  // created with 0

    inst.SkrivBoolesk("Debug", "Max", true);
    EXPECT_NE(LasFil(mapp / "skenbrus.ini").find("Max=1"), std::string::npos);  // written at once
}

// A settings file that is not a plain file (a pipe would block the start
// until some program writes to it) or is larger than 1 MiB is ignored: the
// defaults hold, what is written lives for the run only, and the file is
// left as it was.
TEST(Installningar, PipeOrHugeFileIsIgnoredWithAWarning) {
    TempMapp mapp;
    const std::filesystem::path ror = mapp / "ror.ini";
    ASSERT_EQ(::mkfifo(ror.c_str(), 0600), 0);
    // The two lines before the semicolons take 21 bytes, which puts the file 21 bytes over 1 MiB.
    const std::string stor = "[Skenbrus]\nSegment=2\n" + std::string(1024 * 1024, ';');
    SkrivFil(mapp / "stor.ini", stor);
    struct Fall {
        std::filesystem::path fil;
        const char* varning;
    } fall[] = {{ror, " är ingen vanlig fil; standardvärdena används."},
                {mapp / "stor.ini", " är större än 1 MiB; standardvärdena används."}};
    for (const auto& f : fall) {
        SCOPED_TRACE(f.fil);
        const QString fil = QString::fromStdString(f.fil.string());
        // In a child process stopped after a while, so that a start that
        // blocks on the pipe fails the test instead of hanging it.
        const pid_t barn = ::fork();
        // The child reports through its exit code, since a failed expectation in its copy of the
        // process would not reach the parent. _exit skips the destructors, so the child does not
        // run the one of its copy of mapp.
        if (barn == 0) {
            ::alarm(20);
            Installningar inst(fil);
            inst.SkapaSaknade();
            inst.SkrivHeltal("Skenbrus", "Segment", 5);
            const bool ok = inst.Varning() == "Inställningsfilen " + fil + f.varning && inst.Segment() == 5 &&
                            inst.Land() == "Sverige" && !inst.DebugMax();
            ::_exit(ok ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(barn, &status, 0), barn);
        // A child stopped by the alarm dies from a signal, so WIFEXITED is false; exit code 1
        // instead means that one of the compared values was wrong.
        EXPECT_TRUE(WIFEXITED(status)) << "stopped after waiting";
        EXPECT_EQ(WEXITSTATUS(status), 0) << "warning, defaults or the run's own value wrong";
    }
    // Saving by replacing the file would have turned the pipe into a plain file.
    EXPECT_TRUE(std::filesystem::is_fifo(ror));
    EXPECT_EQ(LasFil(mapp / "stor.ini"), stor);

    // At 1 MiB the file is read.
    const std::string grans = "[Skenbrus]\nSegment=2\n" + std::string(1024 * 1024 - 21, '\n');
    // 11 + 10 bytes of text and 1048555 newlines make exactly 1048576.
    ASSERT_EQ(grans.size(), 1024u * 1024u);
    SkrivFil(mapp / "grans.ini", grans);
    const Installningar inst(QString::fromStdString((mapp / "grans.ini").string()));
    EXPECT_TRUE(inst.Varning().isEmpty());
    EXPECT_EQ(inst.Segment(), 2);
}

TEST(Installningar, CountryCodes) {
    EXPECT_EQ(Installningar::LandKod("Norge"), 0);
    EXPECT_EQ(Installningar::LandKod("Sverige"), 1);
    EXPECT_EQ(Installningar::LandKod("Finland"), 2);
    EXPECT_EQ(Installningar::LandKod("Sverige "), 2);
    // For 2 this shows only that the name is neither "Norge" nor "Sverige", as an unmatched name
    // gives 2 too.
    for (int k = 0; k <= 2; ++k) EXPECT_EQ(Installningar::LandKod(Installningar::LandNamn(k)), k);
}

TEST(Hjalp, TopicAddress) {
    // The topic number is padded with zeros to five digits, so 51 becomes 00051.
    EXPECT_EQ(HjalpAdress("/opt/skenbrus", 51), "/opt/skenbrus/dokumentation.chm::/H00051.htm");
    EXPECT_EQ(HjalpAdress("/opt/skenbrus", 109), "/opt/skenbrus/dokumentation.chm::/H00109.htm");
    EXPECT_EQ(HjalpAdress("/opt/skenbrus", 0), "/opt/skenbrus/dokumentation.chm::/H00000.htm");
}

// The command-line tool reads the calculation's keys without Qt; it must read
// the file as the settings do.
TEST(Installningsfil, ReadsTheCalculationKeysAsTheSettingsDo) {
    // No expected values are listed, because what Installningar reads is the reference. The texts
    // cover CR LF line ends, spaces around the equals sign, sections in another order, words and
    // quotes where a number belongs, a number too large for 32 bits, names in the wrong case and a
    // key before the first section.
    const char* const innehall[] = {
        "",
        "[Skenbrus]\nSegment=2\n",
        "[Skenbrus]\r\nSegment = 3 \r\n[Debug]\r\nEkvivalent=1\r\nMax=0\r\n",
        "[Debug]\nMax=1\n[Skenbrus]\nLand=Norge\nSegment=-4\n",
        "[Skenbrus]\nSegment=abc\n[Debug]\nEkvivalent=ja\nMax=2\n",
        "[Skenbrus]\nSegment=\"5\"\n",
        "[Skenbrus]\nSegment=99999999999\n",
        "[skenbrus]\nSegment=7\n[Debug]\nmax=1\n",
        "Segment=4\n[Annat]\nSegment=6\n",
        "; kommentar\n[Skenbrus]\nSegment=+8\n",
    };
    TempMapp mapp;
    int n = 0;
    for (const char* text : innehall) {
        SCOPED_TRACE(text);
        const std::string fil = (mapp / ("inst" + std::to_string(n++) + ".ini")).string();
        {
            std::ofstream ut(fil, std::ios::binary);
            ut << text;
        }
        // SkapaSaknade is not called here, so it adds no defaults to the file before the second
        // reader opens it.
        const Installningar qt(QString::fromStdString(fil));
        const BerakningsInstallningar egen = LasBerakningsInstallningar(fil);
        EXPECT_EQ(egen.segment, qt.Segment());
        EXPECT_EQ(egen.debugEkv, qt.DebugEkv());
        EXPECT_EQ(egen.debugMax, qt.DebugMax());
    }
    // A missing file gives the same values that SkapaSaknade writes as defaults: 1, 0 and 0.
    const BerakningsInstallningar saknas = LasBerakningsInstallningar((mapp / "saknas.ini").string());
    EXPECT_EQ(saknas.segment, 1);
    EXPECT_FALSE(saknas.debugEkv || saknas.debugMax);
    // The same file as the desktop program's.
    EXPECT_EQ(QString::fromStdString(StandardInstallningsfil()), Installningar::StandardFil());
}
