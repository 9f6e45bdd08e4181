// The open project and everything the main window shows about it: the
// project record, the calculation state, the cross-section display state,
// the unsaved-changes flag, the current file and the settings. The project
// commands (open, save, save as, new, the close question) and the
// calculation are carried out here; the windows only forward and repaint.
// Every question and message goes through the message service.
#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUndoStack>
#include <atomic>
#include <cstddef>
#include <functional>
#include <optional>
#include <type_traits>
#include <vector>

#include "app/Dialogtjanst.h"
#include "app/Kolumnkopiering.h"
#include "app/Riktvardeslista.h"
#include "app/Sammanstallningsbedomning.h"
#include "app/Urklipp.h"
#include "settings/Installningar.h"
#include "core/Komplett.h"
#include "core/Projektfil.h"
#include "core/ProjektRec.h"
#include "core/Utredning.h"
#include "crosssection/Tvarsektion.h"
#include "engine/Berakning.h"
#include "engine/Berakningstillstand.h"
#include "engine/Hojder.h"
#include "engine/Helberakning.h"
#include "engine/Skarmdimensionering.h"
#include "engine/Utredningsberakning.h"

namespace skenbrus {

namespace test {
struct DokumentFixtur;
}

// What a calculation shows while it runs: the progress window.
struct Framstegsvisning {
    std::function<void()> visa;
    std::function<void(int)> procent;
    std::function<void()> stang;
    // With a list of receiver heights: the number of heights calculated so far.
    std::function<void(int klara, int antal)> hojder;
    // The calculations of a study: klara of antal done, and which comes next
    // ("Punkt 3 av 8, Prognos 2040"). Called on the calling thread; the
    // window may let the user press its stop button here, which sets avbryt.
    std::function<void(std::size_t klara, std::size_t antal, const QString& text)> utredning;
    std::atomic<bool>* avbryt = nullptr;
};

// A list of receiver heights as typed, "1,5; 4,5; 7,5" (a decimal comma or
// point, semicolons between the heights); an empty text is an empty list.
// Nothing when some part is not a number.
std::optional<std::vector<double>> LasHojdLista(const QString& text);
// The list as it is typed, with the system's decimal separator.
QString HojdListText(const std::vector<double>& hojder);

class Dokument : public QObject {
    Q_OBJECT
public:
    enum class Sida { TagInfo, Delstrackor, Resultat, Sammanstallning };

    Dokument(Dialogtjanst& dialoger, Installningar& installningar, QObject* parent = nullptr);

    // The record of the selected point as the selected scenario has it, to
    // read: every change goes through Andra.
    const ProjektRec& projekt() const { return projekt_; }

