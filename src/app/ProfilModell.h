// The two tables of the cross-section window over the current segment of the
// document's cross-section model: the profile table (one column per profile
// point, rows "Avstånd" and "Markhöjd", headings "SM", "BP", "MT") and the
// screen table (distance, crest height and screen type). Every accepted
// change is one undo step of the document; the window redraws the drawing
// between the change and the step, so that the derived values belong to it.
#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <functional>

#include "app/Tabellstorlek.h"
#include "core/ProjektRec.h"

namespace skenbrus {

class Dokument;
class TvarsektionsModell;

inline constexpr const char* VardetKanInteAndrasText = "Värdet kan inte ändras";

// The line of the screen and breakpoint dialogs that says along which
// calculation line their distance is given: the line chosen for segment s.
QString BerLinjeText(const ProjektRec& p, int s);

class ProfilModell : public FoljandeTabell {
    Q_OBJECT
public:
    enum Rad { RadAvstand = 0, RadHojd = 1 };

    // kopia: the window's one-value clipboard (Ctrl+C, Ctrl+V).
    ProfilModell(Dokument& dokument, float& kopia, QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Edit role: the typed text. A distance moves the point (refused: false,
    // nothing changes); a height is set as it is. Text that is not a number,
    // or that equals what the cell shows, changes nothing.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // Point p of the current segment (1..N) of a column and back.
    static int Punkt(const QModelIndex& i) { return i.column() + 1; }
    QModelIndex Cell(int rad, int punkt) const { return index(rad, punkt - 1); }

    // The distances of the first and the last point cannot be edited: the
    // message is shown and false returned.
    bool FarRedigera(const QModelIndex& i) const;
    // Ctrl+C: the cell's value into the clipboard. Ctrl+V: the clipboard's
    // value into the cell; iEditor when a cell editor was open (a distance
    // that keeps its place is then rounded to 0.1 m). False when refused.
    void Kopiera(const QModelIndex& i);
    bool Klistra(const QModelIndex& i, bool iEditor);
    // F5: deletes breakpoint p; the track-centre and receiver points stay.
    bool TaBort(int p);

    // The record or the model changed: the number of columns follows the
    // profile and every cell is shown anew.
    void Uppdatera();
    // Runs after an accepted change, before the undo step (the redraw).
    void SattEfterAndring(std::function<void()> f) { efter_ = std::move(f); }

private:
    int segment() const;
    int antal() const;
    bool andra(const QString& text, const std::function<bool(ProjektRec&)>& f);
    // The heights of the track centre and the receiver mirror the first and
    // last point.

    Dokument& dok_;
    TvarsektionsModell& m_;
    float& kopia_;
    std::function<void()> efter_;
};

class SkarmModell : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Rad { RadAvstand = 0, RadKron = 1, RadTyp = 2 };

    explicit SkarmModell(Dokument& dokument, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Edit role: a text for the distance and the crest height, a list
    // position (0 "Nej", 1 "Absorb.", 2 "Reflekt.") for the type.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    static QStringList Typer();
    static QString Hint(int rad);

    // The screen is switched off and on with the values it had: kept while
    // the window is open, 0 when it opens.
    float SparadSkarmAvst = 0;
    float SparadSkarmKronHojd = 0;

    // The screen dialog for switching a screen on: true when confirmed.
    void SattSkarmDialog(std::function<bool()> f) { dialog_ = std::move(f); }
    void SattEfterAndring(std::function<void()> f) { efter_ = std::move(f); }
    void Uppdatera();

private:
    int segment() const;
    bool valjTyp(ProjektRec& p, int typ);

    Dokument& dok_;
    TvarsektionsModell& m_;
    std::function<bool()> dialog_;
    std::function<void()> efter_;
};

}  // namespace skenbrus
