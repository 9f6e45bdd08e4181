/*
 * Shows and edits the trains of the project record as a grid and keeps only its extent itself:
 * data and headerData read straight from the document's record, and an edit or paste becomes a
 * named change handed to Dokument::Andra. The document's andrat signal leads back to Uppdatera,
 * which fits the extent and then has the cells shown anew. Trains and tracks index the record's
 * arrays from 1, so row and train must be checked before heltalsFalt or an array is used. Single
 * edits accept trains 1..6 even when hidden, while text paste and column copy accept just the
 * trains shown.
 */
#include "app/TagModell.h"

#include <QBrush>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "app/Dokument.h"
#include "app/Talformat.h"
#include "core/Etiketter.h"
#include "core/Katalogstorlek.h"
#include "core/Komplett.h"
#include "core/Tabellregler.h"
#include "core/Vardekontroll.h"
#include "engine/Katalog.h"
#include "engine/Tagval.h"

namespace skenbrus {

namespace {

QString text(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

QString etikett(int rad) { return QString::fromStdString(TagRadEtikett(rad)); }

// The field of a whole-number row (1..3) of train t, of a record or of a
// record only read.
template <class P>
auto& heltalsFalt(P& p, int rad, int t) {
    // The default branch takes every row other than 1 and 2, so callers test heltalsRad first;
    // otherwise row 7 would silently reach Hastighet. The result is a reference, const for a const
    // record, so the same function serves reading and storing.
    switch (rad) {
        case TagModell::RadTagLangd: return p.TagLangd[t];
        case TagModell::RadMaxTagLangd: return p.MaxTagLangd[t];
        default: return p.Hastighet[t];
    }
}

bool heltalsRad(int rad) { return rad >= TagModell::RadTagLangd && rad <= TagModell::RadHastighet; }
bool sparRad(int rad) { return rad >= TagModell::RadSpar1 && rad <= TagModell::RadSpar4; }
// The range of the record, not of the table: with three trains shown, train 5 still passes. Code
// that needs a visible column compares with kolumner_ or AntalTag() instead.
bool giltigtTag(int t) { return t >= 1 && t <= 6; }

// The field of a scenario that table row rad shows; row 0 stands for the
// number of trains.
const char* scenarioFalt(int rad) {
    // The coupling rows share one field name, so the track is not part of the answer. A null
    // pointer means that no scenario field belongs to the row.
    switch (rad) {
        case 0: return "AntalTag";
        case TagModell::RadTagLangd: return "TagLangd";
        case TagModell::RadMaxTagLangd: return "MaxTagLangd";
        case TagModell::RadHastighet: return "Hastighet";
        case TagModell::RadTagTyp: return "TagTyp";
        case TagModell::RadNationalitet: return "Nationalitet";
        default: return sparRad(rad) ? "SparKoppling" : nullptr;
    }
}

}  // namespace

TagModell::TagModell(Dokument& dokument, QObject* parent) : FoljandeTabell(parent), dok_(dokument) {
    // The extent is set without announcements, which is right only here, while no view can be
    // attached. Later changes go through SattStorlek.
    BorjaStorlek(raderIPost(), tagIPost());
    connect(&dok_, &Dokument::andrat, this, &TagModell::Uppdatera);
}

int TagModell::raderIPost() const {
    const ProjektRec& p = dok_.projekt();
    // The clamp keeps the index into Spar within 1..8 whatever the record holds. The second clamp
    // keeps the table at 6 to 9 rows: a last segment on track 2 gives 5 + 2 = 7 rows, the last one
    // being the coupling to track 2.
    const int sista = std::clamp(p.AntalDelstrackor, 1, 8);
    return RadNationalitet + std::clamp(p.Spar[sista], 1, 4);
}

// At least one column remains even for a count of 0, so Uppdatera's last column index cannot
// become negative.
int TagModell::tagIPost() const { return std::clamp(dok_.projekt().AntalTag, 1, 6); }

void TagModell::Uppdatera() {
    // The shape comes first: SattStorlek updates rader_ and kolumner_, and the two signals below
    // build their ranges from them. In the other order a shrunken table would announce cells that
    // no longer exist in the record's extent.
    SattStorlek(raderIPost(), tagIPost());
    emit dataChanged(index(0, 0), index(rader_ - 1, kolumner_ - 1));
    emit headerDataChanged(Qt::Horizontal, 0, kolumner_ - 1);
}


Qt::ItemFlags TagModell::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    const Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // A coupling cell is switched by its check box and opens no editor; the other cells are edited
    // in place and have no check box.
    return sparRad(RadAv(index)) ? f | Qt::ItemIsUserCheckable : f | Qt::ItemIsEditable;
}

QVariant TagModell::data(const QModelIndex& index, int role) const {
    // Refuses an index of another model or one outside the present extent. That bounds rad to 1..9
    // and t to 1..6, which the array accesses below rely on.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
    const ProjektRec& p = dok_.projekt();
    const int rad = RadAv(index);
    const int t = TagAv(index);
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            if (heltalsRad(rad)) {
                const int v = heltalsFalt(p, rad, t);
                // The editor gets the number itself, the view a text without group separators.
                return role == Qt::EditRole ? QVariant(v) : QVariant(QString::number(v));
            }
            // The edit role carries the position in the type list, the same number setData takes
            // back. For display, value() gives an empty text when the stored position lies outside
            // the list, where operator[] would fail.
            if (rad == RadTagTyp)
                return role == Qt::EditRole ? QVariant(p.TagTyp[t])
                                            : QVariant(TypNamn(p.Nationalitet[t]).value(p.TagTyp[t]));
            if (rad == RadNationalitet)
                return role == Qt::EditRole ? QVariant(p.Nationalitet[t])
                                            : QVariant(Nationaliteter().value(p.Nationalitet[t]));
            return {};
        case Qt::CheckStateRole:
            // Row minus 5 is the track: row 7 reads the coupling to track 2.
            if (sparRad(rad)) return p.SparKoppling[t][rad - RadNationalitet] ? Qt::Checked : Qt::Unchecked;
            return {};
        case Qt::TextAlignmentRole:
            if (heltalsRad(rad)) return QVariant(Qt::AlignRight | Qt::AlignVCenter);
            return {};
        case Qt::BackgroundRole:
            if (ScenarioTips(rad, t).isEmpty()) return {};
            return QBrush(ScenarioFarg());
        case Qt::ToolTipRole: {
            const QString tips = ScenarioTips(rad, t);
            return tips.isEmpty() ? QVariant() : QVariant(tips);
        }
        default: return {};
    }
}