    // ---- The study ----
    // The document is a study: its points (each a whole project with its
    // receiver heights) and its traffic scenarios. A project file opens as a
    // study of one point; the pages edit the selected point under the
    // selected scenario.
    const Utredning& utredning() const { return utredning_; }
    // More than a project file holds: saved as a study.
    bool arUtredning() const { return !utredning_.ryms_i_projektfil(); }
    std::size_t valdPunkt() const { return punkt_; }
    std::size_t valtScenario() const { return scenario_; }
    // Selecting is no edit: the pages show the point (the scenario).
    void ValjPunkt(std::size_t i);
    void ValjScenario(std::size_t k);
    // The selected scenario sets this train field (a name of ScenarioFalt)
    // for train t (1..6; any t for AntalTag) instead of the point.
    bool scenarioAndrar(std::string_view falt, int t) const;
    // An edit of the study as a whole (its points, scenarios and names):
    // one undo step, the project marked changed. True when taken and changed.
    // korKomplett false: an edit of no calculation input (the guideline
    // values judged against), which leaves the results and the summary on
    // show, its undo and redo as well.
    bool AndraUtredning(const QString& text, const std::function<bool(Utredning&)>& andring,
                        bool korKomplett = true);
    // The study's name; its points (each one undo step; the selection
    // follows the point worked on).
    bool BytNamnUtredning(const QString& namn);
    void NyPunkt();
    bool HamtaPunkt();                        // "Hämta punkt från fil..."
    bool HamtaPunktFil(const QString& fil);
    void KopieraPunkt(std::size_t i);
    bool BytNamnPunkt(std::size_t i, const QString& namn);
    bool TaBortPunkt(std::size_t i);          // never the last
    bool FlyttaPunkt(std::size_t fran, std::size_t till);
    // Scenarios: names must be given and differ (refused with a message).
    // The first scenario added to a study without any also names the
    // points' own traffic: "Nuläge" before it.
    bool NyttScenario(const QString& namn);
    bool BytNamnScenario(std::size_t k, const QString& namn);
    bool TaBortScenario(std::size_t k);       // never the last
    // The summary of the last calculation of the whole study.
    const Sammanstallning& sammanstallning() const { return sammanstallning_; }
    // The calculation of each point for the study's report: its own height
    // and its heights under the first scenario, with the options of the
    // summary. False when it could not be made (no summary on show).
    bool Punktrapporter(std::vector<Helberakning>& ut) const;
    bool sammanstallningSynlig() const { return sammanstallningSynlig_; }
    // The last calculation: its state at the project's own receiver height,
    // its result rows and its runs over the list of heights.
    const Helberakning& korning() const { return korning_; }
    const BerakningsTillstand& tillstand() const { return korning_.bt; }
    TvarsektionsModell& tvarsektion() { return tvarsektion_; }
    Installningar& installningar() { return installningar_; }
    Dialogtjanst& dialoger() { return dialoger_; }

    const QString& aktuellFil() const { return aktuellFil_; }
    // The current file as it was read or last saved here; nothing for none.
    const std::optional<FilAvtryck>& avtryck() const { return avtryck_; }
    // Unsaved changes: the undo stack is away from the state last saved or
    // read, or a change that is no undo step was made since.
    bool dataAndrad() const { return andradUtanSteg_ || !angra_.isClean(); }
    // The window caption (without the modified mark).
    const QString& rubrik() const { return rubrik_; }
    // The caption for a window that marks a changed project: Qt's "[*]"
    // right after the file name, inside its brackets ("[fil.skv*]"); a "[*]"
    // that a folder or file name holds itself is doubled so that it shows.
    const QString& rubrikMedMarkering() const { return rubrikMall_; }

    // ---- Start-up ----
    // Reads the settings (writing the defaults of missing keys), applies the
    // stored country and creates a new project.
    void Starta();
    // The first activation of the main window: reads the project named on
    // the command line, if any. Later calls do nothing.
    void ForstaAktivering(const QString& argument);

    // ---- Project commands; each returns true when it was carried out ----
    bool Hamta();                          // "&Hämta..."
    bool HamtaFil(const QString& fil);     // open a given file (recent list, drop)
    // Opens the recovery copy kopia as the project fil stands for (empty: an
    // unnamed one), with its changes unsaved; avtryck is fil as the program
    // that wrote the copy had read or saved it. Asks the save question first.
    bool OppnaAterstallning(const QString& kopia, const QString& fil,
                            const std::optional<FilAvtryck>& avtryck);
    // Asked before a project file is opened (the open commands, the start-up
    // argument, a recovery copy of a named project); false leaves it unopened.
    std::function<bool(const QString& fil)> fragaInnanOppning;
    bool Spara();                          // "&Spara"
    bool SparaSom();                       // "Spara S&om..."
    bool Ny();                             // "&Ny..."
    // The question before the program ends: true when it may end.
    bool StangFraga();

