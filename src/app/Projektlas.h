// The lock that tells the program's other windows that a project file is
// open here: a lock file beside the project (".NAME.lock") that holds the
// process id, the program and the computer; its owner is the user and its
// time the moment the project was opened. A lock left by a program that no
// longer runs is stale and is taken over without a word.
#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>

class QLockFile;

namespace skenbrus {

class Dokument;

// Who holds the lock of a project file.
struct Lasinnehavare {
    QString anvandare;
    QString dator;
    QDateTime sedan;
};

// The lock file of the project file fil, beside it.
QString LasfilFor(const QString& fil);

// The holder of fil's lock when a running program holds it (another
// process, or another lock of this one); nothing when the file is free,
// its lock is stale (it is then removed) or no lock can be made or read
// beside it.
std::optional<Lasinnehavare> LasInnehavare(const QString& fil);

// "Projektet är redan öppet i ett annat Skenbrus-fönster (användare, dator, sedan hh:mm)."
QString UpptagetText(const Lasinnehavare& h);

// Holds the lock of the document's current file: taken when a file becomes
// current (open, save as, the start-up argument, a recovered project),
// given up when another one does, on a new project and at the end. Before
// a file that another window holds is opened, the user is asked whether to
// open it anyway; a project opened anyway is locked here only once the
// other window has let it go.
class Projektlas : public QObject {
    Q_OBJECT
public:
    explicit Projektlas(Dokument& dokument, QObject* parent = nullptr);
    ~Projektlas() override;

    // The file whose lock is held here; empty when none is.
    QString lastFil() const;

private:
    bool fragaInnanOppning(const QString& fil);
    void folj();

    Dokument& dokument_;
    QString foljd_;  // the current file last seen
    bool forsokIgen_ = false;  // its lock is another window's: tried again at the next change
    std::unique_ptr<QLockFile> las_;
};

}  // namespace skenbrus
