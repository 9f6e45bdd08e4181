/*
 * Shows the study's summary from a copy of its own, so that views stay consistent between updates.
 * Uppdatera runs at each andrat signal, takes a new copy only when something differs, and renders
 * headings and cells to text. Display and tool tips use those texts, while sorting mostly uses the
 * numbers in tabell_. celler_ and tabell_.rader share row numbers and must change together inside
 * the reset. The columns are point, height, one group per scenario and last the remark.
 */
#include "app/SammanstallningModell.h"

#include <QBrush>

#include "app/Dokument.h"
#include "app/Talformat.h"

namespace skenbrus {

SammanstallningModell::SammanstallningModell(const Dokument& dokument, QObject* parent)
    : QAbstractTableModel(parent), dok_(dokument) {
    Uppdatera();
    connect(&dok_, &Dokument::andrat, this, &SammanstallningModell::Uppdatera);
}

void SammanstallningModell::Uppdatera() {
    const bool synlig = dok_.sammanstallningSynlig();
    const Sammanstallning& t = dok_.sammanstallning();
    // Most of the work is spared when the summary is unchanged, and a needless reset would cost
    // the views their selection. While the table stays hidden the contents are not compared at
    // all.
    if (synlig == synlig_ && (!synlig || (t.rader == tabell_.rader && t.scenarier == tabell_.scenarier &&
                                          t.vardeRubriker == tabell_.vardeRubriker &&
                                          t.riktvarden == tabell_.riktvarden)))
        return;
    beginResetModel();
    synlig_ = synlig;
    tabell_ = synlig ? t : Sammanstallning{};
    rubriker_.clear();
    celler_.clear();
    if (synlig) {
        for (const std::string& r : tabell_.rubriker()) rubriker_ << QString::fromStdString(r);
        // The decimal sign is fixed in the cell texts here, whereas Text asks for it at each call.
        const char decimal = DecimalTecken();
        for (std::size_t r = 0; r < tabell_.rader.size(); ++r) {
            QStringList rad;
            for (const std::string& c : tabell_.celler(r, decimal)) rad << QString::fromStdString(c);
            celler_.push_back(rad);
        }
    }
    endResetModel();
}

int SammanstallningModell::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(celler_.size());
}

int SammanstallningModell::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rubriker_.size());
}

Qt::ItemFlags SammanstallningModell::flags(const QModelIndex& index) const {
    if (!index.isValid() || !checkIndex(index)) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

// Each scenario takes n value columns and then one verdict column; without a title of guideline
// values there are no verdict columns. With n = 2, columns 4 and 7 are verdicts: for k = 7, j is
// 5, 5 % 3 is 2 and 5 / 3 gives scenario 1. The remark column leaves remainder 0 and so is none
// when n is at least 1.
std::optional<std::size_t> SammanstallningModell::bedomningsScenario(int k) const {
    if (tabell_.riktvarden.empty() || k < 2) return std::nullopt;
    const std::size_t n = tabell_.vardeRubriker.size();
    const auto j = static_cast<std::size_t>(k - 2);
    if (j % (n + 1) != n) return std::nullopt;
    return j / (n + 1);
}

QVariant SammanstallningModell::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !checkIndex(index)) return {};
    const int r = index.row();
    const int k = index.column();
    const int sista = columnCount() - 1;
    const auto& rad = tabell_.rader[static_cast<std::size_t>(r)];
    const std::optional<std::size_t> bedomning = bedomningsScenario(k);
    switch (role) {
        case Qt::DisplayRole: return celler_[r].value(k);
        case Qt::ForegroundRole:
            // An exceedance ("+3 dB") in red.
            return bedomning && celler_[r].value(k).startsWith('+') ? QVariant(QBrush(Qt::red)) : QVariant();
        case Qt::ToolTipRole:
            // A long reason or name is clipped by the column: the whole text.
            return k == 0 || k == sista ? celler_[r].value(k) : QVariant();
        case Qt::TextAlignmentRole:
            return k == 0 || k == sista ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                                        : QVariant(Qt::AlignRight | Qt::AlignVCenter);
        case SorteringsRoll: {
            // The point's index and not its name, so sorting by this column restores the study's
            // order.
            if (k == 0) return static_cast<qulonglong>(rad.punkt);
            if (k == 1) return rad.hojd;
            if (k == sista) return celler_[r].value(k);
            if (bedomning) {
                // By the exceedance: met first (0), then by how much a limit
                // is exceeded; not judged last.
                const QString t = celler_[r].value(k);
                if (t.isEmpty()) return {};
                // "+12 dB" loses its sign and is cut at the first space, giving 12. As a number it
                // sorts above 3, which the texts would not do.
                return t.startsWith('+') ? t.mid(1).section(' ', 0, 0).toInt() : 0;
            }
            // The level's place in the row: a verdict column follows each
            // scenario's values.
            const std::size_t n = tabell_.vardeRubriker.size();
            // Takes away the verdict columns passed on the way. With n = 2 and verdicts shown,
            // column 6 gives v = 4, less 4 / 3 = 1, so element 3: the second scenario's second
            // value.
            auto v = static_cast<std::size_t>(k - 2);
            if (!tabell_.riktvarden.empty()) v -= v / (n + 1);
            // A row may hold fewer values than there are columns, or an empty place; both give an
            // invalid QVariant instead of a number.
            if (v < rad.varden.size() && rad.varden[v]) return *rad.varden[v];
            return {};
        }
        default: return {};
    }
}

QVariant SammanstallningModell::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
    if (role == Qt::DisplayRole) return rubriker_[section];
    return {};
}

QString SammanstallningModell::Text() const {
    return synlig_ ? QString::fromStdString(tabell_.Text(DecimalTecken())) : QString();
}

}  // namespace skenbrus
