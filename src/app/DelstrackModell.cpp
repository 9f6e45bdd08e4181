/*
 * Shows the record's track segments as an editable table, one column per segment, and turns edits
 * into named steps through Dokument::Andra. The model holds no values of its own: cells are read
 * from the record each time, and the andrat signal makes uppdatera refit the columns and repaint.
 * Typed numbers and single pastes meet in lagraVarde, list choices go through ValjListpost, and
 * block pastes hand KlistraIn the same checks as typed numbers. Rows and segments are numbered
 * from 1 throughout, and the row number decides which field, editor, list and rule apply.
 */
#include "app/DelstrackModell.h"

#include <QBrush>
#include <algorithm>
#include <cfloat>
#include <cmath>

#include "app/Dokument.h"
#include "app/Talformat.h"
#include "core/Etiketter.h"
#include "core/Komplett.h"
#include "core/Tabellregler.h"
#include "core/Tal.h"
#include "core/Vardekontroll.h"

namespace skenbrus {

namespace {

// The list of a coded choice, as the segment table shows it.
QStringList etikettLista(std::string_view (*etikett)(int, Etikettform), int antal) {
    // A label's place in the list equals its code, so a chosen position can be stored in the
    // record as it is.
    QStringList lista;
    for (int i = 0; i < antal; ++i) {
        const std::string_view t = etikett(i, Etikettform::Lista);
        lista << QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
    }
    return lista;
}

// The one list whose positions are not the stored values: position 0 is track 1. ListPosition
// subtracts the 1 and ValjListpost adds it back.
const QStringList SparLista = {"1", "2", "3", "4"};
const QStringList FormLista = etikettLista(FormEtikett, AntalFormer);
const QStringList MarkLista = {"Hård", "Porös", "Del. Porös"};
const QStringList BanLista = etikettLista(BankEtikett, AntalBankorrektioner);
const QStringList NejJaLista = {"Nej", "Ja"};

const char* const SparVarning =
    "Programmet har ändrat numreringen av dina spår!\nSpåren måste numreras sekvensiellt från ett och uppåt.";
const char* const TvarsektionSaknarVarden =
    "Det finns ej tillräckligt med värde för att kunna använda tvärsektionen!\nAnvänd funktionen Testa "
    "under Resultat fliken för att gå till fält som saknar värde.";

// The field of a row of segment s, of a record or of a record only read;
// null when the row has no field of that kind.
template <class P>
auto* markFalt(P& p, int rad, int s) {
    using F = decltype(&p.MarkKalla[s]);
    // F is a pointer to const when P is const, so one template serves both reading and editing.
    // Callers use the null result to find out what kind of row they have.
    switch (rad) {
        case 10: return &p.MarkKalla[s];
        case 11: return &p.MarkMottagare[s];
        case 12: return &p.MarkMellan[s];
        default: return F{};
    }
}

// Rows 6 to 9, the distances and the radius. No row belongs to more than one of the three field
// helpers, so callers may try them in any order.
template <class P>
auto* decimalFalt(P& p, int rad, int s) {
    using F = decltype(&p.VinkelrattAvstand[s]);
    switch (rad) {
        case 6: return &p.VinkelrattAvstand[s];
        case 7: return &p.AvstandStart[s];
        case 8: return &p.AvstandSlut[s];
        case 9: return &p.Radie[s];
        default: return F{};
    }
}

// Rows 4 and 5 are typed as numbers, row 2 is shown but not edited, and the other rows here hold
// the code of a list choice.
template <class P>
auto* heltalFalt(P& p, int rad, int s) {
    using F = decltype(&p.Spar[s]);
    switch (rad) {
        case 1: return &p.Spar[s];
        case 2: return &p.Ordning[s];
        case 3: return &p.StrackForm[s];
        case 4: return &p.VinkelFran[s];
        case 5: return &p.VinkelTill[s];
        case 13: return &p.Bankorrektion[s];
        case 14: return &p.Vaxel[s];
        case 15: return &p.Tvarsektion[s];
        default: return F{};
    }
}

// The ground-type row's field as the list's position: hard at 0 or less,
// porous at 1 or more, partly porous between.
int markPosition(float x) {
    if (x <= 0) return 0;
    if (x >= 1) return 1;
    return 2;
}

// The distances a cross-section needs: the perpendicular distance of a
// straight segment; both end distances and the radius of a curved one.
bool harAvstandI(const ProjektRec& p, int s) {
    // A distance of 0 counts as not given, the same meaning a cleared cell gets in SattText.
    if (p.StrackForm[s] == 0) return p.VinkelrattAvstand[s] != 0;
    return p.AvstandStart[s] != 0 && p.AvstandSlut[s] != 0 && p.Radie[s] != 0;
}

}  // namespace

DelstrackModell::DelstrackModell(Dokument& dokument, QObject* parent)
    : FoljandeTabell(parent), dok_(dokument) {
    // The count comes from the record and is held to 0 to 8, the segment numbers this model works
    // with, so no column leads outside them.
    BorjaStorlek(Rader, std::clamp(dok_.projekt().AntalDelstrackor, 0, 8));
    connect(&dok_, &Dokument::andrat, this, &DelstrackModell::uppdatera);
}

void DelstrackModell::uppdatera() {
    SattStorlek(Rader, std::clamp(dok_.projekt().AntalDelstrackor, 0, 8));
    // The whole table is announced because one edit can alter other cells: a new track form, for
    // instance, changes which rows are grey. Without columns there is no valid corner index to
    // send.
    if (kolumner_ > 0) emit dataChanged(index(0, 0), index(Rader - 1, kolumner_ - 1));
}


// Row 2 has a number editor here but is still closed to editing, since LasEndast decides that
// separately. Rows 1 to 15 each need a case; one that falls to Ingen takes neither text nor list
// choices.
DelstrackModell::Editor DelstrackModell::EditorTyp(int rad) {
    switch (rad) {
        case 2:
        case 4:
        case 5: return Editor::Heltalsfalt;
        case 6:
        case 7:
        case 8:
        case 9: return Editor::Decimalfalt;
        case 1:
        case 3:
        case 10:
        case 11:
        case 12:
        case 13:
        case 14:
        case 15: return Editor::Lista;
        default: return Editor::Ingen;
    }
}

QStringList DelstrackModell::Lista(int rad) {
    switch (rad) {
        case 1: return SparLista;
        case 3: return FormLista;
        case 10:
        case 11:
        case 12: return MarkLista;
        case 13: return BanLista;
        case 14:
        case 15: return NejJaLista;
        default: return {};
    }
}

int DelstrackModell::Hjalpkontext(int rad) {
    // One help number per row, in row order: rows 4 and 5 share 104, and row 9 gets 106. A row
    // outside the table gets 100.
    static const int kontext[Rader] = {101, 102, 103, 104, 104, 105, 109, 109,
                                       106, 107, 107, 107, 108, 108, 110};
    return rad >= 1 && rad <= Rader ? kontext[rad - 1] : 100;
}

bool DelstrackModell::Gra(int rad, int s) const {
    // Form 0 is straight and uses rows 4 and 6; the curved forms use rows 7 to 9 instead. Row 5
    // applies to both. LasEndast builds on this, so a grey cell also refuses typing, pasting and
    // list choices.
    const bool rak = dok_.projekt().StrackForm[s] == 0;
    if (rad == 4 || rad == 6) return !rak;
    if (rad >= 7 && rad <= 9) return rak;
    return false;
}

bool DelstrackModell::LasEndast(int rad, int s) const { return rad == 2 || Gra(rad, s); }

QString DelstrackModell::StatusText(int rad, int s) const {
    static const char* const texter[Rader] = {
        "Spår",
        "Delsträckans ordning på spåret",
        "Spårform (Rak/Konvex mot mottagaren/Konkav mot mottagaren)",
        "Vinkelområde från (grader)",
        "Vinkelområde till (grader)",
        "Vinkelrätt mottagaravstånd (m)",
        "Mottagaravstånd startpunkt(m)",
        "Mottagaravstånd slutpunkt(m)",
        "Radie (m)",
        nullptr,
        nullptr,
        nullptr,
        "Bankorrektion (Nej/Skarvar/Bro utan ballast/Bro med ballast)",
        "10 m spårlängd för vardera av växlar och korsningar (Nej/Ja)",
        "Tvärsektion (Nej/Ja)"};
    if (rad < 1 || rad > Rader) return {};
    // Rows 10 to 12 have null entries in texter because their text depends on the value, so they
    // must not reach this lookup.
    if (rad < 10 || rad > 12) return QString::fromUtf8(texter[rad - 1]);
    static const char* const delar[3] = {"källdelen", "mottagardelen", "mellandelen"};
    const QString bas = QString("Marktypen vid %1 är ").arg(delar[rad - 10]);
    const float x = *markFalt(dok_.projekt(), rad, s);
    if (x == 0) return bas + "hård";
    if (x == 1) return bas + "porös";
    return bas + "porös till " + QString::number(Avrunda(static_cast<double>(x) * 100)) + "%";
}

int DelstrackModell::ListPosition(int rad, int s) const {
    const ProjektRec& p = dok_.projekt();
    // The ground rows come first because their stored share is not a position: 0.35 becomes
    // position 2, the partly porous entry.
    if (const float* x = markFalt(p, rad, s)) return markPosition(*x);
    const std::int32_t* v = heltalFalt(p, rad, s);
    if (!v) return -1;
    const int pos = rad == 1 ? *v - 1 : *v;
    // A stored value without a list entry gives -1, and data then shows an empty cell. Track 5
    // becomes position 4, outside the four tracks. Number rows also end here, as their list is
    // empty.
    return pos >= 0 && pos < Lista(rad).size() ? pos : -1;
}

QString DelstrackModell::RedigeringsText(int rad, int s) const {
    const ProjektRec& p = dok_.projekt();
    // Ground rows match neither helper and give an empty text.
    if (const float* x = decimalFalt(p, rad, s)) return RedigerbartTal(*x, 1);
    if (const std::int32_t* v = heltalFalt(p, rad, s)) return QString::number(*v);
    return {};
}

QVariant DelstrackModell::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
    const int rad = Rad(index);
    const int s = Delstracka(index);
    const ProjektRec& p = dok_.projekt();
    switch (role) {
        case Qt::DisplayRole:
            if (EditorTyp(rad) == Editor::Lista) {
                const int pos = ListPosition(rad, s);
                return pos >= 0 ? Lista(rad)[pos] : QString();
            }
            if (const float* x = decimalFalt(p, rad, s)) return VisaDecimaltal(*x, 1);
            return RedigeringsText(rad, s);
        case Qt::EditRole:
            // List rows hand the editor a position, not a label, and setData expects a position
            // back.
            if (EditorTyp(rad) == Editor::Lista) return ListPosition(rad, s);
            return RedigeringsText(rad, s);
        case Qt::TextAlignmentRole: return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
        case Qt::ForegroundRole:
            if (Gra(rad, s)) return QBrush(Qt::gray);
            return {};
        case StatusRoll: return StatusText(rad, s);
        case HjalpRoll: return Hjalpkontext(rad);
        case ListRoll: return ListPosition(rad, s);
        default: return {};
    }
}

