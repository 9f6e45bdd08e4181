/*
 * Reads, checks and writes studies: receiver points with a project record and optional heights
 * each, and scenarios and guideline values shared by them all. LasUtredning checks the file and
 * hands its text to TolkaUtredning, which builds the study or throws UtredningsFel; UtredningText
 * and SkrivUtredning go the other way. A scenario holds only the train fields it changes, and
 * PunktUnderScenario lays them over a copy of a point's record. Scenarios are parsed before
 * points, because a point is tried with each scenario before it is accepted.
 */
#include "core/Utredning.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>

#include "core/ProjektJson.h"
#include "core/Text1252.h"
#include "core/Systemfel.h"

namespace skenbrus {

using nlohmann::json;
using nlohmann::ordered_json;

bool ArScenarioFalt(std::string_view namn) {
    return std::find(ScenarioFalt.begin(), ScenarioFalt.end(), namn) != ScenarioFalt.end();
}

bool Punkt::operator==(const Punkt& o) const {
    // The records are compared bit for bit, so 0.0 and -0.0 differ, while a NaN equals one with
    // the same bits.
    return namn == o.namn && hojder == o.hojder && std::memcmp(&projekt, &o.projekt, sizeof projekt) == 0;
}

bool Utredning::ryms_i_projektfil() const {
    return punkter.size() == 1 && scenarier.empty() && namn.empty() && punkter[0].namn.empty() &&
           punkter[0].hojder.empty();
}

ProjektRec ProjektFranJson(const json& j) {
    int land = 1;
    // Land is read ahead of the other fields because NyttProjekt takes it; a missing, non-integer
    // or out-of-range value leaves 1 here.
    if (j.is_object() && j.contains("Land") && j["Land"].is_number_integer()) {
        const auto l = j["Land"].get<std::int64_t>();
        if (l >= 0 && l <= 2) land = static_cast<int>(l);
    }
    ProjektRec p;
    StartVarden(p, DatumTidNu());
    p.Land = land;
    NyttProjekt(p, land, DatumTidNu());
    // Laid on after the defaults, so that fields given in the file win; KopieraMottagarHojd then
    // works on the values read.
    JsonTillProjekt(j, p);
    KopieraMottagarHojd(p);
    return p;
}

void TillampaScenario(const Scenario& s, ProjektRec& p) {
    // nlohmann's empty() holds for null as well as {}, so a scenario without changes does not
    // reach JsonTillProjekt.
    if (s.andringar.empty()) return;
    JsonTillProjekt(json(s.andringar), p);
}

ProjektRec PunktUnderScenario(const Utredning& u, std::size_t punkt, std::size_t scenario) {
    ProjektRec p = u.punkter.at(punkt).projekt;
    // at() throws std::out_of_range for a bad index, but in a study without scenarios the scenario
    // index is ignored.
    if (!u.scenarier.empty()) TillampaScenario(u.scenarier.at(scenario), p);
    return p;
}

Projektalternativ AlternativFran(const ProjektRec& p) {
    Projektalternativ a;
    a.fasad = p.FasadKorrektion == 1 && p.FasadAvstand >= 0.5f && p.FasadAvstand <= 20.0f;
    a.inneniva = p.InnenivaVald == 1;
    return a;
}

std::string PunktNamn(const Utredning& u, std::size_t punkt) {
    const Punkt& pk = u.punkter.at(punkt);
    if (!pk.namn.empty()) return pk.namn;
    // Objekt holds Windows-1252 bytes, while the names here are UTF-8. With neither of them set,
    // index 2 gives "Punkt 3".
    if (pk.projekt.Objekt.langd > 0) return FranWindows1252(pk.projekt.Objekt.vy());
    return "Punkt " + std::to_string(punkt + 1);
}

bool ArUtredningsfil(const std::filesystem::path& fil) {
    std::string e = fil.extension().string();
    std::transform(e.begin(), e.end(), e.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return e == UtredningAndelse;
}

Utredning UtredningAvProjekt(const ProjektRec& p) {
    Utredning u;
    u.punkter.push_back(Punkt{"", {}, p});
    return u;
}

namespace {

[[noreturn]] void fel(const std::string& text) { throw UtredningsFel(text); }

void kandaNycklar(const json& j, std::initializer_list<const char*> kanda, const std::string& var) {
    // The callers check first that j is an object; for a list, items() would give the indices as
    // keys.
    for (const auto& post : j.items()) {
        const std::string nyckel = post.key();
        if (std::none_of(kanda.begin(), kanda.end(), [&](const char* k) { return nyckel == k; }))
            fel(var + "okänd nyckel \"" + nyckel + "\"");
    }
}

std::string text(const json& j, const std::string& var) {
    if (!j.is_string()) fel(var + "måste vara en text");
    return j.get<std::string>();
}

// The elements a list gives, through any depth: the normal form of a
// scenario's field, its values as a project writes them.
ordered_json beskuren(const ordered_json& full, const json& given) {
    if (!given.is_array() || !full.is_array()) return full;
    ordered_json a = ordered_json::array();
    // The values come from full and the length from given: 2 elements given against a full list of
    // 6 keep the first 2 of full, and elements given beyond the end of full are dropped.
    for (std::size_t i = 0; i < given.size() && i < full.size(); ++i) a.push_back(beskuren(full[i], given[i]));
    return a;
}

std::string punktVar(std::size_t i, const std::string& namn) {
    std::string s = "Punkt " + std::to_string(i + 1);
    if (!namn.empty()) s += " (" + namn + ")";
    return s + ", ";
}

}  // namespace

Utredning TolkaUtredning(const std::string& texten) {
    json j;
    try {
        j = TolkaProjektJson(texten);
    } catch (const JsonFel& e) {
        fel(e.what());
    } catch (const std::invalid_argument& e) {
        fel(std::string("ingen giltig JSON-fil: ") + e.what());
    }
    if (!j.is_object()) fel("ingen utredningsfil för Skenbrus (ett JSON-objekt väntades)");
    if (!j.contains("Format") || !j["Format"].is_string() || j["Format"].get<std::string>() != UtredningFormat)
        fel(std::string("ingen utredningsfil för Skenbrus (Format ska vara \"") + UtredningFormat + "\")");
    if (!j.contains("Version") || !j["Version"].is_number_integer())
        fel("Version: måste vara ett heltal");
    // Checked before the keys, so that a file of another version is refused for its version and
    // not for a key unknown here.
    if (const auto v = j["Version"].get<std::int64_t>(); v != UtredningVersion)
        fel("utredningsfilen har version " + std::to_string(v) + " och kan inte läsas av denna version av Skenbrus");
    kandaNycklar(j, {"Format", "Version", "Namn", "Riktvarden", "Scenarier", "Punkter"}, "");

    Utredning u;
    if (j.contains("Namn")) u.namn = text(j["Namn"], "Namn: ");
    if (j.contains("Riktvarden")) {
        try {
            u.riktvarden = TolkaRiktvardesVal(j["Riktvarden"]);
        } catch (const RiktvardesFel& e) {
            fel(std::string("Riktvarden: ") + e.what());
        }
    }

    if (j.contains("Scenarier")) {
        const json& s = j["Scenarier"];
        if (!s.is_array()) fel("Scenarier: måste vara en lista");
        if (s.size() > MaxAntalScenarier)
            fel("Scenarier: fler än " + std::to_string(MaxAntalScenarier) + " scenarier");
        std::set<std::string> namn;
        for (std::size_t i = 0; i < s.size(); ++i) {
            const std::string var = "Scenarier[" + std::to_string(i + 1) + "]";
            const json& sj = s[i];
            if (!sj.is_object()) fel(var + ": måste vara ett objekt");
            kandaNycklar(sj, {"Namn", "Andringar"}, var + ": ");
            Scenario sc;
            if (!sj.contains("Namn")) fel(var + ": Namn saknas");
            sc.namn = text(sj["Namn"], var + ".Namn: ");
            if (sc.namn.empty()) fel(var + ".Namn: namnet får inte vara tomt");
            if (!namn.insert(sc.namn).second) fel(var + ".Namn: scenariot \"" + sc.namn + "\" finns redan");
            if (sj.contains("Andringar")) {
                const json& a = sj["Andringar"];
                const std::string avar = "Scenario \"" + sc.namn + "\", Andringar: ";
                if (!a.is_object()) fel(avar + "måste vara ett objekt");
                for (const auto& [nyckel, varde] : a.items()) {
                    (void)varde;
                    if (!ArScenarioFalt(nyckel))
                        fel(avar + "\"" + nyckel + "\" är inget tågfält (" +
                            "AntalTag, TagLangd, MaxTagLangd, Hastighet, TagTyp, Nationalitet, SparKoppling)");
                }
                // The values as a project takes them: laid over a new
                // project, then written back in the record's form.
                ProjektRec prov;
                StartVarden(prov, "");
                try {
                    JsonTillProjekt(a, prov);
                } catch (const JsonFel& e) {
                    // The value gate of the whole record is asked per point below.
                    std::string t = e.what();
                    const auto kolon = t.find(':');
                    // The field is what stands before the first bracket or colon: "Hastighet[2]:
                    // ..." gives Hastighet. An error in a field that the scenario does not set is
                    // passed over here.
                    const std::string nyckel = t.substr(0, std::min(t.find('['), kolon));
                    if (a.contains(nyckel)) fel(avar + t);
                }
                const ordered_json full = ProjektTillJson(prov);
                // Walking ScenarioFalt gives the fields one fixed order, whatever order the file
                // has. full is const, and operator[] on a const object is undefined for a missing
                // key, so ProjektTillJson must write each field listed there.
                for (const char* f : ScenarioFalt)
                    if (a.contains(f)) sc.andringar[f] = beskuren(full[f], a[f]);
            }
            u.scenarier.push_back(std::move(sc));
        }
    }

    if (!j.contains("Punkter")) fel("Punkter saknas");
    const json& pj = j["Punkter"];
    if (!pj.is_array()) fel("Punkter: måste vara en lista");
    if (pj.empty()) fel("Punkter: utredningen har inga punkter");
    if (pj.size() > MaxAntalPunkter) fel("Punkter: fler än " + std::to_string(MaxAntalPunkter) + " punkter");
    for (std::size_t i = 0; i < pj.size(); ++i) {
        const json& pk = pj[i];
        std::string var = "Punkt " + std::to_string(i + 1) + ", ";
        if (!pk.is_object()) fel(var + "måste vara ett objekt");
        Punkt punkt;
        if (pk.contains("Namn")) punkt.namn = text(pk["Namn"], var + "Namn: ");
        // Rebuilt once the name is known: a first point named A gives "Punkt 1 (A), " in the
        // messages that follow.
        var = punktVar(i, punkt.namn);
        kandaNycklar(pk, {"Namn", "Hojder", "Projekt"}, var);
        if (pk.contains("Hojder")) {
            const json& h = pk["Hojder"];
            if (!h.is_array()) fel(var + "Hojder: måste vara en lista");
            if (h.size() > MaxAntalPunktHojder)
                fel(var + "Hojder: fler än " + std::to_string(MaxAntalPunktHojder) + " höjder");
            for (std::size_t k = 0; k < h.size(); ++k) {
                const std::string hvar = var + "Hojder[" + std::to_string(k + 1) + "]: ";
                if (!h[k].is_number()) fel(hvar + "måste vara ett tal");
                const double v = h[k].get<double>();
                // Written as !(v > 0) so that NaN is refused along with 0 and negative numbers;
                // 1e6 itself is accepted.
                if (!(v > 0) || !std::isfinite(v) || v > 1e6) fel(hvar + "höjden måste vara större än 0");
                punkt.hojder.push_back(v);
            }
        }
        if (!pk.contains("Projekt")) fel(var + "Projekt saknas");
        try {
            punkt.projekt = ProjektFranJson(pk["Projekt"]);
        } catch (const JsonFel& e) {
            fel(var + "Projekt." + e.what());
        }
        for (const Scenario& sc : u.scenarier) {
            // A copy takes the scenario, so the point keeps its own values. Trying the pairs here
            // brings out a bad combination at reading, with point and scenario named, rather than
            // when PunktUnderScenario lays it on.
            ProjektRec p = punkt.projekt;
            try {
                TillampaScenario(sc, p);
            } catch (const JsonFel& e) {
                fel(var + "scenario \"" + sc.namn + "\": " + e.what());
            }
        }
        u.punkter.push_back(std::move(punkt));
    }
    return u;
}

// Riktvarden, Scenarier, Andringar and Hojder are left out when there is nothing in them, and
// TolkaUtredning accepts their absence; Format, Version, Namn and Punkter are written each time.
std::string UtredningText(const Utredning& u) {
    ordered_json j = ordered_json::object();
    j["Format"] = UtredningFormat;
    j["Version"] = UtredningVersion;
    j["Namn"] = u.namn;
    if (u.riktvarden) j["Riktvarden"] = RiktvardesValJson(*u.riktvarden);
    if (!u.scenarier.empty()) {
        ordered_json s = ordered_json::array();
        for (const Scenario& sc : u.scenarier) {
            ordered_json o = ordered_json::object();
            o["Namn"] = sc.namn;
            if (!sc.andringar.empty()) {
                ordered_json a = ordered_json::object();
                for (const char* f : ScenarioFalt)
                    if (sc.andringar.contains(f)) a[f] = sc.andringar[f];
                o["Andringar"] = a;
            }
            s.push_back(o);
        }
        j["Scenarier"] = s;
    }
    ordered_json punkter = ordered_json::array();
    for (const Punkt& pk : u.punkter) {
        ordered_json o = ordered_json::object();
        o["Namn"] = pk.namn;
        if (!pk.hojder.empty()) o["Hojder"] = pk.hojder;
        o["Projekt"] = ProjektTillJson(pk.projekt);
        punkter.push_back(o);
    }
    j["Punkter"] = punkter;
    // dump throws nlohmann's type_error when a text is not valid UTF-8, so the names must be UTF-8
    // by now.
    return j.dump(2) + "\n";
}

UtredningLasResultat LasUtredning(const std::filesystem::path& fil) {
    UtredningLasResultat r;
    std::error_code ec;
    const auto status = std::filesystem::status(fil, ec);
    // A missing file may show in ec or only in the status, so both are tested.
    if (ec || !std::filesystem::exists(status)) {
        r.meddelande = "Kan inte öppna filen " + fil.string() + ": " +
                       (ec ? SystemFeltext(ec) : std::string("filen finns inte"));
        return r;
    }
    // Tested before opening, since opening a named pipe can wait for a writer.
    if (!std::filesystem::is_regular_file(status)) {
        r.meddelande = fil.string() + " är ingen vanlig fil";
        return r;
    }
    const auto storlek = std::filesystem::file_size(fil, ec);
    if (!ec && storlek > MaxUtredningStorlek) {
        r.meddelande = fil.string() + ": filen är för stor för en utredning";
        return r;
    }
    std::ifstream in(fil, std::ios::binary);
    if (!in) {
        r.meddelande = "Kan inte öppna filen " + fil.string();
        return r;
    }
    std::ostringstream s;
    // An empty file sets failbit on s and not on in, so it goes on as an empty text and is left to
    // TolkaUtredning.
    s << in.rdbuf();
    if (in.bad()) {
        r.meddelande = "Kan inte läsa filen " + fil.string();
        return r;
    }
    try {
        r.utredning = TolkaUtredning(s.str());
    } catch (const UtredningsFel& e) {
        r.meddelande = fil.filename().string() + ": " + e.what();
        return r;
    }
    // LasAvtryck may give nothing; avtryck then keeps its initial value and the reading still
    // counts as done.
    if (const auto a = LasAvtryck(fil)) r.avtryck = *a;
    r.ok = true;
    return r;
}

SkrivResultat SkrivUtredning(const std::filesystem::path& fil, const Utredning& u) {
    // The whole text is built before SkrivFil is called, so an exception while building it leaves
    // the file as it was.
    const std::string t = UtredningText(u);
    return SkrivFil(fil, t.data(), t.size());
}

}  // namespace skenbrus
