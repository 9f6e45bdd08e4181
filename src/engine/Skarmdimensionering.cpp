#include "engine/Skarmdimensionering.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <mutex>

#include "core/Tal.h"
#include "engine/Arbetslag.h"
#include "engine/Harledda.h"
#include "engine/Hojder.h"
#include "engine/Termlager.h"

namespace skenbrus {

namespace {

// Crest heights that lie this little (relative to the step) beyond the
// highest still count: 6 m in steps of 0.1 m is 61 heights although the
// division gives a little less than 60.
constexpr double Marginal = 1e-9;

// More lanes than this per worker are run in turns, so that the stores a
// worker keeps stay few whatever the number of receiver heights.
constexpr std::size_t LagerPerArbetare = 4;

// The first calculation of a lane works out everything; the others only
// what the crest height changes, in the largest example about a fifteenth
// of it. The cost of the first in calculations of the others.
constexpr double ForstaKostnad = 15;

// The parts each receiver height is split into: the fewest that keep the
// busiest worker least busy, each lane costing its first calculation more.
int Delar(std::size_t hojder, int antal, int tradar) {
    int basta = 1;
    double minst = 0;
    for (int delar = 1; delar <= std::min(tradar, antal); ++delar) {
        const std::size_t banor = hojder * static_cast<std::size_t>(delar);
        const auto arbetare = static_cast<std::size_t>(tradar);
        const std::size_t perArbetare = (banor + arbetare - 1) / arbetare;
        const double kostnad =
            static_cast<double>(perArbetare) * (ForstaKostnad + std::ceil(static_cast<double>(antal) / delar));
        if (delar == 1 || kostnad < minst) {
            basta = delar;
            minst = kostnad;
        }
    }
    return basta;
}

std::string enRad(std::string text) {
    for (std::size_t i; (i = text.find("\r\n")) != std::string::npos;) text.replace(i, 2, 1, ' ');
    return text;
}

}  // namespace

int AntalSkarmHojder(const SkarmBegaran& b) {
    if (!std::isfinite(b.lagst) || !std::isfinite(b.hogst) || !std::isfinite(b.steg)) return 0;
    if (!(b.steg > 0) || b.hogst < b.lagst) return 0;
    const double steg = (b.hogst - b.lagst) / b.steg;
    // Beyond the limit the count is not needed exactly.
    if (steg >= MaxAntalSkarmHojder) return MaxAntalSkarmHojder + 1;
    return static_cast<int>(std::floor(steg + Marginal)) + 1;
}

float SkarmHojd(const SkarmBegaran& b, int i) { return static_cast<float>(b.lagst + i * b.steg); }

std::optional<SkarmVagran> KontrolleraSkarmBegaran(const SkarmBegaran& b) {
    using Slag = SkarmVagran::Slag;
    if (b.delstrackor.empty()) return SkarmVagran{Slag::Begaran, "Välj minst en delsträcka med skärm."};
    if (!b.malEkv && !b.malMax)
        return SkarmVagran{Slag::Begaran, "Ange ett mål för ekvivalent nivå eller för maximal nivå."};
    if (!std::isfinite(b.lagst) || !std::isfinite(b.hogst))
        return SkarmVagran{Slag::Begaran, "Skärmhöjderna måste vara tal i meter."};
    if (!(b.steg > 0) || !std::isfinite(b.steg))
        return SkarmVagran{Slag::Begaran, "Steget mellan skärmhöjderna måste vara större än 0 m."};
    if (b.hogst < b.lagst)
        return SkarmVagran{Slag::Begaran, "Den högsta skärmhöjden får inte vara lägre än den lägsta."};
    if (AntalSkarmHojder(b) > MaxAntalSkarmHojder)
        return SkarmVagran{Slag::Begaran, "Högst " + std::to_string(MaxAntalSkarmHojder) +
                                              " skärmhöjder kan beräknas: välj ett längre steg eller ett "
                                              "kortare intervall."};
    return std::nullopt;
}

std::optional<SkarmVagran> KontrolleraSkarmBegaran(const ProjektRec& p, const SkarmBegaran& b) {
    using Slag = SkarmVagran::Slag;
    if (auto v = KontrolleraSkarmBegaran(b)) return v;
    for (const int s : b.delstrackor) {
        if (s < 1 || s > std::clamp(p.AntalDelstrackor, 0, 8))
            return SkarmVagran{Slag::Projekt, "Delsträcka " + std::to_string(s) + " finns inte i projektet."};
        if (p.SkarmTyp[s] <= 0)
            return SkarmVagran{Slag::Projekt, "Delsträcka " + std::to_string(s) + " har ingen skärm."};
    }
    return std::nullopt;
}

int SkarmCell::ekv() const { return static_cast<int>(Avrunda(rader[0].ekv)); }
int SkarmCell::max() const { return static_cast<int>(Avrunda(rader[0].max)); }

std::optional<int> Skarmdimensionering::HogstaEkvVidTopp() const {
    std::optional<int> h;
    if (rader.empty()) return h;
    for (const SkarmCell& c : rader.back().celler)
        if (c.beraknad) h = std::max(h.value_or(c.ekv()), c.ekv());
    return h;
}

std::optional<int> Skarmdimensionering::HogstaMaxVidTopp() const {
    std::optional<int> h;
    if (rader.empty()) return h;
    for (const SkarmCell& c : rader.back().celler)
        if (c.beraknad) h = std::max(h.value_or(c.max()), c.max());
    return h;
}

ProjektRec SkarmProjekt(const ProjektRec& p, const std::vector<int>& delstrackor, float krona, double hojd,
                        bool egen) {
    ProjektRec q = p;
    for (const int s : delstrackor) q.SkarmKronHojd[s] = krona;
    if (!egen) SattMottagarHojd(q, hojd);
    HarledVarden(q);
    return q;
}

namespace {

class Skanning {
public:
    Skanning(const ProjektRec& p, const SkarmBegaran& b, const SkarmKorning& k, Skarmdimensionering& d)
        : p_(p), b_(b), k_(k), d_(d) {}

