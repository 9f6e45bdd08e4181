// Guideline values in the main window: the set chosen in the list of the
// result page (one undo step, the results kept, the verdict at once), the
// dialog "Riktvärden" with its own sets (made by keyboard and mouse, refused
// with a message, kept in the settings file or left as they were), and the
// verdict in the result export.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBrush>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include "app/Riktvardeslista.h"
#include "engine/Export.h"
#include "support/Dialogstyrning.h"
#include "support/HuvudfonsterFixtur.h"
#include "ui/RapportUtskrift.h"

using namespace skenbrus;
using namespace skenbrus::test;
using Svar = Dialogtjanst::Svar;

namespace {

const Riktvarden& inbyggd(const char* namn) { return *InbyggdRiktvarden(namn); }

Riktvarden eget(const std::string& namn, std::vector<Riktvardesrad> rader) {
    Riktvarden r;
    r.namn = namn;
    r.rader = std::move(rader);
    return r;
}

class RiktvardenFonsterTest : public ::testing::Test, public HuvudfonsterFixtur {
protected:
    void SetUp() override { dok().Starta(); }
    void TearDown() override { stangFonster(); }

    // dubbelspar.skv (63 and 90 dBA in the free field, 33 and 60 dBA indoors)
    // shown with the set last chosen vald, and calculated.
    void beraknat(const char* vald = "nybyggnad") {
        Riktvardeslista::SattVald(*installningar, vald);
        visaFonster(exempel("dubbelspar.skv"), true);
        ASSERT_FALSE(HasFatalFailure());
        QTest::mouseClick(hitta<QPushButton>("Button_Berakning"), Qt::LeftButton);
        ASSERT_TRUE(dok().resultatSynligt());
        dialoger.logg.clear();  // the calculation's own notices
        // The progress window gives the keyboard back.
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == fonster.get(); }, 2000));
    }
    QString cell(int rad, int kolumn) {
        auto* v = hitta<QTableView>("Table_Bedomning");
        return v->model()->index(rad, kolumn).data().toString();
    }
    QString egnaText() const { return installningar->LasText("Riktvarden", "Egna", QString()); }
    // Opens "Riktvärden..." and acts on the dialog.
    void iDialogen(const std::function<void(QDialog&)>& gor) {
        bool kord = false;
        // Active (the offscreen platform does not make it so by itself), so
        // that its letters and the focus of its fields work.
        nastaDialog([&](QDialog& d) {
            d.activateWindow();
            EXPECT_TRUE(QTest::qWaitFor([&] { return d.isActiveWindow(); }));
            gor(d);
        }, &kord);
        QTest::mouseClick(hitta<QPushButton>("Button_Riktvarden"), Qt::LeftButton);
        EXPECT_TRUE(kord);
    }
    // A field of the row table, once the table has laid it out on the screen.
    template <class T>
    static T* falt(QDialog& d, const char* namn) {
        T* f = barn<T>(d, namn);
        EXPECT_TRUE(f && QTest::qWaitFor([f] { return f->isVisible(); })) << namn;
        return f;
    }
    // A letter of the dialog: its button clicks as a short animation.
    static void alt(QDialog& d, Qt::Key tangent, const std::function<bool()>& klar) {
        QTest::keyClick(&d, tangent, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor(klar));
    }
    // Replaces the value of a spin box by typing.
    static void skriv(QSpinBox* s, const char* text) {
        s->setFocus();
        s->selectAll();
        QTest::keyClicks(s, text);
    }
};

}  // namespace

