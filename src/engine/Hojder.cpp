#include "engine/Hojder.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <limits>
#include <vector>

#include "core/Tal.h"
#include "engine/Arbetslag.h"
#include "engine/Export.h"
#include "engine/Sparning.h"

namespace skenbrus {

void SattMottagarHojd(ProjektRec& p, double h) {
    // A height no single can hold, or not a number, is laid on as one the
    // value check refuses rather than cast out of range.
    float hojd = p.MottagarHojd[1];
    if (std::isnan(h))
        hojd = std::numeric_limits<float>::quiet_NaN();
    else if (h > std::numeric_limits<float>::max())
        hojd = std::numeric_limits<float>::infinity();
    else if (h > 0)
        hojd = static_cast<float>(h);
    for (int s = 1; s <= 8; ++s) p.MottagarHojd[s] = hojd;
}

std::string VagranText(const BerakningsUtfall& u) {
    if (u.status == BerakningsUtfall::Status::Klar) return {};
    if (!u.fel.empty()) return u.fel;
    return u.meddelanden.empty() ? std::string() : u.meddelanden.front().text;
}

std::vector<HojdResultat> BeraknaHojder(const ProjektRec& p, const std::vector<double>& hojder,
                                        const BerakningsVal& val, const HojdKorning& k) {
    const int antal = static_cast<int>(hojder.size());
    std::vector<HojdResultat> res(hojder.size());
    if (antal == 0) return res;

    auto kor = [&](int i, ProjektRec& kopia) {
        kopia = p;
        SattMottagarHojd(kopia, hojder[i]);
        BerakningsVal v = val;
        if (antal > 1) {
            // The heights keep the cores busy; a run within a run would only
            // crowd them.
            v.framsteg = nullptr;
            v.parallellt = false;
        }
        if (i > 0) v.sparning = nullptr;
        res[i].hojd = hojder[i];
        res[i].u = Berakna(kopia, res[i].bt, v);
    };

    const int tradar = std::clamp(k.tradar > 0 ? k.tradar : Arbetslag::Tradar(), 1, antal);
    if (tradar == 1) {
        // On the calling thread, which the progress of a single height may
        // need (a window).
        ProjektRec kopia;
        for (int i = 0; i < antal; ++i) {
            kor(i, kopia);
            if (k.klar) k.klar(i + 1, antal);
        }
        return res;
    }
    // Each worker keeps one copy of the record; the heights are counted as
    // they finish, on the calling thread.
    std::vector<ProjektRec> kopior(static_cast<std::size_t>(tradar));
    std::atomic<int> klara{0};
    Arbetslag lag(antal, [&](int e) {
        if (k.klar) k.klar(e + 1, antal);
    });
    lag.Kor(
        antal, [](int, const std::vector<char>&) { return true; },
        [&](int nr, int i) {
            try {
                kor(i, kopior[static_cast<std::size_t>(nr)]);
            } catch (...) {
                lag.Klar(klara++);
                throw;
            }
            lag.Klar(klara++);
        },
        tradar);
    if (const std::exception_ptr fel = lag.Fel()) std::rethrow_exception(fel);
    return res;
}

bool HarResultat(const HojdResultat& h) { return h.u.status == BerakningsUtfall::Status::Klar && h.u.visaResultat; }

std::string HojdFel(const HojdResultat& h) {
    if (h.u.status != BerakningsUtfall::Status::Klar) return VagranText(h.u);
    return h.u.visaResultat ? std::string() : "Beräkningen kunde inte utföras på alla sträckor.";
}

int ForstaBeraknade(const std::vector<HojdResultat>& r) {
    for (std::size_t i = 0; i < r.size(); ++i)
        if (HarResultat(r[i])) return static_cast<int>(i);
    return -1;
}

std::string HojdText(double h, char decimal) {
    // Whole metres and tenths with one decimal ("2,0", "4,5"), as the
    // receiver-height field shows them; finer heights as typed.
    const double tiondelar = h * 10;
    if (std::isfinite(h) && std::fabs(h) < 1e6 && tiondelar == std::nearbyint(tiondelar))
        return FormatFast(h, 15, 1, decimal);
    return ExportG7(h, decimal);
}

NivaPerHojd NivaPerHojdTabell(const std::vector<HojdResultat>& r, bool inneniva, bool fasad, bool samv) {
    NivaPerHojd t;
    t.rubriker = {"Mottagarhöjd (m)", "Ekv.", "Max."};
    if (samv) t.rubriker.push_back("Max. samv. tåg/spår");
    if (inneniva) {
        t.rubriker.insert(t.rubriker.end(), {"Ekv. inne", "Max. inne"});
        if (samv) t.rubriker.push_back("Max. samv. inne");
    }
    if (fasad) {
        t.rubriker.insert(t.rubriker.end(), {"Ekv. fasad", "Max. fasad"});
        if (samv) t.rubriker.push_back("Max. samv. fasad");
    }
    // The stored levels are whole numbers except the free-field maximum,
    // which the result table shows rounded.
    auto heltal = [](double x) { return std::to_string(Avrunda(x)); };
    for (const HojdResultat& h : r) {
        NivaPerHojd::Rad rad;
        rad.hojd = h.hojd;
        rad.egen = h.egen;
        const BerakningsTillstand& bt = h.bt;
        if (!HarResultat(h)) {
            rad.fel = HojdFel(h);
        } else {
            rad.beraknad = true;
            auto varianter = [&](float ekv, float max, float maxSamv) {
                rad.varden.push_back(heltal(ekv));
                rad.varden.push_back(heltal(max));
                if (samv) rad.varden.push_back(heltal(maxSamv));
            };
            varianter(bt.ResEkv, bt.ResMax, bt.ResMaxSamv);
            if (inneniva) varianter(bt.ResEkv2, bt.ResMax2, bt.ResMaxSamv2);
            if (fasad) {
                if (inneniva)
                    varianter(bt.ResEkv3, bt.ResMax3, bt.ResMaxSamv3);
                else
                    varianter(bt.ResEkv2, bt.ResMax2, bt.ResMaxSamv2);
            }
        }
        for (std::size_t i; (i = rad.fel.find("\r\n")) != std::string::npos;) rad.fel.replace(i, 2, 1, ' ');
        t.rader.push_back(std::move(rad));
    }
    return t;
}

}  // namespace skenbrus
