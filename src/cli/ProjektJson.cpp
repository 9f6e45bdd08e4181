/*
 * Converts the project record to a JSON object and back. Both directions go through besokFalt,
 * which pairs each key with its field, and the field's type then picks the tillJson or franJson
 * overload; arrays call the overload of their element type. Reading works on a copy that replaces
 * the caller's record only after every key, every value and the record as a whole have been
 * accepted. Failures are thrown as JsonFel with the key first in the text.
 */
#include "cli/ProjektJson.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <set>

#include "core/Text1252.h"
#include "core/Vardekontroll.h"

namespace skenbrus::cli {

using nlohmann::json;
using nlohmann::ordered_json;

namespace {

// Calls f(name, field) for every field of the record, in record order.
template <class P, class F>
void besokFalt(P& p, F&& f) {
    // This list decides both what is written and which keys are accepted, so a field missing here
    // would be lost on writing and refused as unknown on reading. P is a template parameter so
    // that the same list serves a const record when writing and a changeable one when reading. The
    // order here becomes the key order of the output.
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
ordered_json tillJson(Enkel v) { return EnkelTillJson(v); }
// Any nonzero value is written as true, and true is read back as 1.
ordered_json tillJson(Boolesk v) { return v != 0; }
template <int N>
ordered_json tillJson(const PText<N>& t) {
    // The record holds Windows-1252 bytes, while the JSON library needs UTF-8.
    return FranWindows1252(t.vy());
}
template <class T, int N>
ordered_json tillJson(const Falt1<T, N>& f) {
    ordered_json a = ordered_json::array();
    // The record's arrays count from 1 and JSON's from 0, so f[1] becomes the first element. All N
    // elements are written, also unused ones.
    for (int i = 1; i <= N; ++i) a.push_back(tillJson(f[i]));
    return a;
}

// Because this never returns, the callers can go on after it as if the condition held, for example
// by dereferencing an optional just tested.
[[noreturn]] void fel(const std::string& nyckel, const std::string& text) {
    throw JsonFel(nyckel + ": " + text);
}

void franJson(const json& j, Heltal& v, const std::string& nyckel) {
    // A number written with a decimal part, such as 3.0, is a floating-point value to the library
    // and is refused here.
    if (!j.is_number_integer()) fel(nyckel, "måste vara ett heltal");
    // The parser keeps integers without a minus sign as unsigned. They are compared as such, since
    // fetched as signed 64-bit 18446744073709551615 would turn into -1 and pass the range check.
    if (j.is_number_unsigned()) {
        const auto u = j.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<Heltal>::max()))
            fel(nyckel, "talet är för stort");
        v = static_cast<Heltal>(u);
        return;
    }
    const auto i = j.get<std::int64_t>();
    if (i < std::numeric_limits<Heltal>::min() || i > std::numeric_limits<Heltal>::max())
        fel(nyckel, "talet ligger utanför heltalsområdet");
    v = static_cast<Heltal>(i);
}

void franJson(const json& j, Enkel& v, const std::string& nyckel) {
    // Integers are accepted here too, so 5 is as good as 5.0.
    if (!j.is_number()) fel(nyckel, "måste vara ett tal");
    const double d = j.get<double>();
    // The range is checked before the cast, because converting a double outside the range of float
    // is undefined.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
        fel(nyckel, "talet ligger utanför området för enkel precision");
    v = static_cast<float>(d);
}

void franJson(const json& j, Boolesk& v, const std::string& nyckel) {
    if (!j.is_boolean()) fel(nyckel, "måste vara true eller false");
    v = j.get<bool>() ? 1 : 0;
}

template <int N>
void franJson(const json& j, PText<N>& t, const std::string& nyckel) {
    if (!j.is_string()) fel(nyckel, "måste vara en text");
    const auto bytes = TillWindows1252(j.get<std::string>());
    if (!bytes) fel(nyckel, "texten innehåller tecken som inte kan sparas (Windows-1252)");
    // The length is measured after conversion, one byte per character: "å" counts as one here
    // although it takes two bytes in UTF-8.
    if (bytes->size() > static_cast<std::size_t>(N))
        fel(nyckel, "texten är längre än " + std::to_string(N) + " tecken");
    t.satt(*bytes);
}

template <class T, int N>
void franJson(const json& j, Falt1<T, N>& f, const std::string& nyckel) {
    if (!j.is_array()) fel(nyckel, "måste vara en lista");
    if (j.size() > static_cast<std::size_t>(N))
        fel(nyckel, "listan har fler än " + std::to_string(N) + " element");
    // A list shorter than N sets only its first elements and leaves the rest of f as it was; an
    // empty list changes nothing. The index in the error text counts from 1, so a fault in the
    // third element is reported with "[3]" after the key.
    for (std::size_t i = 0; i < j.size(); ++i) {
        const int index = static_cast<int>(i) + 1;
        franJson(j[i], f[index], nyckel + "[" + std::to_string(index) + "]");
    }
}

}  // namespace

double EnkelTillJson(float x) {
    char text[64];
    // to_chars gives the fewest digits that identify the float, and reading them as a double gives
    // the number a person would write: 0.1f becomes 0.1, where a direct widening would give
    // 0.10000000149011612.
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
    // Unknown keys are refused before any value is looked at, so a misspelt key is reported rather
    // than silently leaving its field unchanged.
    for (const auto& [nyckel, varde] : j.items()) {
        (void)varde;
        if (!kanda.count(nyckel)) fel(nyckel, "okänd nyckel");
    }
    ProjektRec ny = p;
    besokFalt(ny, [&](const char* namn, auto& falt) {
        // A key left out keeps the value the record already had, so j may hold just the fields to
        // change.
        const auto it = j.find(namn);
        if (it != j.end()) franJson(*it, falt, namn);
    });
    // The record must pass the same gate as a project file.
    if (const auto f = ForstaVardefel(ny)) fel(f->nyckel, f->text);
    // Reached only when nothing has thrown, which is what leaves p untouched on failure.
    p = ny;
}

}  // namespace skenbrus::cli
