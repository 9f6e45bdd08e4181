// skenbrus-cli export and rapport run as a separate program: the export texts
// byte for byte as the program's clipboard gets them, with either decimal
// separator; the report as a PDF file, read back with pdftotext.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "core/Projektfil.h"
#include "engine/Berakning.h"
#include "engine/Export.h"
#include "engine/Harledda.h"
#include "engine/Helberakning.h"
#include "version/Version.h"
#include "support/KorProgram.h"
#include "support/TempMapp.h"

namespace fs = std::filesystem;
using namespace skenbrus;
using skenbrus::test::LasFil;
using skenbrus::test::TempMapp;
using namespace skenbrus::test;

namespace {

const std::string Cli = SKENBRUS_CLI;
const fs::path Exempel = SKENBRUS_EXAMPLES;

// Runs a program with arg in katalog, the settings under katalog.
Korning Kor(const std::vector<std::string>& arg, const fs::path& katalog, const std::string& program = Cli,
            const std::vector<std::pair<std::string, std::string>>& miljo = {}) {
    std::vector<std::string> alla{program};
    alla.insert(alla.end(), arg.begin(), arg.end());
    return KorProgram(alla, katalog, katalog, katalog, 0, miljo);
}

// The calculation of an example as the program runs it (segment length 1).
using Kalkyl = Helberakning;

Kalkyl Berakna(const std::string& namn, char decimal = ',') {
    ProjektRec p{};
    StartVarden(p, "2026-01-01 00:00:00");
    const LasResultat l = LasProjekt(Exempel / namn, p);
    EXPECT_EQ(l.status, LasResultat::Status::Ok) << namn;
    HarledVarden(p);
    HelberakningsVal v;
    v.segmentLangd = 1;
    v.fasadKorrektion = l.fasadIkryssad;
    v.inneniva = l.innenivaIkryssad;
    v.decimal = decimal;  // the result rows name their corrections with it
    Kalkyl k = KorProjekt(p, v);
    EXPECT_TRUE(k.harResultat()) << namn;
    return k;
}

class ExportCliTest : public ::testing::Test {
protected:
    TempMapp mapp;
};

TEST_F(ExportCliTest, TextsAreTheProgramsByteForByte) {
    for (const char* namn : {"enkel.skv", "dubbelspar.skv", "storsta.skv"}) {
        for (const char dec : {',', '.'}) {
            const Kalkyl k = Berakna(namn, dec);
            const struct {
                const char* vad;
                std::string text;
            } fall[] = {{"resultat", ExportResultat(k)},
                        {"tagdata", ExportTagdata(k.projekt)},
                        {"strackdata", ExportStrackdata(k.projekt, k.bt, dec)}};
            for (const auto& f : fall) {
                const Korning r = Kor({"export", f.vad, (Exempel / namn).string(), "--decimal", std::string(1, dec),
                                       "--segmentlangd", "1"},
                                      mapp.sokvag());
                ASSERT_EQ(r.kod, 0) << r;
                EXPECT_EQ(r.ut, f.text) << namn << " " << f.vad << " " << dec;
            }
        }
    }
}

TEST_F(ExportCliTest, ExamplesShowTheirBlocksAndRows) {
    // Two tracks, indoor level at -29.99 dB, facade option: three blocks.
    const Korning r = Kor({"export", "resultat", (Exempel / "dubbelspar.skv").string(), "--decimal", ","},
                          mapp.sokvag());
    ASSERT_EQ(r.kod, 0) << r;
    EXPECT_TRUE(r.ut.starts_with("RESULTAT\r\nEkvivalentnivå\tdBA\r\nFrifältsvärde\t")) << r.ut;
    EXPECT_TRUE(Innehaller(r.ut, "Innenivå efter korrektion för fasadisolering (-30,0 dBA)\t")) << r.ut;
    EXPECT_TRUE(Innehaller(r.ut, "\r\n\r\nMaxnivå vid samv. tåg/spår\tdBA\r\n")) << r.ut;

    const Korning e = Kor({"export", "resultat", (Exempel / "enkel.skv").string()}, mapp.sokvag());
    ASSERT_EQ(e.kod, 0) << e;
    EXPECT_FALSE(Innehaller(e.ut, "samv.")) << e.ut;

    // Straight and curved segments, screens and cross-sections; the C locale
    // gives a decimal point.
    const Korning s = Kor({"export", "strackdata", (Exempel / "storsta.skv").string()}, mapp.sokvag());
    ASSERT_EQ(s.kod, 0) << s;
    EXPECT_TRUE(Innehaller(s.ut, "\r\nForm\tRakt\tRakt\tRakt\tRakt\tKonvex\tKonkav\tKonvex\tKonkav\r\n")) << s.ut;
    EXPECT_TRUE(Innehaller(s.ut, "\r\nRadie (m)\t---\t---\t---\t---\t3000\t5000\t2000\t4000\r\n")) << s.ut;
    EXPECT_TRUE(Innehaller(s.ut, "\r\nMarktyp mottagardel\tPorös\tPorös\tPorös 50%\tPorös\tHård\tPorös\tPorös\tPorös 25%\r\n"))
        << s.ut;
    EXPECT_TRUE(Innehaller(s.ut, "\r\nSkärm\tNej\tNej\tAbsorb.\tReflekt.\tAbsorb.\tNej\tNej\tReflekt.\r\n")) << s.ut;
    EXPECT_TRUE(Innehaller(s.ut, "\r\nAvstånd spårmitt-skärm (m)\t---\t---\t10.0\t20.0\t8.0\t---\t---\t15.0\r\n"))
        << s.ut;
}

TEST_F(ExportCliTest, WrongUsageAndRefusedProjects) {
    const std::string enkel = (Exempel / "enkel.skv").string();
    const struct {
        std::vector<std::string> arg;
        int kod;
    } fall[] = {
        {{"export"}, 2},
        {{"export", "allt", enkel}, 2},
        {{"export", "resultat"}, 2},
        {{"export", "resultat", enkel, "--decimal", ";"}, 2},
        {{"export", "resultat", enkel, "--fasad", "kanske"}, 2},
        {{"export", "tagdata", "saknas.skv"}, 1},
        {{"rapport", enkel}, 2},
        {{"rapport", enkel, "ut.pdf", "--okand"}, 2},
        {{"rapport", "saknas.skv", "ut.pdf"}, 1},
    };
    for (const auto& f : fall) {
        const Korning r = Kor(f.arg, mapp.sokvag());
        EXPECT_EQ(r.kod, f.kod) << r;
        EXPECT_TRUE(r.ut.empty()) << r;
    }
    EXPECT_FALSE(fs::exists(mapp / "ut.pdf"));

    // A project the calculation refuses is refused as berakna refuses it.
    TempMapp projekt;
    const fs::path trasig = projekt / "trasig.skv";
    {
        ProjektRec p{};
        StartVarden(p, "2026-01-01 00:00:00");
        ASSERT_TRUE(LasProjekt(Exempel / "enkel.skv", p).status == LasResultat::Status::Ok);
        p.Hastighet[1] = 1000;
        ASSERT_TRUE(SkrivProjekt(trasig, p).ok);
    }
    const Korning b = Kor({"berakna", trasig.string()}, mapp.sokvag());
    ASSERT_EQ(b.kod, 1) << b;
    for (const std::vector<std::string>& arg :
         {std::vector<std::string>{"export", "resultat", trasig.string()},
          std::vector<std::string>{"rapport", trasig.string(), (mapp / "ut.pdf").string()}}) {
        const Korning r = Kor(arg, mapp.sokvag());
        EXPECT_EQ(r.kod, 1) << r;
        EXPECT_EQ(r.fel, b.fel) << r;
    }
    EXPECT_FALSE(fs::exists(mapp / "ut.pdf"));
}

// ---- The report as PDF -------------------------------------------------------

bool HarPoppler() { return std::system("pdftotext -v >/dev/null 2>&1") == 0; }

class RapportCliTest : public ExportCliTest {
protected:
    // The report of an example as text, pages separated by form feeds.
    std::string Rapport(const std::string& namn, int* sidor = nullptr, const std::vector<std::string>& val = {},
                        const std::vector<std::pair<std::string, std::string>>& miljo = {}) {
        const fs::path pdf = mapp / (namn + ".pdf");
        std::vector<std::string> arg{"rapport", (Exempel / namn).string(), pdf.string(), "--segmentlangd", "1"};
        arg.insert(arg.end(), val.begin(), val.end());
        const Korning r = Kor(arg, mapp.sokvag(), Cli, miljo);
        EXPECT_EQ(r.kod, 0) << r;
        EXPECT_TRUE(fs::exists(pdf));
        const Korning t = Kor({"-layout", pdf.string(), "-"}, mapp.sokvag(), "pdftotext");
        EXPECT_EQ(t.kod, 0) << t;
        if (sidor) {
            *sidor = 0;
            for (char c : t.ut) *sidor += c == '\f';
        }
        return t.ut;
    }

