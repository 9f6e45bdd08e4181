// A grid of text cells with flags, filled column by column and printed as a
// report table. Column 0 holds the row captions, column k train, segment or
// track k.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

namespace skenbrus {

struct MatrisCell {
    enum Flagga : std::uint8_t { Fet = 1, Marinbla = 2 };
    std::uint8_t flaggor = 0;
    QString text;
};

class Cellmatris {
public:
    // w × h empty cells; cell (x, y) is stored at x + y × w.
    Cellmatris(int w, int h);

    int bredd() const { return w_; }
    int hojd() const { return h_; }

    // Every access checks the cell's index and throws std::out_of_range with
    // "Felaktig indexering: 0 <= index < w × h" when it lies outside.
    void SattTom(int x, int y);
    void SattCell(int x, int y, std::uint8_t flaggor, const QString& text);
    const MatrisCell& Cell(int x, int y) const;

    // The feed: cells stored one after the other from (x, y), each step
    // moving by (dx, dy). The report feeds down a column (dx 0, dy 1).
    void MataPosition(int x, int y, int dx, int dy);
    void MataCell(const QString& text, std::uint8_t flaggor = 0);
    void MataTom();

    // True when every cell of row y is empty.
    bool TomRad(int y) const;

private:
    std::size_t index(int x, int y) const;

    int w_, h_;
    int matX_ = 0, matY_ = 0, matDx_ = 0, matDy_ = 1;
    std::vector<MatrisCell> celler_;
};

}  // namespace skenbrus
