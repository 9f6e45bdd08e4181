// The main window as a keyboard user meets it: Tab through the project
// information, one control per Alt+letter, the keyboard back after every
// message, F1 on every control, the status line and the calculation
// button's reason, the standard second shortcuts.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QMultiMap>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <functional>
#include <map>

#include "support/Dialogstyrning.h"
#include "support/DokumentFixtur.h"
#include "support/Mnemonik.h"
#include "ui/HjalpBegaran.h"
#include "ui/HjalpFonster.h"
#include "ui/HjalpKontext.h"
#include "ui/Huvudfonster.h"
#include "ui/QtDialogtjanst.h"
#include "ui/TvarsektionFonster.h"

using namespace skenbrus;
using namespace skenbrus::test;
using Svar = Dialogtjanst::Svar;

namespace {

class Tangentbord : public ::testing::Test, public DokumentFixtur {
protected:
    void SetUp() override {
        dok().Starta();
        fonster = std::make_unique<Huvudfonster>(dok(), dialoger);
    }
    void TearDown() override {
        if (dok().dataAndrad()) dialoger.svar = {Svar::Nej};
        fonster->close();
        fonster.reset();
    }
    void visa(const QString& argument = {}) {
        fonster->SattArgument(argument);
        fonster->show();
        QApplication::setActiveWindow(fonster.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(fonster.get()));
        QTest::qWait(10);  // the first activation runs from the event loop
    }
    template <class T>
    T* hitta(const char* namn) {
        return barn<T>(*fonster, namn);
    }
    // Types as a user does: each key goes to the control that has the focus.
    static void skriv(const QString& text) {
        for (const QChar c : text) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    }
    bool iGrid(QWidget* w) {
        auto* info = hitta<QTableWidget>("StringGrid_Info");
        return w && (w == info || info->isAncestorOf(w));
    }

    std::unique_ptr<Huvudfonster> fonster;
};

}  // namespace

// ---- Project information ----

TEST_F(Tangentbord, TabWalksTheFourValuesOfTheGridAndLeavesIt) {
    visa();
    auto* info = hitta<QTableWidget>("StringGrid_Info");
    // Entered with Tab: the first value cell, ready for typing.
    info->setFocus(Qt::TabFocusReason);
    QTest::qWait(1);
    const QStringList texter = {"Bro", "Ny bro", "Anna", "2026-12-16"};
    for (int r = 0; r < 4; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(info->currentRow(), r);
        EXPECT_EQ(info->currentColumn(), 1);
        ASSERT_TRUE(iGrid(QApplication::focusWidget()));
        skriv(texter[r]);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::qWait(1);
    }
    for (int r = 0; r < 4; ++r) EXPECT_EQ(dok().InfoText(r), texter[r]) << r;
    QWidget* efter = QApplication::focusWidget();
    EXPECT_FALSE(iGrid(efter)) << "Tab after the last value leaves the grid";
    ASSERT_NE(efter, nullptr);

    // Shift+Tab comes back to the last value, walks up, and leaves at the top.
    QTest::keyClick(efter, Qt::Key_Backtab);
    QTest::qWait(1);
    for (int r = 3; r >= 0; --r) {
        SCOPED_TRACE(r);
        ASSERT_TRUE(iGrid(QApplication::focusWidget()));
        EXPECT_EQ(info->currentRow(), r);
        EXPECT_EQ(info->currentColumn(), 1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QTest::qWait(1);
    }
    EXPECT_FALSE(iGrid(QApplication::focusWidget()));

    // A click on a label puts the cursor on its value: typing never goes to a label.
    info->setFocus(Qt::MouseFocusReason);
    info->setCurrentCell(2, 0);
    QTest::qWait(1);
    EXPECT_EQ(info->currentColumn(), 1);
    EXPECT_EQ(info->currentRow(), 2);
}

// ---- Mnemonics ----

TEST_F(Tangentbord, EveryAltLetterHasOneControlInEveryWindow) {
    visa(exempel("dubbelspar.skv"));
    auto* sidor = fonster->Sidor();
    for (int sida : {0, 1}) {
        sidor->setCurrentIndex(sida);
        EXPECT_EQ(mnemonikKrockar(fonster.get()), QStringList()) << "page " << sida;
    }
    fonster->Berakna();
    ASSERT_EQ(sidor->currentIndex(), 2);
    EXPECT_EQ(mnemonikKrockar(fonster.get()), QStringList()) << "result page";
    // The progress window gave the keyboard back; one press of Alt+T
    // reaches the train page from the result page.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == fonster.get(); }, 2000));
    QTest::keyClick(fonster.get(), Qt::Key_T, Qt::AltModifier);
    EXPECT_EQ(sidor->currentIndex(), 0);

    // The dialogs of the main window and the cross-section window.
    QStringList iDialoger;
    auto pruva = [&](QDialog& d) {
        for (const QString& k : mnemonikKrockar(&d)) iDialoger << d.windowTitle() + " " + k;
        d.reject();
    };
    auto* korr = hitta<QCheckBox>("CheckBox_Korrektion");
    auto* inne = hitta<QCheckBox>("CheckBox_Inneniva");
    for (QCheckBox* ruta : {korr, inne}) {
        bool kord = false;
        nastaDialog(pruva, &kord);
        QTest::mouseClick(ruta, Qt::RightButton, {}, QPoint(6, ruta->height() / 2));
        EXPECT_TRUE(kord) << ruta->objectName().toStdString();
    }
    nastaDialog(pruva);
    fonster->findChild<QAction*>("Meny_Hjalp_Om")->trigger();
    nastaDialog(pruva);
    QTest::mouseClick(hitta<QPushButton>("Button_FlerHojder"), Qt::LeftButton);
    nastaDialog(pruva);
    hitta<QPushButton>("Button_Riktvarden")->click();

    TvarsektionFonster tvar(dok(), 1);
    tvar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tvar));
    EXPECT_EQ(mnemonikKrockar(&tvar), QStringList()) << "cross-section window";
    auto* dinfo = barn<QTableView>(tvar, "DInfo");
    dinfo->setFocus();
    nastaDialog(pruva, nullptr, &tvar);
    QTest::keyClick(dinfo, Qt::Key_F4);
    tvar.hide();
    EXPECT_EQ(iDialoger, QStringList());

    fonster->hjalp().Visa(0);
    EXPECT_EQ(mnemonikKrockar(fonster->hjalp().fonster()), QStringList()) << "help window";
    fonster->hjalp().fonster()->close();
}

