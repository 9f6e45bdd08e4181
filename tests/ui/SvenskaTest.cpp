// Qt's own dialogs as the program opens them speak Swedish: the file
// dialogs, the print dialog and its printer properties, the preview, the
// input box, standard buttons and the line-edit menu.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTranslator>
#include <cstdio>

#include "support/Dialogstyrning.h"
#include "support/DokumentFixtur.h"
#include "ui/QtDialogtjanst.h"
#include "ui/RapportUtskrift.h"
#include "ui/Svenska.h"

using namespace skenbrus;
using namespace skenbrus::test;

namespace {

// Texts of Qt's dialogs that were seen in English.
const QStringList EngelskaOrd = {
    "Look in", "File name", "File &name", "Files of type", "Cancel", "Open", "&Open", "Save", "&Save",
    "Choose", "Back", "Forward", "Parent Directory", "Create New Folder", "New Folder", "List View",
    "Detail View", "Name", "Size", "Type", "Date Modified", "Printer", "Properties", "Page size",
    "Page Size", "Portrait", "Landscape", "Print", "&Print", "Options", "Copies", "Collate",
    "Reverse", "Pages", "Output", "Location", "Paper", "Orientation", "Margins", "Width", "Height",
    "Fit width", "Fit page", "Zoom in", "Zoom out", "First page", "Previous page", "Next page",
    "Last page", "Page setup", "Show single page", "Show facing pages", "Show overview of all pages",
    "Undo", "&Undo", "Redo", "&Redo", "Cut", "Cu&t", "Copy", "&Copy", "Paste", "&Paste", "Delete",
    "Select All", "Close", "Yes", "&Yes", "No", "&No", "Apply", "Reset", "Help", "Print Preview",
    "Page Setup", "Print range", "All", "Current Page", "Selection", "Color", "Grayscale", "Duplex",
    "Advanced", "Job", "Comment", "Settings", "Two-sided", "Save As", "Unit", "top margin",
    "left margin", "right margin", "bottom margin", "Millimeters", "Points", "Inches",
    "Custom", "Pages per sheet", "Page layout", "Page order", "Paper source",
    "Print to File", "Print all", "Print selection", "Print current page", "Pages from", "to",
    "Copies:", "Export", "Error", "Warning", "Question", "Information", "Abort", "Retry", "Job",
    "Local file", "Write PDF file", "Color Mode", "Double Sided Printing", "Page Set", "Go back",
    "Go forward", "Sidebar", "Files", "Computer", "Folder", "Drive", "Job Options", "Printer Properties",
};

// Every text a user sees in window w: captions, labels, buttons and their
// tips, headers, tab texts, list entries, tool-bar actions.
QStringList synligaTexter(QWidget* w) {
    // The loop below visits only the children of w, at every depth, so the window's own caption is
    // put in here.
    QStringList t = {w->windowTitle()};
    for (QWidget* c : w->findChildren<QWidget*>()) {
        // Only what is on screen counts, so the window must be shown before it is read, and parts
        // that a click unfolds need a second reading.
        if (!c->isVisible()) continue;
        if (auto* l = qobject_cast<QLabel*>(c)) t << l->text();
        if (auto* b = qobject_cast<QAbstractButton*>(c)) t << b->text() << b->toolTip();
        if (auto* g = qobject_cast<QGroupBox*>(c)) t << g->title();
        if (auto* e = qobject_cast<QLineEdit*>(c)) t << e->placeholderText();
        // The whole list is read, not just the current entry, so an English choice in a closed
        // list is found too.
        if (auto* k = qobject_cast<QComboBox*>(c))
            for (int i = 0; i < k->count(); ++i) t << k->itemText(i);
        if (auto* tb = qobject_cast<QTabBar*>(c))
            for (int i = 0; i < tb->count(); ++i) t << tb->tabText(i);
        // A header can be without a model, and its texts come from the model, so both are tested
        // first.
        if (auto* h = qobject_cast<QHeaderView*>(c); h && h->model())
            for (int i = 0; i < h->count(); ++i)
                t << h->model()->headerData(i, h->orientation()).toString();
        // A tool bar may show an action as an icon alone, so the action's text and tip are read as
        // well as those of its button.
        if (auto* v = qobject_cast<QToolBar*>(c))
            for (QAction* a : v->actions()) t << a->text() << a->toolTip();
    }
    return t;
}

// The English words among the texts, each with the text it was found in.
QStringList engelska(const QStringList& texter) {
    QStringList funna;
    for (QString text : texter) {
        // The Alt marks go from both sides of the comparison: "&Open" in a dialog and "Cu&t" in
        // the list become "Open" and "Cut".
        text.remove('&');
        for (QString ord : EngelskaOrd) {
            ord.remove('&');
            // A word counts only when no letter stands next to it: "Job" is not found in "Jobb",
            // nor "No" in "Norskt". \p{L} takes å, ä and ö as letters too. Case matters, so "to"
            // does not match "To".
            const QRegularExpression re("(^|[^\\p{L}])" + QRegularExpression::escape(ord) + "($|[^\\p{L}])");
            if (re.match(text).hasMatch()) funna << ord + " in \"" + text + "\"";
        }
    }
    // "Open" and "&Open" are the same word once the mark is gone and would report one text twice,
    // as would a text shown in two places.
    funna.removeDuplicates();
    return funna;
}

// With SKENBRUS_SPRAKLOGG set, every text that no catalogue has is written
// to the error output (context and text), to extend the program's own.
class Logg : public QTranslator {
public:
    QString translate(const char* c, const char* s, const char* d, int n) const override {
        (void)d; (void)n;
        // An empty source text has nothing to translate and is left out of the log.
        if (s && *s) fprintf(stderr, "SAKNAS|%s|%s\n", c, s);
        // A null string tells Qt that this translator has no answer, so the source text is still
        // shown as it would be without the log.
        return {};
    }
};

class Svenska : public ::testing::Test, public DokumentFixtur {
protected:
    static void SetUpTestSuite() {
        // Qt asks the translator installed last first. The log must therefore go in before the
        // Swedish catalogues: it is then asked only for what they lack. Installed after them, it
        // would log every text.
        if (qEnvironmentVariableIsSet("SKENBRUS_SPRAKLOGG")) qApp->installTranslator(new Logg);
        InstalleraSvenska(*qApp);
    }
};

}  // namespace

