// The report layout: the cell grid's index check and feed, a report longer
// than its paper going on onto further pages from the top margin, with
// nothing set past the bottom margin, and what is never split across pages;
// the height plot drawn from the table's numbers; the report of a study.
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/Projektfil.h"
#include "core/Utredning.h"
#include "engine/Berakning.h"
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
    void Berakna() {
        UtredningsVal val;
        val.segmentLangd = 2;
        ASSERT_TRUE(BeraknaSammanstallning(u, val, t));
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
