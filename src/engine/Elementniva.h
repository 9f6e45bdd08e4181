// Levels of the one-metre elements of the maximum level.
//
// The propagation terms of an element (distance, air absorption, ground and
// screen in every band) depend only on its segment and its position, while
// the walks and searches of the maximum level come back to the same positions
// again and again, for every category and placement. The terms are therefore
// worked out once per run and kept in a flat store reserved per track from
// the segments' extents; the category's emission is added afterwards, with the
// same operations in the same order as without the store, so every level is
// bit for bit the same. Within one category the finished level is kept too.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/ProjektRec.h"
#include "engine/Berakningstillstand.h"
#include "engine/Termer.h"
#include "engine/Vandring.h"

namespace skenbrus {

class Sparning;

// Whole metres fran..till (both included) of a segment's positions: |x| on a
// straight segment, the arc length on a curved one. Empty when fran > till.
struct Intervall {
    int fran = 0;
    int till = -1;
};

// The positions of one segment the store holds; positions outside them are
// worked out every time.
using Lagerzoner = std::array<Intervall, 3>;

class Elementnivaer : public Elementkalla {
public:
    Elementnivaer(const ProjektRec& p, const BerakningsTillstand& bt, Sparning* sp);

    // Switches the store off (every element worked out anew), to check that
    // it changes nothing.
    void AnvandLager(bool pa) { lager_ = pa; }

    // Makes u the category whose emission the levels carry.
    void ValjKategori(int u);

    // Reserves the store for the positions of each segment (zoner[s]); what
    // an earlier reservation held is dropped.
    void Reservera(const Falt1<Lagerzoner, 8>& zoner);

    // Element x metres (x >= 0) from the foot of the normal on straight
    // segment s, with the switch term dLCv.
    double Rak(double dLCv, int s, double x, bool sparning) override;
    // Element at arc length a on curved segment s.
    double Kurva(int s, double a, bool sparning) override;

    std::int64_t AntalElement = 0;      // element levels asked for
    std::int64_t AntalUtbredningar = 0;  // propagation terms worked out

private:
    // The terms of a position; written before they are read, so a fresh
    // store need not be cleared (only its Status is).
    struct Post {
        double r;  // horizontal distance
        Band dLd, dLa, dLs, dLg;
        // The level of the category pass, without (0) and with (1) the 6 dB
        // of a switch.
        std::array<double, 2> niva;
    };
    struct Status {
        bool kand = false;  // the terms are worked out
        std::array<std::uint32_t, 2> pass{};
    };
    struct Zon {
        int fran = 0, till = -1;  // whole metres, as Intervall
        std::size_t forsta = 0;   // index of position fran in poster_
    };

    // Index of the position in the store, or Ingen.
    static constexpr std::size_t Ingen = static_cast<std::size_t>(-1);
    std::size_t Hitta(int s, double pos) const;
    void Termer(Post& t, int s, bool kurva, Sparning* sp) const;
    double Summa(const Post& t, int s, double pos, double dLCv, bool kurva, Sparning* sp) const;
    double Avstand(int s, double pos, bool kurva) const;
    double Niva(int s, double pos, double dLCv, bool kurva, bool sparning);
    double NaraSpar(double r) const;

    const ProjektRec& p_;
    const BerakningsTillstand& bt_;
    Sparning* sp_;
    bool lager_ = true;
    Band lw_{};
    bool diesel_ = false;
    bool naraSpar_ = false;
    std::uint32_t pass_ = 1;  // a fresh entry (pass 0) never matches
    Falt1<std::array<Zon, 3>, 8> zoner_{};
    // Kept from one reservation to the next; only the status is cleared.
    std::unique_ptr<Post[]> poster_;
    std::size_t plats_ = 0;
    std::vector<Status> status_;
};

}  // namespace skenbrus
