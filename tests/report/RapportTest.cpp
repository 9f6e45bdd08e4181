// The report layout: the cell grid's index check and feed, a report longer
// than its paper going on onto further pages from the top margin, with
// nothing set past the bottom margin, and what is never split across pages;
// the height plot drawn from the table's numbers; the report of a study; the
// verdict against guideline values in both.
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "core/Projektfil.h"
#include "core/Riktvarden.h"
#include "core/Utredning.h"
#include "engine/Bedomning.h"
#include "engine/Berakning.h"
#include "engine/Helberakning.h"
#include "engine/Hojder.h"
#include "engine/Utredningsberakning.h"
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

namespace {

// ---- The report of a study ---------------------------------------------------

ProjektRec Exempel(const char* namn) {
    ProjektRec p{};
    StartVarden(p, "2026-01-01 00:00:00");
    EXPECT_EQ(LasProjekt(std::filesystem::path(SKENBRUS_EXAMPLES) / namn, p).status, LasResultat::Status::Ok);
    return p;
}

// A study with its summary and each point's calculation, as the program
// hands them to the report.
struct Studie {
    Utredning u;
    Sammanstallning t;
    std::vector<Helberakning> punkter;
    const Riktvarden* riktvarden = nullptr;  // the summary's verdict columns
    void Berakna() {
        UtredningsVal val;
        val.segmentLangd = 2;
        ASSERT_TRUE(BeraknaSammanstallning(u, val, t, riktvarden));
        ASSERT_TRUE(BeraknaPunktrapporter(u, val, punkter));
    }
};

Scenario Prognos(const char* namn = "Prognos 2040") {
    Scenario s{namn, nlohmann::ordered_json::object()};
    s.andringar["TagLangd"] = {1200, 800};
    s.andringar["Hastighet"] = {160, 120, 80};
    return s;
}

// Two points, the first at three heights, the second (indoor and facade
// options) at its own; today and a forecast.
Studie TvaPunkter() {
    Studie s;
    s.u.namn = "Kv Spårvakten 3";
    s.u.scenarier = {{"Nuläge", nlohmann::ordered_json::object()}, Prognos()};
    s.u.punkter = {{"Hus A, fasad mot spåret", {1.5, 4.5, 7.5}, Exempel("enkel.skv")},
                   {"Hus B, fasad mot spåret", {}, Exempel("dubbelspar.skv")}};
    s.Berakna();
    return s;
}

// The lines of a page as words joined by one blank, empty lines left out.
QStringList Rader(const QString& sida) {
    QStringList r;
    for (const QString& l : sida.split('\n')) {
        const QString t = l.simplified();
        if (!t.isEmpty()) r << t;
    }
    return r;
}

QString Pdf(const TempMapp& mapp, const char* namn) { return QString::fromStdString((mapp / namn).string()); }

// Every page carries "Sida i av n" once, i its place and n the page count.
void NumreradeSidor(const QStringList& sidor) {
    const int n = static_cast<int>(sidor.size());
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(sidor[i].count(QString("Sida %1 av %2").arg(i + 1).arg(n)), 1) << "sida " << i + 1;
        EXPECT_EQ(sidor[i].count("Sida "), 1) << "sida " << i + 1;
    }
}

