// The report layout: the cell grid's index check and feed, and a report
// longer than its paper going on onto further pages from the top margin,
// with nothing set past the bottom margin.
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/Projektfil.h"
#include "engine/Berakning.h"
#include "report/Cellmatris.h"
#include "report/Rapport.h"
#include "support/TempMapp.h"

using namespace skenbrus;
using skenbrus::test::TempMapp;

namespace {

TEST(Cellmatris, IndexCheckAndFeedDownAColumn) {
    Cellmatris g(9, 40);
    EXPECT_TRUE(g.Cell(8, 39).text.isEmpty());
    g.MataPosition(2, 38, 0, 1);
    g.MataCell("a", MatrisCell::Fet);
    g.MataCell("b");
    EXPECT_EQ(g.Cell(2, 38).text, "a");
    EXPECT_EQ(g.Cell(2, 38).flaggor, MatrisCell::Fet);
    EXPECT_EQ(g.Cell(2, 39).text, "b");
    EXPECT_FALSE(g.TomRad(39));
    g.SattTom(2, 39);
    EXPECT_TRUE(g.TomRad(39));

    const struct {
        int x, y;
        const char* meddelande;
    } fel[] = {{0, 40, "Felaktig indexering: 0 <= 360 < 360"},
               {-1, 0, "Felaktig indexering: 0 <= -1 < 360"},
               {8, 40, "Felaktig indexering: 0 <= 368 < 360"}};
    for (const auto& f : fel) {
        try {
            g.SattCell(f.x, f.y, 0, "x");
            ADD_FAILURE() << f.x << "," << f.y;
        } catch (const std::out_of_range& e) {
            EXPECT_STREQ(e.what(), f.meddelande);
        }
    }
    // The feed stops at the grid's end like any other access.
    g.MataPosition(0, 39, 0, 1);
    g.MataTom();
    EXPECT_THROW(g.MataCell("z"), std::out_of_range);
}

TEST(Grupperat, GroupsOfThree) {
    EXPECT_EQ(Grupperat(1234567), "1 234 567");
    EXPECT_EQ(Grupperat(20000), "20 000");
    EXPECT_EQ(Grupperat(1000), "1 000");
    EXPECT_EQ(Grupperat(999), "999");
    EXPECT_EQ(Grupperat(-12345), "-12345");
}

// The largest example on small paper: several pages, every row present
// once, no text past the bottom margin or above the top one.
TEST(Rapport, LongReportBreaksOntoNewPagesWithinTheMargins) {
    if (QProcess::execute("pdftotext", {"-v"}) != 0) GTEST_SKIP() << "pdftotext (poppler-utils) saknas";
    ProjektRec p{};
    StartVarden(p, "2026-01-01 00:00:00");
    ASSERT_EQ(LasProjekt(std::filesystem::path(SKENBRUS_EXAMPLES) / "storsta.skv", p).status,
              LasResultat::Status::Ok);
    BerakningsTillstand bt;
    BerakningsVal v;
    v.fasadKorrektion = true;
    const BerakningsUtfall u = Berakna(p, bt, v);
    TillampaAndringar(p, u.andringar);
    ASSERT_TRUE(u.visaResultat);

    TempMapp mapp;
    const QString fil = QString::fromStdString((mapp / "a5.pdf").string());
    int sidor = 0;
    {
        QPdfWriter pdf(fil);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Landscape, QMarginsF()));
        pdf.setResolution(600);
        QPainter m(&pdf);
        RapportUnderlag u{p, bt, "storsta.skv", 1, "1.2.3.4", ','};
        u.tvarsektioner = false;
        sidor = RitaRapport(m, pdf, u);
    }
    EXPECT_EQ(sidor, 2);

    QProcess text;
    text.start("pdftotext", {"-bbox", fil, "-"});
    ASSERT_TRUE(text.waitForFinished());
    const QString html = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_EQ(html.count("<page "), sidor);
    // A5 landscape is 420 points high; the margins are a quarter inch (18 pt).
    const QRegularExpression ord(R"re(<word xMin="[\d.]+" yMin="([\d.]+)" xMax="[\d.]+" yMax="([\d.]+)">([^<]*)</word>)re");
    int antal = 0;
    for (auto it = ord.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        ++antal;
        EXPECT_GE(m.captured(1).toDouble(), 18.0 - 0.5) << m.captured(3).toStdString();
        EXPECT_LE(m.captured(2).toDouble(), 420.0 - 18.0 + 0.5) << m.captured(3).toStdString();
    }
    EXPECT_GT(antal, 300);
    QProcess layout;
    layout.start("pdftotext", {"-layout", fil, "-"});
    ASSERT_TRUE(layout.waitForFinished());
    const QString t = QString::fromUtf8(layout.readAllStandardOutput());
    for (const char* rad : {"Beräkning av Tågbuller", "Maxnivå samv. tåg/spår", "Tåg nr:", "Radie (m)",
                            "Skärmeffekt maxnivå (m)", "Totalt maxnivå, full tåglängd (dBA)",
                            "Tågposition för maxnivå (tågmitt)"})
        EXPECT_EQ(t.count(QString::fromUtf8(rad)), 1) << rad;
}

}  // namespace
