// The cross-section figure of the report and of "Kopiera bild": painted into
// a PDF and read back with pdftotext, for a flat profile, a profile with an
// effective screen and a curved segment at its end position. The title, the
// calculation line, the ticks of both axes in metres and the titled legend
// must be there, in their places. SKENBRUS_BILDER=folder saves the figures
// as images.
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "core/Projektfil.h"
#include "core/Tal.h"
#include "report/Tvarsektionsbild.h"
#include "support/TempMapp.h"

using namespace skenbrus;
using skenbrus::test::TempMapp;

namespace {

struct Ord {
    double x0, y0, x1, y1;
    QString text;
    double mittX() const { return (x0 + x1) / 2; }
    double mittY() const { return (y0 + y1) / 2; }
};

// A project with one segment whose profile runs flat from the track centre
// to the receiver at distance avst.
ProjektRec Projekt(float avst) {
    ProjektRec p{};
    StartVarden(p, "2026-01-01 00:00:00");
    p.AntalDelstrackor = 1;
    p.Spar[1] = 2;
    p.Ordning[1] = 3;
    p.StrackForm[1] = 0;
    p.VinkelrattAvstand[1] = avst;
    p.VinkelFran[1] = 30;
    p.VinkelTill[1] = 150;
    p.Tvarsektion[1] = 1;
    p.MottagarHojd[1] = 2;
    p.BPAntal[1] = 2;
    p.BPTyp[1][1].satt("SM");
    p.BPTyp[1][2].satt("MT");
    p.BPAvst[1][1] = 0;
    p.BPAvst[1][2] = avst;
    return p;
}

// The figure at one point per figure unit, 10 points in from the corner,
// read back word by word.
std::vector<Ord> Figurord(const ProjektRec& p) {
    TempMapp mapp;
    const QString fil = QString::fromStdString((mapp / "figur.pdf").string());
    const QSizeF storlek = TvarsektionsFigurStorlek();
    {
        QPdfWriter pdf(fil);
        pdf.setResolution(72);
        pdf.setPageLayout(QPageLayout(QPageSize(storlek + QSizeF(20, 20), QPageSize::Point), QPageLayout::Portrait,
                                      QMarginsF()));
        QPainter m(&pdf);
        const auto utdrag = ForberedTvarsektion(p, 1);
        RitaTvarsektionsFigur(m, QRectF(QPointF(10, 10), storlek), utdrag->p, utdrag->m, QFont("Liberation Sans"),
                              ',');
    }
    QProcess text;
    text.start("pdftotext", {"-bbox", fil, "-"});
    EXPECT_TRUE(text.waitForFinished());
    const QString html = QString::fromUtf8(text.readAllStandardOutput());
    const QRegularExpression ord(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    std::vector<Ord> ut;
    for (auto it = ord.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        ut.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                      m.captured(4).toDouble(), m.captured(5)});
    }
    return ut;
}

QString Rad(const std::vector<Ord>& ord, double y) {
    QStringList t;
    for (const Ord& o : ord)
        if (std::abs(o.mittY() - y) < 4) t << o.text;
    return t.join(' ');
}

// Places of the figure (figure units plus the 10-point offset): the drawing's
// grid starts at x 76, y 54; the track centre stands at grid x 50, the
// receiver at 550; heights map so that the lowest ground is at grid y 160.
constexpr double Vanster = 10 + 66, Topp = 10 + 44;

struct Forvantat {
    const char* namn;
    ProjektRec p;
    QString rad2;                  // the calculation line
    std::vector<double> avstand;   // distance ticks, m
    std::vector<double> hojder;    // height ticks, m
    double metrarPerRutor;         // metres per 500 grid units along the distance axis
    double hojdPer100;             // metres per 100 grid units up the height axis
    double markHojd;               // height at grid y 160
};

