// Recovery and the project lock in the window: the real boxes of their two
// questions (buttons, the answer of Enter, what Escape does), and the offer
// of the copies once the window is up.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "app/Aterstallning.h"
#include "app/Projektlas.h"
#include "support/Dialogstyrning.h"
#include "support/HuvudfonsterFixtur.h"
#include "ui/QtDialogtjanst.h"

using namespace skenbrus;
using namespace skenbrus::test;
using Svar = Dialogtjanst::Svar;

namespace {

QStringList knapptexter(QMessageBox& box) {
    QStringList t;
    for (QAbstractButton* b : box.buttons()) t << b->text();
    t.sort();
    return t;
}

QAbstractButton* knapp(QMessageBox& box, const QString& text) {
    for (QAbstractButton* b : box.buttons())
        if (b->text() == text) return b;
    ADD_FAILURE() << "no button " << text.toStdString();
    return nullptr;
}

}  // namespace

TEST(Aterstallningsfragor, ButtonsDefaultsAndEscape) {
    QWidget agare;
    agare.show();
    QtDialogtjanst riktiga(&agare);
    using Fraga = std::function<Svar(const QString&)>;
    const Fraga aterstall = [&](const QString& t) { return riktiga.FragaAterstall(t); };
    const Fraga oppna = [&](const QString& t) { return riktiga.FragaOppnaAnda(t); };
    const QStringList aterstallKnappar = {"&Nej", "&Återställ"};
    const QStringList oppnaKnappar = {"&Öppna ändå", "Avbryt"};
    struct Fall {
        const char* namn;
        Fraga fraga;
        QStringList knappar;
        std::function<void(QMessageBox&)> gor;
        Svar svar;
    } fall[] = {
        {"recovery, Enter", aterstall, aterstallKnappar,
         [](QMessageBox& b) { QTest::keyClick(&b, Qt::Key_Return); }, Svar::Ja},
        {"recovery, Nej", aterstall, aterstallKnappar, [](QMessageBox& b) { knapp(b, "&Nej")->click(); }, Svar::Nej},
        // Escape throws nothing away: the box stays until it is answered, and
        // one gone without an answer keeps the copy.
        {"recovery, Escape", aterstall, aterstallKnappar,
         [](QMessageBox& b) {
             QTest::keyClick(&b, Qt::Key_Escape);
             EXPECT_TRUE(b.isVisible());
             b.done(-1);
         },
         Svar::Avbryt},
        {"lock, Enter", oppna, oppnaKnappar, [](QMessageBox& b) { QTest::keyClick(&b, Qt::Key_Return); },
         Svar::Avbryt},
        {"lock, Öppna ändå", oppna, oppnaKnappar, [](QMessageBox& b) { knapp(b, "&Öppna ändå")->click(); },
         Svar::Ja},
        {"lock, Escape", oppna, oppnaKnappar, [](QMessageBox& b) { QTest::keyClick(&b, Qt::Key_Escape); },
         Svar::Avbryt},
    };
    for (const Fall& f : fall) {
        SCOPED_TRACE(f.namn);
        QStringList knappar;
        QString text;
        nastaDialog([&](QDialog& d) {
            auto* box = qobject_cast<QMessageBox*>(&d);
            ASSERT_NE(box, nullptr);
            knappar = knapptexter(*box);
            text = box->text();
            f.gor(*box);
        });
        EXPECT_EQ(f.fraga("Frågan?"), f.svar);
        EXPECT_EQ(knappar, f.knappar);
        EXPECT_EQ(text, "Frågan?");
    }
}

namespace {

class AterstallningFonster : public ::testing::Test, public HuvudfonsterFixtur {
protected:
    void SetUp() override { dok().Starta(); }
    void TearDown() override { stangFonster(); }
};

}  // namespace

// The window wired as the program wires it: the copy left by a crash is
// offered once, after the project named on the command line was read (and
// locked), and restoring it takes that project's place.
TEST_F(AterstallningFonster, CopyOfferedOnceAfterTheStartUpArgument) {
    ProjektRec p = std::as_const(dok()).projekt();
    p.TagLangd[1] = 1234;
    const QString argument = QFileInfo(skriv("a.skv", p)).absoluteFilePath();
    p.TagLangd[1] = 4321;
    const QString tillstand = sokvag("tillstand");
    Kopiainfo info = Aterstallning::DennaProcess();
    info.pid = 1 << 30;  // no such process
    QDir().mkpath(tillstand);
    const QString kopia = tillstand + "/77-1.skv";
    ASSERT_TRUE(Aterstallning::SkrivKopia(kopia, p, info, nullptr));

    Projektlas las(dok());
    Aterstallning aterstallning(dok(), tillstand, 10);
    skapaFonster();
    QString lastVidFragan;
    QObject::connect(fonster.get(), &Huvudfonster::startklar, [&] {
        lastVidFragan = las.lastFil();
        aterstallning.Erbjud();
    });
    dialoger.svar = {Svar::Ja};
    visaFonster(argument);
    ASSERT_FALSE(HasFatalFailure());
    QTRY_COMPARE(dialoger.typer(), QStringList{"FragaAterstall"});
    EXPECT_EQ(lastVidFragan, argument);
    // The unnamed project restored in the argument's place, which had no changes.
    EXPECT_EQ(std::as_const(dok()).projekt().TagLangd[1], 4321);
    EXPECT_TRUE(dok().aktuellFil().isEmpty());
    EXPECT_TRUE(dok().dataAndrad());
    EXPECT_TRUE(las.lastFil().isEmpty());
    EXPECT_FALSE(QFile::exists(kopia));
    EXPECT_TRUE(fonster->isWindowModified());

    // Shown again: nothing more is asked.
    fonster->hide();
    fonster->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fonster.get()));
    QTest::qWait(20);
    EXPECT_EQ(dialoger.typer(), QStringList{"FragaAterstall"});
}
