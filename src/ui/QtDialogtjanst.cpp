/*
 * Shows the program's questions, messages, file choices and text entry as modal Qt dialogs. The
 * message boxes all go through visa, which gives the index of the button pressed in the order the
 * caller listed the buttons, and the calling method turns that index into a Svar. File dialogs
 * answer a cancel with an empty string, text entry with nullopt. The dialogs live on the stack,
 * and forelder picks their parent at the moment they open.
 */
#include "ui/QtDialogtjanst.h"

#include <QApplication>
#include <QFileDialog>
#include <QFontMetrics>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>

namespace skenbrus {

namespace {

const QString Filter = QStringLiteral("Skenbrus Databas (*.skv)");
const QString UtredningFilter = QStringLiteral("Skenbrus utredning (*.skvu)");
const QString AllaFilter = QStringLiteral("Skenbrus projekt och utredningar (*.skv *.skvu)");
// The file dialogs are Qt's own (not the desktop's), so that they speak the
// program's Swedish on every desktop.

// The index of the button pressed; a box closed with Escape gives utanSvar,
// by default the last (cancelling) button.
int visa(QWidget* forelder, QMessageBox::Icon ikon, const QString& text,
         std::initializer_list<std::pair<QString, QMessageBox::ButtonRole>> knappar,
         std::size_t standard = 0, int utanSvar = -1) {
    // Created without standard buttons, so that the box holds just those in knappar and the index
    // returned matches the caller's list.
    QMessageBox box(ikon, QStringLiteral("Skenbrus"), text, QMessageBox::NoButton, forelder);
    std::vector<QAbstractButton*> lista;
    // The role decides where the style places a button, so the order on the screen can differ from
    // the order in lista. The index therefore comes from lista and never from the layout.
    for (const auto& [etikett, roll] : knappar) lista.push_back(box.addButton(etikett, roll));
    // standard is an index into knappar and must be smaller than its length. The cast holds
    // because addButton with a text and a role creates a QPushButton.
    box.setDefaultButton(static_cast<QPushButton*>(lista[standard]));
    box.exec();
    for (std::size_t i = 0; i < lista.size(); ++i)
        if (box.clickedButton() == lista[i]) return static_cast<int>(i);
    // Reached when no button in lista was the one clicked. With three buttons and utanSvar at -1
    // the answer is 2, the last button.
    return utanSvar >= 0 ? utanSvar : static_cast<int>(lista.size()) - 1;
}

}  // namespace

QWidget* QtDialogtjanst::forelder() const {
    // An open modal dialog goes first, so that a box raised from it lies over it and not over the
    // window behind. Without an active window the widget given to the service is used, which may
    // be null.
    if (QWidget* aktiv = QApplication::activeModalWidget()) return aktiv;
    if (QWidget* aktiv = QApplication::activeWindow()) return aktiv;
    return forelder_;
}

Dialogtjanst::Svar QtDialogtjanst::Fraga(const QString& text) {
    // "Ja" is the default button here, as standard is left at 0.
    switch (visa(forelder(), QMessageBox::Question, text,
                 {{"&Ja", QMessageBox::YesRole}, {"&Nej", QMessageBox::NoRole},
                  {"Avbryt", QMessageBox::RejectRole}})) {
        case 0: return Svar::Ja;
        case 1: return Svar::Nej;
        default: return Svar::Avbryt;
    }
}

Dialogtjanst::Svar QtDialogtjanst::FragaJaNej(const QString& text) {
    // standard is 1, so Enter on the untouched box answers "Nej". An answer other than index 0
    // counts as Nej.
    return visa(forelder(), QMessageBox::Question, text,
                {{"&Ja", QMessageBox::YesRole}, {"&Nej", QMessageBox::NoRole}}, 1) == 0
               ? Svar::Ja
               : Svar::Nej;
}

void QtDialogtjanst::Varning(const QString& text) {
    visa(forelder(), QMessageBox::Warning, text, {{"OK", QMessageBox::AcceptRole}});
}

void QtDialogtjanst::Meddelande(const QString& text) {
    visa(forelder(), QMessageBox::NoIcon, text, {{"OK", QMessageBox::AcceptRole}});
}

void QtDialogtjanst::Fel(const QString& text) {
    visa(forelder(), QMessageBox::Critical, text, {{"OK", QMessageBox::AcceptRole}});
}

Dialogtjanst::Svar QtDialogtjanst::AvbrytForsok(const QString& text) {
    // A new attempt is the default button; leaving the box any other way gives Avbrott.
    return visa(forelder(), QMessageBox::Critical, text,
                {{"&Försök igen", QMessageBox::AcceptRole}, {"&Avbryt", QMessageBox::RejectRole}}) == 0
               ? Svar::Forsok
               : Svar::Avbrott;
}

Dialogtjanst::Svar QtDialogtjanst::FragaAterstall(const QString& text) {
    // "Nej" throws the changes away: it is no escape button, so that Escape
    // or the close button cannot give it in haste.
    switch (visa(forelder(), QMessageBox::Question, text,
                 {{"&Återställ", QMessageBox::AcceptRole}, {"&Nej", QMessageBox::DestructiveRole}}, 0, 2)) {
        case 0: return Svar::Ja;
        case 1: return Svar::Nej;
        // utanSvar is 2, one past the two buttons, so a box left without a button gives Avbryt and
        // is kept apart from "Nej".
        default: return Svar::Avbryt;
    }
}

Dialogtjanst::Svar QtDialogtjanst::FragaOppnaAnda(const QString& text) {
    // "Avbryt" is preselected, so opening anyway takes a deliberate choice.
    return visa(forelder(), QMessageBox::Warning, text,
                {{"&Öppna ändå", QMessageBox::AcceptRole}, {"Avbryt", QMessageBox::RejectRole}}, 1) == 0
               ? Svar::Ja
               : Svar::Avbryt;
}

void QtDialogtjanst::Pip() { QApplication::beep(); }

QString QtDialogtjanst::OppnaProjekt(const QString& startMapp) {
    QFileDialog dialog(forelder(), QStringLiteral("Hämta projekt"), startMapp,
                       AllaFilter + ";;" + Filter + ";;" + UtredningFilter);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // A name typed without a suffix is taken as .skv, so a study has to be typed with its .skvu.
    dialog.setDefaultSuffix("skv");
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front();
}

QString QtDialogtjanst::SparaProjekt(const QString& startMapp, const QString& forslag, Filtyper typer) {
    const bool utredning = forslag.endsWith(".skvu", Qt::CaseInsensitive) || typer == Filtyper::Utredning;
    // The dialog starts on the first filter in the list, so when both types are allowed the type
    // of the suggested name is put first.
    QString filter = typer == Filtyper::Projekt ? Filter
                     : typer == Filtyper::Utredning ? UtredningFilter
                     : utredning ? UtredningFilter + ";;" + Filter
                                 : Filter + ";;" + UtredningFilter;
    QFileDialog dialog(forelder(), QStringLiteral("Spara projekt"), startMapp, filter);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Needed as well as the connection below, since filterSelected comes only when the user picks
    // a filter.
    dialog.setDefaultSuffix(utredning ? "skvu" : "skv");
    // The type chosen gives the suffix of a name typed without one.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& f) {
        // The test is for the longer pattern, because "*.skv" is also found inside "*.skvu".
        dialog.setDefaultSuffix(f.contains("*.skvu") ? "skvu" : "skv");
    });
    if (!forslag.isEmpty()) dialog.selectFile(forslag);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front();
}

