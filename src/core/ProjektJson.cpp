#include "core/ProjektJson.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <set>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "core/Text1252.h"
#include "core/Vardekontroll.h"

namespace skenbrus {

using nlohmann::json;
using nlohmann::ordered_json;

namespace {

// Calls f(name, field) for every field of the record, in record order.
template <class P, class F>
void besokFalt(P& p, F&& f) {
    f("Land", p.Land);
    f("Objekt", p.Objekt);
    f("Beskrivning", p.Beskrivning);
    f("Handlaggare", p.Handlaggare);
    f("SenasteUppdatering", p.SenasteUppdatering);
    f("AntalTag", p.AntalTag);
    f("AntalDelstrackor", p.AntalDelstrackor);
    f("Fonsteryta", p.Fonsteryta);
    f("Ljudabsorption", p.Ljudabsorption);
    f("Rw", p.Rw);
    f("InnenivaVald", p.InnenivaVald);
    f("Fasadisolering", p.Fasadisolering);
    f("FasadKorrektion", p.FasadKorrektion);
    f("FasadAvstand", p.FasadAvstand);
    f("VinkelFran", p.VinkelFran);
    f("VinkelTill", p.VinkelTill);
    f("Spar", p.Spar);
    f("Ordning", p.Ordning);
    f("SparHojd", p.SparHojd);
    f("StrackForm", p.StrackForm);
    f("VinkelrattAvstand", p.VinkelrattAvstand);
    f("AvstandStart", p.AvstandStart);
    f("AvstandSlut", p.AvstandSlut);
    f("Radie", p.Radie);
    f("MottagarMarkHojd", p.MottagarMarkHojd);
    f("Reserv", p.Reserv);
    f("MarkKalla", p.MarkKalla);
    f("MarkMottagare", p.MarkMottagare);
    f("MarkMellan", p.MarkMellan);
    f("SkarmTyp", p.SkarmTyp);
    f("SkarmMarkHojd", p.SkarmMarkHojd);
    f("SkarmAvst", p.SkarmAvst);
    f("SkarmEffektEkvMin", p.SkarmEffektEkvMin);
    f("SkarmEffektEkvMax", p.SkarmEffektEkvMax);
    f("SkarmEffektMaxMin", p.SkarmEffektMaxMin);
    f("SkarmEffektMaxMax", p.SkarmEffektMaxMax);
    f("Bankorrektion", p.Bankorrektion);
    f("Vaxel", p.Vaxel);
    f("VaxelAvstand", p.VaxelAvstand);
    f("Tvarsektion", p.Tvarsektion);
    f("BPAntal", p.BPAntal);
    f("BerLinje", p.BerLinje);
    f("MottagarHojd", p.MottagarHojd);
    f("SkarmKronHojd", p.SkarmKronHojd);
    f("TagLangd", p.TagLangd);
    f("MaxTagLangd", p.MaxTagLangd);
    f("Hastighet", p.Hastighet);
    f("TagTyp", p.TagTyp);
    f("Nationalitet", p.Nationalitet);
    f("SparKoppling", p.SparKoppling);
    f("BPAvst", p.BPAvst);
    f("BPHojd", p.BPHojd);
    f("BPTyp", p.BPTyp);
}

ordered_json tillJson(Heltal v) { return v; }
// A Single that is no number cannot be a JSON number: it is written as a text
// that gives the same bits back ("Infinity", "-Infinity", "NaN" for the usual
// quiet NaN, "NaN:0x7FC00001" for any other). A file may hold one in a slot
// the project does not use.
constexpr std::uint32_t VanligNaN = 0x7FC00000u;

std::string IckeTalText(float v) {
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    const auto bitar = std::bit_cast<std::uint32_t>(v);
    if (bitar == VanligNaN) return "NaN";
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%08X", bitar);
    return std::string("NaN:") + hex;
}

std::optional<float> IckeTalFranText(const std::string& t) {
    if (t == "Infinity") return std::numeric_limits<float>::infinity();
    if (t == "-Infinity") return -std::numeric_limits<float>::infinity();
    if (t == "NaN") return std::bit_cast<float>(VanligNaN);
    if (t.size() != 14 || t.compare(0, 6, "NaN:0x") != 0) return std::nullopt;
    std::uint32_t bitar = 0;
    const char* slut = t.data() + t.size();
    const auto r = std::from_chars(t.data() + 6, slut, bitar, 16);
    if (r.ec != std::errc() || r.ptr != slut) return std::nullopt;
    const float v = std::bit_cast<float>(bitar);
    if (!std::isnan(v)) return std::nullopt;
    return v;
}

ordered_json tillJson(Enkel v) {
    if (!std::isfinite(v)) return IckeTalText(v);
    return EnkelTillJson(v);
}
ordered_json tillJson(Boolesk v) { return v != 0; }
template <int N>
ordered_json tillJson(const PText<N>& t) {
    return FranWindows1252(t.vy());
}
template <class T, int N>
ordered_json tillJson(const Falt1<T, N>& f) {
    ordered_json a = ordered_json::array();
    for (int i = 1; i <= N; ++i) a.push_back(tillJson(f[i]));
    return a;
}

[[noreturn]] void fel(const std::string& nyckel, const std::string& text) {
    throw JsonFel(nyckel + ": " + text);
}

const char* const UtanforHeltal = "talet ligger utanför heltalsområdet (-2147483648 till 2147483647)";
const char* const UtanforEnkel = "talet ligger utanför området för enkel precision (±3,4e38)";

void franJson(const json& j, Heltal& v, const std::string& nyckel) {
    // A whole number beyond 64 bits arrives as a floating-point number.
    if (j.is_number_float()) {
        const double d = j.get<double>();
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) > std::numeric_limits<Heltal>::max())
            fel(nyckel, UtanforHeltal);
    }
    if (!j.is_number_integer()) fel(nyckel, "måste vara ett heltal");
    if (j.is_number_unsigned()) {
        const auto u = j.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<Heltal>::max())) fel(nyckel, UtanforHeltal);
        v = static_cast<Heltal>(u);
        return;
    }
    const auto i = j.get<std::int64_t>();
    if (i < std::numeric_limits<Heltal>::min() || i > std::numeric_limits<Heltal>::max())
        fel(nyckel, UtanforHeltal);
    v = static_cast<Heltal>(i);
}