// ---- Focus after a message ----

// After a dialog or a message box the window that opened it is active again
// and its control that had the focus has it back: one box, two boxes in a
// row, a box over a dialog and then the dialog.
TEST_F(Tangentbord, TheKeyboardComesBackAfterEveryDialogAndMessage) {
    visa();
    QtDialogtjanst riktiga;
    riktiga.SattForelder(fonster.get());
    auto* hojd = hitta<QLineEdit>("Edit_Height");
    auto tillbaka = [&](QWidget* fonstret, QWidget* kontroll, const char* fall) {
        (void)QTest::qWaitFor([&] {
            return QApplication::activeWindow() == fonstret && QApplication::focusWidget() == kontroll &&
                   QApplication::activeModalWidget() == nullptr;
        }, 2000);
        EXPECT_EQ(QApplication::activeWindow(), fonstret) << fall;
        EXPECT_EQ(QApplication::focusWidget(), kontroll) << fall;
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << fall;
    };
    auto stang = [](QDialog& d) {
        QTest::keyClick(&d, Qt::Key_Escape);
        if (d.isVisible()) d.done(0);
    };

    hojd->setFocus();
    nastaDialog(stang);
    riktiga.Varning("En varning");
    tillbaka(fonster.get(), hojd, "warning");

    // Two boxes in a row (F4 with distance 0: OK, then the next OK).
    nastaDialog([&](QDialog& d) {
        stang(d);
        nastaDialog(stang);
    });
    riktiga.Fel("Först");
    riktiga.Meddelande("Sedan");
    tillbaka(fonster.get(), hojd, "two boxes");

    // A box over a dialog, then the dialog closes: the main window and its
    // control have the keyboard again. (Whether the dialog has it between
    // the two is left to the window system: the offscreen platform delivers
    // a closed box's activation late.)
    auto* segment = hitta<QSpinBox>("SpinEdit1");
    segment->setFocus();
    bool oppen = false;
    nastaDialog([&](QDialog& d) {
        oppen = true;
        nastaDialog(stang, nullptr, &d);
        riktiga.Varning("Över dialogen");
        QTest::qWait(20);
        d.reject();
    });
    fonster->findChild<QAction*>("Meny_Hjalp_Om")->trigger();
    EXPECT_TRUE(oppen);
    tillbaka(fonster.get(), segment, "dialog");
}

// ---- Help ----

