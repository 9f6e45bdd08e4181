// The program's logo: a stretch of track seen from the side, with the arcs of
// sound spreading from a passing wheel towards the receiver. Drawn, so that it
// is sharp at any size and display scale.
#pragma once

#include <QWidget>

namespace skenbrus {

class Logotyp : public QWidget {
    Q_OBJECT
public:
    explicit Logotyp(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {160, 60}; }
    QSize minimumSizeHint() const override { return {120, 45}; }

    // Draws the logo into r.
    static void Rita(QPainter& p, const QRectF& r);

protected:
    void paintEvent(QPaintEvent*) override;
};

}  // namespace skenbrus