QVariant DelstrackModell::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role == Qt::DisplayRole) {
        if (orientation == Qt::Horizontal) return QString::number(section + 1);
        return QString::fromStdString(DelstrackaRadEtikett(section + 1));
    }
    if (role == Qt::TextAlignmentRole && orientation == Qt::Vertical)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags DelstrackModell::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (!LasEndast(Rad(index), Delstracka(index))) f |= Qt::ItemIsEditable;
    return f;
}

bool DelstrackModell::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !checkIndex(index, CheckIndexOption::IndexIsValid)) return false;
    const int rad = Rad(index);
    const int s = Delstracka(index);
    if (EditorTyp(rad) == Editor::Lista) {
        // True here means that the choice was dealt with, also when ValjListpost left the record
        // as it was.
        ValjListpost(rad, s, value.toInt());
        return true;
    }
    return SattText(rad, s, value.toString());
}

bool DelstrackModell::andra(int rad, int s, const std::function<bool(ProjektRec&)>& andring) {
    // The step is named after the segment and the row label. The callback's bool reports whether
    // the edit was made; the callbacks in this model return false before they write to the record
    // themselves.
    return dok_.Andra(QString("Delsträcka %1: %2").arg(s).arg(QString::fromStdString(DelstrackaRadEtikett(rad))),
                      andring);
}

