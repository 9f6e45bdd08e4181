// The main window over a test document: shown and waited for until it is on
// the screen, its two tables found with a model tester on each, and closed
// at the end without the save question, whatever the test left.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QTest>
#include <memory>

#include "support/DokumentFixtur.h"
#include "ui/DelstrackTabell.h"
#include "ui/Huvudfonster.h"
#include "ui/TagTabell.h"

namespace skenbrus::test {

struct HuvudfonsterFixtur : DokumentFixtur {
    std::unique_ptr<Huvudfonster> fonster;
    TagTabell* tagTabell = nullptr;
    DelstrackTabell* delTabell = nullptr;
    std::unique_ptr<QAbstractItemModelTester> tagTester;
    std::unique_ptr<QAbstractItemModelTester> delTester;

    // The window, not shown yet.
    void skapaFonster() { fonster = std::make_unique<Huvudfonster>(dok(), dialoger); }

    // Shows the window (reading argument at its first activation), waits
    // until it is exposed (and active, with aktivera) and the first
    // activation has run, and finds the tables. Check HasFatalFailure().
    void visaFonster(const QString& argument = {}, bool aktivera = false) {
        if (!fonster) skapaFonster();
        fonster->SattArgument(argument);
        fonster->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fonster.get()));
        if (aktivera) {
            fonster->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(fonster.get()));
        }
        QTest::qWait(10);  // the first activation runs from the event loop
        tagTabell = fonster->findChild<TagTabell*>("OvcTable_TagTyp");
        delTabell = fonster->findChild<DelstrackTabell*>("OvcTable_DelStrackor");
        ASSERT_NE(tagTabell, nullptr);
        ASSERT_NE(delTabell, nullptr);
        using Lage = QAbstractItemModelTester::FailureReportingMode;
        tagTester = std::make_unique<QAbstractItemModelTester>(tagTabell->model(), Lage::Fatal);
        delTester = std::make_unique<QAbstractItemModelTester>(delTabell->model(), Lage::Fatal);
    }

    // Closes the window; unsaved changes are thrown away without a question.
    void stangFonster() {
        if (!fonster) return;
        if (dok().dataAndrad()) dialoger.svar = {Dialogtjanst::Svar::Nej};
        fonster->close();
        tagTester.reset();
        delTester.reset();
        fonster.reset();
        tagTabell = nullptr;
        delTabell = nullptr;
    }

    template <class T>
    T* hitta(const char* namn) {
        T* w = fonster->findChild<T*>(namn);
        EXPECT_NE(w, nullptr) << namn;
        return w;
    }
};

}  // namespace skenbrus::test
