/*
 * Gathers what a report shows from the document and the settings, and sends it to a preview, a
 * printer or a PDF file. Project and study reports share one path: projektUtskrift and
 * utredningsUtskrift pack painting, PDF writing and the suggested file into an Utskrift, and
 * skapaGranskning, skrivare and sparaPdfPa work on that without knowing which report it is. The
 * settings are read when painting or writing starts, not when the Utskrift is made, so a changed
 * choice shows at the next painting. The clipboard texts are built apart from this, by static
 * methods.
 */
#include "ui/RapportUtskrift.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QPageSetupDialog>
#include <QPrintPreviewWidget>
#include <QRegularExpression>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QStyle>
#include <QToolBar>

#include <algorithm>

#include "app/Dialogtjanst.h"
#include "app/Dokument.h"
#include "app/Talformat.h"
#include "app/Version.h"
#include "settings/Installningar.h"
#include "core/Text1252.h"
#include "engine/Bedomning.h"
#include "engine/Export.h"
#include "ui/Fonsterplats.h"

namespace skenbrus {

namespace {

const char* const Sektion = "Rapport";

// The cross-sections are drawn when the settings file says nothing. Shared by the static Underlag
// and the member Tvarsektioner, so both have the same default.
bool LasTvarsektioner(const Installningar& inst) { return inst.LasBoolesk(Sektion, "Tvarsektioner", true); }

QPageLayout LasSidlayout(const Installningar& inst) {
    const QString namn = inst.LasText(Sektion, "Papper", "A4");
    // A4 stands unless the stored name matches a known paper key. "a3" gives A3, as case is
    // ignored, while a name Qt does not know leaves A4.
    QPageSize::PageSizeId id = QPageSize::A4;
    for (int i = 0; i <= int(QPageSize::LastPageSize); ++i) {
        const auto kandidat = static_cast<QPageSize::PageSizeId>(i);
        // Custom is skipped because the id alone carries no measurements to build a page from.
        if (kandidat != QPageSize::Custom && QPageSize::key(kandidat).compare(namn, Qt::CaseInsensitive) == 0) {
            id = kandidat;
            break;
        }
    }
    const bool liggande = inst.LasBoolesk(Sektion, "Liggande", false);
    // No margins are given: printing is set to full page, where coordinates start at the corner of
    // the paper.
    return QPageLayout(QPageSize(id), liggande ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0));
}

}  // namespace

RapportUtskrift::RapportUtskrift(Dokument& dokument, Dialogtjanst& dialoger, QWidget* fonster)
    : QObject(fonster), dokument_(dokument), dialoger_(dialoger), fonster_(fonster) {}

RapportUnderlag RapportUtskrift::Underlag() const { return Underlag(dokument_); }

RapportUnderlag RapportUtskrift::Underlag(Dokument& d) {
    const Helberakning& k = d.korning();
    RapportUnderlag u{k.projekt, k.bt, d.aktuellFil(), k.segmentLangd, VersionText(), DecimalTecken()};
    u.rader = k.rader;
    u.beraknad = d.berakningstid();
    u.tvarsektioner = LasTvarsektioner(d.installningar());
    // Read once, so that paper and orientation come from the same reading of the settings. Callers
    // that paint on a given paper replace both afterwards.
    const QPageLayout layout = LasSidlayout(d.installningar());
    u.papper = layout.pageSize().id();
    u.riktning = layout.orientation();
    // A pointer into the document's calculation, not a copy: the data must be used before that
    // result is replaced. It is left unset when there are no heights.
    if (!k.hojder.empty()) u.hojder = &k.hojder;
    u.riktvarden = d.riktvarden();
    // The last screen-height scan of the point, when the project is still
    // the one scanned (or has the answer it gave).
    if (const Skarmskanning* s = d.senasteSkarm()) u.skarm = *s;
    return u;
}

