// The frame the small value dialogs share: a bordered grid of caption and
// value cells, and a bold "Ok" button at the lower right.
#pragma once

class QDialog;
class QFrame;
class QGridLayout;
class QLabel;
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

}  // namespace skenbrus
