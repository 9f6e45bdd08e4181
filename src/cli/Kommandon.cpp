/*
 * Implements the subcommands that show a project or study, create a project from JSON, list train
 * emissions and gather projects into a study. Each command checks its arguments first, then reads
 * its input, and writes only when the earlier steps have succeeded. Helpers return a finished exit
 * code when the command should stop, and the caller passes it on unchanged. Record arrays for
 * trains, segments and bands are indexed from 1, so the loops over them run from 1 up to and
 * including the count.
 */
#include "cli/Kommandon.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "cli/Anvandning.h"
#include "cli/Korning.h"
#include "core/ProjektJson.h"
#include "cli/Text.h"
#include "core/Etiketter.h"
#include "core/Projektfil.h"
#include "core/Systemfel.h"
#include "core/Text1252.h"
#include "core/Utredning.h"
#include "engine/Hojder.h"
#include "engine/Katalog.h"

namespace skenbrus::cli {

using nlohmann::json;
using nlohmann::ordered_json;

namespace {

// A help flag counts wherever it stands and wins over other mistakes, as the commands test it
// first: "visa --fel -h" prints the help and returns 0.
bool arHjalp(const Argument& arg) {
    for (const auto& a : arg)
        if (a == "--help" || a == "-h") return true;
    return false;
}

// Wrong usage puts the help text on err, while requested help goes to ut, so redirected output
// never receives a usage message.
int anvandning(std::ostream& err, const std::string& text) {
    err << text;
    return 2;
}

// Reads a project file; on failure writes the message and returns false.
bool lasProjekt(const std::string& fil, ProjektRec& p, std::ostream& err) {
    StartVarden(p, DatumTidNu());
    const LasResultat r = LasProjekt(fil, p);
    if (r.status != LasResultat::Status::Ok) {
        err << r.meddelande << "\n";
        return false;
    }
    return true;
}

// Fixed notation keeps exponents out, and the decimal point is swapped afterwards: 2.5 with one
// decimal and ',' gives "2,5".
std::string tal(double x, int decimaler, char decimal = '.') {
    std::ostringstream s;
    s << std::fixed << std::setprecision(decimaler) << x;
    std::string t = s.str();
    std::replace(t.begin(), t.end(), '.', decimal);
    return t;
}

// An unknown code is shown with its number instead of failing, so a record with an odd country can
// still be displayed.
std::string landNamn(int land) {
    switch (land) {
        case 0: return "Norge";
        case 1: return "Sverige";
        case 2: return "Finland";
        default: return "okänt land " + std::to_string(land);
    }
}

// The index is checked against the country's own list before the lookup. With 5 types 0 to 4 are
// valid, and 5 gives "(ogiltig typ 5)".
std::string typNamn(int land, int index) {
    if (index < 0 || index >= AntalTagTyper(land)) return "(ogiltig typ " + std::to_string(index) + ")";
    TagTypRec typ;
    HamtaTagTyp(land, index, typ);
    return std::string(typ.Namn);
}

// The facade and indoor options as visa shows them: "Ja, avstånd 2.5 m", "Nej".
std::string fasadText(const ProjektRec& p, char dec = '.') {
    // Only the value 1 means yes; anything else is shown as "Nej", and the distance is then left
    // out.
    return p.FasadKorrektion == 1 ? "Ja, avstånd " + tal(p.FasadAvstand, 1, dec) + " m" : "Nej";
}
std::string innenivaText(const ProjektRec& p, char dec = '.') {
    return p.InnenivaVald == 1 ? "Ja, fönsteryta " + tal(p.Fonsteryta, 1, dec) + " m², ljudabsorption " +
                                     tal(p.Ljudabsorption, 1, dec) + " m², Rw " + std::to_string(p.Rw) +
                                     ", fasadisolering " + tal(p.Fasadisolering, 1, dec) + " dBA"
                               : "Nej";
}

void skrivText(const ProjektRec& p, std::ostream& ut) {
    // A code outside its list is written as its number.
    auto urval = [](std::string_view (*etikett)(int, Etikettform), int v) {
        const auto text = etikett(v, Etikettform::Verktyg);
        return text.empty() ? std::to_string(v) : std::string(text);
    };
    // Texts in the record are held as Windows-1252 and must be converted before they are mixed
    // with the UTF-8 labels here.
    ut << "Objekt:              " << FranWindows1252(p.Objekt.vy()) << "\n"
       << "Beskrivning:         " << FranWindows1252(p.Beskrivning.vy()) << "\n"
       << "Handläggare:         " << FranWindows1252(p.Handlaggare.vy()) << "\n"
       << "Senaste uppdatering: " << FranWindows1252(p.SenasteUppdatering.vy()) << "\n"
       << "Land:                " << landNamn(p.Land) << "\n"
       << "Mottagarens höjd:    " << tal(p.MottagarHojd[1], 1) << " m\n"
       << "Fasadkorrektion:     " << fasadText(p) << "\n"
       << "Innenivå:            " << innenivaText(p) << "\n\n";

    ut << "Tåg (" << p.AntalTag << "):\n";
    for (int t = 1; t <= p.AntalTag; ++t) {
        ut << "  " << t << ": " << landNamn(p.Nationalitet[t]) << " "
           << typNamn(p.Nationalitet[t], p.TagTyp[t]) << ", total tåglängd " << p.TagLangd[t]
           << " m/dygn, tåglängd " << p.MaxTagLangd[t] << " m, hastighet " << p.Hastighet[t]
           << " km/h, spår";
        // Each train has one flag per track, and only the numbers of the set ones are listed:
        // flags on 1 and 3 give "spår 1 3".
        for (int k = 1; k <= 4; ++k)
            if (p.SparKoppling[t][k]) ut << " " << k;
        ut << "\n";
    }
    ut << "\nDelsträckor (" << p.AntalDelstrackor << "):\n";
    for (int s = 1; s <= p.AntalDelstrackor; ++s) {
        ut << "  " << s << ": spår " << p.Spar[s] << ":" << p.Ordning[s] << ", "
           << urval(FormEtikett, p.StrackForm[s]) << ", vinkel " << p.VinkelFran[s] << "-"
           << p.VinkelTill[s] << " grader, ";
        // Form 0 is described by its perpendicular distance alone; the other forms by start
        // distance, end distance and radius. Only the fields that belong to the form are shown.
        if (p.StrackForm[s] == 0)
            ut << "vinkelrätt avstånd " << tal(p.VinkelrattAvstand[s], 1) << " m";
        else
            ut << "avstånd start " << tal(p.AvstandStart[s], 1) << " m, slut "
               << tal(p.AvstandSlut[s], 1) << " m, radie " << tal(p.Radie[s], 1) << " m";
        ut << "\n     mark källa/mottagare/mellan " << tal(p.MarkKalla[s], 2) << "/"
           << tal(p.MarkMottagare[s], 2) << "/" << tal(p.MarkMellan[s], 2) << ", bankorrektion "
           << urval(BankEtikett, p.Bankorrektion[s]) << ", växlar "
           << (p.Vaxel[s] == 1 ? "Ja (" + std::to_string(p.VaxelAvstand[s]) + " m)" : "Nej")
           << ", skärm " << urval(SkarmEtikett, p.SkarmTyp[s]);
        if (p.SkarmTyp[s] > 0)
            ut << " (avstånd " << tal(p.SkarmAvst[s], 1) << " m, krönhöjd "
               << tal(p.SkarmKronHojd[s], 1) << " m)";
        ut << "\n";
        // Each point of the cross section is written as its type followed by distance and height
        // in parentheses, such as "(12.0, 1.5)".
        if (p.Tvarsektion[s] == 1) {
            ut << "     tvärsektion:";
            for (int q = 1; q <= p.BPAntal[s]; ++q)
                ut << " " << std::string(p.BPTyp[s][q].vy()) << "(" << tal(p.BPAvst[s][q], 1) << ", "
                   << tal(p.BPHojd[s][q], 1) << ")";
            ut << "\n";
        }
    }
}

// Facts separated by "; " in at most bredd characters: a longer text keeps
// the facts that fit whole, then "..." (within a fact when the first does not fit).
std::string kortad(const std::string& text, std::size_t bredd) {
    if (Bredd(text) <= bredd) return text;
    // Tries the separators from the last to the first; 5 is the length of "; ...". For "aaaa;
    // bbbb; cccc" and width 15 the cut at 10 fits, as 10 + 5 = 15, and gives "aaaa; bbbb; ...".
    // With width 14 it falls back to the cut at 4. The test i > 0 stops the search before i - 1
    // would wrap around.
    for (std::size_t i = text.rfind("; "); i != std::string::npos && i > 0; i = text.rfind("; ", i - 1))
        if (Bredd(text.substr(0, i)) + 5 <= bredd) return text.substr(0, i) + "; ...";
    std::string ut;
    std::size_t tecken = 0;
    for (unsigned char c : text) {
        // Only bytes that begin a UTF-8 character are counted, so the cut never splits one. Width
        // 10 keeps 7 characters plus the dots. The subtraction is unsigned, so bredd must be at
        // least 3.
        if ((c & 0xC0) != 0x80 && ++tecken > bredd - 3) break;
        ut += static_cast<char>(c);
    }
    return ut + "...";
}

// The study as visa shows it: its name, the scenarios with their changes,
// the points with their heights and a line of their projects' key facts.
void skrivUtredning(const std::string& fil, const Utredning& u, std::ostream& ut) {
    // Study text uses a decimal comma, unlike the project view above, whose numbers have a point.
    constexpr char dec = ',';
    ut << "Utredning: " << (u.namn.empty() ? std::filesystem::path(fil).filename().string() : u.namn) << "\n\n";
    if (u.scenarier.empty()) {
        ut << "Scenarier: inga (punkterna beräknas som de är)\n";
    } else {
        ut << "Scenarier (" << u.scenarier.size() << "):\n";
        for (std::size_t k = 0; k < u.scenarier.size(); ++k) {
            const Scenario& sc = u.scenarier[k];
            ut << "  " << k + 1 << ": " << sc.namn << "\n";
            if (sc.andringar.empty()) ut << "     inga ändringar\n";
            // Changed values are printed in JSON form, so texts keep their quotes and numbers
            // their decimal point.
            for (const auto& [falt, varde] : sc.andringar.items()) ut << "     " << falt << ": " << varde.dump() << "\n";
        }
    }
    ut << "\nPunkter (" << u.punkter.size() << "):\n";
    for (std::size_t i = 0; i < u.punkter.size(); ++i) {
        const Punkt& pk = u.punkter[i];
        const ProjektRec& p = pk.projekt;
        const std::string namn = PunktNamn(u, i);
        ut << "  " << i + 1 << ": " << namn << "\n";
        if (pk.hojder.empty()) {
            ut << "     mottagarhöjd: " << HojdText(p.MottagarHojd[1], dec) << " m (projektets egen)\n";
        } else {
            ut << "     mottagarhöjder:";
            // Heights are separated by semicolons because the comma is already the decimal sign:
            // "1,5; 4,5".
            for (std::size_t h = 0; h < pk.hojder.size(); ++h)
                ut << (h == 0 ? " " : "; ") << HojdText(pk.hojder[h], dec);
            ut << " m\n";
        }
        std::string drag;
        // The object is mentioned only when it differs from the point's name. Points made by
        // "utredning ny" take their name from the object, and the line would otherwise repeat it.
        if (const std::string objekt = FranWindows1252(p.Objekt.vy()); !objekt.empty() && objekt != namn)
            drag = "objekt: " + objekt + "; ";
        // The facts are joined by "; " because kortad cuts at that separator.
        drag += landNamn(p.Land) + "; " + std::to_string(p.AntalTag) + " tåg; " + std::to_string(p.AntalDelstrackor) +
                (p.AntalDelstrackor == 1 ? " delsträcka" : " delsträckor") + "; fasadkorrektion: " +
                fasadText(p, dec) + "; innenivå: " + innenivaText(p, dec);
        ut << "     " << kortad(drag, 91) << "\n";
    }
}

// Arguments "FIL.skv [--json]": reads the project. Returns the exit code when
// the command is already done (help, wrong usage, unreadable file). A study
// is refused, unless utredning takes it: then it names the file, unread.
std::optional<int> lasFilMedJson(const Argument& arg, const std::string& hjalp, ProjektRec& p,
                                 bool& somJson, std::ostream& ut, std::ostream& err,
                                 std::string* utredning = nullptr) {
    if (arHjalp(arg)) {
        ut << hjalp;
        return 0;
    }
    std::string fil;
    for (const auto& a : arg) {
        // somJson is only ever set to true here, so the caller must start it at false. The flag
        // may stand before or after the file name.
        if (a == "--json")
            somJson = true;
        else if (!a.empty() && a[0] == '-')
            return anvandning(err, hjalp);
        else if (fil.empty())
            fil = a;
        else
            return anvandning(err, hjalp);
    }
    if (fil.empty()) return anvandning(err, hjalp);
    // Tested before the project is read. When the study is accepted, p is left untouched and
    // nullopt is returned, so the caller must look at utredning before using p. Visa passes the
    // pointer; Emission does not and so refuses a study.
    if (ArUtredningsfil(fil)) {
        if (!utredning) return VagraUtredning(fil, hjalp, err);
        *utredning = fil;
        return std::nullopt;
    }
    if (!lasProjekt(fil, p, err)) return 1;
    return std::nullopt;
}

}  // namespace

int Visa(const Argument& arg, std::ostream& ut, std::ostream& err) {
    const std::string hjalp = KommandoHjalp("visa");
    ProjektRec p;
    bool somJson = false;
    std::string utredning;
    if (const auto kod = lasFilMedJson(arg, hjalp, p, somJson, ut, err, &utredning)) return *kod;
    if (!utredning.empty()) {
        const UtredningLasResultat l = LasUtredning(utredning);
        if (!l.ok) {
            err << l.meddelande << "\n";
            return 1;
        }
        // The study is written from what was read, not copied from the file, so the JSON shows the
        // content as the program understands it.
        if (somJson)
            ut << UtredningText(l.utredning);
        else
            skrivUtredning(utredning, l.utredning, ut);
        return 0;
    }
    if (somJson)
        ut << ProjektTillJson(p).dump(2) << "\n";
    else
        skrivText(p, ut);
    return 0;
}

int Skapa(const Argument& arg, std::ostream& ut, std::ostream& err) {
    const std::string hjalp = KommandoHjalp("skapa");
    if (arHjalp(arg)) {
        ut << hjalp;
        return 0;
    }
    // Exactly two names are taken, the JSON source and then the project to write. A leading '-' is
    // treated as a flag, and this command has none besides help.
    if (arg.size() != 2 || arg[0].empty() || arg[0][0] == '-' || arg[1].empty() || arg[1][0] == '-')
        return anvandning(err, hjalp);
    // Both names are checked, so a study can be neither the source nor the target.
    for (const std::string& fil : arg)
        if (ArUtredningsfil(fil)) return VagraUtredning(fil, hjalp, err);

    std::ifstream in(arg[0], std::ios::binary);
    if (!in) {
        err << "Kan inte öppna filen " << arg[0] << ": " << SystemFeltext(errno) << "\n";
        return 1;
    }
    // At most one byte more than allowed is read, so a huge or endless
    // input is refused without being held in memory.
    std::string text(MaxJsonStorlek + 1, '\0');
    // A file shorter than the buffer ends the read with eofbit and failbit set, which is the
    // normal case here. That is why only bad() is treated as a read error.
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad()) {
        err << "Kan inte läsa filen " << arg[0] << ": " << SystemFeltext(errno) << "\n";
        return 1;
    }
    // Cuts the buffer to the bytes actually read: a file of 10 bytes leaves 10. Only an input over
    // the limit fills the extra byte and is caught by the size test that follows.
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > MaxJsonStorlek) {
        err << arg[0] << " är för stor: ett projekt som JSON får vara högst "
            << MaxJsonStorlek / (1024 * 1024) << " MiB\n";
        return 1;
    }
    json j;
    // Parsing and conversion are separate steps. A JsonFel is written as it stands, while another
    // invalid_argument is prefixed with the file name, as the JSON text itself could not be read.
    try {
        j = TolkaProjektJson(text);
    } catch (const JsonFel& e) {
        err << e.what() << "\n";
        return 1;
    } catch (const std::invalid_argument& e) {
        err << arg[0] << " är ingen giltig JSON-fil: " << e.what() << "\n";
        return 1;
    }
    ProjektRec p;
    try {
        p = ProjektFranJson(j);
    } catch (const JsonFel& e) {
        err << e.what() << "\n";
        return 1;
    }
    // Reached only when the whole conversion has succeeded, so faulty JSON leaves an existing
    // target file as it was.
    const SkrivResultat r = SkrivProjekt(arg[1], p);
    if (!r.ok) {
        err << r.meddelande << "\n";
        return 1;
    }
    return 0;
}