namespace {

void Rita(QPrinter& printer, const RapportUnderlag& u) {
    // Set before the painter opens, so that the whole page is painted in full-page coordinates.
    // The painter closes the print job when it goes out of scope.
    printer.setFullPage(true);
    QPainter m(&printer);
    // A painter that could not start on the printer is inactive, and nothing is painted.
    if (m.isActive()) RitaRapport(m, printer, u);
}

void Rita(QPrinter& printer, const UtredningsrapportUnderlag& u) {
    printer.setFullPage(true);
    QPainter m(&printer);
    if (m.isActive()) RitaUtredningsrapport(m, printer, u);
}

// A name for a file: the characters a file name cannot hold replaced.
QString Filnamn(QString namn) {
    // Trimmed first, so that a name of blanks alone counts as empty and becomes "Rapport".
    namn = namn.trimmed();
    // "Väg 40/27: norr" becomes "Väg 40_27_ norr".
    namn.replace(QRegularExpression(R"([/\\:*?"<>|])"), "_");
    return namn.isEmpty() ? QString("Rapport") : namn;
}

}  // namespace

bool RapportUtskrift::Tvarsektioner() const { return LasTvarsektioner(dokument_.installningar()); }

void RapportUtskrift::SattTvarsektioner(bool med) {
    dokument_.installningar().SkrivBoolesk(Sektion, "Tvarsektioner", med);
}

QPageLayout RapportUtskrift::Sidlayout() const { return LasSidlayout(dokument_.installningar()); }

void RapportUtskrift::SattSidlayout(const QPageLayout& layout) {
    Installningar& inst = dokument_.installningar();
    QPageSize::PageSizeId id = layout.pageSize().id();
    // A custom size is stored as A4, since LasSidlayout could not turn the key of a custom size
    // back into a page.
    if (id == QPageSize::Custom) id = QPageSize::A4;
    inst.SkrivText(Sektion, "Papper", QPageSize::key(id));
    inst.SkrivBoolesk(Sektion, "Liggande", layout.orientation() == QPageLayout::Landscape);
}

void RapportUtskrift::stallIn(QPrinter& printer, const QString& forslag) const {
    printer.setPageLayout(Sidlayout());
    // Comes after the page layout, because a layout carries its own page mode and would replace
    // this setting.
    printer.setFullPage(true);
    // Just the name, without the folder; skrivare supplies the folder through the current
    // directory.
    printer.setDocName(QFileInfo(forslag).fileName());
}

QString RapportUtskrift::ForslagFil() const {
    const QString fil = dokument_.aktuellFil();
    if (fil.isEmpty()) {
        // A project without a file takes its name from its own object text, converted from
        // Windows-1252 and made fit for a file name, and goes in the current folder.
        const QString namn = Filnamn(QString::fromStdString(FranWindows1252(dokument_.projekt().Objekt.vy())));
        return QDir(QDir::currentPath()).filePath(namn + ".pdf");
    }
    const QFileInfo projekt(fil);
    // completeBaseName removes only the last suffix: "väg.40.skv" gives "väg.40.pdf".
    return QDir(projekt.absolutePath()).filePath(projekt.completeBaseName() + ".pdf");
}

QString RapportUtskrift::UtredningsForslagFil(const UtredningsrapportUnderlag& u) const {
    // The study's name is read as UTF-8 directly, without the Windows-1252 step of the project's
    // text.
    if (u.databas.isEmpty())
        return QDir(QDir::currentPath()).filePath(Filnamn(QString::fromStdString(u.utredning.namn)) + ".pdf");
    const QFileInfo utredning(u.databas);
    return QDir(utredning.absolutePath()).filePath(utredning.completeBaseName() + ".pdf");
}

UtredningsrapportUnderlag RapportUtskrift::UtredningsUnderlag(const UtredningsrapportUnderlag& u) const {
    // Built anew from the study's own parts. Version, decimal sign, paper and cross-section choice
    // are filled in from the program, whatever the caller had in those fields.
    UtredningsrapportUnderlag v{u.utredning, u.sammanstallning, u.punkter, u.databas, VersionText(), DecimalTecken()};
    v.beraknad = u.beraknad;
    v.riktvarden = u.riktvarden;
    v.tvarsektioner = Tvarsektioner();
    const QPageLayout layout = Sidlayout();
    v.papper = layout.pageSize().id();
    v.riktning = layout.orientation();
    return v;
}

