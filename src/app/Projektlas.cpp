#include "app/Projektlas.h"

#include <QFileInfo>
#include <QLockFile>

#include "app/Dokument.h"

namespace skenbrus {

namespace {

// A lock is held while its program runs, however long: never stale by age
// (only by a holder that no longer runs on this computer).
std::unique_ptr<QLockFile> nyttLas(const QString& fil) {
    auto las = std::make_unique<QLockFile>(LasfilFor(fil));
    las->setStaleLockTime(0);
    return las;
}

QString absolut(const QString& fil) { return fil.isEmpty() ? QString() : QFileInfo(fil).absoluteFilePath(); }

}  // namespace

QString LasfilFor(const QString& fil) {
    const QFileInfo info(fil);
    return info.absolutePath() + "/." + info.fileName() + ".lock";
}

std::optional<Lasinnehavare> LasInnehavare(const QString& fil) {
    auto las = nyttLas(fil);
    // A free or stale lock is taken (a stale one removed first) and given
    // back at once.
    if (las->tryLock(0)) return std::nullopt;
    if (las->error() != QLockFile::LockFailedError) return std::nullopt;
    qint64 pid = 0;
    QString dator;
    QString program;
    // A lock file that cannot be read names no holder to ask about.
    if (!las->getLockInfo(&pid, &dator, &program)) return std::nullopt;
    const QFileInfo info(LasfilFor(fil));
    Lasinnehavare h;
    h.anvandare = info.owner().isEmpty() ? QString::number(info.ownerId()) : info.owner();
    h.dator = dator;
    h.sedan = info.lastModified();
    return h;
}

QString UpptagetText(const Lasinnehavare& h) {
    return QString("Projektet är redan öppet i ett annat Skenbrus-fönster (%1, %2, sedan %3).")
        .arg(h.anvandare, h.dator, h.sedan.toLocalTime().toString("HH:mm"));
}

Projektlas::Projektlas(Dokument& dokument, QObject* parent) : QObject(parent), dokument_(dokument) {
    dokument_.fragaInnanOppning = [this](const QString& fil) { return fragaInnanOppning(fil); };
    connect(&dokument_, &Dokument::andrat, this, &Projektlas::folj);
    folj();
}

Projektlas::~Projektlas() { dokument_.fragaInnanOppning = nullptr; }

QString Projektlas::lastFil() const { return las_ ? foljd_ : QString(); }

bool Projektlas::fragaInnanOppning(const QString& fil) {
    // The project open here is no other window's.
    if (las_ && absolut(fil) == foljd_) return true;
    const std::optional<Lasinnehavare> h = LasInnehavare(fil);
    if (!h) return true;
    return dokument_.dialoger().FragaOppnaAnda(UpptagetText(*h)) == Dialogtjanst::Svar::Ja;
}

void Projektlas::folj() {
    const QString fil = absolut(dokument_.aktuellFil());
    if (fil == foljd_ && (las_ || !forsokIgen_)) return;
    if (fil != foljd_) {
        foljd_ = fil;
        las_.reset();
    }
    forsokIgen_ = false;
    if (fil.isEmpty()) return;
    // Held by another window (opened anyway): taken at a change made here
    // after that window let it go. In a folder where no lock can be made
    // the project stays open without one.
    auto las = nyttLas(fil);
    if (las->tryLock(0))
        las_ = std::move(las);
    else
        forsokIgen_ = las->error() == QLockFile::LockFailedError;
}

}  // namespace skenbrus
