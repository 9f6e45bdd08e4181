/*
 * Checks the settings object against a real ini file in a temporary folder, then two helpers that
 * turn a country name into a code and a topic number into a help address. The settings tests give
 * Installningar a path, call SkapaSaknade to add absent keys, and compare the getters with the
 * text on disk. The helper tests need no file.
 */
#include <gtest/gtest.h>

#include <QString>

#include "core/Hjalp.h"
#include "core/Installningar.h"
#include "support/TempMapp.h"

using namespace skenbrus;
using skenbrus::test::LasFil;
using skenbrus::test::SkrivFil;
using skenbrus::test::TempMapp;

TEST(Installningar, FirstStartCreatesTheDefaults) {
    TempMapp mapp;
    const QString fil = QString::fromStdString((mapp / "skenbrus.ini").string());
    {
        Installningar inst(fil);
        inst.SkapaSaknade();
        EXPECT_EQ(inst.Segment(), 1);
        EXPECT_EQ(inst.Land(), "Sverige");
        EXPECT_FALSE(inst.DebugEkv());
        EXPECT_FALSE(inst.DebugMax());
        // SkapaSaknade does not create this key: the getter answers with an empty string while
        // Finns reports it absent.
        EXPECT_EQ(inst.CurrentDir(), "");
        EXPECT_FALSE(inst.Finns("Skenbrus", "CurrentDir"));
    }
    // inst has gone out of scope here, so the text includes anything written as late as its
    // destruction.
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
    SkrivFil(mapp / "skenbrus.ini",
             "[Skenbrus]\nSegment=2\nLand=norge\nCurrentDir=/hem/projekt\n[Debug]\nEkvivalent=5\n");
    Installningar inst(QString::fromStdString((mapp / "skenbrus.ini").string()));
    inst.SkapaSaknade();
    EXPECT_EQ(inst.Segment(), 2);
    EXPECT_EQ(inst.Land(), "norge");
    EXPECT_EQ(Installningar::LandKod(inst.Land()), 2);  // compared exactly
    EXPECT_EQ(inst.CurrentDir(), "/hem/projekt");
    EXPECT_TRUE(inst.DebugEkv());  // any value but 0 is true
    EXPECT_FALSE(inst.DebugMax());  // created with 0

    // inst is still alive when the file is read, so the new value cannot wait for the destructor.
    inst.SkrivBoolesk("Debug", "Max", true);
    EXPECT_NE(LasFil(mapp / "skenbrus.ini").find("Max=1"), std::string::npos);  // written at once
}

TEST(Installningar, CountryCodes) {
    EXPECT_EQ(Installningar::LandKod("Norge"), 0);
    EXPECT_EQ(Installningar::LandKod("Sverige"), 1);
    EXPECT_EQ(Installningar::LandKod("Finland"), 2);
    // Names are not trimmed: the trailing space makes this an unmatched name, which gives 2, the
    // same code as Finland.
    EXPECT_EQ(Installningar::LandKod("Sverige "), 2);
    for (int k = 0; k <= 2; ++k) EXPECT_EQ(Installningar::LandKod(Installningar::LandNamn(k)), k);
}

TEST(Hjalp, TopicAddress) {
    // The topic number is padded with zeros to five digits, so 51 becomes 00051.
    EXPECT_EQ(HjalpAdress("/opt/skenbrus", 51), "/opt/skenbrus/dokumentation.chm::/H00051.htm");
    EXPECT_EQ(HjalpAdress("/opt/skenbrus", 109), "/opt/skenbrus/dokumentation.chm::/H00109.htm");
    EXPECT_EQ(HjalpAdress("/opt/skenbrus", 0), "/opt/skenbrus/dokumentation.chm::/H00000.htm");
}