void franJson(const json& j, Enkel& v, const std::string& nyckel) {
    if (j.is_string()) {
        // What visa --json writes for a slot that holds no number; the value
        // gate below refuses it where the project uses the slot.
        const auto ickeTal = IckeTalFranText(j.get<std::string>());
        if (!ickeTal) fel(nyckel, "måste vara ett tal (eller \"NaN\", \"Infinity\", \"-Infinity\")");
        v = *ickeTal;
        return;
    }
    if (!j.is_number()) fel(nyckel, "måste vara ett tal");
    const double d = j.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) fel(nyckel, UtanforEnkel);
    v = static_cast<float>(d);
}

void franJson(const json& j, Boolesk& v, const std::string& nyckel) {
    if (!j.is_boolean()) fel(nyckel, "måste vara true eller false");
    v = j.get<bool>() ? 1 : 0;
}

template <int N>
void franJson(const json& j, PText<N>& t, const std::string& nyckel) {
    if (!j.is_string()) fel(nyckel, "måste vara en text");
    // Every byte a project file can hold is taken, control characters too,
    // so that what visa --json shows of a file makes the same file again;
    // the windows keep such characters out of what is typed.
    const auto bytes = TillWindows1252(j.get<std::string>());
    if (!bytes) fel(nyckel, "texten innehåller tecken som inte kan sparas (Windows-1252)");
    if (bytes->size() > static_cast<std::size_t>(N))
        fel(nyckel, "texten är längre än " + std::to_string(N) + " tecken");
    // The JSON holds no bytes beyond a text's length: they are made zero, so
    // that the file depends on the JSON alone and not on the start values
    // (the date and time of the new project) that the text replaces.
    std::memset(t.tecken, 0, sizeof t.tecken);
    t.satt(*bytes);
}