    void Kor();

private:
    // A receiver height and the crest heights i ≡ rest (mod delar) of it,
    // calculated one after the other through one store.
    struct Bana {
        std::size_t hojd = 0;
        int rest = 0;
        int delar = 1;
        std::unique_ptr<Termlager> lager;
    };

    SkarmCell Cell(float krona, std::size_t j, Termlager* lager) const;
    void Arbeta(std::vector<Bana*>& banor, const std::function<void(int)>& radKlar);
    bool Avbruten() const { return k_.avbryt && k_.avbryt->load(); }

    const ProjektRec& p_;
    const SkarmBegaran& b_;
    const SkarmKorning& k_;
    Skarmdimensionering& d_;
    int antal_ = 0;
    bool ensam_ = false;  // one calculation in all: it may use every core itself
    std::unique_ptr<std::atomic<int>[]> kvar_;  // cells left per row
    std::mutex statistikLas_;
};

SkarmCell Skanning::Cell(float krona, std::size_t j, Termlager* lager) const {
    SkarmCell c;
    c.mottagarHojd = d_.mottagarHojder[j];
    try {
        const ProjektRec q = SkarmProjekt(p_, b_.delstrackor, krona, c.mottagarHojd, d_.egenHojd);
        HelberakningsVal v;
        v.segmentLangd = b_.segmentLangd;
        v.fasadKorrektion = b_.fasadKorrektion;
        v.inneniva = b_.inneniva;
        v.decimal = b_.decimal;
        v.meddelandeDecimal = b_.meddelandeDecimal;
        v.parallellt = ensam_;
        v.termlager = lager;
        const Helberakning k = KorProjekt(q, v);
        if (k.harResultat()) {
            c.beraknad = true;
            for (std::size_t r = 0; r < k.rader.size() && r < c.rader.size(); ++r)
                c.rader[r] = {k.rader[r].ekv, k.rader[r].max, k.rader[r].maxSamv};
        } else if (k.vagran) {
            c.fel = enRad(k.vagran->text);
        } else if (k.status == Helberakning::Status::Avbruten) {
            c.fel = enRad(k.u.fel);
        } else {
            c.fel = "Beräkningen kunde inte utföras på alla sträckor.";
        }
    } catch (const std::exception& e) {
        // Data no check stopped: this calculation fails, the others go on.
        c.fel = std::string("Beräkningen avbröts: ") + e.what();
    }
    return c;
}

// The rows of the worker's lanes in crest-height order, each lane through its
// own store.
void Skanning::Arbeta(std::vector<Bana*>& banor, const std::function<void(int)>& radKlar) {
    for (int i = 0; i < antal_; ++i) {
        for (Bana* bana : banor) {
            if (i % bana->delar != bana->rest) continue;
            if (Avbruten()) return;
            if (k_.inkrementell && !bana->lager) bana->lager = std::make_unique<Termlager>();
            d_.rader[static_cast<std::size_t>(i)].celler[bana->hojd] =
                Cell(d_.rader[static_cast<std::size_t>(i)].skarmHojd, bana->hojd, bana->lager.get());
            if (--kvar_[static_cast<std::size_t>(i)] == 0) radKlar(i);
        }
    }
    std::lock_guard las(statistikLas_);
    for (Bana* bana : banor) {
        if (!bana->lager) continue;
        const Termlager& l = *bana->lager;
        Skarmdimensionering::Statistik& s = d_.statistik;
        s.lastaPunkter += l.LastaPunkter();
        s.utraknadePunkter += l.UtraknadePunkter();
        s.lastaElement += l.LastaElement();
        s.utraknadeElement += l.UtraknadeElement();
        s.lastaNivaer += l.LastaNivaer();
        s.lastaSpar += l.LastaSpar();
        bana->lager.reset();
    }
}

void Skanning::Kor() {
    antal_ = AntalSkarmHojder(b_);
    const std::size_t hojder = d_.mottagarHojder.size();
    const std::size_t celler = static_cast<std::size_t>(antal_) * hojder;
    d_.rader.resize(static_cast<std::size_t>(antal_));
    for (int i = 0; i < antal_; ++i) {
        SkarmRad& r = d_.rader[static_cast<std::size_t>(i)];
        r.skarmHojd = SkarmHojd(b_, i);
        r.celler.resize(hojder);
    }
    kvar_ = std::make_unique<std::atomic<int>[]>(static_cast<std::size_t>(antal_));
    for (int i = 0; i < antal_; ++i) kvar_[static_cast<std::size_t>(i)] = static_cast<int>(hojder);
    if (celler == 0) return;

    const int tradar = static_cast<int>(
        std::clamp<std::size_t>(static_cast<std::size_t>(k_.tradar > 0 ? k_.tradar : Arbetslag::Tradar()), 1, celler));
    ensam_ = celler == 1;

    // The lanes: each receiver height, split into interleaved parts where
    // that spreads the work better over the workers (a single height over
    // two, three heights over two). Lane l goes to worker l mod tradar.
    const int delar = Delar(hojder, antal_, tradar);
    std::vector<Bana> banor;
    for (std::size_t j = 0; j < hojder; ++j)
        for (int r = 0; r < delar; ++r) banor.push_back({j, r, delar, nullptr});
    std::vector<std::vector<Bana*>> perArbetare(static_cast<std::size_t>(tradar));
    for (std::size_t l = 0; l < banor.size(); ++l)
        perArbetare[l % static_cast<std::size_t>(tradar)].push_back(&banor[l]);

    // The rows are delivered in order on the calling thread; once stopped,
    // nothing more is.
    std::size_t levererade = 0;
    Arbetslag lag(antal_, [&](int i) {
        if (Avbruten()) return;
        SkarmRad& r = d_.rader[static_cast<std::size_t>(i)];
        bool uppfyllt = true;
        for (const SkarmCell& c : r.celler) {
            uppfyllt = uppfyllt && c.beraknad;
            if (!uppfyllt) break;
            if (b_.malEkv && c.rader[0].ekv > static_cast<float>(*b_.malEkv)) uppfyllt = false;
            if (b_.malMax && c.max() > *b_.malMax) uppfyllt = false;
        }
        r.uppfyllt = uppfyllt;
        if (uppfyllt && !d_.kravd) d_.kravd = static_cast<std::size_t>(i);
        levererade = static_cast<std::size_t>(i) + 1;
        if (k_.rad) k_.rad(r);
        if (k_.framsteg) k_.framsteg(levererade, static_cast<std::size_t>(antal_));
    });
    lag.Kor(
        tradar, [](int, const std::vector<char>&) { return true; },
        [&](int, int a) {
            // A worker with many lanes runs them in turns of a few.
            std::vector<Bana*>& mina = perArbetare[static_cast<std::size_t>(a)];
            for (std::size_t forsta = 0; forsta < mina.size(); forsta += LagerPerArbetare) {
                std::vector<Bana*> tur(mina.begin() + static_cast<std::ptrdiff_t>(forsta),
                                       mina.begin() + static_cast<std::ptrdiff_t>(
                                                          std::min(mina.size(), forsta + LagerPerArbetare)));
                Arbeta(tur, [&](int i) { lag.Klar(i); });
            }
        },
        tradar);
    if (const std::exception_ptr fel = lag.Fel()) std::rethrow_exception(fel);
    d_.statistik.berakningar = levererade * hojder;
    if (Avbruten() || levererade < d_.rader.size()) {
        d_.avbruten = true;
        d_.rader.resize(levererade);
    }
}

}  // namespace

std::string DelstrackLista(const std::vector<int>& delstrackor) {
    std::string t;
    for (const int s : delstrackor) t += (t.empty() ? "" : ", ") + std::to_string(s);
    return t;
}

std::string SkarmSvar(const Skarmdimensionering& d, char decimal) {
    if (d.kravd)
        return "Lägsta skärmhöjd som når målet: " + HojdText(d.rader[*d.kravd].skarmHojd, decimal) +
               " m (delsträcka " + DelstrackLista(d.delstrackor) + ")";
    const std::string topp = HojdText(d.rader.empty() ? 0.0 : d.rader.back().skarmHojd, decimal) + " m";
    std::string t = "Ingen skärmhöjd upp till " + topp + " når målet; ";
    std::vector<std::string> nivaer;
    if (d.malEkv && d.HogstaEkvVidTopp()) nivaer.push_back(std::to_string(*d.HogstaEkvVidTopp()) + " dBA (Ekv.)");
    if (d.malMax && d.HogstaMaxVidTopp()) nivaer.push_back(std::to_string(*d.HogstaMaxVidTopp()) + " dBA (Max.)");
    if (nivaer.empty()) return t + "vid " + topp + " kunde ingen mottagarhöjd beräknas";
    t += "lägst nivå " + nivaer[0];
    for (std::size_t i = 1; i < nivaer.size(); ++i) t += " och " + nivaer[i];
    return t + " vid " + topp;
}

Skarmdimensionering Dimensionera(const ProjektRec& p, const SkarmBegaran& b, const SkarmKorning& k) {
    Skarmdimensionering d;
    if (auto v = KontrolleraSkarmBegaran(p, b)) {
        d.vagran = std::move(v);
        return d;
    }
    d.delstrackor = b.delstrackor;
    std::sort(d.delstrackor.begin(), d.delstrackor.end());
    d.delstrackor.erase(std::unique(d.delstrackor.begin(), d.delstrackor.end()), d.delstrackor.end());
    d.malEkv = b.malEkv;
    d.malMax = b.malMax;
    d.egenHojd = b.hojder.empty();
    d.mottagarHojder = d.egenHojd ? std::vector<double>{p.MottagarHojd[1]} : b.hojder;

    // The labels of the result rows the options give, as a run writes them.
    BerakningsTillstand bt;
    bt.FasadKorr = FasadKorrektion(p.FasadAvstand);
    BerakningsUtfall u;
    u.visaResultat = true;
    u.resultatRader = SattVariantRader(bt, p.Fasadisolering, b.inneniva, b.fasadKorrektion, b.decimal);
    for (const ResultatRad& r : ResultatRader(bt, u, b.inneniva)) d.rubriker.push_back({r.slag, r.etikett});
    const int antalDel = std::clamp(p.AntalDelstrackor, 1, 8);
    d.samv = p.Spar[antalDel] > 1;

    SkarmBegaran begaran = b;
    begaran.delstrackor = d.delstrackor;
    Skanning(p, begaran, k, d).Kor();
    return d;
}

}  // namespace skenbrus
