/*
 * Supplies sets of noise limits, each a list of rows pairing a place and a quantity with a limit
 * in dBA. A set comes either from a built-in table, created once and looked up by name, or from
 * strictly checked JSON. A choice given as text is tried as a built-in name first and then, if it
 * looks like a path, read as a file; a choice stored in JSON is a name or a whole object. The word
 * functions are shared by reader and writer, so what is written can be read back. Bad input ends
 * in a RiktvardesFel with a Swedish text.
 */
#include "core/Riktvarden.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <sstream>

#include "core/ProjektJson.h"

namespace skenbrus {

using nlohmann::json;
using nlohmann::ordered_json;

namespace {

constexpr const char* UteplatsVillkor =
    "Vid uteplats: om 70 dBA maximal ljudnivå överskrids bör nivån inte överskridas med mer än 10 dBA "
    "maximal ljudnivå fler än fem gånger per timme mellan kl. 06.00 och 22.00. Antalet överskridanden "
    "bedöms inte av programmet.";
constexpr const char* TystSidaVillkor =
    "Vid fasad: om %1 dBA ekvivalent ljudnivå överskrids bör minst hälften av bostadsrummen i varje bostad "
    "vara vända mot en sida där 55 dBA ekvivalent ljudnivå inte överskrids vid fasad och 70 dBA maximal "
    "ljudnivå inte överskrids mellan kl. 22.00 och 06.00 vid fasad. Den sidan bedöms inte av programmet.";
constexpr const char* NattVillkor =
    "Max. inomhus 45 dBA avser nattetid (kl. 22.00–06.00); programmet bedömer inte nivån per tid på dygnet.";

// Fills the limit into the quiet-side condition, so "65" gives "om 65 dBA ekvivalent ljudnivå".
// The template must keep its %1: without it find returns npos and replace throws
// std::out_of_range. Only the first %1 is replaced.
std::string tystSida(const char* grans) {
    std::string s = TystSidaVillkor;
    s.replace(s.find("%1"), 2, grans);
    return s;
}

// The short first text of each set is its key: RiktvardesValJson stores only that, so a renamed
// key makes earlier stored choices fail in TolkaRiktvardesVal. The limit inserted by tystSida
// repeats the Fasad row of the same set, and the two must be changed together.
std::vector<Riktvarden> inbyggda() {
    using P = Plats;
    using S = Storhet;
    std::vector<Riktvarden> v;
    v.push_back({"nybyggnad", "Nya bostäder, trafikbullerförordningen (SFS 2015:216)",
                 "Förordning (2015:216) om trafikbuller vid bostadsbyggnader, 3–5 §§",
                 {{P::Fasad, S::Ekv, 60}, {P::Uteplats, S::Ekv, 50}, {P::Uteplats, S::Max, 70}},
                 {tystSida("60"), UteplatsVillkor},
                 true});
    v.push_back({"nybyggnad-liten", "Bostäder om högst 35 m², SFS 2015:216",
                 "Förordning (2015:216) om trafikbuller vid bostadsbyggnader, 3–5 §§ (bostad om högst 35 m²)",
                 {{P::Fasad, S::Ekv, 65}, {P::Uteplats, S::Ekv, 50}, {P::Uteplats, S::Max, 70}},
                 {tystSida("65"), UteplatsVillkor},
                 true});
    v.push_back({"infrastruktur", "Ny eller väsentligt ombyggd järnväg (prop. 1996/97:53)",
                 "Regeringens proposition 1996/97:53, Infrastrukturinriktning för framtida transporter",
                 {{P::Inomhus, S::Ekv, 30}, {P::Inomhus, S::Max, 45}, {P::Fasad, S::Ekv, 55}, {P::Uteplats, S::Max, 70}},
                 {NattVillkor,
                  "Där riktvärdena inte kan nås bör inomhusvärdena eftersträvas. Vilka åtgärder som är tekniskt "
                  "möjliga och ekonomiskt rimliga bedöms inte av programmet."},
                 true});
    v.push_back({"ljudklass-c", "Inomhus, ljudklass C (SS 25267)",
                 "SS 25267 Byggakustik – Ljudklassning av utrymmen i byggnader – Bostäder, ljudklass C",
                 {{P::Inomhus, S::Ekv, 30}, {P::Inomhus, S::Max, 45}},
                 {NattVillkor},
                 true});
    return v;
}

// Being noreturn, it lets the checks below stand as plain guards: the code after a failed check is
// never reached.
[[noreturn]] void fel(const std::string& text) { throw RiktvardesFel(text); }

}  // namespace

bool Riktvarden::harInomhus() const {
    return std::any_of(rader.begin(), rader.end(), [](const Riktvardesrad& r) { return r.plats == Plats::Inomhus; });
}

// Built on the first call and not changed afterwards, so pointers and references into the table
// stay valid while the program runs.
const std::vector<Riktvarden>& InbyggdaRiktvarden() {
    static const std::vector<Riktvarden> v = inbyggda();
    return v;
}

// The match is exact, including case. The result points into the shared table and is not to be
// freed; an unknown name gives null.
const Riktvarden* InbyggdRiktvarden(std::string_view namn) {
    for (const Riktvarden& r : InbyggdaRiktvarden())
        if (r.namn == namn) return &r;
    return nullptr;
}

std::string InbyggdaNamn() {
    std::string s;
    for (const Riktvarden& r : InbyggdaRiktvarden()) s += (s.empty() ? "" : ", ") + r.namn;
    return s;
}

// These words are the file format as well as the vocabulary of PlatsAvOrd; changing one makes JSON
// written earlier unreadable.
const char* PlatsOrd(Plats p) {
    switch (p) {
        case Plats::Fasad: return "fasad";
        case Plats::Uteplats: return "uteplats";
        case Plats::Inomhus: return "inomhus";
    }
    return "";
}

const char* StorhetOrd(Storhet s) { return s == Storhet::Ekv ? "Ekv" : "Max"; }

// Searches by comparing with PlatsOrd, so the two directions cannot drift apart. A new place must
// also be added to this list, or its word is written but not recognised.
std::optional<Plats> PlatsAvOrd(std::string_view ord) {
    for (Plats p : {Plats::Fasad, Plats::Uteplats, Plats::Inomhus})
        if (ord == PlatsOrd(p)) return p;
    return std::nullopt;
}

std::optional<Storhet> StorhetAvOrd(std::string_view ord) {
    for (Storhet s : {Storhet::Ekv, Storhet::Max})
        if (ord == StorhetOrd(s)) return s;
    return std::nullopt;
}

// Wording for display, kept apart from the file words: Ekv at Uteplats reads "Ekv. på uteplats"
// here but "Ekv" and "uteplats" in JSON.
std::string RadNamn(const Riktvardesrad& r) {
    std::string s = r.storhet == Storhet::Ekv ? "Ekv." : "Max.";
    switch (r.plats) {
        case Plats::Fasad: return s + " vid fasad";
        case Plats::Uteplats: return s + " på uteplats";
        case Plats::Inomhus: return s + " inomhus";
    }
    return s;
}

std::string RadText(const Riktvardesrad& r) { return RadNamn(r) + " " + std::to_string(r.grans) + " dBA"; }

// Stops at the first fault with a text naming the field. Unknown keys are refused, so a misspelt
// key is reported instead of ignored.
Riktvarden TolkaRiktvarden(const json& j) {
    if (!j.is_object()) fel("riktvärdena ska vara ett JSON-objekt med Namn och Rader");
    for (const auto& post : j.items())
        if (post.key() != "Namn" && post.key() != "Rader") fel("okänd nyckel \"" + post.key() + "\"");
    Riktvarden r;
    // Presence is tested before the lookup, because operator[] on a const json object must not be
    // given a missing key.
    if (!j.contains("Namn")) fel("Namn saknas");
    if (!j["Namn"].is_string()) fel("Namn: måste vara en text");
    r.namn = j["Namn"].get<std::string>();
    // A name of only spaces and tabs counts as empty; otherwise it is kept untrimmed.
    if (r.namn.find_first_not_of(" \t") == std::string::npos) fel("Namn: får inte vara tomt");
    if (!j.contains("Rader")) fel("Rader saknas");
    const json& rader = j["Rader"];
    if (!rader.is_array()) fel("Rader: måste vara en lista");
    if (rader.empty()) fel("Rader: minst en rad behövs");
    if (rader.size() > MaxAntalRiktvardesrader)
        fel("Rader: fler än " + std::to_string(MaxAntalRiktvardesrader) + " rader");
    for (std::size_t i = 0; i < rader.size(); ++i) {
        // Rows are numbered from 1 in messages: i = 0 gives "Rader[1]".
        const std::string var = "Rader[" + std::to_string(i + 1) + "]";
        const json& rj = rader[i];
        if (!rj.is_object()) fel(var + ": måste vara ett objekt med Plats, Storhet och Grans");
        for (const auto& post : rj.items())
            if (post.key() != "Plats" && post.key() != "Storhet" && post.key() != "Grans")
                fel(var + ": okänd nyckel \"" + post.key() + "\"");
        Riktvardesrad rad;
        if (!rj.contains("Plats")) fel(var + ".Plats saknas");
        if (!rj["Plats"].is_string()) fel(var + ".Plats: måste vara en text");
        const auto plats = PlatsAvOrd(rj["Plats"].get<std::string>());
        if (!plats)
            fel(var + ".Plats: okänd plats \"" + rj["Plats"].get<std::string>() + "\" (fasad, uteplats eller inomhus)");
        rad.plats = *plats;
        if (!rj.contains("Storhet")) fel(var + ".Storhet saknas");
        if (!rj["Storhet"].is_string()) fel(var + ".Storhet: måste vara en text");
        const auto storhet = StorhetAvOrd(rj["Storhet"].get<std::string>());
        if (!storhet) fel(var + ".Storhet: okänd storhet \"" + rj["Storhet"].get<std::string>() + "\" (Ekv eller Max)");
        rad.storhet = *storhet;
        if (!rj.contains("Grans")) fel(var + ".Grans saknas");
        const json& g = rj["Grans"];
        if (!g.is_number()) fel(var + ".Grans: måste vara ett heltal (dBA)");
        // Read as double so that 60.0 is accepted as a whole number and 60.5 is still intact when
        // the check below refuses it.
        const double grans = g.get<double>();
        // The range comes first because casting a double that does not fit an int is undefined.
        // The negated form also catches NaN, for which both comparisons are false.
        if (!(grans >= RiktvardeMin && grans <= RiktvardeMax))
            fel(var + ".Grans: " + g.dump() + " ligger utanför " + std::to_string(RiktvardeMin) + "–" +
                std::to_string(RiktvardeMax) + " dBA");
        if (grans != static_cast<double>(static_cast<int>(grans))) fel(var + ".Grans: måste vara ett heltal (dBA)");
        rad.grans = static_cast<int>(grans);
        // Rows keep their order, and two rows for the same place and quantity are both kept.
        r.rader.push_back(rad);
    }
    return r;
}

// Writes just the keys TolkaRiktvarden accepts, in insertion order; an extra key here would make
// the result unreadable there.
ordered_json RiktvardenJson(const Riktvarden& r) {
    ordered_json j = ordered_json::object();
    j["Namn"] = r.namn;
    ordered_json rader = ordered_json::array();
    for (const Riktvardesrad& rad : r.rader) {
        ordered_json o = ordered_json::object();
        o["Plats"] = PlatsOrd(rad.plats);
        o["Storhet"] = StorhetOrd(rad.storhet);
        o["Grans"] = rad.grans;
        rader.push_back(std::move(o));
    }
    j["Rader"] = std::move(rader);
    return j;
}

Riktvarden LasRiktvardesfil(const std::string& fil) {
    std::ifstream in(fil, std::ios::binary);
    if (!in) fel("Riktvärdesfilen " + fil + " kan inte läsas.");
    std::string texten;
    char buffert[65536];
    // The last block is usually short, which makes read fail although bytes arrived, hence the
    // gcount test. A file of 70000 bytes comes as 65536, then 4464, then nothing.
    while (in.read(buffert, sizeof buffert) || in.gcount() > 0) {
        texten.append(buffert, static_cast<std::size_t>(in.gcount()));
        // Tested per block, so an oversized file is given up at most one block past the limit.
        if (texten.size() > MaxRiktvardesfilStorlek) fel("Riktvärdesfilen " + fil + " är för stor.");
    }
    // RiktvardesFel is caught first, so that a wrong value in well-formed JSON is not reported as
    // invalid JSON. Both handlers put the file name in front.
    try {
        return TolkaRiktvarden(TolkaProjektJson(texten));
    } catch (const RiktvardesFel& e) {
        fel("Riktvärdesfilen " + fil + ": " + e.what());
    } catch (const std::exception& e) {
        fel("Riktvärdesfilen " + fil + ": ingen giltig JSON-fil: " + e.what());
    }
}

// Built-in names win over files. Other text counts as a path only if it holds a slash or a dot:
// "egna" is refused as an unknown name, while "./egna" is opened.
Riktvarden RiktvardenAvNamnEllerFil(const std::string& namnEllerFil) {
    if (const Riktvarden* r = InbyggdRiktvarden(namnEllerFil)) return *r;
    const bool fil = namnEllerFil.find('/') != std::string::npos || namnEllerFil.find('.') != std::string::npos;
    if (!fil) fel("Okända riktvärden \"" + namnEllerFil + "\". Kända: " + InbyggdaNamn() + ".");
    return LasRiktvardesfil(namnEllerFil);
}

// A built-in set is stored as its name alone, so a later read takes the limits from the table of
// the running program; other sets are stored whole.
ordered_json RiktvardesValJson(const Riktvarden& r) {
    if (r.inbyggd) return r.namn;
    return RiktvardenJson(r);
}

// Counterpart of RiktvardesValJson. A string is only looked up among the built-in names, never
// opened as a file, unlike in RiktvardenAvNamnEllerFil.
Riktvarden TolkaRiktvardesVal(const json& j) {
    if (j.is_string()) {
        if (const Riktvarden* r = InbyggdRiktvarden(j.get<std::string>())) return *r;
        fel("okända riktvärden \"" + j.get<std::string>() + "\" (kända: " + InbyggdaNamn() + ")");
    }
    return TolkaRiktvarden(j);
}

}  // namespace skenbrus