    // ---- Editing ----
    // The one way an edit reaches the project. andring changes the record
    // it is given and returns whether the edit is taken (a function that
    // returns nothing always takes it); a refused edit leaves the record as
    // it was. A taken edit that changed the record is one undo step named
    // text, marks the project changed and runs the completeness test (not
    // with korKomplett false: the project information's texts and the
    // country, which as before leave the results on show). Steps with the same
    // nonzero sammanslagning that follow each other (keystrokes in one
    // field) merge into one. An edit made while another is running (a
    // dialog opened by a list choice) belongs to that one's step. True when
    // the edit was taken and changed the record.
    template <class F>
    bool Andra(const QString& text, F&& andring, int sammanslagning = 0, bool korKomplett = true) {
        if constexpr (std::is_void_v<std::invoke_result_t<F&, ProjektRec&>>) {
            return andra(text, [&](ProjektRec& p) { andring(p); return true; }, sammanslagning, korKomplett);
        } else {
            return andra(text, [&](ProjektRec& p) { return static_cast<bool>(andring(p)); }, sammanslagning,
                         korKomplett);
        }
    }
    // A change of the project that is no undo step: it marks the project
    // changed until it is saved.
    void MarkeraAndrad();
    QUndoStack& angra() { return angra_; }

    // The segment whose column the user last entered (1..8).
    int aktivDelstracka() const { return aktivDelstracka_; }
    void SattAktivDelstracka(int s);
    // The tables' clipboard: their one-value copies and what their last
    // copy put on the system clipboard.
    Tabellurklipp& urklipp() { return urklipp_; }
    // The column copied through a table's heading menu, train or segment.
    Kolumnbuffert& kolumnbuffert() { return kolumnbuffert_; }
    // Row 0..3 of the project-information grid; each keystroke. A text with
    // a character the project file cannot hold is refused with a message:
    // false, and the record keeps the text it had.
    bool SattInfoText(int rad, const QString& text);
    QString InfoText(int rad) const;
    // The receiver height: a value of 0 or less keeps the current height.
    void SetListenerHeight(double h);
    double GetListenerHeight() const { return listenerHeight_; }
    // The receiver-height field's text: parsed with "," or "."; text that
    // does not parse, or a height of 0 or less, changes nothing.
    void HojdText(const QString& text);

    bool fasadIkryssad() const { return fasadIkryssad_; }
    bool innenivaIkryssad() const { return innenivaIkryssad_; }
    // The user ticks or unticks an option box (the window opens the dialog).
    void SattFasadKorrektion(bool ikryssad);
    void SattInneniva(bool ikryssad);

    // ---- Country ----
    int land() const { return land_; }  // ticked country: 0 Norge, 1 Sverige, 2 Finland
    void ValjLand(int land);

    // ---- Segment length ----
    int segmentLangd() const { return segmentLangd_; }
    int segmentMax() const { return segmentMax_; }
    // A change of the spinner; stored in the settings only when the user
    // made it (the spinner had the focus).
    void SattSegmentLangd(int varde, bool avAnvandaren);

    // ---- Receiver heights ----
    // The receiver heights of the selected point (a facade's floors); empty
    // for one calculation at the receiver height. Kept in the study; setting
    // them is an edit. A list an earlier version kept for a project file in
    // the settings (section "Mottagarhojder") is offered when that file is
    // opened, and then dropped from the settings.
    const std::vector<double>& mottagarHojder() const { return utredning_.punkter.at(punkt_).hojder; }
    void SattMottagarHojder(const std::vector<double>& hojder);
    // The runs of the last successful calculation over the list of heights,
    // the own height among them (marked); empty without a list.
    const std::vector<HojdResultat>& hojdResultat() const { return korning_.hojder; }
    // The height the result tables show: always the project's own.
    double visadHojd() const { return korning_.hojd; }

    // ---- Completeness and calculation ----
    // The completeness test; with gaTillFalt the window is taken to the
    // first missing field (the gaTill signal, once per field visited).
    void KorKomplett(bool gaTillFalt = false);
    bool komplett() const { return komplett_; }
    const KomplettResultat& komplettResultat() const { return komplettResultat_; }
    // What the completeness test misses and where, as the window tells the
    // user; empty when the project is complete.
    QString komplettText() const;

    // Runs the calculation from the button: the selected point under the
    // selected scenario for the result page and, in a study of several points
    // or scenarios, every point, scenario and height for the summary. False
    // when the selected point's was refused or did not produce results to
    // show, or the study's was stopped.
    bool Berakna(const Framstegsvisning& visning = {});
    bool resultatSynligt() const { return resultatSynligt_; }
    // When the last calculation that gave results ran; invalid before one.
    const QDateTime& berakningstid() const { return berakningstid_; }
    // Shape of the result tables of the last successful run.
    int resultatRader() const { return resultatRader_; }
    int resultatKolumner() const { return resultatKolumner_; }
    int resultatDelstrackor() const { return resultatDelstrackor_; }
    int resultatSpar() const { return resultatSpar_; }
    // Headings of the per-segment result columns 1..8 (index 0 unused).
    QString delResRubrik(int s) const;

