// The About window: product name, version and logo.
#pragma once

#include <QDialog>

namespace skenbrus {

class OmDialog : public QDialog {
    Q_OBJECT
public:
    explicit OmDialog(QWidget* parent = nullptr);

protected:
    // The window hides itself as soon as it loses the focus.
    void changeEvent(QEvent* e) override;
};

}  // namespace skenbrus
