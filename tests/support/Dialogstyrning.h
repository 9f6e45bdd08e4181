// Driving windows and modal dialogs from a test: finding a control by name,
// acting on the dialog that opens next, typing into a field.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QString>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace skenbrus::test {

// The child of w with the object name namen; a failure when there is none.
template <class T = QWidget>
T* barn(QWidget& w, const char* namn) {
    T* b = w.findChild<T*>(QString::fromLatin1(namn));
    EXPECT_NE(b, nullptr) << namn;
    return b;
}

// Acts on the modal dialog that opens next, once it is on the screen (looked
// for during one second); a dialog left open afterwards is a failure and is
// closed by force, so that the test cannot hang. A dialog opened from another
// modal window is looked for above that one (fran). kord, when given, is set
// once the dialog was found.
inline void nastaDialog(const std::function<void(QDialog&)>& gor, bool* kord = nullptr,
                        QWidget* fran = nullptr, int forsok = 200) {
    QTimer::singleShot(forsok == 200 ? 0 : 5, [gor, kord, fran, forsok] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (d == fran) d = nullptr;
        if (!d) {
            if (forsok > 0) {
                nastaDialog(gor, kord, fran, forsok - 1);
                return;
            }
            ADD_FAILURE() << "no dialog opened";
            return;
        }
        if (kord) *kord = true;
        gor(*d);
        if (d->isVisible()) {
            ADD_FAILURE() << "the dialog is still open: " << d->windowTitle().toStdString();
            d->done(-1);
        }
    });
}

// Runs atgard on the modal window that the next step opens, as soon as the
// event loop runs.
inline void medModal(std::function<void(QWidget*)> atgard) {
    QTimer::singleShot(0, [atgard] {
        QWidget* w = QApplication::activeModalWidget();
        ASSERT_NE(w, nullptr);
        atgard(w);
    });
}

// Replaces the text of field f by typing.
inline void skrivIn(QLineEdit* f, const QString& text) {
    f->setFocus();
    f->selectAll();
    QTest::keyClicks(f, text);
}

}  // namespace skenbrus::test