int Emission(const Argument& arg, std::ostream& ut, std::ostream& err) {
    const std::string hjalp = KommandoHjalp("emission");
    ProjektRec p;
    bool somJson = false;
    if (const auto kod = lasFilMedJson(arg, hjalp, p, somJson, ut, err)) return *kod;

    // The JSON list and the text table are filled in the same loop from the same bands, and only
    // one of them is written at the end.
    ordered_json lista = ordered_json::array();
    std::ostringstream text;
    text << "Tåg  Typ              Nivå     63Hz   125Hz   250Hz   500Hz    1kHz    2kHz    4kHz\n";
    for (int u = 1; u <= p.AntalTag; ++u) {
        const Band ekv = LwEkv(p, u);
        const Band max = LwMax(p, u);
        TagTypRec typ;
        HamtaTagTyp(p.Nationalitet[u], p.TagTyp[u], typ);
        ordered_json e;
        e["Tag"] = u;
        e["Nationalitet"] = p.Nationalitet[u];
        e["TagTyp"] = p.TagTyp[u];
        e["Namn"] = std::string(typ.Namn);
        e["LwEkv"] = ordered_json::array();
        e["LwMax"] = ordered_json::array();
        // Band 1 is 63 Hz and band 7 is 4 kHz, so the JSON arrays have 63 Hz as element 0.
        for (int b = 1; b <= 7; ++b) {
            e["LwEkv"].push_back(ekv[b]);
            e["LwMax"].push_back(max[b]);
        }
        lista.push_back(e);
        // Each train takes two lines, LwEkv and then LwMax. The number and type are left blank on
        // the second, but still padded so the levels stay in their columns.
        for (int rad = 0; rad < 2; ++rad) {
            const Band& band = rad == 0 ? ekv : max;
            text << Vanster(rad == 0 ? std::to_string(u) : "", 5)
                 << Vanster(rad == 0 ? std::string(typ.Namn) : "", 17)
                 << (rad == 0 ? "LwEkv " : "LwMax ");
            for (int b = 1; b <= 7; ++b) text << std::setw(8) << tal(band[b], 1);
            text << "\n";
        }
    }
    if (somJson)
        ut << ordered_json{{"Tag", lista}}.dump(2) << "\n";
    else
        ut << text.str();
    return 0;
}