// F1 on every focusable control of the main window, on each page, opens the
// topic of the control's own help context; the named controls have theirs.
TEST_F(Tangentbord, F1OpensTheTopicOfEveryFocusableControl) {
    visa(exempel("dubbelspar.skv"));
    const std::map<QString, int> egna = {{"Edit_Height", 111},        {"Button_FlerHojder", 113},
                                         {"CheckBox_Korrektion", 201}, {"CheckBox_Inneniva", 202},
                                         {"SpinEdit1", 112},           {"StringGrid_Info", 10}};
    std::map<QString, int> sedda;
    for (int sida : {0, 1}) {
        fonster->Sidor()->setCurrentIndex(sida);
        for (QWidget* w : fonster->findChildren<QWidget*>()) {
            if (!w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus)) continue;
            if (w->window() != fonster.get()) continue;
            w->setFocus();
            if (QApplication::focusWidget() != w) continue;
            const int kontext = HjalpKontext(w);
            QTest::keyClick(w, Qt::Key_F1);
            HjalpFonster* h = fonster->hjalp().fonster();
            ASSERT_NE(h, nullptr);
            const QString namn = w->objectName();
            EXPECT_EQ(h->AktuellKontext(), FinnsHjalpAmne(kontext) ? kontext : 0)
                << namn.toStdString() << " " << w->metaObject()->className();
            sedda[namn] = h->AktuellKontext();
            h->close();
            QApplication::setActiveWindow(fonster.get());
        }
    }
    for (const auto& [namn, kontext] : egna) {
        ASSERT_TRUE(sedda.count(namn)) << namn.toStdString();
        EXPECT_EQ(sedda[namn], kontext) << namn.toStdString();
    }

    // The two option dialogs: every focusable control opens the dialog's topic.
    for (const auto& [ruta, kontext] : {std::pair{"CheckBox_Korrektion", 201}, std::pair{"CheckBox_Inneniva", 202}}) {
        QStringList fel;
        int provade = 0;
        nastaDialog([&, kontext = kontext](QDialog& d) {
            for (QWidget* w : d.findChildren<QWidget*>()) {
                if (!w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus)) continue;
                w->setFocus();
                QTest::keyClick(w, Qt::Key_F1);
                ++provade;
                HjalpFonster* h = fonster->hjalp().fonster();
                if (!h || h->AktuellKontext() != kontext)
                    fel << w->objectName() + ": " + QString::number(h ? h->AktuellKontext() : -1);
                if (h) h->close();
            }
            d.reject();
        });
        auto* r = hitta<QCheckBox>(ruta);
        QTest::mouseClick(r, Qt::RightButton, {}, QPoint(6, r->height() / 2));
        EXPECT_GT(provade, 0) << ruta;
        EXPECT_EQ(fel, QStringList()) << ruta;
    }
}

// ---- Status line and the calculation button ----

TEST_F(Tangentbord, StatusLineFollowsTheFocusAndThePage) {
    visa(exempel("dubbelspar.skv"));
    auto* info = hitta<QTableWidget>("StringGrid_Info");
    info->setFocus();
    info->setCurrentCell(1, 1);
    EXPECT_EQ(fonster->StatusText(), "Projektbeskrivning");
    // Another control without a text of its own clears it.
    hitta<QSpinBox>("SpinEdit1")->setFocus();
    EXPECT_EQ(fonster->StatusText(), "");
    info->setFocus();
    EXPECT_EQ(fonster->StatusText(), "Projektbeskrivning");
    // A page change clears it.
    fonster->Sidor()->setCurrentIndex(1);
    EXPECT_EQ(fonster->StatusText(), "");
}

TEST_F(Tangentbord, DisabledCalculationSaysWhatIsMissing) {
    visa(exempel("dubbelspar.skv"));
    auto* knapp = hitta<QPushButton>("Button_Berakning");
    ASSERT_TRUE(knapp->isEnabled());
    const QString tips = knapp->toolTip();
    EXPECT_EQ(tips, "Tryck här för att beräkna bullernivån ");

    // A train without speed: the button names the train and the row.
    auto andra = [&](const std::function<void(ProjektRec&)>& gor) { dok().Andra("Test", gor); };
    andra([](ProjektRec& p) { p.Hastighet[2] = 0; });
    EXPECT_FALSE(knapp->isEnabled());
    EXPECT_EQ(knapp->toolTip(), "Beräkningen kan inte göras. Tåg 2 saknar värde: Hastighet (km/h).");
    EXPECT_EQ(fonster->StatusText(), knapp->toolTip());
    // A segment without its receiver distance.
    dok().angra().undo();
    EXPECT_TRUE(knapp->isEnabled());
    EXPECT_EQ(knapp->toolTip(), tips);
    andra([](ProjektRec& p) {
        p.StrackForm[1] = 0;
        p.VinkelrattAvstand[1] = 0;
    });
    EXPECT_FALSE(knapp->isEnabled());
    EXPECT_TRUE(knapp->toolTip().startsWith("Beräkningen kan inte göras. Delsträcka 1 saknar värde: "))
        << knapp->toolTip().toStdString();
}

// ---- Standard second shortcuts ----

TEST_F(Tangentbord, CtrlQQuitsThroughTheQuestionAndCtrlShiftZRedoes) {
    visa();
    dok().SattInfoText(0, "x");
    const QString fore = dok().InfoText(0);
    QTest::keyClick(fonster.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_NE(dok().InfoText(0), fore);
    QTest::keyClick(fonster.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(dok().InfoText(0), fore);

    dialoger.svar = {Svar::Avbryt};
    QTest::keyClick(fonster.get(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_TRUE(fonster->isVisible());
    dialoger.svar = {Svar::Nej};
    QTest::keyClick(fonster.get(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(fonster->isVisible());
    EXPECT_EQ(dialoger.typer(), QStringList({"Fraga", "Fraga"}));
}
