#include "app/Dokument.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QUrl>
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

#include "app/Talformat.h"
#include "app/Version.h"
#include "core/Projektfil.h"
#include "core/Text1252.h"
#include "core/Vardekontroll.h"
#include "engine/Forberedelse.h"
#include "engine/Harledda.h"
#include "engine/Sparning.h"

namespace skenbrus {

namespace {

constexpr int AntalSenaste = 5;

std::filesystem::path sokvag(const QString& fil) {
    return std::filesystem::path(QFile::encodeName(fil).toStdString());
}

QString filnamn(const QString& fil) { return QFileInfo(fil).fileName(); }

// The folder of a file with a trailing separator, as the caption shows it.
QString mappMedAvgransare(const QString& fil) {
    QString mapp = QDir::toNativeSeparators(QFileInfo(fil).absolutePath());
    if (!mapp.endsWith(QDir::separator())) mapp += QDir::separator();
    return mapp;
}

QString mapp(const QString& fil) { return QFileInfo(fil).absolutePath(); }

// The first character of a text that the project file's code page cannot
// hold; nothing when it holds them all. Control characters are not judged:
// they become blanks.
std::optional<QString> forstaOmojligaTecken(const QString& text) {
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

// One undo step: the record before and after an edit.
class AndringsSteg : public QUndoCommand {
public:
    AndringsSteg(Dokument& dokument, const ProjektRec& fore, const ProjektRec& efter, const QString& text,
                 int sammanslagning, bool korKomplett)
        : QUndoCommand(text),
          dokument_(dokument),
          fore_(fore),
          efter_(efter),
          id_(sammanslagning),
          korKomplett_(korKomplett) {}

    void undo() override { dokument_.aterstall(fore_, korKomplett_); }
    void redo() override {
        // The first redo comes as the step is pushed: the edit is already made.
        if (forsta_) {
            forsta_ = false;
            return;
        }
        dokument_.aterstall(efter_, korKomplett_);
    }
    int id() const override { return id_ == 0 ? -1 : id_; }
    // A change made outside the history lands in the states on either side.
    void SattFore(const ProjektRec& p) { fore_ = p; }
    void SattEfter(const ProjektRec& p) { efter_ = p; }
    bool mergeWith(const QUndoCommand* annan) override {
        if (annan->id() != id()) return false;
        efter_ = static_cast<const AndringsSteg*>(annan)->efter_;
        // Typed and typed away again: the step changes nothing and goes.
        if (std::memcmp(&fore_, &efter_, sizeof fore_) == 0) setObsolete(true);
        return true;
    }

private:
    Dokument& dokument_;
    ProjektRec fore_;
    ProjektRec efter_;
    int id_;
    bool korKomplett_;
    bool forsta_ = true;
};

Dokument::Dokument(Dialogtjanst& dialoger, Installningar& installningar, QObject* parent)
    : QObject(parent), dialoger_(dialoger), installningar_(installningar) {
    StartVarden(projekt_, DatumTidNu());
    rubrik_ = "Skenbrus - " + VersionText();
    rubrikMall_ = rubrik_ + "[*]";
    for (int s = 0; s <= 8; ++s) delResRubriker_ << QString::number(s);
    // The caption's modified mark follows the undo stack.
    connect(&angra_, &QUndoStack::cleanChanged, this, [this] { emit andrat(); });
}

// ---- Start-up ------------------------------------------------------------

std::optional<std::vector<double>> LasHojdLista(const QString& text) {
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

void Dokument::Starta() {
    installningar_.SkapaSaknade();
    segmentLangd_ = std::clamp(installningar_.Segment(), 1, std::max(1, segmentMax_));
    const int land = Installningar::LandKod(installningar_.Land());
    land_ = land;
    projekt_.Land = land;
    for (int t = 1; t <= 6; ++t) projekt_.Nationalitet[t] = land;
    Ny();
}

void Dokument::ForstaAktivering(const QString& argument) {
    if (forstaAktiveringKlar_) return;
    forstaAktiveringKlar_ = true;
    if (argument.isEmpty()) return;
    if ((!fragaInnanOppning || fragaInnanOppning(argument)) && lasIn(argument, false)) {
        lagSenaste(aktuellFil_);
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
        const std::optional<FilAvtryck> nu = LasAvtryck(sokvag(fil));
        if (nu && *nu != *avtryck_ &&
            dialoger_.FragaJaNej("Filen har ändrats av ett annat program sedan den öppnades. "
                                 "Vill du skriva över den?") != Dialogtjanst::Svar::Ja)
            return false;
    }
    const SkrivResultat r = SkrivProjekt(sokvag(fil), projekt_);
    if (!r.ok) {
        dialoger_.Fel(QString::fromStdString(r.meddelande));
        return false;
    }
    avtryck_ = r.avtryck;
    // The saved state is the stack's clean state: undoing back to it shows
    // the project unchanged.
    andradUtanSteg_ = false;
    angra_.setClean();
    return true;
}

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

bool Dokument::lasIn(const QString& fil, bool kommando, const std::optional<LasSom>& som) {
    (void)kommando;
    const LasResultat r = LasProjekt(sokvag(fil), projekt_);
    // The receiver height follows segment 1 after every read, refused or not.
    SetListenerHeight(projekt_.MottagarHojd[1]);
    if (r.status == LasResultat::Status::Ok) HarledVarden(projekt_);
    if (r.status == LasResultat::Status::Ogiltig) {
        dialoger_.Varning(QString::fromStdString(r.meddelande));
        return false;
    }
    if (r.status == LasResultat::Status::IoFel) {
        dialoger_.Fel(QString::fromStdString(r.meddelande));
        return false;
    }
    // The refused file never becomes current: a later save must not
    // overwrite it with the previous project.
    aktuellFil_ = som ? som->fil : QFileInfo(fil).absoluteFilePath();
    avtryck_ = som ? som->avtryck : std::optional<FilAvtryck>(r.avtryck);
    sparaForslag_ = aktuellFil_.isEmpty() ? QString() : filnamn(aktuellFil_);
    mottagarHojder_ = lasHojdLista(aktuellFil_);
    fasadIkryssad_ = r.fasadIkryssad;
    innenivaIkryssad_ = r.innenivaIkryssad;
    sattDelResRubriker();
    if (aktuellFil_.isEmpty())
        rubrik_ = "Skenbrus - [] - " + VersionText();
    else
        sattRubrikFil();
    // A recovered project holds changes that are in no file yet.
    andradUtanSteg_ = som.has_value();
    angra_.clear();
    aktivDelstracka_ = 1;
    if (projekt_.Land >= 0 && projekt_.Land <= 2) andratLand(projekt_.Land, true);
    KorKomplett();
    emit projektBytt();
    emit andrat();
    return true;
}

bool Dokument::Hamta() {
    emit slutforRedigering();
    const QString fil = dialoger_.OppnaProjekt(installningar_.CurrentDir());
    if (fil.isEmpty()) return false;
    return HamtaFil(fil);
}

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
    if (fragaInnanOppning && !fragaInnanOppning(fil)) return false;
    if (dataAndrad() && !fragaOmSparning()) return false;
    if (!lasIn(fil, true)) return false;
    installningar_.SkrivText("Skenbrus", "CurrentDir", QDir::toNativeSeparators(mapp(aktuellFil_)));
    lagSenaste(aktuellFil_);
    VisaSida(Sida::TagInfo);
    emit andrat();
    return true;
}

bool Dokument::OppnaAterstallning(const QString& kopia, const QString& fil,
                                  const std::optional<FilAvtryck>& avtryck) {
    emit slutforRedigering();
    if (!fil.isEmpty() && fragaInnanOppning && !fragaInnanOppning(fil)) return false;
    if (dataAndrad() && !fragaOmSparning()) return false;
    if (!lasIn(kopia, true, LasSom{fil.isEmpty() ? QString() : QFileInfo(fil).absoluteFilePath(), avtryck}))
        return false;
    VisaSida(Sida::TagInfo);
    emit andrat();
    return true;
}

bool Dokument::Spara() {
    emit slutforRedigering();
    if (aktuellFil_.isEmpty()) return SparaSom();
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
    QString fil = dialoger_.SparaProjekt(installningar_.CurrentDir(), sparaForslag_);
    if (fil.isEmpty()) return false;
    if (QFileInfo(fil).suffix().isEmpty()) fil += ".skv";
    if (!QFileInfo(mapp(fil)).isDir()) {
        dialoger_.Meddelande("Du måste spara filen i en existerande katalog!");
        return false;
    }
    if (!sparaMedStampel(fil)) {
        emit andrat();
        return false;
    }
    aktuellFil_ = QFileInfo(fil).absoluteFilePath();
    sparaForslag_ = filnamn(fil);
    // The list of heights goes with the project to its new file.
    skrivHojdLista(aktuellFil_);
    installningar_.SkrivText("Skenbrus", "CurrentDir", QDir::toNativeSeparators(mapp(aktuellFil_)));
    sattRubrikFil();
    lagSenaste(aktuellFil_);
    emit andrat();
    return true;
}

bool Dokument::Ny() {
    emit slutforRedigering();
    if (dataAndrad() && !fragaOmSparning()) return false;
    aktuellFil_.clear();
    avtryck_.reset();
    sparaForslag_.clear();
    NyttProjekt(projekt_, land_, DatumTidNu());
    HarledVarden(projekt_);
    SetListenerHeight(projekt_.MottagarHojd[1]);
    mottagarHojder_.clear();
    segmentLangd_ = 1;
    fasadIkryssad_ = false;
    innenivaIkryssad_ = false;
    rubrik_ = "Skenbrus - [] - " + VersionText();
    rubrikMall_ = "Skenbrus - [[*]] - " + VersionText();
    angra_.clear();
    aktivDelstracka_ = 1;
    andradUtanSteg_ = false;
    KorKomplett();
    VisaSida(Sida::TagInfo);
    emit projektBytt();
    emit andrat();
    return true;
}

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
    rubrik_ = "Skenbrus  " + mappMedAvgransare(aktuellFil_) + " - [" + filnamn(aktuellFil_) + "] - " +
              VersionText();
    auto bokstavligt = [](QString t) { return t.replace("[*]", "[*][*]"); };
    rubrikMall_ = "Skenbrus  " + bokstavligt(mappMedAvgransare(aktuellFil_)) + " - [" +
                  bokstavligt(filnamn(aktuellFil_)) + "[*]] - " + VersionText();
}

bool Dokument::sparaMedStampel(const QString& fil) {
    // The file holds the time of this save: the stamp goes on before the
    // write, and a write that fails takes it back.
    const auto fore = projekt_.SenasteUppdatering;
    const bool utanSteg = andradUtanSteg_;
    const std::string nu = DatumTidNu().substr(0, 19);
    andraUtanforHistorik([&](ProjektRec& p) { p.SenasteUppdatering.satt(nu); });
    if (sparaTill(fil)) return true;
    andraUtanforHistorik([&](ProjektRec& p) { p.SenasteUppdatering = fore; });
    andradUtanSteg_ = utanSteg;
    return false;
}

void Dokument::andraUtanforHistorik(const std::function<void(ProjektRec&)>& andring) {
    ProjektRec ny = projekt_;
    andring(ny);
    if (std::memcmp(&ny, &projekt_, sizeof ny) == 0) return;
    projekt_ = ny;
    const int i = angra_.index();
    if (i > 0)
        if (auto* steg = dynamic_cast<AndringsSteg*>(const_cast<QUndoCommand*>(angra_.command(i - 1))))
            steg->SattEfter(ny);
    if (i < angra_.count())
        if (auto* steg = dynamic_cast<AndringsSteg*>(const_cast<QUndoCommand*>(angra_.command(i))))
            steg->SattFore(ny);
    // The saved state itself changed: the file no longer holds the record.
    if (angra_.isClean()) andradUtanSteg_ = true;
}

std::vector<double> Dokument::lasHojdLista(const QString& fil) const {
    std::vector<double> hojder;
    if (fil.isEmpty()) return hojder;
    const QString nyckel = QString::fromLatin1(QUrl::toPercentEncoding(fil));
    // Blanks between the heights (a semicolon would start a comment in the file).
    QString lagrad = installningar_.LasText("Mottagarhojder", nyckel, QString());
    for (const QString& del : lagrad.replace(';', ' ').split(' ', Qt::SkipEmptyParts)) {
        const auto h = LasDecimaltal(del);
        if (h && !KontrolleraMottagarHojd(*h)) hojder.push_back(*h);
    }
    return hojder;
}

void Dokument::skrivHojdLista(const QString& fil) const {
    if (fil.isEmpty()) return;
    // Stored with decimal points and blanks between, so that the file reads
    // the same everywhere.
    QStringList delar;
    for (double h : mottagarHojder_) delar << QString::fromStdString(skenbrus::HojdText(h, '.'));
    const QString nyckel = QString::fromLatin1(QUrl::toPercentEncoding(fil));
    installningar_.SkrivText("Mottagarhojder", nyckel, delar.join(' '));
}

QStringList Dokument::senasteProjekt() const {
    QStringList lista;
    for (int i = 1; i <= AntalSenaste; ++i) {
        const QString f = installningar_.LasText("Senaste", "Fil" + QString::number(i), QString());
        if (!f.isEmpty()) lista << f;
    }
    return lista;
}

void Dokument::lagSenaste(const QString& fil) {
    QStringList lista = senasteProjekt();
    const QString namn = QDir::toNativeSeparators(QFileInfo(fil).absoluteFilePath());
    lista.removeAll(namn);
    lista.prepend(namn);
    while (lista.size() > AntalSenaste) lista.removeLast();
    skrivSenaste(lista);
}

bool Dokument::glomSenaste(const QString& fil) {
    QStringList lista = senasteProjekt();
    const QString namn = QDir::toNativeSeparators(QFileInfo(fil).absoluteFilePath());
    if (lista.removeAll(namn) + lista.removeAll(fil) == 0) return false;
    skrivSenaste(lista);
    return true;
}

void Dokument::skrivSenaste(const QStringList& lista) {
    for (int i = 1; i <= AntalSenaste; ++i)
        installningar_.SkrivText("Senaste", "Fil" + QString::number(i),
                                 i <= lista.size() ? lista[i - 1] : QString());
}

// ---- Editing -------------------------------------------------------------

void Dokument::MarkeraAndrad() {
    andradUtanSteg_ = true;
    KorKomplett();
}

bool Dokument::andra(const QString& text, const std::function<bool(ProjektRec&)>& andring, int sammanslagning,
                     bool korKomplett) {
    const ProjektRec fore = projekt_;
    bool tagen = false;
    ++djup_;
    try {
        tagen = andring(projekt_);
    } catch (...) {
        --djup_;
        projekt_ = fore;
        throw;
    }
    --djup_;
    if (!tagen) {
        projekt_ = fore;
        return false;
    }
    // What follows from the edit is worked out within it, as one step.
    if (djup_ == 0) HarledVarden(projekt_);
    // The receiver height field follows an edit of the height made elsewhere.
    if (static_cast<float>(listenerHeight_) != projekt_.MottagarHojd[1]) listenerHeight_ = projekt_.MottagarHojd[1];
    const bool andrad = std::memcmp(&fore, &projekt_, sizeof fore) != 0;
    // Inside another edit: that one makes the step.
    if (djup_ > 0) return andrad;
    if (!andrad) {
        if (korKomplett) KorKomplett();
        return false;
    }
    angra_.push(new AndringsSteg(*this, fore, projekt_, text, sammanslagning, korKomplett));
    if (korKomplett)
        KorKomplett();
    else
        emit andrat();
    return true;
}

void Dokument::aterstall(const ProjektRec& p, bool korKomplett) {
    projekt_ = p;
    fasadIkryssad_ = projekt_.FasadKorrektion == 1;
    innenivaIkryssad_ = projekt_.InnenivaVald == 1;
    listenerHeight_ = projekt_.MottagarHojd[1];
    if (projekt_.Land >= 0 && projekt_.Land <= 2) andratLand(projekt_.Land, true);
    if (aktivDelstracka_ > projekt_.AntalDelstrackor) aktivDelstracka_ = std::max(1, projekt_.AntalDelstrackor);
    if (korKomplett)
        KorKomplett();
    else
        emit andrat();
}

void Dokument::SattAktivDelstracka(int s) {
    if (s >= 1 && s <= 8) aktivDelstracka_ = s;
}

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
    listenerHeight_ = h > 0 ? h : static_cast<double>(projekt_.MottagarHojd[1]);
    for (int s = 1; s <= 8; ++s) projekt_.MottagarHojd[s] = static_cast<float>(listenerHeight_);
}

void Dokument::HojdText(const QString& text) {
    double v = listenerHeight_;
    if (const auto tal = LasDecimaltal(text); tal && std::fabs(*tal) <= FLT_MAX) v = *tal;
    if (v == listenerHeight_) return;
    // The keystrokes of one height are one undo step.
    Andra("Ändra mottagarens höjd", [&](ProjektRec& p) {
        SattMottagarHojd(p, v);
        listenerHeight_ = p.MottagarHojd[1];
    }, 2000);
}

void Dokument::SattFasadKorrektion(bool ikryssad) {
    fasadIkryssad_ = ikryssad;
    Andra("Korrektion för fasadreflexer", [&](ProjektRec& p) { p.FasadKorrektion = ikryssad ? 1 : 0; });
}

void Dokument::SattInneniva(bool ikryssad) {
    innenivaIkryssad_ = ikryssad;
    Andra("Innenivå", [&](ProjektRec& p) { p.InnenivaVald = ikryssad ? 1 : 0; });
}

// ---- Country --------------------------------------------------------------

void Dokument::andratLand(int land, bool skrivInstallning) {
    if (land == land_) return;
    land_ = land;
    projekt_.Land = land;
    if (skrivInstallning) installningar_.SkrivText("Skenbrus", "Land", Installningar::LandNamn(land));
}

void Dokument::ValjLand(int land) {
    if (land < 0 || land > 2 || land == land_) return;
    // Land is stored in the project file: an edit like any other.
    Andra("Ändra land", [&](ProjektRec& p) {
        p.Land = land;
        andratLand(land, true);
    }, 0, false);
}

// ---- Segment length, completeness, calculation ------------------------------

void Dokument::SattMottagarHojder(const std::vector<double>& hojder) {
    mottagarHojder_ = hojder;
    skrivHojdLista(aktuellFil_);
    KorKomplett();
}

void Dokument::SattSegmentLangd(int varde, bool avAnvandaren) {
    if (avAnvandaren) installningar_.SkrivHeltal("Skenbrus", "Segment", varde);
    KorKomplett();
}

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

QString Dokument::komplettText() const {
    const KomplettResultat& r = komplettResultat_;
    if (r.komplett || r.saknade.empty()) return {};
    const Falt& f = r.saknade.front();
    QString text;
    if (r.delstracka == 0) {
        // A train: its missing values among the first three rows, or no track.
        QStringList rader;
        for (const Falt& g : r.saknade)
            if (g.rad <= 3) rader << QString::fromStdString(TagRadEtikett(g.rad));
        text = rader.isEmpty() ? QString("Tåg %1 går inte på något spår.").arg(f.kolumn)
                               : QString("Tåg %1 saknar värde: %2.").arg(f.kolumn).arg(rader.join(", "));
    } else if (f.tabell == Falt::Tabell::Tag) {
        text = QString("Inget tåg går på spår %1 (delsträcka %2).").arg(f.rad - 5).arg(r.delstracka);
    } else {
        text = QString("Delsträcka %1 saknar värde: %2.")
                   .arg(f.kolumn)
                   .arg(QString::fromStdString(DelstrackaRadEtikett(f.rad)));
    }
    return "Beräkningen kan inte göras. " + text;
}

void Dokument::dolResultat() {
    if (!resultatSynligt_) return;
    resultatSynligt_ = false;
    if (sida_ == Sida::Resultat) VisaSida(Sida::TagInfo);
}

void Dokument::VisaSida(Sida sida) {
    if (sida == Sida::Resultat && !resultatSynligt_) return;
    sida_ = sida;
    emit sidaAndrad(sida);
}

void Dokument::sattDelResRubriker() {
    for (int s = 1; s <= 8; ++s)
        delResRubriker_[s] = QString::number(projekt_.Spar[s]) + ":" + QString::number(projekt_.Ordning[s]);
}

QString Dokument::delResRubrik(int s) const {
    return s >= 1 && s <= 8 ? delResRubriker_[s] : QString();
}

bool Dokument::Berakna(const Framstegsvisning& visning) {
    emit slutforRedigering();
    const bool debugEkv = installningar_.DebugEkv();
    const bool debugMax = installningar_.DebugMax();
    Sparning sparning(debugEkv, debugMax, DecimalTecken(), ".");
    HelberakningsVal val;
    val.segmentLangd = segmentLangd_;
    val.fasadKorrektion = fasadIkryssad_;
    val.inneniva = innenivaIkryssad_;
    val.decimal = DecimalTecken();
    val.sparning = (debugEkv || debugMax) ? &sparning : nullptr;
    val.hojder = mottagarHojder_;
    val.meddelandeDecimal = DecimalTecken();
    val.framsteg = visning.procent;
    val.hojderKlara = visning.hojder;
    // A refusal by the checks before the run shows no progress.
    bool visad = false;
    val.borjar = [&] {
        visad = true;
        if (visning.visa) visning.visa();
    };
    Helberakning k = KorProjekt(projekt_, val);
    // What the run wrote into the record (screen effects, the facade
    // distance when the option is off) lands in the history's current state.
    andraUtanforHistorik([&](ProjektRec& p) { TillampaAndringar(p, k.u.andringar); });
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
        if (visad) emit andrat();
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
        if (!k.u.fel.empty()) dialoger_.Fel(Meddelandetext(k.u.fel));
        emit andrat();
        return false;
    }
    if (k.status != Helberakning::Status::Klar) {
        emit andrat();
        return false;
    }
    berakningstid_ = QDateTime::currentDateTime();
    korning_ = std::move(k);
    resultatRader_ = static_cast<int>(korning_.rader.size()) + 1;
    resultatKolumner_ = korning_.u.resultatKolumner;
    resultatSpar_ = korning_.u.antalSpar;
    resultatDelstrackor_ = projekt_.AntalDelstrackor;
    // The per-segment headings name each segment's track and order as they
    // stand at this calculation, not as they were read.
    sattDelResRubriker();
    resultatSynligt_ = true;
    VisaSida(Sida::Resultat);
    emit andrat();
    return true;
}

}  // namespace skenbrus
