/*
 * Keeps one ready-made text line per receiver point and turns each change of the document into
 * model signals. The constructor fills the lines and connects to the document's andrat signal;
 * after that Uppdatera builds the lines anew, compares them with the kept ones and signals either
 * a full reset or single changed rows. Views read the kept lines through data, while NamnRoll is
 * answered from the live study.
 */
#include "app/PunktModell.h"

#include <QFont>

#include "app/Dokument.h"
#include "core/Utredning.h"

namespace skenbrus {

PunktModell::PunktModell(const Dokument& dokument, QObject* parent) : QAbstractListModel(parent), dok_(dokument) {
    for (std::size_t i = 0; i < dok_.utredning().punkter.size(); ++i) rader_ << Text(dok_.utredning(), i);
    vald_ = dok_.valdPunkt();
    connect(&dok_, &Dokument::andrat, this, &PunktModell::Uppdatera);
}

QString PunktModell::Text(const Utredning& u, std::size_t i) {
    const Punkt& p = u.punkter.at(i);
    const std::vector<double> hojder = p.hojder.empty() ? std::vector<double>{p.projekt.MottagarHojd[1]} : p.hojder;
    return QString::fromStdString(PunktNamn(u, i)) + QString::fromUtf8(" — ") + HojdListText(hojder) + " m";
}

void PunktModell::Uppdatera() {
    const Utredning& u = dok_.utredning();
    QStringList nya;
    for (std::size_t i = 0; i < u.punkter.size(); ++i) nya << Text(u, i);
    if (nya.size() != rader_.size()) {
        // Points added or taken away: which ones an undo brought back is
        // not known here, so the list is laid out anew.
        beginResetModel();
        rader_ = nya;
        vald_ = dok_.valdPunkt();
        endResetModel();
        return;
    }
    // Bold follows vald_ and not the text, so both the row that loses it and the row that gains it
    // must be signalled even when their lines are equal. Moving the selection from row 1 to row 3
    // emits dataChanged for 1 and 3.
    const std::size_t fore = vald_;
    vald_ = dok_.valdPunkt();
    for (int r = 0; r < rader_.size(); ++r) {
        if (rader_[r] == nya[r] && static_cast<std::size_t>(r) != fore && static_cast<std::size_t>(r) != vald_)
            continue;
        rader_[r] = nya[r];
        emit dataChanged(index(r), index(r));
    }
}

int PunktModell::rowCount(const QModelIndex& parent) const {
    // A flat list: views may also ask for the children of a row, and there are none.
    return parent.isValid() ? 0 : static_cast<int>(rader_.size());
}

Qt::ItemFlags PunktModell::flags(const QModelIndex& index) const {
    if (!index.isValid() || !checkIndex(index)) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

QVariant PunktModell::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !checkIndex(index)) return {};
    const auto r = static_cast<std::size_t>(index.row());
    switch (role) {
        case Qt::DisplayRole:
        case Qt::ToolTipRole: return rader_[index.row()];
        case NamnRoll:
            // The kept rows can outnumber the study's points until Uppdatera has run, so the row
            // is checked against the study itself.
            return r < dok_.utredning().punkter.size() ? QString::fromStdString(PunktNamn(dok_.utredning(), r))
                                                       : QString();
        case Qt::FontRole: {
            if (r != vald_) return {};
            QFont f;
            f.setBold(true);
            return f;
        }
        default: return {};
    }
}

}  // namespace skenbrus
