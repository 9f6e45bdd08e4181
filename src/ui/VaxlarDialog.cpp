/*
 * Works out which distances along the track the segment's angles allow and lets the user enter
 * one. exec() turns away a segment without room before any edit is opened; otherwise visa()
 * recomputes the bounds and fills the field, and giltigtVarde() checks the text against them.
 * Enter and OK both lead to accept(), which writes through skriv() into the running edit, but
 * Enter insists on a valid value first.
 */
#include "ui/VaxlarDialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/Dialogtjanst.h"
#include "app/Dokument.h"
#include "app/Talformat.h"
#include "core/ProjektRec.h"
#include "core/Tal.h"
#include "ui/HjalpKontext.h"
#include "ui/Tabelldialog.h"

namespace skenbrus {

namespace {

// The distance along the track, in whole metres, from the foot of the
// normal to the point seen at vinkel degrees from the normal, for the
// perpendicular distance d.
std::int64_t langsSparet(double d, int vinkel) {
    const float radianer = static_cast<float>(vinkel * std::numbers::pi / 180.0);
    const double snett = d / std::cos(static_cast<double>(radianer));
    // Pythagoras on the slanted distance: d = 100 at 45 degrees gives about 141.4 and so 100 m.
    // The max keeps rounding near 0 degrees from putting a negative number under the root.
    return Avrunda(std::sqrt(std::max(0.0, snett * snett - d * d)));
}

int iHeltal(std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX)); }

}  // namespace

VaxelGranser BeraknaVaxelGranser(const ProjektRec& p, int s) {
    const double d = p.VinkelrattAvstand[s];
    // The normal is at 90 degrees. At 0 and 180 the view runs parallel to the track, where the
    // cosine is practically zero and the distance explodes, so both ends move in one degree.
    const int fran = p.VinkelFran[s] == 0 ? 1 : p.VinkelFran[s];
    const int till = p.VinkelTill[s] == 180 ? 179 : p.VinkelTill[s];
    std::int64_t ovre;
    std::int64_t nedre;
    // With the range on one side of the normal, the edge nearer 90 gives the lower bound and the
    // other the upper, less 10 m. At d = 100, both 30 to 45 and 135 to 150 degrees give 100 to
    // 163.
    if (fran >= 90) {
        ovre = langsSparet(d, till - 90) - 10;
        nedre = langsSparet(d, fran - 90);
    } else if (till <= 90) {
        ovre = langsSparet(d, 90 - fran) - 10;
        nedre = langsSparet(d, 90 - till);
    } else {
        // The range spans the normal, so the side reaching farther sets the upper bound: 45 to 120
        // degrees at d = 100 gives 0 to 90.
        ovre = langsSparet(d, std::max(till - 90, 90 - fran)) - 10;
        nedre = 0;
    }
    // A range wholly above 32767 stays invalid: 40000 to 50000 becomes 40000 to 32767, which
    // giltiga() rejects.
    return {iHeltal(std::max<std::int64_t>(nedre, -32768)), iHeltal(std::min<std::int64_t>(ovre, 32767))};
}

VaxlarDialog::VaxlarDialog(Dokument& dokument, int s, QWidget* parent)
    : Vardedialog(dokument, QStringLiteral("Växlar och korsningar"), parent), s_(s) {
    setObjectName(QStringLiteral("Form_Vaxlar"));
    setWindowTitle(QStringLiteral("Växlar och korsningar"));
    SattHjalpKontext(this, 108);

    auto fet = [](QWidget* w) {
        QFont f = w->font();
        f.setBold(true);
        w->setFont(f);
    };
    auto* rad1 = new QLabel(QStringLiteral("Ange avståndet från normalen "));
    auto* rad2 = new QLabel(QStringLiteral("Till växelns/korsningens början:"));
    fet(rad1);
    fet(rad2);

    falt_ = new QLineEdit;
    falt_->setObjectName(QStringLiteral("OvcNumericField1"));
    falt_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    fet(falt_);
    falt_->setMaxLength(6);
    falt_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral(R"(\s*-?\d{0,6}\s*)")), falt_));
    falt_->setMinimumWidth(std::max(73, falt_->fontMetrics().horizontalAdvance(QStringLiteral("-000000")) + 16));
    sattFalt({falt_});
    rad2->setBuddy(falt_);

    ok_ = NyOkKnapp("BitBtn1");
    ok_->setAutoDefault(false);
    connect(ok_, &QPushButton::clicked, this, &VaxlarDialog::accept);

    auto* rutnat = new QGridLayout;
    rutnat->setHorizontalSpacing(12);
    rutnat->setVerticalSpacing(0);
    rutnat->addWidget(rad1, 0, 0);
    rutnat->addWidget(rad2, 1, 0);
    rutnat->addWidget(falt_, 1, 1);
    auto* knappar = new QHBoxLayout;
    knappar->addStretch(1);
    knappar->addWidget(ok_);
    auto* lager = new QVBoxLayout(this);
    lager->setContentsMargins(15, 8, 13, 8);
    lager->setSpacing(10);
    lager->addLayout(rutnat);
    lager->addLayout(knappar);
    lager->setSizeConstraint(QLayout::SetFixedSize);
}

int VaxlarDialog::exec() {
    granser_ = BeraknaVaxelGranser(p(), s_);
    if (!granser_.giltiga()) {
        dialoger().Fel(QString("Delsträckan är för kort för växlar och korsningar: avståndet från normalen kan "
                       "inte vara både minst %1 m och högst %2 m.\nÖka vinkelområdet eller det vinkelräta "
                       "mottagaravståndet.")
                   .arg(granser_.nedre)
                   .arg(granser_.ovre));
        return Rejected;
    }
    return Vardedialog::exec();
}

void VaxlarDialog::visa() {
    granser_ = BeraknaVaxelGranser(p(), s_);
    const int v = p().VaxelAvstand[s_];
    // A stored value outside the bounds is replaced in the field only; the record keeps it until
    // accept() writes.
    falt_->setText(QString::number(v >= granser_.nedre && v <= granser_.ovre ? v : granser_.nedre));
    markera(falt_);
}

std::optional<int> VaxlarDialog::giltigtVarde() const {
    const auto v = LasHeltal(falt_->text());
    if (v && *v >= granser_.nedre && *v <= granser_.ovre) return v;
    return std::nullopt;
}

void VaxlarDialog::accept() {
    if (const auto v = giltigtVarde())
        skriv([&](ProjektRec& q) { q.VaxelAvstand[s_] = *v; });
    else
        falt_->setText(QString::number(granser_.ovre));
    QDialog::done(Accepted);
}

void VaxlarDialog::reject() { accept(); }

void VaxlarDialog::enter(QLineEdit*) {
    // Enter checks the field: a value within the bounds is taken.
    if (giltigtVarde()) {
        accept();
    } else {
        // Unlike OK, a bad value here keeps the dialog open, with the text selected for retyping.
        dialoger().Fel(QString("Avståndet måste ligga mellan %1 och %2 meter!").arg(granser_.nedre).arg(granser_.ovre));
        markera(falt_);
    }
}

}  // namespace skenbrus
