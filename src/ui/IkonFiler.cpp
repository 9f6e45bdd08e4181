// Build step: writes the program's icon into the hicolor theme under the
// folder given, as hicolor/scalable/apps/skenbrus.svg and as
// hicolor/NxN/apps/skenbrus.png for the usual sizes.
#include <cstdio>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgGenerator>

#include "ui/Ikon.h"

// Returns 2 for a wrong argument count, 1 when a folder or file cannot be written, and 0 when all
// are done. A failure stops at once and leaves the files already written.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "Användning: skenbrus_ikoner MAPP\n");
        return 2;
    }
    const QString tema = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/hicolor/");
    const QString skalbar = tema + QStringLiteral("scalable/apps");
    if (!QDir().mkpath(skalbar)) return 1;

    QSvgGenerator svg;
    svg.setFileName(skalbar + QStringLiteral("/skenbrus.svg"));
    svg.setSize(QSize(64, 64));
    svg.setViewBox(QRect(0, 0, 64, 64));
    svg.setTitle(QStringLiteral("Skenbrus"));
    svg.setDescription(QStringLiteral("Skenbrus: buller från spårtrafik"));
    QPainter ritare(&svg);
    skenbrus::RitaIkon(ritare, QRectF(0, 0, 64, 64));
    // Ending the painter is what completes the SVG file. If the file could not be opened the
    // painter never became active, and end() returns false.
    if (!ritare.end()) return 1;

    for (const int storlek : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString mapp = tema + QStringLiteral("%1x%1/apps").arg(storlek);
        QImage bild(storlek, storlek, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels, so the area outside the tile has to be cleared
        // first.
        bild.fill(Qt::transparent);
        QPainter p(&bild);
        skenbrus::RitaIkon(p, QRectF(0, 0, storlek, storlek));
        p.end();
        if (!QDir().mkpath(mapp) || !bild.save(mapp + QStringLiteral("/skenbrus.png"))) return 1;
    }
    return 0;
}
