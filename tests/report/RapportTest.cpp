// The report layout: the cell grid's index check and feed, a report longer
// than its paper going on onto further pages from the top margin, with
// nothing set past the bottom margin, and what is never split across pages;
// the height plot drawn from the table's numbers.
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/Projektfil.h"
#include "engine/Berakning.h"
#include "engine/Hojder.h"
#include "report/Cellmatris.h"
#include "report/Hojddiagram.h"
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

// The largest example, calculated with the facade option.
struct Storsta {
    ProjektRec p{};
    BerakningsTillstand bt;
    Storsta() {
        StartVarden(p, "2026-01-01 00:00:00");
        EXPECT_EQ(LasProjekt(std::filesystem::path(SKENBRUS_EXAMPLES) / "storsta.skv", p).status,
                  LasResultat::Status::Ok);
        BerakningsVal v;
        v.fasadKorrektion = true;
        const BerakningsUtfall u = Berakna(p, bt, v);
        TillampaAndringar(p, u.andringar);
        EXPECT_TRUE(u.visaResultat);
    }
};

// The report's pages as text, each line as laid out.
QStringList Sidtexter(const QString& pdf) {
    QProcess text;
    text.start("pdftotext", {"-layout", pdf, "-"});
    EXPECT_TRUE(text.waitForFinished());
    QStringList sidor = QString::fromUtf8(text.readAllStandardOutput()).split('\f');
    if (!sidor.isEmpty() && sidor.back().trimmed().isEmpty()) sidor.removeLast();
    return sidor;
}

// The pages on which the lines starting with the texts of rader stand one
// right after the other (blank lines aside), in that order.
QList<int> SidorMedRaderna(const QStringList& sidor, const QStringList& rader) {
    QList<int> funna;
    for (int s = 0; s < sidor.size(); ++s) {
        QStringList linjer;
        for (const QString& l : sidor[s].split('\n'))
            if (!l.trimmed().isEmpty()) linjer << l.trimmed();
        for (int i = 0; i + rader.size() <= linjer.size(); ++i) {
            bool alla = true;
            for (int k = 0; k < rader.size() && alla; ++k) alla = linjer[i + k].startsWith(rader[k]);
            if (alla) funna << s;
        }
    }
    return funna;
}

// A short table is never split and a figure never leaves its heading: the
// report of the largest example with its cross-sections and three (then
// twenty) receiver heights, on pages of every height from 6 to 12 inches
// in steps small enough that every table and figure meets a page's end in
// some of them.
TEST(Rapport, ShortTablesAndFiguresStayWholeWithTheirHeadings) {
    if (QProcess::execute("pdftotext", {"-v"}) != 0) GTEST_SKIP() << "pdftotext (poppler-utils) saknas";
    Storsta s;
    TempMapp mapp;
    for (const int antal : {3, 20}) {
        SCOPED_TRACE(antal);
        std::vector<double> hojder;
        for (int k = 0; k < antal; ++k) hojder.push_back(1.5 + 3.0 * k);
        const std::vector<HojdResultat> r = BeraknaHojder(s.p, hojder, BerakningsVal{});
        int sidbrott = 0;
        for (double tum = 6.0; tum <= 12.0 + 1e-9; tum += 0.2) {
            SCOPED_TRACE(tum);
            const QString fil = QString::fromStdString((mapp / "sida.pdf").string());
            RapportUnderlag u{s.p, s.bt, "storsta.skv", 1, "1.2.3.4", ','};
            u.hojder = &r;
            ASSERT_TRUE(SkrivRapportPdf(
                u, QPageLayout(QPageSize(QSizeF(8.27, tum), QPageSize::Inch), QPageLayout::Portrait, QMarginsF()),
                fil));
            const QStringList sidor = Sidtexter(fil);
            ASSERT_GE(sidor.size(), 2);
            sidbrott += static_cast<int>(sidor.size()) - 1;
            // The train and the track tables: whole, on one page, their
            // heading once.
            EXPECT_EQ(SidorMedRaderna(sidor, {"Tåg nr:", "Tåglängd (m/dygn)", "Maximal tåglängd (m)",
                                               "Hastighet (km/h)", "Tågtyp", "Nationalitet", "Spår"})
                          .size(),
                      1);
            EXPECT_EQ(SidorMedRaderna(sidor, {"Spår", "Totalt ekvivalentnivå (dBA)", "Totalt maxnivå (dBA)",
                                               "Delsträcka för maxnivå (tågmitt)", "Tågposition för maxnivå (tågmitt)"})
                          .size(),
                      1);
            const QString alla = sidor.join('\n');
            EXPECT_EQ(alla.count("Tåg nr:"), 1);
            EXPECT_EQ(alla.count("Delsträcka för maxnivå (tågmitt)"), 1);
            // The plot's heading stands on the plot's page, and only there.
            QList<int> rubrik, axel;
            for (int i = 0; i < sidor.size(); ++i) {
                if (sidor[i].contains("Nivå per mottagarhöjd")) rubrik << i;
                if (sidor[i].contains("Nivå (dBA)")) axel << i;
            }
            EXPECT_EQ(rubrik.size(), 1);
            EXPECT_EQ(rubrik, axel);
            // Three heights: their table whole, on one page.
            if (antal == 3) {
                QStringList tabell = {"Mottagarhöjd (m)"};
                for (double h : hojder) tabell << QString::fromStdString(HojdText(h, ',')) + " ";
                EXPECT_EQ(SidorMedRaderna(sidor, tabell).size(), 1);
            }
            // A cross-section's title on its figure's page.
            for (const QString& sida : sidor)
                EXPECT_EQ(sida.count("Tvärsektion delsträcka"), sida.count("Avstånd från spårmitt (m)"));
        }
        EXPECT_GT(sidbrott, 40);
    }
}