namespace {

// Checks v for row rad of segment s and, when it may be stored, stores it
// with the receiver point following rows 6 and 7. The refusal's message
// otherwise.
std::optional<std::string> lagra(ProjektRec& p, int rad, int s, double v) {
    // Expects rows 4 to 9, the ones with a number field; for other rows the pointer written
    // through below could be null. An empty result means no refusal, which is not the same as a
    // stored value.
    if (rad == 4 || rad == 5) {
        // Must stand before the cast: converting a double outside int's range is undefined in C++.
        if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
        const int h = static_cast<int>(v);
        if (auto m = rad == 4 ? KontrolleraVinkelFran(p, s, h) : KontrolleraVinkelTill(p, s, h)) return m;
        *heltalFalt(p, rad, s) = h;
        return std::nullopt;
    }
    // Narrowed before the checks, so they judge the very value that will be stored. The text
    // readers turn away numbers beyond FLT_MAX before they get here.
    const float f = static_cast<float>(v);
    // Row 6 has to pass two checks, its own and then the general one that rows 7 to 9 get as well.
    if (rad == 6)
        if (auto m = KontrolleraVinkelrattAvstand(p, s, f)) return m;
    if (auto m = KontrolleraDelstrackaVarde(rad, s, f, DecimalTecken())) return m;
    // The profile's receiver point follows with the edit (HarledVarden).
    *decimalFalt(p, rad, s) = f;
    return std::nullopt;
}

}  // namespace

