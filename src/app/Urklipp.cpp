/*
 * Turns cell blocks into clipboard text and back, and pastes such text into a table through the
 * rules the table supplies. Kopiera remembers the exact values beside the text; Las adds them
 * again only while the clipboard text is unchanged. KlistraIn splits the text, lets the rules read
 * and judge each cell, and makes all its writes inside one Dokument::Andra call.
 */
#include "app/Urklipp.h"

#include <QClipboard>
#include <QGuiApplication>

#include "app/Dokument.h"

namespace skenbrus {

QList<QStringList> DelaUrklipp(const QString& text) {
    QString t = text;
    // Pairs go first; replacing the lone carriage return before them would turn each line end into
    // two and add empty rows.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Just one break is removed: "1\n\n" still gives two rows, the second with one empty cell.
    if (t.endsWith(QLatin1Char('\n'))) t.chop(1);
    if (t.trimmed().isEmpty()) return {};
    QList<QStringList> rader;
    for (const QString& rad : t.split(QLatin1Char('\n'))) rader << rad.split(QLatin1Char('\t'));
    return rader;
}

QString BlockText(const Cellblock& block) {
    if (block.size() == 1 && block.front().size() == 1)
        return block.front().front() ? block.front().front()->text : QString();
    QString text;
    for (const auto& rad : block) {
        QStringList celler;
        for (const auto& cell : rad) celler << (cell ? cell->text : QString());
        text += celler.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    return text;
}

void Tabellurklipp::Kopiera(const Cellblock& block) {
    QList<QList<std::optional<double>>> varden;
    bool nagot = false;
    for (const auto& rad : block) {
        QList<std::optional<double>> v;
        for (const auto& cell : rad) {
            // A cell without a value keeps its place, so row and column here match those of the
            // split text.
            v << (cell ? std::optional<double>(cell->varde) : std::nullopt);
            nagot = nagot || cell.has_value();
        }
        varden << v;
    }
    if (!nagot) return;
    text_ = BlockText(block);
    varden_ = varden;
    QGuiApplication::clipboard()->setText(text_);
}

Urklippsinnehall Tabellurklipp::Las() const { return Las(QGuiApplication::clipboard()->text()); }

Urklippsinnehall Tabellurklipp::Las(const QString& text) const {
    Urklippsinnehall u{text, std::nullopt};
    // A text from elsewhere does not match, and its cells are then read from the text alone.
    if (!text.isEmpty() && text == text_) u.varden = varden_;
    return u;
}

Inklistring KlistraIn(Dokument& dok, const Inklistringsregler& regler, int rad, int kolumn,
                      const Urklippsinnehall& innehall) {
    using Utfall = Inklistring::Utfall;
    const QList<QStringList> block = DelaUrklipp(innehall.text);
    // The copy's own value of a cell of the block, when the clipboard holds
    // the copy and the cell is one of it.
    auto exakt = [&](int i, int j) -> std::optional<double> {
        // The bounds are tested because rows may differ in length.
        if (!innehall.varden || i >= innehall.varden->size() || j >= (*innehall.varden)[i].size()) return std::nullopt;
        return (*innehall.varden)[i][j];
    };
    if (block.isEmpty()) return {Utfall::Inget, IngetAttKlistraIn};
    std::optional<QString> fel;
    if (block.size() == 1 && block.front().size() == 1) {
        const auto v = regler.las(rad, block.front().front().trimmed(), exakt(0, 0));
        if (!v || !regler.tarEmot(rad, kolumn)) return {Utfall::Inget, IngetAttKlistraIn};
        dok.Andra(regler.steg(rad, kolumn), [&](ProjektRec& p) {
            fel = regler.lagra(p, rad, kolumn, *v);
            // A refusal makes the change return false, and fel, captured by reference, carries the
            // message out.
            return !fel;
        });
    } else {
        dok.Andra(regler.blocksteg(kolumn), [&](ProjektRec& p) {
            // Both loops stop at the first refusal, so the message concerns the first bad cell,
            // row by row.
            for (int i = 0; i < block.size() && !fel; ++i)
                for (int j = 0; j < block[i].size() && !fel; ++j) {
                    const QString cell = block[i][j].trimmed();
                    // Skipped before tarEmot is asked, so an empty cell outside the table does not
                    // refuse the block.
                    if (cell.isEmpty()) continue;
                    const int r = rad + i;
                    const int k = kolumn + j;
                    if (!regler.tarEmot(r, k)) {
                        fel = regler.utanfor;
                    } else if (const auto v = regler.las(r, cell, exakt(i, j)); !v) {
                        fel = regler.inteTal(r, k, cell);
                    } else {
                        fel = regler.lagra(p, r, k, *v);
                    }
                }
            return !fel;
        });
    }
    if (fel) return {Utfall::Avvisad, *fel};
    return {Utfall::Klar, {}};
}

}  // namespace skenbrus