int UtredningsKommando(const Argument& arg, std::ostream& ut, std::ostream& err) {
    const std::string hjalp = KommandoHjalp("utredning");
    if (arHjalp(arg)) {
        ut << hjalp;
        return 0;
    }
    if (arg.empty()) return anvandning(err, hjalp);
    if (arg[0] != "ny") {
        err << "Okänt utredningskommando: " << arg[0] << "\n" << hjalp;
        return 2;
    }
    std::string namn;
    std::vector<std::string> filer;
    // Starts at 1 because arg[0] is the word "ny".
    for (std::size_t i = 1; i < arg.size(); ++i) {
        const std::string& a = arg[i];
        if (a == "--namn") {
            if (i + 1 >= arg.size()) {
                err << "--namn ska följas av utredningens namn\n" << hjalp;
                return 2;
            }
            // The next argument is taken as the name whatever it looks like, even with a leading
            // '-', and is skipped by the loop. If --namn is repeated, the last one counts.
            namn = arg[++i];
        } else if (!a.empty() && a[0] == '-') {
            err << "Okänd flagga: " << a << "\n" << hjalp;
            return 2;
        } else {
            filer.push_back(a);
        }
    }
    // At least two names are needed: the study to write, which comes first, and one project.
    if (filer.size() < 2) return anvandning(err, hjalp);
    const std::string& mal = filer[0];
    if (!ArUtredningsfil(mal)) {
        err << mal << ": en utredning sparas i en fil som slutar på " << UtredningAndelse << "\n" << hjalp;
        return 2;
    }
    for (std::size_t i = 1; i < filer.size(); ++i)
        if (ArUtredningsfil(filer[i])) return VagraUtredning(filer[i], hjalp, err);
    // Escaping changes only a name with bytes that are not valid UTF-8, so a difference from the
    // original reveals one before it reaches the JSON.
    if (MedEscapadeBytes(namn) != namn) {
        err << "--namn: namnet är ingen giltig UTF-8-text\n";
        return 1;
    }
    // The target file is not a point, hence the - 1. The test comes before any project is read.
    if (filer.size() - 1 > MaxAntalPunkter) {
        err << "En utredning har högst " << MaxAntalPunkter << " punkter\n";
        return 1;
    }

    Utredning u;
    u.namn = namn;
    for (std::size_t i = 1; i < filer.size(); ++i) {
        ProjektRec p;
        // One unreadable project stops the command; the study is written only after the loop, so
        // no partial one is left behind.
        if (!lasProjekt(filer[i], p, err)) return 1;
        // The project's object names the point; without one, the file does.
        std::string punkt = FranWindows1252(p.Objekt.vy());
        // The file name is used without folder and extension: "hus/norr.skv" gives "norr". It is
        // escaped since a file name may hold bytes that are not UTF-8.
        if (punkt.empty()) punkt = MedEscapadeBytes(std::filesystem::path(filer[i]).stem().string());
        // The empty list means that the point has no heights of its own, and the project's
        // receiver height then applies.
        u.punkter.push_back(Punkt{punkt, {}, p});
    }
    // Only a study that reads back is written.
    try {
        // The parsed result is discarded; the call is made for the exception it throws when the
        // text breaks a rule for studies.
        TolkaUtredning(UtredningText(u));
    } catch (const UtredningsFel& e) {
        err << mal << ": " << e.what() << "\n";
        return 1;
    }
    const SkrivResultat r = SkrivUtredning(mal, u);
    if (!r.ok) {
        err << r.meddelande << "\n";
        return 1;
    }
    return 0;
}

}  // namespace skenbrus::cli
