// A study: several receiver points, each a whole project with its own floors,
// calculated under one or more traffic scenarios, in one file (".skvu", UTF-8
// JSON). A project file opens as a study of one point.
#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/ProjektRec.h"
#include "core/Projektfil.h"
#include "core/Riktvarden.h"

namespace skenbrus {

inline constexpr const char* UtredningFormat = "skenbrus-utredning";
inline constexpr int UtredningVersion = 1;
inline constexpr const char* UtredningAndelse = ".skvu";
inline constexpr const char* ProjektAndelse = ".skv";
// The most points and scenarios a study holds, and heights per point.
inline constexpr std::size_t MaxAntalPunkter = 1000;
inline constexpr std::size_t MaxAntalScenarier = 100;
inline constexpr std::size_t MaxAntalPunktHojder = 1000;
// The largest study file read; a larger one is refused unread.
inline constexpr std::size_t MaxUtredningStorlek = 64 * 1024 * 1024;

// The train fields a scenario may replace, in record order.
inline constexpr std::array<const char*, 7> ScenarioFalt = {
    "AntalTag", "TagLangd", "MaxTagLangd", "Hastighet", "TagTyp", "Nationalitet", "SparKoppling"};
bool ArScenarioFalt(std::string_view namn);

struct Scenario {
    std::string namn;
    // The train fields it replaces in every point, in the JSON form of a
    // project (a list may be shorter than the field: the elements it gives
    // are replaced); only the keys of ScenarioFalt, in that order.
    nlohmann::ordered_json andringar = nlohmann::ordered_json::object();
    bool operator==(const Scenario&) const = default;
};

struct Punkt {
    std::string namn;
    // The receiver heights the point is calculated at; empty: its own
    // receiver height only.
    std::vector<double> hojder;
    ProjektRec projekt{};
    bool operator==(const Punkt& o) const;
};

struct Utredning {
    std::string namn;
    // Empty: one scenario without a name, the points as they are.
    std::vector<Scenario> scenarier;
    std::vector<Punkt> punkter;
    // The guideline values the study is judged against (key "Riktvarden": a
    // built-in set by name, a set of one's own whole); none: not chosen.
    std::optional<Riktvarden> riktvarden;

    // The scenarios calculated: at least one.
    std::size_t antalScenarier() const { return scenarier.empty() ? 1 : scenarier.size(); }
    // The name of scenario k as shown ("" for the one of a study without scenarios).
    std::string scenarioNamn(std::size_t k) const { return scenarier.empty() ? std::string() : scenarier.at(k).namn; }
    // The study holds nothing a project file cannot: one point, no scenario,
    // no heights, no names of its own. The choice of guideline values is not
    // counted: it is a choice of view, which a project file leaves to the
    // settings.
    bool ryms_i_projektfil() const;
    bool operator==(const Utredning& o) const = default;
};

// A study file refused: the text names the point, the scenario and the field.
class UtredningsFel : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A project from its JSON form as "skenbrus-cli ny" makes it: the keys laid
// over a new project of the country the object names. Throws JsonFel.
ProjektRec ProjektFranJson(const nlohmann::json& j);

// Lays the scenario's changes over p. Throws JsonFel (naming the field) when
// the record then fails the value gate; p is then unchanged.
void TillampaScenario(const Scenario& s, ProjektRec& p);
// The project of a point under scenario k (0..antalScenarier()-1).
ProjektRec PunktUnderScenario(const Utredning& u, std::size_t punkt, std::size_t scenario);

// The facade and indoor options as reading the project would tick them.
struct Projektalternativ {
    bool fasad = false;
    bool inneniva = false;
};
Projektalternativ AlternativFran(const ProjektRec& p);

// The point's name as shown: its own, else the project's Objekt, else "Punkt n".
std::string PunktNamn(const Utredning& u, std::size_t punkt);

// The study in a file's text; throws UtredningsFel. Strict: another format, a
// version other than 1, an unknown key, a point whose project the value gate
// refuses, or a scenario that makes one, refuse the whole file.
Utredning TolkaUtredning(const std::string& text);
// The file's text: keys in a fixed order, two-blank indent, numbers as the
// JSON form of a project writes them; ends with a line break.
std::string UtredningText(const Utredning& u);

struct UtredningLasResultat {
    bool ok = false;
    std::string meddelande;  // why not, UTF-8, with the file's name
    Utredning utredning;
    FilAvtryck avtryck;
};
// Reads a study file (a plain file only).
UtredningLasResultat LasUtredning(const std::filesystem::path& fil);
// Writes it as a project file is written: beside the target, then renamed over it.
SkrivResultat SkrivUtredning(const std::filesystem::path& fil, const Utredning& u);

// The file's name ends in ".skvu" (any case).
bool ArUtredningsfil(const std::filesystem::path& fil);

// A study of one point: the project as it was read from a project file.
Utredning UtredningAvProjekt(const ProjektRec& p);

}  // namespace skenbrus
