// The cross-section window "MEDELHÖJD" for one segment: the drawing of the
// profile with source, receiver, screen, sound path and ground parts, the
// line-of-sight verdict and the effective screen height, the profile and
// screen tables, the choice of calculation line and the receiver height.
// Every change goes into the project record at once and is one undo step.
#pragma once

#include <QDialog>
#include <QImage>
#include <QWidget>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace skenbrus {

class Dokument;
class ProfilModell;
class SkarmModell;
class TvarsektionsModell;
struct ProjektRec;

// The drawing "Image_reflPlan": painted from the record at the screen's
// resolution; a right click offers "Kopiera bild".
class TvarsektionsRitning : public QWidget {
    Q_OBJECT
public:
    TvarsektionsRitning(const ProjektRec& p, const TvarsektionsModell& m, QWidget* parent = nullptr);

    // The drawing as an image of faktor × 600 by faktor × 200 pixels. At
    // faktor 1 the pixels are those of the grid, without smoothing.
    QImage Bild(int faktor = 1) const;
    // The figure of the report (title, calculation line, axes, legend) as
    // an image, faktor pixels per figure unit.
    QImage Figur(double faktor) const;
    // "Kopiera bild": the figure at twice its size onto the clipboard.
    void KopieraBild() const;

protected:
    void paintEvent(QPaintEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    const ProjektRec& p_;
    const TvarsektionsModell& m_;
};

class TvarsektionFonster : public QDialog {
    Q_OBJECT
public:
    TvarsektionFonster(Dokument& dokument, int s, QWidget* parent = nullptr);
    ~TvarsektionFonster() override;

    // Redraws the drawing and works out everything derived from the
    // profile: ground at the screen, line-of-sight verdict (and its warning),
    // mean height, effective screen heights.
    void reflPlanRedraw();

    TvarsektionsRitning* ritning() const { return ritning_; }
    QString hint() const;

    // OK: the screen-case warning when the profile blocks the line of sight
    // without a screen, then the window closes. Escape does the same.
    void accept() override;
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void byggFonster();
    void oppna();
    void uppdateraRubriker();
    void valjLinje(int linje);
    void sattHint(const QString& text);
    void fokusAndrat(QWidget* fran, QWidget* till);
    void visaHintForTabell();
    bool profilTangent(QKeyEvent* k);
    bool profilEditorTangent(QWidget* editor, QKeyEvent* k);
    void nyBrytpunkt();
    void tabortBrytpunkt();
    void klistra(bool iEditor);
    void mottagarHojd();
    void visaSkarmResultat();

    Dokument& dok_;
    int s_;
    bool varningAktiv_ = true;
    bool visad_ = false;
    QString vantandeVarning_;
    ProfilModell* profil_;
    SkarmModell* skarm_;
    TvarsektionsRitning* ritning_ = nullptr;
    QLabel* strackText_ = nullptr;
    QLabel* label1_ = nullptr;
    QLabel* label2_ = nullptr;
    QLabel* info_ = nullptr;
    QButtonGroup* linjer_ = nullptr;
    QRadioButton* radio_[5] = {};
    QTableView* dinfo_ = nullptr;
    QTableView* skm_ = nullptr;
    QLineEdit* hojd_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* dimensionera_ = nullptr;
};

// Opens the cross-section window modally for segment s of the document (the
// segment becomes the model's current one). With doljForalder the window
// foralder belongs to is hidden while the cross-section window is open.
// Returns false, showing nothing, for an s that is not a segment in use.
bool VisaTvarsektion(Dokument& dokument, int s, QWidget* foralder, bool doljForalder = false);

// The hint line's texts.
inline constexpr const char* ProfilHint = "F4: Lägg till brytpunkt; F5: Ta bort brytpunkt....";
inline constexpr const char* HojdHint = "Mottagarens höjd över marken (m) ...";

}  // namespace skenbrus
