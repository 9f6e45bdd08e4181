// Copy and paste in the train and segment tables: the one clipboard object
// of the tables (the one-value clipboards of Ctrl+C and Ctrl+V, and a note of
// what their last copy put on the system clipboard), the text of a copied
// cell or block, and the one paste routine both tables use for one value or
// a block of cells copied from a spreadsheet (cells separated by tabs, rows
// by line breaks). Every pasted value is read as a typed one, with a
// decimal comma or point.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "core/ProjektRec.h"

namespace skenbrus {

class Dokument;

// The rows of cells of the clipboard's text; a line break at the end ends
// the last row and makes no empty row. Nothing for a text of blanks only.
QList<QStringList> DelaUrklipp(const QString& text);

// One copied cell: its text as it goes on the clipboard, and its value.
struct Cellkopia {
    QString text;
    double varde = 0;
};
// Rows of copied cells; a cell that copies nothing is empty.
using Cellblock = QList<QList<std::optional<Cellkopia>>>;
// The text of a copy: one cell is its text alone; a block has its cells
// separated by tabs and every row ended by a line break, as a spreadsheet
// gives it, an empty cell as an empty text.
QString BlockText(const Cellblock& block);

// What a paste reads: the clipboard's text and, while that is the text of
// the tables' last copy, the values of that copy's cells, so that a value
// shown rounded (a distance with more than one decimal) pastes as itself.
struct Urklippsinnehall {
    QString text;
    std::optional<QList<QList<std::optional<double>>>> varden;
};

// The tables' clipboard, one for the run (the document holds it).
class Tabellurklipp {
public:
    // The one-value clipboards of the tables: a whole number (train rows 1
    // to 3 and the angle rows) and a real (the distance rows), each kept
    // until the next copy of its kind.
    int heltal = 0;
    float decimal = 0;
    // The cross-section window's profile table keeps its own one value.
    float profil = 0;

    // Puts the copy on the system clipboard as BlockText and notes its
    // values. A copy without any cell that copies something changes nothing.
    void Kopiera(const Cellblock& block);
    // The system clipboard's text, with the noted values while it still
    // holds the text of the last copy.
    Urklippsinnehall Las() const;
    // The same for a given clipboard text.
    Urklippsinnehall Las(const QString& text) const;

private:
    QString text_;
    QList<QList<std::optional<double>>> varden_;
};

// What a paste did.
struct Inklistring {
    enum class Utfall {
        Inget,    // nothing usable: nothing changed, text is for the status line
        Klar,     // pasted as one undo step (or the cells already held the values)
        Avvisad,  // a value was refused: nothing changed, text is the message
    };
    Utfall utfall = Utfall::Inget;
    QString text;
};

// The status line's text when the clipboard holds nothing the cell takes.
inline const QString IngetAttKlistraIn = QStringLiteral("Urklippet innehåller inget tal att klistra in här");

// How a table takes pasted cells.
struct Inklistringsregler {
    // Whether the cell of table row rad and column kolumn (train or
    // segment, from 1) takes a pasted value.
    std::function<bool(int rad, int kolumn)> tarEmot;
    // The cell's text as the row's editor reads it, or the copy's own value
    // (exakt) where the row takes it; nothing when it is no value of the row.
    std::function<std::optional<double>(int rad, const QString& text, std::optional<double> exakt)> las;
    // Stores v in the cell of p; the refusal's message when v is refused.
    std::function<std::optional<QString>(ProjektRec& p, int rad, int kolumn, double v)> lagra;
    // The undo step of one value pasted into a cell, and of a block pasted
    // from a cell.
    std::function<QString(int rad, int kolumn)> steg;
    std::function<QString(int kolumn)> blocksteg;
    // The refusal of a block that reaches a cell that takes nothing, and of
    // a cell text that is no value.
    QString utanfor;
    std::function<QString(int rad, int kolumn, const QString& text)> inteTal;
};

// Ctrl+V into the cell (rad, kolumn): one value is read and judged as a
// typed one (nothing usable, or a cell that takes nothing, changes nothing
// and says so on the status line); a block fills the table from that cell
// to the right and down as one undo step, an empty cell leaving its field as
// it is, and the first value refused, or a cell that takes nothing, refuses
// the whole block. The refusal's message is returned, not shown.
Inklistring KlistraIn(Dokument& dok, const Inklistringsregler& regler, int rad, int kolumn,
                      const Urklippsinnehall& innehall);

}  // namespace skenbrus
