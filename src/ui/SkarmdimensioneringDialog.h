// "Dimensionera skärm": how high must the screens be? The consultant ticks
// the screened segments that get a common crest height, gives the targets
// (whole dBA), the crest heights to try and the receiver heights; "Beräkna"
// calculates the selected point under the selected scenario at every crest
// height and receiver height on worker threads, with a progress bar and
// "Avbryt". The table shows each crest height with the rows that meet the
// targets in green, the plot the levels against the crest height, and the
// answer line names the lowest height that meets them. "Använd" gives the
// segments that height as one undo step and closes the dialog.
#pragma once

#include <QDialog>
#include <atomic>
#include <exception>
#include <optional>
#include <thread>
#include <vector>

#include "core/Riktvarden.h"
#include "engine/Skarmdimensionering.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableView;

namespace skenbrus {

class Dialogtjanst;
class Dokument;
class SkarmhojdModell;
struct ProjektRec;

// The segments of p in use that have a screen, in order.
std::vector<int> SkarmadeDelstrackor(const ProjektRec& p);

class SkarmdimensioneringDialog : public QDialog {
    Q_OBJECT
public:
    // valda: the segments ticked at the start (of those with a screen);
    // riktvarden: the set of guideline values the targets are suggested from.
    SkarmdimensioneringDialog(Dokument& dokument, const std::vector<int>& valda,
                              const std::optional<Riktvarden>& riktvarden, QWidget* parent = nullptr);
    ~SkarmdimensioneringDialog() override;

    // "Beräkna": checks what the dialog shows (refusals through the message
    // service) and starts the scan. False when refused.
    bool Berakna();
    // "Avbryt": stops the scan; nothing of it is shown.
    void Avbryt();
    // A scan is running.
    bool kors() const { return kors_; }
    // "Använd": the required height into the scanned segments, one undo
    // step, and the dialog closes.
    void Anvand();

    SkarmhojdModell* modell() const { return modell_; }
    // Closing stops a running scan first.
    void reject() override;

private:
    void skanningKlar(Skarmskanning s, std::exception_ptr fel, bool avbruten);
    void tom();
    void uppdateraKnappar();
    void stoppa();

    Dokument& dok_;
    Dialogtjanst& dialoger_;
    std::vector<std::pair<int, QCheckBox*>> delstrackor_;
    QLineEdit* malEkv_ = nullptr;
    QLineEdit* malMax_ = nullptr;
    QLineEdit* lagst_ = nullptr;
    QLineEdit* hogst_ = nullptr;
    QLineEdit* steg_ = nullptr;
    QLineEdit* hojder_ = nullptr;
    QPushButton* berakna_ = nullptr;
    QPushButton* avbryt_ = nullptr;
    QProgressBar* framsteg_ = nullptr;
    QLabel* svar_ = nullptr;
    QTableView* tabell_ = nullptr;
    QWidget* diagram_ = nullptr;
    QPushButton* anvand_ = nullptr;
    SkarmhojdModell* modell_ = nullptr;
    bool kors_ = false;
    std::atomic<bool> stopp_{false};
    std::thread trad_;
};

}  // namespace skenbrus
