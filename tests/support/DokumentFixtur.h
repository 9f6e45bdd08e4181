// A document over a settings file in a temporary folder and a scripted
// message service, for the tests of the document and the windows.
#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <memory>

#include "app/Dokument.h"
#include "settings/Installningar.h"
#include "core/Projektfil.h"
#include "support/TempMapp.h"
#include "support/TestDialogtjanst.h"

namespace skenbrus::test {

struct DokumentFixtur {
    TempMapp mapp;
    QString iniFil = QString::fromStdString((mapp / "skenbrus.ini").string());
    std::unique_ptr<Installningar> installningar = std::make_unique<Installningar>(iniFil);
    TestDialogtjanst dialoger;
    std::unique_ptr<Dokument> dokument = std::make_unique<Dokument>(dialoger, *installningar);

    Dokument& dok() { return *dokument; }
    // The document's record itself, for setting up a test.
    ProjektRec& p() { return post(*dokument); }
    static ProjektRec& post(Dokument& d) {
        d.vyAndrad_ = true;
        return d.projekt_;
    }

    QString sokvag(const std::string& namn) const { return QString::fromStdString((mapp / namn).string()); }

    // An example project copied into the temporary folder.
    QString exempel(const std::string& namn) {
        const QString mal = sokvag(namn);
        QFile::remove(mal);
        QFile::copy(QString(SKENBRUS_EXAMPLES) + "/" + QString::fromStdString(namn), mal);
        QFile(mal).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        return mal;
    }

    // A project file holding p.
    QString skriv(const std::string& namn, const ProjektRec& p) {
        const auto r = SkrivProjekt(mapp / namn, p);
        EXPECT_TRUE(r.ok) << r.meddelande;
        return sokvag(namn);
    }
};

}  // namespace skenbrus::test
