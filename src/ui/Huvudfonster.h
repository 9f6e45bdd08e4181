// The main window: project information, the two options, the receiver
// height, the segment length, the calculation button, the pages with the
// train table, the segment table and the results, the status line and the
// menus. It shows the document and forwards the user's actions to it.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <vector>

#include "core/Riktvarden.h"

class QAction;
class QActionGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableView;
class QTableWidget;

namespace skenbrus {

struct Falt;
class BedomningModell;
class BerakningFonster;
class DelstrackTabell;
class Dialogtjanst;
class Dokument;
class HjalpBegaran;
class HojdModell;
class PunktPanel;
class RapportUtskrift;
class ResultatModell;
class SammanstallningModell;
class TagTabell;

class Huvudfonster : public QMainWindow {
    Q_OBJECT
public:
    Huvudfonster(Dokument& dokument, Dialogtjanst& dialoger, QWidget* parent = nullptr);
    ~Huvudfonster() override;

    // The project file named on the command line, read at the first activation.
    void SattArgument(const QString& fil) { argument_ = fil; }

    Dokument& dokument() { return dokument_; }
    HjalpBegaran& hjalp() { return *hjalp_; }

    // The help context of the control that has the focus.
    int AktuellHjalpKontext() const;

    // The status line's text.
    QString StatusText() const;

    // Controls, for the tests and for the pages that later slot in.
    QTabWidget* Sidor() const { return pageControl_; }
    QWidget* TagSida() const { return sidaTag_; }
    QWidget* DelstrackSida() const { return sidaDel_; }
    QWidget* ResultatSida() const { return sidaRes_; }
    QWidget* SammanstallningSida() const { return sidaSam_; }
    PunktPanel* Punkter() const { return punkter_; }
    void SattStatus(const QString& text);

public slots:
    void Berakna();
    void Uppdatera();

signals:
    // Once, after the first activation has read the start-up argument: the
    // window is ready for what the start still has to ask.
    void startklar();

protected:
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void byggMenyer();
    void byggFonster();
    QWidget* byggResultatSida();
    QWidget* byggSammanstallningSida();
    // The summary as tab-separated text to the clipboard.
    void kopieraSammanstallning();
    // The study's report: 0 preview, 1 printer, 2 PDF.
    void utredningsrapport(int vad);
    void uppdateraSenaste();
    void visaSida(int sida);
    void oppnaFasadDialog();
    void oppnaInnenivaDialog();
    void oppnaHojdDialog();
    // "Riktvärden...": the own sets.
    void oppnaRiktvardenDialog();
    // The list of sets: built-in, own, and the study's own choice when it is
    // none of those; the chosen one current.
    void fyllRiktvarden();
    void dimensioneraSkarm();
    void tillbakaTill(QWidget* knapp);
    void passaResultatTabeller();
    void vaxForResultat();
    void testaKomplett();
    RapportUtskrift* rapport();
    void gaTill(const Falt& falt);
    // Whether the focus of the window is on w or inside it.
    bool harFokus(const QWidget* w) const;
    // The status text of the focused control: the grid's row, the active
    // cell of a table, or nothing.
    QString fokusStatus() const;

    Dokument& dokument_;
    Dialogtjanst& dialoger_;
    QString argument_;
    bool uppdaterar_ = false;
    bool spinnerFokus_ = false;
    bool startklar_ = false;
    QString visatSaknas_;  // the completeness message last shown

    // Menus.
    QAction* menyHamta_ = nullptr;
    QAction* menySpara_ = nullptr;
    QAction* menyNy_ = nullptr;
    QAction* menySparaSom_ = nullptr;
    QMenu* menySenaste_ = nullptr;
    QActionGroup* landGrupp_ = nullptr;
    QAction* menyLand_[3] = {};
    QAction* menyAvsluta_ = nullptr;
    QAction* menyBerakning_ = nullptr;
    QMenu* menyUtskrift_ = nullptr;
    QAction* menyTesta_ = nullptr;
    QAction* menyInnehall_ = nullptr;
    QAction* menyAktuelltFalt_ = nullptr;
    QAction* menyOm_ = nullptr;

    // Controls.
    QTableWidget* info_ = nullptr;
    QCheckBox* korrektion_ = nullptr;
    QCheckBox* inneniva_ = nullptr;
    QLabel* hojdEtikett_ = nullptr;
    QLineEdit* hojd_ = nullptr;
    QPushButton* flerHojder_ = nullptr;
    QLabel* hojdLista_ = nullptr;
    QSpinBox* segment_ = nullptr;
    QPushButton* berakning_ = nullptr;
    QTabWidget* pageControl_ = nullptr;
    QWidget* sidaTag_ = nullptr;
    QWidget* sidaDel_ = nullptr;
    QWidget* sidaRes_ = nullptr;
    QWidget* sidaSam_ = nullptr;
    // The pane "Punkter" beside the pages.
    PunktPanel* punkter_ = nullptr;
    QSize resultatBehov_;  // the size the result page's content asked for when last fitted
    QLineEdit* status_ = nullptr;
    // The train and segment tables.
    TagTabell* tagTabell_ = nullptr;
    DelstrackTabell* delTabell_ = nullptr;

    // Result page.
    QTableView* res_ = nullptr;
    QTableView* sparRes_ = nullptr;
    QTableView* delRes_ = nullptr;
    ResultatModell* resModell_ = nullptr;
    ResultatModell* sparModell_ = nullptr;
    ResultatModell* delModell_ = nullptr;
    // "Nivå per mottagarhöjd": shown after a calculation over a list of heights.
    QWidget* hojdDel_ = nullptr;
    QLabel* hojdVisad_ = nullptr;
    QTableView* hojdRes_ = nullptr;
    HojdModell* hojdModell_ = nullptr;
    QWidget* hojdDiagram_ = nullptr;
    // "Bedömning mot riktvärden": the set, the verdict, the window requirement.
    QComboBox* riktvarden_ = nullptr;
    std::vector<Riktvarden> riktvardesVal_;  // the sets of the list, in its order
    QTableView* bedomning_ = nullptr;
    BedomningModell* bedomningModell_ = nullptr;
    QLabel* fonsterkrav_ = nullptr;

    // Summary page: the study's table, sortable by its headings.
    QTableView* sam_ = nullptr;
    SammanstallningModell* samModell_ = nullptr;

    QPointer<BerakningFonster> framsteg_;
    HjalpBegaran* hjalp_ = nullptr;
    RapportUtskrift* rapport_ = nullptr;
};

}  // namespace skenbrus
