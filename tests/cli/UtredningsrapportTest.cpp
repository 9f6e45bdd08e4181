// skenbrus-cli rapport on a study file: the summary section, then each
// point's report under its title, the pages numbered through the document;
// read back with pdftotext. The options a study does not take are refused.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "core/Projektfil.h"
#include "core/Utredning.h"
#include "engine/Hojder.h"
#include "engine/Utredningsberakning.h"
#include "support/KorProgram.h"
#include "support/TempMapp.h"

namespace fs = std::filesystem;
using namespace skenbrus;
using namespace skenbrus::test;

namespace {

const std::string Cli = SKENBRUS_CLI;
const fs::path Exempel = SKENBRUS_EXAMPLES;

ProjektRec Projekt(const char* namn) {
    ProjektRec p{};
    StartVarden(p, "2026-01-01 00:00:00");
    EXPECT_EQ(LasProjekt(Exempel / namn, p).status, LasResultat::Status::Ok) << namn;
    return p;
}

// Two example projects as two points, the first at three heights, today and
// a forecast.
Utredning TvaPunkter() {
    Utredning u;
    u.namn = "Kv Spårvakten 3";
    Scenario prognos{"Prognos 2040", nlohmann::ordered_json::object()};
    prognos.andringar["TagLangd"] = {1200, 800};
    prognos.andringar["Hastighet"] = {160, 120, 80};
    u.scenarier = {{"Nuläge", nlohmann::ordered_json::object()}, prognos};
    u.punkter = {{"Hus A, fasad mot spåret", {1.5, 4.5, 7.5}, Projekt("enkel.skv")},
                 {"Hus B, fasad mot spåret", {}, Projekt("dubbelspar.skv")}};
    return u;
}

// The pages of a text from pdftotext -layout, each as its lines with the
// words joined by one blank, empty lines left out.
std::vector<std::vector<std::string>> Sidor(const std::string& text) {
    std::vector<std::vector<std::string>> sidor(1);
    std::string rad;
    auto slut = [&] {
        std::istringstream ord(rad);
        std::string hel;
        for (std::string o; ord >> o;) hel += (hel.empty() ? "" : " ") + o;
        if (!hel.empty()) sidor.back().push_back(hel);
        rad.clear();
    };
    for (char c : text) {
        if (c == '\n') {
            slut();
        } else if (c == '\f') {
            slut();
            sidor.emplace_back();
        } else {
            rad += c;
        }
    }
    slut();
    if (sidor.back().empty()) sidor.pop_back();
    return sidor;
}

bool Har(const std::vector<std::string>& sida, const std::string& rad) {
    for (const std::string& r : sida)
        if (r == rad) return true;
    return false;
}

class UtredningsrapportTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::system("pdftotext -v >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdftotext (poppler-utils) saknas";
    }
    Korning Kor(const std::vector<std::string>& arg, const std::string& program = Cli) {
        std::vector<std::string> alla{program};
        alla.insert(alla.end(), arg.begin(), arg.end());
        return KorProgram(alla, mapp.sokvag(), mapp.sokvag(), mapp.sokvag());
    }
    std::string Skriv(const Utredning& u, const char* namn = "studie.skvu") {
        const fs::path fil = mapp / namn;
        std::ofstream(fil, std::ios::binary) << UtredningText(u);
        return fil.string();
    }
    TempMapp mapp;
};

