// A message service for tests: answers questions and file dialogs from
// queues set by the test and records everything it was asked, in order.
#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "app/Dialogtjanst.h"

namespace skenbrus::test {

class TestDialogtjanst : public Dialogtjanst {
public:
    struct Post {
        QString typ;   // "Fraga", "FragaJaNej", "Varning", "Meddelande", "Fel", "AvbrytForsok", "Pip",
                       // "OppnaProjekt", "SparaProjekt", "SparaPdf", "Inmatning", "FragaAterstall",
                       // "FragaOppnaAnda"
        QString text;  // the message, or the start folder of a file dialog
        bool operator==(const Post&) const = default;
    };

    std::deque<Svar> svar;        // answers to Fraga, FragaJaNej, AvbrytForsok, FragaAterstall and
                                  // FragaOppnaAnda; an unexpected question fails the test
    std::deque<QString> filer;    // answers to the file dialogs ("" cancels)
    std::deque<std::optional<QString>> inmatningar;
    std::vector<Post> logg;

    Svar Fraga(const QString& text) override { return nasta("Fraga", text); }
    Svar FragaJaNej(const QString& text) override { return nasta("FragaJaNej", text); }
    void Varning(const QString& text) override { logg.push_back({"Varning", text}); }
    void Meddelande(const QString& text) override { logg.push_back({"Meddelande", text}); }
    void Fel(const QString& text) override { logg.push_back({"Fel", text}); }
    Svar AvbrytForsok(const QString& text) override { return nasta("AvbrytForsok", text); }
    Svar FragaAterstall(const QString& text) override { return nasta("FragaAterstall", text); }
    Svar FragaOppnaAnda(const QString& text) override { return nasta("FragaOppnaAnda", text); }
    void Pip() override { logg.push_back({"Pip", {}}); }
    QString OppnaProjekt(const QString& startMapp) override {
        return nastaFil("OppnaProjekt", startMapp);
    }
    QString SparaProjekt(const QString& startMapp, const QString& forslag, Filtyper typer) override {
        sparaForslag = forslag;
        sparaTyper = typer;
        return nastaFil("SparaProjekt", startMapp);
    }
    QString sparaForslag;                       // the name the last save dialog proposed
    Filtyper sparaTyper = Filtyper::Projekt;   // and the types it offered
    QString SparaPdf(const QString& startMapp, const QString&) override { return nastaFil("SparaPdf", startMapp); }
    std::optional<QString> Inmatning(const QString&, const QString& text,
                                     const QString&) override {
        logg.push_back({"Inmatning", text});
        if (inmatningar.empty()) {
            ADD_FAILURE() << "unexpected input box: " << text.toStdString();
            return std::nullopt;
        }
        auto v = inmatningar.front();
        inmatningar.pop_front();
        return v;
    }

    // The types asked, in order, for short comparisons.
    QStringList typer() const {
        QStringList t;
        for (const auto& p : logg) t << p.typ;
        return t;
    }
    bool fragat(const QString& text) const {
        for (const auto& p : logg)
            if (p.text == text) return true;
        return false;
    }

private:
    Svar nasta(const char* typ, const QString& text) {
        logg.push_back({typ, text});
        if (svar.empty()) {
            ADD_FAILURE() << "unanswered " << typ << ": " << text.toStdString();
            return Svar::Avbryt;
        }
        const Svar s = svar.front();
        svar.pop_front();
        return s;
    }
    QString nastaFil(const char* typ, const QString& mapp) {
        logg.push_back({typ, mapp});
        if (filer.empty()) {
            ADD_FAILURE() << "unanswered " << typ;
            return {};
        }
        const QString f = filer.front();
        filer.pop_front();
        return f;
    }
};

}  // namespace skenbrus::test
