// Guideline values: the limits a consultant judges a receiver point against.
// A set is a name and rows; a row is a place, a quantity and a limit in whole
// dBA. Four sets are built in; a set of one's own is kept in the settings, in
// a study or in a JSON file:
//   {"Namn": "...", "Rader": [{"Plats": "fasad", "Storhet": "Ekv", "Grans": 55}]}
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace skenbrus {

// Where a limit applies: outdoors at the facade and on a patio the free-field
// value is judged, indoors the level behind the facade's windows.
enum class Plats { Fasad, Uteplats, Inomhus };
// The equivalent level ("Ekv.") or the maximum level ("Max.").
enum class Storhet { Ekv, Max };

inline constexpr int RiktvardeMin = 0;
inline constexpr int RiktvardeMax = 150;
// The most rows a set holds.
inline constexpr std::size_t MaxAntalRiktvardesrader = 100;
// The largest set file read.
inline constexpr std::size_t MaxRiktvardesfilStorlek = 1024 * 1024;

struct Riktvardesrad {
    Plats plats = Plats::Fasad;
    Storhet storhet = Storhet::Ekv;
    int grans = 0;  // dBA
    bool operator==(const Riktvardesrad&) const = default;
};

struct Riktvarden {
    std::string namn;
    // A built-in set's title and where its values come from; empty for a set
    // of one's own (its name is its title).
    std::string titel;
    std::string kalla;
    std::vector<Riktvardesrad> rader;
    // What the program cannot judge, as text under the table.
    std::vector<std::string> villkor;
    bool inbyggd = false;

    // The title shown: the built-in title, or the name.
    const std::string& rubrik() const { return titel.empty() ? namn : titel; }
    bool harInomhus() const;
    bool operator==(const Riktvarden&) const = default;
};

// A set refused: the text names the field.
class RiktvardesFel : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The sets the program knows: nybyggnad, nybyggnad-liten, infrastruktur,
// ljudklass-c, in that order.
const std::vector<Riktvarden>& InbyggdaRiktvarden();
// The built-in set of that name, or null.
const Riktvarden* InbyggdRiktvarden(std::string_view namn);
// The set chosen when none is: nybyggnad.
inline constexpr const char* StandardRiktvarden = "nybyggnad";
// "nybyggnad, nybyggnad-liten, infrastruktur, ljudklass-c".
std::string InbyggdaNamn();

// "fasad", "uteplats", "inomhus"; "Ekv", "Max" (the file's words).
const char* PlatsOrd(Plats p);
const char* StorhetOrd(Storhet s);
std::optional<Plats> PlatsAvOrd(std::string_view ord);
std::optional<Storhet> StorhetAvOrd(std::string_view ord);
// A row as the verdict names it: "Max. inomhus 45 dBA", "Ekv. vid fasad 60 dBA",
// "Ekv. på uteplats 50 dBA".
std::string RadText(const Riktvardesrad& r);
// The place and quantity alone: "Ekv. vid fasad".
std::string RadNamn(const Riktvardesrad& r);

// A set of one's own from its JSON form; throws RiktvardesFel naming what is
// wrong ("Rader[2].Plats: okänd plats \"balkong\" (fasad, uteplats eller
// inomhus)"). A set needs a name and at least one row.
Riktvarden TolkaRiktvarden(const nlohmann::json& j);
// The JSON form of a set (a built-in one too: it is written out whole).
nlohmann::ordered_json RiktvardenJson(const Riktvarden& r);
// A set from a JSON file; throws RiktvardesFel with the file's name.
Riktvarden LasRiktvardesfil(const std::string& fil);
// The set a name or file stands for, as the tool takes it: a built-in name,
// or a path to a set file. Throws RiktvardesFel.
Riktvarden RiktvardenAvNamnEllerFil(const std::string& namnEllerFil);

// How a study keeps its choice: a built-in set by its name, a set of one's
// own whole.
nlohmann::ordered_json RiktvardesValJson(const Riktvarden& r);
Riktvarden TolkaRiktvardesVal(const nlohmann::json& j);

}  // namespace skenbrus
