// Levels of the one-metre elements of the maximum level.
//
// The propagation terms of an element (distance, air absorption, ground and
// screen in every band) depend only on its segment and its position, while
// the walks and searches of the maximum level come back to the same positions
// again and again, for every category and placement. The terms are therefore
// worked out once per run and kept in a flat store reserved per track from
// the segments' extents (or the store of the same track that an earlier run of
// the same geometry left, Termlager); the category's emission is added
// afterwards, with the same operations in the same order as without the
// store, so every level is bit for bit the same. Within one category the
// finished level is kept too.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/ProjektRec.h"
#include "engine/Berakningstillstand.h"
#include "engine/Termer.h"
#include "engine/Termlager.h"
#include "engine/Vandring.h"

namespace skenbrus {

class Sparning;

class Elementnivaer : public Elementkalla {
public:
    Elementnivaer(const ProjektRec& p, const BerakningsTillstand& bt, Sparning* sp);

    // Switches the store off (every element worked out anew), to check that
    // it changes nothing.
    void AnvandLager(bool pa) { lager_ = pa; }

    // Makes u the category whose emission the levels carry.
    void ValjKategori(int u);
    // What of the category the levels depend on: its emission, whether it is
    // a diesel, whether the near-track term applies.
    const Band& Emission() const { return lw_; }
    bool Diesel() const { return diesel_; }
    bool NaraSpar() const { return naraSpar_; }

    // Reserves the store for the positions of each segment (zoner[s]); what
    // an earlier reservation held is dropped. With delat, the store is that
    // one, and the terms it holds are kept when it holds these positions.
    void Reservera(const Falt1<Lagerzoner, 8>& zoner, Elementlager* delat = nullptr);

    // Element x metres (x >= 0) from the foot of the normal on straight
    // segment s, with the switch term dLCv.
    double Rak(double dLCv, int s, double x, bool sparning) override;
    // Element at arc length a on curved segment s.
    double Kurva(int s, double a, bool sparning) override;
    double RakPotens(double dLCv, int s, double x, bool sparning, double& potens) override;
    double KurvaPotens(int s, double a, bool sparning, double& potens) override;

    std::int64_t AntalElement = 0;      // element levels asked for
    std::int64_t AntalUtbredningar = 0;  // propagation terms worked out

private:
    // The level of the category pass at a position of the store, without (0)
    // and with (1) the 6 dB of a switch.
    struct Status {
        std::array<std::uint32_t, 2> pass{};
        std::array<double, 2> niva;
        std::array<std::uint32_t, 2> potensPass{};  // the pass whose TioPotens(niva / 10) potens holds
        std::array<double, 2> potens;
        bool tagen = false;  // the run has asked for the position
    };

    static constexpr std::size_t Ingen = Elementlager::Ingen;
    void Termer(Elementtermer& t, int s, bool kurva, Sparning* sp) const;
    double Summa(const Elementtermer& t, int s, double pos, double dLCv, bool kurva, Sparning* sp) const;
    double Avstand(int s, double pos, bool kurva) const;
    // The level; with potens, also its TioPotens(L / 10).
    double Niva(int s, double pos, double dLCv, bool kurva, bool sparning, double* potens = nullptr);
    double NaraSpar(double r) const;

    const ProjektRec& p_;
    const BerakningsTillstand& bt_;
    Sparning* sp_;
    bool lager_ = true;
    Band lw_{};
    bool diesel_ = false;
    bool naraSpar_ = false;
    std::uint32_t pass_ = 1;  // a fresh entry (pass 0) never matches
    // The run's own store, kept from one reservation to the next, and the
    // store in use: that one or one shared with other runs.
    Elementlager eget_;
    Elementlager* lagret_ = &eget_;
    std::vector<Status> status_;
};

}  // namespace skenbrus