QVariant TagModell::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal) {
        if (section < 0 || section >= kolumner_) return {};
        if (role == Qt::DisplayRole) return QString::number(section + 1);
        // A scenario that sets the number of trains marks the headings.
        if (role == Qt::BackgroundRole || role == Qt::ToolTipRole) {
            // Row 0 asks about the number of trains instead of a cell, so the answer concerns the
            // heading and not the values below it.
            const QString tips = ScenarioTips(0, section + 1);
            if (tips.isEmpty()) return {};
            return role == Qt::ToolTipRole ? QVariant(tips) : QVariant(QBrush(ScenarioFarg()));
        }
        return {};
    }
    if (section < 0 || section >= rader_) return {};
    if (role == Qt::DisplayRole) return etikett(section + 1);
    if (role == Qt::TextAlignmentRole) return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

bool TagModell::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return false;
    const int rad = RadAv(index);
    const int t = TagAv(index);
    if (sparRad(rad)) {
        if (role != Qt::CheckStateRole) return false;
        // Only the fully checked state switches the coupling on; any other value switches it off.
        return SattKoppling(t, rad - RadNationalitet, value.toInt() == Qt::Checked);
    }
    if (role != Qt::EditRole) return false;
    bool ok = false;
    if (heltalsRad(rad)) {
        // Read as a real so that Kontrollera sees the value as given, before any rounding or
        // narrowing to a whole number.
        const double v = value.toDouble(&ok);
        return ok && SattHeltal(rad, t, v);
    }
    const int v = value.toInt(&ok);
    if (!ok) return false;
    // Coupling and whole-number rows have returned above, so only rows 4 and 5 get here, and v is
    // a list position.
    return rad == RadTagTyp ? SattTagTyp(t, v) : SattNationalitet(t, v);
}