// The summary section first, then each point's report from a new page under
// its title, exactly as the report of its project alone reads (title and
// footers aside); the pages numbered through.
TEST(Utredningsrapport, SummaryThenEachPointUnderItsTitleNumberedThrough) {
    if (QProcess::execute("pdftotext", {"-v"}) != 0) GTEST_SKIP() << "pdftotext (poppler-utils) saknas";
    const Studie s = TvaPunkter();
    ASSERT_TRUE(s.punkter[0].harResultat() && s.punkter[1].harResultat());
    ASSERT_EQ(s.punkter[0].hojder.size(), 4u);  // the list and the own height
    TempMapp mapp;

    // A3: each point's report on one page, as its project's alone.
    const QString fil = Pdf(mapp, "utredning.pdf");
    int sidor = 0;
    {
        QPdfWriter pdf(fil);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A3), QPageLayout::Portrait, QMarginsF()));
        pdf.setResolution(600);
        QPainter m(&pdf);
        UtredningsrapportUnderlag u{s.u, s.t, s.punkter, "/data/spårvakten.skvu", "1.2.3.4", ','};
        u.tvarsektioner = false;
        sidor = RitaUtredningsrapport(m, pdf, u);
    }
    const QStringList sida = Sidtexter(fil);
    ASSERT_EQ(sida.size(), sidor);
    EXPECT_EQ(sidor, 3);
    NumreradeSidor(sida);
    for (const QString& t : sida) EXPECT_TRUE(t.contains("spårvakten.skvu, beräknad ")) << t.toStdString();

    const QStringList forsta = Rader(sida[0]);
    SCOPED_TRACE(sida[0].toStdString());
    EXPECT_EQ(forsta.value(0), "Sammanställning");
    EXPECT_TRUE(forsta.contains("Utredning: Kv Spårvakten 3"));
    EXPECT_TRUE(forsta.contains("Scenarier"));
    EXPECT_TRUE(forsta.contains("Nuläge Inga ändringar (punkternas egna tågdata)."));
    EXPECT_TRUE(forsta.contains("Prognos 2040 Tåglängd (m/dygn) 1 200, 800; Hastighet (km/h) 160, 120, 80"));
    // The scenarios over their columns, then the headings of the columns
    // (their last lines level).
    const qsizetype grupper = forsta.indexOf("Nuläge Prognos 2040");
    ASSERT_GE(grupper, 0);
    EXPECT_EQ(forsta.value(grupper + 1), "Mottagarhöjd Ekv. Max. Ekv. Max. Ekv. Max. Ekv. Max.");
    EXPECT_EQ(forsta.value(grupper + 2),
              "Punkt (m) Ekv. Max. inne inne fasad fasad Ekv. Max. inne inne fasad fasad Anmärkning");
    // Each row: the point's name on its first, the height and the values.
    ASSERT_EQ(s.t.rader.size(), 4u);
    for (std::size_t r = 0; r < s.t.rader.size(); ++r) {
        const std::vector<std::string> c = s.t.celler(r, ',');
        QStringList rad;
        for (std::size_t k = r == 0 || r == 3 ? 0 : 1; k < c.size(); ++k)
            if (!c[k].empty()) rad << QString::fromStdString(c[k]);
        EXPECT_EQ(forsta.value(grupper + 3 + static_cast<qsizetype>(r)).toStdString(), rad.join(' ').toStdString());
    }

    // The points: each on its own page under its title, read as its
    // project's report alone.
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const QStringList punkt = Rader(sida[static_cast<qsizetype>(i) + 1]);
        EXPECT_EQ(punkt.value(0), QString::fromStdString("Punkt " + std::to_string(i + 1) + ": " + s.u.punkter[i].namn));
        EXPECT_EQ(punkt.value(1), "Scenario: Nuläge");

        const Helberakning& k = s.punkter[i];
        RapportUnderlag ensam{k.projekt, k.bt, "/data/spårvakten.skvu", k.segmentLangd, "1.2.3.4", ','};
        ensam.rader = k.rader;
        if (!k.hojder.empty()) ensam.hojder = &k.hojder;
        ensam.tvarsektioner = false;
        ensam.papper = QPageSize::A3;
        const QString enFil = Pdf(mapp, "ensam.pdf");
        ASSERT_TRUE(SkrivRapportPdf(ensam, enFil));
        const QStringList en = Sidtexter(enFil);
        ASSERT_EQ(en.size(), 1);
        QStringList vantat = Rader(en[0]);
        vantat.removeLast();  // the footer
        EXPECT_EQ(punkt.mid(2, punkt.size() - 3), vantat);
        EXPECT_EQ(punkt.count("Nivå per mottagarhöjd"), i == 0 ? 1 : 0);
    }
}

// Word boxes of a page from pdftotext -bbox.
struct Ord {
    double x0, y0, x1, y1;
    QString text;
};
QList<QList<Ord>> OrdPerSida(const QString& pdf) {
    QProcess text;
    text.start("pdftotext", {"-bbox", pdf, "-"});
    EXPECT_TRUE(text.waitForFinished());
    const QString html = QString::fromUtf8(text.readAllStandardOutput());
    QList<QList<Ord>> sidor;
    const QRegularExpression del(R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    for (auto it = del.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith("<page")) {
            sidor.append(QList<Ord>());
            continue;
        }
        if (sidor.isEmpty()) continue;
        sidor.back().append({m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                             m.captured(4).toDouble(), m.captured(5)});
    }
    return sidor;
}

