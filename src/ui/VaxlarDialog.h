// The position of the switches and crossings of a straight segment: the
// distance along the track from the foot of the normal to the first switch
// or crossing, kept within the part of the track the segment's angle of view
// covers. The value is written straight into the project.
#pragma once

#include <optional>

#include "ui/Vardedialog.h"

class QLineEdit;
class QPushButton;

namespace skenbrus {

struct ProjektRec;

// The distances, in whole metres from the foot of the normal, a switch of
// segment s may lie at. A segment too short for a switch gets a lower bound
// above the upper one.
struct VaxelGranser {
    int nedre = 0;
    int ovre = 0;
    bool giltiga() const { return nedre <= ovre; }
};
VaxelGranser BeraknaVaxelGranser(const ProjektRec& p, int s);

class VaxlarDialog : public Vardedialog {
    Q_OBJECT
public:
    VaxlarDialog(Dokument& dokument, int s, QWidget* parent = nullptr);

    // A segment too short for a switch gets a message and Rejected, and the
    // dialog is not shown.
    int exec() override;
    // OK: a distance within the bounds is stored; any other value is
    // replaced by the upper bound and nothing is stored. The dialog closes
    // with Accepted either way; Escape does the same.
    void accept() override;
    void reject() override;

    VaxelGranser granser() const { return granser_; }

private:
    // Every showing starts from the bounds and the record as they are then.
    void visa() override;
    void enter(QLineEdit* f) override;
    std::optional<int> giltigtVarde() const;

    int s_;
    VaxelGranser granser_;
    QLineEdit* falt_;
    QPushButton* ok_;
};

}  // namespace skenbrus
