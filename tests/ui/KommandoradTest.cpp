// The desktop program's command line: what it opens, prints and refuses, read
// before the application object exists. The icon painted for the window.
#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStringList>

#include "ui/Ikon.h"
#include "ui/Kommandorad.h"
#include "app/Version.h"

namespace skenbrus {
namespace {

using Atgard = Kommandorad::Atgard;

TEST(KommandoradTest, OpensTheFirstFileAndLetsQtOptionsThrough) {
    struct Fall {
        QStringList argument;
        QString fil;
    };
    // The -platform case shows that an option taking a separate value swallows the next argument:
    // "offscreen" must not become the file, so "a.skv" does. After "--" option reading stops,
    // which is why "--version.skv" counts as a file name. With two files the first one wins.
    const std::vector<Fall> fall{
        {{}, {}},
        {{"projekt.skv"}, "projekt.skv"},
        {{"/tmp/mapp med mellanslag/Ö.skv"}, "/tmp/mapp med mellanslag/Ö.skv"},
        {{"a.skv", "b.skv"}, "a.skv"},
        {{"-platform", "offscreen", "a.skv"}, "a.skv"},
        {{"-style=fusion", "-reverse", "a.skv"}, "a.skv"},
        {{"--", "--version.skv"}, "--version.skv"},
    };
    for (const Fall& f : fall) {
        SCOPED_TRACE(f.argument.join(' ').toStdString());
        // The program's own name goes in front, as in argv, so the parser sees each case's
        // arguments from index 1.
        const Kommandorad k = TolkaKommandorad(QStringList{"skenbrus"} + f.argument);
        EXPECT_EQ(k.atgard, Atgard::Starta);
        EXPECT_EQ(k.fil, f.fil);
    }
}

TEST(KommandoradTest, HelpAndVersionAreTextsThatEndTheProgram) {
    struct Fall {
        QStringList argument;
        Atgard atgard;
        QString borjan;
    };
    const QString version = QStringLiteral("skenbrus ") + VersionText() + "\n";
    // In the third case the help option comes after a file name and still wins; the check that fil
    // is empty then proves that the file is dropped.
    const std::vector<Fall> fall{
        {{"--help"}, Atgard::Hjalp, "Användning: skenbrus [FLAGGOR] [PROJEKT.skv]\n"},
        {{"-h"}, Atgard::Hjalp, "Användning: skenbrus [FLAGGOR] [PROJEKT.skv]\n"},
        {{"projekt.skv", "--help"}, Atgard::Hjalp, "Användning: skenbrus"},
        {{"--version"}, Atgard::Version, version},
        {{"-v"}, Atgard::Version, version},
    };
    for (const Fall& f : fall) {
        SCOPED_TRACE(f.argument.join(' ').toStdString());
        const Kommandorad k = TolkaKommandorad(QStringList{"skenbrus"} + f.argument);
        EXPECT_EQ(k.atgard, f.atgard);
        EXPECT_TRUE(k.text.startsWith(f.borjan)) << k.text.toStdString();
        EXPECT_TRUE(k.fil.isEmpty());
        EXPECT_EQ(Slutkod(k), 0);
    }
    // The loop compares beginnings only, so this line checks that nothing follows the version
    // line.
    EXPECT_EQ(TolkaKommandorad({"skenbrus", "--version"}).text, version);
}

TEST(KommandoradTest, AnUnknownOptionGetsASwedishUsageMessage) {
    struct Fall {
        QStringList argument;
        QString orsak;
    };
    // For "--fel=3" the message names the option without "=3". A lone -platform is a known option,
    // so it gets the message about a missing value instead of the one about an unknown option.
    const std::vector<Fall> fall{
        {{"--okand"}, "skenbrus: okänd flagga: --okand\n"},
        {{"-x", "a.skv"}, "skenbrus: okänd flagga: -x\n"},
        {{"a.skv", "--fel=3"}, "skenbrus: okänd flagga: --fel\n"},
        {{"-platform"}, "skenbrus: flaggan saknar värde\n"},
    };
    for (const Fall& f : fall) {
        SCOPED_TRACE(f.argument.join(' ').toStdString());
        const Kommandorad k = TolkaKommandorad(QStringList{"skenbrus"} + f.argument);
        EXPECT_EQ(k.atgard, Atgard::Fel);
        EXPECT_TRUE(k.text.startsWith(f.orsak)) << k.text.toStdString();
        EXPECT_TRUE(k.text.contains("Användning: skenbrus [FLAGGOR] [PROJEKT.skv]\n")) << k.text.toStdString();
        EXPECT_TRUE(k.text.contains("skenbrus --help")) << k.text.toStdString();
        EXPECT_TRUE(k.fil.isEmpty());
        // A refused command line ends with 2, while help and version end with 0, so a calling
        // script can tell them apart.
        EXPECT_EQ(Slutkod(k), 2);
    }
}

// The icon fills its square at every size and is painted, not blank, in the
// middle of the tile; the program's icon has every size the theme installs.
TEST(KommandoradTest, TheIconIsPaintedAtEverySize) {
    for (const int storlek : {16, 32, 256}) {
        SCOPED_TRACE(storlek);
        QImage bild(storlek, storlek, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds uninitialised memory. Without this fill the corner check could read
        // leftover alpha values.
        bild.fill(Qt::transparent);
        QPainter p(&bild);
        RitaIkon(p, QRectF(0, 0, storlek, storlek));
        // The painter must be finished before the image's pixels are read.
        p.end();
        EXPECT_GT(qAlpha(bild.pixel(storlek / 2, storlek / 2)), 200);
        // A point close to the top edge, halfway across: the row is 2 at size 16, 3 at 32 and 17
        // at 256. It shows that the tile reaches the top of the square.
        EXPECT_GT(qAlpha(bild.pixel(storlek / 2, storlek / 16 + 1)), 200);
        EXPECT_EQ(qAlpha(bild.pixel(0, 0)), 0);  // rounded corner
    }
    const QIcon ikon = ProgramIkon();
    ASSERT_FALSE(ikon.isNull());
    // QIcon may hand out a smaller pixmap than asked for but does not enlarge one, so the equal
    // size shows that the icon can supply 48 pixels.
    EXPECT_EQ(ikon.pixmap(48, 48).size(), QSize(48, 48));
}

}  // namespace
}  // namespace skenbrus