// A summary of many points, four scenarios and a height that cannot be
// calculated, on A4 portrait: more scenarios than one table's width holds go
// on in a second table of the same rows; the rows break over pages, each
// page with rows showing the headings; every row once per table; the reason
// in the last column, broken into lines; nothing beyond the margins and no
// two words on top of one another.
TEST(Utredningsrapport, LongSummaryBreaksOverPagesWithItsHeadingsAndStaysWithinThePage) {
    if (QProcess::execute("pdftotext", {"-v"}) != 0) GTEST_SKIP() << "pdftotext (poppler-utils) saknas";
    Studie s;
    s.u.namn = "Stort kvarter";
    s.u.scenarier = {{"Nuläge", nlohmann::ordered_json::object()}, Prognos("Prognos 2030"), Prognos("Prognos 2040"),
                     Prognos("Prognos 2050")};
    const ProjektRec enkel = Exempel("enkel.skv"), dubbel = Exempel("dubbelspar.skv");
    const int antal = 16;
    for (int i = 0; i < antal; ++i)
        s.u.punkter.push_back({"Hus " + std::to_string(i + 1) + ", fasad mot spåret", {1.5, 4.5, 7.5, 10.5},
                               i % 2 ? dubbel : enkel});
    s.u.punkter[5].hojder.push_back(5000);
    s.Berakna();
    ASSERT_EQ(s.t.rader.size(), static_cast<std::size_t>(4 * antal + 1));
    ASSERT_FALSE(s.t.anmarkning(4 * 5 + 4).empty());

    TempMapp mapp;
    // A4, and A5 where the names are broken into lines.
    for (const QPageSize::PageSizeId papper : {QPageSize::A4, QPageSize::A5}) {
        SCOPED_TRACE(papper == QPageSize::A4 ? "A4" : "A5");
        const QString fil = Pdf(mapp, "lang.pdf");
        UtredningsrapportUnderlag u{s.u, s.t, s.punkter, "lang.skvu", "1.2.3.4", ','};
        u.tvarsektioner = false;
        u.papper = papper;
        ASSERT_TRUE(SkrivUtredningsrapportPdf(u, fil));
        const QStringList sidor = Sidtexter(fil);
        NumreradeSidor(sidor);

        // The summary's pages: those before the first point's title.
        int sammanstallning = 0;
        while (sammanstallning < sidor.size() && !Rader(sidor[sammanstallning]).value(0).startsWith("Punkt 1: "))
            ++sammanstallning;
        ASSERT_LT(sammanstallning, sidor.size());
        EXPECT_GE(sammanstallning, 3);
        EXPECT_GE(sidor.size(), sammanstallning + antal * 2);  // each point's report and its heights

        // A row: the point's name on its first and on the first of a page, the
        // height, the values.
        const QRegularExpression rad(R"(^(.* )?(1|4|7|10)[.,]5( \d+)+$)");
        int rader = 0;
        QStringList tabeller;
        for (int i = 0; i < sammanstallning; ++i) {
            SCOPED_TRACE(sidor[i].toStdString());
            const QStringList r = Rader(sidor[i]);
            qsizetype rubrik = -1, forsta = -1;
            for (qsizetype k = 0; k < r.size(); ++k) {
                if (r[k].startsWith("Punkt (m) Ekv. Max.")) {
                    // The headings: the scenario over its columns, then the
                    // columns' own, on two lines.
                    if (rubrik < 0) rubrik = k;
                    EXPECT_TRUE(r.value(k - 1).startsWith("Mottagarhöjd Ekv. Max.")) << r.value(k - 1).toStdString();
                    if (tabeller.isEmpty() || tabeller.back() != r.value(k - 2)) tabeller << r.value(k - 2);
                }
                // A name broken into lines runs down beside the point's rows.
                EXPECT_FALSE(r[k] == "spåret" || r[k] == "mot spåret" || r[k] == "fasad mot spåret") << k;
                if (!rad.match(r[k]).hasMatch()) continue;
                ++rader;
                if (forsta < 0) {
                    forsta = k;
                    EXPECT_TRUE(r[k].startsWith("Hus ")) << r[k].toStdString();
                }
            }
            // The page's rows are under the headings.
            if (forsta >= 0) {
                EXPECT_TRUE(rubrik >= 0 && rubrik < forsta);
            }
        }
        // More scenarios than the page's width holds: the tables one after
        // the other, each scenario in one; every row of a calculated height in
        // each.
        EXPECT_GE(tabeller.size(), 2);
        EXPECT_EQ(tabeller.join(' '), "Nuläge Prognos 2030 Prognos 2040 Prognos 2050");
        EXPECT_EQ(rader, static_cast<int>(tabeller.size()) * 4 * antal);
        const QString alla = sidor.mid(0, sammanstallning).join('\n');
        // The reason of each scenario, in the table of the scenario.
        EXPECT_EQ(alla.count("Mottagarens"), 4);

        // Within the margins, nothing on top of anything else.
        const QList<QList<Ord>> ord = OrdPerSida(fil);
        ASSERT_EQ(ord.size(), sidor.size());
        const QSizeF punkter = QPageSize(papper).size(QPageSize::Point);
        const double bredd = punkter.width(), hojd = punkter.height(), marg = 36.0, topp = 18.0;
        for (int i = 0; i < sammanstallning; ++i) {
            const QList<Ord>& o = ord[i];
            EXPECT_GT(o.size(), 100);
            for (qsizetype a = 0; a < o.size(); ++a) {
                EXPECT_GE(o[a].x0, marg - 0.5) << o[a].text.toStdString();
                EXPECT_LE(o[a].x1, bredd - marg + 0.5) << o[a].text.toStdString();
                EXPECT_GE(o[a].y0, topp - 0.5) << o[a].text.toStdString();
                EXPECT_LE(o[a].y1, hojd - topp + 0.5) << o[a].text.toStdString();
                for (qsizetype b = a + 1; b < o.size(); ++b) {
                    const double dx = std::min(o[a].x1, o[b].x1) - std::max(o[a].x0, o[b].x0);
                    const double dy = std::min(o[a].y1, o[b].y1) - std::max(o[a].y0, o[b].y0);
                    EXPECT_FALSE(dx > 0.5 && dy > 1.0)
                        << "sida " << i + 1 << ": " << o[a].text.toStdString() << " / " << o[b].text.toStdString();
                }
            }
        }
    }
}

