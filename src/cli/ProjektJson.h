// The project record as a JSON object whose keys are the record's field names.
#pragma once

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "core/ProjektRec.h"

namespace skenbrus::cli {

// A JSON project that cannot become a record; the text names the key.
class JsonFel : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

nlohmann::ordered_json ProjektTillJson(const ProjektRec& p);

// Lays the keys of j over p. Throws JsonFel for an unknown key, a wrong type,
// a text too long or not representable in Windows-1252, a number outside its
// field's range, or a record the value gate refuses (the text then names the
// key and gives the gate's reason); p is then unchanged.
void JsonTillProjekt(const nlohmann::json& j, ProjektRec& p);

// A Single value as the JSON number with the shortest decimal form.
double EnkelTillJson(float x);

}  // namespace skenbrus::cli