QString QtDialogtjanst::SparaPdf(const QString& startMapp, const QString& forslag) {
    QFileDialog dialog(forelder(), QStringLiteral("Spara som PDF"), startMapp, QStringLiteral("PDF (*.pdf)"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // AnyFile lets the user name a file that does not exist yet.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix("pdf");
    if (!forslag.isEmpty()) dialog.selectFile(forslag);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front();
}

std::optional<QString> QtDialogtjanst::Inmatning(const QString& rubrik, const QString& text,
                                                 const QString& standard) {
    QInputDialog dialog(forelder());
    dialog.setWindowTitle(rubrik);
    dialog.setLabelText(text);
    dialog.setTextValue(standard);
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("Avbryt"));
    // Wide enough for the whole caption in the window's title bar.
    QFont rubrikFont = dialog.font();
    // Measured in bold, the wider face, in case the title bar uses it. A caption 300 pixels wide
    // asks for at least 440.
    rubrikFont.setBold(true);
    dialog.resize(std::max(dialog.sizeHint().width(), QFontMetrics(rubrikFont).horizontalAdvance(rubrik) + 140),
                  dialog.sizeHint().height());
    // A cancel gives nullopt, while an empty text accepted with OK comes back as an empty string,
    // so callers can tell the two apart.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.textValue();
}

}  // namespace skenbrus
