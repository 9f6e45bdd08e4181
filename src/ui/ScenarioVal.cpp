/*
 * Shows the study's traffic scenarios in a combo box and sends the user's choices and edits to
 * Dokument. The row keeps no scenario data: the handlers read the chosen index from the document,
 * ask through its dialog service and call it to make the change. The document's andrat signal
 * leads to Uppdatera, which fills the list and sets the buttons anew from the study.
 */
#include "ui/ScenarioVal.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "app/Dokument.h"
#include "core/Utredning.h"

namespace skenbrus {

ScenarioVal::ScenarioVal(Dokument& dokument, QWidget* parent) : QWidget(parent), dok_(dokument) {
    setObjectName("ScenarioVal");
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    auto* etikett = new QLabel("S&cenario:", this);
    lista_ = new QComboBox(this);
    lista_->setObjectName("ComboBox_Scenario");
    lista_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    lista_->setToolTip("Trafiken som tågtabellen visar och ändrar");
    etikett->setBuddy(lista_);
    // "Byt namn..." and "Ta bort" have no letter of their own: the pane of
    // the points and the pages take every letter of theirs.
    nytt_ = new QPushButton("Nytt &scenario...", this);
    nytt_->setObjectName("Button_NyttScenario");
    nytt_->setToolTip("Lägg till ett trafikscenario, till exempel ett prognosår");
    bytNamn_ = new QPushButton("Byt namn...", this);
    bytNamn_->setObjectName("Button_BytNamnScenario");
    bytNamn_->setToolTip("Byt namn på det valda scenariot");
    taBort_ = new QPushButton("Ta bort", this);
    taBort_->setObjectName("Button_TaBortScenario");
    taBort_->setToolTip("Ta bort det valda scenariot");
    l->addWidget(etikett);
    l->addWidget(lista_);
    l->addWidget(nytt_);
    l->addWidget(bytNamn_);
    l->addWidget(taBort_);
    l->addStretch();

    // QComboBox::activated comes from the user's choice, not from setCurrentIndex, so showing the
    // document's choice does not send it back. The flag also stops the call while Uppdatera is
    // filling the list.
    connect(lista_, &QComboBox::activated, this, [this](int k) {
        if (!uppdaterar_ && k >= 0) dok_.ValjScenario(static_cast<std::size_t>(k));
    });
    connect(nytt_, &QPushButton::clicked, this, &ScenarioVal::nytt);
    connect(bytNamn_, &QPushButton::clicked, this, &ScenarioVal::bytNamn);
    connect(taBort_, &QPushButton::clicked, this, &ScenarioVal::taBort);
    connect(&dok_, &Dokument::andrat, this, &ScenarioVal::Uppdatera);
    Uppdatera();
}

QString ScenarioVal::UtanScenarier() { return QStringLiteral("(punkternas egen trafik)"); }

void ScenarioVal::Uppdatera() {
    uppdaterar_ = true;
    const Utredning& u = dok_.utredning();
    QStringList namn;
    for (const Scenario& s : u.scenarier) namn << QString::fromStdString(s.namn);
    if (namn.isEmpty()) namn << UtanScenarier();
    QStringList visade;
    for (int i = 0; i < lista_->count(); ++i) visade << lista_->itemText(i);
    if (visade != namn) {
        lista_->clear();
        lista_->addItems(namn);
    }
    // namn holds at least one entry here, so size() - 1 cannot wrap. A chosen index of 3 with two
    // names gives row 1.
    lista_->setCurrentIndex(static_cast<int>(std::min<std::size_t>(dok_.valtScenario(), namn.size() - 1)));
    bytNamn_->setEnabled(!u.scenarier.empty());
    // The last scenario cannot be removed: with one, only renaming is open; with none, neither is.
    taBort_->setEnabled(u.scenarier.size() > 1);
    uppdaterar_ = false;
}

void ScenarioVal::nytt() {
    const auto namn = dok_.dialoger().Inmatning("Nytt scenario", "Scenariots namn:", QString());
    // No value means the question was cancelled. An empty name is passed on to the document.
    if (namn) dok_.NyttScenario(namn->trimmed());
}

void ScenarioVal::bytNamn() {
    const std::size_t k = dok_.valtScenario();
    // Without scenarios the size is 0, so every index stops here before scenarier[k] is read.
    if (k >= dok_.utredning().scenarier.size()) return;
    const QString nu = QString::fromStdString(dok_.utredning().scenarier[k].namn);
    const auto namn = dok_.dialoger().Inmatning("Byt namn på scenario", "Scenariots nya namn:", nu);
    // Names are compared after trimming, so adding only spaces around the old name changes
    // nothing.
    if (namn && namn->trimmed() != nu) dok_.BytNamnScenario(k, namn->trimmed());
}

void ScenarioVal::taBort() {
    const std::size_t k = dok_.valtScenario();
    if (k >= dok_.utredning().scenarier.size()) return;
    const QString namn = QString::fromStdString(dok_.utredning().scenarier[k].namn);
    if (dok_.dialoger().FragaJaNej("Vill du ta bort scenariot " + namn + "?") == Dialogtjanst::Svar::Ja)
        dok_.TaBortScenario(k);
}

}  // namespace skenbrus
