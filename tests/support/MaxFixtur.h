// Projects and set-ups shared by the tests of the maximum level's pieces.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/ProjektRec.h"
#include "engine/Berakningstillstand.h"
#include "engine/Elementniva.h"
#include "engine/Kurva.h"
#include "engine/Sparkedja.h"
#include "engine/Vandring.h"

namespace skenbrus::test {

// A project of one Swedish electric freight category ("Gods", 100 km/h, 100 m
// trains) and no segments; every ground hard, receiver 2 m above its ground.
inline ProjektRec TomtProjekt() {
    ProjektRec p{};
    p.AntalTag = 1;
    for (int u = 1; u <= 6; ++u) {
        p.Nationalitet[u] = 1;
        p.TagTyp[u] = 5;
        p.Hastighet[u] = 100;
        p.TagLangd[u] = 1000;
        p.MaxTagLangd[u] = 100;
        for (int t = 1; t <= 8; ++t) p.SparKoppling[u][t] = 1;
    }
    for (int s = 1; s <= 8; ++s) {
        p.MottagarHojd[s] = 2;
        p.BPAntal[s] = 2;
    }
    return p;
}

// Adds straight segment s on track t at order k with the angle range
// fran..till and the perpendicular distance d.
inline void Rak(ProjektRec& p, int s, int t, int k, int fran, int till, float d) {
    p.AntalDelstrackor = std::max(p.AntalDelstrackor, s);
    p.Spar[s] = t;
    p.Ordning[s] = k;
    p.StrackForm[s] = 0;
    p.VinkelFran[s] = fran;
    p.VinkelTill[s] = till;
    p.VinkelrattAvstand[s] = d;
}

// Adds curved segment s (form 1 convex, 2 concave) as the only one of track 1.
inline void Kurva(ProjektRec& p, int s, int form, int till, float r1, float r2, float radie) {
    p.AntalDelstrackor = std::max(p.AntalDelstrackor, s);
    p.Spar[s] = 1;
    p.Ordning[s] = 1;
    p.StrackForm[s] = form;
    p.VinkelFran[s] = 0;
    p.VinkelTill[s] = till;
    p.AvstandStart[s] = r1;
    p.AvstandSlut[s] = r2;
    p.Radie[s] = radie;
}

// The curve geometry that the equivalent level stores before the maximum
// level runs.
inline void LagraKurvor(const ProjektRec& p, BerakningsTillstand& bt) {
    for (int s = 1; s <= p.AntalDelstrackor; ++s) {
        if (p.StrackForm[s] == 0) continue;
        const Kurvgeometri k = BeraknaKurva(p, s);
        if (k.mojlig) LagraKurva(k, s, bt);
    }
}

// Track 1 set up for category 1: its chain with extents and windows, the
// element levels and the walks over them.
struct Spar1 {
    ProjektRec p;
    BerakningsTillstand bt;
    Sparkedja kedja;
    Elementnivaer element;
    Vandringar v;
    explicit Spar1(const ProjektRec& projekt, Sparning* sp = nullptr)
        : p(projekt), kedja(p, bt), element(p, bt, sp), v(p, kedja, element) {
        LagraKurvor(p, bt);
        kedja.Bygg(1);
        element.ValjKategori(1);
        for (int k = 1; k <= kedja.Antal(); ++k) {
            kedja.Utstrackning(k);
            kedja.Fonster(k, p.MaxTagLangd[1]);
        }
    }
};

// The lines of a trace file (CR LF ends each).
inline std::vector<std::string> Rader(const std::filesystem::path& fil) {
    std::ifstream in(fil, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> rader;
    std::size_t fran = 0;
    for (std::size_t i; (i = text.find("\r\n", fran)) != std::string::npos; fran = i + 2)
        rader.push_back(text.substr(fran, i - fran));
    return rader;
}

inline const char* const MaxFiler[] = {"_maximal", "_maximallD", "_maximallA", "_maximallG", "_maximallS"};

}  // namespace skenbrus::test
