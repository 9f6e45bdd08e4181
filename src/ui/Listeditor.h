// The editor of a list cell in the train and segment tables: the list opens
// as soon as the cell's editor is on the screen, the arrow keys move the
// highlight in the open list, and Enter or a click takes the entry. At most
// nine entries are visible at a time; longer lists scroll.
#pragma once

#include <QComboBox>

namespace skenbrus {

class Listeditor : public QComboBox {
    Q_OBJECT
public:
    explicit Listeditor(QWidget* parent = nullptr);

    void showPopup() override;
    void hidePopup() override;

signals:
    // The open list closed with an entry taken (after activated) or without
    // one (Escape, a click outside): the table then ends the edit.
    void listanTagen();
    void listanAvbruten();

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool oppnad_ = false;
    bool tagen_ = false;
};

}  // namespace skenbrus
