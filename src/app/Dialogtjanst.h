// The one way the program talks to the user: questions, notices, errors,
// file dialogs and input boxes. The windows get an implementation that shows
// real message boxes; tests replace it with one that answers from a script
// and records what was asked.
#pragma once

#include <QString>
#include <optional>
#include <string>

namespace skenbrus {

// A message of the calculation or the value gate as a box shows it: UTF-8,
// its CR LF line breaks made plain ones.
inline QString Meddelandetext(const std::string& text) {
    QString t = QString::fromStdString(text);
    t.replace("\r\n", "\n");
    return t;
}

class Dialogtjanst {
public:
    enum class Svar { Ja, Nej, Avbryt, Ok, Forsok, Avbrott };

    virtual ~Dialogtjanst() = default;

    // Confirmation box with Yes, No and Cancel: Ja, Nej or Avbryt.
    virtual Svar Fraga(const QString& text) = 0;
    // Confirmation box with Yes and No, No the default: Ja or Nej.
    virtual Svar FragaJaNej(const QString& text) = 0;
    // Warning box with OK.
    virtual void Varning(const QString& text) = 0;
    // Plain message box with OK.
    virtual void Meddelande(const QString& text) = 0;
    // Error box with OK (I/O errors and refusals).
    virtual void Fel(const QString& text) = 0;
    // Error box with Abort and Retry: Avbrott or Forsok.
    virtual Svar AvbrytForsok(const QString& text) = 0;
    // The offer of a project left by a program that ended unexpectedly:
    // "Återställ" (the default) gives Ja, "Nej" Nej. Escape does not answer
    // it; a box gone without an answer gives Avbryt, which keeps the offer
    // for the next start.
    virtual Svar FragaAterstall(const QString& text) = 0;
    // The question before opening a project that another window has open:
    // "Öppna ändå" gives Ja, "Avbryt" (the default) Avbryt.
    virtual Svar FragaOppnaAnda(const QString& text) = 0;
    // The default beep.
    virtual void Pip() = 0;

    // Open dialog for project files and studies; an empty text when the user cancels.
    virtual QString OppnaProjekt(const QString& startMapp) = 0;
    // The file types a save dialog offers: a project file (".skv"), a study
    // (".skvu"), or both.
    enum class Filtyper { Projekt, Utredning, Bada };
    // Save dialog for project files and studies (asks before overwriting);
    // empty when the user cancels.
    virtual QString SparaProjekt(const QString& startMapp, const QString& forslag,
                                 Filtyper typer = Filtyper::Projekt) = 0;
    // Save dialog for the report as PDF (asks before overwriting); empty
    // when the user cancels.
    virtual QString SparaPdf(const QString& startMapp, const QString& forslag) = 0;
    // Input box; nothing when the user cancels.
    virtual std::optional<QString> Inmatning(const QString& rubrik, const QString& text,
                                             const QString& standard) = 0;
};

}  // namespace skenbrus
