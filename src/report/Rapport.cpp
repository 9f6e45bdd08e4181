#include "report/Rapport.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "engine/Bedomning.h"
#include "engine/Helberakning.h"
#include "engine/Katalog.h"
#include "engine/Utredningsberakning.h"
#include "report/Hojddiagram.h"
#include "report/Skarmdiagram.h"
#include "core/Etiketter.h"
#include "core/Text1252.h"
#include "engine/Export.h"
#include "engine/Sparning.h"
#include "report/Cellmatris.h"
#include "report/Tvarsektionsbild.h"

namespace skenbrus {

namespace {

// Font styles of the layout.
enum Stil { Normal = 0, Tabell = 1, Rubrik = 2, Fet = 3, Index = 4, Extra = 5, Fot = 7 };

QFont Typsnitt(Stil stil) {
    static const double storlek[] = {10, 8.5, 11, 10, 7, 8, 8, 7};
    QFont f(RapportTypsnitt());
    f.setPointSizeF(storlek[stil]);
    f.setBold(stil == Rubrik || stil == Fet);
    f.setStyleStrategy(QFont::PreferOutline);
    return f;
}

const QColor Marinbla(0, 0, 128);
// A guideline value exceeded.
const QColor Overskriden(200, 0, 0);

QString PostText(std::string_view v) { return QString::fromStdString(FranWindows1252(v)); }

long long Avrunda(double x) { return std::isfinite(x) ? static_cast<long long>(std::nearbyint(x)) : 0; }

// Writes the flow of lines onto the pages: a vertical position in inches,
// rules, gaps, text in columns; a new page when the next line would pass
// the bottom margin.
class Sidor {
public:
    // torr: only the places are worked out (to count the pages); nothing is
    // painted and no page is added.
    Sidor(QPainter& m, QPagedPaintDevice& enhet, bool torr) : torr_(torr), m_(m), enhet_(enhet) {
        dpiX_ = enhet.logicalDpiX();
        dpiY_ = enhet.logicalDpiY();
        const QRectF papper = enhet.pageLayout().fullRectPoints();
        const double bredd = papper.width() / 72.0;
        const double hojd = papper.height() / 72.0;
        vanster = 0.5;
        hoger = bredd - 0.5;
        topp = 0.25;
        // The footer line stands on the bottom margin; the flow ends a
        // little above it.
        fotY = hojd - 0.25 - Radhojd(Fot);
        botten = fotY - 0.06;
        mitt = (vanster + hoger) / 2;
        y = topp;
    }

    bool Torr() const { return torr_ || mater_; }
    double fotY;
    // Called after every page break, at the top of the new page (a table
    // repeats its heading row there).
    std::function<void()> efterSidbrytning;
    // The footer's texts; "Sida i av n" needs n, known after a dry run.
    QString fotText;
    int sidorTotalt = 0;

    double vanster, hoger, topp, botten, mitt;
    double y;  // top of the current line, inches
    int sidor = 1;

    double Radhojd(Stil stil) const { return QFontMetricsF(Typsnitt(stil), &enhet_).lineSpacing() / dpiY_; }
    double Bredd(const QString& text, const QFont& f) const {
        return QFontMetricsF(f, &enhet_).horizontalAdvance(text) / dpiX_;
    }

    bool Ryms(double h) const { return y + h <= botten + 1e-9; }
    // Keeps what is h high on one page: a new page when it does not fit on
    // what is left of this one but does on an empty one.
    void HallIhop(double h) {
        if (!Ryms(h) && h <= botten - topp + 1e-9 && !mater_) NySida();
    }
    // Room for h inches more on this page, else a new page.
    void Plats(double h) {
        if (Ryms(h) || mater_) return;
        NySida();
    }
    void NySida() {
        if (ram_) linjeLodrat(ramY0_, y);
        Sidfot();
        if (!torr_) enhet_.newPage();
        ++sidor;
        y = topp;
        ramY0_ = topp;
        if (efterSidbrytning) efterSidbrytning();
    }
    // The footer of the current page: the file and the calculation's time
    // at the left, "Sida i av n" at the right.
    void Sidfot() {
        if (Torr()) return;
        const double sparad = y;
        y = fotY;
        Text(fotText, Fot, vanster, mitt + 1.0, Qt::AlignLeft);
        Text(QString("Sida %1 av %2").arg(sidor).arg(std::max(sidor, sidorTotalt)), Fot, mitt + 1.0, hoger,
             Qt::AlignRight);
        y = sparad;
    }
    // Height of what block writes, measured without painting or breaking.
    double Hojd(const std::function<void()>& block) {
        const double y0 = y;
        const bool ram = ram_, mater = mater_;
        const double ramY0 = ramY0_;
        mater_ = true;
        block();
        const double h = y - y0;
        y = y0;
        ram_ = ram;
        ramY0_ = ramY0;
        mater_ = mater;
        return h;
    }
    double DpiX() const { return dpiX_; }
    double DpiY() const { return dpiY_; }
    void NyRad(Stil stil) { y += Radhojd(stil); }
    void Mellanrum() { y += 0.09; }
    void Linje() {
        Plats(0.03);
        if (Torr()) {
            y += 0.03;
            return;
        }
        m_.setPen(QPen(Qt::black, 0.01 * dpiX_));
        m_.drawLine(QPointF(vanster * dpiX_, y * dpiY_), QPointF(hoger * dpiX_, y * dpiY_));
        y += 0.03;
    }
    // The frame of the result block: opened at the current position, closed
    // with a rule and the two sides (on every page it spans).
    void OppnaRam() {
        ram_ = true;
        ramY0_ = y;
    }
    void StangRam() {
        const double y1 = y;
        Linje();
        linjeLodrat(ramY0_, y1);
        ram_ = false;
    }

    // Text in the column [x0, x1] at the current line: left, right or
    // centred; a text too wide for its column is set smaller, down to a
    // legible size, and cut short only beyond that. Returns where it ends.
    // With sank, the text stands that far below the base line of the line's
    // style linjeStil (a subscript under the base line of what it follows).
    double Text(const QString& text, Stil stil, double x0, double x1, Qt::Alignment just, bool fet = false,
                const QColor& farg = Qt::black, double sank = 0, std::optional<Stil> linjeStil = std::nullopt) {
        QFont f = Typsnitt(stil);
        if (fet) f.setBold(true);
        const double plats = x1 - x0;
        QString t = text;
        double b = Bredd(t, f);
        while (b > plats && f.pointSizeF() > 5.5) {
            f.setPointSizeF(f.pointSizeF() - 0.25);
            b = Bredd(t, f);
        }
        if (b > plats) {
            t = QFontMetricsF(f, &enhet_).elidedText(t, Qt::ElideRight, plats * dpiX_);
            b = Bredd(t, f);
        }
        double x = x0;
        if (just & Qt::AlignRight) x = x1 - b;
        if (just & Qt::AlignHCenter) x = (x0 + x1) / 2 - b / 2;
        const double baslinje = y + QFontMetricsF(Typsnitt(linjeStil.value_or(stil)), &enhet_).ascent() / dpiY_ + sank;
        if (Torr()) return x + b;
        m_.setFont(f);
        m_.setPen(farg);
        m_.drawText(QPointF(x * dpiX_, baslinje * dpiY_), t);
        return x + b;
    }
    // A drawing h inches high across the margins at the current position,
    // on a new page when it does not fit; rita gets the painter and the area
    // in device units.
    void Figur(double h, const std::function<void(QPainter&, const QRectF&)>& rita) {
        Plats(h);
        if (!Torr()) {
            m_.save();
            rita(m_, QRectF(vanster * dpiX_, y * dpiY_, (hoger - vanster) * dpiX_, h * dpiY_));
            m_.restore();
        }
        y += h;
    }
    void Centrerad(const QString& text, Stil stil) {
        Text(text, stil, mitt - (hoger - vanster) / 2, mitt + (hoger - vanster) / 2, Qt::AlignHCenter);
    }
    // text broken into lines no wider than bredd inches in font f: at the
    // blanks, and a word wider than a line within the word.
    QStringList Bryt(const QString& text, const QFont& f, double bredd) const {
        QStringList rader;
        QString rad;
        auto lagg = [&](QString ord) {
            while (!ord.isEmpty()) {
                const QString prov = rad.isEmpty() ? ord : rad + ' ' + ord;
                if (Bredd(prov, f) <= bredd + 1e-6) {
                    rad = prov;
                    return;
                }
                if (!rad.isEmpty()) {
                    rader << rad;
                    rad.clear();
                    continue;
                }
                // One word wider than the line: as much of it as fits.
                qsizetype n = 1;
                while (n < ord.size() && Bredd(ord.left(n + 1), f) <= bredd + 1e-6) ++n;
                rader << ord.left(n);
                ord = ord.mid(n);
            }
        };
        for (const QString& ord : text.split(' ', Qt::SkipEmptyParts)) lagg(ord);
        if (!rad.isEmpty() || rader.isEmpty()) rader << rad;
        return rader;
    }
    // A paragraph from x0 to x1 (the margins when not given), broken into
    // lines, each on the page it fits on.
    void Brodtext(const QString& text, Stil stil, double x0 = -1, double x1 = -1) {
        if (x0 < 0) x0 = vanster;
        if (x1 < 0) x1 = hoger;
        for (const QString& rad : Bryt(text, Typsnitt(stil), x1 - x0)) {
            Plats(Radhojd(stil));
            Text(rad, stil, x0, x1, Qt::AlignLeft);
            NyRad(stil);
        }
    }
    // A thin line from x0 to x1 at the current position (which stays).
    void Streck(double x0, double x1, const QColor& farg = Qt::black) {
        if (Torr()) return;
        m_.setPen(QPen(farg, 0.006 * dpiX_));
        m_.drawLine(QPointF(x0 * dpiX_, y * dpiY_), QPointF(x1 * dpiX_, y * dpiY_));
    }

private:
    void linjeLodrat(double y0, double y1) {
        if (Torr()) return;
        m_.setPen(QPen(Qt::black, 0.01 * dpiX_));
        m_.drawLine(QPointF(vanster * dpiX_, y0 * dpiY_), QPointF(vanster * dpiX_, y1 * dpiY_));
        m_.drawLine(QPointF(hoger * dpiX_, y0 * dpiY_), QPointF(hoger * dpiX_, y1 * dpiY_));
    }

