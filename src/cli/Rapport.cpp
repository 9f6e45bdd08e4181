// "export" and "rapport": the clipboard texts and the report of the desktop
// program, from a calculation run as "berakna" runs it.
#include <cerrno>
#include <cstring>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <limits.h>
#include <unistd.h>

#include "cli/Anvandning.h"
#include "cli/Kommandon.h"
#include "cli/Korning.h"
#include "cli/Skarmval.h"
#include "core/Systemfel.h"
#include "core/Utredning.h"
#include "engine/Bedomning.h"
#include "engine/Export.h"
#include "engine/Hojder.h"

namespace skenbrus::cli {

namespace {

const std::string ExportHjalp = KommandoHjalp("export");

}  // namespace

// The extern declaration in Korning.h gives this constant external linkage; a const at namespace
// scope would otherwise be local to this source file.
const std::string RapportHjalp = KommandoHjalp("rapport");

bool BeraknaForRapport(const std::string& fil, const BeraknaVal& val, char dec, Kalkyl& k, std::ostream& err,
                       int& slutkod) {
    const BerakningsInstallningar inst = LasBerakningsInstallningar();
    if (!inst.varning.empty()) err << inst.varning << "\n";
    const KalkylStatus status = KorBerakning(fil, val, dec, inst, k, err);
    // With several heights, a height without results has its row; the
    // others are written, and the exit code says that one is missing.
    if (status == KalkylStatus::Vagrad || !k.k.harResultat()) return false;
    // slutkod is written only when the function returns true, so a caller must choose its own code
    // for false, as Export does with 1.
    slutkod = status == KalkylStatus::Klar ? 0 : 1;
    return true;
}

std::optional<int> LasRapportVal(const Argument& arg, BeraknaVal& val, SkarmVal& sv, std::ostream& ut,
                                 std::ostream& err) {
    Argument rest;
    // The arguments are read in two passes: the screen options go to sv, and rest is what
    // LasBeraknaVal then reads. MedJson is not among the bits given to it, so --json is refused as
    // an unknown option.
    if (const auto kod = LasSkarmVal(arg, sv, rest, err, RapportHjalp, false)) return *kod;
    if (const auto kod = LasBeraknaVal(rest, val, MedDecimal | MedRapport | MedRiktvarden, RapportHjalp, ut, err)) return *kod;
    // Exactly two names are required, and the first is the project or study to calculate.
    if (val.filer.size() != 2) {
        err << RapportHjalp;
        return 2;
    }
    if (const auto kod = KontrolleraRapportVal(val, err)) return *kod;
    if (!sv.givet) return std::nullopt;
    if (ArUtredningsfil(val.filer[0])) {
        err << "--skarmar gäller en projektfil: en utredning dimensioneras punkt för punkt med skarm\n"
            << RapportHjalp;
        return 2;
    }
    return KontrolleraSkarmVal(sv, RapportHjalp, err);
}

std::optional<int> KontrolleraRapportVal(const BeraknaVal& val, std::ostream& err) {
    // Testing for an empty list first keeps filer[0] valid, so this can be called before the
    // number of files is checked. For anything but a study there is nothing to refuse.
    if (val.filer.empty() || !ArUtredningsfil(val.filer[0])) return std::nullopt;
    if (!val.hojder.empty()) {
        err << "--hojder gäller en projektfil: i en utredning har varje punkt sina egna mottagarhöjder\n"
            << RapportHjalp;
        return 2;
    }
    if (val.sparning) {
        err << "--sparning gäller en projektfil: en utredning skriver inga spårningsfiler\n" << RapportHjalp;
        return 2;
    }
    return std::nullopt;
}

bool BeraknaUtredningForRapport(const std::string& fil, const BeraknaVal& val, char dec, UtredningsKalkyl& k,
                                std::ostream& err, int& slutkod) {
    UtredningLasResultat l = LasUtredning(fil);
    if (!l.ok) {
        err << l.meddelande << "\n";
        return false;
    }
    k.u = std::move(l.utredning);
    // The set is copied into k because the pointer may lead into val, and k should hold all the
    // report needs. The study must already have been moved into k.u, where its own choice is
    // looked up.
    if (const Riktvarden* r = UtredningensRiktvarden(val, k.u)) k.riktvarden = *r;
    const BerakningsInstallningar inst = LasBerakningsInstallningar();
    if (!inst.varning.empty()) err << inst.varning << "\n";
    UtredningsVal uv;
    uv.segmentLangd = val.segmentLangd;
    uv.segmentInstallning = inst.segment;
    uv.fasad = val.fasad;
    uv.inneniva = val.inneniva;
    uv.decimal = dec;
    // The summary and the points' own calculations get the same uv, so that the two parts of the
    // report rest on the same options.
    BeraknaSammanstallning(k.u, uv, k.t, k.riktvarden ? &*k.riktvarden : nullptr);
    BeraknaPunktrapporter(k.u, uv, k.punkter);
    // Every calculation without results is named; the report is written
    // all the same, its row giving the reason.
    slutkod = 0;
    for (std::size_t r = 0; r < k.t.rader.size(); ++r) {
        // An empty remark means that the row has results. A study with one failing row out of ten
        // gives one line, slutkod 1 and still true, so the report is written.
        const std::string varfor = k.t.anmarkning(r);
        if (varfor.empty()) continue;
        const Sammanstallning::Rad& rad = k.t.rader[r];
        err << fil << ": " << rad.punktNamn << ", " << HojdText(rad.hojd, dec) << " m: " << varfor << "\n";
        slutkod = 1;
    }
    return true;
}

int Export(const Argument& arg, std::ostream& ut, std::ostream& err) {
    if (arg.empty()) {
        err << ExportHjalp;
        return 2;
    }
    if (arg[0] == "--help" || arg[0] == "-h") {
        ut << ExportHjalp;
        return 0;
    }
    const std::string vad = arg[0];
    if (vad != "resultat" && vad != "tagdata" && vad != "strackdata") {
        err << "Okänd export: " << vad << "\n" << ExportHjalp;
        return 2;
    }
    BeraknaVal val;
    // The first argument is left out of what is parsed, or "resultat" would be counted as a file
    // name. The code passed on may be 0, after a help text or a list of sets.
    if (const auto kod =
            LasBeraknaVal(Argument(arg.begin() + 1, arg.end()), val, MedDecimal | MedRiktvarden, ExportHjalp, ut, err))
        return *kod;
    if (val.filer.size() != 1) {
        err << ExportHjalp;
        return 2;
    }
    // The separator is settled once and used for both the calculation and the texts, so that they
    // agree.
    const char dec = val.decimal ? *val.decimal : SystemetsDecimal();
    Kalkyl k;
    int slutkod = 0;
    // The calculation is run for all three exports, so a refused project gives no tagdata either,
    // although that text is made from the record alone.
    if (!BeraknaForRapport(val.filer[0], val, dec, k, err, slutkod)) return 1;
    if (vad == "resultat") {
        ut << ExportResultat(k.k) << ExportHojder(k.k, dec);
        // With guideline values, their verdict after the tables.
        if (val.riktvarden) ut << BedomningText(*val.riktvarden, BedomBerakning(*val.riktvarden, k.k), dec);
    } else if (vad == "tagdata") {
        ut << ExportTagdata(k.k.projekt);
    } else {
        ut << ExportStrackdata(k.k.projekt, k.k.bt, dec);
    }
    ut.flush();
    return slutkod;
}

// The report needs Qt's graphical libraries, which the other commands do
// not load: it is drawn by the program skenbrus-rapport beside this one,
// which takes over the process with the same arguments.
int Rapport(const Argument& arg, std::ostream& ut, std::ostream& err) {
    SkarmVal sv;
    BeraknaVal val;
    // The options are parsed here so that usage errors, --help and "--riktvarden lista" are
    // answered without starting the other program. The parsed values are then dropped, since it is
    // the raw arguments that are passed on.
    if (const auto kod = LasRapportVal(arg, val, sv, ut, err)) return *kod;
    char sjalv[PATH_MAX];
    // readlink writes no terminating zero, so the string below is built from the returned length.
    const ssize_t n = readlink("/proc/self/exe", sjalv, sizeof sjalv - 1);
    std::string program = "skenbrus-rapport";
    if (n > 0) {
        std::string s(sjalv, static_cast<std::size_t>(n));
        const auto snedstreck = s.rfind('/');
        // Keeps the directory with its slash: "/usr/bin/x" gives "/usr/bin/skenbrus-rapport". When
        // readlink fails, the bare name is used.
        program = s.substr(0, snedstreck + 1) + program;
    }
    std::vector<std::string> kopior{program};
    kopior.insert(kopior.end(), arg.begin(), arg.end());
    std::vector<char*> argv;
    // The pointers lead into the strings of kopior, so it must be complete before this loop and
    // unchanged until execv; adding to it later could move the strings. execv also needs the null
    // pointer at the end to find where the arguments stop.
    for (std::string& a : kopior) argv.push_back(a.data());
    argv.push_back(nullptr);
    // execv replaces the process image, and text still in the stream buffers would be lost with
    // it.
    ut.flush();
    err.flush();
    execv(program.c_str(), argv.data());
    // execv returns only when it has failed, so this point is reached only on error.
    err << "Rapporten ritas av " << program << ", som inte kunde startas (" << SystemFeltext(errno)
        << "); den byggs med programmets grafiska del.\n";
    return 1;
}

}  // namespace skenbrus::cli
