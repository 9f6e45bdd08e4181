// The printed report: header, project information, the framed result block,
// the extra lines and the train, segment and track tables. One layout,
// painted in inches on any paged device, so that the preview, the printer
// and a PDF file get the very same pages. A report longer than a page goes
// on on the next one from the top margin.
#pragma once

#include <QDateTime>
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <vector>
#include <optional>
#include <utility>

#include "core/ProjektRec.h"
#include "core/Utredning.h"
#include "engine/Berakningstillstand.h"
#include "engine/Helberakning.h"
#include "engine/Skarmdimensionering.h"
#include "engine/Utredningsberakning.h"

class QPagedPaintDevice;
class QPainter;

namespace skenbrus {

struct RapportUnderlag {
    RapportUnderlag(const ProjektRec& p, const BerakningsTillstand& t, QString fil = {}, int steg = 1,
                    QString versionText = {}, char decimalTecken = ',')
        : projekt(p), tillstand(t), databas(std::move(fil)), segmentLangd(steg), version(std::move(versionText)),
          decimal(decimalTecken) {}

    const ProjektRec& projekt;
    const BerakningsTillstand& tillstand;  // the last calculation's results
    QString databas;                       // the project file; empty when none
    int segmentLangd = 1;
    QString version;
    char decimal = ',';
    // The rows of the total result table (free field, indoor, facade) as
    // the calculation gave them.
    std::vector<ResultatRad> rader;
    // After a calculation over several receiver heights: their runs, which
    // get the section "Nivå per mottagarhöjd" (the rest of the report is of
    // the project's own height, marked there).
    const std::vector<HojdResultat>* hojder = nullptr;
    // The guideline values the results are judged against in the section
    // "Bedömning mot riktvärden"; none: no such section.
    std::optional<Riktvarden> riktvarden;
    // A screen-height scan of the project: the section "Skärmdimensionering"
    // after the results (the scanned segments, the targets, the crest
    // heights, the answer, the plot and a selection of the rows).
    std::optional<Skarmskanning> skarm;
    QDateTime beraknad;          // when the calculation ran; invalid: now
    bool tvarsektioner = true;   // the cross-section figures after the tables
    QPageSize::PageSizeId papper = QPageSize::A4;
    QPageLayout::Orientation riktning = QPageLayout::Portrait;
};

// The report of a study: the summary, then the report of each point.
struct UtredningsrapportUnderlag {
    UtredningsrapportUnderlag(const Utredning& u, const Sammanstallning& t, const std::vector<Helberakning>& k,
                              QString fil = {}, QString versionText = {}, char decimalTecken = ',')
        : utredning(u), sammanstallning(t), punkter(k), databas(std::move(fil)), version(std::move(versionText)),
          decimal(decimalTecken) {}

    const Utredning& utredning;
    const Sammanstallning& sammanstallning;  // of every point, scenario and height
    // One calculation per point, in the study's order, as
    // PunktensRapportberakning makes it: the point's report shows it.
    const std::vector<Helberakning>& punkter;
    QString databas;  // the study's file; empty when none
    QString version;
    char decimal = ',';
    // The set the summary's verdict columns and each point's section
    // "Bedömning mot riktvärden" judge against; none: no verdict.
    std::optional<Riktvarden> riktvarden;
    QDateTime beraknad;  // when the study was calculated; invalid: now
    bool tvarsektioner = true;
    QPageSize::PageSizeId papper = QPageSize::A4;
    QPageLayout::Orientation riktning = QPageLayout::Portrait;
};

// The report's paper: the size and orientation of u, no margins (the
// layout keeps its own).
QPageLayout RapportSidlayout(const RapportUnderlag& u);
QPageLayout RapportSidlayout(const UtredningsrapportUnderlag& u);

// The paper sizes the report offers, by name: "A4", "A3", "A5", "Letter".
std::optional<QPageSize::PageSizeId> PapperFranNamn(const QString& namn);
QString PapperNamn(QPageSize::PageSizeId papper);

// Paints the report with a painter that is active on enhet; the painter's
// origin is the paper's top left corner. Adds pages as needed and returns
// the number of pages painted. A table that goes on on a new page repeats
// its heading row there; the result block is kept whole; every page ends
// with the footer "Sida i av n" and the file's name and the calculation's
// date and time.
int RitaRapport(QPainter& painter, QPagedPaintDevice& enhet, const RapportUnderlag& u);

// Paints the report of a study as RitaRapport paints one project's: the
// section "Sammanställning" (the study's name, its scenarios and what each
// changes, the summary table, its heading rows again at the top of every
// page it goes on on), then from a new page the report of each point under
// the title "Punkt n: name", laid out as the report of a project; the pages
// numbered "Sida i av n" through the whole document. Returns the number of
// pages.
int RitaUtredningsrapport(QPainter& painter, QPagedPaintDevice& enhet, const UtredningsrapportUnderlag& u);

// Writes the report to a PDF file on the paper of u. False, with the reason in
// fel, when the file cannot be written.
bool SkrivRapportPdf(const RapportUnderlag& u, const QString& fil, QString* fel = nullptr);
// The same on the paper of sida (its margins aside: the layout keeps its own).
bool SkrivRapportPdf(const RapportUnderlag& u, const QPageLayout& sida, const QString& fil, QString* fel = nullptr);

// The same for the report of a study.
bool SkrivUtredningsrapportPdf(const UtredningsrapportUnderlag& u, const QString& fil, QString* fel = nullptr);
bool SkrivUtredningsrapportPdf(const UtredningsrapportUnderlag& u, const QPageLayout& sida, const QString& fil,
                               QString* fel = nullptr);

// The report's typeface: "Arial" where installed, otherwise a face with
// the same metrics.
QString RapportTypsnitt();

// Whole number in groups of three digits separated by a blank (1 234 567);
// numbers below 1000 and negative numbers as they are.
QString Grupperat(long long tal);

}  // namespace skenbrus