    bool torr_ = false;
    bool mater_ = false;
    QPainter& m_;
    QPagedPaintDevice& enhet_;
    double dpiX_ = 72, dpiY_ = 72;
    bool ram_ = false;
    double ramY0_ = 0;
};

// The footer's text at the left: the file's name and when the calculation ran.
QString FotText(const QString& databas, const QDateTime& beraknad, const char* ejSparad) {
    const QString fil = databas.isEmpty() ? QString::fromUtf8(ejSparad) : QFileInfo(databas).fileName();
    const QDateTime nar = beraknad.isValid() ? beraknad : QDateTime::currentDateTime();
    return fil + ", beräknad " + nar.toString("yyyy-MM-dd HH:mm");
}

// The report's header at the current position: the title and the method
// between two rules.
void Huvud(Sidor& s, const QString& version) {
    s.Linje();
    s.Plats(s.Radhojd(Normal));
    s.Centrerad("Beräkning av Tågbuller", Normal);
    s.NyRad(Normal);
    s.Plats(s.Radhojd(Normal));
    s.Centrerad("(Enl. Naturvårdverkets rapport 4935. Skenbrus version " + version + ", Norvalt AB)", Normal);
    s.NyRad(Normal);
    s.Linje();
    s.Mellanrum();
}

// The title of a part of the report (a study's summary, one of its points)
// above its header, with a line under it when given.
void Titel(Sidor& s, const QString& text, const QString& under = {}) {
    s.Plats(s.Radhojd(Rubrik));
    s.Text(text, Rubrik, s.vanster, s.hoger, Qt::AlignLeft);
    s.NyRad(Rubrik);
    if (!under.isEmpty()) s.Brodtext(under, Extra);
    s.Mellanrum();
}

// The label column and the value column of the report's information lines
// ("Objekt:", "Databas:"). A value too wide for its column is set smaller,
// or with bryt broken into lines.
void InfoRad(Sidor& s, const QString& etikett, const QString& varde, bool fet, bool bryt = false) {
    const double kol2 = s.vanster + 1.3;
    const Stil stil = fet ? Fet : Normal;
    const QStringList rader = bryt ? s.Bryt(varde, Typsnitt(stil), s.hoger - kol2) : QStringList{varde};
    for (qsizetype i = 0; i < rader.size(); ++i) {
        s.Plats(s.Radhojd(Normal));
        if (i == 0) s.Text(etikett + ":", Normal, s.vanster, kol2, Qt::AlignLeft);
        s.Text(rader[i], stil, kol2, s.hoger, Qt::AlignLeft);
        s.NyRad(Normal);
    }
}

// A column of a table set cell by cell: its edges and how its texts stand.
struct Kolumn {
    double x0, x1;
    Qt::Alignment just;
};
constexpr double Luft = 0.08;  // between the columns' texts

// The columns' cells as lines: cell c broken to the width of column c.
std::vector<QStringList> BrytCeller(const Sidor& s, const std::vector<Kolumn>& k, const std::vector<QString>& celler,
                                    bool fet) {
    QFont f = Typsnitt(Tabell);
    f.setBold(fet);
    std::vector<QStringList> r;
    for (std::size_t c = 0; c < celler.size() && c < k.size(); ++c)
        r.push_back(celler[c].isEmpty() ? QStringList() : s.Bryt(celler[c], f, k[c].x1 - k[c].x0 - Luft));
    return r;
}
// The lines a row of such cells takes.
qsizetype Radantal(const std::vector<QStringList>& celler) {
    qsizetype n = 1;
    for (const QStringList& c : celler) n = std::max(n, c.size());
    return n;
}
// Writes the lines of each cell from the current position: at the top of
// the row, or at its bottom (a heading row); cell c in farger[c] where
// given, black otherwise.
void SkrivCeller(Sidor& s, const std::vector<Kolumn>& k, const std::vector<QStringList>& celler, bool fet,
                 bool nederst, const std::vector<QColor>& farger = {}) {
    const double h = s.Radhojd(Tabell);
    const qsizetype n = Radantal(celler);
    const double y0 = s.y;
    for (std::size_t c = 0; c < celler.size(); ++c) {
        const qsizetype forst = nederst ? n - celler[c].size() : 0;
        const QColor farg = c < farger.size() ? farger[c] : QColor(Qt::black);
        for (qsizetype i = 0; i < celler[c].size(); ++i) {
            s.y = y0 + static_cast<double>(forst + i) * h;
            const double halv = Luft / 2;
            s.Text(celler[c][i], Tabell, k[c].x0 + halv, k[c].x1 - halv, k[c].just, fet, farg);
        }
    }
    s.y = y0 + static_cast<double>(n) * h;
}

// The report of one project, laid out on the pages of s from its current
// position.
class Layout {
public:
    Layout(Sidor& s, const RapportUnderlag& u) : s_(s), u_(u), p_(u.projekt), bt_(u.tillstand) {}

    // A table of at most this many rows under its heading is kept on one
    // page.
    static constexpr int HelTabell = 10;

    // The whole report; with a title, that first (a point of a study).
    void Rita(const QString& titel = {}, const QString& undertitel = {}) {
        const int antalDel = std::clamp(p_.AntalDelstrackor, 0, 8);
        allSw_ = true;
        for (int t = 1; t <= std::clamp(p_.AntalTag, 0, 6); ++t) allSw_ = allSw_ && p_.Nationalitet[t] == 1;
        for (int d = 1; d <= antalDel; ++d) {
            rakt_ = rakt_ || p_.StrackForm[d] == 0;
            krokt_ = krokt_ || p_.StrackForm[d] != 0;
        }
        sparAntal_ = std::clamp(p_.Spar[std::clamp(p_.AntalDelstrackor, 1, 8)], 1, 8);

        if (!titel.isEmpty()) Titel(s_, titel, undertitel);
        huvud();
        projektInfo();
        s_.Mellanrum();
        // The result block is kept whole: on a new page when it does not fit
        // on what is left of this one.
        s_.HallIhop(s_.Hojd([this] { resultat(); }));
        resultat();
        s_.Mellanrum();
        extraRader();
        tagTabell();
        if (antalDel >= 1) strackTabell(antalDel);
        sparTabell();
        if (u_.hojder && !u_.hojder->empty()) hojdAvsnitt();
        if (u_.riktvarden) bedomningAvsnitt();
        if (u_.skarm) skarmAvsnitt(*u_.skarm);
        if (u_.tvarsektioner) tvarsektioner(antalDel);
    }

    // A project without results to show: its title, the header, the project
    // information and why.
    void RitaUtanResultat(const QString& titel, const QString& undertitel, const QString& varfor) {
        if (!titel.isEmpty()) Titel(s_, titel, undertitel);
        huvud();
        projektInfo();
        s_.Mellanrum();
        s_.Brodtext("Inga resultat: " + varfor, Fet);
    }

private:
    QString fast1(double x) const { return QString::fromStdString(FormatFast(x, 7, 1, u_.decimal)); }
    QString fast1p4(double x) const { return QString::fromStdString(FormatFast(x, 4, 1, u_.decimal)); }
    QString allmant(double x) const { return QString::fromStdString(FormatG(x, 7, u_.decimal)); }
    // One decimal with the whole part in groups of three.
    QString fast1Grupperat(double x) const {
        const QString t = fast1(x);
        const qsizetype i = t.lastIndexOf(QChar(u_.decimal));
        bool ok = false;
        const long long hel = t.left(i).toLongLong(&ok);
        return ok ? Grupperat(hel) + t.mid(i) : t;
    }

    void huvud() { Huvud(s_, u_.version); }

    void projektInfo() {
        const struct {
            const char* etikett;
            QString varde;
            bool fet;
        } rader[] = {{"Objekt", PostText(p_.Objekt.vy()), true},
                     {"Beskrivning", PostText(p_.Beskrivning.vy()), true},
                     {"Handläggare", PostText(p_.Handlaggare.vy()), false},
                     {"Databas", u_.databas, false}};
        for (const auto& r : rader) InfoRad(s_, QString::fromUtf8(r.etikett), r.varde, r.fet);
    }

    // ---- Result block ----
    double kol1() const { return s_.vanster + 0.5; }
    double kol2() const { return s_.hoger - 0.9; }

    void rubrik(const QString& text, bool enhet) {
        const double h = std::max(s_.Radhojd(Rubrik), s_.Radhojd(Normal));
        s_.Plats(h);
        s_.Centrerad(text, Rubrik);
        if (enhet) s_.Text("dBA", Normal, kol2(), s_.hoger, Qt::AlignLeft);
        s_.y += h;
    }
    void vardeRad(const QString& etikett, const QString& varde) {
        s_.Plats(s_.Radhojd(Normal));
        s_.Text(etikett, Normal, kol1(), kol2() - 0.05, Qt::AlignLeft);
        s_.Text(varde, Fet, kol2(), s_.hoger, Qt::AlignLeft);
        s_.NyRad(Normal);
    }
    void indexRad(double niva) {
        s_.Plats(s_.Radhojd(Normal));
        const double slut = s_.Text("Frifältsvärde, L", Normal, kol1(), kol2() - 0.05, Qt::AlignLeft);
        s_.Text(allSw_ ? "maxF" : "MaxM", Index, slut, kol2() - 0.05, Qt::AlignLeft, false, Qt::black, 0.03, Normal);
        s_.Text(QString::number(Avrunda(niva)), Fet, kol2(), s_.hoger, Qt::AlignLeft);
        s_.NyRad(Normal);
    }
    // The indoor and facade rows of the calculation under a block's
    // free-field line; kolumn picks the block's value.
    void korrektionsRader(float ResultatRad::*kolumn) {
        for (const ResultatRad& r : u_.rader)
            if (r.slag != ResultatRad::Slag::Frifalt)
                vardeRad(QString::fromStdString(r.etikett), QString::number(Avrunda(r.*kolumn)));
    }
    bool harRad(ResultatRad::Slag slag) const {
        return std::any_of(u_.rader.begin(), u_.rader.end(), [&](const ResultatRad& r) { return r.slag == slag; });
    }

    void resultat() {
        s_.OppnaRam();
        s_.Linje();
        rubrik("RESULTAT", false);
        s_.Mellanrum();
        s_.Linje();
        rubrik("Ekvivalentnivå", true);
        vardeRad("Frifältsvärde", allmant(bt_.ResEkv));
        korrektionsRader(&ResultatRad::ekv);
        s_.Mellanrum();
        s_.Linje();
        rubrik("Maxnivå", true);
        indexRad(bt_.ResMax);
        korrektionsRader(&ResultatRad::max);
        s_.Mellanrum();
        if (p_.Spar[std::clamp(p_.AntalDelstrackor, 1, 8)] > 1) {
            s_.Linje();
            rubrik("Maxnivå samv. tåg/spår", true);
            indexRad(bt_.ResMaxSamv);
            korrektionsRader(&ResultatRad::maxSamv);
            s_.Mellanrum();
        }
        s_.StangRam();
    }