    // ---- Guideline values ----
    // The set the results are judged against: the study's own choice, else
    // the one last chosen (the settings) when the document was opened or
    // made, else nybyggnad. (Undoing a choice in a study that held none
    // gives back the set judged against before it.)
    Riktvarden riktvarden() const;
    // The own sets of the settings file, read at the first use.
    const std::vector<Riktvarden>& egnaRiktvarden() const { return riktvardeslista().egna(); }
    // Choosing a set: an edit of the study (one undo step) that leaves the
    // results and the summary on show and judges them anew; the settings
    // remember it as the last chosen.
    void ValjRiktvarden(const Riktvarden& r);
    // The own sets as the dialog "Riktvärden" leaves them, written to the
    // settings; fran[i] is the name set i had there ("" for a new one). The
    // chosen set, when it is one of them, follows its edit (an edit of the
    // study when the study holds it).
    void SattEgnaRiktvarden(const std::vector<Riktvarden>& egna, const std::vector<std::string>& fran);
    // Own sets that the settings file holds but cannot be read are reported
    // once in a run, the first time this is called after reading them.
    void RapporteraRiktvardesfel();
    // ---- Screen-height scan ----
    // A scan's request with the options the calculation button runs with
    // (segment length, facade and indoor options, the decimal sign) at the
    // receiver heights of the selected point (none: its own height).
    SkarmBegaran SkarmBegaranMedVal() const;
    // The last scan of the selected point under the selected scenario, for
    // the report; null when there is none. It is kept until the project
    // changes (or the user sets the segment length); the edit that uses its
    // answer (AnvandSkarmHojd), and undoing or redoing that edit, keep it.
    const Skarmskanning* senasteSkarm() const;
    void SattSenasteSkarm(Skarmskanning skanning);
    // Gives the screens of the segments the crest height hojd, as if typed
    // into each: one undo step. True when it changed the project.
    bool AnvandSkarmHojd(const std::vector<int>& delstrackor, float hojd);

    // ---- Recently used projects ----
    QStringList senasteProjekt() const;

    // The window shows the page asked for.
    Sida sida() const { return sida_; }
    void VisaSida(Sida sida);

signals:
    // Everything shown may have changed: refresh the window from the document.
    void andrat();
    // A project was read or created: tables go back to their first cell.
    void projektBytt();
    // Before a project command: commit any cell edit in progress.
    void slutforRedigering();
    void sidaAndrad(Dokument::Sida sida);
    // The completeness test asks to show this cell: its page, its table
    // focused, the cell current.
    void gaTill(skenbrus::Falt falt);

private:
    friend class AndringsSteg;
    // The study and its selection: what an undo step holds.
    struct Tillstand {
        Utredning utredning;
        std::size_t punkt = 0;
        std::size_t scenario = 0;
    };
    Tillstand historikTillstand() const { return {utredning_, punkt_, scenario_}; }
    // The record shown from the study and the selection.
    void visa();
    // Folds an edit of the shown record (fore → efter) into the study.
    void lagTillbaka(const ProjektRec& fore, const ProjektRec& efter, bool harled = true);
    // A whole new study (read or new): selection at its start, no history.
    void nyUtredning(Utredning u);
    bool lasUtredning(const QString& fil);
    void erbjudHojdLista(const QString& fil);
    // False when stopped.
    bool korUtredning(const Framstegsvisning& visning);
    const Riktvardeslista& riktvardeslista() const;
    // The summary's verdict columns against the set now chosen.
    void bedomSammanstallning();
    UtredningsVal utredningsVal() const;
    // The tests set up their records directly.
    friend struct test::DokumentFixtur;
    bool andra(const QString& text, const std::function<bool(ProjektRec&)>& andring, int sammanslagning,
               bool korKomplett);
    // Undo and redo lay a whole record over the project; behallSkarm keeps
    // the last scan (the step that used its answer).
    void aterstall(const Tillstand& t, bool korKomplett, bool behallSkarm = false);
    bool sparaTill(const QString& fil);
    bool fragaOmSparning();  // the save question of open and new; false stops the command
    // What a read makes current, for a recovery copy: the project it stands for.
    struct LasSom {
        QString fil;
        std::optional<FilAvtryck> avtryck;
    };
    bool lasIn(const QString& fil, bool kommando, const std::optional<LasSom>& som = std::nullopt);
    void sattRubrikFil();
    void sattDelResRubriker();
    // Saves to fil with the save stamp of this save; false when not saved.
    bool sparaMedStampel(const QString& fil);
    void lagSenaste(const QString& fil);
    // Takes fil out of the recent list; true when it was there.
    bool glomSenaste(const QString& fil);
    void skrivSenaste(const QStringList& lista);
    void dolResultat();
    void andratLand(int land, bool skrivInstallning);
    // A change of the record that is no edit of the user's (the save stamp,
    // what a calculation writes): made on the record and on the undo steps
    // on either side of the current state, so that undo and redo give back
    // exactly the record each step left. Marks the project changed when the
    // record changed where it was saved.
    void andraUtanforHistorik(const std::function<void(Utredning&)>& andring);
    // The list of heights an earlier version stored for fil.
    std::vector<double> lasHojdLista(const QString& fil) const;

