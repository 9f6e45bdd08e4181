// What the small value dialogs (breakpoint, screen, facade distance, indoor
// level, switches) have in common: they read and write the open project
// through the document, and a run of the dialog is one edit of it (part of
// the edit that opened it, when one is running); every showing starts from
// the record as it is then; the first field has the focus with its text
// selected; Enter in a field is the dialog's own (next field or OK).
#pragma once

#include <QDialog>
#include <QList>
#include <functional>

class QLineEdit;

namespace skenbrus {

struct ProjektRec;
class Dialogtjanst;
class Dokument;

class Vardedialog : public QDialog {
    Q_OBJECT
public:
    // stegText: the name of the undo step a run of the dialog makes.
    Vardedialog(Dokument& dokument, const QString& stegText, QWidget* parent, Qt::WindowFlags extra = {});
    // The fields are let go first: going with the window, a field that has
    // the keyboard still ends its edit, which must reach no half-gone dialog.
    ~Vardedialog() override;

    // Runs the dialog modally as one edit of the document.
    int exec() override;
    void setVisible(bool synlig) override;

protected:
    // The fields in their order; the first one takes the focus on showing
    // and Enter in any of them goes to enter().
    void sattFalt(QList<QLineEdit*> falt);
    // Shows the record's values (every showing).
    virtual void visa() = 0;
    // Enter in field f.
    virtual void enter(QLineEdit* f) = 0;
    // f gets the focus with its text selected.
    static void markera(QLineEdit* f);

    // The record as it stands (within a run of the dialog, with what the
    // run wrote so far).
    const ProjektRec& p() const;
    // Writes the record: within a run of the dialog as part of its edit,
    // otherwise as an edit of its own.
    void skriv(const std::function<void(ProjektRec&)>& andring);
    Dokument& dok() { return dok_; }
    Dialogtjanst& dialoger();

    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    Dokument& dok_;
    QString stegText_;
    QList<QLineEdit*> falt_;
    ProjektRec* post_ = nullptr;  // the record the running edit was given
};

}  // namespace skenbrus