    void extraRad(const QString& text) {
        s_.Plats(s_.Radhojd(Extra));
        s_.Text(text, Extra, s_.vanster, s_.hoger, Qt::AlignLeft);
        s_.NyRad(Extra);
    }
    void extraRader() {
        if (harRad(ResultatRad::Slag::Inomhus))
            extraRad(QString("Fönsteryta: %1 m² Ljudabsorbtion: %2 m² Rw: %3 Fasadisolering: %4 dBA")
                         .arg(fast1(p_.Fonsteryta), fast1(p_.Ljudabsorption), fast1(p_.Rw), fast1(p_.Fasadisolering)));
        extraRad(QString("Segmentlängd: %1 m").arg(u_.segmentLangd));
        // The report is always of the project's own receiver height.
        const double hojd = p_.MottagarHojd[1];
        extraRad(QString("Mottagarens höjd över marken: %1 m")
                     .arg(QString::fromStdString(FormatFast(hojd, 15, 1, u_.decimal))));
        s_.NyRad(Extra);
    }

    // ---- Tables ----

    // A table row by row. Its first row is its heading: a short table goes
    // whole onto the next page when it does not fit on this one; a longer
    // one keeps its heading with the row after it and writes it again at the
    // top of every page it goes on on.
    void skrivTabell(const Cellmatris& g) {
        int rader = 0;
        for (int y = 0; y < g.hojd(); ++y) rader += g.TomRad(y) ? 0 : 1;
        if (rader <= 1 + HelTabell) s_.HallIhop(s_.Hojd([&] { skrivRader(g); }));
        skrivRader(g);
        s_.NyRad(Tabell);
    }
    void skrivRader(const Cellmatris& g) {
        const int w = g.bredd();
        const double a = s_.vanster + 0.5;
        const double c = (s_.hoger - a) / (w + 1);
        const double h = s_.Radhojd(Tabell);
        // The captions keep their size: a caption column too narrow for its
        // longest caption is widened (up to half the width) and the value
        // columns share what is left.
        double rubrikBredd = 0;
        for (int y = 0; y < g.hojd(); ++y) {
            const MatrisCell& cell = g.Cell(0, y);
            if (cell.text.isEmpty()) continue;
            QFont f = Typsnitt(Tabell);
            if (cell.flaggor & MatrisCell::Fet) f.setBold(true);
            rubrikBredd = std::max(rubrikBredd, s_.Bredd(cell.text, f));
        }
        const double varden0 = std::clamp(s_.vanster + rubrikBredd + 0.12, a + 2 * c, s_.mitt);
        const double cv = (s_.hoger - varden0) / std::max(1, w - 1);
        auto skrivRad = [&](int y) {
            for (int x = 0; x < w; ++x) {
                const MatrisCell& cell = g.Cell(x, y);
                if (cell.text.isEmpty()) continue;
                const bool fet = cell.flaggor & MatrisCell::Fet;
                const QColor farg = (cell.flaggor & MatrisCell::Marinbla) ? Marinbla : QColor(Qt::black);
                if (x == 0)
                    s_.Text(cell.text, Tabell, s_.vanster, varden0 - 0.06, Qt::AlignLeft, fet, farg);
                else
                    s_.Text(cell.text, Tabell, varden0 + (x - 1) * cv + 0.06, varden0 + x * cv, Qt::AlignRight, fet,
                            farg);
            }
            s_.NyRad(Tabell);
        };
        int rubrik = 0;
        while (rubrik < g.hojd() && g.TomRad(rubrik)) ++rubrik;
        bool foregaendeSkriven = false;
        for (int y = rubrik; y < g.hojd(); ++y) {
            if (g.TomRad(y)) {
                if (foregaendeSkriven) s_.Mellanrum();
                foregaendeSkriven = false;
                continue;
            }
            if (y == rubrik) {
                int nasta = y + 1;
                while (nasta < g.hojd() && g.TomRad(nasta)) ++nasta;
                s_.Plats(nasta < g.hojd() ? 2 * h : h);
                s_.efterSidbrytning = [&, rubrik] { skrivRad(rubrik); };
            } else {
                s_.Plats(h);
            }
            skrivRad(y);
            foregaendeSkriven = true;
        }
        s_.efterSidbrytning = nullptr;
    }

    // One figure for each segment with a cross-section, two or three to a
    // page, never split.
    void tvarsektioner(int antalDel) {
        const QSizeF figur = TvarsektionsFigurStorlek();
        const double bredd = s_.hoger - s_.vanster;
        const double mellan = 0.2;
        const double hojd = std::min(bredd * figur.height() / figur.width(), (s_.botten - s_.topp) / 2 - mellan);
        for (int s = 1; s <= antalDel; ++s) {
            if (p_.Tvarsektion[s] != 1) continue;
            s_.Figur(hojd + mellan, [&](QPainter& m, const QRectF& yta) {
                const auto utdrag = ForberedTvarsektion(p_, s);
                RitaTvarsektionsFigur(m, yta.adjusted(0, mellan * s_.DpiY(), 0, 0), utdrag->p, utdrag->m,
                                      QFont(RapportTypsnitt()), u_.decimal);
            });
        }
    }

    void tagTabell() {
        Cellmatris g(7, 7);
        g.MataPosition(0, 0, 0, 1);
        g.MataCell("Tåg nr:", MatrisCell::Fet);
        for (const char* r : {"Tåglängd (m/dygn)", "Maximal tåglängd (m)", "Hastighet (km/h)", "Tågtyp",
                              "Nationalitet", "Spår"})
            g.MataCell(QString::fromUtf8(r));
        for (int t = 1; t <= std::clamp(p_.AntalTag, 0, 6); ++t) {
            g.MataPosition(t, 0, 0, 1);
            g.MataCell(QString::number(t), MatrisCell::Fet);
            g.MataCell(Grupperat(p_.TagLangd[t]));
            g.MataCell(Grupperat(p_.MaxTagLangd[t]));
            g.MataCell(QString::number(p_.Hastighet[t]));
            g.MataCell(QString::fromStdString(TagetsTypnamn(p_, t)));
            g.MataCell(QString::fromUtf8(NationalitetEtikett(p_.Nationalitet[t])));
            g.MataCell(QString::fromStdString(TagetsSpar(p_, t, sparAntal_)));
        }
        skrivTabell(g);
    }

    struct TabellRad {
        QString rubrik;
        std::uint8_t flaggor = 0;
        std::function<QString(int)> varde;  // empty: an empty cell
    };

    void strackTabell(int antal) {
        int radFlaggor = 0;
        if (!krokt_) radFlaggor |= 1;
        if (!rakt_) radFlaggor |= 2;
        if (rakt_ && krokt_) radFlaggor |= 4;
        for (int s = 1; s <= antal; ++s) {
            if (p_.Tvarsektion[s] == 1) radFlaggor |= 8;
            if (p_.SkarmTyp[s] > 0) radFlaggor |= 16;
        }
        const QString ejTillamplig = "---";
        auto rakt = [&](int s) { return p_.StrackForm[s] == 0; };
        auto mark = [&](double x) -> QString {
            if (x <= 0) return "Hård";
            if (x >= 1) return "Porös";
            return QString("Porös %1%").arg(Avrunda(100 * x));
        };
        auto tvarsektion = [&](int s) { return p_.Tvarsektion[s] == 1; };
        auto skarm = [&](int s) { return p_.SkarmTyp[s] > 0; };

        std::vector<TabellRad> rader;
        auto rad = [&](const char* rubrik, std::function<QString(int)> varde, std::uint8_t flaggor = 0) {
            rader.push_back({QString::fromUtf8(rubrik), flaggor, std::move(varde)});
        };
        auto tom = [&] { rader.push_back({}); };
        rad("Delsträcka", [](int s) { return QString::number(s); }, MatrisCell::Fet);
        rad("Spår", [&](int s) { return QString::number(p_.Spar[s]); });
        rad("Ordning inom spåret", [&](int s) { return QString::number(p_.Ordning[s]); });
        rad("Form", [&](int s) { return QString::fromUtf8(FormEtikett(p_.StrackForm[s], Etikettform::Rapport)); });
        rad("Vinkelområde (grader)",
            [&](int s) { return QString("%1 - %2").arg(p_.VinkelFran[s]).arg(p_.VinkelTill[s]); });
        if (radFlaggor & 1) rad("Vinkelrätt Mottagaravstånd (m)", [&](int s) { return fast1Grupperat(p_.VinkelrattAvstand[s]); });
        if (radFlaggor & 2) {
            rad("Mottagaravstånd startpunkt(m)", [&](int s) { return fast1(p_.AvstandStart[s]); });
            rad("Mottagaravstånd slutpunkt(m)", [&](int s) { return fast1(p_.AvstandSlut[s]); });
            rad("Radie (m)", [&](int s) { return fast1(p_.Radie[s]); });
        }
        if (radFlaggor & 4) {
            rad("Vinkelrätt Mottagaravstånd (m)",
                [&](int s) { return rakt(s) ? fast1(p_.VinkelrattAvstand[s]) : ejTillamplig; });
            rad("Mottagaravstånd startpunkt(m)",
                [&](int s) { return rakt(s) ? ejTillamplig : fast1(p_.AvstandStart[s]); });
            rad("Mottagaravstånd slutpunkt(m)",
                [&](int s) { return rakt(s) ? ejTillamplig : fast1(p_.AvstandSlut[s]); });
            rad("Radie (m)", [&](int s) { return rakt(s) ? ejTillamplig : fast1(p_.Radie[s]); });
        }
        rad("Marktyp källdel", [&](int s) { return mark(p_.MarkKalla[s]); });
        rad("Marktyp mottagardel", [&](int s) { return mark(p_.MarkMottagare[s]); });
        rad("Marktyp mellandel", [&](int s) { return mark(p_.MarkMellan[s]); });
        rad("Bankorrektion", [&](int s) { return QString::fromUtf8(BankEtikett(p_.Bankorrektion[s], Etikettform::Rapport)); });
        rad("Växlar/korsningar", [&](int s) { return QString(p_.Vaxel[s] != 0 ? "Ja" : "Nej"); });
        tom();
        rad("Tvärsektion", [&](int s) { return QString(tvarsektion(s) ? "Ja" : "Nej"); });
        tom();
        if (radFlaggor & 8) {
            rad("Markhöjd vid mottagare (m)",
                [&](int s) { return tvarsektion(s) ? fast1(p_.MottagarMarkHojd[s]) : ejTillamplig; });
            rad("Mottagarhöjd över marken (m)",
                [&](int s) { return tvarsektion(s) ? fast1(p_.MottagarHojd[s]) : ejTillamplig; });
            tom();
        }
        rad("Skärm", [&](int s) { return QString::fromUtf8(SkarmEtikett(p_.SkarmTyp[s], Etikettform::Rapport)); });
        tom();
        auto medSkarm = [&](int s, double x) { return skarm(s) ? fast1(x) : ejTillamplig; };
        if (radFlaggor & 16) {
            rad("Avstånd spårmitt-skärm (m)", [&](int s) { return medSkarm(s, p_.SkarmAvst[s]); });
            rad("Skärmkrönets höjd över marken (m)", [&](int s) { return medSkarm(s, p_.SkarmKronHojd[s]); });
            rad("Spårhöjd (m)", [&](int s) { return medSkarm(s, p_.SparHojd[s]); });
            rad("Skärmhöjd (m)",
                [&](int s) { return medSkarm(s, std::nearbyint(10.0 * double(p_.SkarmMarkHojd[s])) / 10.0); });
            rad("Skärmeffekt ekvivalentnivå (m)", [&](int s) {
                return skarm(s) ? fast1(p_.SkarmEffektEkvMin[s]) + " - " + fast1(p_.SkarmEffektEkvMax[s])
                                : ejTillamplig;
            });
            rad("Skärmeffekt maxnivå (m)", [&](int s) {
                return skarm(s) ? fast1(p_.SkarmEffektMaxMin[s]) + " - " + fast1(p_.SkarmEffektMaxMax[s])
                                : ejTillamplig;
            });
            tom();
        }
        rad("Totalt ekvivalentnivå (dBA)", [&](int s) { return fast1(bt_.DelResEkv[s]); });
        rad("Totalt maxnivå (dBA)", [&](int s) { return fast1(bt_.DelResMax[s]); });
        rad("Totalt maxnivå, full tåglängd (dBA)", [&](int s) { return fast1(bt_.DelResMaxHel[s]); });

        Cellmatris g(9, 40);
        g.MataPosition(0, 0, 0, 1);
        for (const TabellRad& r : rader) {
            if (r.rubrik.isEmpty()) g.MataTom();
            else g.MataCell(r.rubrik, r.flaggor);
        }
        for (int s = 1; s <= antal; ++s) {
            g.MataPosition(s, 0, 0, 1);
            for (const TabellRad& r : rader) {
                if (r.varde) g.MataCell(r.varde(s), r.flaggor);
                else g.MataTom();
            }
        }
        skrivTabell(g);
    }

