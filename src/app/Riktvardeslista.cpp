/*
 * Reads the user's own guideline sets from the settings, writes them back and checks an edited
 * list. Las sorts each stored entry into egna_ or, with a reason collected in fel_, into olasta_.
 * Skriv puts olasta_ after the new sets, so it must be called on the object that Las returned: an
 * empty one would write the list without those entries. Skriv checks nothing itself, so
 * KontrolleraEgnaRiktvarden has to be run before it.
 */
#include "app/Riktvardeslista.h"

#include <QStringList>

#include "settings/Installningar.h"

namespace skenbrus {

namespace {

const char* const Sektion = "Riktvarden";
const char* const EgnaNyckel = "Egna";
const char* const ValdNyckel = "Vald";

QString text(const std::string& s) { return QString::fromStdString(s); }

bool sammaNamn(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The built-in set whose name n is, in any case of letters, or null.
const Riktvarden* inbyggtNamn(const QString& n) {
    for (const Riktvarden& r : InbyggdaRiktvarden())
        if (sammaNamn(text(r.namn), n)) return &r;
    return nullptr;
}

}  // namespace

Riktvardeslista Riktvardeslista::Las(const Installningar& inst) {
    Riktvardeslista l;
    if (!inst.Finns(Sektion, EgnaNyckel)) return l;
    const QString lagrad = inst.LasText(Sektion, EgnaNyckel, QString());
    // A missing key and a blank value both mean that there are no own sets, and neither is
    // reported.
    if (lagrad.trimmed().isEmpty()) return l;
    nlohmann::json lista;
    try {
        lista = nlohmann::json::parse(lagrad.toStdString());
    } catch (const std::exception&) {
        // Text that does not parse becomes a null value, so it takes the same way out as valid
        // JSON that is no array. olasta_ stays empty then, which is why the next Skriv replaces
        // the stored value.
        lista = nlohmann::json();
    }
    if (!lista.is_array()) {
        l.fel_ = "De egna riktvärdena i inställningsfilen kan inte läsas: de är ingen JSON-lista av riktvärden. "
                 "De skrivs över om du sparar egna riktvärden.";
        return l;
    }
    QStringList fel;
    for (std::size_t i = 0; i < lista.size(); ++i) {
        const nlohmann::json& post = lista[i];
        QString varfor;
        try {
            Riktvarden r = TolkaRiktvarden(post);
            const QString namn = text(r.namn);
            // Built-in names match in any case of letters, own names exactly through Hitta. Of
            // entries with the same name the first is kept as a set and the later ones go to
            // olasta_.
            if (inbyggtNamn(namn))
                varfor = "namnet " + namn + " är ett inbyggt namn";
            else if (l.Hitta(r.namn))
                varfor = "namnet " + namn + " finns redan";
            else
                l.egna_.push_back(std::move(r));
        } catch (const RiktvardesFel& e) {
            // A refused entry costs only itself: its reason is noted and the loop goes on with the
            // next one.
            varfor = text(e.what());
        }
        if (varfor.isEmpty()) continue;
        l.olasta_.push_back(post);
        // Entries are counted from 1 for the reader, so index 2 is "post 3".
        QString vilken = QString("post %1").arg(i + 1);
        // The entry can be any JSON value, and reading a name from something that is no object, or
        // as a string when it is none, would throw.
        if (post.is_object() && post.contains("Namn") && post["Namn"].is_string())
            vilken += " (" + text(post["Namn"].get<std::string>()) + ")";
        fel << vilken + ": " + varfor;
    }
    if (!fel.isEmpty())
        l.fel_ = "Några egna riktvärden i inställningsfilen kan inte läsas och kan inte väljas:\n" +
                 fel.join("\n") + "\nDe ligger kvar i inställningsfilen.";
    return l;
}

// The pointer leads into egna_ and is valid only until the list changes, as it does in Skriv.
const Riktvarden* Riktvardeslista::Hitta(std::string_view namn) const {
    for (const Riktvarden& r : egna_)
        if (r.namn == namn) return &r;
    return nullptr;
}

void Riktvardeslista::Skriv(Installningar& inst, std::vector<Riktvarden> egna) {
    nlohmann::ordered_json lista = nlohmann::ordered_json::array();
    for (const Riktvarden& r : egna) lista.push_back(RiktvardenJson(r));
    // The kept entries are of the plain json type and the list is of the ordered one; writing an
    // entry out and parsing it again converts it.
    for (const nlohmann::json& post : olasta_) lista.push_back(nlohmann::ordered_json::parse(post.dump()));
    inst.SkrivText(Sektion, EgnaNyckel, text(lista.dump()));
    egna_ = std::move(egna);
}

QString Riktvardeslista::Vald(const Installningar& inst) { return inst.LasText(Sektion, ValdNyckel, QString()); }

void Riktvardeslista::SattVald(Installningar& inst, const QString& namn) {
    // Choosing the same set again writes nothing to the settings.
    if (Vald(inst) != namn) inst.SkrivText(Sektion, ValdNyckel, namn);
}

// Stops at the first refusal, going set by set and within a set from the name to the rows to their
// limits. Names are compared trimmed and in any case of letters, but the list itself is left as it
// is.
std::optional<Riktvardesvagran> KontrolleraEgnaRiktvarden(const std::vector<Riktvarden>& egna) {
    for (std::size_t i = 0; i < egna.size(); ++i) {
        const Riktvarden& r = egna[i];
        const QString namn = text(r.namn).trimmed();
        auto vagran = [&](const QString& t) { return Riktvardesvagran{i, t}; };
        if (namn.isEmpty()) return vagran("Ange ett namn på riktvärdena.");
        if (const Riktvarden* inbyggd = inbyggtNamn(namn))
            return vagran(namn + " är namnet på de inbyggda riktvärdena " + text(inbyggd->rubrik()) +
                          ". Välj ett annat namn.");
        // Only earlier sets are compared, so the later of two equal names is the one refused: "A",
        // "B", "a " gives vilken 2.
        for (std::size_t j = 0; j < i; ++j)
            if (sammaNamn(text(egna[j].namn).trimmed(), namn))
                return vagran("Det finns redan riktvärden som heter " + namn + ".");
        if (r.rader.empty()) return vagran("Riktvärdena " + namn + " har inga rader. Lägg till minst en rad.");
        if (r.rader.size() > MaxAntalRiktvardesrader)
            return vagran(QString("Riktvärdena %1 har fler än %2 rader.").arg(namn).arg(MaxAntalRiktvardesrader));
        for (std::size_t k = 0; k < r.rader.size(); ++k)
            if (r.rader[k].grans < RiktvardeMin || r.rader[k].grans > RiktvardeMax)
                return vagran(QString("Gränsen på rad %1 i %2 måste ligga mellan %3 och %4 dBA.")
                                  .arg(k + 1)
                                  .arg(namn)
                                  .arg(RiktvardeMin)
                                  .arg(RiktvardeMax));
    }
    return std::nullopt;
}

}  // namespace skenbrus
