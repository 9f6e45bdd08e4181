// Another instance of the program for the tests of recovery after a crash
// and of the lock of an open project: the document without a window, with
// the lock and the recovery copy wired as the program wires them. It opens
// the project named as its argument, makes one edit, writes "klar" and the
// copy's path on stdout once the copy is on disk, and then runs until it is
// killed. Questions are not answered (Avbryt); they and every message go to
// stderr. The state folder and the settings come from the environment.
#include <QCoreApplication>
#include <QFile>
#include <QTimer>
#include <cstdio>

#include "app/Aterstallning.h"
#include "app/Dialogtjanst.h"
#include "app/Dokument.h"
#include "app/Projektlas.h"
#include "settings/Installningar.h"

namespace {

using skenbrus::Dialogtjanst;

class Tyst : public Dialogtjanst {
public:
    Svar Fraga(const QString& t) override { return logga("Fraga", t, Svar::Avbryt); }
    Svar FragaJaNej(const QString& t) override { return logga("FragaJaNej", t, Svar::Nej); }
    void Varning(const QString& t) override { logga("Varning", t, Svar::Ok); }
    void Meddelande(const QString& t) override { logga("Meddelande", t, Svar::Ok); }
    void Fel(const QString& t) override { logga("Fel", t, Svar::Ok); }
    Svar AvbrytForsok(const QString& t) override { return logga("AvbrytForsok", t, Svar::Avbrott); }
    Svar FragaAterstall(const QString& t) override { return logga("FragaAterstall", t, Svar::Avbryt); }
    Svar FragaOppnaAnda(const QString& t) override { return logga("FragaOppnaAnda", t, Svar::Avbryt); }
    void Pip() override {}
    QString OppnaProjekt(const QString&) override { return {}; }
    QString SparaProjekt(const QString&, const QString&, Filtyper) override { return {}; }
    QString SparaPdf(const QString&, const QString&) override { return {}; }
    std::optional<QString> Inmatning(const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }

private:
    Svar logga(const char* typ, const QString& text, Svar svar) {
        std::fprintf(stderr, "%s: %s\n", typ, qPrintable(text));
        return svar;
    }
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("användning: skenbrus_testinstans FIL.skv\n", stderr);
        return 2;
    }
    skenbrus::Installningar installningar;
    Tyst dialoger;
    skenbrus::Dokument dokument(dialoger, installningar);
    dokument.Starta();
    skenbrus::Projektlas las(dokument);
    skenbrus::Aterstallning aterstallning(dokument, skenbrus::Aterstallning::StandardMapp(), 10);
    if (!dokument.HamtaFil(QString::fromLocal8Bit(argv[1]))) return 1;
    dokument.Andra("Ändra", [](skenbrus::ProjektRec& p) {
        p.Objekt.satt("Efter krasch");
        p.TagLangd[1] = 4321;
    });
    QTimer vakt;
    QObject::connect(&vakt, &QTimer::timeout, [&] {
        if (!QFile::exists(aterstallning.kopia())) return;
        vakt.stop();
        std::printf("klar %s\n", qPrintable(aterstallning.kopia()));
        std::fflush(stdout);
    });
    vakt.start(5);
    return app.exec();
}
