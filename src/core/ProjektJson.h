// The project record as a JSON object whose keys are the record's field names.
#pragma once

#include <nlohmann/json.hpp>
#include <cstddef>
#include <stdexcept>
#include <string>

#include "core/ProjektRec.h"

namespace skenbrus {

// A JSON project that cannot become a record; the text names the key.
class JsonFel : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

nlohmann::ordered_json ProjektTillJson(const ProjektRec& p);

// The largest JSON project read; a larger input is refused unread.
inline constexpr std::size_t MaxJsonStorlek = 4 * 1024 * 1024;

// Parses the text of a JSON project. Throws JsonFel naming the key for a
// number too large to be read (1e400), and std::invalid_argument with the
// reason, line and column (JsonSyntaxfel) for text that is not JSON.
nlohmann::json TolkaProjektJson(const std::string& text);

// The reason of a JSON syntax error in Swedish, from the parser's text, with
// the line and the column (in characters) of the byte at position (bytes
// read, counted from 1): "ogiltigt tal på rad 3, kolumn 14".
std::string JsonSyntaxfel(const std::string& text, std::size_t position, const std::string& parserText);

// Lays the keys of j over p. Throws JsonFel for an unknown key, a wrong type,
// a text too long or not representable in Windows-1252, a number outside its field's type, or a record the value gate refuses (the text then names the
// key and gives the gate's reason); p is then unchanged.
void JsonTillProjekt(const nlohmann::json& j, ProjektRec& p);

// A Single value as the JSON number with the shortest decimal form.
double EnkelTillJson(float x);

}  // namespace skenbrus
