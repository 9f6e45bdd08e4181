// The calculation of a study: every point under every scenario at every
// height equals, bit for bit, a single run of that point's project with the
// scenario's changes and that height; results come in order; a refusal stays
// on its own row; a stop stops.
#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <string>
#include <vector>

#include "core/Komplett.h"
#include "core/Tal.h"
#include "core/ProjektJson.h"
#include "engine/Harledda.h"
#include "engine/Hojder.h"
#include "engine/Utredningsberakning.h"
#include "support/BitForBit.h"
#include "support/SlumpProjekt.h"

using namespace skenbrus;
using namespace skenbrus::test;
using nlohmann::json;
using nlohmann::ordered_json;

namespace {

Utredning slumpUtredning(std::mt19937& g) {
    Utredning u;
    u.namn = "Slump";
    Scenario prognos{"Prognos", ordered_json::object()};
    prognos.andringar["TagLangd"] = {3000, 1500, 700};
    prognos.andringar["Hastighet"] = {200};
    u.scenarier = {{"Nuläge", ordered_json::object()}, prognos};
    for (int i = 0; i < 3; ++i) {
        Punkt p;
        p.namn = "P" + std::to_string(i + 1);
        if (i != 2) p.hojder = {1.5, 7.5, 4.5};
        p.projekt = SlumpProjekt(g);
        p.projekt.FasadKorrektion = i == 0 ? 1 : 0;
        p.projekt.FasadAvstand = 2.0f;
        p.projekt.InnenivaVald = i == 1 ? 1 : 0;
        u.punkter.push_back(p);
    }
    return u;
}

// One calculation made the plain way: the point's own record, the
// scenario's fields laid over it as a JSON project, the height, the options a
// read of it would tick.
Helberakning ensam(const Utredning& u, std::size_t punkt, std::size_t scenario, std::optional<double> hojd) {
    ProjektRec p = u.punkter[punkt].projekt;
    JsonTillProjekt(json(u.scenarier[scenario].andringar), p);
    if (hojd) SattMottagarHojd(p, *hojd);
    HarledVarden(p);
    HelberakningsVal v;
    v.fasadKorrektion = p.FasadKorrektion == 1;
    v.inneniva = p.InnenivaVald == 1;
    v.segmentLangd = SegmentLangdFranInstallning(p, 5);
    return KorProjekt(p, v);
}

}  // namespace

TEST(UtredningsberakningTest, EveryResultEqualsASingleRunBitForBit) {
    std::mt19937 g(2040);
    for (int varv = 0; varv < 3; ++varv) {
        const Utredning u = slumpUtredning(g);
        for (int tradar : {1, 2, 3}) {
            UtredningsVal val;
            val.segmentInstallning = 5;
            val.tradar = tradar;
            std::vector<UtredningsEnhet> ordning;
            std::size_t framsteg = 0;
            val.framsteg = [&](std::size_t klara, std::size_t antal, const UtredningsEnhet&) {
                EXPECT_EQ(klara, ++framsteg);
                EXPECT_EQ(antal, 2u * (3 + 3 + 1));
            };
            const bool klar = KorUtredning(u, val, [&](UtredningsRad&& r) {
                ordning.push_back(r.enhet);
                const auto& e = r.enhet;
                const Helberakning a = ensam(u, e.punkt, e.scenario,
                                             e.egenHojd ? std::nullopt : std::optional<double>(e.hojd));
                SCOPED_TRACE("punkt " + std::to_string(e.punkt) + " scenario " + std::to_string(e.scenario) +
                             " hojd " + std::to_string(e.hojd));
                EXPECT_EQ(r.k.status, a.status);
                EXPECT_EQ(r.k.rader, a.rader);
                JamforBitForBit({r.k.bt, r.k.u}, {a.bt, a.u});
            });
            EXPECT_TRUE(klar);
            // Points, then scenarios, then heights in the list's order.
            const auto alla = UtredningsEnheter(u);
            ASSERT_EQ(ordning.size(), alla.size());
            for (std::size_t i = 0; i < alla.size(); ++i) {
                EXPECT_EQ(ordning[i].punkt, alla[i].punkt);
                EXPECT_EQ(ordning[i].scenario, alla[i].scenario);
                EXPECT_EQ(ordning[i].hojdIndex, alla[i].hojdIndex);
            }
            EXPECT_EQ(alla[1].hojd, 7.5);
            EXPECT_EQ(alla[3].scenario, 1u);
            EXPECT_TRUE(alla.back().egenHojd);
        }
    }
}