// A point whose calculation was refused: its title, the header, its project
// and why, and none of a result's sections; the study's other point as
// always.
TEST(Utredningsrapport, APointWithoutResultsSaysWhy) {
    if (QProcess::execute("pdftotext", {"-v"}) != 0) GTEST_SKIP() << "pdftotext (poppler-utils) saknas";
    Studie s = TvaPunkter();
    Helberakning vagrad;
    vagrad.projekt = s.punkter[1].projekt;
    vagrad.status = Helberakning::Status::Vagrad;
    vagrad.vagran = Vagran{MeddelandeTyp::Fel, "Tvärsnittet bör räknas som skärmfall.", std::nullopt};
    s.punkter[1] = vagrad;
    TempMapp mapp;
    const QString fil = Pdf(mapp, "vagrad.pdf");
    UtredningsrapportUnderlag u{s.u, s.t, s.punkter, {}, "1.2.3.4", ','};
    u.tvarsektioner = false;
    ASSERT_TRUE(SkrivUtredningsrapportPdf(u, fil));
    const QStringList sidor = Sidtexter(fil);
    NumreradeSidor(sidor);
    const QStringList sista = Rader(sidor.back());
    EXPECT_EQ(sista.value(0), "Punkt 2: Hus B, fasad mot spåret");
    EXPECT_TRUE(sista.contains("Objekt: Exempel: två spår"));
    EXPECT_TRUE(sista.contains("Inga resultat: Tvärsnittet bör räknas som skärmfall."));
    EXPECT_FALSE(sidor.back().contains("RESULTAT"));
    EXPECT_FALSE(sidor.back().contains("Tåg nr:"));
    // Without a file: the footer says so.
    EXPECT_TRUE(sidor.front().contains("Ej sparad utredning, beräknad "));
    EXPECT_EQ(sidor.join('\n').count("RESULTAT"), 1);
}

}  // namespace

namespace {

// ---- The verdict against guideline values ------------------------------------

// The report's inputs for a calculation, as the program hands them over.
RapportUnderlag Underlag(const Helberakning& k, const char* fil = "enkel.skv") {
    RapportUnderlag u{k.projekt, k.bt, fil, k.segmentLangd, "1.2.3.4", ','};
    u.rader = k.rader;
    if (!k.hojder.empty()) u.hojder = &k.hojder;
    u.tvarsektioner = false;
    return u;
}

Helberakning Enkel(const std::vector<double>& hojder) {
    HelberakningsVal val;
    val.hojder = hojder;
    return KorProjekt(Exempel("enkel.skv"), val);
}

// What the verdict tables show of the set's row rad, the lines of every
// table that carry it after its name and limit, joined: "58 dBA uppfyllt
// 59 dBA överskrids med 4 dB ..."; empty when no line carries it.
QString RadensCeller(const QStringList& rader, const Riktvardesrad& rad) {
    const QString borjan = QString::fromStdString(RadNamn(rad)) + " " + QString::number(rad.grans) + " ";
    const QRegularExpression cell("^(\\d+ dBA|ej bedömd)");
    QStringList delar;
    for (const QString& r : rader)
        if (r.startsWith(borjan) && cell.match(r.mid(borjan.size())).hasMatch()) delar << r.mid(borjan.size());
    return delar.join(' ');
}
// The same from the verdicts, height by height.
QString Vantat(const std::vector<Bedomning>& b, std::size_t i) {
    QStringList d;
    for (const Bedomning& h : b) {
        const Bedomningsrad& br = h.rader.at(i);
        d << (br.niva ? QString("%1 dBA ").arg(*br.niva) + QString::fromStdString(br.Text()) : QString("ej bedömd"));
    }
    return d.join(' ');
}

// Pixels of the exceedances' red on the pages of pdf (only on page sida
// when given), drawn small; -1 without pdftoppm.
int RodaPunkter(const QString& pdf, const TempMapp& mapp, int sida = 0) {
    const QString prefix = QString::fromStdString((mapp / "sida").string());
    QStringList arg = {"-r", "40", "-png"};
    if (sida > 0) arg << "-f" << QString::number(sida) << "-l" << QString::number(sida);
    if (QProcess::execute("pdftoppm", arg << pdf << prefix) != 0) return -1;
    int roda = 0;
    for (const auto& f : std::filesystem::directory_iterator(mapp.sokvag())) {
        if (f.path().extension() != ".png") continue;
        const QImage bild = QImage(QString::fromStdString(f.path().string())).convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < bild.height(); ++y)
            for (int x = 0; x < bild.width(); ++x) {
                const QColor c = bild.pixelColor(x, y);
                roda += c.red() > 140 && c.green() < 110 && c.blue() < 110 ? 1 : 0;
            }
        std::filesystem::remove(f.path());
    }
    return roda;
}

