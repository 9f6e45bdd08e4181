// The frame the small value dialogs share: a bordered grid of caption and
// value cells, and a bold "Ok" button at the lower right; the cross-section
// window's dialogs add a line above the table and "&OK"/"&Avbryt" beside it.
#pragma once

class QDialog;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QString;

namespace skenbrus {

// A bordered table frame named "OvcTable1"; its grid has 1-pixel lines.
QFrame* NyTabellram(QGridLayout** rutnat);
// A caption cell of the table.
QLabel* NyTabellcell(const QString& text, int minstaBredd);
// The bold "Ok" button.
QPushButton* NyOkKnapp(const char* namn);
// Lays out the table above the button, the dialog at its fixed size.
void LaggUtTabelldialog(QDialog* dialog, QFrame* tabell, QPushButton* ok);

// A bold, right-aligned value cell for a Single with the mask "####.#";
// negativ when negative values are allowed.
QLineEdit* NyVardeCell(const char* namn, bool negativ);
// A bold button of the cross-section window's dialogs ("&OK", "&Avbryt").
QPushButton* NyFetKnapp(const QString& text, const char* namn);
// Lays out the line text above the table with the two buttons beside it,
// the dialog at its fixed size.
void LaggUtProfildialog(QDialog* dialog, QLabel* linje, QFrame* tabell, QPushButton* ok, QPushButton* avbryt);

}  // namespace skenbrus
