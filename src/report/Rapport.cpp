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
#include <vector>

#include "engine/Helberakning.h"
#include "report/Hojddiagram.h"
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

class Layout {
public:
    Layout(QPainter& m, QPagedPaintDevice& enhet, const RapportUnderlag& u, bool torr, int sidorTotalt)
        : s_(m, enhet, torr), u_(u), p_(u.projekt), bt_(u.tillstand) {
        s_.sidorTotalt = sidorTotalt;
        const QString fil = u.databas.isEmpty() ? QString("Ej sparat projekt") : QFileInfo(u.databas).fileName();
        const QDateTime nar = u.beraknad.isValid() ? u.beraknad : QDateTime::currentDateTime();
        s_.fotText = fil + ", beräknad " + nar.toString("yyyy-MM-dd HH:mm");
    }

    int Rita() {
        const int antalDel = std::clamp(p_.AntalDelstrackor, 0, 8);
        allSw_ = true;
        for (int t = 1; t <= std::clamp(p_.AntalTag, 0, 6); ++t) allSw_ = allSw_ && p_.Nationalitet[t] == 1;
        for (int d = 1; d <= antalDel; ++d) {
            rakt_ = rakt_ || p_.StrackForm[d] == 0;
            krokt_ = krokt_ || p_.StrackForm[d] != 0;
        }
        sparAntal_ = std::clamp(p_.Spar[std::clamp(p_.AntalDelstrackor, 1, 8)], 1, 8);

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
        if (u_.tvarsektioner) tvarsektioner(antalDel);
        s_.Sidfot();
        return s_.sidor;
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

    void huvud() {
        s_.y = s_.topp;
        s_.Linje();
        s_.Plats(s_.Radhojd(Normal));
        s_.Centrerad("Beräkning av Tågbuller", Normal);
        s_.NyRad(Normal);
        s_.Plats(s_.Radhojd(Normal));
        s_.Centrerad("(Enl. Naturvårdverkets rapport 4935. Skenbrus version " + u_.version + ", Norvalt AB)", Normal);
        s_.NyRad(Normal);
        s_.Linje();
        s_.Mellanrum();
    }

    void projektInfo() {
        const struct {
            const char* etikett;
            QString varde;
            bool fet;
        } rader[] = {{"Objekt", PostText(p_.Objekt.vy()), true},
                     {"Beskrivning", PostText(p_.Beskrivning.vy()), true},
                     {"Handläggare", PostText(p_.Handlaggare.vy()), false},
                     {"Databas", u_.databas, false}};
        const double kol2 = s_.vanster + 1.3;
        for (const auto& r : rader) {
            s_.Plats(s_.Radhojd(Normal));
            s_.Text(QString::fromUtf8(r.etikett) + ":", Normal, s_.vanster, kol2, Qt::AlignLeft);
            s_.Text(r.varde, r.fet ? Fet : Normal, kol2, s_.hoger, Qt::AlignLeft);
            s_.NyRad(Normal);
        }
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
    // A table of at most this many rows under its heading is kept on one
    // page.
    static constexpr int HelTabell = 10;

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

    Sidor s_;
    const RapportUnderlag& u_;
    const ProjektRec& p_;
    const BerakningsTillstand& bt_;
    bool allSw_ = true, rakt_ = false, krokt_ = false;
    int sparAntal_ = 1;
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
    const int sidor = Layout(painter, enhet, u, true, 0).Rita();
    return Layout(painter, enhet, u, false, sidor).Rita();
}

QPageLayout RapportSidlayout(const RapportUnderlag& u) {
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

bool SkrivRapportPdf(const RapportUnderlag& u, const QString& fil, QString* fel) {
    return SkrivRapportPdf(u, RapportSidlayout(u), fil, fel);
}

bool SkrivRapportPdf(const RapportUnderlag& u, const QPageLayout& sida, const QString& fil, QString* fel) {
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
    pdf.setTitle("Beräkning av Tågbuller");
    pdf.setCreator("Skenbrus " + u.version);
    QPainter m;
    if (!m.begin(&pdf)) {
        if (fel) *fel = "Kan inte skriva " + fil;
        return false;
    }
    RitaRapport(m, pdf, u);
    if (!m.end()) {
        if (fel) *fel = "Kan inte skriva " + fil;
        return false;
    }
    return QFileInfo(fil).size() > 0;
}

}  // namespace skenbrus
