/*
 * Builds a help topic's address from folder and number; 110 ends it in "/H00110.htm".
 */
#include "settings/Hjalp.h"

#include <QDir>

namespace skenbrus {

QString HjalpAdress(const QString& programMapp, int kontext) {
    const QString fil = QDir(programMapp).absoluteFilePath(HjalpFilNamn);
    return QString::asprintf("%s::/H%5.5d.htm", fil.toUtf8().constData(), kontext);
}

}  // namespace skenbrus