TEST(Tvarsektionsbild, FigureHasTitleAxesInMetresAndATitledLegend) {
    if (QProcess::execute("pdftotext", {"-v"}) != 0) GTEST_SKIP() << "pdftotext (poppler-utils) saknas";

    std::vector<Forvantat> fall;
    {
        // Flat ground, receiver 2 m up at 100 m: heights 0 to 2 m over 100 units.
        ProjektRec p = Projekt(100);
        fall.push_back({"plan", p, "Rak sträcka, beräkningslinje: Vinkelrätt", {0, 20, 40, 60, 80, 100}, {0, 1, 2, 3},
                        100, 2, 0});
    }
    {
        // A 4 m screen at 20 m on flat ground: the crest stands above the
        // line of sight; heights 0 to 4 m.
        ProjektRec p = Projekt(100);
        p.SkarmTyp[1] = 1;
        p.SkarmAvst[1] = 20;
        p.SkarmKronHojd[1] = 4;
        fall.push_back({"skärm", p, "Rak sträcka, beräkningslinje: Vinkelrätt", {0, 20, 40, 60, 80, 100}, {0, 2, 4, 6},
                        100, 4, 0});
    }
    {
        // Curved, at its end position: 80 m at the start, 120 m at the end;
        // the distance axis reads the end position's metres.
        ProjektRec p = Projekt(80);
        p.StrackForm[1] = 1;
        p.AvstandStart[1] = 80;
        p.AvstandSlut[1] = 120;
        p.Radie[1] = 300;
        p.BerLinje[1] = 4;
        p.BPHojd[1][1] = 10;
        p.BPHojd[1][2] = 11;
        fall.push_back({"krökt, slutposition", p, "Krökt sträcka, beräkningslinje: Slutposition",
                        {0, 20, 40, 60, 80, 100, 120}, {10, 12, 14}, 120, 3, 10});
        // A curved segment whose record holds the normal (a file never shown
        // in the window): drawn and named at its start position.
        p.BerLinje[1] = 0;
        fall.push_back({"krökt, normalen i posten", p, "Krökt sträcka, beräkningslinje: StartPosition",
                        {0, 20, 40, 60, 80}, {10, 12, 14}, 80, 3, 10});
    }

    for (const Forvantat& f : fall) {
        SCOPED_TRACE(f.namn);
        const std::vector<Ord> ord = Figurord(f.p);
        // With SKENBRUS_BILDER set to a folder, the figure as "Kopiera bild"
        // gives it is saved there for a look.
        const QString bilder = qEnvironmentVariable("SKENBRUS_BILDER");
        if (!bilder.isEmpty()) {
            const auto utdrag = ForberedTvarsektion(f.p, 1);
            TvarsektionsFigurBild(utdrag->p, utdrag->m, QFont("Liberation Sans"), ',', 2)
                .save(bilder + "/figur-" + QString::number(&f - fall.data()) + ".png");
        }
        ASSERT_FALSE(ord.empty());
        EXPECT_EQ(Rad(ord, 10 + 9), "Tvärsektion delsträcka 1 (spår 2:3)");
        EXPECT_EQ(Rad(ord, 10 + 29), f.rad2);

        // Distance ticks under the drawing: each number centred on its place.
        std::map<double, double> avstand;  // metres -> x
        std::map<double, double> hojder;   // metres -> y
        for (const Ord& o : ord) {
            bool ok = false;
            const double v = QString(o.text).replace(',', '.').toDouble(&ok);
            if (!ok) continue;
            if (o.y0 > Topp + 200 && o.y1 < Topp + 200 + 22) avstand[v] = o.mittX();
            if (o.x1 < Vanster && o.y0 > Topp - 10 && o.y1 < Topp + 210) hojder[v] = o.mittY();
        }
        std::vector<double> a, h;
        for (const auto& [v, x] : avstand) {
            a.push_back(v);
            EXPECT_NEAR(x, Vanster + 50 + v / f.metrarPerRutor * 500, 1.5) << v;
        }
        for (const auto& [v, y] : hojder) {
            h.push_back(v);
            EXPECT_NEAR(y, Topp + 160 - (v - f.markHojd) / f.hojdPer100 * 100, 2.0) << v;
        }
        EXPECT_EQ(a, f.avstand);
        EXPECT_EQ(h, f.hojder);
        EXPECT_FALSE(Rad(ord, Topp + 200 + 28).isEmpty());
        EXPECT_TRUE(Rad(ord, Topp + 200 + 28).contains("Avstånd från spårmitt (m)"));

        // The legend: its title, then the entries under it.
        QStringList alla;
        double titelY = -1;
        for (const Ord& o : ord) {
            alla << o.text;
            if (o.text == "Teckenförklaring") titelY = o.mittY();
        }
        ASSERT_GT(titelY, Topp + 200 + 30);
        const QString text = alla.join(' ');
        for (const char* post : {"Ljudkälla, mottagare", "Ljudväg", "Markprofil", "Skärm", "Ljudvägens höjd över mark",
                                 "Källdel, mellandel, mottagardel", "Medelhöjd, mellandel", "Höjd (m)"})
            // A one-word entry as a word of its own ("Ljudväg" is also the
            // start of "Ljudvägens").
            EXPECT_TRUE(QString::fromUtf8(post).contains(' ') ? text.contains(QString::fromUtf8(post))
                                                              : alla.contains(QString::fromUtf8(post)))
                << post;
        int underTiteln = 0;
        for (const Ord& o : ord) {
            if (o.text == "Ljudväg" || o.text == "Markprofil") {
                EXPECT_GT(o.y0, titelY) << o.text.toStdString();
                ++underTiteln;
            }
        }
        EXPECT_GE(underTiteln, 2);
    }
}

