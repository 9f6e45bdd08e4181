// Recovery after a crash. While the project holds unsaved changes, a copy
// of it is kept in the user's state folder: written (atomically) a moment
// after a change, removed when the project is saved, has no changes any
// more or the program ends normally. A copy is the 4212 bytes of the record
// followed by what is needed to offer it: the project file it stands for,
// when it was written and which process on which computer wrote it. At the
// next start the copies left by programs that no longer run are offered one
// by one.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimer>
#include <optional>

#include "core/Projektfil.h"
#include "core/ProjektRec.h"
#include "core/Utredning.h"

namespace skenbrus {

class Dokument;

// What a recovery copy says about itself.
struct Kopiainfo {
    QString fil;                        // the project file; empty for an unnamed project
    std::optional<FilAvtryck> avtryck;  // the file as the writer had read or saved it
    QDateTime tid;                      // when the copy was written
    qint64 pid = 0;                     // the process that wrote it,
    QByteArray processStart;            // its start time (a reused id has another),
    QString dator;                      // its computer's name,
    QByteArray maskin;                  // that computer's id
    QByteArray uppstart;                // and the id of the computer's run since it started
    QByteArray utredning;               // a study's text (UTF-8); empty for a project
};

class Aterstallning : public QObject {
    Q_OBJECT
public:
    // The state folder: $XDG_STATE_HOME/skenbrus, by default
    // ~/.local/state/skenbrus.
    static QString StandardMapp();

    // Keeps the copy of dokument's project in mapp, written intervall ms
    // after the first change that is not in it yet.
    explicit Aterstallning(Dokument& dokument, const QString& mapp = StandardMapp(), int intervall = 2000,
                           QObject* parent = nullptr);
    // The normal end: the copy goes.
    ~Aterstallning() override;

    // This program's copy (present only while there are unsaved changes).
    const QString& kopia() const { return kopia_; }

    // Offers the copies left in the folder by programs that no longer run,
    // oldest first: "Återställ" opens one as its project with the changes
    // unsaved, "Nej" removes it. A damaged copy is refused and removed.
    void Erbjud();

    // ---- The parts, for the tests ----
    // This process as a copy names its writer.
    static Kopiainfo DennaProcess();
    // Writes a copy of projekt described by info to fil, atomically; false
    // with fel set when it could not be written.
    static bool SkrivKopia(const QString& fil, const ProjektRec& projekt, const Kopiainfo& info, QString* fel);
    // What the copy fil says about itself; nothing when it is no copy or
    // its description is damaged.
    static std::optional<Kopiainfo> LasKopiainfo(const QString& fil);
    // Whether the writer of a copy may still be running: a process of this
    // computer's current run with the same id and start time, or a program
    // on another computer (which cannot be told from here).
    static bool Upptagen(const Kopiainfo& info);

private:
    void andrat();
    void skriv();
    void taBort();

    Dokument& dokument_;
    QString mapp_;
    QString kopia_;
    QTimer timer_;
    // What the copy on disk holds (record and file), to skip writing it again.
    QByteArray skrivet_;
    bool varnat_ = false;
};

}  // namespace skenbrus
