// The real boxes of the two questions of recovery and of the project lock:
// their buttons, the default answer of Enter, and what Escape does.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "support/Dialogstyrning.h"
#include "ui/QtDialogtjanst.h"

using namespace skenbrus;
using namespace skenbrus::test;
using Svar = Dialogtjanst::Svar;

namespace {

// Puts each question to a real QtDialogtjanst and lets a prepared action answer the box while the
// call is blocked in it. A table pairs every action with the expected buttons and the expected
// answer. Button texts are sorted before comparison, since a message box orders its buttons by
// platform style.
QStringList knapptexter(QMessageBox& box) {
    QStringList t;
    for (QAbstractButton* b : box.buttons()) t << b->text();
    t.sort();
    return t;
}

// The text must match exactly, with the ampersand that marks the shortcut key. A missing button is
// recorded as a failure and gives nullptr.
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
    // Written in sorted order, as knapptexter returns them: the ampersand sorts before letters.
    const QStringList oppnaKnappar = {"&Öppna ändå", "Avbryt"};
    struct Fall {
        const char* namn;
        Fraga fraga;
        QStringList knappar;
        // Must end with the box closed, or the question never returns.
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
             // Closes the box without any button having been clicked, which must come back as
             // Avbryt and not as Nej.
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
        // Set up before the question is asked, because f.fraga below doesn't return until the box
        // is closed. Buttons and text are copied out before the action runs, while the box is
        // still open, and compared afterwards.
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
