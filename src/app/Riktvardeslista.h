// The guideline values a consultant keeps for themselves: the own sets in the
// settings file (section "Riktvarden", key "Egna": a JSON array of sets in
// the form of a set file) and the set last chosen (key "Vald": a built-in
// name or the name of an own set). An entry of "Egna" that cannot be read is
// kept as it stands, never dropped unseen: it is reported and written back
// when the own sets are saved.
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Riktvarden.h"

namespace skenbrus {

class Installningar;

class Riktvardeslista {
public:
    // The own sets of the settings file.
    static Riktvardeslista Las(const Installningar& inst);

    const std::vector<Riktvarden>& egna() const { return egna_; }
    // The own set of that name, or null.
    const Riktvarden* Hitta(std::string_view namn) const;
    // Why entries could not be read, for one message to the user; empty
    // when every entry was read.
    const QString& fel() const { return fel_; }

    // Writes egna as the own sets, the entries that could not be read after
    // them as they stood (a value that was no list at all is replaced).
    void Skriv(Installningar& inst, std::vector<Riktvarden> egna);

    // The name last chosen ("" when none).
    static QString Vald(const Installningar& inst);
    static void SattVald(Installningar& inst, const QString& namn);

private:
    std::vector<Riktvarden> egna_;
    std::vector<nlohmann::json> olasta_;  // entries kept as they stand
    QString fel_;
};

// The first refusal of a list of own sets as the dialog "Riktvärden" leaves
// it: a set without a name, a name used twice or one of a built-in set, a
// set without rows or with a limit outside 0–150. The text says which; vilken
// is the index of the set refused.
struct Riktvardesvagran {
    std::size_t vilken = 0;
    QString text;
};
std::optional<Riktvardesvagran> KontrolleraEgnaRiktvarden(const std::vector<Riktvarden>& egna);

}  // namespace skenbrus
