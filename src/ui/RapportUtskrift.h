// The report from the main window: preview ("Granska"), printer
// ("Skrivare") and PDF file, all painted by the one report layout; and the
// three clipboard exports of the result page.
#pragma once

#include <QObject>
#include <QPageLayout>

#include "report/Rapport.h"

class QDialog;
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

    // What the report shows: the project, the last calculation, the file,
    // with the paper and the cross-section choice of the settings file.
    RapportUnderlag Underlag() const;
    static RapportUnderlag Underlag(Dokument& dokument);

    // The choices remembered in the settings file (section "Rapport"):
    // cross-sections on or off, paper size and orientation.
    bool Tvarsektioner() const;
    void SattTvarsektioner(bool med);
    QPageLayout Sidlayout() const;
    void SattSidlayout(const QPageLayout& layout);

    // "Utskriftsformat...": Qt's page-setup dialog on the remembered paper
    // (without a system printer, a dialog of our own with paper size and
    // orientation); the choice is remembered when the user accepts.
    void Utskriftsformat();
    // The page-setup dialog before it is shown, for Utskriftsformat and the
    // tests.
    QDialog* SkapaUtskriftsformat(QPrinter& printer);

    // The default file of the report: the project's name in its folder.
    QString ForslagFil() const;

    // The preview window, modal: "Granska", 824 × 800 (less on a smaller
    // screen), with "Spara som PDF..." and the check box "Tvärsektioner".
    // Printing and saving from it use the paper and orientation it shows,
    // which are remembered when it closes.
    void Granska();
    // The print dialog ("Inställningar"); the report goes to the printer
    // chosen when the user accepts.
    void Skrivare();
    // Asks for a file name and writes the report there as PDF, on the
    // remembered paper. False when the user cancelled or the file could not
    // be written (an error box).
    bool SparaPdf();
    // The same on the paper sida: the preview's "Spara som PDF..." gives the
    // paper and orientation the preview shows.
    bool SparaPdfPa(const QPageLayout& sida);

    // The preview window before it is shown, for Granska and the tests.
    QPrintPreviewDialog* SkapaGranskning(QPrinter& printer);

    enum class Export { Resultat, Tagdata, Strackdata };
    // Clears the clipboard and puts the export's text on it.
    static void TillUrklipp(const Dokument& dokument, Export vad);
    static QString ExportText(const Dokument& dokument, Export vad);

signals:
    // A line for the main window's status line.
    void status(const QString& text);

private:
    void stallIn(QPrinter& printer) const;

    Dokument& dokument_;
    Dialogtjanst& dialoger_;
    QWidget* fonster_;
};

}  // namespace skenbrus