template <class T, int N>
void franJson(const json& j, Falt1<T, N>& f, const std::string& nyckel) {
    if (!j.is_array()) fel(nyckel, "måste vara en lista");
    if (j.size() > static_cast<std::size_t>(N))
        fel(nyckel, "listan har fler än " + std::to_string(N) + " element");
    for (std::size_t i = 0; i < j.size(); ++i) {
        const int index = static_cast<int>(i) + 1;
        franJson(j[i], f[index], nyckel + "[" + std::to_string(index) + "]");
    }
}

// The type of a field's elements, through any depth of arrays.
template <class T>
struct Element {
    using typ = T;
};
template <class T, int N>
struct Element<Falt1<T, N>> {
    using typ = typename Element<T>::typ;
};

// Follows the parser through the document, so that an error can name where
// it happened: "Radie[3]" for the third element of the top-level key Radie.
class Sokvag : public nlohmann::json_sax<json> {
public:
    std::string text() const {
        std::string s;
        for (const Niva& n : nivaer_) {
            if (n.lista)
                s += "[" + std::to_string(n.index + 1) + "]";
            else if (!n.nyckel.empty())
                s += (s.empty() ? "" : ".") + n.nyckel;
        }
        return s;
    }
    // The top-level key.
    std::string forstaNyckel() const { return nivaer_.empty() ? "" : nivaer_.front().nyckel; }
    int felId = 0;

    bool null() override { return varde(); }
    bool boolean(bool) override { return varde(); }
    bool number_integer(number_integer_t) override { return varde(); }
    bool number_unsigned(number_unsigned_t) override { return varde(); }
    bool number_float(number_float_t, const string_t&) override { return varde(); }
    bool string(string_t&) override { return varde(); }
    bool binary(binary_t&) override { return varde(); }
    bool start_object(std::size_t) override {
        nivaer_.push_back({false, {}, 0});
        return true;
    }
    bool key(string_t& k) override {
        nivaer_.back().nyckel = k;
        return true;
    }
    bool end_object() override {
        nivaer_.pop_back();
        return varde();
    }
    bool start_array(std::size_t) override {
        nivaer_.push_back({true, {}, 0});
        return true;
    }
    bool end_array() override {
        nivaer_.pop_back();
        return varde();
    }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) override {
        felId = e.id;
        felPosition = position;
        felText = e.what();
        return false;
    }
    std::size_t felPosition = 0;  // bytes read up to and including the faulty one
    std::string felText;

private:
    struct Niva {
        bool lista;
        std::string nyckel;
        std::size_t index;
    };
    std::vector<Niva> nivaer_;
    bool varde() {
        if (!nivaer_.empty() && nivaer_.back().lista) ++nivaer_.back().index;
        return true;
    }
};

}  // namespace

