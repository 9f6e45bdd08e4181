// The settings file "skenbrus.ini": country, segment length, last folder and
// the two trace switches.
#pragma once

#include <QMap>
#include <QSettings>
#include <QString>
#include <QVariant>
#include <memory>

namespace skenbrus {

class Installningar {
public:
    // fil: path of the settings file; the default lies in the user's
    // configuration folder. A file that is not a plain file (a pipe would
    // block the start) or is larger than 1 MiB is ignored: the settings
    // start from the defaults, live for this run only and the file is left
    // as it is; Varning() then says why.
    explicit Installningar(const QString& fil = StandardFil());
    ~Installningar();

    // Why the settings file was ignored; empty when it was not.
    QString Varning() const { return varning_; }

    static QString StandardFil();

    // Writes the defaults of the keys that are missing: "Segment" 1, "Land"
    // "Sverige", "Ekvivalent" and "Max" false. "CurrentDir" is not created.
    void SkapaSaknade();

    bool Finns(const QString& sektion, const QString& nyckel) const;
    int LasHeltal(const QString& sektion, const QString& nyckel, int standard) const;
    QString LasText(const QString& sektion, const QString& nyckel, const QString& standard) const;
    bool LasBoolesk(const QString& sektion, const QString& nyckel, bool standard) const;
    void SkrivHeltal(const QString& sektion, const QString& nyckel, int varde);
    void SkrivText(const QString& sektion, const QString& nyckel, const QString& varde);
    void SkrivBoolesk(const QString& sektion, const QString& nyckel, bool varde);
    void TaBortNyckel(const QString& sektion, const QString& nyckel);

    int Segment() const { return LasHeltal("Skenbrus", "Segment", 1); }
    QString Land() const { return LasText("Skenbrus", "Land", "Sverige"); }
    QString CurrentDir() const { return LasText("Skenbrus", "CurrentDir", QString()); }
    bool DebugEkv() const { return LasBoolesk("Debug", "Ekvivalent", false); }
    bool DebugMax() const { return LasBoolesk("Debug", "Max", false); }

    // "Norge" 0, "Sverige" 1, any other text 2 (Finland).
    static int LandKod(const QString& land);
    static QString LandNamn(int kod);

    QString Fil() const { return fil_; }

private:
    QVariant Varde(const QString& nyckel) const;
    void Satt(const QString& nyckel, const QVariant& varde);

    QString fil_;
    QString varning_;
    std::unique_ptr<QSettings> settings_;  // none when the file is ignored
    QMap<QString, QVariant> minne_;       // the settings of this run, then
};

}  // namespace skenbrus