TEST(UtredningsberakningTest, SummaryKeepsARefusedRowWithItsReason) {
    std::mt19937 g(5);
    Utredning u = slumpUtredning(g);
    for (Punkt& p : u.punkter) {
        // No screen and no terrain above the line of sight: every one calculates.
        for (int s = 1; s <= 8; ++s) {
            p.projekt.SkarmTyp[s] = 0;
            for (int q = 1; q <= 33; ++q) p.projekt.BPHojd[s][q] = 0;
            p.projekt.SparHojd[s] = p.projekt.MottagarMarkHojd[s] = 0;
        }
    }
    // A height the value check refuses, in point 1 only.
    u.punkter[0].hojder = {1.5, 1e5};
    UtredningsVal val;
    Sammanstallning t;
    ASSERT_TRUE(BeraknaSammanstallning(u, val, t));
    ASSERT_EQ(t.rader.size(), 2u + 3u + 1u);
    EXPECT_EQ(t.scenarier, (std::vector<std::string>{"Nuläge", "Prognos"}));
    // Point 1 has the facade option and point 2 the indoor one: both pairs.
    EXPECT_EQ(t.vardeRubriker,
              (std::vector<std::string>{"Ekv.", "Max.", "Ekv. inne", "Max. inne", "Ekv. fasad", "Max. fasad"}));
    const auto rubriker = t.rubriker();
    EXPECT_EQ(rubriker[0], "Punkt");
    EXPECT_EQ(rubriker[2], "Nuläge Ekv.");
    EXPECT_EQ(rubriker[8], "Prognos Ekv.");
    EXPECT_EQ(rubriker.back(), "Anmärkning");

    const auto& bra = t.rader[0];
    EXPECT_EQ(bra.punktNamn, "P1");
    const Helberakning a = ensam(u, 0, 1, 1.5);
    ASSERT_TRUE(a.harResultat());
    EXPECT_EQ(bra.varden[6], static_cast<int>(Avrunda(a.rader[0].ekv)));
    EXPECT_EQ(bra.varden[7], static_cast<int>(Avrunda(a.rader[0].max)));
    EXPECT_FALSE(bra.varden[2].has_value());  // no indoor option in point 1
    EXPECT_TRUE(bra.varden[4].has_value());   // its facade values
    EXPECT_TRUE(t.anmarkning(0).empty());

    const auto& fel = t.rader[1];
    for (const auto& v : fel.varden) EXPECT_FALSE(v.has_value());
    EXPECT_NE(t.anmarkning(1).find("Nuläge: "), std::string::npos) << t.anmarkning(1);
    EXPECT_NE(t.anmarkning(1).find("Prognos: "), std::string::npos);
    // The others were calculated all the same.
    for (std::size_t r = 2; r < t.rader.size(); ++r) EXPECT_TRUE(t.rader[r].varden[0].has_value()) << r;

    const std::string text = t.Text(',');
    EXPECT_EQ(text.substr(0, text.find("\r\n")).find("Punkt\tMottagarhöjd (m)\tNuläge Ekv."), 0u);
    EXPECT_NE(text.find("P3\t"), std::string::npos);
}

TEST(UtredningsberakningTest, AStopLeavesTheRestUnrun) {
    std::mt19937 g(9);
    const Utredning u = slumpUtredning(g);
    // One after the other: nothing after the stop is run.
    {
        std::atomic<bool> avbryt{false};
        UtredningsVal val;
        val.tradar = 1;
        val.avbryt = &avbryt;
        std::size_t levererade = 0;
        val.framsteg = [&](std::size_t klara, std::size_t, const UtredningsEnhet&) {
            if (klara == 2) avbryt = true;
        };
        EXPECT_FALSE(KorUtredning(u, val, [&](UtredningsRad&&) { ++levererade; }));
        EXPECT_EQ(levererade, 2u);
    }
    // On every core: a stop before the start runs nothing.
    {
        std::atomic<bool> avbryt{true};
        UtredningsVal val;
        val.tradar = 2;
        val.avbryt = &avbryt;
        std::size_t levererade = 0;
        EXPECT_FALSE(KorUtredning(u, val, [&](UtredningsRad&&) { ++levererade; }));
        EXPECT_EQ(levererade, 0u);
    }
}

// A point's part of the study's report: its project under the first scenario
// at its own height, with its heights listed, bit for bit the plain runs;
// a point without heights has no list.
TEST(UtredningsberakningTest, PointReportRunIsTheFirstScenarioWithThePointsHeights) {
    std::mt19937 g(77);
    const Utredning u = slumpUtredning(g);
    UtredningsVal val;
    val.segmentInstallning = 5;
    std::vector<std::size_t> klara;
    val.framsteg = [&](std::size_t k, std::size_t antal, const UtredningsEnhet& e) {
        EXPECT_EQ(antal, u.punkter.size());
        EXPECT_EQ(e.punkt + 1, k);
        klara.push_back(k);
    };
    std::vector<Helberakning> punkter;
    ASSERT_TRUE(BeraknaPunktrapporter(u, val, punkter));
    ASSERT_EQ(punkter.size(), u.punkter.size());
    EXPECT_EQ(klara, (std::vector<std::size_t>{1, 2, 3}));
    for (std::size_t i = 0; i < u.punkter.size(); ++i) {
        SCOPED_TRACE(i);
        const Helberakning& k = punkter[i];
        const Helberakning a = ensam(u, i, 0, std::nullopt);
        EXPECT_EQ(k.status, a.status);
        EXPECT_EQ(k.rader, a.rader);
        EXPECT_EQ(k.fasad, a.fasad);
        EXPECT_EQ(k.inneniva, a.inneniva);
        EXPECT_EQ(k.hojd, a.hojd);
        JamforBitForBit({k.bt, k.u}, {a.bt, a.u});
        std::vector<double> listade;
        for (const HojdResultat& h : k.hojder) {
            if (h.tillagd) continue;
            listade.push_back(h.hojd);
            const Helberakning vid = ensam(u, i, 0, h.hojd);
            // A height refused (the line of sight) is refused either way.
            EXPECT_EQ(HarResultat(h), vid.harResultat()) << h.hojd;
            if (vid.status != Helberakning::Status::Vagrad) JamforBitForBit({h.bt, h.u}, {vid.bt, vid.u});
        }
        EXPECT_EQ(listade, u.punkter[i].hojder);
    }

    std::atomic<bool> avbryt{true};
    val.avbryt = &avbryt;
    EXPECT_FALSE(BeraknaPunktrapporter(u, val, punkter));
    EXPECT_TRUE(punkter.empty());
}
