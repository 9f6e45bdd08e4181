#include "app/Aterstallning.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSysInfo>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

#include "app/Dokument.h"

namespace skenbrus {

namespace {

// The line between the record and the copy's description.
const QByteArray Markering = QByteArrayLiteral("SKENBRUS-ATERSTALLNING 1\n");
// A description is a few hundred bytes; anything much longer is no copy.
// The description holds a study's whole text.
constexpr qint64 MaxBeskrivning = 64 * 1024 * 1024 + 64 * 1024;

// The copies this program writes: "PID-N.skv" (N counts the documents of
// one process). Nothing else in the folder is read or removed.
const QRegularExpression KopiaNamn(QStringLiteral("^([0-9]{1,10})-[0-9]{1,6}\\.skv$"));
// A copy half written when its program ended (the atomic write's own file).
const QRegularExpression HalvKopia(QStringLiteral("^([0-9]{1,10})-[0-9]{1,6}\\.skv\\.[A-Za-z0-9]{6}$"));

std::filesystem::path sokvag(const QString& fil) {
    return std::filesystem::path(QFile::encodeName(fil).toStdString());
}

// Process pid as /proc/PID/stat shows it: its state letter (field 3) and its
// start time in clock ticks since the computer started (field 22); empty
// when it cannot be read.
struct Processtat {
    QByteArray tillstand;
    QByteArray start;
};
Processtat lasProcess(qint64 pid) {
    QFile stat(QString("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return {};
    const QByteArray rad = stat.readAll();
    // The program name in parentheses may hold blanks: count after it.
    const qsizetype slut = rad.lastIndexOf(')');
    if (slut < 0) return {};
    const QList<QByteArray> falt = rad.mid(slut + 1).simplified().split(' ');
    if (falt.size() <= 19) return {};
    return {falt[0], falt[19]};
}

QByteArray processStart(qint64 pid) { return lasProcess(pid).start; }

// Whether a process pid runs (a process that ended but that its parent has
// not yet waited for does not).
bool processFinns(qint64 pid) {
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max()) return false;
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) return false;
    const QByteArray tillstand = lasProcess(pid).tillstand;
    return tillstand != "Z" && tillstand != "X";
}

// Creates the folder and any missing folder above it, each readable by the
// user only; the folder itself is made private also when it existed.
bool skapaMapp(const QString& mapp) {
    const QString ren = QDir::cleanPath(QDir(mapp).absolutePath());
    QString del;
    for (const QString& namn : ren.split('/', Qt::SkipEmptyParts)) {
        del += '/' + namn;
        const QByteArray d = QFile::encodeName(del);
        if (::mkdir(d.constData(), 0700) != 0 && errno != EEXIST) return false;
    }
    return ::chmod(QFile::encodeName(ren).constData(), 0700) == 0 && QFileInfo(ren).isDir();
}

QString avtryckTal(std::uint64_t v) { return QString::number(v); }

QJsonObject tillJson(const Kopiainfo& info) {
    QJsonObject o;
    o["fil"] = info.fil;
    o["tid"] = static_cast<double>(info.tid.toMSecsSinceEpoch());
    o["pid"] = static_cast<double>(info.pid);
    o["processstart"] = QString::fromLatin1(info.processStart);
    o["dator"] = info.dator;
    o["maskin"] = QString::fromLatin1(info.maskin);
    o["uppstart"] = QString::fromLatin1(info.uppstart);
    if (!info.utredning.isEmpty()) o["utredning"] = QString::fromUtf8(info.utredning);
    if (info.avtryck) {
        // As texts: 64-bit values do not fit a JSON number.
        QJsonObject a;
        a["storlek"] = avtryckTal(info.avtryck->storlek);
        a["andrad"] = QString::number(info.avtryck->andrad);
        a["kontroll"] = avtryckTal(info.avtryck->kontroll);
        o["avtryck"] = a;
    }
    return o;
}

// The whole record, as the copy's first 4212 bytes.
QByteArray postBytes(const ProjektRec& p) {
    return QByteArray(reinterpret_cast<const char*>(&p), sizeof p);
}

QString tidText(const QDateTime& tid) { return tid.toLocalTime().toString("yyyy-MM-dd HH:mm"); }

}  // namespace

QString Aterstallning::StandardMapp() {
    QString bas = qEnvironmentVariable("XDG_STATE_HOME");
    // A relative setting is no setting (the desktop's rule).
    if (bas.isEmpty() || !QDir::isAbsolutePath(bas)) bas = QDir::homePath() + "/.local/state";
    return QDir::cleanPath(bas + "/skenbrus");
}

Aterstallning::Aterstallning(Dokument& dokument, const QString& mapp, int intervall, QObject* parent)
    : QObject(parent), dokument_(dokument), mapp_(QDir::cleanPath(mapp)) {
    static std::atomic<int> nummer{0};
    kopia_ = QString("%1/%2-%3.skv").arg(mapp_).arg(QCoreApplication::applicationPid()).arg(++nummer);
    timer_.setSingleShot(true);
    timer_.setInterval(intervall);
    connect(&timer_, &QTimer::timeout, this, &Aterstallning::skriv);
    connect(&dokument_, &Dokument::andrat, this, &Aterstallning::andrat);
    andrat();
}

Aterstallning::~Aterstallning() {
    timer_.stop();
    taBort();
}

void Aterstallning::andrat() {
    if (!dokument_.dataAndrad()) {
        timer_.stop();
        taBort();
        return;
    }
    // Not restarted by later changes: a copy follows within the interval of
    // the first change it lacks, however long the typing goes on.
    if (!timer_.isActive()) timer_.start();
}

void Aterstallning::skriv() {
    if (!dokument_.dataAndrad()) {
        taBort();
        return;
    }
    const ProjektRec& p = std::as_const(dokument_).projekt();
    Kopiainfo info = DennaProcess();
    info.fil = dokument_.aktuellFil();
    info.avtryck = dokument_.avtryck();
    // A study is kept whole, beyond what its first point's record holds.
    if (dokument_.arUtredning()) info.utredning = QByteArray::fromStdString(UtredningText(dokument_.utredning()));
    QByteArray innehall = postBytes(p) + info.utredning;
    innehall += QFile::encodeName(info.fil);
    if (info.avtryck)
        innehall += QByteArray::number(static_cast<qulonglong>(info.avtryck->storlek)) + ' ' +
                    QByteArray::number(static_cast<qlonglong>(info.avtryck->andrad)) + ' ' +
                    QByteArray::number(static_cast<qulonglong>(info.avtryck->kontroll));
    if (innehall == skrivet_) return;
    info.tid = QDateTime::currentDateTime();
    QString fel;
    if (!skapaMapp(mapp_)) {
        fel = "Kan inte skapa mappen " + QDir::toNativeSeparators(mapp_) + ": " + QString::fromLocal8Bit(std::strerror(errno));
    } else if (SkrivKopia(kopia_, p, info, &fel)) {
        skrivet_ = innehall;
        return;
    }
    // The program goes on without its copy; the reason is told once.
    if (!varnat_) qWarning("%s", qPrintable(fel));
    varnat_ = true;
}

void Aterstallning::taBort() {
    if (skrivet_.isEmpty()) return;
    QFile::remove(kopia_);
    skrivet_.clear();
}

Kopiainfo Aterstallning::DennaProcess() {
    Kopiainfo info;
    info.pid = QCoreApplication::applicationPid();
    info.processStart = processStart(info.pid);
    info.dator = QSysInfo::machineHostName();
    info.maskin = QSysInfo::machineUniqueId();
    info.uppstart = QSysInfo::bootUniqueId();
    info.tid = QDateTime::currentDateTime();
    return info;
}

bool Aterstallning::SkrivKopia(const QString& fil, const ProjektRec& projekt, const Kopiainfo& info, QString* fel) {
    // Written beside the copy and renamed over it: a copy is whole or absent.
    QSaveFile ut(fil);
    ut.setDirectWriteFallback(false);
    if (ut.open(QIODevice::WriteOnly)) {
        ut.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        ut.write(postBytes(projekt));
        ut.write(Markering);
        ut.write(QJsonDocument(tillJson(info)).toJson(QJsonDocument::Compact));
        ut.write("\n");
        if (ut.commit()) return true;
    }
    if (fel) *fel = "Kan inte skriva återställningskopian " + QDir::toNativeSeparators(fil) + ": " + ut.errorString();
    return false;
}

std::optional<Kopiainfo> Aterstallning::LasKopiainfo(const QString& fil) {
    QFile in(fil);
    if (!in.open(QIODevice::ReadOnly) || in.size() <= qint64(sizeof(ProjektRec)) ||
        in.size() > qint64(sizeof(ProjektRec)) + MaxBeskrivning || !in.seek(sizeof(ProjektRec)))
        return std::nullopt;
    const QByteArray rest = in.readAll();
    if (!rest.startsWith(Markering)) return std::nullopt;
    QJsonParseError fel{};
    const QJsonDocument doc = QJsonDocument::fromJson(rest.mid(Markering.size()), &fel);
    if (fel.error != QJsonParseError::NoError || !doc.isObject()) return std::nullopt;
    const QJsonObject o = doc.object();
    if (!o["fil"].isString() || !o["tid"].isDouble() || !o["pid"].isDouble()) return std::nullopt;
    Kopiainfo info;
    info.fil = o["fil"].toString();
    info.tid = QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(o["tid"].toDouble()));
    info.pid = static_cast<qint64>(o["pid"].toDouble());
    info.processStart = o["processstart"].toString().toLatin1();
    info.dator = o["dator"].toString();
    info.maskin = o["maskin"].toString().toLatin1();
    info.uppstart = o["uppstart"].toString().toLatin1();
    info.utredning = o["utredning"].toString().toUtf8();
    if (o["avtryck"].isObject()) {
        const QJsonObject a = o["avtryck"].toObject();
        bool ok1 = false, ok2 = false, ok3 = false;
        FilAvtryck avtryck;
        avtryck.storlek = a["storlek"].toString().toULongLong(&ok1);
        avtryck.andrad = a["andrad"].toString().toLongLong(&ok2);
        avtryck.kontroll = a["kontroll"].toString().toULongLong(&ok3);
        if (!ok1 || !ok2 || !ok3) return std::nullopt;
        info.avtryck = avtryck;
    }
    // A named copy stands for a file given by its full path, nothing else.
    if (!info.fil.isEmpty() && !QDir::isAbsolutePath(info.fil)) return std::nullopt;
    return info;
}