// Every word on the pages of a report on paper of that size (points) within
// the margins; the words of a page that sett keeps clear of one another.
void InomMarginalerna(const QList<QList<Ord>>& ord, const QSizeF& storlek,
                      const std::function<bool(int sida, const Ord&)>& sett) {
    for (int s = 0; s < ord.size(); ++s) {
        QList<Ord> granskade;
        for (const Ord& o : ord[s]) {
            EXPECT_GE(o.x0, 36.0 - 0.5) << "sida " << s + 1 << ": " << o.text.toStdString();
            EXPECT_LE(o.x1, storlek.width() - 36.0 + 0.5) << "sida " << s + 1 << ": " << o.text.toStdString();
            EXPECT_GE(o.y0, 18.0 - 0.5) << "sida " << s + 1 << ": " << o.text.toStdString();
            EXPECT_LE(o.y1, storlek.height() - 18.0 + 0.5) << "sida " << s + 1 << ": " << o.text.toStdString();
            if (sett(s, o)) granskade << o;
        }
        for (qsizetype a = 0; a < granskade.size(); ++a)
            for (qsizetype c = a + 1; c < granskade.size(); ++c) {
                const Ord &p = granskade[a], &q = granskade[c];
                const double dx = std::min(p.x1, q.x1) - std::max(p.x0, q.x0);
                const double dy = std::min(p.y1, q.y1) - std::max(p.y0, q.y0);
                EXPECT_FALSE(dx > 0.5 && dy > 1.0)
                    << "sida " << s + 1 << ": " << p.text.toStdString() << " / " << q.text.toStdString();
            }
    }
}

// The section of one project at its own height and at a list of heights
// (one of which cannot be calculated): each row's level and verdict at each
// height as the verdict of the calculation gives them, exceedances in red,
// the window requirement per height (once for one height), why a height is
// not judged, the set's conditions; after the results and the levels per
// height. None of it without a set, and nothing red where every row is met.
TEST(Bedomningsavsnitt, EachHeightsVerdictTheWindowRequirementAndTheConditions) {
    if (QProcess::execute("pdftotext", {"-v"}) != 0) GTEST_SKIP() << "pdftotext (poppler-utils) saknas";
    const Riktvarden& infra = *InbyggdRiktvarden("infrastruktur");
    TempMapp mapp;
    const QString fil = Pdf(mapp, "bedomning.pdf");
    for (const std::vector<double>& hojder : {std::vector<double>{}, std::vector<double>{1.5, 4.5, 7.5, 5000}}) {
        SCOPED_TRACE(hojder.size());
        const Helberakning k = Enkel(hojder);
        ASSERT_TRUE(k.harResultat());
        const std::vector<Bedomning> b = BedomBerakning(infra, k);
        ASSERT_EQ(b.size(), hojder.empty() ? 1u : 5u);
        const bool flera = b.size() > 1;

        RapportUnderlag u = Underlag(k);
        ASSERT_TRUE(SkrivRapportPdf(u, fil));
        const QString utan = Rader(Sidtexter(fil).join('\n')).join(' ');
        for (const char* t : {"Bedömning mot riktvärden", "Riktvärde", "Krav på fönstrets", "överskrids", "uppfyllt"})
            EXPECT_FALSE(utan.contains(QString::fromUtf8(t))) << t;
        // The plot of the levels per height has its own red.
        const int rott = RodaPunkter(fil, mapp);
        ASSERT_GE(rott, 0) << "pdftoppm";

        u.riktvarden = infra;
        ASSERT_TRUE(SkrivRapportPdf(u, fil));
        const QStringList sidor = Sidtexter(fil);
        NumreradeSidor(sidor);
        const QStringList rader = Rader(sidor.join('\n'));
        const QString allt = rader.join(' ');
        EXPECT_EQ(allt.count("Bedömning mot riktvärden"), 1);
        EXPECT_TRUE(rader.contains(QString::fromStdString(infra.titel)));
        EXPECT_TRUE(allt.contains(QString::fromStdString(infra.kalla)));
        // After the results, the tables and the levels per height.
        const qsizetype avsnitt = rader.indexOf("Bedömning mot riktvärden");
        const qsizetype spar = rader.indexOf(QRegularExpression("Tågposition för maxnivå.*"));
        ASSERT_GE(spar, 0);
        EXPECT_GT(avsnitt, spar);
        const qsizetype hojdAvsnitt = rader.indexOf("Nivå per mottagarhöjd");
        EXPECT_EQ(hojdAvsnitt >= 0, flera);
        EXPECT_GT(avsnitt, hojdAvsnitt);
        // The heights over their columns, the project's own marked.
        EXPECT_TRUE(allt.contains(flera ? "Mottagarhöjd 2,0 m *" : "Mottagarhöjd 2,0 m")) << allt.toStdString();
        EXPECT_GE(rader.indexOf(QRegularExpression("Riktvärde Gräns \\(dBA\\) Nivå Bedömning.*")), 0);
        for (std::size_t i = 0; i < infra.rader.size(); ++i)
            EXPECT_EQ(RadensCeller(rader, infra.rader[i]).toStdString(), Vantat(b, i).toStdString()) << i;
        // At the own height 58 dBA free field and 88 dBA maximum: the
        // window must take 42 dB for the indoor maximum.
        const QString krav = "Krav på fönstrets ljudreduktion: Rw ≥ 42 dB (styrs av Max. inomhus 45 dBA). "
                             "Fönstrens Rw 29 dB räcker inte.";
        EXPECT_TRUE(allt.contains(flera ? "Mottagarhöjd 2,0 m: " + krav : krav)) << allt.toStdString();
        EXPECT_EQ(allt.count("Krav på fönstrets ljudreduktion"), static_cast<qsizetype>(b.size()) - (flera ? 1 : 0));
        for (const Bedomning& h : b) {
            const QString namn = "Mottagarhöjd " + QString::fromStdString(HojdText(h.hojd, ',')) + " m: ";
            const QString rad = h.beraknad ? QString::fromStdString(h.fonster.Text() + ". " + h.fonster.ProjektetsText())
                                           : "Ej bedömd: " + QString::fromStdString(h.fel);
            EXPECT_EQ(allt.count(flera ? namn + rad : rad), 1) << rad.toStdString();
        }
        for (const std::string& v : infra.villkor) EXPECT_TRUE(allt.contains(QString::fromStdString(v))) << v;
        EXPECT_GT(RodaPunkter(fil, mapp), rott);

        // Every row met: the section, and nothing in red.
        Riktvarden hogt{"Högt", {}, {}, infra.rader, {}, false};
        for (Riktvardesrad& r : hogt.rader) r.grans = 150;
        u.riktvarden = hogt;
        ASSERT_TRUE(SkrivRapportPdf(u, fil));
        const QString met = Rader(Sidtexter(fil).join('\n')).join(' ');
        EXPECT_TRUE(met.contains("Bedömning mot riktvärden Högt")) << met.toStdString();
        EXPECT_FALSE(met.contains("överskrids"));
        EXPECT_EQ(RodaPunkter(fil, mapp), rott);
    }
}

