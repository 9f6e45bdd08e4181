// The program's logo: a stretch of track with a wagon on it and the sound
// spreading from the wheels towards a house. Drawn, so that it is sharp at any
// size and display scale.
#pragma once

#include <QWidget>

namespace skenbrus {

class Logotyp : public QWidget {
    Q_OBJECT
public:
    explicit Logotyp(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {180, 44}; }
    QSize minimumSizeHint() const override { return {128, 32}; }

    // Draws the logo into r.
    static void Rita(QPainter& p, const QRectF& r);

protected:
    void paintEvent(QPaintEvent*) override;
};

}  // namespace skenbrus