bool Aterstallning::Upptagen(const Kopiainfo& info) {
    const QByteArray maskin = QSysInfo::machineUniqueId();
    const bool sammaDator = !info.maskin.isEmpty() && !maskin.isEmpty() ? info.maskin == maskin
                                                                         : info.dator == QSysInfo::machineHostName();
    if (!sammaDator) return true;
    // Written before the computer last started: that program is gone.
    if (!info.uppstart.isEmpty() && info.uppstart != QSysInfo::bootUniqueId()) return false;
    if (!processFinns(info.pid)) return false;
    // The id now names another process.
    const QByteArray start = processStart(info.pid);
    if (!start.isEmpty() && !info.processStart.isEmpty() && start != info.processStart) return false;
    return true;
}

void Aterstallning::Erbjud() {
    struct Fynd {
        QString kopia;
        std::optional<Kopiainfo> info;
    };
    std::vector<Fynd> fynd;
    const QFileInfoList filer = QDir(mapp_).entryInfoList({"*.skv"}, QDir::Files | QDir::Hidden, QDir::Name);
    for (const QFileInfo& f : QDir(mapp_).entryInfoList(QDir::Files | QDir::Hidden)) {
        const QRegularExpressionMatch m = HalvKopia.match(f.fileName());
        if (m.hasMatch() && !f.isSymLink() && !processFinns(m.captured(1).toLongLong()))
            QFile::remove(f.absoluteFilePath());
    }
    for (const QFileInfo& f : filer) {
        const QRegularExpressionMatch m = KopiaNamn.match(f.fileName());
        if (!m.hasMatch() || f.isSymLink() || f.absoluteFilePath() == QFileInfo(kopia_).absoluteFilePath()) continue;
        Fynd fy{f.absoluteFilePath(), LasKopiainfo(f.absoluteFilePath())};
        if (fy.info) {
            if (Upptagen(*fy.info)) continue;
        } else {
            // A copy whose description is damaged: judged by the process id
            // in its name, left alone while such a process runs.
            if (processFinns(m.captured(1).toLongLong())) continue;
        }
        fynd.push_back(std::move(fy));
    }
    // Oldest first; a copy without a description (and so without a time) before all.
    const auto tid = [](const Fynd& f) {
        return f.info ? f.info->tid.toMSecsSinceEpoch() : std::numeric_limits<qint64>::min();
    };
    std::stable_sort(fynd.begin(), fynd.end(), [&](const Fynd& a, const Fynd& b) { return tid(a) < tid(b); });

    Dialogtjanst& dialoger = dokument_.dialoger();
    for (const Fynd& f : fynd) {
        const QString projekt = !f.info ? QString()
                                : f.info->fil.isEmpty() ? QStringLiteral("ett osparat projekt")
                                                        : QDir::toNativeSeparators(f.info->fil);
        // The record is read as a project file is: a copy that the reader
        // refuses is refused here, before anything is asked.
        ProjektRec prov{};
        StartVarden(prov, "");
        const LasResultat las = LasProjekt(sokvag(f.kopia), prov);
        if (las.status == LasResultat::Status::IoFel) {
            dialoger.Fel(QString::fromStdString(las.meddelande));
            continue;
        }
        if (!f.info || las.status != LasResultat::Status::Ok) {
            dialoger.Varning(f.info ? "Återställningskopian av " + projekt + " från " + tidText(f.info->tid) +
                                          " är ingen giltig skenbrusfil och tas bort."
                                    : "Återställningskopian " + QDir::toNativeSeparators(f.kopia) +
                                          " är ingen giltig skenbrusfil och tas bort.");
            QFile::remove(f.kopia);
            continue;
        }
        const QString fraga = "Skenbrus avslutades oväntat. Vill du återställa ändringarna i " + projekt + " från " +
                              tidText(f.info->tid) + "?";
        switch (dialoger.FragaAterstall(fraga)) {
            case Dialogtjanst::Svar::Ja:
                // Not opened (the save question of the project open here
                // was cancelled, or the file is open elsewhere): the copy
                // stays for the next start.
                if (!dokument_.OppnaAterstallning(f.kopia, f.info->fil, f.info->avtryck)) break;
                // This program's own copy takes over before the old one goes
                // (which stays when no copy can be written here).
                timer_.stop();
                skriv();
                if (!skrivet_.isEmpty()) QFile::remove(f.kopia);
                break;
            case Dialogtjanst::Svar::Nej: QFile::remove(f.kopia); break;
            default: break;
        }
    }
}

}  // namespace skenbrus
