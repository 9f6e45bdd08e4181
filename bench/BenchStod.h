// Projects and counters shared by the benchmarks.
#pragma once

#include <cstdint>
#include <string>

#include <benchmark/benchmark.h>

#include "Allokeringar.h"
#include "core/ProjektRec.h"
#include "engine/Berakning.h"
#include "engine/Ekvivalent.h"

namespace skenbrus::bench {

// Counts the points of an integration.
struct PunktRaknare : PunktObservator {
    std::int64_t antal = 0;
    void punkt(double, double, double, double) override { ++antal; }
};

// A complete project with one Swedish passenger train (4000 m per day, 250 m
// long, 160 km/h) on one straight segment from fran to till degrees at
// perpendicular distance d over porous ground.
ProjektRec RakProjekt(int fran, int till, float d);

// Reads a project file from the examples folder; false when it cannot be read.
bool LasExempel(const std::string& namn, ProjektRec& p);

// Point and element evaluations of one whole calculation of p, counted in a
// separate run: the points of every segment's equivalent level and the
// element levels of the maximum level. lpStammer is false when the recounted
// segment levels do not match those of the calculation.
struct Utvarderingar {
    std::int64_t punkter = 0;
    std::int64_t element = 0;       // element levels asked for
    std::int64_t utbredningar = 0;  // propagation terms worked out for them
    bool lpStammer = true;
};
Utvarderingar RaknaUtvarderingar(const ProjektRec& p, const BerakningsVal& val);

struct Allokerat {
    std::uint64_t antal = 0;
    std::uint64_t bytes = 0;
};

// Allocations made since construction.
class AllokeringsMatare {
public:
    AllokeringsMatare() : antal_(AntalAllokeringar()), bytes_(AllokeradeByte()) {}
    Allokerat Sedan() const { return {AntalAllokeringar() - antal_, AllokeradeByte() - bytes_}; }

private:
    std::uint64_t antal_;
    std::uint64_t bytes_;
};

// Times one whole calculation of p per iteration with val (no trace files),
// and reports its point and element evaluations, the propagations worked out
// and the allocations of one calculation.
void KorBerakning(benchmark::State& state, const ProjektRec& p, const BerakningsVal& val);

}  // namespace skenbrus::bench