bool DelstrackModell::lagraVarde(int rad, int s, double v) {
    // The refusal is carried out of the callback, so the error dialog opens after Andra has
    // returned and not in the middle of the edit.
    std::optional<std::string> fel;
    andra(rad, s, [&](ProjektRec& p) {
        fel = lagra(p, rad, s, v);
        return !fel;
    });
    if (fel) {
        dok_.dialoger().Fel(Meddelandetext(*fel));
        return false;
    }
    return true;
}

bool DelstrackModell::SattText(int rad, int s, const QString& text) {
    // False is kept for a value refused with a message. Input that does not apply, such as text
    // for a grey cell, returns true and leaves the record alone.
    if (s < 1 || s > kolumner_ || LasEndast(rad, s)) return true;
    const Editor typ = EditorTyp(rad);
    if (typ != Editor::Heltalsfalt && typ != Editor::Decimalfalt) return true;
    // A cleared field is 0: the field is not given.
    std::optional<double> v = 0.0;
    if (!text.trimmed().isEmpty()) {
        if (typ == Editor::Heltalsfalt) {
            const auto h = LasHeltal(text);
            v = h ? std::optional<double>(*h) : std::nullopt;
        } else {
            v = LasDecimaltal(text);
            // A number too large for the record's float is treated like text that is no number.
            if (v && std::fabs(*v) > FLT_MAX) v.reset();
        }
    }
    // Unreadable text leaves the old value in place without a message; blank text has kept the 0
    // from above and goes on to be stored.
    if (!v) return true;
    return lagraVarde(rad, s, *v);
}

void DelstrackModell::Kopiera(int rad, int s) {
    if (s < 1 || s > 8) return;
    const ProjektRec& p = dok_.projekt();
    // Angles and distances have a slot each, so copying an angle leaves the last copied distance
    // in place. Grey cells can be copied too, as LasEndast is not asked.
    if (rad == 4 || rad == 5) dok_.urklipp().heltal = *heltalFalt(p, rad, s);
    if (const float* x = decimalFalt(p, rad, s)) dok_.urklipp().decimal = *x;
}

bool DelstrackModell::Klistra(int rad, int s) {
    if (s < 1 || s > kolumner_ || rad < 4 || rad > 9 || LasEndast(rad, s)) return true;
    // The target row picks the slot: a distance copied from row 7 can go into row 9, while row 4
    // takes the last copied angle.
    const double v = rad <= 5 ? static_cast<double>(dok_.urklipp().heltal)
                              : static_cast<double>(dok_.urklipp().decimal);
    return lagraVarde(rad, s, v);
}

bool DelstrackModell::TarEmot(int rad, int s) const {
    return s >= 1 && s <= kolumner_ && rad >= 4 && rad <= 9 && !LasEndast(rad, s);
}

std::optional<Cellkopia> DelstrackModell::KopieradCell(int rad, int s) const {
    if (s < 1 || s > 8 || rad < 4 || rad > 9) return std::nullopt;
    const ProjektRec& p = dok_.projekt();
    const double v = rad <= 5 ? static_cast<double>(*heltalFalt(p, rad, s)) : static_cast<double>(*decimalFalt(p, rad, s));
    // The exact value travels beside the shown text, so a distance of 12.34 is not cut to one
    // decimal when it is pasted back within the program.
    return Cellkopia{RedigeringsText(rad, s), v};
}