// ---- Lists -------------------------------------------------------------------

QStringList TagModell::TypNamn(int nationalitet) {
    // Built once, at the first call, and kept for the run. The entries keep the order of
    // HamtaTagTyp, because the list position is what TagTyp stores.
    static const std::array<QStringList, 3> listor = [] {
        std::array<QStringList, 3> l;
        for (int n = 0; n < 3; ++n)
            for (int i = 0; i < AntalTagTyper(n); ++i) {
                TagTypRec typ;
                HamtaTagTyp(n, i, typ);
                l[n] << text(typ.Namn);
            }
        return l;
    }();
    if (nationalitet < 0 || nationalitet > 2) return {};
    return listor[nationalitet];
}

QStringList TagModell::Nationaliteter() {
    QStringList namn;
    for (int n = 0; n < AntalNationaliteter; ++n) namn << text(NationalitetEtikett(n));
    return namn;
}

void TagModell::FyllTagTypLista(int t, int nationalitet) {
    if (!giltigtTag(t)) return;
    dok_.Andra("Tågtyp, tåg " + QString::number(t), [&](ProjektRec& p) { PassaTagTyp(p, t, nationalitet); });
    // The type cell is announced separately, and only for a train with a column: Cell gives an
    // invalid index for a hidden one.
    if (t <= kolumner_) emit dataChanged(Cell(RadTagTyp, t), Cell(RadTagTyp, t));
}

// ---- Edits -------------------------------------------------------------------

std::optional<QString> TagModell::Kontrollera(int rad, int t, double v) const {
    // The row's own rule speaks first, so its message wins over the general one about size. The
    // decimal sign is passed along for the message's numbers.
    if (auto m = KontrolleraTagVarde(rad, t, v, DecimalTecken())) return QString::fromStdString(*m);
    // Whatever the ranges, the field holds a 32-bit whole number.
    if (!(v >= std::numeric_limits<Heltal>::min() && v <= std::numeric_limits<Heltal>::max()))
        return "Tåg " + QString::number(t) + ": " + etikett(rad) + " är för stort.";
    return std::nullopt;
}

bool TagModell::SattHeltal(int rad, int t, double v) {
    // Kontrollera returns a message on refusal, so a filled result means stop. Row and train are
    // tested before it, and the order matters for the casts and array accesses that follow.
    if (!heltalsRad(rad) || !giltigtTag(t) || Kontrollera(rad, t, v)) return false;
    // The range check has already been passed, so the cast cannot overflow. lround rounds halves
    // away from zero.
    const auto nytt = static_cast<Heltal>(std::lround(v));
    return dok_.Andra(etikett(rad) + ", tåg " + QString::number(t),
                      [&](ProjektRec& p) { heltalsFalt(p, rad, t) = nytt; });
}

bool TagModell::SattTagTyp(int t, int pos) {
    if (!giltigtTag(t)) return false;
    const int nat = dok_.projekt().Nationalitet[t];
    // The position is judged against the list of the train's stored nationality, so when both
    // change, the nationality has to be set first.
    if (pos < 0 || pos >= AntalTagTyper(nat)) return false;
    return dok_.Andra("Tågtyp, tåg " + QString::number(t), [&](ProjektRec& p) { return ValjTagTyp(p, t, pos); });
}

