/*
 * Judges the calculation on show against the chosen guideline set and serves the verdicts as a
 * read-only table. Uppdatera runs once at construction and again at each andrat signal, and keeps
 * two caches: riktvarden_ for the rows and bedomningar_ for the columns. Cells and the window text
 * are read from these caches, so both are replaced together inside one model reset. An empty
 * bedomningar_ empties the whole table.
 */
#include "app/BedomningModell.h"

#include <QBrush>
#include <QStringList>

#include "app/Dokument.h"
#include "app/Talformat.h"
#include "engine/Hojder.h"

namespace skenbrus {

namespace {

constexpr int FastaKolumner = 2;  // "Riktvärde", "Gräns (dBA)"

QString text(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

BedomningModell::BedomningModell(const Dokument& dokument, QObject* parent)
    : QAbstractTableModel(parent), dokument_(dokument) {
    Uppdatera();
    connect(&dokument_, &Dokument::andrat, this, &BedomningModell::Uppdatera);
}

void BedomningModell::Uppdatera() {
    Riktvarden r = dokument_.riktvarden();
    std::vector<Bedomning> b;
    if (dokument_.resultatSynligt()) b = BedomBerakning(r, dokument_.korning());
    // A signal that changes neither the set nor the verdicts stops here, since a model reset makes
    // the views drop their selection.
    if (r == riktvarden_ && b == bedomningar_) return;
    beginResetModel();
    riktvarden_ = std::move(r);
    bedomningar_ = std::move(b);
    endResetModel();
}

int BedomningModell::rowCount(const QModelIndex& parent) const {
    // The set has its rows even when no results are on show, so emptiness is read from
    // bedomningar_. A flat table has no children, hence 0 under a valid parent.
    return parent.isValid() || bedomningar_.empty() ? 0 : static_cast<int>(riktvarden_.rader.size());
}

int BedomningModell::columnCount(const QModelIndex& parent) const {
    return parent.isValid() || bedomningar_.empty() ? 0 : FastaKolumner + static_cast<int>(bedomningar_.size());
}

Qt::ItemFlags BedomningModell::flags(const QModelIndex& index) const {
    if (!index.isValid() || !checkIndex(index)) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

QVariant BedomningModell::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !checkIndex(index)) return {};
    const auto r = static_cast<std::size_t>(index.row());
    const int k = index.column();
    const Riktvardesrad& rad = riktvarden_.rader[r];
    if (k < FastaKolumner) {
        switch (role) {
            case Qt::DisplayRole: return k == 0 ? text(RadNamn(rad)) : QVariant(rad.grans);
            case Qt::TextAlignmentRole:
                return k == 0 ? QVariant(Qt::AlignLeft | Qt::AlignVCenter) : QVariant(Qt::AlignCenter);
            default: return {};
        }
    }
    const Bedomning& h = bedomningar_[static_cast<std::size_t>(k - FastaKolumner)];
    // The same row number picks the guideline in riktvarden_.rader and its verdict here; at()
    // throws if the assessment has fewer rows than the set.
    const Bedomningsrad& b = h.rader.at(r);
    switch (role) {
        case Qt::DisplayRole:
            // "62 dBA – uppfyllt"; a level that cannot be worked out: why.
            if (!b.niva) return text(h.fel);
            return QString("%1 dBA – %2").arg(*b.niva).arg(text(b.Text()));
        case Qt::ToolTipRole: return b.niva ? QVariant() : QVariant(text(h.fel));
        case Qt::TextAlignmentRole:
            return b.niva ? QVariant(Qt::AlignCenter) : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
        case Qt::ForegroundRole: return b.overskridande() > 0 ? QVariant(QBrush(Qt::red)) : QVariant();
        default: return {};
    }
}

QVariant BedomningModell::headerData(int section, Qt::Orientation orientation, int role) const {
    // columnCount is 0 without results, so this test also keeps the indexing below in range. With
    // two heights there are four columns, and section 3 reads bedomningar_[1].
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columnCount())
        return {};
    if (section == 0) return QStringLiteral("Riktvärde");
    if (section == 1) return QStringLiteral("Gräns (dBA)");
    const Bedomning& h = bedomningar_[static_cast<std::size_t>(section - FastaKolumner)];
    // The project's own height is marked among the list's, as in "Nivå per mottagarhöjd".
    const bool lista = bedomningar_.size() > 1 || !dokument_.hojdResultat().empty();
    return text(HojdText(h.hojd, DecimalTecken())) + " m" + (lista && h.egenHojd ? " *" : "");
}

QString BedomningModell::FonsterText() const {
    QStringList rader;
    for (const Bedomning& h : bedomningar_) {
        QString t = text(h.fonster.Text());
        // A height without a window text adds no line, so the joined text has no blank lines and
        // is empty when no height has one.
        if (t.isEmpty()) continue;
        if (const std::string egen = h.fonster.ProjektetsText(); !egen.empty()) t += " " + text(egen);
        if (bedomningar_.size() > 1) t = text(HojdText(h.hojd, DecimalTecken())) + " m: " + t;
        rader << t;
    }
    return rader.join("\n");
}

}  // namespace skenbrus