Inklistring DelstrackModell::KlistraInText(int rad, int s, const Urklippsinnehall& innehall) {
    Inklistringsregler r;
    // KlistraIn knows nothing of these rows; it gets the cell test, the reading, the storing and
    // the wording from here. TarEmot limits a block to rows 4 to 9 and skips no rule that a single
    // paste follows.
    r.tarEmot = [this](int rr, int ss) { return TarEmot(rr, ss); };
    // A pasted cell as the row's editor reads it; a distance copied here
    // pastes as the value itself, not its text of one decimal.
    r.las = [](int rr, const QString& cell, std::optional<double> exakt) -> std::optional<double> {
        if (rr == 4 || rr == 5) {
            const auto h = LasHeltal(cell);
            return h ? std::optional<double>(*h) : std::nullopt;
        }
        if (exakt) return exakt;
        const auto v = LasDecimaltal(cell);
        if (v && std::fabs(*v) > FLT_MAX) return std::nullopt;
        return v;
    };
    r.lagra = [](ProjektRec& p, int rr, int ss, double v) -> std::optional<QString> {
        // Gives the refusal back as text instead of opening a dialog, leaving it to the paste as a
        // whole to report.
        if (auto m = lagra(p, rr, ss, v)) return Meddelandetext(*m);
        return std::nullopt;
    };
    r.steg = [](int rr, int ss) {
        return QString("Delsträcka %1: %2").arg(ss).arg(QString::fromStdString(DelstrackaRadEtikett(rr)));
    };
    r.blocksteg = [](int ss) { return QString("Klistra in, delsträcka %1").arg(ss); };
    r.utanfor = QStringLiteral("Det kopierade blocket får inte plats: bara talfält som kan ändras "
                               "(rad 4 till 9 för delsträckorna i tabellen) kan klistras in.");
    r.inteTal = [](int rr, int ss, const QString& cell) {
        return QString("Delsträcka %1: %2: \"%3\" är inget tal.")
            .arg(ss)
            .arg(QString::fromStdString(DelstrackaRadEtikett(rr)), cell);
    };
    return KlistraIn(dok_, r, rad, s, innehall);
}

bool DelstrackModell::KopieraKolumn(int s) {
    if (s < 1 || s > kolumner_) return false;
    dok_.kolumnbuffert().Kopiera(LasStrackKolumn(dok_.projekt(), s));
    return true;
}

bool DelstrackModell::KlistraInKolumn(int s) {
    const auto& kolumn = dok_.kolumnbuffert().strack();
    // The buffer holds no column until one has been copied, and the callback below dereferences
    // it, so this test has to come first.
    if (!kolumn || s < 1 || s > kolumner_) return false;
    return dok_.Andra(QString("Klistra in kolumn, delsträcka %1").arg(s),
                      [&](ProjektRec& p) { SkrivStrackKolumn(p, s, *kolumn); });
}

bool DelstrackModell::KolumnKopierad() const { return dok_.kolumnbuffert().strackKopierad(); }