RapportUtskrift::Utskrift RapportUtskrift::projektUtskrift() const {
    Utskrift vad;
    // The project's state and the choices as they are when painted.
    vad.rita = [this](QPrinter& p) {
        // Underlag fills in the remembered paper, and the printer's replaces it, since the preview
        // or the print dialog may have changed it. Without this the report would be laid out for
        // another paper than it is painted on.
        RapportUnderlag u = Underlag();
        u.papper = p.pageLayout().pageSize().id();
        u.riktning = p.pageLayout().orientation();
        Rita(p, u);
    };
    // Here the caller decides the paper, and the data get the same paper and orientation as the
    // file that is written.
    vad.pdf = [this](const QPageLayout& sida, const QString& fil, QString* fel) {
        RapportUnderlag u = Underlag();
        u.papper = sida.pageSize().id();
        u.riktning = sida.orientation();
        return SkrivRapportPdf(u, sida, fil, fel);
    };
    vad.forslag = ForslagFil();
    return vad;
}

RapportUtskrift::Utskrift RapportUtskrift::utredningsUtskrift(const UtredningsrapportUnderlag& given) const {
    Utskrift vad;
    // given is captured by value, so both functions still work after the caller's argument has
    // gone. What it refers to must still live when they run.
    vad.rita = [this, given](QPrinter& p) {
        UtredningsrapportUnderlag u = UtredningsUnderlag(given);
        u.papper = p.pageLayout().pageSize().id();
        u.riktning = p.pageLayout().orientation();
        Rita(p, u);
    };
    vad.pdf = [this, given](const QPageLayout& sida, const QString& fil, QString* fel) {
        UtredningsrapportUnderlag u = UtredningsUnderlag(given);
        u.papper = sida.pageSize().id();
        u.riktning = sida.orientation();
        return SkrivUtredningsrapportPdf(u, sida, fil, fel);
    };
    vad.forslag = UtredningsForslagFil(given);
    return vad;
}