bool TagModell::SattNationalitet(int t, int n) {
    if (!giltigtTag(t) || n < 0 || n > 2) return false;
    // Choosing the present nationality again ends here, before any change is handed to the
    // document.
    if (n == dok_.projekt().Nationalitet[t]) return false;
    dok_.Andra("Nationalitet, tåg " + QString::number(t), [&](ProjektRec& p) { return BytNationalitet(p, t, n); });
    return true;
}

bool TagModell::SattKoppling(int t, int spar, bool pa) {
    if (!giltigtTag(t) || spar < 1 || spar > 4) return false;
    const Boolesk nytt = pa ? 1 : 0;
    return dok_.Andra("Koppling spår " + QString::number(spar) + ", tåg " + QString::number(t),
                      [&](ProjektRec& p) { p.SparKoppling[t][spar] = nytt; });
}

bool TagModell::LaggTillTag() {
    if (dok_.projekt().AntalTag >= 6) return false;
    const int land = dok_.land();
    dok_.Andra("Lägg till tåg", [&](ProjektRec& p) { return NyttTag(p, land); });
    return true;
}

bool TagModell::TaBortTag() {
    if (dok_.projekt().AntalTag <= 1) return false;
    // Only the counter falls; the column disappears when Uppdatera next compares the counter with
    // the extent.
    dok_.Andra("Ta bort tåg", [](ProjektRec& p) { --p.AntalTag; });
    return true;
}

// ---- Clipboard -----------------------------------------------------------------

bool TagModell::Kopiera(int rad, int t) {
    if (!heltalsRad(rad) || !giltigtTag(t)) return false;
    // The value is kept without its row, so a length can be pasted as a speed; the check in
    // KlistraIn is made for the target row.
    dok_.urklipp().heltal = heltalsFalt(dok_.projekt(), rad, t);
    return true;
}

std::optional<QString> TagModell::KlistraIn(int rad, int t) {
    if (!heltalsRad(rad) || !giltigtTag(t)) return std::nullopt;
    const double v = dok_.urklipp().heltal;
    // Asked here for the message, since SattHeltal repeats the check but answers only true or
    // false.
    if (auto m = Kontrollera(rad, t, v)) return m;
    SattHeltal(rad, t, v);
    return std::nullopt;
}

// ---- System clipboard -----------------------------------------------------------

std::optional<Cellkopia> TagModell::KopieradCell(int rad, int t) const {
    if (!heltalsRad(rad) || !giltigtTag(t)) return std::nullopt;
    const Heltal v = heltalsFalt(dok_.projekt(), rad, t);
    return Cellkopia{QString::number(v), static_cast<double>(v)};
}

Inklistring TagModell::KlistraInText(int rad, int t, const Urklippsinnehall& innehall) {
    Inklistringsregler r;
    // Hidden trains are excluded. With three trains shown, a block three columns wide pasted at
    // train 2 reaches train 4 and is refused with the text in utanfor.
    r.tarEmot = [this](int rr, int tt) { return heltalsRad(rr) && giltigtTag(tt) && tt <= AntalTag(); };
    // A whole number, written with a decimal comma or point or without.
    r.las = [](int, const QString& cell, std::optional<double>) -> std::optional<double> {
        // The copy's own value is ignored, as a whole number's text loses nothing. "12,0" is read
        // as 12, while "12,5" gives nothing and leads to the inteTal message in a block.
        const auto v = LasDecimaltal(cell);
        if (!v || *v != std::floor(*v)) return std::nullopt;
        return v;
    };
    r.lagra = [this](ProjektRec& p, int rr, int tt, double v) -> std::optional<QString> {
        if (auto m = Kontrollera(rr, tt, v)) return m;
        // Written into the record of the step already running. Going through SattHeltal would
        // start a change of its own for each cell and split the block.
        heltalsFalt(p, rr, tt) = static_cast<Heltal>(std::lround(v));
        return std::nullopt;
    };
    r.steg = [](int rr, int tt) { return etikett(rr) + ", tåg " + QString::number(tt); };
    r.blocksteg = [](int tt) { return "Klistra in, tåg " + QString::number(tt); };
    r.utanfor = QStringLiteral("Det kopierade blocket får inte plats: bara längder och hastigheter "
                               "för tågen i tabellen kan klistras in.");
    r.inteTal = [](int rr, int tt, const QString& cell) {
        return "Tåg " + QString::number(tt) + ": " + etikett(rr) + ": \"" + cell + "\" är inget heltal.";
    };
    // The namespace is needed: inside the class, the member KlistraIn hides the free function of
    // the same name.
    return skenbrus::KlistraIn(dok_, r, rad, t, innehall);
}

