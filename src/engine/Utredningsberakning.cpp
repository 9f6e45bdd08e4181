/*
 * Expands a study into single calculations, runs them on one or more threads and condenses the
 * results into a summary table. The order set by UtredningsEnheter ties the parts together:
 * KorUtredning delivers in it, and SammanstallningsBygge works out a result's slot from it. A
 * calculation gets its own project and options, goes through KorProjekt, and is cut down by
 * Sammanfatta to the levels the table shows. A standard exception in a calculation becomes a
 * result with a reason, so the other rows survive. The point reports take a shorter path, with one
 * KorProjekt call per point.
 */
#include "engine/Utredningsberakning.h"

#include <algorithm>
#include <exception>
#include <memory>

#include "core/Komplett.h"
#include "core/Tal.h"
#include "engine/Arbetslag.h"
#include "engine/Harledda.h"
#include "engine/Hojder.h"
#include "engine/Bedomning.h"
#include "engine/Termlager.h"

namespace skenbrus {

// With two scenarios and heights 2 and 5, a point gives (scenario, height index) 0,0 then 0,1 then
// 1,0 then 1,1. Lagg and the task grouping in KorUtredning both compute positions from this
// nesting, so the loops can't be reordered alone.
std::vector<UtredningsEnhet> UtredningsEnheter(const Utredning& u) {
    std::vector<UtredningsEnhet> e;
    for (std::size_t i = 0; i < u.punkter.size(); ++i) {
        const Punkt& p = u.punkter[i];
        for (std::size_t k = 0; k < u.antalScenarier(); ++k) {
            if (p.hojder.empty()) {
                e.push_back({i, k, 0, p.projekt.MottagarHojd[1], true});
                continue;
            }
            for (std::size_t h = 0; h < p.hojder.size(); ++h) e.push_back({i, k, h, p.hojder[h], false});
        }
    }
    return e;
}

// The derived values come last so that they are worked out from the scenario's changes and the new
// height. A unit with egenHojd skips the height step: its hojd is just element 1 of MottagarHojd,
// and the project's own heights stay as they are.
ProjektRec EnhetensProjekt(const Utredning& u, const UtredningsEnhet& e) {
    ProjektRec p = PunktUnderScenario(u, e.punkt, e.scenario);
    if (!e.egenHojd) SattMottagarHojd(p, e.hojd);
    HarledVarden(p);
    return p;
}

// The tests ask whether an option was given, not whether it is true: a given false still overrides
// what the project ticks.
HelberakningsVal EnhetensVal(const ProjektRec& p, const UtredningsVal& val) {
    const Projektalternativ a = AlternativFran(p);
    HelberakningsVal v;
    v.fasadKorrektion = val.fasad ? *val.fasad : a.fasad;
    v.inneniva = val.inneniva ? *val.inneniva : a.inneniva;
    v.segmentLangd = val.segmentLangd ? *val.segmentLangd : SegmentLangdFranInstallning(p, val.segmentInstallning);
    v.decimal = val.decimal;
    v.meddelandeDecimal = val.meddelandeDecimal;
    return v;
}

bool KorUtredning(const Utredning& u, const UtredningsVal& val,
                  const std::function<void(UtredningsRad&&)>& leverera) {
    const std::vector<UtredningsEnhet> enheter = UtredningsEnheter(u);
    const int antal = static_cast<int>(enheter.size());
    auto avbruten = [&] { return val.avbryt && val.avbryt->load(); };
    // Leaving here also keeps the clamp below valid, since its upper bound, the number of tasks,
    // must be at least 1.
    if (antal == 0) return !avbruten();

    // The calculations of a point at one height differ only in their trains
    // from scenario to scenario: one task makes them one after the other,
    // and each reads the propagation terms the one before it worked out.
    // The tasks go point by point, height by height.
    std::vector<std::vector<int>> uppgifter;
    std::size_t punktensForsta = 0;  // the task of the point's first height
    for (int i = 0; i < antal; ++i) {
        const UtredningsEnhet& e = enheter[static_cast<std::size_t>(i)];
        // Scenario 0 comes first within a point, so it opens one task per height and later
        // scenarios find theirs by index. One point with two heights and two scenarios gives the
        // tasks {0, 2} and {1, 3}.
        if (e.scenario == 0) {
            if (e.hojdIndex == 0) punktensForsta = uppgifter.size();
            uppgifter.push_back({i});
        } else {
            uppgifter[punktensForsta + e.hojdIndex].push_back(i);
        }
    }
    const int antalUppgifter = static_cast<int>(uppgifter.size());
    // More threads than tasks would have nothing to do: a request for 8 with 3 tasks gives 3.
    const int tradar = std::clamp(val.tradar > 0 ? val.tradar : Arbetslag::Tradar(), 1, antalUppgifter);
    // One store of terms per worker, kept from task to task.
    std::vector<Termlager> termer(static_cast<std::size_t>(tradar));

    // Works on its own project and writes only to its own result and the worker's store, so
    // workers share nothing but read-only input here. The unit is set before the try block, so a
    // failed calculation still knows its place in the table.
    auto kor = [&](int i, Termlager& lager) {
        auto rad = std::make_unique<UtredningsRad>();
        rad->enhet = enheter[static_cast<std::size_t>(i)];
        try {
            const ProjektRec p = EnhetensProjekt(u, rad->enhet);
            HelberakningsVal v = EnhetensVal(p, val);
            // With several tasks the cores are kept busy by them.
            v.parallellt = tradar == 1 || antalUppgifter == 1;
            v.termlager = &lager;
            rad->k = KorProjekt(p, v);
        } catch (const std::exception& e) {
            // Data no check stopped: this calculation fails, the others go on.
            rad->k = Helberakning{};
            rad->k.status = Helberakning::Status::Vagrad;
            rad->k.vagran = Vagran{MeddelandeTyp::Fel, std::string("Beräkningen avbröts: ") + e.what(), std::nullopt};
        }
        return rad;
    };

    std::size_t klara = 0;
    auto lamna = [&](std::unique_ptr<UtredningsRad> rad) {
        // Once stopped, nothing more is delivered, done or not.
        if (avbruten()) return;
        // Copied before the move, because framsteg needs the unit after leverera has taken the
        // result.
        const UtredningsEnhet e = rad->enhet;
        leverera(std::move(*rad));
        ++klara;
        if (val.framsteg) val.framsteg(klara, enheter.size(), e);
    };

    // The results wait here until those before them are delivered; the
    // calculations not run once stopped leave theirs empty.
    std::vector<std::unique_ptr<UtredningsRad>> fack(enheter.size());
    auto uppgift = [&](int g, Termlager& lager, const std::function<void(int)>& klar) {
        for (const int i : uppgifter[static_cast<std::size_t>(g)]) {
            // The stop flag is read before each calculation, not just before each task. A skipped
            // one is still reported through klar, since the delivery in order could not get past
            // an index that is never marked done.
            if (!avbruten()) fack[static_cast<std::size_t>(i)] = kor(i, lager);
            klar(i);
        }
    };

    if (tradar == 1) {
        std::vector<char> gjorda(enheter.size(), 0);
        std::size_t nasta = 0;
        for (int g = 0; g < antalUppgifter; ++g) {
            uppgift(g, termer[0], [&](int i) { gjorda[static_cast<std::size_t>(i)] = 1; });
            // Delivers the unbroken run of finished calculations. With tasks {0, 2} and {1, 3},
            // the first task releases only 0, as 1 is missing; the second releases 1, 2 and 3.
            for (; nasta < enheter.size() && gjorda[nasta]; ++nasta)
                if (fack[nasta]) lamna(std::move(fack[nasta]));
        }
        return !avbruten();
    }

    // Results are counted per calculation but work is handed out per task, so one task calls Klar
    // several times. The condition given to Kor is constantly true because no task depends on
    // another.
    Arbetslag lag(antal, [&](int i) {
        auto& f = fack[static_cast<std::size_t>(i)];
        if (f) lamna(std::move(f));
    });
    lag.Kor(
        antalUppgifter, [](int, const std::vector<char>&) { return true; },
        [&](int arbetare, int g) {
            uppgift(g, termer[static_cast<std::size_t>(arbetare)], [&](int i) { lag.Klar(i); });
        },
        tradar);
    // Exceptions that kor did not turn into a refused result are raised again here, on the
    // caller's thread.
    if (const std::exception_ptr fel = lag.Fel()) std::rethrow_exception(fel);
    return !avbruten();
}

// Without a result, the reason is taken from the refusal if there is one, then from the error of
// an interrupted run, and otherwise from a general text.
Sammanfattning Sammanfatta(const Helberakning& k) {
    Sammanfattning s;
    if (!k.harResultat()) {
        if (k.vagran)
            s.fel = k.vagran->text;
        else if (k.status == Helberakning::Status::Avbruten)
            s.fel = k.u.fel;
        else
            s.fel = "Beräkningen kunde inte utföras på alla sträckor.";
        // Each pass turns one CR LF pair into a single space, so the text shrinks and the loop
        // ends when no pair is left.
        for (std::size_t i; (i = s.fel.find("\r\n")) != std::string::npos;) s.fel.replace(i, 2, 1, ' ');
        return s;
    }
    s.beraknad = true;
    // The indoor and facade flags are set only when such a row exists, which lets Tabell tell a
    // missing value from a level of 0.
    for (const ResultatRad& r : k.rader) {
        switch (r.slag) {
            case ResultatRad::Slag::Frifalt:
                s.ekv = r.ekv;
                s.max = r.max;
                break;
            case ResultatRad::Slag::Inomhus:
                s.inne = true;
                s.ekvInne = r.ekv;
                s.maxInne = r.max;
                break;
            case ResultatRad::Slag::Fasad:
                s.fasad = true;
                s.ekvFasad = r.ekv;
                s.maxFasad = r.max;
                break;
        }
    }
    return s;
}

// Keeps a reference to the study, which must outlive this object, but its own copy of the
// guideline values.
SammanstallningsBygge::SammanstallningsBygge(const Utredning& u, const Riktvarden* riktvarden)
    : u_(u), enheter_(UtredningsEnheter(u)), punktensForsta_(u.punkter.size()), s_(enheter_.size()) {
    if (riktvarden) {
        riktvarden_ = *riktvarden;
        bedomning_.resize(enheter_.size());
    }
    // Running backwards lets the lowest index of each point be written last, and so remain.
    for (std::size_t i = enheter_.size(); i-- > 0;) punktensForsta_[enheter_[i].punkt] = i;
}

// A second result for the same unit replaces the first. The verdict is formed here because only
// the summary is kept, not the levels and window data it is judged from.
void SammanstallningsBygge::Lagg(const UtredningsEnhet& e, const Helberakning& k) {
    // Points, then scenarios, then heights: the place follows from the three.
    if (e.punkt >= punktensForsta_.size()) return;
    // A point without heights still has one calculation per scenario, hence the minimum of 1. With
    // two heights, scenario 1 and height index 1 land 3 places after the point's first.
    const std::size_t hojder = std::max<std::size_t>(1, u_.punkter[e.punkt].hojder.size());
    const std::size_t i = punktensForsta_[e.punkt] + e.scenario * hojder + e.hojdIndex;
    if (i >= s_.size()) return;
    s_[i] = Sammanfatta(k);
    if (riktvarden_ && k.harResultat())
        bedomning_[i] = Bedom(*riktvarden_, k.bt.ResEkv, k.bt.ResMax, FonsterdataAv(k.projekt)).Kort();
}

Sammanstallning SammanstallningsBygge::Tabell() const {
    Sammanstallning t;
    const std::size_t antalSc = u_.antalScenarier();
    for (std::size_t k = 0; k < antalSc; ++k) t.scenarier.push_back(u_.scenarioNamn(k));
    // Columns are chosen for the whole table: one calculation with indoor values gives every
    // scenario the indoor pair.
    bool inne = false, fasad = false;
    for (const auto& s : s_)
        if (s) {
            inne = inne || s->inne;
            fasad = fasad || s->fasad;
        }
    t.vardeRubriker = {"Ekv.", "Max."};
    if (inne) t.vardeRubriker.insert(t.vardeRubriker.end(), {"Ekv. inne", "Max. inne"});
    if (fasad) t.vardeRubriker.insert(t.vardeRubriker.end(), {"Ekv. fasad", "Max. fasad"});
    const std::size_t n = t.vardeRubriker.size();
    if (riktvarden_) t.riktvarden = riktvarden_->rubrik();

    auto heltal = [](float x) { return std::optional<int>(static_cast<int>(Avrunda(x))); };
    for (std::size_t i = 0; i < enheter_.size(); ++i) {
        const UtredningsEnhet& e = enheter_[i];
        // Rows are created from scenario 0 alone. Later scenarios search backwards and find theirs
        // among the point's latest rows.
        if (e.scenario == 0) {
            Sammanstallning::Rad r;
            r.punkt = e.punkt;
            r.punktNamn = PunktNamn(u_, e.punkt);
            r.hojdIndex = e.hojdIndex;
            r.hojd = e.hojd;
            r.egenHojd = e.egenHojd;
            r.varden.assign(n * antalSc, std::nullopt);
            r.fel.assign(antalSc, std::string());
            if (riktvarden_) r.bedomning.assign(antalSc, std::string());
            t.rader.push_back(std::move(r));
        }
        // The row of this point and height.
        std::size_t rad = t.rader.size() - 1;
        while (t.rader[rad].punkt != e.punkt || t.rader[rad].hojdIndex != e.hojdIndex) --rad;
        Sammanstallning::Rad& r = t.rader[rad];
        if (!s_[i]) {
            r.fel[e.scenario] = "Inte beräknad.";
            continue;
        }
        const Sammanfattning& s = *s_[i];
        if (!s.beraknad) {
            r.fel[e.scenario] = s.fel;
            continue;
        }
        if (riktvarden_) r.bedomning[e.scenario] = bedomning_[i];
        // Each scenario owns n neighbouring cells. With all six headings, scenario 1 starts at 6,
        // its indoor pair at 8 and its facade pair at 10.
        const std::size_t b = e.scenario * n;
        r.varden[b] = heltal(s.ekv);
        r.varden[b + 1] = heltal(s.max);
        std::size_t j = b + 2;
        if (inne) {
            if (s.inne) {
                r.varden[j] = heltal(s.ekvInne);
                r.varden[j + 1] = heltal(s.maxInne);
            }
            // Steps past the indoor pair even when this calculation lacks it, so that the facade
            // values keep their column.
            j += 2;
        }
        if (fasad && s.fasad) {
            r.varden[j] = heltal(s.ekvFasad);
            r.varden[j + 1] = heltal(s.maxFasad);
        }
    }
    return t;
}

// Must keep the same column order as celler, including the verdict after each scenario's values.
std::vector<std::string> Sammanstallning::rubriker() const {
    std::vector<std::string> r = {"Punkt", "Mottagarhöjd (m)"};
    for (const std::string& sc : scenarier) {
        for (const std::string& v : vardeRubriker) r.push_back(sc.empty() ? v : sc + " " + v);
        if (!riktvarden.empty()) r.push_back(sc.empty() ? "Bedömning" : sc + " Bedömning");
    }
    r.push_back("Anmärkning");
    return r;
}

std::string Sammanstallning::anmarkning(std::size_t r) const {
    std::string a;
    const Rad& rad = rader.at(r);
    for (std::size_t k = 0; k < rad.fel.size(); ++k) {
        if (rad.fel[k].empty()) continue;
        if (!a.empty()) a += " ";
        a += scenarier[k].empty() ? rad.fel[k] : scenarier[k] + ": " + rad.fel[k];
    }
    return a;
}

std::vector<std::string> Sammanstallning::celler(std::size_t r, char decimal) const {
    const Rad& rad = rader.at(r);
    std::vector<std::string> c = {rad.punktNamn, HojdText(rad.hojd, decimal)};
    const std::size_t n = vardeRubriker.size();
    for (std::size_t i = 0; i < rad.varden.size(); ++i) {
        c.push_back(rad.varden[i] ? std::to_string(*rad.varden[i]) : std::string());
        // True at the last value of a scenario: with n = 2, i = 1 adds verdict 0 and i = 3 adds
        // verdict 1.
        if (!riktvarden.empty() && (i + 1) % n == 0) c.push_back(rad.bedomning.at(i / n));
    }
    c.push_back(anmarkning(r));
    return c;
}

std::string Sammanstallning::Text(char decimal) const {
    std::string t;
    auto rad = [&](const std::vector<std::string>& c) {
        for (std::size_t i = 0; i < c.size(); ++i) {
            if (i > 0) t += '\t';
            // A tab or line break inside a name or reason would split the cell or the row, so it
            // becomes a space.
            for (char ch : c[i]) t += (ch == '\t' || ch == '\r' || ch == '\n') ? ' ' : ch;
        }
        t += "\r\n";
    };
    rad(rubriker());
    for (std::size_t r = 0; r < rader.size(); ++r) rad(celler(r, decimal));
    return t;
}

bool BeraknaSammanstallning(const Utredning& u, const UtredningsVal& val, Sammanstallning& t,
                            const Riktvarden* riktvarden) {
    SammanstallningsBygge bygge(u, riktvarden);
    const bool klar = KorUtredning(u, val, [&](UtredningsRad&& r) { bygge.Lagg(r.enhet, r.k); });
    // The table is built after a stop too; calculations never delivered show as "Inte beräknad."
    t = bygge.Tabell();
    return klar;
}

Helberakning PunktensRapportberakning(const Utredning& u, std::size_t punkt, const UtredningsVal& val) {
    try {
        ProjektRec p = PunktUnderScenario(u, punkt, 0);
        HarledVarden(p);
        HelberakningsVal v = EnhetensVal(p, val);
        // All heights go into a single run here, instead of one calculation per height as in
        // KorUtredning.
        v.hojder = u.punkter.at(punkt).hojder;
        v.tradar = val.tradar;
        return KorProjekt(p, v);
    } catch (const std::exception& e) {
        Helberakning k;
        k.status = Helberakning::Status::Vagrad;
        k.vagran = Vagran{MeddelandeTyp::Fel, std::string("Beräkningen avbröts: ") + e.what(), std::nullopt};
        return k;
    }
}

bool BeraknaPunktrapporter(const Utredning& u, const UtredningsVal& val, std::vector<Helberakning>& ut) {
    ut.clear();
    ut.reserve(u.punkter.size());
    for (std::size_t i = 0; i < u.punkter.size(); ++i) {
        // The flag is read between points, so a point already begun is finished and kept in ut.
        if (val.avbryt && val.avbryt->load()) return false;
        ut.push_back(PunktensRapportberakning(u, i, val));
        if (val.framsteg) val.framsteg(i + 1, u.punkter.size(), {i, 0, 0, u.punkter[i].projekt.MottagarHojd[1], true});
    }
    return true;
}

}  // namespace skenbrus
