/*
 * Keeps settings as "section/key" entries, either in an INI file through QSettings or, when that
 * file was refused, in a map that lasts as long as the object. The constructor chooses the store
 * once; reads then go through Varde and writes through Satt, while TaBortNyckel makes the same
 * choice itself. Numbers and booleans are stored as decimal text, which the typed readers parse,
 * falling back on the caller's default.
 */
#include "settings/Installningar.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include "core/Installningsfil.h"

namespace skenbrus {

namespace {
QString nyckelNamn(const QString& sektion, const QString& nyckel) {
    return sektion + "/" + nyckel;
}
}  // namespace

Installningar::Installningar(const QString& fil) : fil_(fil) {
    // Looked at without opening it (opening a pipe blocks until a writer
    // comes), by the same rule as the tool's reader.
    varning_ = QString::fromStdString(InstallningsfilHinder(QFile::encodeName(fil).toStdString()));
    // A null settings_ is what the other methods test to pick the map, so it must stay unset after
    // a warning.
    if (varning_.isEmpty()) settings_ = std::make_unique<QSettings>(fil, QSettings::IniFormat);
}

Installningar::~Installningar() = default;

QVariant Installningar::Varde(const QString& nyckel) const {
    if (settings_) return settings_->value(nyckel);
    return minne_.value(nyckel);
}

void Installningar::Satt(const QString& nyckel, const QVariant& varde) {
    if (!settings_) {
        minne_.insert(nyckel, varde);
        return;
    }
    settings_->setValue(nyckel, varde);
    // Writes the change to the file at once instead of leaving it to a later event loop pass or
    // the destructor.
    settings_->sync();
}

QString Installningar::StandardFil() {
    const QString mapp = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(mapp).filePath("Skenbrus/skenbrus.ini");
}

void Installningar::SkapaSaknade() {
    // Presence alone decides: a key that exists with unreadable text is left as it is.
    if (!Finns("Skenbrus", "Segment")) SkrivHeltal("Skenbrus", "Segment", 1);
    if (!Finns("Skenbrus", "Land")) SkrivText("Skenbrus", "Land", "Sverige");
    if (!Finns("Debug", "Ekvivalent")) SkrivBoolesk("Debug", "Ekvivalent", false);
    if (!Finns("Debug", "Max")) SkrivBoolesk("Debug", "Max", false);
}

bool Installningar::Finns(const QString& sektion, const QString& nyckel) const {
    return Varde(nyckelNamn(sektion, nyckel)).isValid();
}

int Installningar::LasHeltal(const QString& sektion, const QString& nyckel, int standard) const {
    const QVariant v = Varde(nyckelNamn(sektion, nyckel));
    if (!v.isValid()) return standard;
    bool ok = false;
    // The whole trimmed text must be an integer: " 12 " gives 12, while "12.5" or an empty entry
    // gives standard.
    const int tal = v.toString().trimmed().toInt(&ok);
    return ok ? tal : standard;
}

QString Installningar::LasText(const QString& sektion, const QString& nyckel,
                               const QString& standard) const {
    const QVariant v = Varde(nyckelNamn(sektion, nyckel));
    return v.isValid() ? v.toString() : standard;
}

bool Installningar::LasBoolesk(const QString& sektion, const QString& nyckel, bool standard) const {
    // Any non-zero number counts as true. The word "true" is no number, so it yields standard.
    return LasHeltal(sektion, nyckel, standard ? 1 : 0) != 0;
}

void Installningar::SkrivHeltal(const QString& sektion, const QString& nyckel, int varde) {
    Satt(nyckelNamn(sektion, nyckel), QString::number(varde));
}

void Installningar::SkrivText(const QString& sektion, const QString& nyckel, const QString& varde) {
    Satt(nyckelNamn(sektion, nyckel), varde);
}

void Installningar::TaBortNyckel(const QString& sektion, const QString& nyckel) {
    const QString namn = nyckelNamn(sektion, nyckel);
    if (!settings_) {
        minne_.remove(namn);
        return;
    }
    settings_->remove(namn);
    settings_->sync();
}

void Installningar::SkrivBoolesk(const QString& sektion, const QString& nyckel, bool varde) {
    SkrivHeltal(sektion, nyckel, varde ? 1 : 0);
}

int Installningar::LandKod(const QString& land) {
    if (land == "Norge") return 0;
    if (land == "Sverige") return 1;
    return 2;
}

// Unknown codes become "Finland", matching the 2 that LandKod gives for unknown names.
QString Installningar::LandNamn(int kod) {
    switch (kod) {
        case 0: return "Norge";
        case 1: return "Sverige";
        default: return "Finland";
    }
}

}  // namespace skenbrus