    void SetUp() override {
        if (!HarPoppler()) GTEST_SKIP() << "pdftotext (poppler-utils) saknas";
    }
};

// The line holding text, or empty.
std::string Rad(const std::string& text, const std::string& del) {
    std::istringstream in(text);
    for (std::string rad; std::getline(in, rad);)
        if (Innehaller(rad, del)) return rad;
    return {};
}

bool SlutarMed(const std::string& rad, const std::string& slut) {
    std::string r = rad;
    while (!r.empty() && (r.back() == ' ' || r.back() == '\r')) r.pop_back();
    return r.ends_with(slut);
}

TEST_F(RapportCliTest, OneTrackAllSwedish) {
    const Kalkyl k = Berakna("enkel.skv");
    int sidor = 0;
    const std::string t = Rapport("enkel.skv", &sidor);
    EXPECT_EQ(sidor, 1) << t;
    EXPECT_TRUE(Innehaller(t, "Sida 1 av 1")) << t;
    EXPECT_TRUE(Innehaller(t, "Beräkning av Tågbuller")) << t;
    EXPECT_TRUE(Innehaller(t, "(Enl. Naturvårdverkets rapport 4935. Skenbrus version ")) << t;
    EXPECT_TRUE(Innehaller(Rad(t, "Databas:"), "enkel.skv")) << t;
    EXPECT_TRUE(Innehaller(t, "RESULTAT")) << t;
    EXPECT_TRUE(SlutarMed(Rad(t, "Frifältsvärde"), std::to_string(std::lround(k.bt.ResEkv)))) << t;
    EXPECT_TRUE(Innehaller(t, "maxF")) << t;
    EXPECT_FALSE(Innehaller(t, "MaxM")) << t;
    EXPECT_FALSE(Innehaller(t, "samv.")) << t;
    EXPECT_TRUE(Innehaller(t, "Segmentlängd: 1 m")) << t;
    // The three tables.
    EXPECT_TRUE(Innehaller(Rad(t, "Tåg nr:"), "1")) << t;
    EXPECT_TRUE(Innehaller(t, "Delsträcka ")) << t;
    EXPECT_TRUE(Innehaller(t, "Totalt maxnivå, full tåglängd (dBA)")) << t;
    EXPECT_TRUE(Innehaller(t, "Tågposition för maxnivå (tågmitt)")) << t;
}

TEST_F(RapportCliTest, TwoTracksWithIndoorAndFacadeLinesAndMixedSegments) {
    const Kalkyl k = Berakna("dubbelspar.skv");
    const std::string t = Rapport("dubbelspar.skv");
    auto hel = [](double x) { return std::to_string(static_cast<long long>(std::nearbyint(x))); };
    EXPECT_TRUE(SlutarMed(Rad(t, "Frifältsvärde    "), hel(k.bt.ResEkv))) << t;
    EXPECT_TRUE(SlutarMed(Rad(t, "Innenivå efter korrektion för fasadisolering (-30.0 dBA)"),
                          hel(std::max(0.0, double(k.bt.ResEkv) + double(k.projekt.Fasadisolering)))))
        << t;
    EXPECT_TRUE(Innehaller(t, "Utenivå framför fasad, efter korrektion för fasadreflex (+")) << t;
    EXPECT_TRUE(Innehaller(t, "Maxnivå samv. tåg/spår")) << t;
    EXPECT_TRUE(Innehaller(t, "Fönsteryta: 2.0 m² Ljudabsorbtion: 10.0 m² Rw: 29.0 Fasadisolering: -30.0 dBA")) << t;
    // Straight and curved: four distance rows with "---" where they do not apply.
    EXPECT_TRUE(Innehaller(Rad(t, "Radie (m)"), "---")) << t;
    EXPECT_TRUE(Innehaller(Rad(t, "Vinkelrätt Mottagaravstånd (m)"), "---")) << t;
    EXPECT_FALSE(Rad(t, "Mottagaravstånd startpunkt(m)").empty()) << t;
}

TEST_F(RapportCliTest, LargestProjectKeepsEveryTableOnItsA4Page) {
    int sidor = 0;
    const std::string t = Rapport("storsta.skv", &sidor, {"--tvarsektioner", "nej"});
    EXPECT_EQ(sidor, 1) << t;
    EXPECT_TRUE(Innehaller(Rad(t, "Skärmeffekt maxnivå (m)"), "-0.2 - 1.5")) << t;
    EXPECT_TRUE(Innehaller(t, "Tågposition för maxnivå (tågmitt)")) << t;
    EXPECT_TRUE(Innehaller(t, "Totalt maxnivå, full tåglängd (dBA)")) << t;
    EXPECT_TRUE(Innehaller(t, "Maxnivå samv. tåg/spår")) << t;
}

// The pages of a report read back with pdftotext -layout.
std::vector<std::string> Sidor(const std::string& text) {
    std::vector<std::string> sidor;
    std::string sida;
    for (char c : text) {
        if (c == '\f') {
            sidor.push_back(sida);
            sida.clear();
        } else {
            sida += c;
        }
    }
    return sidor;
}

int Antal(const std::string& text, const std::string& del) {
    int n = 0;
    for (std::size_t i = text.find(del); i != std::string::npos; i = text.find(del, i + del.size())) ++n;
    return n;
}

// A report on small paper in landscape: several pages, each page that holds
// a row of a table holds that table's heading row too, every page is
// numbered "Sida i av n"; the cross-sections come one figure per segment
// with one, or not at all.
TEST_F(RapportCliTest, SmallLandscapePagesRepeatTheTableHeadingsAndNumberThePages) {
    const Kalkyl k = Berakna("storsta.skv");
    int medSnitt = 0;
    for (int s = 1; s <= k.projekt.AntalDelstrackor; ++s) medSnitt += k.projekt.Tvarsektion[s] == 1;
    ASSERT_GT(medSnitt, 1);

    // A row of a table is known by its caption; the heading row by its
    // caption followed by the column numbers.
    const std::regex tagRubrik(R"(^Tåg nr:\s+1\s+2)");
    const std::regex delRubrik(R"(^Delsträcka\s+1\s+2\s+3)");
    const std::regex sparRubrik(R"(^Spår\s+1\s+2\s+3)");
    const struct {
        const std::regex* rubrik;
        std::vector<std::string> rader;
    } tabeller[] = {
        {&tagRubrik, {"Tåglängd (m/dygn)", "Maximal tåglängd (m)", "Hastighet (km/h)", "Tågtyp", "Nationalitet"}},
        {&delRubrik,
         {"Ordning inom spåret", "Form ", "Vinkelområde (grader)", "Marktyp källdel", "Marktyp mellandel",
          "Bankorrektion", "Växlar/korsningar", "Tvärsektion ", "Skärm ", "Avstånd spårmitt-skärm (m)",
          "Skärmeffekt maxnivå (m)", "Totalt maxnivå, full tåglängd (dBA)"}},
        {&sparRubrik, {"Delsträcka för maxnivå (tågmitt)", "Tågposition för maxnivå (tågmitt)"}},
    };

    // Landscape, and portrait where the segment table itself goes on on a
    // second page.
    for (const auto& [liggande, snitt] : {std::pair{true, true}, std::pair{true, false}, std::pair{false, false}}) {
        SCOPED_TRACE(std::string(liggande ? "liggande" : "stående") + (snitt ? ", med tvärsektioner" : ", utan"));
        int n = 0;
        std::vector<std::string> val{"--papper", "A5", "--tvarsektioner", snitt ? "ja" : "nej"};
        if (liggande) val.push_back("--liggande");
        const std::string t = Rapport("storsta.skv", &n, val);
        const std::vector<std::string> sidor = Sidor(t);
        ASSERT_EQ(static_cast<int>(sidor.size()), n);
        // As many pages as the first page's footer says.
        const std::string fot = Rad(sidor.front(), "Sida 1 av ");
        ASSERT_FALSE(fot.empty()) << sidor.front();
        EXPECT_EQ(std::stoi(fot.substr(fot.find("Sida 1 av ") + 10)), n);
        EXPECT_GE(n, 2) << t;
        int rubrikerUtanforForsta = 0;
        for (int i = 0; i < n; ++i) {
            const std::string& sida = sidor[i];
            SCOPED_TRACE("sida " + std::to_string(i + 1) + ":\n" + sida);
            EXPECT_EQ(Antal(sida, "Sida " + std::to_string(i + 1) + " av " + std::to_string(n)), 1);
            EXPECT_EQ(Antal(sida, "Sida "), 1);
            EXPECT_TRUE(Innehaller(sida, "storsta.skv, beräknad "));
            for (const auto& tabell : tabeller) {
                bool rad = false, rubrik = false;
                std::istringstream in(sida);
                for (std::string r; std::getline(in, r);) {
                    rubrik = rubrik || std::regex_search(r, *tabell.rubrik);
                    // Captions stand at the left margin, the figures' texts indented.
                    for (const std::string& c : tabell.rader) rad = rad || r.starts_with(c);
                }
                EXPECT_TRUE(!rad || rubrik) << tabell.rader.front();
                if (rad && rubrik && i > 0) ++rubrikerUtanforForsta;
            }
        }
        EXPECT_GT(rubrikerUtanforForsta, 0);  // some table is on a later page
        if (!liggande) {
            // The segment table has rows on both pages, the heading on each.
            EXPECT_TRUE(Innehaller(sidor[0], "Ordning inom spåret")) << t;
            EXPECT_TRUE(Innehaller(sidor[1], "Totalt maxnivå, full tåglängd (dBA)")) << t;
        }
        // Every row once, whatever the pages.
        for (const auto& tabell : tabeller)
            for (const std::string& c : tabell.rader) {
                if (c == "Skärm " || c == "Tvärsektion ") continue;  // also in the figures
                EXPECT_EQ(Antal(t, c), 1) << c;
            }
        EXPECT_EQ(Antal(t, "Tvärsektion delsträcka "), snitt ? medSnitt : 0);
        EXPECT_EQ(Antal(t, "Teckenförklaring"), snitt ? medSnitt : 0);
        for (int s = 1; s <= k.projekt.AntalDelstrackor; ++s) {
            const std::string rubrik = "Tvärsektion delsträcka " + std::to_string(s) + " (spår " +
                                       std::to_string(k.projekt.Spar[s]) + ":" + std::to_string(k.projekt.Ordning[s]) + ")";
            EXPECT_EQ(Antal(t, rubrik), snitt && k.projekt.Tvarsektion[s] == 1 ? 1 : 0) << rubrik;
        }
    }
}

// On A4 portrait without the cross-sections, every example reads back line
// for line as the report read before the pages got their footer and the
// tables their repeated headings (the folder of the file aside).
TEST_F(RapportCliTest, A4PortraitReadsBackAsBefore) {
    for (const char* namn : {"enkel", "dubbelspar", "storsta"}) {
        SCOPED_TRACE(namn);
        int n = 0;
        const std::string t = Rapport(std::string(namn) + ".skv", &n, {"--tvarsektioner", "nej"});
        EXPECT_EQ(n, 1);
        std::vector<std::string> rader;
        std::istringstream in(t);
        for (std::string r; std::getline(in, r);) {
            std::istringstream ord(r);
            std::string hopslagen;
            for (std::string o; ord >> o;) hopslagen += (hopslagen.empty() ? "" : " ") + o;
            if (hopslagen.empty() || hopslagen.starts_with("Databas:") || hopslagen.find("Sida 1 av 1") != std::string::npos)
                continue;
            rader.push_back(hopslagen);
        }
        std::vector<std::string> fore;
        std::istringstream gammal(LasFil(Exempel.parent_path() / "tests" / "cli" / "rapporttext" / (std::string(namn) + ".txt")));
        // The stored text names the program's version as @VERSION@.
        for (std::string r; std::getline(gammal, r);) {
            if (const auto v = r.find("@VERSION@"); v != std::string::npos) r.replace(v, 9, VersionNummer);
            fore.push_back(r);
        }
        EXPECT_EQ(rader, fore);
    }
}

// Numbers follow the system's language, as in the desktop program, whether
// or not the C library has the locale; --decimal overrides it.
TEST_F(RapportCliTest, DecimalSeparatorFromTheSystemOrTheOption) {
    const std::vector<std::pair<std::string, std::string>> svensk{{"LC_ALL", ""}, {"LANG", "sv_SE.UTF-8"}};
    EXPECT_TRUE(Innehaller(Rapport("enkel.skv", nullptr, {}, svensk), "Mottagarens höjd över marken: 2,0 m"));
    EXPECT_TRUE(Innehaller(Rapport("enkel.skv", nullptr, {"--decimal", "."}, svensk),
                           "Mottagarens höjd över marken: 2.0 m"));
    EXPECT_TRUE(Innehaller(Rapport("enkel.skv", nullptr, {"--decimal", ","}), "Mottagarens höjd över marken: 2,0 m"));
    EXPECT_TRUE(Innehaller(Rapport("enkel.skv"), "Mottagarens höjd över marken: 2.0 m"));
}

TEST_F(RapportCliTest, ReportOptionsRefuseWrongValues) {
    const fs::path pdf = mapp / "ut.pdf";
    for (const std::vector<std::string>& fel :
         {std::vector<std::string>{"--papper", "B5"}, {"--papper"}, {"--tvarsektioner", "kanske"}, {"--decimal", ";"}}) {
        std::vector<std::string> arg{"rapport", (Exempel / "enkel.skv").string(), pdf.string()};
        arg.insert(arg.end(), fel.begin(), fel.end());
        const Korning r = Kor(arg, mapp.sokvag());
        EXPECT_EQ(r.kod, 2) << r;
        EXPECT_FALSE(fs::exists(pdf));
    }
}

}  // namespace

namespace {

// The report is of the project's own receiver height (2 m) whatever the list
// holds; the section lists the list's heights and the own one, marked.
TEST_F(RapportCliTest, HeightsAddTheSectionAndTheReportShowsTheProjectsOwnHeight) {
    const fs::path pdf = mapp / "hojder.pdf";
    const Korning r = Kor({"rapport", (Exempel / "dubbelspar.skv").string(), pdf.string(), "--hojder", "4.5,1.5,7.5"},
                          mapp.sokvag());
    ASSERT_EQ(r.kod, 0) << r;
    const Korning t = Kor({"-layout", pdf.string(), "-"}, mapp.sokvag(), "pdftotext");
    EXPECT_TRUE(Innehaller(t.ut, "Mottagarens höjd över marken: 2.0 m")) << t.ut;
    EXPECT_TRUE(Innehaller(t.ut, "Nivå per mottagarhöjd")) << t.ut;
    for (const char* h : {"4.5", "1.5", "7.5", "2.0 *"}) EXPECT_FALSE(Rad(t.ut, std::string(h) + "   ").empty()) << h;
    EXPECT_TRUE(Innehaller(t.ut, "Nivå (dBA)")) << t.ut;
}

}  // namespace