// "Ljudkälla" stands over the source clear of a screen near the track: to
// the screen's left where there is room, else over its crest; with the
// screen further off, centred over the source as before. The screen's lines
// run from its foot up to its crest, 1 unit either side of its place.
TEST(Tvarsektionsbild, SourceCaptionClearsTheScreen) {
    if (QProcess::execute("pdftotext", {"-v"}) != 0) GTEST_SKIP() << "pdftotext (poppler-utils) saknas";
    for (const float avst : {0.5f, 1.0f, 1.5f, 3.0f}) {
        SCOPED_TRACE(avst);
        ProjektRec p = Projekt(30);
        p.SkarmTyp[1] = 2;
        p.SkarmAvst[1] = avst;
        p.SkarmKronHojd[1] = 3;
        const auto utdrag = ForberedTvarsektion(p, 1);
        const Profilbild b = utdrag->m.Bild(utdrag->p);
        const double xS = Vanster + b.X(p.SkarmAvst[1]);
        const double fot = Topp + b.Y(utdrag->p.SkarmMarkHojd[1]);
        const double kron = fot - static_cast<double>(Avrunda(3.0 / (b.ymax - b.ymin) * 100));
        const double kallaY = Topp + b.ySrc;
        int antal = 0;
        for (const Ord& o : Figurord(p)) {
            if (o.text != "Ljudkälla") continue;
            ++antal;
            EXPECT_FALSE(o.x1 > xS - 1.5 && o.x0 < xS + 1.5 && o.y1 > kron && o.y0 < fot)
                << o.x0 << "-" << o.x1 << " x " << o.y0 << "-" << o.y1 << " mot skärmen vid " << xS << ", " << kron
                << "-" << fot;
            // Inside the drawing, above the source.
            EXPECT_GE(o.x0, Vanster);
            EXPECT_GE(o.y0, Topp);
            EXPECT_LT(o.y1, kallaY);
            if (avst == 3.0f) {
                EXPECT_NEAR(o.mittX(), Vanster + 47, 1.5);
            }
        }
        EXPECT_EQ(antal, 1);
    }
}

}  // namespace
