// Fuzz target: bytes read as a project file, checked as the calculation button
// and the command-line tool check it, and calculated. Whatever the bytes, a
// project that passes the checks must calculate to finite levels in a
// plausible range; anything else aborts.
//
// Bytes 0..4211 are the project file. Optional bytes after it choose the run:
// byte 4212 flips the facade (bit 0) and indoor (bit 1) options the read
// ticked, and bit 2 works the pieces of the calculation in parallel; bytes
// 4213..4214 give the segment step, 1 + value % 1000 metres.
#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/Projektfil.h"
#include "engine/Berakning.h"
#include "engine/Forberedelse.h"

using namespace skenbrus;

namespace {

// Free-field and facade levels; the indoor level may lie lower by the facade
// insulation the checks allow.
constexpr double NivaMin = -50;
constexpr double NivaMax = 250;
constexpr double InneNivaMin = -250;

// One temporary file for the whole run, rewritten for every input.
const std::string& tillfalligFil() {
    static const std::string namn = [] {
        char mall[] = "/tmp/skenbrus-fuzz-XXXXXX";
        const int fd = ::mkstemp(mall);
        if (fd < 0) std::abort();
        ::close(fd);
        return std::string(mall);
    }();
    return namn;
}

void skriv(const uint8_t* data, size_t storlek) {
    const int fd = ::open(tillfalligFil().c_str(), O_WRONLY | O_TRUNC);
    if (fd < 0) std::abort();
    while (storlek > 0) {
        const ssize_t n = ::write(fd, data, storlek);
        if (n <= 0) std::abort();
        data += n;
        storlek -= static_cast<size_t>(n);
    }
    ::close(fd);
}

void kontrollera(const char* namn, int index, double v, double min) {
    if (std::isfinite(v) && v >= min && v <= NivaMax) return;
    std::fprintf(stderr, "%s[%d] = %.17g, not a level in %g..%g\n", namn, index, v, min, NivaMax);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t storlek) {
    constexpr size_t Post = sizeof(ProjektRec);
    skriv(data, storlek < Post ? storlek : Post);

    ProjektRec p;
    StartVarden(p, "2026-01-01 00:00:00");
    const LasResultat l = LasProjekt(tillfalligFil(), p);
    if (l.status != LasResultat::Status::Ok) return 0;

    const unsigned val = storlek > Post ? data[Post] : 0u;
    const bool fasad = l.fasadIkryssad != ((val & 1u) != 0);
    const bool inneniva = l.innenivaIkryssad != ((val & 2u) != 0);
    int steg = 1;
    if (storlek > Post + 2) steg = 1 + (data[Post + 1] | data[Post + 2] << 8) % 1000;

    if (KontrolleraInforBerakning(p, inneniva, steg)) return 0;  // refused before calculating

    BerakningsVal bv;
    bv.segmentLangd = steg;
    bv.fasadKorrektion = fasad;
    bv.inneniva = inneniva;
    // Threads cost a fuzz run more than they gain: the pieces in parallel
    // only when the option byte asks for it.
    bv.parallellt = (val & 4u) != 0;
    BerakningsTillstand bt;
    const BerakningsUtfall u = Berakna(p, bt, bv);
    if (u.status != BerakningsUtfall::Status::Klar || !u.visaResultat) return 0;  // refused or withheld

    for (int s = 1; s <= p.AntalDelstrackor; ++s) {
        kontrollera("DelResEkv", s, bt.DelResEkv[s], NivaMin);
        kontrollera("DelResMax", s, bt.DelResMax[s], NivaMin);
        kontrollera("DelResMaxHel", s, bt.DelResMaxHel[s], NivaMin);
    }
    for (int t = 1; t <= u.antalSpar; ++t) {
        kontrollera("SparResEkv", t, bt.SparResEkv[t], NivaMin);
        kontrollera("SparResMax", t, bt.SparResMax[t], NivaMin);
    }
    kontrollera("ResEkv", 1, bt.ResEkv, NivaMin);
    kontrollera("ResMax", 1, bt.ResMax, NivaMin);
    kontrollera("ResMaxSamv", 1, bt.ResMaxSamv, NivaMin);
    // Rows 2 and 3 are the facade and indoor rows, as many as the run shows.
    const float rad[2][3] = {{bt.ResEkv2, bt.ResMax2, bt.ResMaxSamv2},
                             {bt.ResEkv3, bt.ResMax3, bt.ResMaxSamv3}};
    for (int r = 0; r + 2 < u.resultatRader; ++r)
        for (int k = 0; k < 3; ++k) kontrollera("ResRad", r + 2, rad[r][k], inneniva ? InneNivaMin : NivaMin);
    if (!std::isfinite(bt.FasadKorr)) kontrollera("FasadKorr", 0, bt.FasadKorr, NivaMin);
    return 0;
}
