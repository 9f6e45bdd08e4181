// The report from the main window: preview ("Granska"), printer
// ("Skrivare") and PDF file, all painted by the one report layout; and the
// three clipboard exports of the result page.
#pragma once

#include <QObject>

#include "report/Rapport.h"

class QPrintPreviewDialog;
class QPrinter;
class QWidget;

namespace skenbrus {

class Dialogtjanst;
class Dokument;

class RapportUtskrift : public QObject {
    Q_OBJECT
public:
    RapportUtskrift(Dokument& dokument, Dialogtjanst& dialoger, QWidget* fonster);

    // What the report shows: the project, the last calculation, the file.
    static RapportUnderlag Underlag(const Dokument& dokument);

    // The preview window, modal: "Granska", 824 × 800, with "Spara som PDF...".
    void Granska();
    // The print dialog ("Inställningar"); the report goes to the printer
    // chosen when the user accepts.
    void Skrivare();
    // Asks for a file name and writes the report there as PDF. False when
    // the user cancelled or the file could not be written (an error box).
    bool SparaPdf();

    // The preview window before it is shown, for Granska and the tests.
    QPrintPreviewDialog* SkapaGranskning(QPrinter& printer);

    enum class Export { Resultat, Tagdata, Strackdata };
    // Clears the clipboard and puts the export's text on it.
    static void TillUrklipp(const Dokument& dokument, Export vad);
    static QString ExportText(const Dokument& dokument, Export vad);

private:
    Dokument& dokument_;
    Dialogtjanst& dialoger_;
    QWidget* fonster_;
};

}  // namespace skenbrus