// A short set stays whole with its heading, the window requirement and the
// conditions, on pages of every height from 6 to 12 inches in steps small
// enough that the section meets a page's end in some of them.
TEST(Bedomningsavsnitt, ShortSetStaysWholeOnOnePage) {
    if (QProcess::execute("pdftotext", {"-v"}) != 0) GTEST_SKIP() << "pdftotext (poppler-utils) saknas";
    const Riktvarden& infra = *InbyggdRiktvarden("infrastruktur");
    const Helberakning k = Enkel({1.5, 4.5});
    ASSERT_TRUE(k.harResultat());
    TempMapp mapp;
    const QString fil = Pdf(mapp, "kort.pdf");
    int sidbrott = 0;
    for (double tum = 6.0; tum <= 12.0 + 1e-9; tum += 0.2) {
        SCOPED_TRACE(tum);
        RapportUnderlag u = Underlag(k);
        u.riktvarden = infra;
        ASSERT_TRUE(SkrivRapportPdf(
            u, QPageLayout(QPageSize(QSizeF(8.27, tum), QPageSize::Inch), QPageLayout::Portrait, QMarginsF()), fil));
        const QStringList sidor = Sidtexter(fil);
        sidbrott += static_cast<int>(sidor.size()) - 1;
        QList<int> sida;
        for (int s = 0; s < sidor.size(); ++s)
            if (sidor[s].contains("Bedömning mot riktvärden")) sida << s;
        ASSERT_EQ(sida.size(), 1);
        const QStringList r = Rader(sidor[sida[0]]);
        for (const Riktvardesrad& rad : infra.rader)
            EXPECT_FALSE(RadensCeller(r, rad).isEmpty()) << RadText(rad);
        const QString text = r.join(' ');
        EXPECT_EQ(text.count("Krav på fönstrets ljudreduktion"), 3);
        for (const std::string& v : infra.villkor) EXPECT_TRUE(text.contains(QString::fromStdString(v))) << v;
    }
    EXPECT_GT(sidbrott, 20);
}

