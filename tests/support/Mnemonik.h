// The keyboard mnemonics of a window: which Alt+letters more than one of its
// visible controls takes.
#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QMenuBar>
#include <QMultiMap>
#include <QStringList>
#include <QTabBar>
#include <QWidget>

namespace skenbrus::test {

// The Alt+letters that more than one visible control of window w takes,
// each with the texts that share it ("Alt+T: &TågInfo | &Tågdata").
inline QStringList mnemonikKrockar(QWidget* w) {
    QMultiMap<QString, QString> tagna;
    auto lagg = [&](const QString& text) {
        const QKeySequence m = QKeySequence::mnemonic(text);
        if (!m.isEmpty()) tagna.insert(m.toString().toUpper(), text);
    };
    for (QWidget* c : w->findChildren<QWidget*>()) {
        if (!c->isVisible() || c->window() != w) continue;
        if (auto* b = qobject_cast<QAbstractButton*>(c)) {
            lagg(b->text());
        } else if (auto* l = qobject_cast<QLabel*>(c); l && l->buddy()) {
            lagg(l->text());
        } else if (auto* g = qobject_cast<QGroupBox*>(c)) {
            lagg(g->title());
        } else if (auto* t = qobject_cast<QTabBar*>(c)) {
            for (int i = 0; i < t->count(); ++i)
                if (t->isTabVisible(i)) lagg(t->tabText(i));
        } else if (auto* m = qobject_cast<QMenuBar*>(c)) {
            for (QAction* a : m->actions())
                if (a->isVisible()) lagg(a->text());
        }
    }
    QStringList krockar;
    for (const QString& tangent : tagna.uniqueKeys())
        if (tagna.count(tangent) > 1) krockar << tangent + ": " + QStringList(tagna.values(tangent)).join(" | ");
    return krockar;
}

}  // namespace skenbrus::test