    void sparTabell() {
        Cellmatris g(9, 5);
        g.MataPosition(0, 0, 0, 1);
        g.MataCell("Spår", MatrisCell::Fet);
        for (const char* r : {"Totalt ekvivalentnivå (dBA)", "Totalt maxnivå (dBA)",
                              "Delsträcka för maxnivå (tågmitt)", "Tågposition för maxnivå (tågmitt)"})
            g.MataCell(QString::fromUtf8(r));
        for (int t = 1; t <= std::min(sparAntal_, 4); ++t) {
            g.MataPosition(t, 0, 0, 1);
            g.MataCell(QString::number(t), MatrisCell::Fet);
            g.MataCell(fast1(bt_.SparResEkv[t]));
            g.MataCell(fast1(bt_.SparResMax[t]));
            g.MataCell(QString::number(bt_.SparResMaxStracka[t]));
            g.MataCell(QString::number(bt_.SparResMaxVinkel[t]) + "°");
        }
        skrivTabell(g);
    }

    // "Nivå per mottagarhöjd": its heading with the plot of the levels
    // against the height, kept together on one page, then a table of one
    // row per height across the page. With at most ten heights the whole
    // section goes onto the next page when it does not fit on this one.
    void hojdAvsnitt() {
        if (u_.hojder->size() <= static_cast<std::size_t>(HelTabell))
            s_.HallIhop(s_.Hojd([this] { hojdAvsnittet(); }));
        hojdAvsnittet();
    }
    void hojdAvsnittet() {
        const NivaPerHojd t = NivaPerHojdTabell(*u_.hojder, harRad(ResultatRad::Slag::Inomhus),
                                                harRad(ResultatRad::Slag::Fasad), sparAntal_ > 1);
        const double h = s_.Radhojd(Tabell);
        const int n = static_cast<int>(t.rubriker.size());
        const double forsta = 1.3;  // the height column
        const double c = (s_.hoger - s_.vanster - forsta) / std::max(1, n - 1);
        auto kolumn = [&](int k, double& x0, double& x1) {
            x0 = k == 0 ? s_.vanster : s_.vanster + forsta + (k - 1) * c + 0.06;
            x1 = k == 0 ? s_.vanster + forsta : s_.vanster + forsta + k * c;
        };
        const std::vector<DiagramPunkt> punkter = DiagramPunkter(*u_.hojder);
        const char dec = u_.decimal;
        const double diagram = 3.4;
        auto rubrikOchDiagram = [&] {
            s_.Text("Nivå per mottagarhöjd", Fet, s_.vanster, s_.hoger, Qt::AlignLeft);
            s_.NyRad(Fet);
            s_.Text(QString("Resultat, tabeller och rader ovan gäller projektets mottagarhöjd %1 m (markerad med *).")
                        .arg(QString::fromStdString(HojdText(p_.MottagarHojd[1], u_.decimal))),
                    Extra, s_.vanster, s_.hoger, Qt::AlignLeft);
            s_.NyRad(Extra);
            s_.Mellanrum();
            s_.Figur(diagram, [&](QPainter& m, const QRectF& yta) {
                m.setFont(Typsnitt(Tabell));
                m.setPen(Qt::black);
                // A little narrower than the page, centred.
                const double bredd = std::min(yta.width(), yta.height() * 1.8);
                RitaHojdDiagram(m, QRectF(yta.center().x() - bredd / 2, yta.top(), bredd, yta.height()), punkter,
                                dec);
            });
        };
        // The plot never goes onto a page without its heading.
        s_.HallIhop(s_.Hojd(rubrikOchDiagram));
        rubrikOchDiagram();
        s_.Mellanrum();

        auto rubriker = [&] {
            s_.Plats(h);
            for (int k = 0; k < n; ++k) {
                double x0, x1;
                kolumn(k, x0, x1);
                s_.Text(QString::fromStdString(t.rubriker[k]), Tabell, x0, x1, k == 0 ? Qt::AlignLeft : Qt::AlignRight,
                        true);
            }
            s_.NyRad(Tabell);
        };
        auto tabell = [&] {
            // The headings stay with the first row, and come again at the top
            // of a new page.
            s_.Plats(2 * h);
            rubriker();
            s_.efterSidbrytning = rubriker;
            for (const NivaPerHojd::Rad& r : t.rader) {
                s_.Plats(h);
                double x0, x1;
                kolumn(0, x0, x1);
                s_.Text(QString::fromStdString(HojdText(r.hojd, u_.decimal)) + (r.egen ? " *" : ""), Tabell, x0, x1,
                        Qt::AlignLeft);
                if (!r.beraknad) {
                    kolumn(1, x0, x1);
                    s_.Text(QString::fromStdString(r.fel), Tabell, x0, s_.hoger, Qt::AlignLeft);
                }
                for (int k = 1; k <= static_cast<int>(r.varden.size()) && k < n; ++k) {
                    kolumn(k, x0, x1);
                    s_.Text(QString::fromStdString(r.varden[k - 1]), Tabell, x0, x1, Qt::AlignRight, true);
                }
                s_.NyRad(Tabell);
            }
            s_.efterSidbrytning = nullptr;
        };
        if (t.rader.size() <= static_cast<std::size_t>(HelTabell)) s_.HallIhop(s_.Hojd(tabell));
        tabell();
        s_.NyRad(Tabell);
    }

    // ---- Verdict against guideline values ----

    // The verdict of each height the report has: every run of the list of
    // heights (a height without results unjudged, with its reason), or the
    // run at the own height.
    std::vector<Bedomning> bedomningar() const {
        const Riktvarden& r = *u_.riktvarden;
        const Fonsterdata f = FonsterdataAv(p_);
        if (u_.hojder && !u_.hojder->empty()) return BedomHojder(r, *u_.hojder, f);
        std::vector<Bedomning> v;
        Bedomning b = Bedom(r, bt_.ResEkv, bt_.ResMax, f);
        b.hojd = p_.MottagarHojd[1];
        b.egenHojd = true;
        v.push_back(std::move(b));
        return v;
    }