QDialog* RapportUtskrift::SkapaUtskriftsformat(QPrinter& printer) {
    stallIn(printer, ForslagFil());
    QDialog* dialog = nullptr;
    // Without a system printer QPrinter falls back to PDF output, and the other branch is taken.
    if (printer.outputFormat() == QPrinter::NativeFormat) {
        dialog = new QPageSetupDialog(&printer, fonster_);
        // The lambda keeps a reference to printer, which must therefore outlive the dialog. The
        // dialog has put the user's choice in the printer by the time accepted is sent.
        connect(dialog, &QDialog::accepted, this, [this, &printer] { SattSidlayout(printer.pageLayout()); });
    } else {
        // Qt's page set-up works on a system printer only; without one the
        // same two choices in a small dialog of our own.
        dialog = new QDialog(fonster_);
        auto* papper = new QComboBox(dialog);
        papper->setObjectName("Utskriftsformat_Papper");
        for (const QPageSize::PageSizeId id : {QPageSize::A4, QPageSize::A3, QPageSize::A5, QPageSize::Letter})
            papper->addItem(QPageSize(id).name(), int(id));
        // findData gives -1 for a remembered paper outside the four offered. A2, for example,
        // gives -1, which max turns into 0, the row of A4.
        papper->setCurrentIndex(std::max(0, papper->findData(int(printer.pageLayout().pageSize().id()))));
        // Letters of their own: Alt+L is not a search for "Letter" in the
        // paper list.
        auto* staende = new QRadioButton("&Stående", dialog);
        staende->setObjectName("Utskriftsformat_Staende");
        auto* liggande = new QRadioButton("&Liggande", dialog);
        liggande->setObjectName("Utskriftsformat_Liggande");
        (printer.pageLayout().orientation() == QPageLayout::Landscape ? liggande : staende)->setChecked(true);
        auto* knappar = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
        knappar->button(QDialogButtonBox::Ok)->setText("OK");
        knappar->button(QDialogButtonBox::Cancel)->setText("Avbryt");
        connect(knappar, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
        connect(knappar, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
        auto* form = new QFormLayout;
        form->addRow("&Papper:", papper);
        auto* riktning = new QHBoxLayout;
        riktning->addWidget(staende);
        riktning->addWidget(liggande);
        riktning->addStretch(1);
        form->addRow("Riktning:", riktning);
        auto* lager = new QVBoxLayout(dialog);
        lager->addLayout(form);
        lager->addWidget(knappar);
        // papper and liggande are children of the dialog, so they still exist when it is accepted.
        // A cancel leaves the settings as they were.
        connect(dialog, &QDialog::accepted, this, [this, papper, liggande] {
            SattSidlayout(QPageLayout(QPageSize(static_cast<QPageSize::PageSizeId>(papper->currentData().toInt())),
                                      liggande->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait,
                                      QMarginsF()));
        });
    }
    dialog->setObjectName("Utskriftsformat");
    dialog->setWindowTitle("Utskriftsformat");
    // The dialog deletes itself when it has closed, so callers must not use the pointer after
    // exec.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    return dialog;
}

void RapportUtskrift::Utskriftsformat() {
    QPrinter printer(QPrinter::HighResolution);
    // exec returns after the dialog is done with printer, which lives on the stack here.
    SkapaUtskriftsformat(printer)->exec();
}

QPrintPreviewDialog* RapportUtskrift::SkapaGranskning(QPrinter& printer) {
    return skapaGranskning(printer, projektUtskrift());
}

QPrintPreviewDialog* RapportUtskrift::SkapaUtredningsgranskning(QPrinter& printer, const UtredningsrapportUnderlag& u) {
    return skapaGranskning(printer, utredningsUtskrift(u));
}

// Both callers pass a temporary as vad, so the connections below copy what they need from it
// instead of keeping a reference.
QPrintPreviewDialog* RapportUtskrift::skapaGranskning(QPrinter& printer, const Utskrift& vad) {
    auto* dialog = new QPrintPreviewDialog(&printer, fonster_);
    dialog->setObjectName("Granska");
    dialog->setWindowTitle("Granska");
    dialog->resize(824, 800);
    Installningar& installningar = dokument_.installningar();
    // finished comes whether the dialog is accepted or rejected, so place and paper are stored
    // either way.
    connect(dialog, &QDialog::finished, dialog, [this, &installningar, dialog] {
        SparaFonsterplats(installningar, QStringLiteral("Granska"), dialog);
        // The paper last shown is the report's paper from now on.
        SattSidlayout(dialog->printer()->pageLayout());
    });
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Must come before the dialog is shown, so that the first painting already uses the remembered
    // paper.
    stallIn(printer, vad.forslag);
    // The preview's own page set-up may have changed the paper.
    connect(dialog, &QPrintPreviewDialog::paintRequested, dialog, [rita = vad.rita](QPrinter* p) { rita(*p); });
    // The toolbar is looked up by type inside Qt's dialog. If none is found, the preview opens
    // without the check box and the PDF command.
    if (auto* verktyg = dialog->findChild<QToolBar*>()) {
        verktyg->addSeparator();
        auto* med = new QCheckBox("Tvärsektioner", verktyg);
        med->setObjectName("Granska_Tvarsektioner");
        med->setToolTip("Rita tvärsektionerna efter tabellerna");
        med->setChecked(Tvarsektioner());
        verktyg->addWidget(med);
        // The choice is stored before the preview is updated, because the repainting reads it back
        // from the settings. In the other order the pages would show the old choice.
        connect(med, &QCheckBox::toggled, dialog, [this, dialog](bool pa) {
            SattTvarsektioner(pa);
            if (auto* vy = dialog->findChild<QPrintPreviewWidget*>()) vy->updatePreview();
        });
        verktyg->addSeparator();
        QAction* pdf = verktyg->addAction("Spara som PDF...");
        pdf->setObjectName("Granska_SparaPdf");
        connect(pdf, &QAction::triggered, this,
                [this, dialog, vad] { sparaPdfPa(vad, dialog->printer()->pageLayout()); });
        // Wide enough that no tool hides behind the toolbar's overflow arrow.
        const int bredd = verktyg->sizeHint().width() + 2 * dialog->style()->pixelMetric(QStyle::PM_LayoutLeftMargin);
        if (dialog->width() < bredd) dialog->resize(bredd, dialog->height());
    }
    // Never larger than the screen it opens on.
    PassaInomSkarm(dialog);
    // Comes last, so that the default size set above does not override what it sets.
    AterstallFonsterplats(installningar, QStringLiteral("Granska"), dialog);
    return dialog;
}

void RapportUtskrift::Granska() {
    QPrinter printer(QPrinter::HighResolution);
    SkapaGranskning(printer)->exec();
}

void RapportUtskrift::GranskaUtredning(const UtredningsrapportUnderlag& u) {
    QPrinter printer(QPrinter::HighResolution);
    SkapaUtredningsgranskning(printer, u)->exec();
}

void RapportUtskrift::Skrivare() { skrivare(projektUtskrift()); }

void RapportUtskrift::SkrivareUtredning(const UtredningsrapportUnderlag& u) { skrivare(utredningsUtskrift(u)); }

void RapportUtskrift::skrivare(const Utskrift& vad) {
    QPrinter printer(QPrinter::HighResolution);
    stallIn(printer, vad.forslag);
    QPrintDialog dialog(&printer, fonster_);
    dialog.setWindowTitle("Inställningar");
    // "Print to file" offers the project's name in the project's folder: the
    // dialog proposes the document's name in the current folder.
    const QString fore = QDir::currentPath();
    // The current directory belongs to the whole process, so it is put back as soon as the dialog
    // returns, also after a cancel.
    QDir::setCurrent(QFileInfo(vad.forslag).absolutePath());
    const int svar = dialog.exec();
    QDir::setCurrent(fore);
    if (svar != QDialog::Accepted) return;
    // Painted on the paper set in the dialog. That paper holds for this printing and is not stored
    // in the settings.
    vad.rita(printer);
}

bool RapportUtskrift::SparaPdf() { return SparaPdfPa(Sidlayout()); }

bool RapportUtskrift::SparaPdfPa(const QPageLayout& sida) { return sparaPdfPa(projektUtskrift(), sida); }

bool RapportUtskrift::SparaUtredningPdf(const UtredningsrapportUnderlag& u) {
    return SparaUtredningPdfPa(u, Sidlayout());
}

bool RapportUtskrift::SparaUtredningPdfPa(const UtredningsrapportUnderlag& u, const QPageLayout& sida) {
    return sparaPdfPa(utredningsUtskrift(u), sida);
}

bool RapportUtskrift::sparaPdfPa(const Utskrift& vad, const QPageLayout& sida) {
    const QFileInfo forslag(vad.forslag);
    const QString fil = dialoger_.SparaPdf(forslag.absolutePath(), forslag.fileName());
    // A cancelled file dialog gives an empty name: nothing is written and no message is shown.
    if (fil.isEmpty()) return false;
    QString fel;
    if (!vad.pdf(sida, fil, &fel)) {
        // Both texts go in through one call to arg, so that a "%2" in the file name is not taken
        // for the place of the error text.
        dialoger_.Fel(QString("Rapporten kunde inte sparas i %1.\r\n%2").arg(fil, fel));
        return false;
    }
    emit status("Rapporten sparad i " + QDir::toNativeSeparators(fil));
    return true;
}

QString RapportUtskrift::ExportText(const Dokument& d, Export vad) {
    const char dec = DecimalTecken();
    switch (vad) {
        case Export::Resultat: {
            // The verdict against the chosen set after the levels.
            const Riktvarden r = d.riktvarden();
            // The levels come from the last calculation, and so does the verdict, which is worked
            // out here each time against the set now chosen.
            return QString::fromStdString(ExportResultat(d.korning()) + ExportHojder(d.korning(), dec) +
                                          BedomningText(r, BedomBerakning(r, d.korning()), dec));
        }
        // Taken from the project as it stands, while the next case uses the project that belongs
        // to the last calculation.
        case Export::Tagdata: return QString::fromStdString(ExportTagdata(d.projekt()));
        case Export::Strackdata: return QString::fromStdString(ExportStrackdata(d.korning().projekt, d.tillstand(), dec));
    }
    // Reached only for a value outside the enum, and gives an empty text.
    return {};
}

void RapportUtskrift::TillUrklipp(const Dokument& d, Export vad) {
    QClipboard* urklipp = QGuiApplication::clipboard();
    urklipp->clear();
    urklipp->setText(ExportText(d, vad));
}

}  // namespace skenbrus