void DelstrackModell::ValjListpost(int rad, int s, int position) {
    if (s < 1 || s > kolumner_ || EditorTyp(rad) != Editor::Lista || LasEndast(rad, s)) return;
    // The position comes from outside through setData, and several cases below store it unchanged,
    // so it must lie within the row's list.
    if (position < 0 || position >= Lista(rad).size()) return;
    // Choosing the entry shown changes nothing, except "Del. Porös", which
    // asks for the percentage again.
    if (position == ListPosition(rad, s) && !(markFalt(dok_.projekt(), rad, s) && position == 2)) return;

    // Turning the cross-section on is kept apart from the other choices because its window runs
    // before the edit. If the window is missing or returns false, the cell stays at "Nej".
    if (rad == 15 && position == 1) {
        if (!harAvstandI(dok_.projekt(), s)) {
            dok_.dialoger().Meddelande(TvarsektionSaknarVarden);
            return;
        }
        if (!tvarsektion_ || !tvarsektion_(s)) return;
        // The window's edits are undo steps of their own; "Ja" is one more.
        andra(rad, s, [s](ProjektRec& p) {
            p.Tvarsektion[s] = 1;
            return true;
        });
        return;
    }

    // Set inside the edit and read after it, so the warning about renumbered tracks appears once
    // the step is done.
    bool rattad = false;
    andra(rad, s, [&](ProjektRec& p) {
        switch (rad) {
            case 1: rattad = RattaSpar(p, s, position + 1); return true;
            case 3:
                p.StrackForm[s] = position;
                // Clears the field that the new form greys out, the radius for a straight segment
                // and the start angle for a curved one. The distances in rows 6 to 8 are kept and
                // show again if the form is changed back.
                if (position == 0)
                    p.Radie[s] = 0;
                else
                    p.VinkelFran[s] = 0;
                return true;
            case 10:
            case 11:
            case 12: {
                float& x = *markFalt(p, rad, s);
                if (position == 0) {
                    x = 0.0f;
                } else if (position == 1) {
                    x = 1.0f;
                } else {
                    static const char* const rubriker[3] = {"Marktyp: Källdel", "Marktyp: Mottagardel",
                                                            "Marktyp: Mellandel"};
                    // The prompt starts from the present share as a percentage. Cancelling or
                    // leaving it blank returns false with the ground type untouched.
                    const auto svar = dok_.dialoger().Inmatning(
                        QString::fromUtf8(rubriker[rad - 10]), "Ange procentuell del porös mark",
                        QString::number(Avrunda(static_cast<double>(x) * 100)));
                    if (!svar || svar->trimmed().isEmpty()) return false;
                    const auto n = LasHeltal(*svar);
                    if (!n || *n < 0 || *n > 100) {
                        dok_.dialoger().Meddelande("Felaktigt värde. Måste vara tal från 0 till och med 100");
                        return false;
                    }
                    // Divided by 100.0, not 100, to keep the fraction: 35 is stored as 0.35. An
                    // answer of 0 or 100 gives exactly 0 or 1, and the cell then shows "Hård" or
                    // "Porös".
                    x = static_cast<float>(*n / 100.0);
                }
                return true;
            }
            case 13: p.Bankorrektion[s] = position; return true;
            case 14:
                if (position == 1) {
                    // A curved segment never gets switches. The switch
                    // dialog's value is part of this step.
                    if (p.StrackForm[s] != 0) return false;
                    // Without a switch dialog set, the choice is stored directly; with one, a
                    // false answer leaves the row as it was.
                    if (vaxelDialog_ && !vaxelDialog_(s)) return false;
                }
                p.Vaxel[s] = position;
                return true;
            case 15:
                // A drawn screen or breakpoints keep the cross-section.
                if (p.SkarmTyp[s] > 0 || p.BPAntal[s] > 2) return false;
                // At most two breakpoints are left at this point. With 2, points 1 and 2 are
                // zeroed; with 1, both lines hit the same point; with 0 there is nothing to reset,
                // and the test keeps index 0 untouched.
                if (p.BPAntal[s] >= 1 && p.BPAntal[s] <= 33) {
                    p.BPHojd[s][1] = 0;
                    p.BPHojd[s][p.BPAntal[s]] = 0;
                }
                p.MottagarMarkHojd[s] = 0;
                p.SparHojd[s] = 0;
                p.Tvarsektion[s] = 0;
                return true;
            default: return false;
        }
    });
    if (rattad) dok_.dialoger().Varning(SparVarning);
}

bool DelstrackModell::OppnaTvarsektion(const std::function<bool(int s)>& fonster) {
    const ProjektRec& p = dok_.projekt();
    const int s = dok_.aktivDelstracka();
    if (s < 1 || s > p.AntalDelstrackor || !harAvstandI(p, s) || !fonster) return false;
    // Here "Ja" is stored before the window opens, unlike in ValjListpost, and only if it is not
    // set already, so reopening adds no step. The window's own result is not used: true means that
    // it was shown.
    if (p.Tvarsektion[s] != 1) andra(15, s, [s](ProjektRec& q) { q.Tvarsektion[s] = 1; return true; });
    fonster(s);
    return true;
}

void DelstrackModell::LaggTillDelstracka() {
    const int antal = dok_.projekt().AntalDelstrackor;
    // Eight segments is the upper limit, and a new one is added only to a record that already has
    // at least one.
    if (antal >= 8 || antal < 1) return;
    dok_.Andra("Lägg till delsträcka", [](ProjektRec& p) { return NyDelstracka(p); });
}

void DelstrackModell::TaBortDelstracka() {
    const int antal = dok_.projekt().AntalDelstrackor;
    if (antal <= 1 || antal > 8) return;
    // The active segment is moved before the count drops, so it does not point past the end: with
    // 5 segments and number 5 active, 4 becomes active first.
    if (dok_.aktivDelstracka() > antal - 1) dok_.SattAktivDelstracka(antal - 1);
    // The last segment goes by lowering the count alone; this edit clears none of its fields.
    dok_.Andra("Ta bort delsträcka", [](ProjektRec& p) { --p.AntalDelstrackor; });
}

}  // namespace skenbrus
