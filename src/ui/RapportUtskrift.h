// The report from the main window: preview ("Granska"), printer
// ("Skrivare") and PDF file, all painted by the one report layout; and the
// three clipboard exports of the result page.
#pragma once

#include <QObject>
#include <QPageLayout>
#include <functional>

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
    // the guideline values chosen, with the paper and the cross-section
    // choice of the settings file.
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

    // The report of a study, as the project's report above: u gives the
    // study, its summary, each point's calculation (BeraknaPunktrapporter),
    // the study's file, when it was calculated and the guideline values
    // its summary was judged against; the paper, the
    // cross-section choice, the version and the decimal sign are the
    // program's. The study must outlive the call.
    UtredningsrapportUnderlag UtredningsUnderlag(const UtredningsrapportUnderlag& u) const;
    // The default file of the study's report: the study's name in its folder.
    QString UtredningsForslagFil(const UtredningsrapportUnderlag& u) const;
    void GranskaUtredning(const UtredningsrapportUnderlag& u);
    void SkrivareUtredning(const UtredningsrapportUnderlag& u);
    bool SparaUtredningPdf(const UtredningsrapportUnderlag& u);
    bool SparaUtredningPdfPa(const UtredningsrapportUnderlag& u, const QPageLayout& sida);
    QPrintPreviewDialog* SkapaUtredningsgranskning(QPrinter& printer, const UtredningsrapportUnderlag& u);

    enum class Export { Resultat, Tagdata, Strackdata };
    // Clears the clipboard and puts the export's text on it.
    static void TillUrklipp(const Dokument& dokument, Export vad);
    static QString ExportText(const Dokument& dokument, Export vad);

signals:
    // A line for the main window's status line.
    void status(const QString& text);

private:
    // What is printed: the project's report or a study's, painted on a
    // printer with its paper, or written as PDF on a paper; and the file
    // offered for it.
    struct Utskrift {
        std::function<void(QPrinter&)> rita;
        std::function<bool(const QPageLayout&, const QString&, QString*)> pdf;
        QString forslag;
    };
    Utskrift projektUtskrift() const;
    Utskrift utredningsUtskrift(const UtredningsrapportUnderlag& u) const;
    QPrintPreviewDialog* skapaGranskning(QPrinter& printer, const Utskrift& vad);
    void skrivare(const Utskrift& vad);
    bool sparaPdfPa(const Utskrift& vad, const QPageLayout& sida);
    void stallIn(QPrinter& printer, const QString& forslag) const;

    Dokument& dokument_;
    Dialogtjanst& dialoger_;
    QWidget* fonster_;
};

}  // namespace skenbrus
