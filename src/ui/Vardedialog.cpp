/*
 * Wraps a modal run in one Dokument::Andra call and keeps a pointer to the record that call hands
 * out, so p() and skriv() work on it; outside a run they go through the document. Showing passes
 * through setVisible(), which has visa() fill the fields before showEvent() selects the first. An
 * event filter on the fields turns Enter into enter().
 */
#include "ui/Vardedialog.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "app/Dokument.h"

namespace skenbrus {

Vardedialog::Vardedialog(Dokument& dokument, const QString& stegText, QWidget* parent, Qt::WindowFlags extra)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::MSWindowsFixedSizeDialogHint | extra),
      dok_(dokument),
      stegText_(stegText) {}

Vardedialog::~Vardedialog() {
    for (QLineEdit* f : falt_) {
        f->removeEventFilter(this);
        disconnect(f, nullptr, this, nullptr);
    }
}

int Vardedialog::exec() {
    int svar = Rejected;
    dok_.Andra(stegText_, [&](ProjektRec& p) {
        post_ = &p;
        // Both ways out clear the pointer, since the record is lent only for the duration of
        // Andra.
        try {
            svar = QDialog::exec();
        } catch (...) {
            post_ = nullptr;
            throw;
        }
        post_ = nullptr;
    });
    return svar;
}

void Vardedialog::setVisible(bool synlig) {
    // Only going from hidden to shown fills the fields, so a repeated show leaves typed text
    // alone.
    if (synlig && !isVisible()) visa();
    QDialog::setVisible(synlig);
}

void Vardedialog::sattFalt(QList<QLineEdit*> falt) {
    falt_ = std::move(falt);
    for (QLineEdit* f : falt_) f->installEventFilter(this);
}

void Vardedialog::markera(QLineEdit* f) {
    f->setFocus();
    f->selectAll();
}

const ProjektRec& Vardedialog::p() const { return post_ ? *post_ : static_cast<const Dokument&>(dok_).projekt(); }

void Vardedialog::skriv(const std::function<void(ProjektRec&)>& andring) {
    if (post_)
        andring(*post_);
    else
        dok_.Andra(stegText_, andring);
}

Dialogtjanst& Vardedialog::dialoger() { return dok_.dialoger(); }

void Vardedialog::showEvent(QShowEvent* e) {
    if (!falt_.isEmpty()) markera(falt_.front());
    QDialog::showEvent(e);
}

bool Vardedialog::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        const int tangent = static_cast<QKeyEvent*>(e)->key();
        if (tangent == Qt::Key_Return || tangent == Qt::Key_Enter) {
            for (QLineEdit* f : falt_)
                if (o == f) {
                    enter(f);
                    // Consumed here, so neither the field nor a default button also acts on Enter.
                    return true;
                }
        }
    }
    return QDialog::eventFilter(o, e);
}

}  // namespace skenbrus
