#include "ui/RapportUtskrift.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QToolBar>

#include "app/Dialogtjanst.h"
#include "app/Dokument.h"
#include "app/Talformat.h"
#include "app/Version.h"
#include "engine/Export.h"

namespace skenbrus {

RapportUtskrift::RapportUtskrift(Dokument& dokument, Dialogtjanst& dialoger, QWidget* fonster)
    : QObject(fonster), dokument_(dokument), dialoger_(dialoger), fonster_(fonster) {}

RapportUnderlag RapportUtskrift::Underlag(const Dokument& d) {
    RapportUnderlag u{d.projekt(), d.tillstand(), d.aktuellFil(), d.segmentLangd(), VersionText(),
                      DecimalTecken()};
    if (!d.hojdResultat().empty()) {
        u.hojder = &d.hojdResultat();
        u.visadHojd = d.visadHojd();
    }
    return u;
}

namespace {

void Rita(QPrinter& printer, const RapportUnderlag& u) {
    printer.setFullPage(true);
    QPainter m(&printer);
    if (m.isActive()) RitaRapport(m, printer, u);
}

}  // namespace

QPrintPreviewDialog* RapportUtskrift::SkapaGranskning(QPrinter& printer) {
    auto* dialog = new QPrintPreviewDialog(&printer, fonster_);
    dialog->setObjectName("Granska");
    dialog->setWindowTitle("Granska");
    dialog->resize(824, 800);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QPrintPreviewDialog::paintRequested, dialog,
            [this](QPrinter* p) { Rita(*p, Underlag(dokument_)); });
    if (auto* verktyg = dialog->findChild<QToolBar*>()) {
        verktyg->addSeparator();
        QAction* pdf = verktyg->addAction("Spara som PDF...");
        pdf->setObjectName("Granska_SparaPdf");
        connect(pdf, &QAction::triggered, this, [this] { SparaPdf(); });
    }
    return dialog;
}

void RapportUtskrift::Granska() {
    QPrinter printer(QPrinter::HighResolution);
    SkapaGranskning(printer)->exec();
}

void RapportUtskrift::Skrivare() {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, fonster_);
    dialog.setWindowTitle("Inställningar");
    if (dialog.exec() != QDialog::Accepted) return;
    Rita(printer, Underlag(dokument_));
}

bool RapportUtskrift::SparaPdf() {
    const QFileInfo projekt(dokument_.aktuellFil());
    const QString mapp = dokument_.aktuellFil().isEmpty() ? QDir::currentPath() : projekt.absolutePath();
    const QString forslag = dokument_.aktuellFil().isEmpty() ? QString() : projekt.completeBaseName() + ".pdf";
    const QString fil = dialoger_.SparaPdf(mapp, forslag);
    if (fil.isEmpty()) return false;
    QString fel;
    if (!SkrivRapportPdf(Underlag(dokument_), fil, &fel)) {
        dialoger_.Fel(QString("Rapporten kunde inte sparas i %1.\r\n%2").arg(fil, fel));
        return false;
    }
    return true;
}

QString RapportUtskrift::ExportText(const Dokument& d, Export vad) {
    const char dec = DecimalTecken();
    switch (vad) {
        case Export::Resultat: {
            std::string t = ExportResultat(d.projekt(), d.tillstand(), dec);
            if (!d.hojdResultat().empty()) t += ExportHojder(d.projekt(), d.hojdResultat(), dec);
            return QString::fromStdString(t);
        }
        case Export::Tagdata: return QString::fromStdString(ExportTagdata(d.projekt()));
        case Export::Strackdata: return QString::fromStdString(ExportStrackdata(d.projekt(), d.tillstand(), dec));
    }
    return {};
}

void RapportUtskrift::TillUrklipp(const Dokument& d, Export vad) {
    QClipboard* urklipp = QGuiApplication::clipboard();
    urklipp->clear();
    urklipp->setText(ExportText(d, vad));
}

}  // namespace skenbrus
