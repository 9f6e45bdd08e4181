// The arrow control beside the train and segment counters: an up and a down
// arrow button (named <name>_Upp and <name>_Ned); while the control has the
// focus the arrow keys do the same.
#pragma once

#include <QWidget>

class QToolButton;

namespace skenbrus {

class Pilsnurra : public QWidget {
    Q_OBJECT
public:
    // tips: the tooltip of the control and of its two buttons.
    Pilsnurra(const QString& namn, const QString& tips, QWidget* parent = nullptr);

signals:
    void uppat();
    void nedat();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    QToolButton* upp_;
    QToolButton* ned_;
};

}  // namespace skenbrus
