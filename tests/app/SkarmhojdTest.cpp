// The screen-height scan in the document and its table: the model under
// QAbstractItemModelTester, the targets a set of guideline values suggests,
// "Använd" as one undo step that leaves the record exactly as typing the
// height would, and the last scan kept for the report until the project
// changes.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QBrush>
#include <QFont>
#include <cstring>

#include "app/SkarmhojdModell.h"
#include "app/Talformat.h"
#include "engine/Hojder.h"
#include "support/DokumentFixtur.h"

using namespace skenbrus;
using namespace skenbrus::test;
using Svar = Dialogtjanst::Svar;

namespace {

bool lika(const ProjektRec& a, const ProjektRec& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

class SkarmhojdTest : public ::testing::Test, public DokumentFixtur {
protected:
    void SetUp() override {
        dok().Starta();
        // A screen 2,5 m high on segment 1 of the first track.
        ASSERT_TRUE(dok().HamtaFil(exempel("dubbelspar.skv")));
        ASSERT_TRUE(dok().komplett());
        ASSERT_EQ(dok().projekt().SkarmTyp[1], 1);
    }
    void TearDown() override {
        if (dok().dataAndrad()) dialoger.svar = {Svar::Nej};
    }
    // The scan of segment 1 from 0 to 6 m in steps of 0,5 m for an Ekv. of
    // 64 dBA, at the heights given (none: the project's own).
    Skarmskanning skanna(std::vector<double> hojder = {}, std::optional<int> malMax = std::nullopt) {
        Skarmskanning s;
        s.begaran = dok().SkarmBegaranMedVal();
        s.begaran.delstrackor = {1};
        s.begaran.malEkv = 64;
        s.begaran.malMax = malMax;
        s.begaran.steg = 0.5;
        s.begaran.hojder = std::move(hojder);
        s.resultat = Dimensionera(dok().projekt(), s.begaran);
        EXPECT_FALSE(s.resultat.vagran);
        EXPECT_EQ(s.resultat.rader.size(), 13u);
        return s;
    }
};

}  // namespace

// The table has a row per crest height and, per receiver height, Ekv. and
// Max. as whole dB; the rows that meet the target are green, the first of
// them bold, and a level above its target red. A height that could not be
// calculated shows a dash and says why.
TEST_F(SkarmhojdTest, TheTableShowsEachCrestHeightWithItsVerdict) {
    SkarmhojdModell m;
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(m.rowCount(), 0);
    EXPECT_EQ(m.columnCount(), 0);

    Skarmdimensionering d = skanna({1.5, 4.5}).resultat;
    ASSERT_TRUE(d.kravd);
    // Not every row meets the target, nor every row misses it.
    ASSERT_FALSE(d.rader.front().uppfyllt);
    ASSERT_TRUE(d.rader.back().uppfyllt);
    d.rader[1].celler[1].beraknad = false;
    d.rader[1].celler[1].fel = "Beräkningen kan inte göras.";
    m.Satt(d);
    ASSERT_EQ(m.rowCount(), 13);
    ASSERT_EQ(m.columnCount(), 6);
    EXPECT_EQ(m.KravdRad(), static_cast<int>(*d.kravd));
    const QString h15 = QString::fromStdString(HojdText(1.5, DecimalTecken()));
    const QString h45 = QString::fromStdString(HojdText(4.5, DecimalTecken()));
    const QStringList rubriker{"Skärmhöjd (m)", "Når målet", "Ekv. " + h15 + " m", "Max. " + h15 + " m",
                               "Ekv. " + h45 + " m", "Max. " + h45 + " m"};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(m.headerData(k, Qt::Horizontal).toString(), rubriker[k]) << k;

    for (int r = 0; r < m.rowCount(); ++r) {
        const SkarmRad& rad = d.rader[static_cast<std::size_t>(r)];
        SCOPED_TRACE(r);
        EXPECT_EQ(m.index(r, 0).data().toString(), QString::fromStdString(HojdText(rad.skarmHojd, DecimalTecken())));
        EXPECT_EQ(m.index(r, 1).data().toString(), rad.uppfyllt ? "ja" : "nej");
        EXPECT_EQ(m.index(r, 0).data(Qt::BackgroundRole).isValid(), rad.uppfyllt);
        EXPECT_EQ(m.index(r, 3).data(Qt::FontRole).value<QFont>().bold(), r == m.KravdRad());
        for (int j = 0; j < 2; ++j) {
            const SkarmCell& c = rad.celler[static_cast<std::size_t>(j)];
            const QModelIndex ekv = m.index(r, 2 + 2 * j), max = m.index(r, 3 + 2 * j);
            if (!c.beraknad) {
                EXPECT_EQ(ekv.data().toString(), "–");
                EXPECT_EQ(ekv.data(Qt::ToolTipRole).toString(), "Beräkningen kan inte göras.");
                continue;
            }
            EXPECT_EQ(ekv.data().toString(), QString::number(c.ekv()));
            EXPECT_EQ(max.data().toString(), QString::number(c.max()));
            // Only Ekv. has a target: a level above it is red, Max. never.
            EXPECT_EQ(ekv.data(Qt::ForegroundRole).isValid(), c.rader[0].ekv > 64.0f);
            EXPECT_FALSE(max.data(Qt::ForegroundRole).isValid());
        }
    }
    m.Tom();
    EXPECT_EQ(m.rowCount(), 0);
    EXPECT_EQ(m.KravdRad(), -1);
}

// The targets come from the outdoor rows of the set: those at the facade
// when there are any, else those of the patio, the smallest per quantity.
TEST(SkarmMalTest, TheOutdoorRowsOfTheSetSuggestTheTargets) {
    using P = Plats;
    using S = Storhet;
    const struct {
        const char* fall;
        std::vector<Riktvardesrad> rader;
        std::optional<int> ekv, max;
    } fall[] = {
        {"fasad före uteplats", {{P::Fasad, S::Ekv, 60}, {P::Uteplats, S::Ekv, 50}, {P::Uteplats, S::Max, 70}}, 60,
         std::nullopt},
        {"bara uteplats", {{P::Uteplats, S::Ekv, 50}, {P::Uteplats, S::Max, 70}, {P::Inomhus, S::Max, 45}}, 50, 70},
        {"den minsta", {{P::Fasad, S::Ekv, 65}, {P::Fasad, S::Max, 80}, {P::Fasad, S::Ekv, 55}}, 55, 80},
        {"bara inomhus", {{P::Inomhus, S::Ekv, 30}, {P::Inomhus, S::Max, 45}}, std::nullopt, std::nullopt},
    };
    for (const auto& f : fall) {
        Riktvarden r;
        r.namn = f.fall;
        r.rader = f.rader;
        const SkarmMal m = SkarmMalFran(r);
        EXPECT_EQ(m.ekv, f.ekv) << f.fall;
        EXPECT_EQ(m.max, f.max) << f.fall;
    }
    EXPECT_FALSE(SkarmMalFran(std::nullopt).ekv);
    EXPECT_FALSE(SkarmMalFran(std::nullopt).max);
    // The built-in set for new dwellings: the facade's 60 dBA.
    ASSERT_NE(InbyggdRiktvarden(StandardRiktvarden), nullptr);
    EXPECT_EQ(SkarmMalFran(*InbyggdRiktvarden(StandardRiktvarden)).ekv, 60);
}

// The request carries what the calculation button runs with: the point's
// floors, the segment step and the two options.
TEST_F(SkarmhojdTest, TheRequestTakesTheOptionsOfTheCalculation) {
    SkarmBegaran b = dok().SkarmBegaranMedVal();
    EXPECT_TRUE(b.hojder.empty());
    EXPECT_EQ(b.segmentLangd, dok().segmentLangd());
    dok().SattMottagarHojder({1.5, 4.5, 7.5});
    dok().SattFasadKorrektion(true);
    b = dok().SkarmBegaranMedVal();
    EXPECT_EQ(b.hojder, (std::vector<double>{1.5, 4.5, 7.5}));
    EXPECT_TRUE(b.fasadKorrektion);
    EXPECT_EQ(b.inneniva, dok().innenivaIkryssad());
    EXPECT_EQ(b.decimal, DecimalTecken());
}

// "Använd" is one undo step: the crest height in the scanned segments with
// everything that follows from it worked out as after typing it, the
// project marked changed; undo gives back the record to the last bit. The
// scan stays for the report through the step and its undo and redo.
TEST_F(SkarmhojdTest, UsingTheAnswerIsOneUndoStep) {
    Skarmskanning s = skanna();
    ASSERT_TRUE(s.resultat.kravd);
    const float hojd = s.resultat.rader[*s.resultat.kravd].skarmHojd;
    const ProjektRec fore = dok().projekt();
    ASSERT_NE(hojd, fore.SkarmKronHojd[1]);
    // The height typed into the segment, and taken back.
    ASSERT_TRUE(dok().Andra("Skärmkrönets höjd", [&](ProjektRec& p) { p.SkarmKronHojd[1] = hojd; }));
    const ProjektRec typad = dok().projekt();
    dok().angra().undo();
    ASSERT_TRUE(lika(dok().projekt(), fore));
    ASSERT_FALSE(dok().dataAndrad());

    dok().SattSenasteSkarm(s);
    ASSERT_NE(dok().senasteSkarm(), nullptr);
    const int steg = dok().angra().index();
    ASSERT_TRUE(dok().AnvandSkarmHojd(s.resultat.delstrackor, hojd));
    EXPECT_EQ(dok().angra().index(), steg + 1);
    EXPECT_EQ(dok().angra().count(), steg + 1);
    EXPECT_EQ(dok().angra().undoText(), "Använd skärmhöjd");
    EXPECT_TRUE(dok().dataAndrad());
    const ProjektRec efter = dok().projekt();
    EXPECT_EQ(efter.SkarmKronHojd[1], hojd);
    EXPECT_NE(efter.SkarmEffektEkvMax[1], fore.SkarmEffektEkvMax[1]);
    EXPECT_TRUE(lika(efter, typad));
    // And what the scan calculated at that height.
    EXPECT_TRUE(lika(efter, SkarmProjekt(fore, {1}, hojd, 0, true)));
    ASSERT_NE(dok().senasteSkarm(), nullptr);
    EXPECT_EQ(dok().senasteSkarm()->resultat.kravd, s.resultat.kravd);

    dok().angra().undo();
    EXPECT_TRUE(lika(dok().projekt(), fore));
    EXPECT_FALSE(dok().dataAndrad());
    EXPECT_NE(dok().senasteSkarm(), nullptr);
    dok().angra().redo();
    EXPECT_TRUE(lika(dok().projekt(), efter));
    EXPECT_TRUE(dok().dataAndrad());
    EXPECT_NE(dok().senasteSkarm(), nullptr);

    // Any other edit ends it.
    ASSERT_TRUE(dok().Andra("Ändra tåglängd", [](ProjektRec& p) { p.TagLangd[1] += 10; }));
    EXPECT_EQ(dok().senasteSkarm(), nullptr);
}

// The last scan goes with the first change of the project that is not its
// own: an edit, the undo of an earlier edit, an edit of the study, a new or
// another project, the segment length the user sets. Choosing another point is no change: the scan is not
// offered for that point and is again when its own point is chosen.
TEST_F(SkarmhojdTest, TheLastScanGoesWhenTheProjectChanges) {
    const struct {
        const char* fall;
        std::function<void(Dokument&)> andra;
    } fall[] = {
        {"an edit", [](Dokument& d) { d.Andra("Ändra", [](ProjektRec& p) { p.Hastighet[1] -= 10; }); }},
        {"the receiver heights", [](Dokument& d) { d.SattMottagarHojder({1.5, 4.5}); }},
        {"undo of an earlier edit", [](Dokument& d) { d.angra().undo(); }},
        {"a new point", [](Dokument& d) { d.NyPunkt(); }},
        {"a new project", [](Dokument& d) { d.Ny(); }},
        {"the segment length typed", [](Dokument& d) { d.SattSegmentLangd(2, true); }},
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.fall);
        if (dok().dataAndrad()) dialoger.svar = {Svar::Nej};
        ASSERT_TRUE(dok().HamtaFil(exempel("dubbelspar.skv")));
        // An earlier edit, for the undo.
        ASSERT_TRUE(dok().Andra("Ändra", [](ProjektRec& p) { p.TagLangd[1] += 10; }));
        dok().SattSenasteSkarm(skanna());
        ASSERT_NE(dok().senasteSkarm(), nullptr);
        if (dok().dataAndrad()) dialoger.svar = {Svar::Nej};
        f.andra(dok());
        EXPECT_EQ(dok().senasteSkarm(), nullptr);
    }

    // A study of two points: the scan is the first point's.
    if (dok().dataAndrad()) dialoger.svar = {Svar::Nej};
    ASSERT_TRUE(dok().HamtaFil(exempel("dubbelspar.skv")));
    ASSERT_TRUE(dok().HamtaPunktFil(exempel("enkel.skv")));
    dok().ValjPunkt(0);
    dok().SattSenasteSkarm(skanna());
    dok().ValjPunkt(1);
    EXPECT_EQ(dok().senasteSkarm(), nullptr);
    dok().ValjPunkt(0);
    EXPECT_NE(dok().senasteSkarm(), nullptr);
}
