/*
 * Cells live in one row-by-row vector, and both direct access and the feed reach them through
 * index(), which throws before anything outside the vector is touched. The feed keeps a position
 * and a step between calls, so MataPosition must be called before a new column is fed.
 */
#include "report/Cellmatris.h"

#include <stdexcept>

namespace skenbrus {

// A negative size becomes 0, which leaves no cells, so each later access throws.
Cellmatris::Cellmatris(int w, int h)
    : w_(w < 0 ? 0 : w), h_(h < 0 ? 0 : h), celler_(static_cast<std::size_t>(w_) * static_cast<std::size_t>(h_)) {}

std::size_t Cellmatris::index(int x, int y) const {
    // In a grid 9 wide, cell (2, 3) gets index 2 + 3 × 9 = 29.
    const long long i = static_cast<long long>(x) + static_cast<long long>(y) * w_;
    const long long antal = static_cast<long long>(w_) * h_;
    if (i < 0 || i >= antal)
        throw std::out_of_range(QString("Felaktig indexering: %1 <= %2 < %3").arg(0).arg(i).arg(antal).toStdString());
    return static_cast<std::size_t>(i);
}

void Cellmatris::SattTom(int x, int y) { celler_[index(x, y)] = MatrisCell{}; }

void Cellmatris::SattCell(int x, int y, std::uint8_t flaggor, const QString& text) {
    MatrisCell& c = celler_[index(x, y)];
    c.flaggor = flaggor;
    c.text = text;
}

const MatrisCell& Cellmatris::Cell(int x, int y) const { return celler_[index(x, y)]; }

void Cellmatris::MataPosition(int x, int y, int dx, int dy) {
    matX_ = x;
    matY_ = y;
    matDx_ = dx;
    matDy_ = dy;
}

void Cellmatris::MataCell(const QString& text, std::uint8_t flaggor) {
    // Stored before the step: when this throws, the position stays where it was.
    SattCell(matX_, matY_, flaggor, text);
    matX_ += matDx_;
    matY_ += matDy_;
}

void Cellmatris::MataTom() {
    SattTom(matX_, matY_);
    matX_ += matDx_;
    matY_ += matDy_;
}

bool Cellmatris::TomRad(int y) const {
    // Only text counts; a cell with flags but no text is still empty.
    for (int x = 0; x < w_; ++x)
        if (!Cell(x, y).text.isEmpty()) return false;
    return true;
}

}  // namespace skenbrus
