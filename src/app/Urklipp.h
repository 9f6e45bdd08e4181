// Pasting text from the system clipboard into the train and segment tables:
// one value, or a block of cells copied from a spreadsheet (cells separated
// by tabs, rows by line breaks). Every value is read as a typed one, with a
// decimal comma or point.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace skenbrus {

// The rows of cells of the clipboard's text; a line break at the end ends
// the last row and makes no empty row. Nothing for a text of blanks only.
QList<QStringList> DelaUrklipp(const QString& text);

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

}  // namespace skenbrus