    // "Bedömning mot riktvärden": the set's title and source, a table of its
    // rows with the level and the verdict at each height (exceedances in
    // red), the window requirement, and the conditions the program does not
    // judge. The heading stays with the table's first row; a table of many
    // rows goes on on the next page under its headings again, and more
    // heights than the paper's width holds go on in further tables of the
    // same rows. A set of at most ten rows keeps the section on one page
    // when it fits on one.
    void bedomningAvsnitt() {
        const std::vector<Bedomning> b = bedomningar();
        if (u_.riktvarden->rader.size() <= static_cast<std::size_t>(HelTabell))
            s_.HallIhop(s_.Hojd([&] { bedomningAvsnittet(b); }));
        bedomningAvsnittet(b);
    }
    void bedomningAvsnittet(const std::vector<Bedomning>& b) {
        const Riktvarden& r = *u_.riktvarden;
        const bool flera = b.size() > 1;
        QFont fet = Typsnitt(Tabell);
        fet.setBold(true);
        const QFont normal = Typsnitt(Tabell);
        const double h = s_.Radhojd(Tabell);
        auto hojdNamn = [&](const Bedomning& d) {
            return "Mottagarhöjd " + QString::fromStdString(HojdText(d.hojd, u_.decimal)) + " m" +
                   (flera && d.egenHojd ? " *" : "");
        };
        auto niva = [](const Bedomningsrad& br) { return br.niva ? QString("%1 dBA").arg(*br.niva) : QString(); };
        auto dom = [](const Bedomningsrad& br) {
            return br.bedomd() ? QString::fromStdString(br.Text()) : QString("ej bedömd");
        };

        // The columns: the row's name and limit, then per height its level
        // and verdict, each as wide as its widest text.
        double namn = s_.Bredd("Riktvärde", fet);
        for (const Riktvardesrad& rad : r.rader) namn = std::max(namn, s_.Bredd(QString::fromStdString(RadNamn(rad)), normal));
        namn = std::min(namn + Luft, 1.8);
        const double grans = s_.Bredd("Gräns (dBA)", fet) + Luft;
        const double nivaB = std::max(s_.Bredd("Nivå", fet), s_.Bredd("150 dBA", normal)) + Luft;
        double domB = std::max(s_.Bredd("Bedömning", fet), s_.Bredd("ej bedömd", normal));
        for (const Bedomning& d : b)
            for (const Bedomningsrad& br : d.rader) domB = std::max(domB, s_.Bredd(dom(br), normal));
        domB += Luft;
        const double bredd = s_.hoger - s_.vanster;
        const double plats = bredd - namn - grans;
        std::size_t perTabell = static_cast<std::size_t>(std::max(1.0, std::floor(plats / (nivaB + domB) + 1e-9)));
        perTabell = std::min(perTabell, b.size());
        // As many tables as needed, the heights shared evenly.
        const std::size_t tabeller = (b.size() + perTabell - 1) / perTabell;
        perTabell = (b.size() + tabeller - 1) / tabeller;

        // The table of heights h0..h1-1; the section's heading first when
        // given, kept with the table's headings and first row (and with the
        // whole table when it is short).
        auto tabell = [&](std::size_t h0, std::size_t h1, const std::function<void()>& fore) {
            // Narrow paper: the verdicts are broken into lines; room to
            // spare: a little more room between the heights.
            const double antal = static_cast<double>(h1 - h0);
            const double rest = plats - antal * (nivaB + domB);
            const double d = rest < 0 ? std::max(s_.Bredd("Bedömning", fet) + Luft, domB + rest / antal)
                                      : domB + std::min(rest / antal, 0.6);
            std::vector<Kolumn> k;
            double x = s_.vanster;
            auto kolumn = [&](double w, Qt::Alignment just) {
                k.push_back({x, x + w, just});
                x += w;
            };
            kolumn(namn, Qt::AlignLeft);
            kolumn(grans, Qt::AlignRight);
            std::vector<Kolumn> grupper;
            std::vector<QString> grupperNamn;
            for (std::size_t i = h0; i < h1; ++i) {
                grupper.push_back({x, x + nivaB + d, Qt::AlignHCenter});
                grupperNamn.push_back(hojdNamn(b[i]));
                kolumn(nivaB, Qt::AlignRight);
                // The verdict a little apart from its level.
                k.push_back({x + Luft, x + d, Qt::AlignLeft});
                x += d;
            }
            const double slut = x;
            std::vector<QString> rubrikText = {"Riktvärde", "Gräns (dBA)"};
            for (std::size_t i = h0; i < h1; ++i) rubrikText.insert(rubrikText.end(), {"Nivå", "Bedömning"});
            auto rubriker = [&] {
                SkrivCeller(s_, grupper, BrytCeller(s_, grupper, grupperNamn, true), true, true);
                s_.y += 0.01;
                for (const Kolumn& g : grupper) s_.Streck(g.x0 + Luft / 2, g.x1 - Luft / 2);
                s_.y += 0.03;
                SkrivCeller(s_, k, BrytCeller(s_, k, rubrikText, true), true, true);
                s_.y += 0.02;
                s_.Streck(s_.vanster, slut);
                s_.y += 0.04;
            };
            auto rad = [&](std::size_t i, std::vector<QColor>& farger) {
                const Riktvardesrad& rr = r.rader[i];
                std::vector<QString> c = {QString::fromStdString(RadNamn(rr)), QString::number(rr.grans)};
                farger.assign(2, QColor(Qt::black));
                for (std::size_t j = h0; j < h1; ++j) {
                    const Bedomningsrad& br = b[j].rader.at(i);
                    c.push_back(niva(br));
                    c.push_back(dom(br));
                    const QColor f = br.overskridande() > 0 ? Overskriden : QColor(Qt::black);
                    farger.insert(farger.end(), {f, f});
                }
                return BrytCeller(s_, k, c, false);
            };
            const double rubrikHojd = s_.Hojd(rubriker);
            std::vector<QColor> farger;
            const double forsta = r.rader.empty() ? 0.0 : static_cast<double>(Radantal(rad(0, farger))) * h;
            auto hela = [&] {
                // The headings stay with the first row, and come again at the
                // top of a new page.
                s_.Plats(rubrikHojd + forsta);
                rubriker();
                s_.efterSidbrytning = rubriker;
                for (std::size_t i = 0; i < r.rader.size(); ++i) {
                    const std::vector<QStringList> celler = rad(i, farger);
                    s_.Plats(static_cast<double>(Radantal(celler)) * h);
                    SkrivCeller(s_, k, celler, false, false, farger);
                }
                s_.efterSidbrytning = nullptr;
                s_.y += 0.02;
                s_.Streck(s_.vanster, slut);
                s_.y += 0.04;
            };
            const bool kort = r.rader.size() <= static_cast<std::size_t>(HelTabell);
            if (fore) {
                const double ovan = s_.Hojd(fore);
                const double helt = ovan + s_.Hojd(hela);
                s_.HallIhop(kort && helt <= s_.botten - s_.topp ? helt : ovan + rubrikHojd + forsta);
                fore();
            } else if (kort) {
                s_.HallIhop(s_.Hojd(hela));
            }
            hela();
        };

        auto rubrik = [&] {
            s_.Plats(s_.Radhojd(Fet));
            s_.Text("Bedömning mot riktvärden", Fet, s_.vanster, s_.hoger, Qt::AlignLeft);
            s_.NyRad(Fet);
            s_.Brodtext(QString::fromStdString(r.rubrik()), Normal);
            if (!r.kalla.empty()) s_.Brodtext(QString::fromStdString(r.kalla), Extra);
            s_.Mellanrum();
        };
        for (std::size_t h0 = 0; h0 < b.size(); h0 += perTabell) {
            if (h0 > 0) s_.Mellanrum();
            tabell(h0, std::min(b.size(), h0 + perTabell), h0 == 0 ? std::function<void()>(rubrik) : nullptr);
        }

        // Under the tables: the window requirement per height (once for one
        // height) and why a height is not judged; then what the levels are
        // and the conditions the program does not judge.
        s_.Mellanrum();
        bool rader = false;
        for (const Bedomning& d : b) {
            QString rad;
            if (!d.beraknad) {
                rad = "Ej bedömd: " + QString::fromStdString(d.fel);
            } else if (d.fonster.harInomhus) {
                rad = QString::fromStdString(d.fonster.Text());
                if (d.fonster.berakningsbart)
                    rad += ". " + QString::fromStdString(d.fonster.ProjektetsText());
                else if (!d.fel.empty())
                    rad += ". " + QString::fromStdString(d.fel);
                else
                    rad += ".";
            }
            if (rad.isEmpty()) continue;
            s_.Brodtext(flera ? hojdNamn(d).remove(" *") + ": " + rad : rad, Tabell);
            rader = true;
        }
        if (rader) s_.Mellanrum();
        QString nivaer = "Nivåer i dBA, avrundade till hela dB: frifältsvärden";
        if (r.harInomhus())
            nivaer += QString("; inomhus innenivå efter korrektion för fasadisolering med projektets fönsterdata "
                              "(fönsteryta %1 m², ljudabsorption %2 m², Rw %3 dB)")
                          .arg(fast1(p_.Fonsteryta), fast1(p_.Ljudabsorption))
                          .arg(p_.Rw);
        if (flera) nivaer += ". * projektets mottagarhöjd";
        s_.Brodtext(nivaer + ".", Extra);
        for (const std::string& v : r.villkor) s_.Brodtext(QString::fromStdString(v), Extra);
        s_.NyRad(Tabell);
    }

    // "Skärmdimensionering": what was scanned and the answer, with the plot
    // of the levels against the crest height kept with them on one page,
    // then the table of a selection of the crest heights (SkarmRapportRader),
    // the receiver heights in as many tables side by side as the width takes.
    void skarmAvsnitt(const Skarmskanning& sk) {
        const Skarmdimensionering& d = sk.resultat;
        const SkarmBegaran& b = sk.begaran;
        const char dec = u_.decimal;
        auto meter = [&](double h) { return QString::fromStdString(HojdText(h, dec)); };
        QStringList mal;
        if (d.malEkv) mal << QString("Ekv. högst %1 dBA").arg(*d.malEkv);
        if (d.malMax) mal << QString("Max. högst %1 dBA").arg(*d.malMax);
        QStringList hojder;
        for (const double h : d.mottagarHojder) hojder << meter(h);
        const QString hojdRad = d.egenHojd ? "Mottagarhöjd: " + hojder.join("; ") + " m (projektets)"
                                           : "Mottagarhöjder: " + hojder.join("; ") + " m";
        auto rubrikOchDiagram = [&] {
            s_.Plats(s_.Radhojd(Fet));
            s_.Text("Skärmdimensionering", Fet, s_.vanster, s_.hoger, Qt::AlignLeft);
            s_.NyRad(Fet);
            extraRad("Skärmar på delsträcka " + QString::fromStdString(DelstrackLista(d.delstrackor)) +
                     ", en gemensam krönhöjd över marken vid skärmen");
            extraRad("Mål: " + mal.join(", ") + " (frifältsvärden, som resultatet ovan visar dem)");
            extraRad(QString("Skärmhöjder: från %1 till %2 m i steg om %3 m (%4 höjder)")
                         .arg(meter(b.lagst), meter(b.hogst), meter(b.steg))
                         .arg(d.rader.size()));
            extraRad(hojdRad);
            s_.Mellanrum();
            s_.Brodtext(QString::fromStdString(SkarmSvar(d, dec)), Fet);
            s_.Mellanrum();
            s_.Figur(3.2, [&](QPainter& m, const QRectF& yta) {
                m.setFont(Typsnitt(Tabell));
                m.setPen(Qt::black);
                RitaSkarmDiagram(m, yta, d, dec);
            });
            s_.Mellanrum();
        };
        s_.HallIhop(s_.Hojd(rubrikOchDiagram));
        rubrikOchDiagram();

        const std::vector<std::size_t> rader = SkarmRapportRader(d);
        if (rader.size() < d.rader.size()) {
            // "var 7:e", "var 21:a".
            const std::size_t k = (d.rader.size() + 9) / 10;
            const bool a = (k % 10 == 1 || k % 10 == 2) && k % 100 != 11 && k % 100 != 12;
            s_.Brodtext(QString("Tabellen visar %1 av %2 skärmhöjder: var %3%4, de där utfallet ändras och "
                                "de närmast den lägsta som når målet.")
                            .arg(rader.size())
                            .arg(d.rader.size())
                            .arg(k)
                            .arg(a ? ":a" : ":e"),
                        Extra);
        }
        const double h = s_.Radhojd(Tabell);
        QFont fet = Typsnitt(Tabell);
        fet.setBold(true);
        const double forsta = std::max(s_.Bredd("Skärmhöjd (m)", fet), s_.Bredd("Når målet", fet)) + 0.15;
        double kol = s_.Bredd("000,0", fet);
        for (const double hojd : d.mottagarHojder) kol = std::max(kol, s_.Bredd("Ekv. " + meter(hojd) + " m", fet));
        kol += 0.12;
        const std::size_t antal = d.mottagarHojder.size();
        const std::size_t perTabell = std::clamp<std::size_t>(
            static_cast<std::size_t>(std::floor((s_.hoger - s_.vanster - 2 * forsta) / (2 * kol))), 1,
            std::max<std::size_t>(antal, 1));
        const QColor gron(0, 120, 0);
        for (std::size_t j0 = 0; j0 < antal; j0 += perTabell) {
            const std::size_t j1 = std::min(antal, j0 + perTabell);
            auto x = [&](std::size_t k) { return s_.vanster + 2 * forsta + static_cast<double>(k) * kol; };
            auto rubriker = [&] {
                s_.Plats(h);
                s_.Text("Skärmhöjd (m)", Tabell, s_.vanster, s_.vanster + forsta - 0.1, Qt::AlignLeft, true);
                s_.Text("Når målet", Tabell, s_.vanster + forsta, s_.vanster + 2 * forsta - 0.1, Qt::AlignLeft, true);
                for (std::size_t j = j0; j < j1; ++j) {
                    const std::size_t k = 2 * (j - j0);
                    s_.Text("Ekv. " + meter(d.mottagarHojder[j]) + " m", Tabell, x(k), x(k + 1) - 0.06,
                            Qt::AlignRight, true);
                    s_.Text("Max. " + meter(d.mottagarHojder[j]) + " m", Tabell, x(k + 1), x(k + 2) - 0.06,
                            Qt::AlignRight, true);
                }
                s_.NyRad(Tabell);
            };
            auto tabell = [&] {
                s_.Plats(2 * h);
                rubriker();
                s_.efterSidbrytning = rubriker;
                for (const std::size_t i : rader) {
                    const SkarmRad& r = d.rader[i];
                    const bool svaret = d.kravd && *d.kravd == i;
                    s_.Plats(h);
                    s_.Text(meter(r.skarmHojd), Tabell, s_.vanster, s_.vanster + forsta - 0.1, Qt::AlignLeft, svaret);
                    s_.Text(r.uppfyllt ? "ja" : "nej", Tabell, s_.vanster + forsta, s_.vanster + 2 * forsta - 0.1,
                            Qt::AlignLeft, svaret, r.uppfyllt ? gron : QColor(Qt::black));
                    for (std::size_t j = j0; j < j1 && j < r.celler.size(); ++j) {
                        const SkarmCell& c = r.celler[j];
                        const std::size_t k = 2 * (j - j0);
                        if (!c.beraknad) {
                            s_.Text("–", Tabell, x(k), x(k + 1) - 0.06, Qt::AlignRight);
                            s_.Text("–", Tabell, x(k + 1), x(k + 2) - 0.06, Qt::AlignRight);
                            continue;
                        }
                        s_.Text(QString::number(c.ekv()), Tabell, x(k), x(k + 1) - 0.06, Qt::AlignRight, svaret);
                        s_.Text(QString::number(c.max()), Tabell, x(k + 1), x(k + 2) - 0.06, Qt::AlignRight, svaret);
                    }
                    s_.NyRad(Tabell);
                }
                s_.efterSidbrytning = nullptr;
            };
            if (rader.size() <= static_cast<std::size_t>(HelTabell) * 3) s_.HallIhop(s_.Hojd(tabell));
            tabell();
            s_.NyRad(Tabell);
        }
        // The reasons of the receiver heights that could not be calculated.
        std::set<std::pair<double, std::string>> sagda;
        for (const SkarmRad& r : d.rader)
            for (const SkarmCell& c : r.celler)
                if (!c.beraknad && sagda.insert({c.mottagarHojd, c.fel}).second)
                    s_.Brodtext(meter(c.mottagarHojd) + " m: " + QString::fromStdString(c.fel), Extra);
    }

