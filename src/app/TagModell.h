// The train table: one column per train category, one row per property,
// every cell read from and written to the project record. Table row r
// (1..9) is model row r - 1 and train t (1..6) is model column t - 1; the
// row labels are the vertical header and the train numbers the horizontal
// one. Every committed change is one undo step of the document.
#pragma once

#include <QColor>
#include <QStringList>
#include <optional>

#include "app/Tabellstorlek.h"
#include "app/Urklipp.h"

namespace skenbrus {

class Dokument;

class TagModell : public FoljandeTabell {
    Q_OBJECT
public:
    enum Rad {
        RadTagLangd = 1,
        RadMaxTagLangd = 2,
        RadHastighet = 3,
        RadTagTyp = 4,
        RadNationalitet = 5,
        RadSpar1 = 6,
        RadSpar4 = 9,
    };

    explicit TagModell(Dokument& dokument, QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Table row and train of an index, and the index of a table cell.
    static int RadAv(const QModelIndex& index) { return index.row() + 1; }
    static int TagAv(const QModelIndex& index) { return index.column() + 1; }
    QModelIndex Cell(int rad, int tag) const { return index(rad - 1, tag - 1); }

    // Trains shown, and table rows shown: rows 1..5 and one coupling row
    // per track up to the track of the last segment.
    int AntalTag() const { return kolumner_; }
    int AntalRader() const { return rader_; }

    // The record changed (edit, undo, another table, a read project): the
    // shape follows it and every cell is shown anew.
    void Uppdatera();

    // ---- Lists ----
    // Names of the train-type catalogue of a nationality (0 Norwegian,
    // 1 Swedish, 2 Finnish), in catalogue order; empty for any other.
    static QStringList TypNamn(int nationalitet);
    static QStringList Nationaliteter();
    // Train t's type list follows the given nationality: a type beyond the
    // list becomes the first type.
    void FyllTagTypLista(int t, int nationalitet);

    // ---- Edits; each is one undo step, sets the unsaved-changes flag and
    // runs the completeness test. False when nothing was changed. ----
    // The refusal of v in row 1..3 of train t; nothing when it may be stored.
    std::optional<QString> Kontrollera(int rad, int t, double v) const;
    // Rows 1..3; a refused value is not stored.
    bool SattHeltal(int rad, int t, double v);
    // The type at list position pos. A type that runs on hard ground makes
    // the source part of every segment lying on one of the train's tracks hard.
    bool SattTagTyp(int t, int pos);
    // Only a different nationality changes anything: the type list follows
    // it, and a type that does not carry over becomes the first type.
    bool SattNationalitet(int t, int n);
    bool SattKoppling(int t, int spar, bool pa);
    // The train counter: a seventh train is not added and the last one not
    // removed. A removed train keeps its values for when it comes back; an
    // added train gets the program's country as nationality.
    bool LaggTillTag();
    bool TaBortTag();

    // ---- The one-value clipboard (rows 1..3 only) ----
    // Copies the stored value of the cell; false in other rows.
    bool Kopiera(int rad, int t);
    // Writes the copied value into the cell when its row takes it and the
    // value passes the same check as a typed one; the refusal otherwise.
    std::optional<QString> KlistraIn(int rad, int t);

    // ---- The system clipboard ----
    // The cell as Ctrl+C copies it, alone or in a block: its text and its
    // value; nothing in rows other than 1..3.
    std::optional<Cellkopia> KopieradCell(int rad, int t) const;
    // Ctrl+V of the clipboard into the cell of row rad, train t, through the
    // tables' one paste routine (KlistraIn of Urklipp.h): only rows 1..3 of
    // the trains shown take whole numbers, each judged as a typed one.
    Inklistring KlistraInText(int rad, int t, const Urklippsinnehall& innehall);

    // ---- The column copy of the heading menu ----
    // Train t's column into the document's column buffer, in place of any
    // column held; false for a train not shown.
    bool KopieraKolumn(int t);
    // The copied train column written into train t as one undo step, with
    // the unsaved-changes flag and the completeness test. False when no
    // train column is held, t is not shown or nothing changed.
    bool KlistraInKolumn(int t);
    bool KolumnKopierad() const;

    // ---- The scenario ----
    // The cell of table row rad (1..9) and train t, or with rad 0 the
    // number of trains, is a train field that the selected scenario sets
    // instead of the point: "Ändrad i scenariot <namn>"; empty otherwise.
    // Such a cell has the background ScenarioFarg and this tooltip.
    QString ScenarioTips(int rad, int t) const;
    static QColor ScenarioFarg();

    // ---- Status line and help ----
    QString StatusText(int rad) const;
    static int HjalpKontext(int rad);
    // The status line of a chosen train type: "TYP: ..., KLASS: ..., DRIFT: ...".
    QString TypStatus(int t, int pos) const;

private:
    Dokument& dok_;
    int raderIPost() const;
    int tagIPost() const;
};

}  // namespace skenbrus