std::string JsonSyntaxfel(const std::string& text, std::size_t position, const std::string& parserText) {
    // The reason, from the parser's own words.
    struct Orsak {
        const char* engelska;
        const char* svenska;
    };
    static const Orsak orsaker[] = {
        {"unexpected end of input", "texten tar slut för tidigt"},
        {"ill-formed UTF-8", "ogiltig UTF-8-byte"},
        {"control character", "ett styrtecken i en text måste skrivas som \\t, \\n eller \\uXXXX"},
        {"surrogate", "ogiltig \\u-kod"},
        {"'\\u'", "ogiltig \\u-kod"},
        {"forbidden character after backslash", "ogiltig \\-kod i en text"},
        {"invalid number", "ogiltigt tal"},
        {"invalid literal", "ogiltigt värde (true, false, null, ett tal, en text, en lista eller ett objekt väntades)"},
        {"missing or wrong closing quote", "en text saknar avslutande citattecken"},
        {"expected end of input", "text efter JSON-värdets slut"},
        {"number overflow", "talet är för stort"},
        {"unexpected", "oväntat tecken"},
    };
    std::string orsak = "syntaxfel";
    for (const Orsak& o : orsaker)
        if (parserText.find(o.engelska) != std::string::npos) {
            orsak = o.svenska;
            break;
        }
    // The faulty byte: the parser has read one byte past a broken UTF-8
    // character, and the whole of a word that is no value.
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    std::size_t slut = std::min(position > 0 ? position - 1 : 0, text.size());
    if (orsak == "ogiltig UTF-8-byte") {
        if (slut > 0 && (slut == text.size() || byte(slut) < 0x80)) --slut;
        while (slut > 0 && slut < text.size() && (byte(slut) & 0xC0) == 0x80 && byte(slut - 1) >= 0x80) --slut;
    } else if (parserText.find("invalid literal") != std::string::npos) {
        auto bokstav = [&](std::size_t i) { return std::isalpha(byte(i)) != 0; };
        while (slut > 0 && slut <= text.size() && bokstav(slut - 1)) --slut;
    }
    // Line and column (in characters) of the faulty byte.
    std::size_t rad = 1, kolumn = 1;
    for (std::size_t i = 0; i < slut; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            ++rad;
            kolumn = 1;
        } else if ((c & 0xC0) != 0x80) {
            ++kolumn;
        }
    }
    return orsak + " på rad " + std::to_string(rad) + ", kolumn " + std::to_string(kolumn);
}

json TolkaProjektJson(const std::string& text) {
    try {
        return json::parse(text);
    } catch (const json::exception& e) {
        // Where did it go wrong? A number too large for a double (406) is
        // reported for its key, like any other number outside its field.
        Sokvag sokvag;
        json::sax_parse(text, &sokvag);
        if (sokvag.felId == 406 && !sokvag.text().empty()) {
            std::string orsak = "talet är för stort";
            ProjektRec p{};
            besokFalt(p, [&](const char* namn, const auto& falt) {
                if (sokvag.forstaNyckel() != namn) return;
                using T = typename Element<std::remove_cvref_t<decltype(falt)>>::typ;
                if constexpr (std::is_same_v<T, Heltal>)
                    orsak = UtanforHeltal;
                else if constexpr (std::is_same_v<T, Enkel>)
                    orsak = UtanforEnkel;
            });
            fel(sokvag.text(), orsak);
        }
        throw std::invalid_argument(JsonSyntaxfel(text, sokvag.felPosition, sokvag.felText));
    }
}

double EnkelTillJson(float x) {
    char text[64];
    const auto r = std::to_chars(text, text + sizeof text, x);
    *r.ptr = '\0';
    return std::strtod(text, nullptr);
}

ordered_json ProjektTillJson(const ProjektRec& p) {
    ordered_json j = ordered_json::object();
    besokFalt(p, [&](const char* namn, const auto& falt) { j[namn] = tillJson(falt); });
    return j;
}

void JsonTillProjekt(const json& j, ProjektRec& p) {
    if (!j.is_object()) throw JsonFel("Projektet måste vara ett JSON-objekt");
    std::set<std::string> kanda;
    besokFalt(p, [&](const char* namn, const auto&) { kanda.insert(namn); });
    for (const auto& [nyckel, varde] : j.items()) {
        (void)varde;
        if (!kanda.count(nyckel)) fel(nyckel, "okänd nyckel");
    }
    ProjektRec ny = p;
    besokFalt(ny, [&](const char* namn, auto& falt) {
        const auto it = j.find(namn);
        if (it != j.end()) franJson(*it, falt, namn);
    });
    // The record must pass the same gate as a project file.
    if (const auto f = ForstaStrukturfel(ny)) fel(f->nyckel, f->text);
    p = ny;
}

}  // namespace skenbrus
