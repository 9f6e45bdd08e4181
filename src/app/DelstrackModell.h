// The segment table: one column per segment in use, fifteen rows of
// properties. Every cell reads and writes its field of the project record
// directly; each committed change is one undo step of the document. Row
// numbers run from 1 as the table's labels count them (model row = rad - 1),
// segment s is model column s - 1; the labels are the vertical heading.
#pragma once

#include <QStringList>
#include <functional>
#include <optional>

#include "app/Tabellstorlek.h"
#include "app/Urklipp.h"
#include "core/ProjektRec.h"

namespace skenbrus {

class Dokument;

class DelstrackModell : public FoljandeTabell {
    Q_OBJECT
public:
    static constexpr int Rader = 15;

    enum Roll {
        StatusRoll = Qt::UserRole + 1,  // the status line's text for the cell
        HjalpRoll,                      // the help context of the row
        ListRoll,                       // list rows: the position shown (-1 none)
    };
    enum class Editor { Ingen, Heltalsfalt, Decimalfalt, Lista };

    explicit DelstrackModell(Dokument& dokument, QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Edit role: a text for the number rows (as SattText), a list position
    // for the list rows (as ValjListpost).
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // Cell of row rad (1..15) and segment s (1..8).
    QModelIndex Cell(int rad, int s) const { return index(rad - 1, s - 1); }
    static int Rad(const QModelIndex& i) { return i.row() + 1; }
    static int Delstracka(const QModelIndex& i) { return i.column() + 1; }

    static Editor EditorTyp(int rad);
    static QStringList Lista(int rad);
    static int Hjalpkontext(int rad);
    // Row 2 always; rows 4 and 6 on a curved segment and rows 7 to 9 on a
    // straight one (these shown grey).
    bool LasEndast(int rad, int s) const;
    bool Gra(int rad, int s) const;
    QString StatusText(int rad, int s) const;
    // The stored value of a number row as it stands in an editor.
    QString RedigeringsText(int rad, int s) const;
    // The list position a list row shows; -1 when the value is not in the list.
    int ListPosition(int rad, int s) const;

    // ---- Changes; each committed one is one undo step ----
    // A typed value of rows 4 to 9. Refused values get their message and
    // change nothing (false); text that is not a number leaves the field as
    // it was (true: the edit is over).
    bool SattText(int rad, int s, const QString& text);
    // A choice in the list of rows 1, 3 and 10 to 15, with the row's rules.
    void ValjListpost(int rad, int s, int position);
    // Ctrl+C: rows 4 and 5 into the whole-number clipboard, rows 6 to 9 into
    // the real one. Ctrl+V: the clipboard's value as if typed, judged by the
    // same rules; false when refused. Other rows and read-only cells copy
    // and take nothing.
    void Kopiera(int rad, int s);
    bool Klistra(int rad, int s);
    // The cell as Ctrl+C copies it, alone or in a block: its text as it
    // stands in an editor and its stored value; nothing in rows other than 4
    // to 9.
    std::optional<Cellkopia> KopieradCell(int rad, int s) const;
    // Whether the cell takes a pasted value: the number fields 4 to 9 that
    // can be edited, of the segments shown.
    bool TarEmot(int rad, int s) const;
    // Ctrl+V of the clipboard into the cell of row rad, segment s, through
    // the tables' one paste routine (KlistraIn of Urklipp.h), each value
    // judged as a typed one; a refusal's message is returned, not shown.
    Inklistring KlistraInText(int rad, int s, const Urklippsinnehall& innehall);
    // The heading menu's column copy: segment s's column into the
    // document's column buffer, in place of any column held (false for a
    // segment not shown); the copied segment column written into segment s,
    // which keeps its track and order, as one undo step with the
    // unsaved-changes flag and the completeness test (false when no segment
    // column is held, s is not shown or nothing changed).
    bool KopieraKolumn(int s);
    bool KlistraInKolumn(int s);
    bool KolumnKopierad() const;
    // The segment counter's spinner.
    void LaggTillDelstracka();
    void TaBortDelstracka();

    // The window that edits the switch position of straight segment s;
    // false when the switch is not to be set.
    void SattVaxelDialog(std::function<bool(int s)> dialog) { vaxelDialog_ = std::move(dialog); }
    // The cross-section window for segment s; false when "Ja" is not to be
    // kept. Without it, "Ja" on a segment with its distances changes nothing.
    void SattTvarsektionFonster(std::function<bool(int s)> fonster) { tvarsektion_ = std::move(fonster); }
    // Ctrl+T: the cross-section of the active segment, when it has its
    // distances: "Ja" as one undo step, then the window given (which leaves
    // the main window visible). False when nothing happened.
    bool OppnaTvarsektion(const std::function<bool(int s)>& fonster);

private:
    void uppdatera();
    // One edit of row rad of segment s through the document.
    bool andra(int rad, int s, const std::function<bool(ProjektRec&)>& andring);
    // A typed or pasted value: stored as one step, or refused with its message.
    bool lagraVarde(int rad, int s, double v);

    Dokument& dok_;
    std::function<bool(int)> vaxelDialog_;
    std::function<bool(int)> tvarsektion_;
};

}  // namespace skenbrus