// A set of forty rows of one's own at four heights, on every paper the
// report offers: the table goes on over pages with its headings again at
// the top of each, more heights than the width holds go on in a further
// table of the same rows, and every word stays within the margins.
TEST(Bedomningsavsnitt, LongSetBreaksOverPagesWithItsHeadingsOnEveryPaper) {
    if (QProcess::execute("pdftotext", {"-v"}) != 0) GTEST_SKIP() << "pdftotext (poppler-utils) saknas";
    Riktvarden egen{"Egna fyrtio", {}, {}, {}, {}, false};
    for (int i = 0; i < 40; ++i)
        egen.rader.push_back({static_cast<Plats>(i % 3), static_cast<Storhet>(i / 3 % 2), 40 + i});
    const Helberakning k = Enkel({1.5, 4.5, 7.5});
    ASSERT_TRUE(k.harResultat());
    const std::vector<Bedomning> b = BedomBerakning(egen, k);
    TempMapp mapp;
    const QString fil = Pdf(mapp, "lang.pdf");
    const struct {
        QPageSize::PageSizeId papper;
        QPageLayout::Orientation riktning;
    } fall[] = {{QPageSize::A4, QPageLayout::Portrait},   {QPageSize::A4, QPageLayout::Landscape},
                {QPageSize::A5, QPageLayout::Portrait},   {QPageSize::A5, QPageLayout::Landscape},
                {QPageSize::A3, QPageLayout::Landscape},  {QPageSize::Letter, QPageLayout::Portrait}};
    int medRader = 0;  // pages with rows, on all papers
    for (const auto& f : fall) {
        SCOPED_TRACE(PapperNamn(f.papper).toStdString() + (f.riktning == QPageLayout::Landscape ? " liggande" : ""));
        RapportUnderlag u = Underlag(k);
        u.riktvarden = egen;
        u.papper = f.papper;
        u.riktning = f.riktning;
        ASSERT_TRUE(SkrivRapportPdf(u, fil));
        const QStringList sidor = Sidtexter(fil);
        NumreradeSidor(sidor);

        // Each row's level and verdict at every height once, across the tables.
        const QStringList alla = Rader(sidor.join('\n'));
        for (std::size_t i = 0; i < egen.rader.size(); ++i)
            EXPECT_EQ(RadensCeller(alla, egen.rader[i]).toStdString(), Vantat(b, i).toStdString()) << i;

        // The pages with rows: the column headings above the first of them.
        int avsnitt = -1;
        for (int s = 0; s < sidor.size(); ++s) {
            if (avsnitt < 0 && sidor[s].contains("Bedömning mot riktvärden")) avsnitt = s;
            const QStringList r = Rader(sidor[s]);
            qsizetype rubrik = -1, forsta = -1;
            for (qsizetype i = 0; i < r.size(); ++i) {
                if (rubrik < 0 && r[i].startsWith("Riktvärde Gräns (dBA) Nivå Bedömning")) rubrik = i;
                const bool rad = std::any_of(egen.rader.begin(), egen.rader.end(), [&](const Riktvardesrad& rr) {
                    return r[i].startsWith(QString::fromStdString(RadText(rr)).remove(" dBA") + " ");
                });
                if (rad && forsta < 0) forsta = i;
            }
            // The section's heading never stands without rows under it.
            EXPECT_TRUE(forsta >= 0 || s != avsnitt) << "sida " << s + 1;
            if (forsta < 0) continue;
            ++medRader;
            EXPECT_TRUE(rubrik >= 0 && rubrik < forsta) << "sida " << s + 1 << "\n" << sidor[s].toStdString();
            // The heights over the columns, just above them.
            EXPECT_TRUE(r.value(rubrik - 1).startsWith("Mottagarhöjd ")) << r.value(rubrik - 1).toStdString();
        }
        ASSERT_GE(avsnitt, 0);

        // Within the margins, and no two words of the section on top of one
        // another.
        const QList<QList<Ord>> ord = OrdPerSida(fil);
        ASSERT_EQ(ord.size(), sidor.size());
        const auto rubrik = std::find_if(ord[avsnitt].begin(), ord[avsnitt].end(),
                                         [](const Ord& w) { return w.text == "riktvärden"; });
        ASSERT_NE(rubrik, ord[avsnitt].end());
        const double y = rubrik->y0 - 1;
        InomMarginalerna(ord, RapportSidlayout(u).fullRectPoints().size(),
                         [&](int s, const Ord& w) { return s > avsnitt || (s == avsnitt && w.y0 >= y); });
    }
    // Most papers need more than one page for the rows.
    EXPECT_GE(medRader, static_cast<int>(std::size(fall)) + 4);
}