    Sidor& s_;
    const RapportUnderlag& u_;
    const ProjektRec& p_;
    const BerakningsTillstand& bt_;
    bool allSw_ = true, rakt_ = false, krokt_ = false;
    int sparAntal_ = 1;
};

// The study's changes of scenario sc in words: each train field it replaces
// with the train table's caption and its values train by train ("Tåglängd
// (m/dygn) 1 200, 800; Hastighet (km/h) 160, 120, 80").
QString ScenarioAndringar(const Utredning& u, const Scenario& sc, char dec) {
    using nlohmann::ordered_json;
    const ordered_json& a = sc.andringar;
    if (a.empty()) return "Inga ändringar (punkternas egna tågdata).";
    auto tal = [&](const ordered_json& v) -> QString {
        if (v.is_number_integer()) return QString::number(v.get<long long>());
        if (v.is_number()) return QString::fromStdString(FormatG(v.get<double>(), 7, dec));
        if (v.is_boolean()) return v.get<bool>() ? "ja" : "nej";
        if (v.is_string()) return QString::fromStdString(v.get<std::string>());
        return QString::fromStdString(v.dump());
    };
    // A list train by train (t = 1, 2, ...), each element by text.
    auto lista = [&](const ordered_json& v, const std::function<QString(const ordered_json&, int)>& text) {
        if (!v.is_array()) return text(v, 1);
        QStringList t;
        for (std::size_t i = 0; i < v.size(); ++i) t << text(v[i], static_cast<int>(i) + 1);
        return t.join(", ");
    };
    // The nationality train t has under the scenario in every point, when
    // they agree.
    auto nationalitet = [&](int t) -> std::optional<int> {
        if (a.contains("Nationalitet") && a["Nationalitet"].is_array() &&
            static_cast<std::size_t>(t) <= a["Nationalitet"].size() && a["Nationalitet"][t - 1].is_number_integer())
            return a["Nationalitet"][t - 1].get<int>();
        std::optional<int> n;
        for (const Punkt& p : u.punkter) {
            if (n && *n != p.projekt.Nationalitet[t]) return std::nullopt;
            n = p.projekt.Nationalitet[t];
        }
        return n;
    };
    QStringList delar;
    for (const char* falt : ScenarioFalt) {
        if (!a.contains(falt)) continue;
        const std::string f = falt;
        const ordered_json& v = a[falt];
        QString etikett, varden;
        if (f == "AntalTag") {
            etikett = "Antal tåg";
            varden = tal(v);
        } else if (f == "TagLangd" || f == "MaxTagLangd") {
            etikett = f == "TagLangd" ? "Tåglängd (m/dygn)" : "Maximal tåglängd (m)";
            varden = lista(v, [&](const ordered_json& e, int) {
                return e.is_number_integer() ? Grupperat(e.get<long long>()) : tal(e);
            });
        } else if (f == "Hastighet") {
            etikett = "Hastighet (km/h)";
            varden = lista(v, [&](const ordered_json& e, int) { return tal(e); });
        } else if (f == "TagTyp") {
            etikett = "Tågtyp";
            varden = lista(v, [&](const ordered_json& e, int t) {
                // The catalogue's name where the train's nationality is
                // known; otherwise its number in the catalogue.
                if (const auto n = nationalitet(t); n && e.is_number_integer()) {
                    try {
                        TagTypRec typ{};
                        HamtaTagTyp(*n, e.get<int>(), typ);
                        return QString::fromUtf8(typ.Namn.data(), static_cast<qsizetype>(typ.Namn.size()));
                    } catch (const std::exception&) {
                    }
                }
                return "nr " + tal(e);
            });
        } else if (f == "Nationalitet") {
            etikett = "Nationalitet";
            varden = lista(v, [&](const ordered_json& e, int) {
                const std::string_view namn =
                    e.is_number_integer() ? NationalitetEtikett(e.get<int>()) : std::string_view();
                return namn.empty() ? tal(e) : QString::fromUtf8(namn.data(), static_cast<qsizetype>(namn.size()));
            });
        } else {
            // SparKoppling: the tracks of each train, trains apart by "/".
            etikett = "Spår";
            QStringList tag;
            for (const ordered_json& t : v.is_array() ? v : ordered_json::array({v})) {
                QStringList spar;
                if (t.is_array())
                    for (std::size_t k = 0; k < t.size(); ++k)
                        if (t[k].is_boolean() ? t[k].get<bool>() : (t[k].is_number() && t[k].get<double>() != 0))
                            spar << QString::number(k + 1);
                tag << (spar.isEmpty() ? QString("inga") : spar.join(","));
            }
            varden = tag.join(" / ");
        }
        delar << etikett + " " + varden;
    }
    return delar.join("; ");
}

// The report of a study: the summary section, then each point's report
// (its project under the first scenario), every part on new pages.
class Utredningslayout {
public:
    Utredningslayout(Sidor& s, const UtredningsrapportUnderlag& u) : s_(s), u_(u), t_(u.sammanstallning) {}

    void Rita() {
        sammanstallning();
        for (std::size_t i = 0; i < u_.utredning.punkter.size(); ++i) {
            s_.NySida();
            punkt(i);
        }
    }

private:
    QString text(const std::string& t) const { return QString::fromStdString(t); }

    void sammanstallning() {
        Titel(s_, "Sammanställning",
              t_.riktvarden.empty() ? QString() : "Bedömning mot riktvärden: " + text(t_.riktvarden));
        Huvud(s_, u_.version);
        if (!u_.utredning.namn.empty()) InfoRad(s_, "Utredning", text(u_.utredning.namn), true, true);
        InfoRad(s_, "Databas", u_.databas, false);
        s_.Mellanrum();
        if (u_.utredning.scenarier.empty()) s_.Mellanrum();
        scenarier();
        if (!t_.rader.empty()) tabell();
        s_.Mellanrum();
        noter();
    }

    // "Scenarier": each scenario's name and what it changes.
    void scenarier() {
        const Utredning& u = u_.utredning;
        if (u.scenarier.empty()) return;
        const double h = s_.Radhojd(Tabell);
        QFont fet = Typsnitt(Tabell);
        fet.setBold(true);
        double namnBredd = 0;
        for (const Scenario& sc : u.scenarier) namnBredd = std::max(namnBredd, s_.Bredd(text(sc.namn), fet));
        const double kol2 = s_.vanster + std::clamp(namnBredd + 0.15, 0.8, (s_.hoger - s_.vanster) / 3);
        auto avsnitt = [&] {
            s_.Plats(s_.Radhojd(Fet) + h);
            s_.Text("Scenarier", Fet, s_.vanster, s_.hoger, Qt::AlignLeft);
            s_.NyRad(Fet);
            for (const Scenario& sc : u.scenarier) {
                const QStringList namn = s_.Bryt(text(sc.namn), fet, kol2 - s_.vanster - 0.1);
                const QStringList andringar =
                    s_.Bryt(ScenarioAndringar(u, sc, u_.decimal), Typsnitt(Tabell), s_.hoger - kol2);
                const qsizetype rader = std::max(namn.size(), andringar.size());
                // A scenario of a few lines stays whole.
                s_.Plats(static_cast<double>(std::min<qsizetype>(rader, 4)) * h);
                for (qsizetype r = 0; r < rader; ++r) {
                    s_.Plats(h);
                    if (r < namn.size()) s_.Text(namn[r], Tabell, s_.vanster, kol2 - 0.1, Qt::AlignLeft, true);
                    if (r < andringar.size()) s_.Text(andringar[r], Tabell, kol2, s_.hoger, Qt::AlignLeft);
                    s_.NyRad(Tabell);
                }
            }
        };
        if (u.scenarier.size() <= static_cast<std::size_t>(Layout::HelTabell)) s_.HallIhop(s_.Hojd(avsnitt));
        avsnitt();
        s_.Mellanrum();
        s_.Mellanrum();
    }

