// The screen-height scan in the report: the plot's lines where the levels
// and the target put them, the rows the table shows, and the section
// "Skärmdimensionering" read back from the PDF with pdftotext, its receiver
// heights in as many tables as the paper's width takes.
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "core/Projektfil.h"
#include "engine/Harledda.h"
#include "engine/Helberakning.h"
#include "engine/Hojder.h"
#include "report/Rapport.h"
#include "report/Skarmdiagram.h"
#include "support/TempMapp.h"

using namespace skenbrus;
using skenbrus::test::TempMapp;

namespace {

// A scan made by hand: crest heights 0..6 m in steps of 0,5 m; at 2 m the
// Ekv. falls from 70 dBA by 2 dB a metre, at 8 m it stays at 62 dBA; the
// target of 64 dBA is met from 3 m.
Skarmdimensionering skanning(std::optional<int> malMax = std::nullopt) {
    Skarmdimensionering d;
    d.delstrackor = {1};
    d.malEkv = 64;
    d.malMax = malMax;
    d.egenHojd = false;
    d.mottagarHojder = {2.0, 8.0};
    for (int i = 0; i <= 12; ++i) {
        SkarmRad r;
        r.skarmHojd = static_cast<float>(0.5 * i);
        for (const double niva : {70.0 - 2 * 0.5 * i, 62.0}) {
            SkarmCell c;
            c.beraknad = true;
            c.rader[0].ekv = static_cast<float>(niva);
            c.rader[0].max = static_cast<float>(niva + 20);
            r.celler.push_back(c);
        }
        r.uppfyllt = r.celler[0].rader[0].ekv <= 64;
        if (r.uppfyllt && !d.kravd) d.kravd = static_cast<std::size_t>(i);
        d.rader.push_back(r);
    }
    return d;
}

QImage rita(const Skarmdimensionering& d, int bredd = 600, int hojd = 400) {
    QImage b(bredd, hojd, QImage::Format_RGB32);
    b.fill(Qt::white);
    QPainter m(&b);
    m.setFont(QFont(RapportTypsnitt(), 9));
    RitaSkarmDiagram(m, QRectF(0, 0, bredd, hojd), d, ',');
    return b;
}

bool nara(QRgb p, const QColor& c) {
    return std::abs(qRed(p) - c.red()) < 40 && std::abs(qGreen(p) - c.green()) < 40 &&
           std::abs(qBlue(p) - c.blue()) < 40;
}

}  // namespace

// The falling line crosses the dashed target halfway along the crest
// heights (at 3 of 0..6 m), starting above it and ending below it; the flat
// line lies below the target all the way.
TEST(Skarmdiagram, TheLinesLieWhereTheLevelsAndTheTargetPutThem) {
    const QImage b = rita(skanning());
    const QColor fallande = SkarmDiagramFarg(0), plan = SkarmDiagramFarg(1), mal = SkarmMalFarg();
    // Below the legend: the target's row is the one with most of its colour.
    const int under = 60;
    int malRad = -1, flest = 0;
    for (int y = under; y < b.height(); ++y) {
        int n = 0;
        for (int x = 0; x < b.width(); ++x) n += nara(b.pixel(x, y), mal);
        if (n > flest) {
            flest = n;
            malRad = y;
        }
    }
    ASSERT_GT(flest, 100);
    // The falling line's extent, and its height at its two ends.
    int x0 = b.width(), x1 = -1;
    for (int x = 0; x < b.width(); ++x)
        for (int y = under; y < b.height(); ++y)
            if (nara(b.pixel(x, y), fallande)) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
            }
    ASSERT_GT(x1 - x0, 300);
    auto mittY = [&](int x, const QColor& c) {
        int s = 0, n = 0;
        for (int y = under; y < b.height(); ++y)
            if (nara(b.pixel(x, y), c)) {
                s += y;
                ++n;
            }
        return n ? s / n : -1;
    };
    EXPECT_LT(mittY(x0 + 2, fallande), malRad);
    EXPECT_GT(mittY(x1 - 2, fallande), malRad);
    // Where it crosses the target: the middle of its extent.
    int korsning = -1;
    for (int x = x0; x <= x1 && korsning < 0; ++x)
        if (mittY(x, fallande) >= malRad) korsning = x;
    EXPECT_NEAR(static_cast<double>(korsning - x0) / (x1 - x0), 0.5, 0.03);
    // The flat line: below the target, level from one end to the other.
    const int planV = mittY(x0 + 2, plan), planH = mittY(x1 - 2, plan);
    EXPECT_GT(planV, malRad);
    EXPECT_NEAR(planV, planH, 1);
    // 2 dB below a target that the falling line reaches from 6 dB above it.
    EXPECT_NEAR(static_cast<double>(planV - malRad) / (malRad - mittY(x0 + 2, fallande)), 2.0 / 6.0, 0.05);

    // With a Max. target, a second panel with its own dashed target beside
    // the first; taller than wide, below it.
    auto malIHalvor = [&](const QImage& bild, bool bredvid) {
        int forsta = 0, andra = 0;
        for (int y = under; y < bild.height(); ++y)
            for (int x = 0; x < bild.width(); ++x)
                if (nara(bild.pixel(x, y), mal))
                    ((bredvid ? x < bild.width() / 2 : y < bild.height() / 2) ? forsta : andra)++;
        return std::make_pair(forsta, andra);
    };
    const auto [v, h] = malIHalvor(rita(skanning(85)), true);
    EXPECT_GT(v, 40);
    EXPECT_GT(h, 40);
    const auto [o, n] = malIHalvor(rita(skanning(85), 400, 700), false);
    EXPECT_GT(o, 40);
    EXPECT_GT(n, 40);
    // Without one, the one panel has the whole width.
    EXPECT_GT(x1 - x0, b.width() * 3 / 4);
}