// The report of a study judged against a set: the set named under the
// summary's title, a verdict column after each scenario's values with the
// summary's verdicts, and each point's report with its section, exactly as
// its project's report alone with the same set.
TEST(Utredningsrapport, VerdictColumnPerScenarioAndEachPointsSection) {
    if (QProcess::execute("pdftotext", {"-v"}) != 0) GTEST_SKIP() << "pdftotext (poppler-utils) saknas";
    const Riktvarden& infra = *InbyggdRiktvarden("infrastruktur");
    Studie s;
    s.riktvarden = &infra;
    s.u.namn = "Kv Spårvakten 3";
    s.u.scenarier = {{"Nuläge", nlohmann::ordered_json::object()}, Prognos()};
    s.u.punkter = {{"Hus A, fasad mot spåret", {1.5, 4.5, 7.5}, Exempel("enkel.skv")},
                   {"Hus B, fasad mot spåret", {}, Exempel("dubbelspar.skv")}};
    s.Berakna();
    ASSERT_EQ(s.t.riktvarden, infra.titel);
    TempMapp mapp;
    const QString fil = Pdf(mapp, "utredning.pdf");
    UtredningsrapportUnderlag u{s.u, s.t, s.punkter, "/data/spårvakten.skvu", "1.2.3.4", ','};
    u.tvarsektioner = false;
    u.riktvarden = infra;
    u.papper = QPageSize::A3;
    ASSERT_TRUE(SkrivUtredningsrapportPdf(u, fil));
    const QStringList sida = Sidtexter(fil);
    ASSERT_EQ(sida.size(), 3);
    NumreradeSidor(sida);

    const QStringList forsta = Rader(sida[0]);
    SCOPED_TRACE(sida[0].toStdString());
    EXPECT_EQ(forsta.value(0), "Sammanställning");
    EXPECT_EQ(forsta.value(1), "Bedömning mot riktvärden: " + QString::fromStdString(infra.titel));
    const qsizetype grupper = forsta.indexOf("Nuläge Prognos 2040");
    ASSERT_GE(grupper, 0);
    EXPECT_EQ(forsta.value(grupper + 2), "Punkt (m) Ekv. Max. inne inne fasad fasad Bedömning Ekv. Max. inne inne fasad "
                                         "fasad Bedömning Anmärkning");
    // Each row as the summary's cells, the verdicts among them; some
    // exceeded.
    ASSERT_EQ(s.t.rader.size(), 4u);
    int overskridna = 0;
    for (std::size_t r = 0; r < s.t.rader.size(); ++r) {
        const std::vector<std::string> c = s.t.celler(r, ',');
        QStringList rad;
        for (std::size_t k = r == 0 || r == 3 ? 0 : 1; k < c.size(); ++k)
            if (!c[k].empty()) rad << QString::fromStdString(c[k]);
        EXPECT_EQ(forsta.value(grupper + 3 + static_cast<qsizetype>(r)).toStdString(), rad.join(' ').toStdString());
        for (const std::string& d : s.t.rader[r].bedomning) overskridna += d.starts_with('+') ? 1 : 0;
    }
    EXPECT_GT(overskridna, 0);
    EXPECT_GT(RodaPunkter(fil, mapp, 1), 0);

    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const QStringList punkt = Rader(sida[static_cast<qsizetype>(i) + 1]);
        EXPECT_EQ(punkt.count("Bedömning mot riktvärden"), 1);
        const Helberakning& k = s.punkter[i];
        const std::vector<Bedomning> b = BedomBerakning(infra, k);
        for (std::size_t r = 0; r < infra.rader.size(); ++r)
            EXPECT_EQ(RadensCeller(punkt, infra.rader[r]).toStdString(), Vantat(b, r).toStdString()) << r;
        RapportUnderlag ensam = Underlag(k, "/data/spårvakten.skvu");
        ensam.riktvarden = infra;
        ensam.papper = QPageSize::A3;
        const QString enFil = Pdf(mapp, "ensam.pdf");
        ASSERT_TRUE(SkrivRapportPdf(ensam, enFil));
        const QStringList en = Sidtexter(enFil);
        ASSERT_EQ(en.size(), 1);
        QStringList vantat = Rader(en[0]);
        vantat.removeLast();  // the footer
        EXPECT_EQ(punkt.mid(2, punkt.size() - 3), vantat);
    }

    // On every other paper, and with a height that has no results (a
    // reason in the last column): the summary's verdicts all there, within
    // the margins and clear of one another.
    Studie medFel;
    medFel.riktvarden = &infra;
    medFel.u = s.u;
    medFel.u.punkter[0].hojder.push_back(5000);
    medFel.Berakna();
    ASSERT_FALSE(medFel.t.anmarkning(3).empty());
    const struct {
        QPageSize::PageSizeId papper;
        QPageLayout::Orientation riktning;
    } fall[] = {{QPageSize::A4, QPageLayout::Portrait},
                {QPageSize::A4, QPageLayout::Landscape},
                {QPageSize::A5, QPageLayout::Portrait},
                {QPageSize::A5, QPageLayout::Landscape},
                {QPageSize::Letter, QPageLayout::Portrait}};
    for (const Studie* st : {&s, &medFel}) {
        for (const auto& f : fall) {
            SCOPED_TRACE(PapperNamn(f.papper).toStdString() + (f.riktning == QPageLayout::Landscape ? " liggande" : "") +
                         (st == &medFel ? ", med fel" : ""));
            UtredningsrapportUnderlag u{st->u, st->t, st->punkter, "/data/spårvakten.skvu", "1.2.3.4", ','};
            u.tvarsektioner = false;
            u.riktvarden = infra;
            u.papper = f.papper;
            u.riktning = f.riktning;
            ASSERT_TRUE(SkrivUtredningsrapportPdf(u, fil));
            const QStringList sidor = Sidtexter(fil);
            NumreradeSidor(sidor);
            int sammanstallning = 0;
            while (sammanstallning < sidor.size() && !Rader(sidor[sammanstallning]).value(0).startsWith("Punkt 1: "))
                ++sammanstallning;
            const QString text = Rader(sidor.mid(0, sammanstallning).join('\n')).join(' ');
            int overskridna = 0;
            for (const Sammanstallning::Rad& r : st->t.rader)
                for (const std::string& d : r.bedomning) {
                    EXPECT_TRUE(text.contains(QString::fromStdString(d))) << d;
                    overskridna += d.starts_with('+') ? 1 : 0;
                }
            EXPECT_EQ(text.count(QRegularExpression("\\+\\d+ dB")), overskridna);
            EXPECT_EQ(text.contains("Anmärkning"), st == &medFel || f.papper != QPageSize::A5 ||
                                                        f.riktning == QPageLayout::Landscape);
            InomMarginalerna(OrdPerSida(fil), RapportSidlayout(u).fullRectPoints().size(),
                             [&](int s, const Ord&) { return s < sammanstallning; });
        }
    }
}

}  // namespace