    Dialogtjanst& dialoger_;
    Installningar& installningar_;
    ProjektRec projekt_{};
    Utredning utredning_;
    Utredning forUtredning_;  // the study before the edit running
    bool valjer_ = false;     // a point or scenario is being chosen
    // The shown record was written directly (the receiver height, the
    // country, a test's set-up): folded into the study before it is read.
    bool vyAndrad_ = false;
    void synkaVy();
    std::size_t punkt_ = 0;
    std::size_t scenario_ = 0;
    Sammanstallning sammanstallning_;
    bool sammanstallningSynlig_ = false;
    // What the summary's verdict needs of each calculation, and the set it was judged against.
    std::vector<Bedomningsunderlag> bedomningsunderlag_;
    Riktvarden sammanstallningensRiktvarden_;
    mutable std::optional<Riktvardeslista> riktvardeslista_;
    // The name last chosen as the document was opened; nothing before then.
    std::optional<QString> standardRiktvarden_;
    bool riktvardesfelRapporterat_ = false;
    // The last scan and the point and scenario it was made for.
    std::optional<Skarmskanning> skarm_;
    std::size_t skarmPunkt_ = 0, skarmScenario_ = 0;
    bool behallSkarm_ = false;  // the edit running keeps it
    Helberakning korning_{};
    QDateTime berakningstid_;
    TvarsektionsModell tvarsektion_{};

    QString aktuellFil_;
    // The current file as it was read or last saved here.
    std::optional<FilAvtryck> avtryck_;
    QString sparaForslag_;  // the save dialog's file-name field
    bool andradUtanSteg_ = false;
    int djup_ = 0;
    QString rubrik_;
    QString rubrikMall_;
    double listenerHeight_ = 2.0;
    bool fasadIkryssad_ = false;
    bool innenivaIkryssad_ = false;
    int land_ = 1;
    int segmentLangd_ = 1;
    int segmentMax_ = 2;
    bool komplett_ = false;
    KomplettResultat komplettResultat_{};
    bool resultatSynligt_ = false;
    int resultatRader_ = 2;
    int resultatKolumner_ = 3;
    int resultatDelstrackor_ = 1;
    int resultatSpar_ = 1;
    QStringList delResRubriker_;
    bool forstaAktiveringKlar_ = false;
    Sida sida_ = Sida::TagInfo;
    int aktivDelstracka_ = 1;
    QUndoStack angra_;
    Kolumnbuffert kolumnbuffert_;
    Tabellurklipp urklipp_;
};

}  // namespace skenbrus