// ---- Column copy -----------------------------------------------------------------

bool TagModell::KopieraKolumn(int t) {
    // Tested against the columns shown, so a hidden train cannot be copied.
    if (t < 1 || t > kolumner_) return false;
    dok_.kolumnbuffert().Kopiera(LasTagKolumn(dok_.projekt(), t));
    return true;
}

bool TagModell::KlistraInKolumn(int t) {
    const auto& kolumn = dok_.kolumnbuffert().tag();
    if (!kolumn || t < 1 || t > kolumner_) return false;
    return dok_.Andra("Klistra in kolumn, tåg " + QString::number(t),
                      [&](ProjektRec& p) { SkrivTagKolumn(p, t, *kolumn); });
}

bool TagModell::KolumnKopierad() const { return dok_.kolumnbuffert().tagKopierad(); }

// ---- The scenario ------------------------------------------------------------------

QString TagModell::ScenarioTips(int rad, int t) const {
    const char* falt = scenarioFalt(rad);
    // The question names field and train but no track, so a scenario that sets SparKoppling marks
    // all coupling rows of that train.
    if (!falt || !dok_.scenarioAndrar(falt, t)) return {};
    const Utredning& u = dok_.utredning();
    return "Ändrad i scenariot " + QString::fromStdString(u.scenarioNamn(dok_.valtScenario()));
}

QColor TagModell::ScenarioFarg() { return QColor(255, 245, 170); }

// ---- Status line and help --------------------------------------------------------

QString TagModell::StatusText(int rad) const {
    switch (rad) {
        case RadTagLangd:
        case RadMaxTagLangd:
        case RadHastighet: return etikett(rad);
        // The program's country decides, not the train's nationality; any
        // other country shows the Finnish types.
        case RadTagTyp: return text(TagTypStatus(dok_.land() == 0 || dok_.land() == 1 ? dok_.land() : 2));
        case RadNationalitet: return QStringLiteral("Nationalitet (Norskt/Svenskt/Finskt)");
        default:
            if (sparRad(rad)) return "Koppling Spår " + QString::number(rad - RadNationalitet);
            return {};
    }
}

int TagModell::HjalpKontext(int rad) {
    // Rows 1..5 give 51..55, the coupling rows share 56, and any other row falls back to 50.
    if (rad >= RadTagLangd && rad <= RadNationalitet) return 50 + rad;
    if (sparRad(rad)) return 56;
    return 50;
}

QString TagModell::TypStatus(int t, int pos) const {
    if (!giltigtTag(t)) return {};
    const int nat = dok_.projekt().Nationalitet[t];
    // The position belongs to the train's present nationality; one outside that list gives an
    // empty status text instead of a lookup.
    if (pos < 0 || pos >= AntalTagTyper(nat)) return {};
    TagTypRec typ;
    HamtaTagTyp(nat, pos, typ);
    QString s = "TYP: " + text(typ.Namn) + ", KLASS: " + text(typ.Klass) + ", DRIFT: " + text(typ.Drift);
    if (!typ.Sliper.empty()) s += ", SLIPER: " + text(typ.Sliper);
    return s;
}

}  // namespace skenbrus
