// The trace of the maximum level: what it writes to its five files. Some
// texts differ from the arithmetic on purpose; they are the established
// output and are marked where they are written.
#pragma once

#include <string_view>

#include "core/ProjektRec.h"
#include "engine/Sparkedja.h"
#include "engine/Termer.h"

namespace skenbrus {

class Sparning;

class MaxSparning {
public:
    explicit MaxSparning(Sparning* sp) : sp_(sp) {}

    // Whether the trace files are open.
    bool Pa() const;

    // A line in all five files.
    void Alla(std::string_view text);
    // A line in the main file.
    void Rad(std::string_view text = {});

    void Spar(int t);
    void Tag(const ProjektRec& p, int u);
    // The heading of order k (segment s) with the segment's lines, then its
    // extent.
    void Stracka(const ProjektRec& p, const Sparkedja& kedja, int k);
    // Full-length placement and window of each order.
    void Placeringar(const Sparkedja& kedja, const Falt1<Placering, 8>& hel,
                     const Falt1<Placering, 8>& flytt);
    // The heading of one order's walk in all five files.
    void Vandring(int k);
    // The train's maximum per order, then on the whole track.
    void Sammanfattning(const Sparkedja& kedja, const Falt1<double, 8>& niva, double helaSparet);

    // ---- One element ----

    // Position and distance in the four term files.
    void ElementHuvud(double pos, double r);
    // Band prefix in the four term files.
    void Band(int b);
    // The terms and levels of the element.
    struct Element {
        double pos, r, dLc, dLCv, fasadKorr, lpTot;
        const skenbrus::Band *lw, *dLd, *dLa, *dLg, *dLs, *lp;
        bool kurva;
    };
    void ElementBlock(const Element& e);

private:
    Sparning* sp_;
};

}  // namespace skenbrus
