#include "app/Urklipp.h"

namespace skenbrus {

QList<QStringList> DelaUrklipp(const QString& text) {
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (t.endsWith(QLatin1Char('\n'))) t.chop(1);
    if (t.trimmed().isEmpty()) return {};
    QList<QStringList> rader;
    for (const QString& rad : t.split(QLatin1Char('\n'))) rader << rad.split(QLatin1Char('\t'));
    return rader;
}

}  // namespace skenbrus