    // The summary table: one row per point and height, per scenario its
    // values under the scenario's name, the reasons last. More scenarios
    // than the paper's width holds go on in further tables of the same rows.
    void tabell() {
        QFont fet = Typsnitt(Tabell);
        fet.setBold(true);
        const QFont normal = Typsnitt(Tabell);
        const double bredd = s_.hoger - s_.vanster;
        const std::size_t antalSc = std::max<std::size_t>(1, t_.scenarier.size());
        const std::size_t n = t_.vardeRubriker.size();

        double vardeOrd = s_.Bredd("000", fet), vardeHel = vardeOrd;
        for (const std::string& r : t_.vardeRubriker) {
            vardeHel = std::max(vardeHel, s_.Bredd(text(r), fet));
            for (const QString& ord : text(r).split(' ', Qt::SkipEmptyParts))
                vardeOrd = std::max(vardeOrd, s_.Bredd(ord, fet));
        }
        double hojd = s_.Bredd("Mottagarhöjd", fet);
        double punkt = s_.Bredd("Punkt", fet);
        bool anm = false;
        for (std::size_t r = 0; r < t_.rader.size(); ++r) {
            hojd = std::max(hojd, s_.Bredd(text(HojdText(t_.rader[r].hojd, u_.decimal)), normal));
            punkt = std::max(punkt, s_.Bredd(text(t_.rader[r].punktNamn), normal));
            anm = anm || !t_.anmarkning(r).empty();
        }
        hojd += Luft;
        punkt += Luft;
        const double anmMin = anm ? 1.4 : s_.Bredd("Anmärkning", fet) + Luft + 0.02;
        const double punktMin = std::min(punkt, 1.2);
        const double vMin = vardeOrd + Luft;
        // With guideline values, each scenario's verdict after its values,
        // as wide as its widest verdict.
        double dom = 0, domText = 0;
        if (!t_.riktvarden.empty()) {
            domText = s_.Bredd("uppfyllt", normal);
            for (const Sammanstallning::Rad& r : t_.rader)
                for (const std::string& b : r.bedomning) domText = std::max(domText, s_.Bredd(text(b), normal));
            domText += Luft;
            dom = std::max(domText, s_.Bredd("Bedömning", fet) + Luft);
        }
        const double plats = bredd - punktMin - hojd - anmMin;
        std::size_t perTabell = n == 0 ? antalSc : static_cast<std::size_t>(std::max(1.0, std::floor(plats / (static_cast<double>(n) * vMin + dom))));
        perTabell = std::min(perTabell, antalSc);
        // As many tables as needed, the scenarios shared evenly.
        const std::size_t tabeller = (antalSc + perTabell - 1) / perTabell;
        perTabell = (antalSc + tabeller - 1) / tabeller;

        for (std::size_t b0 = 0; b0 < antalSc; b0 += perTabell) {
            const std::size_t b1 = std::min(antalSc, b0 + perTabell);
            const std::size_t kolumner = (b1 - b0) * n;
            const double m = static_cast<double>(kolumner);
            const double sc = static_cast<double>(b1 - b0);
            double v = vMin, p = punktMin, a = anmMin, d = dom;
            double rest = bredd - p - hojd - a - m * v - sc * d;
            if (rest < 0) {
                // Narrow paper: the name and the reasons give way; then a
                // column of reasons that no row has, the values and then the
                // verdicts down to their own texts (their headings set
                // smaller).
                const double a2 = std::max(std::min(a, 0.8), a + rest);
                rest += a - a2;
                a = a2;
                const double p2 = std::max(std::min(p, 0.8), p + rest);
                rest += p - p2;
                p = p2;
                if (rest < 0 && !anm) {
                    rest += a;
                    a = 0;
                }
                if (rest < 0 && m > 0) {
                    // The headings' words no smaller than 6.5 points.
                    const double vLiten = std::max(s_.Bredd("000", normal), vardeOrd * 6.5 / fet.pointSizeF()) + Luft;
                    const double v2 = std::max(std::min(v, vLiten), v + rest / m);
                    rest += m * (v - v2);
                    v = v2;
                }
                if (rest < 0 && d > 0) {
                    const double d2 = std::max(domText, d + rest / sc);
                    rest += sc * (d - d2);
                    d = d2;
                }
            } else {
                // Room to spare: whole names, then the headings on one line
                // (the numbers half an inch apart at least), the rest to the
                // reasons.
                const double px = std::max(0.0, std::min(rest, punkt - p));
                p += px;
                rest -= px;
                const double vMal = std::max(vardeHel + Luft, 0.5);
                const double vx = m > 0 ? std::max(0.0, std::min(rest / m, vMal - v)) : 0;
                v += vx;
                rest -= m * vx;
                a += std::max(0.0, rest);
            }
            std::vector<Kolumn> k;
            double x = s_.vanster;
            auto kolumn = [&](double b, Qt::Alignment just) {
                k.push_back({x, x + b, just});
                x += b;
            };
            kolumn(p, Qt::AlignLeft);
            kolumn(hojd, Qt::AlignRight);
            for (std::size_t i = 0; i < kolumner; ++i) {
                kolumn(v, Qt::AlignRight);
                if (d > 0 && (i + 1) % n == 0) kolumn(d, Qt::AlignRight);
            }
            k.push_back({x, s_.hoger, Qt::AlignLeft});
            if (b0 > 0) s_.Mellanrum();
            // Headings of the values on one line each, or all broken at
            // their blanks alike.
            tabellDel(b0, b1, k, v >= vardeHel + Luft - 1e-9, a > 0);
        }
    }

    std::vector<QStringList> bryt(const std::vector<Kolumn>& k, const std::vector<QString>& celler, bool fet) const {
        return BrytCeller(s_, k, celler, fet);
    }
    static qsizetype rader(const std::vector<QStringList>& celler) { return Radantal(celler); }
    void skrivRad(const std::vector<Kolumn>& k, const std::vector<QStringList>& celler, bool fet, bool nederst,
                  const std::vector<QColor>& farger = {}) {
        SkrivCeller(s_, k, celler, fet, nederst, farger);
    }

    // The reasons of row r for the scenarios b0..b1-1, as anmarkning() gives
    // them for all; in a table of one scenario without its name.
    QString anmarkning(std::size_t r, std::size_t b0, std::size_t b1) const {
        const Sammanstallning::Rad& rad = t_.rader[r];
        QStringList a;
        for (std::size_t k = b0; k < b1 && k < rad.fel.size(); ++k) {
            if (rad.fel[k].empty()) continue;
            const std::string namn = k < t_.scenarier.size() && b1 - b0 > 1 ? t_.scenarier[k] : std::string();
            a << text(namn.empty() ? rad.fel[k] : namn + ": " + rad.fel[k]);
        }
        return a.join(' ');
    }

    // anm: the reasons' column has its heading (it has none when no row has
    // a reason and the paper has no room for it).
    void tabellDel(std::size_t b0, std::size_t b1, const std::vector<Kolumn>& k, bool helaRubriker, bool anm) {
        const std::size_t n = t_.vardeRubriker.size();
        const bool dom = !t_.riktvarden.empty();
        const std::size_t perSc = n + (dom ? 1 : 0);  // a scenario's columns
        const bool namngivna =
            std::any_of(t_.scenarier.begin(), t_.scenarier.end(), [](const std::string& s) { return !s.empty(); });
        std::vector<QString> rubrikText = {"Punkt", "Mottagarhöjd (m)"};
        for (std::size_t sc = b0; sc < b1; ++sc) {
            for (const std::string& r : t_.vardeRubriker) rubrikText.push_back(text(r));
            if (dom) rubrikText.push_back("Bedömning");
        }
        rubrikText.push_back(anm ? "Anmärkning" : "");
        std::vector<QStringList> rubrikRad = bryt(k, rubrikText, true);
        if (!helaRubriker)
            for (std::size_t c = 2; c + 1 < rubrikRad.size(); ++c) rubrikRad[c] = rubrikText[c].split(' ', Qt::SkipEmptyParts);
        // A heading of one word stays whole (set smaller where its column is
        // narrower).
        for (std::size_t c = 0; c < rubrikRad.size(); ++c)
            if (!rubrikText[c].isEmpty() && !rubrikText[c].contains(' ')) rubrikRad[c] = QStringList{rubrikText[c]};

        bool visaNamn = true;
        auto rubriker = [&] {
            if (namngivna && n > 0) {
                // The scenario's name over its columns, a line under it.
                std::vector<Kolumn> grupper;
                std::vector<QString> namn;
                for (std::size_t sc = b0; sc < b1; ++sc) {
                    const std::size_t forsta = 2 + (sc - b0) * perSc;
                    grupper.push_back({k[forsta].x0, k[forsta + perSc - 1].x1, Qt::AlignHCenter});
                    namn.push_back(text(t_.scenarier[sc]));
                }
                skrivRad(grupper, bryt(grupper, namn, true), true, true);
                s_.y += 0.01;
                for (const Kolumn& g : grupper) s_.Streck(g.x0 + Luft / 2, g.x1 - Luft / 2);
                s_.y += 0.03;
            }
            skrivRad(k, rubrikRad, true, true);
            s_.y += 0.02;
            s_.Streck(s_.vanster, s_.hoger);
            s_.y += 0.04;
            visaNamn = true;
        };
        // A row's cells as lines, the point's name aside: it runs down the
        // name column over the point's rows, from its first row and again
        // from the first row on a new page.
        auto rad = [&](std::size_t r) {
            const Sammanstallning::Rad& rd = t_.rader[r];
            std::vector<QString> c = {QString(), text(HojdText(rd.hojd, u_.decimal))};
            for (std::size_t i = b0 * n; i < b1 * n && i < rd.varden.size(); ++i) {
                c.push_back(rd.varden[i] ? QString::number(*rd.varden[i]) : QString());
                if (dom && (i + 1) % n == 0) c.push_back(i / n < rd.bedomning.size() ? text(rd.bedomning[i / n]) : QString());
            }
            c.resize(k.size() - 1);
            c.push_back(anmarkning(r, b0, b1));
            return bryt(k, c, false);
        };
        // An exceedance ("+3 dB") in red.
        auto farger = [&](std::size_t r) {
            std::vector<QColor> f(k.size(), QColor(Qt::black));
            if (!dom) return f;
            const Sammanstallning::Rad& rd = t_.rader[r];
            for (std::size_t sc = b0; sc < b1 && sc < rd.bedomning.size(); ++sc)
                if (rd.bedomning[sc].starts_with('+')) f[2 + (sc - b0) * perSc + n] = Overskriden;
            return f;
        };
        auto namn = [&](std::size_t r) {
            return bryt(k, {text(t_.rader[r].punktNamn)}, false).front();
        };
        auto sistaIPunkten = [&](std::size_t r) {
            return r + 1 == t_.rader.size() || t_.rader[r + 1].punkt != t_.rader[r].punkt;
        };
        const double h = s_.Radhojd(Tabell);
        const double rubrikHojd = s_.Hojd(rubriker);
        const double sida = s_.botten - s_.topp;
        // The rows of the point from row r0 on with its whole name.
        auto punktHojd = [&](std::size_t r0) {
            qsizetype linjer = 0;
            for (std::size_t r = r0; r < t_.rader.size() && t_.rader[r].punkt == t_.rader[r0].punkt; ++r)
                linjer += rader(rad(r));
            return static_cast<double>(std::max(linjer, namn(r0).size())) * h;
        };
        auto hela = [&] {
            // The headings stay with the first row, and with the first
            // point's rows when they fit on a page.
            const double forsta = punktHojd(0);
            if (rubrikHojd + forsta <= sida + 1e-9)
                s_.HallIhop(rubrikHojd + forsta);
            else
                s_.Plats(rubrikHojd + static_cast<double>(std::max(rader(rad(0)), namn(0).size())) * h);
            rubriker();
            s_.efterSidbrytning = rubriker;
            QStringList namnKvar;  // the lines of the name still to write
            for (std::size_t r = 0; r < t_.rader.size(); ++r) {
                const bool nyPunkt = r > 0 && t_.rader[r].punkt != t_.rader[r - 1].punkt;
                if (nyPunkt) visaNamn = true;
                std::vector<QStringList> celler = rad(r);
                const double mellan = nyPunkt ? 0.06 : 0.0;
                const int sidnummer = s_.sidor;
                // A point's rows are kept on one page when they fit on one.
                if (nyPunkt) {
                    const double punkten = mellan + punktHojd(r);
                    if (!s_.Ryms(punkten) && rubrikHojd + punkten <= sida + 1e-9) s_.NySida();
                }
                // Room for the row with as much of the name as it takes: all
                // that is left on the point's last row.
                auto hojd = [&](const QStringList& kvar) {
                    const qsizetype egna = rader(celler);
                    return static_cast<double>(sistaIPunkten(r) ? std::max(egna, kvar.size()) : egna) * h;
                };
                s_.Plats(hojd(visaNamn ? namn(r) : namnKvar) + mellan);
                if (s_.sidor != sidnummer) {
                    // A new page: its headings were written, the point's name
                    // comes again.
                    visaNamn = true;
                } else if (nyPunkt) {
                    // A thin line between the points.
                    s_.y += 0.02;
                    s_.Streck(s_.vanster, s_.hoger, QColor(150, 150, 150));
                    s_.y += mellan - 0.02;
                }
                if (visaNamn) namnKvar = namn(r);
                visaNamn = false;
                const qsizetype tar = sistaIPunkten(r) ? namnKvar.size() : std::min(namnKvar.size(), rader(celler));
                celler[0] = namnKvar.mid(0, tar);
                namnKvar = namnKvar.mid(tar);
                skrivRad(k, celler, false, false, farger(r));
            }
            s_.efterSidbrytning = nullptr;
        };
        hela();
        s_.y += 0.02;
        s_.Streck(s_.vanster, s_.hoger);
        s_.y += 0.04;
    }

