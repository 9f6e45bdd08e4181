/*
 * Keeps a whole study in utredning_ and, in projekt_, the record of one point as it reads under
 * one scenario, which the windows edit and the calculation runs on. An edit changes projekt_, is
 * compared with the record before it, and is carried back into the study, derived values included,
 * as one undo step holding the study before and after. Writes made to projekt_ outside an edit set
 * vyAndrad_, and synkaVy must carry them over before the study is read, copied or replaced. File
 * commands commit pending input, ask about unsaved work, and then replace the study and clear the
 * history.
 */
#include "app/Dokument.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QUrl>
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

#include "app/Aterstallning.h"
#include "app/Talformat.h"
#include "app/Version.h"
#include "core/ProjektJson.h"
#include "core/Projektfil.h"
#include "core/Text1252.h"
#include "core/Vardekontroll.h"
#include "engine/Forberedelse.h"
#include "engine/Harledda.h"
#include "engine/Sparning.h"

namespace skenbrus {

namespace {

// Also the number of settings slots, Fil1 to Fil5: reading and writing both loop up to it, so a
// lower value would leave the higher slots in the settings, neither read nor cleared.
constexpr int AntalSenaste = 5;

// Bridge from Qt file names to the path type that the reading and writing functions take, by way
// of the bytes QFile::encodeName gives.
std::filesystem::path sokvag(const QString& fil) {
    return std::filesystem::path(QFile::encodeName(fil).toStdString());
}

QString filnamn(const QString& fil) { return QFileInfo(fil).fileName(); }

// The folder of a file with a trailing separator, as the caption shows it.
QString mappMedAvgransare(const QString& fil) {
    QString mapp = QDir::toNativeSeparators(QFileInfo(fil).absolutePath());
    // The root folder already ends in its separator, so "/" must not become "//" in the caption.
    if (!mapp.endsWith(QDir::separator())) mapp += QDir::separator();
    return mapp;
}

QString mapp(const QString& fil) { return QFileInfo(fil).absolutePath(); }

// The first character of a text that the project file's code page cannot
// hold; nothing when it holds them all. Control characters are not judged:
// they become blanks.
std::optional<QString> forstaOmojligaTecken(const QString& text) {
    // The text is walked by whole code points, not by QChar: a character outside the basic plane
    // is two QChars, and judged by halves the message could not show the character refused.
    for (const char32_t c : text.toUcs4()) {
        if (QChar::category(c) == QChar::Other_Control) continue;
        const QString tecken = QString::fromUcs4(&c, 1);
        if (!TillWindows1252(tecken.toStdString())) return tecken;
    }
    return std::nullopt;
}

// Text typed into the information grid as Windows-1252 bytes, a control
// character (a pasted tab or line break) made a blank, so that it cannot
// break the lines of the tables, the clipboard text and the report. A
// character the code page cannot hold is refused before (forstaOmojligaTecken);
// should one come here, it becomes "?".
std::string tillPostText(const QString& text, int max) {
    std::string bytes;
    for (const QChar c : text) {
        // Each pass adds exactly one byte, so testing before the append is enough to keep the
        // result within max bytes. With max 39, a text of 50 characters is cut after the 39th.
        if (static_cast<int>(bytes.size()) >= max) break;
        if (c.category() == QChar::Other_Control) {
            bytes += ' ';
            continue;
        }
        const auto b = TillWindows1252(QString(c).toStdString());
        bytes += b && b->size() == 1 ? *b : std::string("?");
    }
    return bytes;
}

}  // namespace

// One undo step: the study (and the point and scenario worked on) before and
// after an edit.
class AndringsSteg : public QUndoCommand {
public:
    using Tillstand = Dokument::Tillstand;
    // Both states are full copies of the study, so a step can be undone or redone without knowing
    // what the edit did. sammanslagning 0 makes a step that stands alone; any other value is the
    // id under which later steps may join it. korKomplett is kept so that undo and redo refresh
    // just as much as the edit itself did.
    AndringsSteg(Dokument& dokument, Tillstand fore, Tillstand efter, const QString& text,
                 int sammanslagning, bool korKomplett)
        : QUndoCommand(text),
          dokument_(dokument),
          fore_(std::move(fore)),
          efter_(std::move(efter)),
          id_(sammanslagning),
          korKomplett_(korKomplett) {}

