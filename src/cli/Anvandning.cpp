/*
 * Builds one table of commands and options and turns it into terminal help and troff text. Data
 * runs from byggKommandon, held once behind Kommandon, through synopser, which splits a command's
 * syntax into unbreakable words, to two sets of writers: bryt and flaggRader lay out columns for
 * ToppHjalp and KommandoHjalp, the troff functions add fonts and escapes for ManualSida. Nothing
 * changes the table after it is built, and the writers keep no state between calls. Options are
 * tied to a command's study form by name alone, so the spelling must agree in both places.
 */
#include "cli/Anvandning.h"

#include <algorithm>
#include <sstream>

#include "cli/Text.h"

namespace skenbrus::cli {

namespace {

// A constexpr pointer has its value before any dynamic initialisation runs, so help built for
// another source file's constant can already use it.
constexpr const char* Program = "skenbrus-cli";
// Width of the help texts' lines and of an option's column.
constexpr std::size_t Radbredd = 96;
// Excludes the two blanks of indent, so option texts start at column 22. One column is kept as a
// gap: a form of up to 19 characters shares its line with the text, a longer one gets a line of
// its own.
constexpr std::size_t FlaggBredd = 20;

// The options that several commands share. With true the texts are worded for berakna, whose
// --sparning and --hojder do not apply to a study; with false they are the shorter ones that
// export and rapport show. Names, values and order are the same either way, so only the wording
// depends on the caller.
std::vector<Flagga> beraknaFlaggor(bool berakna) {
    std::vector<Flagga> f{
        {"--segmentlangd", "N",
         berakna ? "integrationssteg i meter, normalt 1 eller 2 (standard: inställningen\n"
                   "\"Segment\", högst hälften av projektets kortaste mottagaravstånd)"
                 : "integrationssteg i meter (standard: inställningen \"Segment\")"},
        {"--fasad", "ja|nej", "korrektion för fasadreflexer (standard: projektets val)"},
        {"--inneniva", "ja|nej", "innenivå (standard: projektets val)"},
        {"--sparning", "",
         berakna ? "skriv spårningsfilerna i aktuell katalog (standard: inställningarna);\n"
                   "inte för en utredning"
                 : "skriv spårningsfilerna i aktuell katalog (standard: inställningarna)"},
        {"--hojder", "H1,H2,...",
         berakna ? "beräkna också vid var och en av mottagarhöjderna (m), parallellt, och\n"
                   "visa tabellen \"Nivå per mottagarhöjd\"; tabellerna ovanför gäller\n"
                   "projektets egen mottagarhöjd (markerad med *). Slutkoden är 1 när någon\n"
                   "höjd inte kunde beräknas. Med --json ett objekt per angiven höjd.\n"
                   "Inte för en utredning: dess höjder är punkternas egna."
                 : "beräkna också vid var och en av mottagarhöjderna (m) och lägg till\n"
                   "\"Nivå per mottagarhöjd\"; övrigt gäller projektets egen\n"
                   "mottagarhöjd"},
    };
    return f;
}

// A function, not a constant: the help texts of the commands are built
// while the program's constants are still being initialised.
Flagga decimal() { return {"--decimal", ",|.", "decimaltecken (standard: systemets)"}; }

// The guideline values: for bedom the set judged against; for export and
// rapport (tillagg) a verdict added when given or chosen by the study.
enum class RiktvardenFor { Bedom, Export, Rapport };
// Name and value form are the same in each variant; only the explanation differs, because bedom
// needs a set to judge against while the other two add a verdict as an extra.
Flagga riktvarden(RiktvardenFor b) {
    switch (b) {
        case RiktvardenFor::Bedom:
            return {"--riktvarden", "NAMN|FIL.json",
                    "riktvärdena att bedöma mot: nybyggnad, nybyggnad-liten, infrastruktur\n"
                    "eller ljudklass-c, eller en JSON-fil {\"Namn\": \"...\", \"Rader\":\n"
                    "[{\"Plats\": \"fasad\", \"Storhet\": \"Ekv\", \"Grans\": 55}]} med Plats fasad,\n"
                    "uteplats eller inomhus, Storhet Ekv eller Max och Grans 0-150 dBA; lista\n"
                    "visar de inbyggda (standard: utredningens val, annars nybyggnad)"};
        case RiktvardenFor::Export:
            return {"--riktvarden", "NAMN|FIL.json",
                    "bedöm också mot riktvärdena, inbyggda eller en JSON-fil som för bedom\n"
                    "(lista visar de inbyggda): bedömningen skrivs efter tabellerna, för en\n"
                    "utredning en kolumn Bedömning per scenario (standard: utredningens val;\n"
                    "en projektfil bedöms bara med flaggan)"};
        // Leaves the switch for the return below it, so the function also ends in a return for a
        // value outside the enumerators.
        case RiktvardenFor::Rapport: break;
    }
    return {"--riktvarden", "NAMN|FIL.json",
            "bedöm också mot riktvärdena, inbyggda eller en JSON-fil som för bedom\n"
            "(lista visar de inbyggda), i avsnittet \"Bedömning mot riktvärden\"\n"
            "(standard: utredningens val; en projektfil bedöms bara med flaggan)"};
}

// bedom takes berakna's options, its --hojder told for the verdict.
std::vector<Flagga> bedomFlaggor() {
    // Starts from berakna's wording and replaces one text in place, which keeps the option's
    // position in the list. The match is on the exact name: if --hojder were renamed in
    // beraknaFlaggor alone, the loop would find nothing and bedom would show berakna's text.
    std::vector<Flagga> f = beraknaFlaggor(true);
    for (Flagga& flagga : f)
        if (flagga.namn == "--hojder")
            flagga.text =
                "bedöm också vid var och en av mottagarhöjderna (m), beräknade parallellt;\n"
                "projektets egen mottagarhöjd bedöms alltid (\"projektets egen\"). Med\n"
                "--json ett objekt per angiven höjd. Inte för en utredning: dess höjder är\n"
                "punkternas egna.";
    return f;
}

// Takes forst by value, so the caller's list is left as it was, and appends sedan. The result's
// order is the order in which help and synopsis show the options; a name present in both lists
// would be shown twice.
std::vector<Flagga> med(std::vector<Flagga> forst, const std::vector<Flagga>& sedan) {
    forst.insert(forst.end(), sedan.begin(), sedan.end());
    return forst;
}

// The order of the push_back calls is the order of the usage and of the manual page. The entries
// are filled by position: name, argument, summary, description, options, study form. Each name in
// a study form must equal the name of one of the command's options, since synopsisOrd filters by
// it: a misspelt name raises no error, the option is just absent from that synopsis.
std::vector<Kommando> byggKommandon() {
    std::vector<Kommando> k;
    k.push_back({"visa", "FIL.skv", "visa projektets indata",
                 "Visar projektets indata efter inläsningens justeringar. En utredning (STUDIE.skvu)\n"
                 "visas med sitt namn, scenarierna och vad de ändrar samt punkterna med sina\n"
                 "höjder och en rad om varje projekt.",
                 {{"--json", "",
                   "som ett JSON-objekt med postens fältnamn som nycklar (en utredning:\n"
                   "utredningsfilens text)"}},
                 Utredningsform{"STUDIE.skvu", "visa utredningens scenarier och punkter", {"--json"}}});
    // No options and no study form, so there is a single synopsis that ends after the arguments.
    k.push_back({"skapa", "IN.json UT.skv", "skapa en projektfil från ett JSON-objekt",
                 "Skapar en projektfil. IN.json är ett JSON-objekt med valfria nycklar ur\n"
                 "projektposten (samma form som visa --json ger); de läggs över värdena för\n"
                 "ett nytt projekt. Listor får vara kortare än fältet: de första elementen sätts.",
                 {}});
    // "ny" is a word the user types as it stands. It is part of the argument text, and troffOrd
    // knows it as a literal so that it is not set in italics like the file names.
    k.push_back({"utredning", "ny UT.skvu FIL.skv [FIL2.skv ...]", "skapa en utredning av projektfiler",
                 "Skapar utredningen UT.skvu med en punkt per projektfil, i den ordning filerna ges.\n"
                 "Punkten heter som projektets objekt, eller som filen utan filändelse när objektet\n"
                 "saknas. Punkterna beräknas vid projektens egna mottagarhöjder, utan scenarier.\n"
                 "En fil som inte kan läsas vägras, och då skrivs ingenting.",
                 {{"--namn", "TEXT", "utredningens namn (standard: inget)"}}});
    k.push_back({"emission", "FIL.skv", "källnivåer LwEkv och LwMax per oktavband och tågkategori",
                 "Visar källnivåerna LwEkv och LwMax (dB) per oktavband 63-4000 Hz för varje\n"
                 "tågkategori i projektet.",
                 {{"--json", "", "källnivåerna som JSON"}}});
    // The study form lists four of the options; --sparning and --hojder are left out, so they
    // appear in the option list and the first synopsis but not in the second.
    k.push_back({"berakna", "FIL.skv [FIL2.skv ...]", "beräkna ekvivalent och maximal nivå",
                 "Beräknar ekvivalent och maximal nivå för varje projektfil. Slutkoden är 1 också när\n"
                 "någon sträcka inte kunde beräknas och resultaten därför inte visas.\n"
                 "En utredning (STUDIE.skvu) beräknas punkt för punkt under varje scenario vid varje\n"
                 "höjd och visas som sammanställningen. Höjderna är punkternas egna och sparas i\n"
                 "utredningen, så --hojder tas inte. Val som inte ges gäller per punkt, som när\n"
                 "punktens projekt beräknas. Slutkoden är 1 när någon beräkning inte kunde göras;\n"
                 "de andra beräknas.",
                 med({{"--json", "",
                       "resultatet som JSON (en lista när flera filer ges; med --hojder\n"
                       "ett objekt per fil och höjd, med dess MottagarHojd; med en utredning\n"
                       "ett objekt per punkt, scenario och höjd, med Punkt, Scenario och\n"
                       "MottagarHojd först och Fel sist)"}},
                     beraknaFlaggor(true)),
                 Utredningsform{"STUDIE.skvu", "beräkna utredningens punkter, scenarier och höjder",
                                {"--json", "--segmentlangd", "--fasad", "--inneniva"}}});
    k.push_back({"bedom", "FIL.skv [FIL2.skv ...]", "bedöm nivåerna mot riktvärden",
                 "Beräknar varje projektfil som berakna och bedömer nivåerna vid varje mottagarhöjd mot\n"
                 "riktvärden: per riktvärde gränsen, nivån och \"uppfyllt\" eller \"överskrids med N dB\".\n"
                 "Vid fasad och på uteplats bedöms frifältsvärdet, inomhus nivån bakom fönstren med\n"
                 "projektets fönsteryta, ljudabsorption och Rw, vald innenivå eller inte. Med riktvärden\n"
                 "inomhus anges det minsta Rw som fönstren behöver och det riktvärde som styr det.\n"
                 "En utredning (STUDIE.skvu) bedöms punkt för punkt under varje scenario vid varje höjd.\n"
                 "Slutkoden är 1 när någon höjd inte kunde bedömas; ett överskridande är inget fel.",
                 med({riktvarden(RiktvardenFor::Bedom),
                      {"--json", "",
                       "bedömningen som JSON, ett objekt per höjd: Fil, MottagarHojd, Riktvarden,\n"
                       "Fel, Rader (Plats, Storhet, Grans, Niva, Uppfyllt, Overskridande),\n"
                       "FonsterRwKrav och FonsterRwStyrs; en lista när flera filer ges eller med\n"
                       "--hojder; med en utredning ett objekt per punkt, scenario och höjd, med\n"
                       "Punkt och Scenario"}},
                     bedomFlaggor()),
                 Utredningsform{"STUDIE.skvu", "bedöm utredningens punkter, scenarier och höjder",
                                {"--riktvarden", "--json", "--segmentlangd", "--fasad", "--inneniva"}}});
    // The three choices hold no blank and so form one word that is never broken across lines;
    // troffOrd later splits it at the bars. The study form names only resultat, the one kind of
    // export its description offers for a study.
    k.push_back({"export", "resultat|tagdata|strackdata FIL.skv",
                 "resultat, tågdata eller sträckdata som tabbseparerad text",
                 "Beräknar projektet och skriver resultatet, tågdata eller sträckdata som tabbseparerad\n"
                 "text (CR LF), tecken för tecken den text som programmet lägger på klippbordet.\n"
                 "För en utredning (STUDIE.skvu) skrivs resultatet som sammanställningen av alla\n"
                 "punkter, scenarier och höjder.",
                 med({decimal(), riktvarden(RiktvardenFor::Export)}, beraknaFlaggor(false)),
                 Utredningsform{"resultat STUDIE.skvu", "utredningens sammanställning som tabbseparerad text",
                                {"--decimal", "--riktvarden", "--segmentlangd", "--fasad", "--inneniva"}}});
    // The nested med calls fix the order shown: page options, the shared calculation options, then
    // those for the barrier section. The last group is missing from the study form, as the
    // description limits --skarmar to a project file.
    k.push_back({"rapport", "FIL.skv UT.pdf", "rapporten som PDF",
                 "Beräknar projektet och skriver rapporten som PDF, utan skärm. För en utredning\n"
                 "(.skvu): sammanställningen av alla punkter, scenarier och höjder, sedan varje punkts\n"
                 "rapport under det första scenariot; --hojder och --sparning gäller då inte, och\n"
                 "slutkoden är 1 när någon beräkning inte gav resultat (rapporten skrivs ändå).\n"
                 "Med --skarmar (en projektfil) får rapporten avsnittet \"Skärmdimensionering\" efter\n"
                 "resultaten: skärmhöjden som når målen, beräknad som skarm gör, vid mottagarhöjderna\n"
                 "i --hojder eller projektets egen.",
                 med(med({{"--tvarsektioner", "ja|nej", "tvärsektionerna efter tabellerna (standard: ja)"},
                          {"--papper", "A4|A3|A5|Letter", "pappersformat (standard: A4)"},
                          {"--liggande", "", "liggande format (standard: stående)"},
                          decimal(), riktvarden(RiktvardenFor::Rapport)},
                         beraknaFlaggor(false)),
                     {{"--skarmar", "S1,S2,...",
                       "lägg till skärmdimensioneringen för skärmarna på delsträckorna (som skarm)"},
                      {"--mal-ekv", "N", "mål för ekvivalent nivå, dBA (med --skarmar krävs minst ett av målen)"},
                      {"--mal-max", "N", "mål för maximal nivå, dBA"},
                      {"--fran", "M", "lägsta krönhöjd i meter (standard: 0)"},
                      {"--till", "M", "högsta krönhöjd i meter (standard: 6)"},
                      {"--steg", "M", "steg mellan krönhöjderna i meter (standard: 0,1)"}}),
                 Utredningsform{"STUDIE.skvu UT.pdf", "utredningens rapport som PDF",
                                {"--tvarsektioner", "--papper", "--liggande", "--decimal", "--riktvarden",
                                 "--segmentlangd", "--fasad", "--inneniva"}}});
    // Spells out its calculation options instead of calling beraknaFlaggor, because it has no
    // --sparning and its --hojder means something else. --skarmar is marked as required and
    // therefore stands without brackets. --punkt and --scenario must be in both lists of the study
    // form: the first puts them in the study's synopsis, the second removes them from the project
    // one. Named in the second list alone, they would appear in neither.
    k.push_back({"skarm", "FIL.skv", "den skärmhöjd som når målet",
                 "Beräknar projektet vid en gemensam krönhöjd för skärmarna på de valda delsträckorna,\n"
                 "från den lägsta till den högsta i steg, vid varje mottagarhöjd, och visar Ekv. och Max.\n"
                 "(och innenivå och utenivå framför fasad när de valen gäller) för varje krönhöjd. Varje\n"
                 "beräkning är projektets som om krönhöjden hade skrivits in. Den sökta skärmhöjden är den\n"
                 "lägsta där varje mottagarhöjd beräknas och når målen (heltal dBA, som resultatsidan\n"
                 "visar dem). Slutkoden är 1 när någon delsträcka saknar skärm eller någon beräkning inte\n"
                 "kunde göras; 0 också när ingen höjd når målet. En utredning (STUDIE.skvu): en punkt\n"
                 "under ett scenario vid punktens höjder.",
                 med({{"--skarmar", "S1,S2,...", "delsträckorna vars skärmar får krönhöjden", true},
                      {"--mal-ekv", "N", "mål för ekvivalent nivå, dBA (minst ett av målen krävs)"},
                      {"--mal-max", "N", "mål för maximal nivå, dBA"},
                      {"--fran", "M", "lägsta krönhöjd i meter (standard: 0)"},
                      {"--till", "M", "högsta krönhöjd i meter (standard: 6)"},
                      {"--steg", "M", "steg mellan krönhöjderna i meter (standard: 0,1; högst 1000 höjder)"},
                      {"--punkt", "N", "utredningens punkt, från 1 (standard: 1)"},
                      {"--scenario", "NAMN", "utredningens scenario (standard: det första)"},
                      {"--json", "",
                       "resultatet som JSON: per krönhöjd ResEkv, ResMax och Fel för varje\n"
                       "mottagarhöjd, och KravdSkarmHojd (null när ingen höjd når målet)"},
                      decimal()},
                     {{"--segmentlangd", "N", "integrationssteg i meter (standard: inställningen \"Segment\")"},
                      {"--fasad", "ja|nej", "korrektion för fasadreflexer (standard: projektets val)"},
                      {"--inneniva", "ja|nej", "innenivå (standard: projektets val)"},
                      {"--hojder", "H1,H2,...",
                       "mottagarhöjderna i meter (standard: projektets egen; för en utredning\n"
                       "punktens höjder)"}}),
                 Utredningsform{"STUDIE.skvu", "den skärmhöjd som når målet vid en punkt i en utredning",
                                {"--skarmar", "--mal-ekv", "--mal-max", "--fran", "--till", "--steg", "--punkt",
                                 "--scenario", "--json", "--decimal", "--segmentlangd", "--fasad", "--inneniva",
                                 "--hojder"},
                                {"--punkt", "--scenario"}}});
    return k;
}

// The test avoids a trailing blank after a switch, which would otherwise show up inside the
// brackets of the synopsis.
std::string flaggForm(const Flagga& f) { return f.varde.empty() ? f.namn : f.namn + " " + f.varde; }

// Splits at line feeds. An empty text gives no lines, a final line feed adds no empty line at the
// end, and blank lines in between are kept. A carriage return is not removed.
std::vector<std::string> rader(const std::string& text) {
    std::vector<std::string> r;
    std::istringstream in(text);
    for (std::string rad; std::getline(in, rad);) r.push_back(rad);
    return r;
}

// forst followed by the words, each after a blank, broken into lines of at
// most bredd characters; the lines after the first start at indrag.
std::string bryt(const std::string& forst, const std::vector<std::string>& ord, std::size_t indrag,
                 std::size_t bredd = Radbredd) {
    std::string ut = forst;
    std::size_t rad = Bredd(forst);
    for (const std::string& o : ord) {
        // The first condition keeps a word on a line that has not yet passed the indent, since a
        // break there would gain no room. Words are never split, so one that is wider than the
        // space left after the indent runs past bredd. With bredd 88, a line of 80 takes a word of
        // 7 (80 + 1 + 7 = 88) but not one of 8.
        if (rad > indrag && rad + 1 + Bredd(o) > bredd) {
            ut += "\n" + std::string(indrag, ' ') + o;
            // The line break and the indent stand in for the separating blank, so no 1 is added
            // here.
            rad = indrag + Bredd(o);
        } else {
            ut += " " + o;
            rad += 1 + Bredd(o);
        }
    }
    return ut;
}

// "FIL.skv [FIL2.skv ...] [--json] [--segmentlangd N] ..." as words that
// a line is not broken within: the options named in bara (all without it),
// except those named in utom; a required option without brackets.
std::vector<std::string> synopsisOrd(const Kommando& k, const std::string& argument,
                                     const std::vector<std::string>* bara = nullptr,
                                     const std::vector<std::string>* utom = nullptr) {
    // The command's name is always the first word; ToppHjalp and troffSynopsis rely on that when
    // they treat the front element apart.
    std::vector<std::string> ord{k.namn};
    // A bracketed group of the arguments stays together.
    std::string grupp;
    std::istringstream in(argument);
    for (std::string o; in >> o;) {
        grupp = grupp.empty() ? o : grupp + " " + o;
        // The depth is counted afresh over the whole group each time a word is added. For "FIL.skv
        // [FIL2.skv ...]" the first word balances at once; "[FIL2.skv" gives 1 and waits, and
        // "[FIL2.skv ...]" gives 0 and is stored as one word.
        int djup = 0;
        for (char c : grupp) djup += c == '[' ? 1 : c == ']' ? -1 : 0;
        if (djup == 0) {
            ord.push_back(grupp);
            grupp.clear();
        }
    }
    // Keeps what is left when the brackets never balance, so that no part of the argument is lost.
    if (!grupp.empty()) ord.push_back(grupp);
    // Runs through the command's own list, so the options come in table order whatever the order
    // of the names in bara. A null pointer switches its filter off.
    for (const Flagga& f : k.flaggor)
        if ((!bara || std::find(bara->begin(), bara->end(), f.namn) != bara->end()) &&
            (!utom || std::find(utom->begin(), utom->end(), f.namn) == utom->end()))
            ord.push_back(f.kravs ? flaggForm(f) : "[" + flaggForm(f) + "]");
    return ord;
}

// The synopses of a command: its own form (without the options only a study
// takes), then the form with a study.
std::vector<std::vector<std::string>> synopser(const Kommando& k) {
    // The names cross over here: the study form's member bara is passed as the parameter utom, to
    // be left out of the command's own form, while its flaggor becomes the parameter bara below.
    // The pointers reach into k and are used only during this call.
    const std::vector<std::string>* baraUtredning = k.utredning ? &k.utredning->bara : nullptr;
    std::vector<std::vector<std::string>> s{synopsisOrd(k, k.argument, nullptr, baraUtredning)};
    // The study form must come second, as ToppHjalp picks the summary by position.
    if (k.utredning) s.push_back(synopsisOrd(k, k.utredning->argument, &k.utredning->flaggor));
    return s;
}

// The lines of an option's text, the first beside the option.
std::string flaggRader(const Flagga& f) {
    std::string ut;
    const std::vector<std::string> text = rader(f.text);
    const std::string form = flaggForm(f);
    std::string forst = "  " + form;
    // "--skarmar S1,S2,..." is 19 wide, and 19 + 1 is not over 20, so its text follows on the same
    // line after one blank. "--riktvarden NAMN|FIL.json" is 26 wide and stands alone, with blanks
    // taking its place in front of the first text line.
    if (Bredd(form) + 1 > FlaggBredd) {
        ut += forst + "\n";
        forst = std::string(2 + FlaggBredd, ' ');
    } else {
        forst = Vanster(forst, 2 + FlaggBredd);
    }
    // The form of a narrow option is written only together with its first text line, so an option
    // needs a text to be shown at all.
    for (std::size_t i = 0; i < text.size(); ++i)
        ut += (i == 0 ? forst : std::string(2 + FlaggBredd, ' ')) + text[i] + "\n";
    return ut;
}

// ---- The manual page ----

// Text as troff reads it: backslashes and minus signs escaped, and no line
// starting with a control character.
std::string troff(const std::string& text) {
    // Goes byte by byte, which leaves UTF-8 letters such as å intact, since no byte of a
    // multi-byte character equals an ASCII one. The minus sign is escaped because troff may
    // otherwise set it as a hyphen, and an option copied from the page would then not be the one
    // to type.
    std::string ut;
    for (char c : text) {
        if (c == '\\')
            ut += "\\e";
        else if (c == '-')
            ut += "\\-";
        else
            ut += c;
    }
    return ut;
}

// For text that begins an output line. A leading period or apostrophe would make troff read the
// line as a request and drop the text, so the zero-width \& goes in front: ".skvu" becomes
// "\&.skvu". The test for empty comes first because t[0] is inspected.
std::string troffRad(const std::string& text) {
    const std::string t = troff(text);
    return (!t.empty() && (t[0] == '.' || t[0] == '\'')) ? "\\&" + t : t;
}

// One word of a synopsis: options bold, what the user puts in (files,
// numbers) in italics, literal values, brackets and bars upright.
std::string troffOrd(const std::string& ord) {
    std::string ut;
    std::string del;
    // Writes the piece gathered so far in its font and empties it. An empty piece writes nothing,
    // which happens when two separators meet or a word starts with a bracket.
    auto slapp = [&] {
        if (del.empty()) return;
        const bool flagga = del[0] == '-';
        // Compared with the whole piece between separators. A new fixed choice in an option's
        // value or a command's argument has to be added here, or the page shows it in italics as
        // something the user fills in.
        static const char* const ordagrant[] = {"...", "ja", "nej", "resultat", "tagdata", "strackdata", "ny", "A4",
                                                "A3", "A5", "Letter", ",", "."};
        bool fast = false;
        for (const char* o : ordagrant) fast = fast || del == o;
        if (flagga)
            ut += "\\fB" + troff(del) + "\\fR";
        else if (fast)
            ut += troff(del);
        else
            ut += "\\fI" + troff(del) + "\\fR";
        del.clear();
    };
    for (char c : ord) {
        // Only these four characters separate pieces. "[--fasad ja|nej]" gives a bold --fasad and
        // upright ja and nej, while "S1,S2,..." has no separator and stays one italic piece,
        // although "..." alone is a literal.
        if (c == '[' || c == ']' || c == '|' || c == ' ') {
            slapp();
            ut += c;
        } else {
            del += c;
        }
    }
    // The last piece has no separator after it unless the word ends in a bracket; without this
    // call a plain "FIL.skv" would come out empty.
    slapp();
    return ut;
}

// The command's name is set in bold here, because troffOrd would take a word without a leading
// minus for user input. The line starts with a font escape, so it needs no protection from
// troffRad, and it is not wrapped, as troff fills lines itself.
std::string troffSynopsis(const std::vector<std::string>& ord) {
    std::string ut = "\\fB" + troff(Program) + "\\fR";
    for (std::size_t i = 0; i < ord.size(); ++i) ut += " " + (i == 0 ? "\\fB" + troff(ord[i]) + "\\fR" : troffOrd(ord[i]));
    return ut;
}

// The macro .TP takes the next line as the tag and indents what follows, so name and value must
// stay together on one line, with the text starting on a new one.
std::string troffFlagga(const Flagga& f) {
    std::string ut = ".TP\n\\fB" + troff(f.namn) + "\\fR";
    if (!f.varde.empty()) ut += " " + troffOrd(f.varde);
    ut += "\n";
    for (const std::string& r : rader(f.text)) ut += troffRad(r) + "\n";
    return ut;
}

}  // namespace

// A local static is built on the first call, whichever source file makes it. Bedom.cpp calls
// KommandoHjalp while initialising a constant of its own, when a table at file level here might
// not yet exist. The list stays unchanged afterwards, so pointers to its elements remain valid.
const std::vector<Kommando>& Kommandon() {
    static const std::vector<Kommando> k = byggKommandon();
    return k;
}

// Kept apart from the commands' own lists: ToppHjalp and ManualSida print these options once, and
// a command's help does not repeat them.
const std::vector<Flagga>& ProgrammetsFlaggor() {
    static const std::vector<Flagga> f{
        {"--help", "", "visa en kort hjälptext och avsluta (också -h)"},
        {"--version", "", "visa programmets version och avsluta (också -v)"},
    };
    return f;
}

// Exact, case-sensitive match on the whole name. The pointer refers into the static table, so the
// caller must not delete it.
const Kommando* HittaKommando(const std::string& namn) {
    for (const Kommando& k : Kommandon())
        if (k.namn == namn) return &k;
    return nullptr;
}

std::string ToppHjalp() {
    std::string ut = "Användning: " + std::string(Program) + " KOMMANDO [ARGUMENT...]\n\nKommandon:\n";
    // Column where the summaries start, also when the synopsis fills lines of its own above.
    constexpr std::size_t Kolumn = 31;
    for (const Kommando& k : Kommandon()) {
        const auto synopsis = synopser(k);
        for (std::size_t i = 0; i < synopsis.size(); ++i) {
            const std::vector<std::string>& ord = synopsis[i];
            // An index above 0 occurs only when synopser added a study form, so k.utredning holds
            // a value whenever it is dereferenced here.
            const std::string& sammanfattning = i == 0 ? k.sammanfattning : k.utredning->sammanfattning;
            // The name goes in with its indent as the start of the line and the remaining words
            // are wrapped behind it, with later lines at column 10 and a width of 88.
            const std::string rad = bryt("  " + ord.front(), {ord.begin() + 1, ord.end()}, 10, Radbredd - 8);
            // A short synopsis is one line of at most 29 columns, which leaves two blanks or more
            // before the summary. "  emission FIL.skv [--json]" is 27 wide and qualifies;
            // berakna's wraps, so its summary goes on the next line.
            const bool kort = rad.find('\n') == std::string::npos && Bredd(rad) + 1 < Kolumn;
            if (kort)
                ut += Vanster(rad, Kolumn) + sammanfattning + "\n";
            else
                ut += rad + "\n" + std::string(Kolumn, ' ') + sammanfattning + "\n";
        }
    }
    ut += "\nFlaggor:\n";
    for (const Flagga& f : ProgrammetsFlaggor()) ut += flaggRader(f);
    ut += "\n";
    ut += "Skriv " + std::string(Program) + " KOMMANDO --help för hjälp om ett kommando.\n";
    ut += "Slutkod: 0 klart, 1 indata kunde inte användas, 2 felaktig användning.\n";
    return ut;
}

std::string KommandoHjalp(const std::string& namn) {
    const Kommando* k = HittaKommando(namn);
    if (!k) return {};
    const std::string forst = "Användning: " + std::string(Program);
    std::string ut;
    for (const auto& ord : synopser(*k)) {
        // Lines up the second synopsis with the first: 24 columns less the 12 of the program's
        // name leaves 12, in which "eller: " is set to the right, so the two program names stand
        // under each other. An empty ut marks the first round.
        const std::string borjan = ut.empty() ? forst : Hoger("eller: ", Bredd(forst) - Bredd(Program)) + Program;
        // The indent is one past the program's name, so wrapped lines start under the command's
        // name. As the start of the line is narrower than that indent, bryt never breaks before
        // the command's name.
        ut += bryt(borjan, ord, Bredd(forst) + 1) + "\n";
    }
    ut += k->beskrivning + "\n";
    for (const Flagga& f : k->flaggor) ut += flaggRader(f);
    return ut;
}

// Writes the sections first, then copies the frame line by line and puts them in where the marker
// stands.
std::string ManualSida(const std::string& mall) {
    std::ostringstream s;
    s << ".SH KOMMANDON\n";
    for (const Kommando& k : Kommandon()) {
        s << ".SS " << k.namn << "\n";
        const auto synopsis = synopser(k);
        // Without .br troff would run the study synopsis on in the same paragraph as the first
        // one.
        for (std::size_t i = 0; i < synopsis.size(); ++i)
            s << (i > 0 ? ".br\n" : "") << troffSynopsis(synopsis[i]) << "\n";
        s << ".PP\n";
        for (const std::string& r : rader(k.beskrivning)) s << troffRad(r) << "\n";
        for (const Flagga& f : k.flaggor) s << troffFlagga(f);
    }
    s << ".SH FLAGGOR\n";
    for (const Flagga& f : ProgrammetsFlaggor()) s << troffFlagga(f);

    const std::string markering = MallMarkering;
    std::string ut;
    bool ersatt = false;
    for (const std::string& rad : rader(mall)) {
        // The whole line must equal the marker; a trailing blank or carriage return prevents the
        // match. Only the first marker is replaced, and a later one is copied like any other line,
        // which troff reads as a comment.
        if (rad == markering && !ersatt) {
            ut += s.str();
            ersatt = true;
        } else {
            ut += rad + "\n";
        }
    }
    // A frame without the marker gives an empty string rather than a page that lacks the commands,
    // so the caller can tell that nothing was inserted.
    return ersatt ? ut : std::string();
}

}  // namespace skenbrus::cli