    // What the numbers are, and what the points' reports show.
    void noter() {
        const auto har = [&](const char* r) {
            return std::find(t_.vardeRubriker.begin(), t_.vardeRubriker.end(), r) != t_.vardeRubriker.end();
        };
        QString nivaer = "Nivåer i dBA, avrundade till hela dB. Ekv.: ekvivalentnivå, Max.: maxnivå, frifältsvärden";
        if (har("Ekv. inne")) nivaer += "; inne: innenivå efter korrektion för fasadisolering";
        if (har("Ekv. fasad")) nivaer += "; fasad: utenivå framför fasad, efter korrektion för fasadreflex";
        s_.Brodtext(nivaer + ".", Extra);
        if (!t_.riktvarden.empty())
            s_.Brodtext("Bedömning mot riktvärdena \"" + text(t_.riktvarden) +
                            "\": \"uppfyllt\" när alla riktvärden innehålls, annars det största överskridandet; "
                            "tom när någon nivå inte kan bedömas.",
                        Extra);
        const Utredning& u = u_.utredning;
        if (u.punkter.empty()) return;
        QString punkter = "Rapporterna för punkterna på följande sidor gäller ";
        if (!u.scenarier.empty()) punkter += "scenariot \"" + text(u.scenarier.front().namn) + "\" och ";
        punkter += "punktens egen mottagarhöjd";
        if (std::any_of(u.punkter.begin(), u.punkter.end(), [](const Punkt& p) { return !p.hojder.empty(); }))
            punkter += "; för en punkt med flera mottagarhöjder följer dess nivåer per höjd under \"Nivå per mottagarhöjd\"";
        s_.Brodtext(punkter + ".", Extra);
    }

    void punkt(std::size_t i) {
        const Utredning& u = u_.utredning;
        const QString namn = text(PunktNamn(u, i));
        const QString nummer = QString("Punkt %1").arg(i + 1);
        const QString titel = namn == nummer ? nummer : nummer + ": " + namn;
        if (i >= u_.punkter.size()) {
            Titel(s_, titel);
            Huvud(s_, u_.version);
            s_.Brodtext("Inga resultat: Inte beräknad.", Fet);
            return;
        }
        const Helberakning& k = u_.punkter[i];
        RapportUnderlag p{k.projekt, k.bt, u_.databas, k.segmentLangd, u_.version, u_.decimal};
        p.rader = k.rader;
        if (!k.hojder.empty()) p.hojder = &k.hojder;
        p.beraknad = u_.beraknad;
        p.tvarsektioner = u_.tvarsektioner;
        p.papper = u_.papper;
        p.riktning = u_.riktning;
        p.riktvarden = u_.riktvarden;
        QString undertitel;
        if (!u.scenarier.empty()) undertitel = "Scenario: " + text(u.scenarier.front().namn);
        if (k.harResultat())
            Layout(s_, p).Rita(titel, undertitel);
        else
            Layout(s_, p).RitaUtanResultat(titel, undertitel, text(Sammanfatta(k).fel));
    }

    Sidor& s_;
    const UtredningsrapportUnderlag& u_;
    const Sammanstallning& t_;
};

}  // namespace

QString Grupperat(long long tal) {
    QString t = QString::number(tal);
    if (tal < 1000) return t;
    for (qsizetype i = t.size() - 3; i > 0; i -= 3) t.insert(i, ' ');
    return t;
}

QString RapportTypsnitt() {
    static const QString namn = [] {
        const QStringList familjer = QFontDatabase::families();
        for (const char* f : {"Arial", "Liberation Sans", "Arimo"})
            if (familjer.contains(f, Qt::CaseInsensitive)) return QString(f);
        return QString("Arial");
    }();
    return namn;
}

int RitaRapport(QPainter& painter, QPagedPaintDevice& enhet, const RapportUnderlag& u) {
    painter.setRenderHint(QPainter::Antialiasing);
    // A dry run counts the pages for "Sida i av n".
    int sidor = 0;
    for (const bool torr : {true, false}) {
        Sidor s(painter, enhet, torr);
        s.sidorTotalt = sidor;
        s.fotText = FotText(u.databas, u.beraknad, "Ej sparat projekt");
        Layout(s, u).Rita();
        s.Sidfot();
        sidor = s.sidor;
    }
    return sidor;
}

int RitaUtredningsrapport(QPainter& painter, QPagedPaintDevice& enhet, const UtredningsrapportUnderlag& u) {
    painter.setRenderHint(QPainter::Antialiasing);
    int sidor = 0;
    for (const bool torr : {true, false}) {
        Sidor s(painter, enhet, torr);
        s.sidorTotalt = sidor;
        s.fotText = FotText(u.databas, u.beraknad, "Ej sparad utredning");
        Utredningslayout(s, u).Rita();
        s.Sidfot();
        sidor = s.sidor;
    }
    return sidor;
}

QPageLayout RapportSidlayout(const RapportUnderlag& u) {
    return QPageLayout(QPageSize(u.papper), u.riktning, QMarginsF(0, 0, 0, 0));
}

QPageLayout RapportSidlayout(const UtredningsrapportUnderlag& u) {
    return QPageLayout(QPageSize(u.papper), u.riktning, QMarginsF(0, 0, 0, 0));
}

std::optional<QPageSize::PageSizeId> PapperFranNamn(const QString& namn) {
    for (const QPageSize::PageSizeId id : {QPageSize::A4, QPageSize::A3, QPageSize::A5, QPageSize::Letter})
        if (namn.compare(PapperNamn(id), Qt::CaseInsensitive) == 0) return id;
    return std::nullopt;
}

QString PapperNamn(QPageSize::PageSizeId papper) {
    switch (papper) {
        case QPageSize::A3: return "A3";
        case QPageSize::A5: return "A5";
        case QPageSize::Letter: return "Letter";
        default: return "A4";
    }
}

namespace {

// Paints with rita into the PDF file fil on the paper of sida (its margins
// aside).
bool SkrivPdf(const QPageLayout& sida, const QString& fil, const QString& titel, const QString& version,
              const std::function<void(QPainter&, QPdfWriter&)>& rita, QString* fel) {
    {
        QFile prov(fil);
        if (!prov.open(QIODevice::WriteOnly)) {
            if (fel) *fel = prov.errorString();
            return false;
        }
    }
    QPdfWriter pdf(fil);
    pdf.setPageLayout(QPageLayout(sida.pageSize(), sida.orientation(), QMarginsF(0, 0, 0, 0)));
    pdf.setResolution(1200);
    pdf.setTitle(titel);
    pdf.setCreator("Skenbrus " + version);
    QPainter m;
    if (!m.begin(&pdf)) {
        if (fel) *fel = "Kan inte skriva " + fil;
        return false;
    }
    rita(m, pdf);
    if (!m.end()) {
        if (fel) *fel = "Kan inte skriva " + fil;
        return false;
    }
    return QFileInfo(fil).size() > 0;
}

}  // namespace

bool SkrivRapportPdf(const RapportUnderlag& u, const QString& fil, QString* fel) {
    return SkrivRapportPdf(u, RapportSidlayout(u), fil, fel);
}

bool SkrivRapportPdf(const RapportUnderlag& u, const QPageLayout& sida, const QString& fil, QString* fel) {
    return SkrivPdf(sida, fil, "Beräkning av Tågbuller", u.version,
                    [&](QPainter& m, QPdfWriter& pdf) { RitaRapport(m, pdf, u); }, fel);
}

bool SkrivUtredningsrapportPdf(const UtredningsrapportUnderlag& u, const QString& fil, QString* fel) {
    return SkrivUtredningsrapportPdf(u, RapportSidlayout(u), fil, fel);
}

bool SkrivUtredningsrapportPdf(const UtredningsrapportUnderlag& u, const QPageLayout& sida, const QString& fil,
                               QString* fel) {
    const QString namn = QString::fromStdString(u.utredning.namn);
    return SkrivPdf(sida, fil, namn.isEmpty() ? QString("Beräkning av Tågbuller") : "Beräkning av Tågbuller: " + namn,
                    u.version, [&](QPainter& m, QPdfWriter& pdf) { RitaUtredningsrapport(m, pdf, u); }, fel);
}

}  // namespace skenbrus