    void undo() override { dokument_.aterstall(fore_, korKomplett_, behallSkarm); }
    void redo() override {
        // The first redo comes as the step is pushed: the edit is already made.
        if (forsta_) {
            // QUndoStack::push calls redo at once. Restoring efter_ there would repeat work
            // already done and send signals in the middle of the edit, so the first call just
            // clears the flag.
            forsta_ = false;
            return;
        }
        dokument_.aterstall(efter_, korKomplett_, behallSkarm);
    }
    // The step uses the answer of the last scan: it and its undo keep it.
    bool behallSkarm = false;
    // QUndoStack reads -1 as "do not merge" and offers a new step to the one before it when their
    // ids are equal.
    int id() const override { return id_ == 0 ? -1 : id_; }
    // A change made outside the history lands in the states on either side.
    void AndraFore(const std::function<void(Utredning&)>& f) { f(fore_.utredning); }
    // The counterpart for the state after the step. andraUtanforHistorik calls it on the last step
    // done and AndraFore on the next one to redo, since the current study is the later state of
    // the one and the earlier state of the other.
    void AndraEfter(const std::function<void(Utredning&)>& f) { f(efter_.utredning); }
    bool mergeWith(const QUndoCommand* annan) override {
        if (annan->id() != id()) return false;
        const auto* a = static_cast<const AndringsSteg*>(annan);
        // Keystrokes in one field of one point and scenario only.
        if (a->fore_.punkt != efter_.punkt || a->fore_.scenario != efter_.scenario) return false;
        // The earlier state stays that of the first keystroke and the later one becomes that of
        // the newest. Typing "A", "AB", "ABC" thus leaves one step, and a single undo goes back to
        // the text before "A".
        efter_ = a->efter_;
        // Typed and typed away again: the step changes nothing and goes.
        if (fore_.utredning == efter_.utredning) setObsolete(true);
        // True means that this step has taken over the other's content; the stack then discards
        // the new step and, if this one was marked obsolete, this one too.
        return true;
    }

private:
    Dokument& dokument_;
    Tillstand fore_;
    Tillstand efter_;
    int id_;
    bool korKomplett_;
    bool forsta_ = true;
};

// Makes a usable document at once, a study with one point of start values, without reading the
// settings; Starta does that and then makes the project the user meets. The "[*]" in rubrikMall_
// is the place where Qt puts the modified mark in a window title. delResRubriker_ gets nine
// entries, 0 to 8, so that segment s is simply index s.
Dokument::Dokument(Dialogtjanst& dialoger, Installningar& installningar, QObject* parent)
    : QObject(parent), dialoger_(dialoger), installningar_(installningar) {
    StartVarden(projekt_, DatumTidNu());
    utredning_ = UtredningAvProjekt(projekt_);
    rubrik_ = "Skenbrus - " + VersionText();
    rubrikMall_ = rubrik_ + "[*]";
    for (int s = 0; s <= 8; ++s) delResRubriker_ << QString::number(s);
    // The caption's modified mark follows the undo stack.
    connect(&angra_, &QUndoStack::cleanChanged, this, [this] { emit andrat(); });
}

// ---- Start-up ------------------------------------------------------------

std::optional<std::vector<double>> LasHojdLista(const QString& text) {
    // An empty text is a valid answer, no heights, and differs from nothing, which means that some
    // part was not a number. One bad part refuses the whole list, so no height is dropped
    // unnoticed. The parts are split at semicolons, which leaves a decimal comma inside its
    // number. The heights are parsed here, not tested for range.
    std::vector<double> hojder;
    if (text.trimmed().isEmpty()) return hojder;
    for (const QString& del : text.split(';')) {
        const auto h = LasDecimaltal(del);
        if (!h) return std::nullopt;
        hojder.push_back(*h);
    }
    return hojder;
}

QString HojdListText(const std::vector<double>& hojder) {
    QStringList delar;
    for (double h : hojder) delar << QString::fromStdString(HojdText(h, DecimalTecken()));
    return delar.join("; ");
}

// SkapaSaknade comes first so that the reads after it find their keys. land_ must be set before
// Ny, which builds the new record from it. The writes to projekt_ here concern the start record
// alone, which Ny replaces as its last step.
void Dokument::Starta() {
    installningar_.SkapaSaknade();
    segmentLangd_ = std::clamp(installningar_.Segment(), 1, std::max(1, segmentMax_));
    const int land = Installningar::LandKod(installningar_.Land());
    land_ = land;
    if (projekt_.Land != land) vyAndrad_ = true;
    projekt_.Land = land;
    for (int t = 1; t <= 6; ++t) projekt_.Nationalitet[t] = land;
    Ny();
}

// Takes the file named at program start, once: later activations return at the first line. A file
// that is refused leaves the new project in place, and the first page is shown either way.
void Dokument::ForstaAktivering(const QString& argument) {
    if (forstaAktiveringKlar_) return;
    forstaAktiveringKlar_ = true;
    if (argument.isEmpty()) return;
    // The order matters. The hook, when one is set, can stop the opening before anything is read,
    // and aktuellFil_ names the new file only after lasIn has succeeded.
    if ((!fragaInnanOppning || fragaInnanOppning(argument)) && lasIn(argument, false)) {
        lagSenaste(aktuellFil_);
        // Failing to change directory is reported but undoes nothing: the project is already open.
        if (!QDir::setCurrent(mapp(aktuellFil_)))
            dialoger_.Fel("Kan inte göra " + QDir::toNativeSeparators(mapp(aktuellFil_)) +
                          " till aktuell katalog.");
    }
    VisaSida(Sida::TagInfo);
    emit andrat();
}

// ---- Project commands ----------------------------------------------------

bool Dokument::sparaTill(const QString& fil) {
    // Another program may have written the current file since it was read
    // or last saved here: its version is replaced only when the user says so.
    if (avtryck_ && QFileInfo(fil).absoluteFilePath() == aktuellFil_) {
        // LasAvtryck gives nothing when no print can be taken, for instance of a file that is
        // gone, and the save then goes on without a question. Saving under another name skips the
        // test as well, since the save dialog has asked about overwriting.
        const std::optional<FilAvtryck> nu = LasAvtryck(sokvag(fil));
        if (nu && *nu != *avtryck_ &&
            dialoger_.FragaJaNej("Filen har ändrats av ett annat program sedan den öppnades. "
                                 "Vill du skriva över den?") != Dialogtjanst::Svar::Ja)
            return false;
    }
    // Both writers take their data from utredning_, not from projekt_, so writes still waiting in
    // the view must be carried over first.
    synkaVy();
    const SkrivResultat r = ArUtredningsfil(sokvag(fil)) ? SkrivUtredning(sokvag(fil), utredning_)
                                                          : SkrivProjekt(sokvag(fil), utredning_.punkter.at(0).projekt);
    if (!r.ok) {
        dialoger_.Fel(QString::fromStdString(r.meddelande));
        return false;
    }
    // The print of what was just written becomes the one to compare with; with the old print, the
    // next save would take this program's own write for another program's.
    avtryck_ = r.avtryck;
    // The saved state is the stack's clean state: undoing back to it shows
    // the project unchanged.
    andradUtanSteg_ = false;
    // setClean can emit cleanChanged, which is passed on as andrat. The flag is therefore cleared
    // before it, so that receivers find both signs of unsaved work gone.
    angra_.setClean();
    return true;
}

// The answer is whether the command that asked may go on: true after a save that succeeded and at
// once for "Nej", false for "Avbryt" and for a save that failed or was cancelled. Callers test for
// unsaved changes first.
bool Dokument::fragaOmSparning() {
    const QString fraga = aktuellFil_.isEmpty()
                              ? QStringLiteral("Vill du spara ändringar?")
                              : "Vill du spara ändringar i " + filnamn(aktuellFil_) + "?";
    switch (dialoger_.Fraga(fraga)) {
        case Dialogtjanst::Svar::Ja:
            // A save that does not happen stops the command: the work stays.
            if (aktuellFil_.isEmpty()) return SparaSom();
            if (!sparaTill(aktuellFil_)) return false;
            emit andrat();
            return true;
        case Dialogtjanst::Svar::Nej:
            return true;
        default:
            return false;
    }
}

// Reads a document from fil and makes it current. With som, fil is a recovery copy: the content
// comes from there, but the name and the print come from som, so that a later save goes to the
// real file. A study is taken from the copy's text or from a study file, anything else is read as
// a project. Each refusal returns before aktuellFil_, the history or the caption is touched.
bool Dokument::lasIn(const QString& fil, bool kommando, const std::optional<LasSom>& som) {
    (void)kommando;
    // A recovery copy of a study carries the study's text.
    std::optional<Kopiainfo> kopia;
    if (som) kopia = Aterstallning::LasKopiainfo(fil);
    FilAvtryck lastAvtryck{};
    bool utredningLast = false;
    if (kopia && !kopia->utredning.isEmpty()) {
        // TolkaUtredning runs before nyUtredning is entered, so text that cannot be parsed throws
        // while the open study is still whole.
        try {
            nyUtredning(TolkaUtredning(kopia->utredning.toStdString()));
        } catch (const UtredningsFel& e) {
            dialoger_.Varning(QDir::toNativeSeparators(fil) + ": " + QString::fromStdString(e.what()));
            return false;
        }
        utredningLast = true;
    } else if (!som && ArUtredningsfil(sokvag(fil))) {
        // Read whole or not at all: a refused study leaves the open one as it is.
        const UtredningLasResultat r = LasUtredning(sokvag(fil));
        if (!r.ok) {
            dialoger_.Varning(QString::fromStdString(r.meddelande));
            return false;
        }
        nyUtredning(r.utredning);
        lastAvtryck = r.avtryck;
        utredningLast = true;
    }
    bool fasad = false, inneniva = false;
    if (utredningLast) {
        // A study carries its two options in the point's record, and they are read from there. A
        // project file's ticks come from the reader's result instead, in the other branch.
        const Projektalternativ a = AlternativFran(projekt_);
        fasad = a.fasad;
        inneniva = a.inneniva;
    } else {
        const LasResultat r = LasProjekt(sokvag(fil), projekt_);
        if (r.status != LasResultat::Status::Ok) {
            // The project open stays as it was (its receiver height, which
            // a refused read copies to every segment, is so already).
            visa();
            if (r.status == LasResultat::Status::Ogiltig)
                dialoger_.Varning(QString::fromStdString(r.meddelande));
            else
                dialoger_.Fel(QString::fromStdString(r.meddelande));
            return false;
        }
        HarledVarden(projekt_);
        nyUtredning(UtredningAvProjekt(projekt_));
        lastAvtryck = r.avtryck;
        fasad = r.fasadIkryssad;
        inneniva = r.innenivaIkryssad;
    }
    // Segment 1's height is made to hold for all eight. If a file has 1.5 on segment 1 and 4 on
    // segment 2, both read 1.5 in the view, and vyAndrad_ makes synkaVy carry that into the study
    // later.
    SetListenerHeight(projekt_.MottagarHojd[1]);
    // The refused file never becomes current: a later save must not
    // overwrite it with the previous project.
    aktuellFil_ = som ? som->fil : QFileInfo(fil).absoluteFilePath();
    avtryck_ = som ? som->avtryck : std::optional<FilAvtryck>(lastAvtryck);
    sparaForslag_ = aktuellFil_.isEmpty() ? QString() : filnamn(aktuellFil_);
    fasadIkryssad_ = fasad;
    innenivaIkryssad_ = inneniva;
    sattDelResRubriker();
    sattRubrikFil();
    // A recovered project holds changes that are in no file yet.
    andradUtanSteg_ = som.has_value();
    // The old steps hold states of the previous study, and undoing into them would bring it back
    // under the new file's name. Clearing also leaves the stack clean, so a recovered project
    // counts as changed through andradUtanSteg_ alone.
    angra_.clear();
    aktivDelstracka_ = 1;
    if (projekt_.Land >= 0 && projekt_.Land <= 2) andratLand(projekt_.Land, true);
    KorKomplett();
    emit projektBytt();
    emit andrat();
    // Last of all, because accepting the list makes an undo step on the new document; made
    // earlier, the step would have been wiped by angra_.clear().
    if (!som && !utredningLast) erbjudHojdLista(aktuellFil_);
    return true;
}

void Dokument::erbjudHojdLista(const QString& fil) {
    // An earlier version kept a project's receiver heights in the settings:
    // they are offered once for the point and then dropped from there.
    const std::vector<double> hojder = lasHojdLista(fil);
    if (hojder.empty()) return;
    const QString nyckel = QString::fromLatin1(QUrl::toPercentEncoding(fil));
    const QString fraga = "Det finns en lista med mottagarhöjder (" + HojdListText(hojder) +
                          " m) sparad för " + filnamn(fil) +
                          ". Vill du använda den för punkten? Höjderna sparas då i en utredning (.skvu).";
    if (dialoger_.FragaJaNej(fraga) == Dialogtjanst::Svar::Ja) SattMottagarHojder(hojder);
    // Removed after either answer, so "Nej" ends the offer too. The key is the percent-encoded
    // path, the same form that lasHojdLista looks up, so that the entry removed is the entry read.
    installningar_.TaBortNyckel("Mottagarhojder", nyckel);
}

// slutforRedigering goes out before anything is asked or tested, here and in the other commands,
// so that receivers can finish a pending edit and its value counts when unsaved changes are
// judged.
bool Dokument::Hamta() {
    emit slutforRedigering();
    const QString fil = dialoger_.OppnaProjekt(installningar_.CurrentDir());
    if (fil.isEmpty()) return false;
    return HamtaFil(fil);
}

// Opens a named file in a fixed order: does it exist, does the hook allow it, may unsaved work be
// left, can it be read. Each "no" returns false with the open document still current. The settings
// and the recent list are written only after the read, when aktuellFil_ is the new file's absolute
// path.
bool Dokument::HamtaFil(const QString& fil) {
    emit slutforRedigering();
    const QFileInfo info(fil);
    if (!info.exists() || info.isDir()) {
        // A recent project that is gone says so and leaves the list; any
        // other name gets the open dialog's refusal.
        if (glomSenaste(fil)) {
            dialoger_.Meddelande("Filen " + QDir::toNativeSeparators(fil) + " finns inte längre.");
            emit andrat();
        } else {
            dialoger_.Meddelande("Du måste välja en giltig skenbrus-databasfil!");
        }
        return false;
    }
    // Asked before the question about saving, so that nobody has to decide about unsaved work for
    // a file that will not be opened.
    if (fragaInnanOppning && !fragaInnanOppning(fil)) return false;
    if (dataAndrad() && !fragaOmSparning()) return false;
    if (!lasIn(fil, true)) return false;
    installningar_.SkrivText("Skenbrus", "CurrentDir", QDir::toNativeSeparators(mapp(aktuellFil_)));
    lagSenaste(aktuellFil_);
    VisaSida(Sida::TagInfo);
    emit andrat();
    return true;
}

// kopia is the file that is read, fil the project it was a copy of, empty when that had never been
// saved. avtryck is handed on so that the first save over fil still notices whether another
// program has changed it.
bool Dokument::OppnaAterstallning(const QString& kopia, const QString& fil,
                                  const std::optional<FilAvtryck>& avtryck) {
    emit slutforRedigering();
    if (!fil.isEmpty() && fragaInnanOppning && !fragaInnanOppning(fil)) return false;
    if (dataAndrad() && !fragaOmSparning()) return false;
    // The name is made absolute because sparaTill compares absolute paths with aktuellFil_. An
    // empty name stays empty, and Spara then asks for one.
    if (!lasIn(kopia, true, LasSom{fil.isEmpty() ? QString() : QFileInfo(fil).absoluteFilePath(), avtryck}))
        return false;
    VisaSida(Sida::TagInfo);
    emit andrat();
    return true;
}

// Three ways out: no file yet goes to SparaSom, a study whose current file is a project file goes
// there after a question, and anything else is stamped and written to the current file. False
// means that nothing was saved.
bool Dokument::Spara() {
    emit slutforRedigering();
    if (aktuellFil_.isEmpty()) return SparaSom();
    if (arUtredning() && !ArUtredningsfil(sokvag(aktuellFil_))) {
        // The project file cannot hold the study; it is left as it was.
        if (dialoger_.FragaJaNej(filnamn(aktuellFil_) +
                                 " är en projektfil, som bara rymmer en punkt utan scenarier och "
                                 "mottagarhöjder. Vill du spara som utredning (.skvu)?") != Dialogtjanst::Svar::Ja)
            return false;
        return SparaSom();
    }
    if (!sparaMedStampel(aktuellFil_)) {
        emit andrat();
        return false;
    }
    installningar_.SkrivText("Skenbrus", "CurrentDir", QDir::toNativeSeparators(mapp(aktuellFil_)));
    lagSenaste(aktuellFil_);
    emit andrat();
    return true;
}

bool Dokument::SparaSom() {
    emit slutforRedigering();
    // Both types where both hold the document; a study only as a study.
    const bool projektMojligt = !arUtredning();
    QString forslag = sparaForslag_;
    // The suggestion keeps its name and changes its type: "hus.skv" becomes "hus.skvu".
    // completeBaseName drops just the last suffix, so "hus.a.skv" becomes "hus.a.skvu".
    if (!projektMojligt && !forslag.isEmpty() && !ArUtredningsfil(sokvag(forslag)))
        forslag = QFileInfo(forslag).completeBaseName() + UtredningAndelse;
    QString fil = dialoger_.SparaProjekt(installningar_.CurrentDir(), forslag,
                                         projektMojligt ? Dialogtjanst::Filtyper::Bada
                                                        : Dialogtjanst::Filtyper::Utredning);
    if (fil.isEmpty()) return false;
    // A name typed without a suffix gets the type that fits the document, before the tests below,
    // since ArUtredningsfil judges by the finished path.
    if (QFileInfo(fil).suffix().isEmpty()) fil += projektMojligt ? ".skv" : UtredningAndelse;
    if (!projektMojligt && !ArUtredningsfil(sokvag(fil))) {
        dialoger_.Meddelande("En utredning med flera punkter, scenarier eller mottagarhöjder kan bara sparas "
                             "som utredning (.skvu).");
        return false;
    }
    if (!QFileInfo(mapp(fil)).isDir()) {
        dialoger_.Meddelande("Du måste spara filen i en existerande katalog!");
        return false;
    }
    if (!sparaMedStampel(fil)) {
        emit andrat();
        return false;
    }
    // The document takes its new name only now that the write has succeeded. A failed save leaves
    // it tied to the file it had, with that file's caption and suggestion.
    aktuellFil_ = QFileInfo(fil).absoluteFilePath();
    sparaForslag_ = filnamn(fil);
    installningar_.SkrivText("Skenbrus", "CurrentDir", QDir::toNativeSeparators(mapp(aktuellFil_)));
    sattRubrikFil();
    lagSenaste(aktuellFil_);
    emit andrat();
    return true;
}

// False when the user stops at the question about unsaved work, and then nothing has changed.
// Starta also uses it for the first project, after land_ has been set.
bool Dokument::Ny() {
    emit slutforRedigering();
    if (dataAndrad() && !fragaOmSparning()) return false;
    aktuellFil_.clear();
    avtryck_.reset();
    sparaForslag_.clear();
    NyttProjekt(projekt_, land_, DatumTidNu());
    HarledVarden(projekt_);
    // Here the heights are set before the study is made from projekt_, so they go straight into
    // it. The vyAndrad_ this may set is cleared by nyUtredning, which is right as nothing is left
    // to carry over.
    SetListenerHeight(projekt_.MottagarHojd[1]);
    nyUtredning(UtredningAvProjekt(projekt_));
    segmentLangd_ = 1;
    fasadIkryssad_ = false;
    innenivaIkryssad_ = false;
    sattRubrikFil();
    angra_.clear();
    aktivDelstracka_ = 1;
    andradUtanSteg_ = false;
    KorKomplett();
    VisaSida(Sida::TagInfo);
    emit projektBytt();
    emit andrat();
    return true;
}

// Same outcome rules as fragaOmSparning, with wording for closing: true lets the program end.
bool Dokument::StangFraga() {
    emit slutforRedigering();
    if (!dataAndrad()) return true;
    const QString fraga =
        aktuellFil_.isEmpty()
            ? QStringLiteral("Data har ändrats. Vill du spara innan programmet stängs?")
            : "Data har ändrats i " + filnamn(aktuellFil_) + ". Vill du spara innan programmet stängs?";
    switch (dialoger_.Fraga(fraga)) {
        case Dialogtjanst::Svar::Ja:
            // The program ends only when the project really was saved.
            if (aktuellFil_.isEmpty()) return SparaSom();
            if (!sparaTill(aktuellFil_)) {
                emit andrat();
                return false;
            }
            return true;
        case Dialogtjanst::Svar::Nej:
            return true;
        default:
            return false;
    }
}

void Dokument::sattRubrikFil() {
    // A study's name leads: "Kv Spårvakten 3 - Skenbrus  /mapp/ - [fil.skvu] - 1.2.3.4".
    const QString namn = QString::fromStdString(utredning_.namn);
    const QString fore = namn.isEmpty() ? QString() : namn + " - ";
    // In a window title Qt reads "[*]" as the place of the modified mark and a doubled "[*][*]" as
    // the plain text. A file or study with "[*]" in its name must be doubled, or the mark would
    // turn up inside the name.
    auto bokstavligt = [](QString t) { return t.replace("[*]", "[*][*]"); };
    if (aktuellFil_.isEmpty()) {
        rubrik_ = fore + "Skenbrus - [] - " + VersionText();
        rubrikMall_ = bokstavligt(fore) + "Skenbrus - [[*]] - " + VersionText();
        return;
    }
    rubrik_ = fore + "Skenbrus  " + mappMedAvgransare(aktuellFil_) + " - [" + filnamn(aktuellFil_) + "] - " +
              VersionText();
    // The mark sits inside the brackets, after the file name: a changed "hus.skv" shows as
    // "[hus.skv*]". rubrik_ is the same caption without the placeholder.
    rubrikMall_ = bokstavligt(fore) + "Skenbrus  " + bokstavligt(mappMedAvgransare(aktuellFil_)) + " - [" +
                  bokstavligt(filnamn(aktuellFil_)) + "[*]] - " + VersionText();
}

bool Dokument::sparaMedStampel(const QString& fil) {
    // The file holds the time of this save: the stamp goes on before the
    // write, and a write that fails takes it back.
    std::vector<PText<19>> fore;
    for (const Punkt& pk : utredning_.punkter) fore.push_back(pk.projekt.SenasteUppdatering);
    const bool utanSteg = andradUtanSteg_;
    // Cut to 19 characters, the length of the field.
    const std::string nu = DatumTidNu().substr(0, 19);
    // The stamp is set outside the history: saving must not become a step that the user can undo.
    // It goes on every point, also when just one has been edited.
    andraUtanforHistorik([&](Utredning& u) {
        for (Punkt& pk : u.punkter) pk.projekt.SenasteUppdatering.satt(nu);
    });
    if (sparaTill(fil)) return true;
    andraUtanforHistorik([&](Utredning& u) {
        for (std::size_t i = 0; i < u.punkter.size() && i < fore.size(); ++i)
            u.punkter[i].projekt.SenasteUppdatering = fore[i];
    });
    // Setting the stamp on a clean stack raises andradUtanSteg_. After a failed write the stamps
    // are back, so the flag gets the value noted before them; otherwise an unchanged document
    // would seem changed. After a successful write sparaTill has already cleared it.
    andradUtanSteg_ = utanSteg;
    return false;
}

// Changes the study without making a step and patches the history to match, since the next undo
// and redo would otherwise bring back the study without the change. andring can run up to three
// times, on the study and on one state of each neighbouring step, so it must give the same result
// each time and check its indexes against the study it is given.
void Dokument::andraUtanforHistorik(const std::function<void(Utredning&)>& andring) {
    synkaVy();
    Utredning ny = utredning_;
    andring(ny);
    if (ny == utredning_) return;
    utredning_ = std::move(ny);
    visa();
    // Steps 0 to i-1 are done and step i is the next to redo. With three steps and one undone i is
    // 2: the state after step 1 and the state before step 2 are both the current study. States
    // further away keep the values they had. The const_cast is needed because QUndoStack hands out
    // const pointers.
    const int i = angra_.index();
    if (i > 0)
        if (auto* steg = dynamic_cast<AndringsSteg*>(const_cast<QUndoCommand*>(angra_.command(i - 1))))
            steg->AndraEfter(andring);
    if (i < angra_.count())
        if (auto* steg = dynamic_cast<AndringsSteg*>(const_cast<QUndoCommand*>(angra_.command(i))))
            steg->AndraFore(andring);
    // The saved state itself changed: the file no longer holds the record.
    if (angra_.isClean()) andradUtanSteg_ = true;
}

std::vector<double> Dokument::lasHojdLista(const QString& fil) const {
    std::vector<double> hojder;
    if (fil.isEmpty()) return hojder;
    const QString nyckel = QString::fromLatin1(QUrl::toPercentEncoding(fil));
    // Blanks between the heights (a semicolon would start a comment in the file).
    QString lagrad = installningar_.LasText("Mottagarhojder", nyckel, QString());
    // Blanks and semicolons both separate, so "2 4" and "2;4" give the same two heights. An entry
    // that is no number, or that KontrolleraMottagarHojd objects to, is skipped and the rest are
    // kept, unlike in LasHojdLista, where one bad part refuses all.
    for (const QString& del : lagrad.replace(';', ' ').split(' ', Qt::SkipEmptyParts)) {
        const auto h = LasDecimaltal(del);
        if (h && !KontrolleraMottagarHojd(*h)) hojder.push_back(*h);
    }
    return hojder;
}

QStringList Dokument::senasteProjekt() const {
    QStringList lista;
    for (int i = 1; i <= AntalSenaste; ++i) {
        // An empty slot is passed over, so the list has no gaps even if the settings do.
        const QString f = installningar_.LasText("Senaste", "Fil" + QString::number(i), QString());
        if (!f.isEmpty()) lista << f;
    }
    return lista;
}

void Dokument::lagSenaste(const QString& fil) {
    QStringList lista = senasteProjekt();
    const QString namn = QDir::toNativeSeparators(QFileInfo(fil).absoluteFilePath());
    // Removed before it is put first, so that a file opened again moves to the top and does not
    // stand twice. The comparison is on exact text, which is why names are stored in one form:
    // absolute, with native separators.
    lista.removeAll(namn);
    lista.prepend(namn);
    while (lista.size() > AntalSenaste) lista.removeLast();
    skrivSenaste(lista);
}

bool Dokument::glomSenaste(const QString& fil) {
    QStringList lista = senasteProjekt();
    const QString namn = QDir::toNativeSeparators(QFileInfo(fil).absoluteFilePath());
    // Both the normalised name and the name as given are tried, so that an entry in another form
    // can go too. The sum counts the entries removed; zero tells HamtaFil that the file was not a
    // recent one.
    if (lista.removeAll(namn) + lista.removeAll(fil) == 0) return false;
    skrivSenaste(lista);
    return true;
}

void Dokument::skrivSenaste(const QStringList& lista) {
    // All slots are written each time, the ones past the end as empty text. When a list of five
    // shrinks to four, Fil5 is blanked; otherwise its old name would come back at the next read.
    for (int i = 1; i <= AntalSenaste; ++i)
        installningar_.SkrivText("Senaste", "Fil" + QString::number(i),
                                 i <= lista.size() ? lista[i - 1] : QString());
}

// ---- Editing -------------------------------------------------------------

void Dokument::MarkeraAndrad() {
    // For changes that no undo step covers. The flag stands until a save, a new project or a file
    // read resets it; undoing does not clear it.
    andradUtanSteg_ = true;
    KorKomplett();
}

// The path of every edit of the record. The edit works on projekt_ itself and may refuse by
// returning false. True means that a step was made or, for an edit inside another, that bytes
// changed. Steps with the same nonzero sammanslagning may merge. korKomplett false is for edits no
// calculation depends on, and leaves the results on show.
bool Dokument::andra(const QString& text, const std::function<bool(ProjektRec&)>& andring, int sammanslagning,
                     bool korKomplett) {
    // Earlier direct writes are carried over first, so that they do not become part of this edit's
    // difference.
    synkaVy();
    const ProjektRec fore = projekt_;
    // Taken by the outermost edit alone: it becomes the state its step goes back to, whatever
    // edits run inside.
    if (djup_ == 0) forUtredning_ = utredning_;
    bool tagen = false;
    ++djup_;
    try {
        tagen = andring(projekt_);
    } catch (...) {
        // On an exception the record and the depth are put back before it travels on. A depth left
        // too high would make later edits think they are inside another and make no steps, and
        // synkaVy would stop working.
        --djup_;
        projekt_ = fore;
        throw;
    }
    --djup_;
    if (!tagen) {
        // A refusing edit may already have written some fields, so the whole record is put back.
        projekt_ = fore;
        return false;
    }
    // A first, cheap test on the record's bytes, which relies on ProjektRec being a flat record.
    // Whether the study really changed is settled further down, since derived values may set a
    // field back.
    const bool andrad = std::memcmp(&fore, &projekt_, sizeof fore) != 0;
    // Inside another edit: that one makes the step.
    if (djup_ > 0) return andrad;
    if (!andrad) {
        if (korKomplett) KorKomplett();
        return false;
    }
    // The edit lands in the study (the point, or the scenario's trains); what
    // follows from it is worked out within it, as one step.
    Tillstand foreTillstand = historikTillstand();
    // historikTillstand is called after the edit has run, so its study is replaced with the one
    // noted before the edit.
    foreTillstand.utredning = forUtredning_;
    lagTillbaka(fore, projekt_);
    // The receiver height field follows an edit of the height made elsewhere.
    if (static_cast<float>(listenerHeight_) != projekt_.MottagarHojd[1]) listenerHeight_ = projekt_.MottagarHojd[1];
    // The record's bytes differed but the study came out equal, so a step would undo nothing and
    // none is made.
    if (foreTillstand.utredning == utredning_) {
        if (korKomplett) KorKomplett();
        return false;
    }
    auto* steg = new AndringsSteg(*this, std::move(foreTillstand), historikTillstand(), text, sammanslagning, korKomplett);
    // Set before the push, for two reasons: the stack owns the step from then on, and a step
    // merged into the one before it is deleted inside push, after which steg must not be touched.
    steg->behallSkarm = behallSkarm_;
    if (!behallSkarm_) skarm_.reset();
    angra_.push(steg);
    if (korKomplett)
        KorKomplett();
    else
        emit andrat();
    return true;
}

// Puts back a stored state, for undo and redo alike, with the point and scenario it was made in,
// so the user sees the place where something changed. What is kept beside the record (ticks,
// receiver height, country, active segment) is then read from it again.
void Dokument::aterstall(const Tillstand& t, bool korKomplett, bool behallSkarm) {
    const bool annanVy = t.punkt != punkt_ || t.scenario != scenario_;
    if (!behallSkarm) skarm_.reset();
    // Cleared before visa, whose first act is synkaVy: with the flag still set, leftovers of the
    // old view would be written into the study just restored.
    vyAndrad_ = false;
    utredning_ = t.utredning;
    punkt_ = std::min(t.punkt, utredning_.punkter.size() - 1);
    scenario_ = std::min(t.scenario, utredning_.antalScenarier() - 1);
    visa();
    sattRubrikFil();
    if (annanVy) emit projektBytt();
    fasadIkryssad_ = projekt_.FasadKorrektion == 1;
    innenivaIkryssad_ = projekt_.InnenivaVald == 1;
    listenerHeight_ = projekt_.MottagarHojd[1];
    if (projekt_.Land >= 0 && projekt_.Land <= 2) andratLand(projekt_.Land, true);
    // With segment 5 active and an undo back to three segments, segment 3 becomes active; the
    // lowest is 1 even when the count is zero.
    if (aktivDelstracka_ > projekt_.AntalDelstrackor) aktivDelstracka_ = std::max(1, projekt_.AntalDelstrackor);
    if (korKomplett) {
        KorKomplett();
    } else {
        // The edit touched no calculation input, so the results stay on show. The summary is still
        // judged again, because the set of guideline values may be what was restored.
        bedomSammanstallning();
        emit andrat();
    }
}

void Dokument::SattAktivDelstracka(int s) {
    if (s >= 1 && s <= 8) aktivDelstracka_ = s;
}

// Rows 0 to 3; false when the row is unknown or a character cannot be stored, and then nothing
// changes. The ids 1000 to 1003 let keystrokes merge within one row but not across rows, nor with
// the receiver height's 2000. The texts are no calculation input, so the results stay on show.
bool Dokument::SattInfoText(int rad, const QString& text) {
    if (rad < 0 || rad > 3) return false;
    if (const auto tecken = forstaOmojligaTecken(text)) {
        dialoger_.Fel("Tecknet " + *tecken + " kan inte sparas i projektfilen.");
        return false;
    }
    // Keystrokes in one row are one undo step.
    Andra("Ändra projektinformation", [&](ProjektRec& p) {
        switch (rad) {
            case 0: p.Objekt.satt(tillPostText(text, 39)); break;
            case 1: p.Beskrivning.satt(tillPostText(text, 39)); break;
            case 2: p.Handlaggare.satt(tillPostText(text, 39)); break;
            default: p.SenasteUppdatering.satt(tillPostText(text, 19)); break;
        }
    }, 1000 + rad, false);
    return true;
}

QString Dokument::InfoText(int rad) const {
    std::string_view v;
    switch (rad) {
        case 0: v = projekt_.Objekt.vy(); break;
        case 1: v = projekt_.Beskrivning.vy(); break;
        case 2: v = projekt_.Handlaggare.vy(); break;
        case 3: v = projekt_.SenasteUppdatering.vy(); break;
        default: return {};
    }
    return QString::fromStdString(FranWindows1252(v));
}

void Dokument::SetListenerHeight(double h) {
    // A height of zero or less counts as not given, and segment 1's stored height is used instead.
    listenerHeight_ = h > 0 ? h : static_cast<double>(projekt_.MottagarHojd[1]);
    for (int s = 1; s <= 8; ++s)
        if (projekt_.MottagarHojd[s] != static_cast<float>(listenerHeight_)) {
            // The comparison is made in float, the field's own type. 1.8 as a double is not equal
            // to the 1.8 a float holds, so without the cast the view would be marked as changed
            // each time.
            projekt_.MottagarHojd[s] = static_cast<float>(listenerHeight_);
            vyAndrad_ = true;
        }
}

void Dokument::HojdText(const QString& text) {
    // The old height is the fallback: text that is not a number, or one too large for the record's
    // float, leaves v unchanged and the method returns without an edit.
    double v = listenerHeight_;
    if (const auto tal = LasDecimaltal(text); tal && std::fabs(*tal) <= FLT_MAX) v = *tal;
    if (v == listenerHeight_) return;
    // The keystrokes of one height are one undo step.
    Andra("Ändra mottagarens höjd", [&](ProjektRec& p) {
        // The field then follows what the record really holds, which is a float: after typing 1.8,
        // listenerHeight_ is about 1.79999995.
        SattMottagarHojd(p, v);
        listenerHeight_ = p.MottagarHojd[1];
    }, 2000);
}

void Dokument::SattFasadKorrektion(bool ikryssad) {
    // The tick is kept beside the record, and Berakna reads the tick. It is set before the edit
    // because the edit ends in andrat, whose receivers should find both alike.
    fasadIkryssad_ = ikryssad;
    Andra("Korrektion för fasadreflexer", [&](ProjektRec& p) { p.FasadKorrektion = ikryssad ? 1 : 0; });
}

void Dokument::SattInneniva(bool ikryssad) {
    innenivaIkryssad_ = ikryssad;
    Andra("Innenivå", [&](ProjektRec& p) { p.InnenivaVald = ikryssad ? 1 : 0; });
}

// ---- Country --------------------------------------------------------------

void Dokument::andratLand(int land, bool skrivInstallning) {
    // The same country returns here, so the setting is not rewritten for nothing. projekt_.Land is
    // written without vyAndrad_: ValjLand calls from inside an edit, and the other callers pass
    // the record's own value.
    if (land == land_) return;
    land_ = land;
    projekt_.Land = land;
    if (skrivInstallning) installningar_.SkrivText("Skenbrus", "Land", Installningar::LandNamn(land));
}

void Dokument::ValjLand(int land) {
    if (land < 0 || land > 2 || land == land_) return;
    // Land is stored in the project file: an edit like any other.
    Andra("Ändra land", [&](ProjektRec& p) {
        // Changing land_ and the setting inside the edit keeps the three in step. Undo comes back
        // through aterstall, which calls andratLand with the restored country and so sets them
        // back too.
        p.Land = land;
        andratLand(land, true);
    }, 0, false);
}

// ---- The study ----------------------------------------------------------------

void Dokument::synkaVy() {
    // Within an edit the record is the edit's own: it lands when it ends.
    if (!vyAndrad_ || djup_ > 0) return;
    // Cleared first, since visa below, and again inside lagTillbaka, calls this method: with the
    // flag still set the calls would not end.
    vyAndrad_ = false;
    // The changed view is put aside and projekt_ rebuilt from the study. That gives a record from
    // before the direct writes to compare with, so that lagTillbaka can tell which train fields
    // really differ.
    ProjektRec vy = projekt_;
    visa();
    // As it stands: what follows from it is worked out by the next edit.
    lagTillbaka(projekt_, vy, false);
}

void Dokument::visa() {
    synkaVy();
    // Brings the choice back in range after a point or scenario is gone. It relies on the study
    // having at least one point, as size() - 1 would wrap around for an empty list; AndraUtredning
    // refuses to empty it.
    punkt_ = std::min(punkt_, utredning_.punkter.size() - 1);
    scenario_ = std::min(scenario_, utredning_.antalScenarier() - 1);
    try {
        projekt_ = PunktUnderScenario(utredning_, punkt_, scenario_);
    } catch (const JsonFel&) {
        // Changes a point cannot take (a train type of another country's
        // table): the point shows its own traffic.
        projekt_ = utredning_.punkter[punkt_].projekt;
    }
}

// Replaces the study and drops what belonged to the old one: choice of point, summary and last
// scan. vyAndrad_ is cleared first, or visa would write the old view into the new study. The
// default guideline set is noted here, so that a study without a set of its own keeps being judged
// by the same one. The undo history is the caller's to clear.
void Dokument::nyUtredning(Utredning u) {
    vyAndrad_ = false;
    utredning_ = std::move(u);
    for (Punkt& pk : utredning_.punkter) HarledVarden(pk.projekt);
    punkt_ = 0;
    scenario_ = 0;
    sammanstallning_ = {};
    sammanstallningSynlig_ = false;
    standardRiktvarden_ = Riktvardeslista::Vald(installningar_);
    skarm_.reset();
    visa();
}

// Carries a changed record back into the study. Without scenarios the record is the point's. With
// them, the point takes everything but the trains, and changed train fields go to the point or to
// the scenario. efter may be projekt_ itself, as andra passes it, and visa overwrites that, so
// visa comes last.
void Dokument::lagTillbaka(const ProjektRec& fore, const ProjektRec& efter, bool harled) {
    Punkt& pk = utredning_.punkter.at(punkt_);
    if (utredning_.scenarier.empty()) {
        pk.projekt = efter;
        if (harled) HarledVarden(pk.projekt);
        visa();
        return;
    }
    Scenario& sc = utredning_.scenarier.at(scenario_);
    // Everything but the trains belongs to the point.
    ProjektRec ny = efter;
    const ProjektRec& egen = pk.projekt;
    // The view shows the scenario's trains, which must not leak into the point: its own seven
    // train fields are put back, and changed ones are then placed one by one.
    ny.AntalTag = egen.AntalTag;
    ny.TagLangd = egen.TagLangd;
    ny.MaxTagLangd = egen.MaxTagLangd;
    ny.Hastighet = egen.Hastighet;
    ny.TagTyp = egen.TagTyp;
    ny.Nationalitet = egen.Nationalitet;
    ny.SparKoppling = egen.SparKoppling;
    // Compared as JSON because the scenario stores its changes in that form, so fields can be
    // compared and copied by name.
    const nlohmann::ordered_json j0 = ProjektTillJson(fore), j1 = ProjektTillJson(efter);
    for (const char* falt : ScenarioFalt) {
        if (j0[falt] == j1[falt]) continue;
        // The first scenario's own traffic is the points'; any other, and a
        // field the scenario already sets, keep the change in the scenario.
        if (scenario_ == 0 && !sc.andringar.contains(falt)) {
            // An object with just this field lets JsonTillProjekt write it into the point's record
            // without touching the others.
            nlohmann::json enda = nlohmann::json::object();
            enda[falt] = j1[falt];
            JsonTillProjekt(enda, ny);
            continue;
        }
        if (!j1[falt].is_array()) {
            sc.andringar[falt] = j1[falt];
        } else {
            // The trains up to the last one changed, or as many as it set before.
            std::size_t n = sc.andringar.contains(falt) ? sc.andringar[falt].size() : 0;
            // The list is positional from train 1, so a change at train 4 has to store trains 1 to
            // 4, the first three as they stand in the view. If the scenario already set two trains
            // and train 1 changes, n stays 2, and the list does not shrink.
            for (std::size_t t = 0; t < j1[falt].size(); ++t)
                if (j0[falt][t] != j1[falt][t]) n = std::max(n, t + 1);
            nlohmann::ordered_json lista = nlohmann::ordered_json::array();
            for (std::size_t t = 0; t < n; ++t) lista.push_back(j1[falt][t]);
            sc.andringar[falt] = lista;
        }
        // In the order of the fields.
        nlohmann::ordered_json ordnad = nlohmann::ordered_json::object();
        // ordered_json keeps the order of insertion. Rebuilt in a fixed order, two scenarios with
        // the same changes compare equal, whichever field was edited first.
        for (const char* f : ScenarioFalt)
            if (sc.andringar.contains(f)) ordnad[f] = sc.andringar[f];
        sc.andringar = ordnad;
    }
    pk.projekt = ny;
    if (harled) HarledVarden(pk.projekt);
    visa();
}

bool Dokument::scenarioAndrar(std::string_view falt, int t) const {
    if (utredning_.scenarier.empty()) return false;
    const auto& a = utredning_.scenarier.at(scenario_).andringar;
    const auto it = a.find(std::string(falt));
    if (it == a.end()) return false;
    if (!it->is_array()) return true;
    // A list covers trains 1 up to its length: with three entries train 3 is the scenario's and
    // train 4 the point's own. A field that is not a list applies to all trains, whatever t is.
    return t >= 1 && static_cast<std::size_t>(t) <= it->size();
}

// Moves the view to another point, without an undo step. Pending input and direct writes are dealt
// with while punkt_ still names the old point; after the switch they would land in the new one. A
// choice out of range, or the current point, is ignored.
void Dokument::ValjPunkt(std::size_t i) {
    if (i >= utredning_.punkter.size() || i == punkt_) return;
    emit slutforRedigering();
    synkaVy();
    punkt_ = i;
    visa();
    // Holds during KorKomplett, so that dolResultat leaves the summary alone: it covers the whole
    // study and is still valid for another point.
    valjer_ = true;
    listenerHeight_ = projekt_.MottagarHojd[1];
    const Projektalternativ a = AlternativFran(projekt_);
    fasadIkryssad_ = a.fasad;
    innenivaIkryssad_ = a.inneniva;
    aktivDelstracka_ = 1;
    KorKomplett();
    valjer_ = false;
    emit projektBytt();
    emit andrat();
}

// As ValjPunkt, but the receiver height, the ticks and the active segment are left alone: they
// belong to the point, and a scenario changes only trains.
void Dokument::ValjScenario(std::size_t k) {
    if (k >= utredning_.antalScenarier() || k == scenario_) return;
    emit slutforRedigering();
    synkaVy();
    scenario_ = k;
    visa();
    valjer_ = true;
    KorKomplett();
    valjer_ = false;
    emit andrat();
}

// The path of edits that concern the study as a whole: points, scenarios, names and guideline
// values. andring works on a copy and may also set punkt_ and scenario_, which is how a new or
// moved point becomes the current one. The earlier state is taken before it runs, so undo also
// returns to the old choice. These steps do not merge.
bool Dokument::AndraUtredning(const QString& text, const std::function<bool(Utredning&)>& andring,
                              bool korKomplett) {
    emit slutforRedigering();
    synkaVy();
    Tillstand fore = historikTillstand();
    Utredning ny = utredning_;
    const std::size_t punkt = punkt_, scenario = scenario_;
    if (!andring(ny) || ny == utredning_) {
        // andring may have moved the choice before refusing, or changed nothing but the choice, so
        // it is put back as well.
        punkt_ = punkt;
        scenario_ = scenario;
        return false;
    }
    if (ny.punkter.empty()) return false;
    utredning_ = std::move(ny);
    for (Punkt& pk : utredning_.punkter) HarledVarden(pk.projekt);
    visa();
    listenerHeight_ = projekt_.MottagarHojd[1];
    const Projektalternativ a = AlternativFran(projekt_);
    fasadIkryssad_ = a.fasad;
    innenivaIkryssad_ = a.inneniva;
    // Choosing a set of guideline values changes nothing a scan depends on.
    if (korKomplett) skarm_.reset();
    auto* steg = new AndringsSteg(*this, std::move(fore), historikTillstand(), text, 0, korKomplett);
    // Before the push, which may already hand the step over. A scan survives undo and redo of
    // exactly those edits that did not drop it here.
    steg->behallSkarm = !korKomplett;
    angra_.push(steg);
    // The study's name leads the caption and may be what changed.
    sattRubrikFil();
    if (punkt != punkt_) emit projektBytt();
    if (korKomplett) {
        KorKomplett();
    } else {
        bedomSammanstallning();
        emit andrat();
    }
    return true;
}

// An empty name is allowed; the caption then starts with the program's name.
bool Dokument::BytNamnUtredning(const QString& namn) {
    const std::string n = namn.trimmed().toStdString();
    return AndraUtredning("Byt namn på utredningen", [&](Utredning& u) {
        u.namn = n;
        return true;
    });
}

void Dokument::NyPunkt() {
    ProjektRec p;
    StartVarden(p, DatumTidNu());
    NyttProjekt(p, land_, DatumTidNu());
    AndraUtredning("Ny punkt", [&](Utredning& u) {
        const std::size_t i = punkt_ + 1;
        // Placed directly after the current point. The number in the name is the count plus one,
        // not the position: in a study of three points the new one is "Punkt 4" even when it
        // stands second.
        u.punkter.insert(u.punkter.begin() + static_cast<std::ptrdiff_t>(i),
                         Punkt{"Punkt " + std::to_string(u.punkter.size() + 1), {}, p});
        punkt_ = i;
        return true;
    });
}

bool Dokument::HamtaPunkt() {
    const QString fil = dialoger_.OppnaProjekt(installningar_.CurrentDir());
    if (fil.isEmpty()) return false;
    return HamtaPunktFil(fil);
}

bool Dokument::HamtaPunktFil(const QString& fil) {
    if (ArUtredningsfil(sokvag(fil))) {
        dialoger_.Meddelande("Välj en projektfil (.skv): en punkt hämtas från ett projekt.");
        return false;
    }
    // Read into a record of its own, given start values first, so that a refused file leaves the
    // document as it was.
    ProjektRec p;
    StartVarden(p, DatumTidNu());
    const LasResultat r = LasProjekt(sokvag(fil), p);
    if (r.status == LasResultat::Status::Ogiltig) {
        dialoger_.Varning(QString::fromStdString(r.meddelande));
        return false;
    }
    if (r.status == LasResultat::Status::IoFel) {
        dialoger_.Fel(QString::fromStdString(r.meddelande));
        return false;
    }
    std::string namn = FranWindows1252(p.Objekt.vy());
    // The point is named after the project's object text or, when that is blank, after the file
    // without its suffix.
    if (QString::fromStdString(namn).trimmed().isEmpty()) namn = QFileInfo(fil).completeBaseName().toStdString();
    return AndraUtredning("Hämta punkt", [&](Utredning& u) {
        const std::size_t i = punkt_ + 1;
        u.punkter.insert(u.punkter.begin() + static_cast<std::ptrdiff_t>(i), Punkt{namn, {}, p});
        punkt_ = i;
        return true;
    });
}

void Dokument::KopieraPunkt(std::size_t i) {
    if (i >= utredning_.punkter.size()) return;
    AndraUtredning("Kopiera punkt", [&](Utredning& u) {
        Punkt kopia = u.punkter[i];
        // PunktNamn is used instead of the stored name, so that the copy's name builds on the name
        // the point goes by. The copy stands directly after its original and becomes the current
        // point.
        kopia.namn = PunktNamn(u, i) + " (kopia)";
        u.punkter.insert(u.punkter.begin() + static_cast<std::ptrdiff_t>(i) + 1, kopia);
        punkt_ = i + 1;
        return true;
    });
}

bool Dokument::BytNamnPunkt(std::size_t i, const QString& namn) {
    if (i >= utredning_.punkter.size()) return false;
    const std::string n = namn.trimmed().toStdString();
    return AndraUtredning("Byt namn på punkt", [&](Utredning& u) {
        u.punkter[i].namn = n;
        punkt_ = i;
        return true;
    });
}

bool Dokument::TaBortPunkt(std::size_t i) {
    if (i >= utredning_.punkter.size()) return false;
    if (utredning_.punkter.size() == 1) {
        dialoger_.Meddelande("En utredning har minst en punkt: den sista punkten kan inte tas bort.");
        return false;
    }
    return AndraUtredning("Ta bort punkt", [&](Utredning& u) {
        u.punkter.erase(u.punkter.begin() + static_cast<std::ptrdiff_t>(i));
        // Keeps the same point in view where it can. With points 0 to 3 and 2 current, removing 1
        // makes the current index 1, the same point; removing 2 keeps index 2, now the following
        // point; with 3 current, removing 3 steps back to 2.
        if (punkt_ > i || punkt_ >= u.punkter.size()) punkt_ = punkt_ > 0 ? punkt_ - 1 : 0;
        return true;
    });
}

bool Dokument::FlyttaPunkt(std::size_t fran, std::size_t till) {
    if (fran >= utredning_.punkter.size() || till >= utredning_.punkter.size() || fran == till) return false;
    return AndraUtredning("Flytta punkt", [&](Utredning& u) {
        Punkt p = std::move(u.punkter[fran]);
        // till is the final position, counted after the removal. Moving 0 to 2 in A B C D gives
        // first B C D and then B C A D.
        u.punkter.erase(u.punkter.begin() + static_cast<std::ptrdiff_t>(fran));
        u.punkter.insert(u.punkter.begin() + static_cast<std::ptrdiff_t>(till), std::move(p));
        punkt_ = till;
        return true;
    });
}

namespace {

// A scenario's name as typed: empty, or one the study has, is refused.
std::optional<std::string> scenarioNamn(const Utredning& u, const QString& namn, std::optional<std::size_t> utom,
                                        Dialogtjanst& dialoger) {
    const std::string n = namn.trimmed().toStdString();
    if (n.empty()) {
        dialoger.Meddelande("Ange ett namn på scenariot.");
        return std::nullopt;
    }
    // utom is the scenario being renamed, which may keep its own name. For a new scenario it is
    // empty, and comparing an index with an empty optional gives "different", so all names count.
    // The match is exact, capitals included.
    for (std::size_t k = 0; k < u.scenarier.size(); ++k)
        if (u.scenarier[k].namn == n && k != utom) {
            dialoger.Meddelande("Det finns redan ett scenario som heter " + QString::fromStdString(n) + ".");
            return std::nullopt;
        }
    return n;
}

}  // namespace

bool Dokument::NyttScenario(const QString& namn) {
    // The name is tested against the study as it will be: the first scenario added also brings
    // "Nuläge", so a new one cannot take that name even when the list is still empty.
    Utredning prov = utredning_;
    if (prov.scenarier.empty()) prov.scenarier.push_back({"Nuläge", nlohmann::ordered_json::object()});
    const auto n = scenarioNamn(prov, namn, std::nullopt, dialoger_);
    if (!n) return false;
    return AndraUtredning("Nytt scenario", [&](Utredning& u) {
        // The first scenario stands for the points' own traffic, so that a new one has something
        // to be compared with. Both start without changes and show the same trains until one is
        // edited.
        if (u.scenarier.empty()) u.scenarier.push_back({"Nuläge", nlohmann::ordered_json::object()});
        u.scenarier.push_back({*n, nlohmann::ordered_json::object()});
        scenario_ = u.scenarier.size() - 1;
        return true;
    });
}

bool Dokument::BytNamnScenario(std::size_t k, const QString& namn) {
    if (k >= utredning_.scenarier.size()) return false;
    const auto n = scenarioNamn(utredning_, namn, k, dialoger_);
    if (!n) return false;
    return AndraUtredning("Byt namn på scenario", [&](Utredning& u) {
        u.scenarier[k].namn = *n;
        return true;
    });
}

bool Dokument::TaBortScenario(std::size_t k) {
    if (k >= utredning_.scenarier.size()) return false;
    if (utredning_.scenarier.size() == 1) {
        dialoger_.Meddelande("Det sista scenariot kan inte tas bort.");
        return false;
    }
    return AndraUtredning("Ta bort scenario", [&](Utredning& u) {
        u.scenarier.erase(u.scenarier.begin() + static_cast<std::ptrdiff_t>(k));
        // The same rule as for points: the current scenario stays current when an earlier one
        // goes, and removing the last in the list steps back to the one before.
        if (scenario_ > k || scenario_ >= u.scenarier.size()) scenario_ = scenario_ > 0 ? scenario_ - 1 : 0;
        return true;
    });
}

UtredningsVal Dokument::utredningsVal() const {
    UtredningsVal val;
    // The setting as the user gave it, not segmentLangd_, which has been limited for the current
    // point and would be wrong for the others.
    val.segmentInstallning = installningar_.Segment();
    val.decimal = DecimalTecken();
    val.meddelandeDecimal = DecimalTecken();
    return val;
}

bool Dokument::Punktrapporter(std::vector<Helberakning>& ut) const {
    // Without a summary on show there is no calculated study to report on: ut is left untouched.
    if (!sammanstallningSynlig_) return false;
    return BeraknaPunktrapporter(utredning_, utredningsVal(), ut);
}

// Calculates each unit of the study, a point under a scenario, and builds the summary from them.
// False when stopped, and the summary then stays hidden.
bool Dokument::korUtredning(const Framstegsvisning& visning) {
    synkaVy();
    // The summary of an earlier calculation goes, whatever this one gives.
    sammanstallningSynlig_ = false;
    if (sida_ == Sida::Sammanstallning) VisaSida(Sida::TagInfo);
    UtredningsVal val = utredningsVal();
    val.avbryt = visning.avbryt;
    const std::size_t antalPunkter = utredning_.punkter.size();
    auto text = [&](const UtredningsEnhet& e) {
        QString t = QString("Punkt %1 av %2").arg(e.punkt + 1).arg(antalPunkter);
        const std::string sc = utredning_.scenarioNamn(e.scenario);
        if (!sc.empty()) t += ", " + QString::fromStdString(sc);
        return t;
    };
    const std::vector<UtredningsEnhet> enheter = UtredningsEnheter(utredning_);
    if (visning.utredning && !enheter.empty()) visning.utredning(0, enheter.size(), text(enheter.front()));
    // The progress text names the unit about to start, not the one just finished: with three units
    // and one done it shows the second. When all are done nothing follows, and the finished unit
    // is named.
    val.framsteg = [&](std::size_t klara, std::size_t antal, const UtredningsEnhet& e) {
        if (!visning.utredning) return;
        visning.utredning(klara, antal, klara < enheter.size() ? text(enheter[klara]) : text(e));
    };
    // Judged against the chosen set; what the verdict needs of each
    // calculation is kept, so that another set is judged without a new one.
    const Riktvarden riktvarden = this->riktvarden();
    // bygge is given the address of riktvarden, which is therefore a local copy that lives until
    // the table has been taken.
    SammanstallningsBygge bygge(utredning_, &riktvarden);
    std::vector<Bedomningsunderlag> underlag;
    const bool klar = KorUtredning(utredning_, val, [&](UtredningsRad&& r) {
        // Each calculation is folded into the table as it finishes and then let go; just the basis
        // for the verdict is kept.
        bygge.Lagg(r.enhet, r.k);
        if (auto b = BedomningsunderlagAv(r.enhet, r.k)) underlag.push_back(*b);
    });
    if (!klar) return false;
    // The members are replaced only after a complete run, and the summary is made visible last.
    sammanstallning_ = bygge.Tabell();
    bedomningsunderlag_ = std::move(underlag);
    sammanstallningensRiktvarden_ = riktvarden;
    sammanstallningSynlig_ = true;
    return true;
}

// ---- Guideline values --------------------------------------------------------

const Riktvardeslista& Dokument::riktvardeslista() const {
    // Read from the settings at first use and then kept.
    if (!riktvardeslista_) riktvardeslista_ = Riktvardeslista::Las(installningar_);
    return *riktvardeslista_;
}

// In order of precedence: the set stored in the study, then the default by name, looked up first
// among the built-in sets and then among the user's own. A name that no longer exists falls
// through to the standard set, so a set is given in each case. StandardRiktvarden must therefore
// name a built-in set.
Riktvarden Dokument::riktvarden() const {
    if (utredning_.riktvarden) return *utredning_.riktvarden;
    const std::string vald = standardRiktvarden_.value_or(Riktvardeslista::Vald(installningar_)).toStdString();
    if (const Riktvarden* r = InbyggdRiktvarden(vald)) return *r;
    if (const Riktvarden* r = riktvardeslista().Hitta(vald)) return *r;
    return *InbyggdRiktvarden(StandardRiktvarden);
}

void Dokument::ValjRiktvarden(const Riktvarden& r) {
    // The name goes to the settings as the default for later studies, while the study stores the
    // whole set, so its verdict does not depend on what the settings hold.
    Riktvardeslista::SattVald(installningar_, QString::fromStdString(r.namn));
    // No calculation input: the results stay on show and are judged anew.
    AndraUtredning("Välj riktvärden", [&](Utredning& u) {
        u.riktvarden = r;
        return true;
    }, false);
}

// fran[i] is the name that egna[i] had before the edit, and that is how a renamed set is
// recognised. If "A" became "B" and "A" was chosen, the setting, the noted default and the study's
// stored set all move to "B". A study's set that shares a name with an own set but has other rows
// is not touched.
void Dokument::SattEgnaRiktvarden(const std::vector<Riktvarden>& egna, const std::vector<std::string>& fran) {
    // The chosen set is an own set of the settings as they stand: it follows
    // its edit (a new name, other rows).
    const Riktvarden vald = riktvarden();
    std::optional<Riktvarden> ny;
    if (!vald.inbyggd)
        if (const Riktvarden* gammal = riktvardeslista().Hitta(vald.namn); gammal && *gammal == vald)
            for (std::size_t i = 0; i < egna.size() && i < fran.size(); ++i)
                if (fran[i] == vald.namn) ny = egna[i];
    if (!riktvardeslista_) riktvardeslista_ = Riktvardeslista::Las(installningar_);
    riktvardeslista_->Skriv(installningar_, egna);
    if (ny && *ny != vald) {
        const QString fore = QString::fromStdString(vald.namn), efter = QString::fromStdString(ny->namn);
        if (Riktvardeslista::Vald(installningar_) == fore) Riktvardeslista::SattVald(installningar_, efter);
        if (standardRiktvarden_ == fore) standardRiktvarden_ = efter;
        if (utredning_.riktvarden)
            AndraUtredning("Ändra riktvärden", [&](Utredning& u) {
                u.riktvarden = *ny;
                return true;
            }, false);
    }
    // Needed when the study has no set of its own, since no edit was then made although the
    // default's rows may have changed. After an edit it finds the set already judged and returns.
    bedomSammanstallning();
    emit andrat();
}

void Dokument::RapporteraRiktvardesfel() {
    if (riktvardesfelRapporterat_) return;
    const QString fel = riktvardeslista().fel();
    if (fel.isEmpty()) return;
    // Set before the box is shown, so the same error is reported once per document.
    riktvardesfelRapporterat_ = true;
    dialoger_.Varning(fel);
}

void Dokument::bedomSammanstallning() {
    if (!sammanstallningSynlig_) return;
    Riktvarden r = riktvarden();
    if (r == sammanstallningensRiktvarden_) return;
    // Judges the table again from the kept basis, without a new calculation. The set last used is
    // remembered, so calls that change nothing cost no more than a comparison.
    BedomSammanstallning(sammanstallning_, bedomningsunderlag_, r);
    sammanstallningensRiktvarden_ = std::move(r);
}

// ---- Segment length, completeness, calculation ------------------------------

void Dokument::SattMottagarHojder(const std::vector<double>& hojder) {
    AndraUtredning("Ändra mottagarhöjder", [&](Utredning& u) {
        u.punkter.at(punkt_).hojder = hojder;
        return true;
    });
}

// varde is not put into segmentLangd_ here: KorKomplett reads the setting back and limits it. A
// value not set by the user is therefore not stored, and a length limited by one point does not
// replace the one the user asked for.
void Dokument::SattSegmentLangd(int varde, bool avAnvandaren) {
    if (avAnvandaren) installningar_.SkrivHeltal("Skenbrus", "Segment", varde);
    // The last scan was calculated with the step it had.
    if (avAnvandaren) skarm_.reset();
    KorKomplett();
}

// The follow-up to a change of calculation input: judges completeness, takes the results off show,
// works out the segment length anew and then tells the windows. It also runs when just another
// point or scenario is chosen.
void Dokument::KorKomplett(bool gaTillFalt) {
    komplettResultat_ = Komplett(projekt_);
    komplett_ = komplettResultat_.komplett;
    dolResultat();
    segmentMax_ = SegmentLangdMax(projekt_, segmentMax_);
    // A receiver distance of 1 m or less allows no step of 1 m or more; the
    // spinner then stays at its minimum of 1.
    segmentLangd_ = std::clamp(installningar_.Segment(), 1, std::max(1, segmentMax_));
    emit andrat();
    // Every missing field is visited in order; the last one keeps the focus.
    if (gaTillFalt)
        for (const Falt& f : komplettResultat_.saknade) emit gaTill(f);
}

// Explains one lack at a time, the first in the list; empty when the record is complete.
QString Dokument::komplettText() const {
    const KomplettResultat& r = komplettResultat_;
    if (r.komplett || r.saknade.empty()) return {};
    const Falt& f = r.saknade.front();
    QString text;
    if (r.delstracka == 0) {
        // A train: its missing values among the first three rows, or no track.
        QStringList rader;
        // All missing values among the train's first three rows go into one sentence. If none is
        // missing there, what the train lacks is a track.
        for (const Falt& g : r.saknade)
            if (g.rad <= 3) rader << QString::fromStdString(TagRadEtikett(g.rad));
        text = rader.isEmpty() ? QString("Tåg %1 går inte på något spår.").arg(f.kolumn)
                               : QString("Tåg %1 saknar värde: %2.").arg(f.kolumn).arg(rader.join(", "));
    } else if (f.tabell == Falt::Tabell::Tag) {
        // The rows for tracks start at row 6 of the train table, so row 7 is track 2.
        text = QString("Inget tåg går på spår %1 (delsträcka %2).").arg(f.rad - 5).arg(r.delstracka);
    } else {
        text = QString("Delsträcka %1 saknar värde: %2.")
                   .arg(f.kolumn)
                   .arg(QString::fromStdString(DelstrackaRadEtikett(f.rad)));
    }
    return "Beräkningen kan inte göras. " + text;
}

void Dokument::dolResultat() {
    // Choosing another point or scenario is no edit: the summary stays.
    if (sammanstallningSynlig_ && !valjer_) {
        sammanstallningSynlig_ = false;
        if (sida_ == Sida::Sammanstallning) VisaSida(Sida::TagInfo);
    }
    if (!resultatSynligt_) return;
    // The result page shows one point under one scenario, so unlike the summary it also goes when
    // another is chosen. The flag is cleared before the page is changed.
    resultatSynligt_ = false;
    if (sida_ == Sida::Resultat) VisaSida(Sida::TagInfo);
}

void Dokument::VisaSida(Sida sida) {
    // A request for a page that has nothing valid to show is ignored, and the current page stays.
    if (sida == Sida::Resultat && !resultatSynligt_) return;
    if (sida == Sida::Sammanstallning && !sammanstallningSynlig_) return;
    sida_ = sida;
    emit sidaAndrad(sida);
}

void Dokument::sattDelResRubriker() {
    // Track and order with a colon between: track 2, order 1 reads "2:1".
    for (int s = 1; s <= 8; ++s)
        delResRubriker_[s] = QString::number(projekt_.Spar[s]) + ":" + QString::number(projekt_.Ordning[s]);
}

QString Dokument::delResRubrik(int s) const {
    return s >= 1 && s <= 8 ? delResRubriker_[s] : QString();
}

// Runs the calculation and shows its result. A study of several points or scenarios is calculated
// whole first, then the current point again for its own result page. True only when the current
// point's run was completed. Afterwards a study shows the summary and a single project the result.
bool Dokument::Berakna(const Framstegsvisning& visning) {
    emit slutforRedigering();
    synkaVy();
    // Own sets that cannot be read are told of before any verdict is shown.
    RapporteraRiktvardesfel();
    // A study of several points or scenarios: every one of them first, for
    // the summary; a stop ends the whole calculation.
    const bool helUtredning = utredning_.punkter.size() > 1 || !utredning_.scenarier.empty();
    if (helUtredning) {
        if (visning.visa) visning.visa();
        const bool klar = korUtredning(visning);
        if (visning.stang) visning.stang();
        if (!klar) {
            emit andrat();
            return false;
        }
    }
    const bool debugEkv = installningar_.DebugEkv();
    const bool debugMax = installningar_.DebugMax();
    Sparning sparning(debugEkv, debugMax, DecimalTecken(), ".");
    HelberakningsVal val;
    val.segmentLangd = segmentLangd_;
    val.fasadKorrektion = fasadIkryssad_;
    val.inneniva = innenivaIkryssad_;
    val.decimal = DecimalTecken();
    // Passed only when one of the two debug settings is on. The object is a local that the run
    // refers to, so it has to live until KorProjekt has returned.
    val.sparning = (debugEkv || debugMax) ? &sparning : nullptr;
    val.hojder = mottagarHojder();
    val.meddelandeDecimal = DecimalTecken();
    val.framsteg = visning.procent;
    val.hojderKlara = visning.hojder;
    // A refusal by the checks before the run shows no progress.
    bool visad = false;
    // Called when the checks have passed and the run begins. visad remembers it, so that stang is
    // called only for a progress display that was opened.
    val.borjar = [&] {
        visad = true;
        if (visning.visa) visning.visa();
    };
    Helberakning k = KorProjekt(projekt_, val);
    // What the run wrote into the record (screen effects, the facade
    // distance when the option is off) lands in the history's current state.
    andraUtanforHistorik([&, punkt = punkt_](Utredning& u) {
        if (punkt < u.punkter.size()) TillampaAndringar(u.punkter[punkt].projekt, k.u.andringar);
    });
    if (k.u.andringar.riktning) {
        tvarsektion_.EkvFaktor = k.u.andringar.riktning->ekv;
        tvarsektion_.MaxFaktor = k.u.andringar.riktning->max;
    }
    if (visad && visning.stang) visning.stang();

    if (k.status == Helberakning::Status::Vagrad) {
        // The line of sight's warning with a beep, anything else an error.
        if (k.vagran && k.vagran->typ == MeddelandeTyp::Varning) {
            dialoger_.Pip();
            dialoger_.Varning(Meddelandetext(k.vagran->text));
        } else if (k.vagran) {
            dialoger_.Fel(Meddelandetext(k.vagran->text));
        }
        // The current point was refused, but the study's own run was completed, so its summary is
        // shown although the answer is false.
        if (helUtredning) VisaSida(Sida::Sammanstallning);
        if (visad || helUtredning) emit andrat();
        return false;
    }
    for (const Meddelande& m : k.u.meddelanden) {
        switch (m.typ) {
            case MeddelandeTyp::Varning: dialoger_.Varning(Meddelandetext(m.text)); break;
            case MeddelandeTyp::Fel: dialoger_.Fel(Meddelandetext(m.text)); break;
            default: dialoger_.Meddelande(Meddelandetext(m.text)); break;
        }
    }
    if (k.status == Helberakning::Status::Avbruten) {
        // A run that stopped without an error text ends without a box.
        if (!k.u.fel.empty()) dialoger_.Fel(Meddelandetext(k.u.fel));
        emit andrat();
        return false;
    }
    if (k.status != Helberakning::Status::Klar) {
        emit andrat();
        return false;
    }
    berakningstid_ = QDateTime::currentDateTime();
    // The whole calculation moves into the document for the result page; k must not be read after
    // this.
    korning_ = std::move(k);
    resultatRader_ = static_cast<int>(korning_.rader.size()) + 1;
    resultatKolumner_ = korning_.u.resultatKolumner;
    resultatSpar_ = korning_.u.antalSpar;
    resultatDelstrackor_ = projekt_.AntalDelstrackor;
    // The per-segment headings name each segment's track and order as they
    // stand at this calculation, not as they were read.
    sattDelResRubriker();
    resultatSynligt_ = true;
    VisaSida(helUtredning ? Sida::Sammanstallning : Sida::Resultat);
    emit andrat();
    return true;
}

// ---- Screen-height scan ------------------------------------------------------

SkarmBegaran Dokument::SkarmBegaranMedVal() const {
    // Filled from the same values that Berakna uses for the current point, so that a scan and the
    // ordinary calculation rest on the same options.
    SkarmBegaran b;
    b.hojder = mottagarHojder();
    b.segmentLangd = segmentLangd_;
    b.fasadKorrektion = fasadIkryssad_;
    b.inneniva = innenivaIkryssad_;
    b.decimal = DecimalTecken();
    b.meddelandeDecimal = DecimalTecken();
    return b;
}

const Skarmskanning* Dokument::senasteSkarm() const {
    // A scan belongs to the point and scenario it was made for. Choosing another hides it without
    // dropping it, so it is there again on return. The pointer holds until the next edit or scan
    // replaces or drops it.
    if (!skarm_ || skarmPunkt_ != punkt_ || skarmScenario_ != scenario_) return nullptr;
    return &*skarm_;
}

void Dokument::SattSenasteSkarm(Skarmskanning skanning) {
    skarm_ = std::move(skanning);
    skarmPunkt_ = punkt_;
    skarmScenario_ = scenario_;
}

bool Dokument::AnvandSkarmHojd(const std::vector<int>& delstrackor, float hojd) {
    // A member, because andra reads it when it makes the step. It must be back to false on both
    // ways out, the exception included, or the next ordinary edit would keep a scan that no longer
    // fits.
    behallSkarm_ = true;
    bool andrad = false;
    try {
        andrad = Andra("Använd skärmhöjd", [&](ProjektRec& p) {
            // All the given segments get the height in one step; numbers outside 1 to 8 are passed
            // over.
            for (const int s : delstrackor)
                if (s >= 1 && s <= 8) p.SkarmKronHojd[s] = hojd;
        });
    } catch (...) {
        behallSkarm_ = false;
        throw;
    }
    behallSkarm_ = false;
    return andrad;
}

}  // namespace skenbrus
