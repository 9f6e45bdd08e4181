// The message service with real message boxes and file dialogs.
#pragma once

#include <QPointer>
#include <QWidget>

#include "app/Dialogtjanst.h"

namespace skenbrus {

// Implements Dialogtjanst with modal Qt dialogs; calls return when the user has answered.
class QtDialogtjanst : public Dialogtjanst {
public:
    // The boxes are shown over the active window, or over forelder.
    explicit QtDialogtjanst(QWidget* forelder = nullptr) : forelder_(forelder) {}
    // Lets the window be given after the service has been created. Null is allowed.
    void SattForelder(QWidget* forelder) { forelder_ = forelder; }

    Svar Fraga(const QString& text) override;
    Svar FragaJaNej(const QString& text) override;
    void Varning(const QString& text) override;
    void Meddelande(const QString& text) override;
    void Fel(const QString& text) override;
    Svar AvbrytForsok(const QString& text) override;
    Svar FragaAterstall(const QString& text) override;
    Svar FragaOppnaAnda(const QString& text) override;
    void Pip() override;
    QString OppnaProjekt(const QString& startMapp) override;
    QString SparaProjekt(const QString& startMapp, const QString& forslag,
                         Filtyper typer = Filtyper::Projekt) override;
    QString SparaPdf(const QString& startMapp, const QString& forslag) override;
    std::optional<QString> Inmatning(const QString& rubrik, const QString& text,
                                     const QString& standard) override;

private:
    // Asked anew for each dialog, since the active window changes between calls.
    QWidget* forelder() const;
    // Not owned. QPointer turns null when the widget is destroyed, so a later dialog opens without
    // a parent instead of using a dead one.
    QPointer<QWidget> forelder_;
};

}  // namespace skenbrus