// The plot stands on the numbers of the table beside it: the whole decibels
// shown, rounded as the table rounds them (halves to even), so that levels
// the table shows alike are drawn alike.
TEST(Hojddiagram, PlotsTheWholeDecibelsTheTableShows) {
    auto korning = [](double hojd, float ekv, float max) {
        HojdResultat h;
        h.hojd = hojd;
        h.bt.ResEkv = ekv;
        h.bt.ResMax = max;
        h.u.status = BerakningsUtfall::Status::Klar;
        h.u.visaResultat = true;
        return h;
    };
    const std::vector<HojdResultat> r = {korning(1.5, 55, 61.5f), korning(4.5, 54, 62.5f), korning(7.5, 53, 60.49f),
                                         korning(10.5, 52.5f, 59.51f)};
    const std::vector<DiagramPunkt> punkter = DiagramPunkter(r);
    const NivaPerHojd t = NivaPerHojdTabell(r, false, false, false);
    ASSERT_EQ(punkter.size(), t.rader.size());
    for (std::size_t i = 0; i < punkter.size(); ++i) {
        EXPECT_EQ(punkter[i].hojd, t.rader[i].hojd);
        EXPECT_EQ(QString::number(punkter[i].ekv), QString::fromStdString(t.rader[i].varden[0])) << i;
        EXPECT_EQ(QString::number(punkter[i].max), QString::fromStdString(t.rader[i].varden[1])) << i;
    }

    auto bild = [](const std::vector<HojdResultat>& k) {
        QImage b(500, 360, QImage::Format_RGB32);
        b.fill(Qt::white);
        QPainter m(&b);
        m.setFont(QFont(RapportTypsnitt(), 9));
        RitaHojdDiagram(m, QRectF(0, 0, 500, 360), DiagramPunkter(k), ',');
        return b;
    };
    // 61.5 and 62.0 are both shown as 62; 61.0 is not.
    const QImage a = bild({korning(1.5, 55, 61.5f), korning(4.5, 54, 60)});
    EXPECT_EQ(a, bild({korning(1.5, 55, 62.0f), korning(4.5, 54, 60)}));
    EXPECT_NE(a, bild({korning(1.5, 55, 61.0f), korning(4.5, 54, 60)}));
}

}  // namespace