TEST_F(UtredningsrapportTest, SummaryThenEachPointWithPagesNumberedThrough) {
    const Utredning u = TvaPunkter();
    const std::string fil = Skriv(u);
    const std::string pdf = (mapp / "studie.pdf").string();
    const Korning r = Kor({"rapport", fil, pdf, "--segmentlangd", "2", "--decimal", ",", "--tvarsektioner", "nej"});
    ASSERT_EQ(r.kod, 0) << r;
    const Korning t = Kor({"-layout", pdf, "-"}, "pdftotext");
    ASSERT_EQ(t.kod, 0) << t;
    const auto sidor = Sidor(t.ut);
    SCOPED_TRACE(t.ut);
    ASSERT_GE(sidor.size(), 3u);
    const std::size_t n = sidor.size();

    // Every page numbered in the one sequence.
    for (std::size_t i = 0; i < n; ++i)
        EXPECT_TRUE(std::regex_match(sidor[i].back(),
                                     std::regex("studie\\.skvu, beräknad \\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d Sida " +
                                                std::to_string(i + 1) + " av " + std::to_string(n))))
            << sidor[i].back();

    // The summary: its title, the study, the scenarios, the table's
    // headings, a row as the engine sums it up.
    const auto& forsta = sidor[0];
    EXPECT_EQ(forsta[0], "Sammanställning");
    EXPECT_TRUE(Har(forsta, "Utredning: Kv Spårvakten 3"));
    EXPECT_TRUE(Har(forsta, "Prognos 2040 Tåglängd (m/dygn) 1 200, 800; Hastighet (km/h) 160, 120, 80"));
    bool rubriker = false;
    for (const std::string& l : forsta) rubriker = rubriker || (l.starts_with("Punkt ") && l.ends_with(" Anmärkning"));
    EXPECT_TRUE(rubriker);
    UtredningsVal val;
    val.segmentLangd = 2;
    Sammanstallning tabell;
    ASSERT_TRUE(BeraknaSammanstallning(u, val, tabell));
    ASSERT_EQ(tabell.rader.size(), 4u);
    // Point B (the last row), its values of the first scenario first.
    const std::vector<std::string> c = tabell.celler(3, ',');
    std::string rad = c[0] + " " + c[1];
    for (std::size_t k = 2; k < 2 + tabell.vardeRubriker.size(); ++k) rad += " " + c[k];
    bool hittad = false;
    for (const std::string& l : forsta) hittad = hittad || l.starts_with(rad);
    EXPECT_TRUE(hittad) << rad;

    // Each point from a new page under its title, as its project's report.
    for (std::size_t p = 0; p < 2; ++p) {
        const std::string titel = "Punkt " + std::to_string(p + 1) + ": " + u.punkter[p].namn;
        std::size_t antal = 0, sida = 0;
        for (std::size_t i = 0; i < n; ++i)
            for (const std::string& l : sidor[i])
                if (l == titel) {
                    ++antal;
                    sida = i;
                }
        ASSERT_EQ(antal, 1u) << titel;
        EXPECT_EQ(sidor[sida][0], titel);
        EXPECT_EQ(sidor[sida][1], "Scenario: Nuläge");
        EXPECT_EQ(sidor[sida][2], "Beräkning av Tågbuller");
        EXPECT_TRUE(Har(sidor[sida], "RESULTAT"));
        EXPECT_TRUE(Har(sidor[sida], "Databas: " + fil));
    }
    // The heights of the first point in its section.
    EXPECT_NE(t.ut.find("Nivå per mottagarhöjd"), std::string::npos);
}

// A height that cannot be calculated: the report is written with the reason
// in its row, the height named on stderr, exit code 1.
TEST_F(UtredningsrapportTest, ACalculationWithoutResultsIsNamedAndTheReportWritten) {
    Utredning u = TvaPunkter();
    u.punkter[0].hojder.push_back(5000);
    const std::string fil = Skriv(u);
    const std::string pdf = (mapp / "studie.pdf").string();
    const Korning r = Kor({"rapport", fil, pdf, "--segmentlangd", "2", "--decimal", ","});
    EXPECT_EQ(r.kod, 1) << r;
    EXPECT_NE(r.fel.find(fil + ": Hus A, fasad mot spåret, 5000,0 m: Nuläge: "), std::string::npos) << r;
    ASSERT_TRUE(fs::exists(pdf));
    const Korning t = Kor({"-layout", pdf, "-"}, "pdftotext");
    EXPECT_NE(t.ut.find("Mottagarens höjd över"), std::string::npos) << t.ut;
}

TEST_F(UtredningsrapportTest, OptionsOfAProjectAloneAndUnreadableStudiesAreRefused) {
    const std::string fil = Skriv(TvaPunkter());
    const std::string pdf = (mapp / "ut.pdf").string();
    const fs::path trasig = mapp / "trasig.skvu";
    std::ofstream(trasig, std::ios::binary) << "{\"Format\": \"skenbrus-utredning\", \"Version\": 2}";
    const struct {
        std::vector<std::string> arg;
        int kod;
        const char* fel;
    } fall[] = {
        {{"rapport", fil, pdf, "--hojder", "1.5,4.5"}, 2, "--hojder gäller en projektfil"},
        {{"rapport", fil, pdf, "--sparning"}, 2, "--sparning gäller en projektfil"},
        {{"rapport", (mapp / "saknas.skvu").string(), pdf}, 1, "saknas.skvu"},
        {{"rapport", trasig.string(), pdf}, 1, "trasig.skvu"},
    };
    for (const auto& f : fall) {
        const Korning r = Kor(f.arg);
        EXPECT_EQ(r.kod, f.kod) << r;
        EXPECT_NE(r.fel.find(f.fel), std::string::npos) << r;
        EXPECT_TRUE(r.ut.empty()) << r;
        EXPECT_FALSE(fs::exists(pdf));
    }
}

}  // namespace