// The rows the report shows: all of a short scan; of a long one the ends,
// every k-th, both sides of each change of the verdict and the required
// height with its neighbours, in order and each once.
TEST(Skarmdiagram, TheReportShowsTheRowsAroundEveryChangeAndTheAnswer) {
    auto lang = [](int n, const std::function<bool(int)>& uppfyllt) {
        Skarmdimensionering d;
        for (int i = 0; i < n; ++i) {
            SkarmRad r;
            r.skarmHojd = static_cast<float>(0.1 * i);
            r.uppfyllt = uppfyllt(i);
            if (r.uppfyllt && !d.kravd) d.kravd = static_cast<std::size_t>(i);
            d.rader.push_back(r);
        }
        return d;
    };
    using V = std::vector<std::size_t>;
    EXPECT_EQ(SkarmRapportRader(skanning()), (V{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(SkarmRapportRader(lang(61, [](int i) { return i >= 34; })),
              (V{0, 7, 14, 21, 28, 33, 34, 35, 42, 49, 56, 60}));
    EXPECT_EQ(SkarmRapportRader(lang(61, [](int) { return false; })), (V{0, 7, 14, 21, 28, 35, 42, 49, 56, 60}));
    // Met for a while and then not (a level that rises again).
    EXPECT_EQ(SkarmRapportRader(lang(40, [](int i) { return i >= 10 && i < 20; })),
              (V{0, 4, 8, 9, 10, 11, 12, 16, 19, 20, 24, 28, 32, 36, 39}));
}

// The section after the results: what was scanned, the answer, the plot's
// axes and the table; eight receiver heights on A4 go into several tables of
// the same rows, one after the other. A long scan shows the selection and says so.
TEST(Skarmdiagram, TheReportsSectionReadsBack) {
    if (QProcess::execute("pdftotext", {"-v"}) != 0) GTEST_SKIP() << "pdftotext (poppler-utils) saknas";
    ProjektRec p{};
    StartVarden(p, "2026-01-01 00:00:00");
    ASSERT_EQ(LasProjekt(std::filesystem::path(SKENBRUS_EXAMPLES) / "dubbelspar.skv", p).status,
              LasResultat::Status::Ok);
    HarledVarden(p);
    const Helberakning k = KorProjekt(p, {});
    ASSERT_TRUE(k.harResultat());
    Skarmskanning s;
    s.begaran.delstrackor = {1};
    s.begaran.malEkv = 64;
    s.begaran.malMax = 91;
    s.begaran.hojder = {1.5, 4.5, 7.5, 10.5, 13.5, 16.5, 19.5, 22.5};
    s.resultat = Dimensionera(p, s.begaran);
    ASSERT_EQ(s.resultat.rader.size(), 61u);

    TempMapp mapp;
    const QString fil = QString::fromStdString((mapp / "skarm.pdf").string());
    RapportUnderlag u{k.projekt, k.bt, "dubbelspar.skv", k.segmentLangd, "1.2.3.4", ','};
    u.rader = k.rader;
    u.tvarsektioner = false;
    u.skarm = s;
    ASSERT_TRUE(SkrivRapportPdf(u, fil));
    QProcess text;
    text.start("pdftotext", {"-layout", fil, "-"});
    ASSERT_TRUE(text.waitForFinished());
    const QString t = QString::fromUtf8(text.readAllStandardOutput());
    const qsizetype a = t.indexOf("Skärmdimensionering");
    ASSERT_GT(a, t.indexOf("Tågposition för maxnivå (tågmitt)"));
    const QString avsnitt = t.mid(a);
    for (const QString& rad :
         {QString("Skärmar på delsträcka 1, en gemensam krönhöjd över marken vid skärmen"),
          QString("Mål: Ekv. högst 64 dBA, Max. högst 91 dBA"),
          QString("Skärmhöjder: från 0,0 till 6,0 m i steg om 0,1 m (61 höjder)"),
          QString("Mottagarhöjder: 1,5; 4,5; 7,5; 10,5; 13,5; 16,5; 19,5; 22,5 m"),
          QString::fromStdString(SkarmSvar(s.resultat, ',')), QString("Ekv. (dBA)"), QString("Max. (dBA)"),
          QString("Skärmhöjd (m)"), QString("Tabellen visar %1 av 61 skärmhöjder")
                                       .arg(SkarmRapportRader(s.resultat).size())})
        EXPECT_TRUE(avsnitt.contains(rad)) << rad.toStdString() << "\n" << avsnitt.toStdString();
    // Every receiver height has its two columns, in tables one after the
    // other: each crest height shown once per table.
    for (const char* h : {"1,5", "22,5"}) {
        EXPECT_EQ(avsnitt.count(QString("Ekv. %1 m").arg(h)), 1) << h;
        EXPECT_EQ(avsnitt.count(QString("Max. %1 m").arg(h)), 1) << h;
    }
    const int tabeller = static_cast<int>(avsnitt.count("Når målet"));
    EXPECT_GT(tabeller, 1);
    const QRegularExpression forsta("\n0,0 +(ja|nej) ");
    EXPECT_EQ(static_cast<int>(avsnitt.count(forsta)), tabeller);
    const QRegularExpression sista("\n6,0 +(ja|nej) ");
    EXPECT_EQ(static_cast<int>(avsnitt.count(sista)), tabeller);
    // A crest height left out of the selection is in no table.
    EXPECT_FALSE(avsnitt.contains(QRegularExpression("\n0,1 +(ja|nej) ")));
}
