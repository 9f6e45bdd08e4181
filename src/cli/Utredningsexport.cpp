// "export resultat STUDIE.skvu": the summary of a study as tab-separated
// text, as the result export of a project is written. The exports of a
// project file go on to Export.
#include <algorithm>
#include <ostream>
#include <string>

#include "cli/Anvandning.h"
#include "cli/Kommandon.h"
#include "cli/Korning.h"

namespace skenbrus::cli {

int ExportMedUtredning(const Argument& arg, std::ostream& ut, std::ostream& err) {
    const auto utredning = arg.empty() ? arg.end() : std::find_if(arg.begin() + 1, arg.end(), [](const std::string& a) {
        return ArUtredningsfil(a);
    });
    if (utredning == arg.end()) return Export(arg, ut, err);
    const std::string hjalp = KommandoHjalp("export");
    if (arg[0] == "tagdata" || arg[0] == "strackdata") return VagraUtredning(*utredning, hjalp, err);
    if (arg[0] != "resultat") return Export(arg, ut, err);

    BeraknaVal val;
    if (const auto kod =
            LasBeraknaVal(Argument(arg.begin() + 1, arg.end()), val, MedDecimal | MedRiktvarden, hjalp, ut, err))
        return *kod;
    Utredningskorning k;
    if (const auto kod = ForberedUtredning(val, val.decimal ? *val.decimal : SystemetsDecimal(), hjalp, k, err))
        return *kod;
    // With guideline values, given or the study's own, a verdict column per scenario.
    SammanstallningsBygge bygge(k.utredning, UtredningensRiktvarden(val, k.utredning));
    const int kod = KorUtredningsfil(k, [&](UtredningsRad&& r) { bygge.Lagg(r.enhet, r.k); }, err);
    ut << bygge.Tabell().Text(k.decimal);
    ut.flush();
    return kod;
}

}  // namespace skenbrus::cli