// The real dialog service is used here. Its calls return only when the dialog is closed, so the
// handler that reads and rejects the dialog is set up before each call. Findings are gathered over
// all the dialogs and judged once at the end, so one failure lists every English text.
TEST_F(Svenska, FileDialogsInputBoxAndLineEditMenu) {
    QWidget agare;
    agare.show();
    QtDialogtjanst riktiga;
    riktiga.SattForelder(&agare);
    QStringList funna;
    auto samla = [&](const char* namn) {
        // The inner function runs after samla has returned, so namn is copied into it; funna
        // belongs to the test and can be held by reference.
        return [&funna, namn](QDialog& d) {
            for (const QString& f : engelska(synligaTexter(&d))) funna << QString(namn) + ": " + f;
            // Rejecting ends the dialog's wait without a file being chosen; without it the call
            // that opened the dialog would not return.
            d.reject();
        };
    };
    const QString startMapp = QString::fromStdString(mapp.sokvag().string());
    nastaDialog(samla("Hämta"));
    riktiga.OppnaProjekt(startMapp);
    nastaDialog(samla("Spara"));
    riktiga.SparaProjekt(startMapp, "a.skv");
    nastaDialog(samla("PDF"));
    riktiga.SparaPdf(startMapp, "a.pdf");
    // The box of "Del. Porös": its buttons and a caption shown whole.
    nastaDialog([&](QDialog& d) {
        for (const QString& f : engelska(synligaTexter(&d))) funna << "Inmatning: " + f;
        // The 100 pixels on top of the caption's text leave room for what else the title bar
        // holds: a caption 220 pixels wide needs a box of at least 320.
        EXPECT_GE(d.width(), d.fontMetrics().horizontalAdvance(d.windowTitle()) + 100);
        d.reject();
    });
    riktiga.Inmatning("Marktyp: Mottagardel", "Ange procentuell del porös mark", "50");

    QLineEdit falt;
    falt.setText("text");
    // The caller owns the menu Qt creates here. Declared after falt, it is destroyed before the
    // field it acts on.
    std::unique_ptr<QMenu> meny(falt.createStandardContextMenu());
    QStringList menytexter;
    // The menu is never shown, so its actions are read directly. A shortcut after a tab, as in
    // "Undo" and Ctrl+Z, does not hide the word, since a tab is no letter.
    for (QAction* a : meny->actions()) menytexter << a->text();
    for (const QString& f : engelska(menytexter)) funna << "Radmeny: " + f;
    EXPECT_TRUE(funna.isEmpty()) << funna.join("\n").toStdString();
}

TEST_F(Svenska, PrintDialogPropertiesPreviewAndPageSetup) {
    dok().Starta();
    ASSERT_TRUE(dok().HamtaFil(exempel("dubbelspar.skv")));
    // The preview further down is made from this document's report, so the project is read and
    // calculated first.
    ASSERT_TRUE(dok().Berakna());
    QWidget agare;
    agare.show();
    RapportUtskrift rapport(dok(), dialoger, &agare);
    QStringList funna;
    auto lagg = [&](const QString& namn, QWidget* w) {
        for (const QString& f : engelska(synligaTexter(w))) funna << namn + ": " + f;
    };

    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog utskrift(&printer, &agare);
    // The caption is set here, so the check of this dialog concerns Qt's texts inside it and not
    // Qt's default caption.
    utskrift.setWindowTitle("Inställningar");
    // Shown and not executed, so that the test keeps control and can press the dialog's buttons
    // itself.
    utskrift.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&utskrift));
    lagg("Utskrift", &utskrift);
    // The options and the printer's properties.
    for (QPushButton* b : utskrift.findChildren<QPushButton*>()) {
        // A click on a disabled button does nothing, and the handler set up for the properties
        // would be left waiting for a dialog that never opens.
        if (!b->isVisible() || !b->isEnabled()) continue;
        if (b == utskrift.findChild<QPushButton*>("properties")) {
            nastaDialog([&](QDialog& d) {
                lagg("Egenskaper", &d);
                d.reject();
            }, nullptr, &utskrift);
            // The handler above must be in place before this click, since it is what reads and
            // closes the properties dialog.
            b->click();
        } else if (b->objectName() == "options" || b->text().contains("<<") || b->text().contains(">>")) {
            b->click();
            // The click changes which parts are visible, so the dialog is read again; the prefix
            // tells these findings from those of the first reading.
            lagg("Utskrift, alternativ", &utskrift);
        }
    }
    utskrift.reject();

    // The preview gets a printer of its own, declared in the test so that it is still there while
    // the preview is shown and read.
    QPrinter granskning(QPrinter::HighResolution);
    QPrintPreviewDialog* forhand = rapport.SkapaGranskning(granskning);
    forhand->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(forhand));
    lagg("Granska", forhand);
    forhand->close();
    EXPECT_TRUE(funna.isEmpty()) << funna.join("\n").toStdString();
}