TEST_F(RiktvardenFonsterTest, ASetChosenInTheListIsJudgedAtOnceAsOneUndoStep) {
    beraknat("nybyggnad-liten");
    auto* lista = hitta<QComboBox>("Combo_Riktvarden");
    ASSERT_TRUE(lista->isVisible());
    ASSERT_EQ(lista->count(), 4);
    EXPECT_EQ(lista->itemText(2), QString::fromStdString(inbyggd("infrastruktur").rubrik()));
    EXPECT_EQ(lista->currentIndex(), 1);
    EXPECT_EQ(cell(0, 2), QString::fromUtf8("63 dBA – uppfyllt"));
    EXPECT_FALSE(hitta<QLabel>("Label_Fonsterkrav")->isVisible());
    const int steg = dok().angra().count();

    lista->setFocus();
    QTest::keyClick(lista, Qt::Key_Down);
    EXPECT_EQ(dok().riktvarden(), inbyggd("infrastruktur"));
    EXPECT_EQ(dok().angra().count(), steg + 1);
    // The results stay on show, judged against the new set.
    EXPECT_TRUE(fonster->Sidor()->isTabVisible(2));
    EXPECT_EQ(fonster->Sidor()->currentIndex(), 2);
    EXPECT_EQ(cell(0, 0), QString::fromUtf8("Ekv. inomhus"));
    EXPECT_EQ(cell(0, 2), QString::fromUtf8("33 dBA – överskrids med 3 dB"));
    auto* tabell = hitta<QTableView>("Table_Bedomning");
    EXPECT_EQ(tabell->model()->index(0, 2).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
    auto* krav = hitta<QLabel>("Label_Fonsterkrav");
    EXPECT_TRUE(krav->isVisible());
    EXPECT_EQ(krav->text(), QString::fromUtf8("Krav på fönstrets ljudreduktion: Rw ≥ 44 dB (styrs av Max. inomhus 45 "
                                              "dBA) Fönstrens Rw 29 dB räcker inte."));
    // Every row shown.
    EXPECT_GE(tabell->height(), tabell->rowViewportPosition(3) + tabell->rowHeight(3));
    // The report is judged against it too.
    EXPECT_EQ(RapportUtskrift::Underlag(dok()).riktvarden, inbyggd("infrastruktur"));

    // Undone from the menu: the set before, the results still on show.
    fonster->findChild<QAction*>("Meny_Redigera_Angra")->trigger();
    EXPECT_EQ(lista->currentIndex(), 1);
    EXPECT_EQ(cell(0, 2), QString::fromUtf8("63 dBA – uppfyllt"));
    EXPECT_TRUE(fonster->Sidor()->isTabVisible(2));
    EXPECT_TRUE(dialoger.logg.empty());
}

TEST_F(RiktvardenFonsterTest, AnOwnSetMadeByKeyboardAndMouseIsKeptInTheSettings) {
    beraknat();
    dialoger.inmatningar = {QString("Vägen")};
    iDialogen([&](QDialog& d) {
        auto* lista = barn<QListWidget>(d, "Lista_Riktvarden");
        auto* rader = barn<QTableWidget>(d, "Tabell_Rader");
        // The chosen set first, built in: its source, its rows, nothing to change.
        EXPECT_EQ(lista->count(), 4);
        EXPECT_EQ(lista->currentRow(), 0);
        EXPECT_TRUE(barn<QLabel>(d, "Label_Kalla")->text().contains(QString::fromUtf8("Källa: Förordning (2015:216)")));
        ASSERT_EQ(rader->rowCount(), 3);
        EXPECT_EQ(rader->item(1, 0)->text(), QString::fromUtf8("på uteplats"));
        EXPECT_FALSE(rader->item(1, 2)->flags() & Qt::ItemIsEditable);
        EXPECT_EQ(rader->cellWidget(0, 2), nullptr);
        for (const char* namn : {"Button_BytNamn", "Button_TaBort", "Button_LaggTillRad", "Button_TaBortRad"})
            EXPECT_FALSE(barn<QPushButton>(d, namn)->isEnabled()) << namn;

        // Alt+N: a new set, named in the input box, with one row.
        alt(d, Qt::Key_N, [&] { return lista->count() == 5; });
        ASSERT_EQ(lista->count(), 5);
        EXPECT_EQ(lista->currentRow(), 4);
        EXPECT_EQ(lista->currentItem()->text(), QString::fromUtf8("Vägen"));
        ASSERT_EQ(rader->rowCount(), 1);
        auto* plats = falt<QComboBox>(d, "Plats_1");
        ASSERT_NE(plats, nullptr);
        plats->setFocus();
        QTest::keyClick(plats, Qt::Key_Down);
        EXPECT_EQ(plats->currentText(), QString::fromUtf8("på uteplats"));
        skriv(falt<QSpinBox>(d, "Grans_1"), "55");
        // A second row with the mouse, filled in from the keyboard.
        QTest::mouseClick(barn<QPushButton>(d, "Button_LaggTillRad"), Qt::LeftButton);
        ASSERT_EQ(rader->rowCount(), 2);
        auto* plats2 = falt<QComboBox>(d, "Plats_2");
        ASSERT_NE(plats2, nullptr);
        EXPECT_TRUE(plats2->hasFocus());
        QTest::keyClick(plats2, Qt::Key_End);
        EXPECT_EQ(plats2->currentText(), "inomhus");
        QTest::keyClick(falt<QComboBox>(d, "Storhet_2"), Qt::Key_Down);
        skriv(falt<QSpinBox>(d, "Grans_2"), "45");
        QTest::mouseClick(barn<QPushButton>(d, "Button_OK"), Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(dialoger.typer(), QStringList({"Inmatning"}));
    const Riktvarden vagen = eget("Vägen", {{Plats::Uteplats, Storhet::Ekv, 55}, {Plats::Inomhus, Storhet::Max, 45}});
    // In the settings file, as another run reads it.
    Installningar annan(iniFil);
    EXPECT_EQ(Riktvardeslista::Las(annan).egna(), std::vector<Riktvarden>{vagen});
    EXPECT_EQ(dok().egnaRiktvarden(), std::vector<Riktvarden>{vagen});
    // Made, not chosen: the study and the results as they were.
    EXPECT_EQ(dok().riktvarden(), inbyggd("nybyggnad"));
    EXPECT_TRUE(dok().resultatSynligt());

    // Now in the list, after the built-in sets; chosen, it judges.
    auto* lista = hitta<QComboBox>("Combo_Riktvarden");
    ASSERT_EQ(lista->count(), 5);
    EXPECT_EQ(lista->itemText(4), QString::fromUtf8("Vägen"));
    lista->setFocus();
    QTest::keyClick(lista, Qt::Key_End);
    EXPECT_EQ(dok().utredning().riktvarden, vagen);
    EXPECT_EQ(cell(0, 0), QString::fromUtf8("Ekv. på uteplats"));
    EXPECT_EQ(cell(0, 2), QString::fromUtf8("63 dBA – överskrids med 8 dB"));
    EXPECT_EQ(cell(1, 2), QString::fromUtf8("60 dBA – överskrids med 15 dB"));
    EXPECT_EQ(Riktvardeslista::Vald(*installningar), QString::fromUtf8("Vägen"));
}

TEST_F(RiktvardenFonsterTest, TheDialogRefusesWhatCannotBeKeptAndCancelChangesNothing) {
    Riktvardeslista::Las(*installningar).Skriv(*installningar, {eget("Vägen", {{Plats::Fasad, Storhet::Ekv, 55}})});
    beraknat();
    const QString fore = egnaText();
    const struct {
        const char* fall;
        QString namn;          // typed for "Ny"
        bool utanRader;        // its row removed
        const char* meddelande;
    } fall[] = {
        {"no name", "  ", false, "Ange ett namn på riktvärdena."},
        {"a name taken", "vägen", false, "Det finns redan riktvärden som heter vägen."},
        {"a built-in name", "Nybyggnad", false,
         "Nybyggnad är namnet på de inbyggda riktvärdena Nya bostäder, trafikbullerförordningen (SFS 2015:216). "
         "Välj ett annat namn."},
        {"no rows", "Tom", true, "Riktvärdena Tom har inga rader. Lägg till minst en rad."},
    };
    for (const auto& f : fall) {
        SCOPED_TRACE(f.fall);
        dialoger.logg.clear();
        dialoger.inmatningar = {f.namn};
        iDialogen([&](QDialog& d) {
            auto* lista = barn<QListWidget>(d, "Lista_Riktvarden");
            QTest::mouseClick(barn<QPushButton>(d, "Button_Ny"), Qt::LeftButton);
            ASSERT_EQ(lista->count(), 6);
            if (f.utanRader) {
                // The row's field clicked makes it the current row.
                auto* grans = falt<QSpinBox>(d, "Grans_1");
                ASSERT_NE(grans, nullptr);
                QTest::mouseClick(grans, Qt::LeftButton);
                QTest::mouseClick(barn<QPushButton>(d, "Button_TaBortRad"), Qt::LeftButton);
                EXPECT_EQ(barn<QTableWidget>(d, "Tabell_Rader")->rowCount(), 0);
            }
            lista->setCurrentRow(0);
            QTest::mouseClick(barn<QPushButton>(d, "Button_OK"), Qt::LeftButton);
            // Refused: the dialog stays, on the set refused.
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(lista->currentRow(), 5);
            QTest::mouseClick(barn<QPushButton>(d, "Button_Avbryt"), Qt::LeftButton);
            EXPECT_FALSE(d.isVisible());
        });
        EXPECT_EQ(dialoger.typer(), QStringList({"Inmatning", "Meddelande"}));
        EXPECT_EQ(dialoger.logg.back().text, QString::fromUtf8(f.meddelande));
        EXPECT_EQ(egnaText(), fore);
    }

    // Renamed, a set removed (after the question), rows changed: Cancel
    // leaves the settings and the document as they were.
    dialoger.logg.clear();
    dialoger.inmatningar = {QString("Gatan")};
    dialoger.svar = {Svar::Nej, Svar::Ja};
    iDialogen([&](QDialog& d) {
        auto* lista = barn<QListWidget>(d, "Lista_Riktvarden");
        lista->setCurrentRow(4);
        QTest::mouseClick(barn<QPushButton>(d, "Button_BytNamn"), Qt::LeftButton);
        EXPECT_EQ(lista->item(4)->text(), "Gatan");
        skriv(falt<QSpinBox>(d, "Grans_1"), "40");
        QTest::mouseClick(barn<QPushButton>(d, "Button_TaBort"), Qt::LeftButton);
        EXPECT_EQ(lista->count(), 5);  // "Nej"
        QTest::mouseClick(barn<QPushButton>(d, "Button_TaBort"), Qt::LeftButton);
        EXPECT_EQ(lista->count(), 4);
        QTest::keyClick(&d, Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(dialoger.typer(), QStringList({"Inmatning", "FragaJaNej", "FragaJaNej"}));
    EXPECT_EQ(dialoger.logg[1].text, QString::fromUtf8("Vill du ta bort riktvärdena Gatan?"));
    EXPECT_EQ(egnaText(), fore);
    EXPECT_EQ(dok().egnaRiktvarden(), std::vector<Riktvarden>{eget("Vägen", {{Plats::Fasad, Storhet::Ekv, 55}})});
}

TEST_F(RiktvardenFonsterTest, TheResultExportEndsWithTheVerdict) {
    beraknat();
    QApplication::clipboard()->setText("gammalt");
    QTest::mouseClick(hitta<QPushButton>("Button_ExportResultat"), Qt::LeftButton);
    const QString text = QApplication::clipboard()->text();
    // The levels as before, then the verdict's tab-separated lines.
    const QString nivaer = QString::fromStdString(ExportResultat(dok().korning()));
    EXPECT_TRUE(text.startsWith(nivaer));
    EXPECT_EQ(text.mid(nivaer.size()),
              QString::fromUtf8("\r\nBedömning mot riktvärden\tNya bostäder, trafikbullerförordningen (SFS 2015:216)\r\n"
                                "Riktvärde\tGräns (dBA)\tNivå 2,0 m\tBedömning 2,0 m\r\n"
                                "Ekv. vid fasad\t60\t63\töverskrids med 3 dB\r\n"
                                "Ekv. på uteplats\t50\t63\töverskrids med 13 dB\r\n"
                                "Max. på uteplats\t70\t90\töverskrids med 20 dB\r\n"));
}

TEST_F(RiktvardenFonsterTest, TheKeyboardComesBackToTheButtonAfterTheDialog) {
    beraknat();
    auto* knapp = hitta<QPushButton>("Button_Riktvarden");
    bool kord = false;
    nastaDialog([&](QDialog& d) {
        d.activateWindow();
        EXPECT_TRUE(QTest::qWaitFor([&] { return d.isActiveWindow(); }));
        QTest::keyClick(&d, Qt::Key_Escape);
    }, &kord);
    QTest::keyClick(fonster.get(), Qt::Key_V, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return kord; }, 2000));
    fonster->activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == knapp; }, 2000))
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
}
