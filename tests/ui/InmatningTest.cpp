// A whole project typed into an empty main window through its grid, tables,
// option boxes and dialogs only, the way a consultant enters it, and saved:
// the file must be the one the command-line tool makes from the same
// project as JSON, and both must calculate to the same results.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/DelstrackModell.h"
#include "app/TagModell.h"
#include "core/Projektfil.h"
#include "engine/Berakning.h"
#include "support/Dialogstyrning.h"
#include "support/DokumentFixtur.h"
#include "support/HuvudfonsterFixtur.h"
#include "support/KorProgram.h"
#include "ui/DelstrackTabell.h"
#include "ui/Huvudfonster.h"
#include "ui/TagTabell.h"
#include "ui/TvarsektionFonster.h"

using namespace skenbrus;
using namespace skenbrus::test;
using Svar = Dialogtjanst::Svar;

namespace {

// ---- The record's fields, to name a byte that differs ----

struct Falt {
    const char* namn;
    std::size_t start, storlek;
    enum Typ { Heltal, Enkel, Byte, Text } typ;
};

#define FALT(f, t) \
    Falt { #f, offsetof(ProjektRec, f), sizeof(ProjektRec::f), Falt::t }
const Falt Falten[] = {
    FALT(Land, Heltal),
    FALT(Objekt, Text),
    FALT(Beskrivning, Text),
    FALT(Handlaggare, Text),
    FALT(SenasteUppdatering, Text),
    FALT(AntalTag, Heltal),
    FALT(AntalDelstrackor, Heltal),
    FALT(Fonsteryta, Enkel),
    FALT(Ljudabsorption, Enkel),
    FALT(Rw, Heltal),
    FALT(InnenivaVald, Heltal),
    FALT(Fasadisolering, Enkel),
    FALT(FasadKorrektion, Heltal),
    FALT(FasadAvstand, Enkel),
    FALT(VinkelFran, Heltal),
    FALT(VinkelTill, Heltal),
    FALT(Spar, Heltal),
    FALT(Ordning, Heltal),
    FALT(SparHojd, Enkel),
    FALT(StrackForm, Heltal),
    FALT(VinkelrattAvstand, Enkel),
    FALT(AvstandStart, Enkel),
    FALT(AvstandSlut, Enkel),
    FALT(Radie, Enkel),
    FALT(MottagarMarkHojd, Enkel),
    FALT(Reserv, Heltal),
    FALT(MarkKalla, Enkel),
    FALT(MarkMottagare, Enkel),
    FALT(MarkMellan, Enkel),
    FALT(SkarmTyp, Heltal),
    FALT(SkarmMarkHojd, Enkel),
    FALT(SkarmAvst, Enkel),
    FALT(SkarmEffektEkvMin, Enkel),
    FALT(SkarmEffektEkvMax, Enkel),
    FALT(SkarmEffektMaxMin, Enkel),
    FALT(SkarmEffektMaxMax, Enkel),
    FALT(Bankorrektion, Heltal),
    FALT(Vaxel, Heltal),
    FALT(VaxelAvstand, Heltal),
    FALT(Tvarsektion, Heltal),
    FALT(BPAntal, Heltal),
    FALT(BerLinje, Heltal),
    FALT(MottagarHojd, Enkel),
    FALT(SkarmKronHojd, Enkel),
    FALT(TagLangd, Heltal),
    FALT(MaxTagLangd, Heltal),
    FALT(Hastighet, Heltal),
    FALT(TagTyp, Heltal),
    FALT(Nationalitet, Heltal),
    FALT(SparKoppling, Byte),
    FALT(BPAvst, Enkel),
    FALT(BPHojd, Enkel),
    FALT(BPTyp, Text),
};
#undef FALT

// One element of the record in which two files differ: its name with the
// element's position ("BPAvst[2][2]") and both values as text.
struct Skillnad {
    std::string falt, a, b;
    bool operator==(const Skillnad&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Skillnad& s) { return os << s.falt << ": " << s.a << " / " << s.b; }

std::string varde(const std::string& fil, std::size_t pos, Falt::Typ typ, std::size_t storlek) {
    std::ostringstream os;
    if (typ == Falt::Enkel) {
        float f;
        std::memcpy(&f, fil.data() + pos, 4);
        os.precision(9);
        os << f;
    } else if (typ == Falt::Heltal) {
        std::int32_t i;
        std::memcpy(&i, fil.data() + pos, 4);
        os << i;
    } else {
        for (std::size_t k = 0; k < storlek; ++k)
            os << (k ? " " : "") << static_cast<int>(static_cast<unsigned char>(fil[pos + k]));
    }
    return os.str();
}

// The elements in which two project files differ, in record order.
std::vector<Skillnad> Skillnader(const std::string& a, const std::string& b) {
    std::vector<Skillnad> ut;
    if (a.size() != ProjektRecStorlek || b.size() != ProjektRecStorlek) {
        ut.push_back({"filstorlek", std::to_string(a.size()), std::to_string(b.size())});
        return ut;
    }
    for (const Falt& f : Falten) {
        // Element size: 4 for numbers, 1 for the track boxes; a text is one
        // element, the breakpoint types 3 bytes each.
        std::size_t steg = f.typ == Falt::Byte ? 1 : (f.typ == Falt::Text ? f.storlek : 4);
        if (std::string(f.namn) == "BPTyp") steg = 3;
        const std::size_t antal = f.storlek / steg;
        for (std::size_t e = 0; e < antal; ++e) {
            const std::size_t pos = f.start + e * steg;
            if (std::memcmp(a.data() + pos, b.data() + pos, steg) == 0) continue;
            std::string namn = f.namn;
            // Two-level arrays: 33 points per segment, 8 tracks per train.
            const std::size_t inre = std::string(f.namn).starts_with("BP") && antal == 264 ? 33
                                     : f.typ == Falt::Byte                                 ? 8
                                                                                           : 0;
            if (inre)
                namn += "[" + std::to_string(e / inre + 1) + "][" + std::to_string(e % inre + 1) + "]";
            else if (antal > 1)
                namn += "[" + std::to_string(e + 1) + "]";
            ut.push_back({namn, varde(a, pos, f.typ, steg), varde(b, pos, f.typ, steg)});
        }
    }
    return ut;
}

// A project file read and calculated as the program does (segment length 1,
// the option boxes as the file has them).
struct Kalkyl {
    ProjektRec p{};
    BerakningsTillstand bt{};
    BerakningsUtfall u{};
};

Kalkyl Berakna(const QString& fil) {
    Kalkyl k;
    StartVarden(k.p, "2026-01-01 00:00:00");
    const LasResultat l = LasProjekt(fil.toStdString(), k.p);
    EXPECT_EQ(l.status, LasResultat::Status::Ok) << fil.toStdString();
    BerakningsVal v;
    v.segmentLangd = 1;
    v.fasadKorrektion = l.fasadIkryssad;
    v.inneniva = l.innenivaIkryssad;
    k.u = skenbrus::Berakna(k.p, k.bt, v);
    TillampaAndringar(k.p, k.u.andringar);
    return k;
}

// Types text key by key; QTest's own typing knows ASCII keys only, so a
// letter such as "å" is sent as its key with its text.
void tangenter(QWidget* w, const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(w, static_cast<char>(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, w, static_cast<Qt::Key>(c.toUpper().unicode()), QString(c),
                                Qt::NoModifier);
    }
}

class InmatningTest : public ::testing::Test, public HuvudfonsterFixtur {
protected:
    void SetUp() override {
        dok().Starta();
        visaFonster({}, true);
        if (HasFatalFailure()) return;
        tag = tagTabell;
        del = delTabell;
    }
    void TearDown() override { stangFonster(); }

    // ---- Project information ----
    void info(int rad, const QString& text) {
        auto* grid = hitta<QTableWidget>("StringGrid_Info");
        grid->setFocus();
        grid->setCurrentCell(rad, 1);
        QTest::keyClick(grid, Qt::Key_F2);
        QLineEdit* e = nullptr;
        for (auto* f : grid->findChildren<QLineEdit*>("InfoEditor"))
            if (f->isVisible()) e = f;
        ASSERT_NE(e, nullptr);
        tangenter(e, text);
        QTest::keyClick(e, Qt::Key_Return);
        QTest::qWait(10);  // the closed editor goes from the event loop
    }

    // ---- Train table ----
    QWidget* tagEditor(const char* namn) {
        for (auto* e : tag->findChildren<QWidget*>(namn))
            if (e->isVisible()) return e;
        return nullptr;
    }
    void tagTal(int rad, int t, const QString& text) {
        tag->GaTill(rad, t);
        QTest::keyClick(tag, Qt::Key_F2);
        auto* e = qobject_cast<QLineEdit*>(tagEditor("HeltalEditor"));
        ASSERT_NE(e, nullptr) << "tåg " << t << " rad " << rad;
        e->selectAll();
        QTest::keyClicks(e, text);
        QTest::keyClick(e, Qt::Key_Return);
    }
    // The train type by the list's keyboard search.
    void tagTyp(int t, char forsta, int ner = 0) {
        tag->GaTill(TagModell::RadTagTyp, t);
        QTest::keyClick(tag, Qt::Key_F2);
        auto* lista = qobject_cast<QComboBox*>(tagEditor("TagTypLista"));
        ASSERT_NE(lista, nullptr);
        QTest::keyClick(lista, forsta);
        for (int i = 0; i < ner; ++i) QTest::keyClick(lista, Qt::Key_Down);
        QTest::keyClick(lista, Qt::Key_Return);
    }

    // ---- Segment table ----
    QModelIndex cell(int rad, int s) { return del->modell()->Cell(rad, s); }
    QWidget* oppna(int rad, int s) {
        del->setFocus();
        del->setCurrentIndex(cell(rad, s));
        QTest::keyClick(del, Qt::Key_F2);
        return del->editor();
    }
    void skriv(int rad, int s, const QString& text) {
        auto* falt = qobject_cast<QLineEdit*>(oppna(rad, s));
        ASSERT_NE(falt, nullptr) << "rad " << rad << " s " << s;
        QTest::keyClick(falt, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(falt, text);
        QTest::keyClick(falt, Qt::Key_Return);
    }
    // A list entry by its first character (or a key such as End); the
    // choice ends the edit.
    void valj(int rad, int s, int tangent) {
        auto* lista = qobject_cast<QComboBox*>(oppna(rad, s));
        ASSERT_NE(lista, nullptr) << "rad " << rad << " s " << s;
        QTest::keyClick(lista, static_cast<Qt::Key>(tangent));
        EXPECT_EQ(del->editor(), nullptr);
    }

    TagTabell* tag = nullptr;
    DelstrackTabell* del = nullptr;
};

// In the cross-section window: a new breakpoint through F4 and its dialog.
void nyBrytpunkt(QDialog& f, QTableView* dinfo, const QString& avst, const QString& hojd) {
    bool kord = false;
    nastaDialog(
        [&](QDialog& d) {
            skrivIn(barn<QLineEdit>(d, "NyAvst"), avst);
            QTest::keyClick(barn<QLineEdit>(d, "NyAvst"), Qt::Key_Return);
            skrivIn(barn<QLineEdit>(d, "NyHojd"), hojd);
            QTest::keyClick(barn<QLineEdit>(d, "NyHojd"), Qt::Key_Return);
        },
        &kord, &f);
    dinfo->setFocus();
    QTest::keyClick(dinfo, Qt::Key_F4);
    EXPECT_TRUE(kord) << "breakpoint " << avst.toStdString();
}

// The cross-section of segment 1: track centre at 0 m, breakpoints at 10 m
// (0 m high) and 25 m (-1 m), the receiver's ground 40 m away at -1 m; an
// absorbing screen 10 m from the track, its crest 2.5 m above the ground.
void tvarsektion(QDialog& f) {
    EXPECT_EQ(f.objectName(), "Form_MedelHojd");
    EXPECT_EQ(f.windowTitle(), "Tvärsektion - spår 1:1");
    auto* dinfo = barn<QTableView>(f, "DInfo");
    auto* skm = barn<QTableView>(f, "SKM");
    ASSERT_TRUE(dinfo && skm);
    ASSERT_EQ(dinfo->model()->columnCount(), 2);
    QApplication::setActiveWindow(&f);
    nyBrytpunkt(f, dinfo, "10", "0");
    nyBrytpunkt(f, dinfo, "25", "-1");
    ASSERT_EQ(dinfo->model()->columnCount(), 4);

    // The receiver's ground: the height of the last point.
    dinfo->setFocus();
    QApplication::setActiveWindow(&f);
    dinfo->setFocus();
    dinfo->setCurrentIndex(dinfo->model()->index(1, 3));
    QTest::keyClick(dinfo, Qt::Key_F2);
    QLineEdit* e = nullptr;
    for (auto* l : dinfo->findChildren<QLineEdit*>())
        if (l->isVisible()) e = l;
    ASSERT_NE(e, nullptr);
    e->selectAll();
    QTest::keyClicks(e, "-1");
    QTest::keyClick(e, Qt::Key_Return);

    // The screen: "Absorb." in the screen table's list opens its dialog.
    bool kord = false;
    nastaDialog(
        [&](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), "SKÄRM");
            auto* avst = barn<QLineEdit>(d, "SkarmAvstVis");
            skrivIn(avst, "10");
            QTest::keyClick(avst, Qt::Key_Return);
            auto* kron = barn<QLineEdit>(d, "SkarmKronVal");
            skrivIn(kron, "2,5");
            QTest::keyClick(kron, Qt::Key_Return);
        },
        &kord, &f);
    QApplication::setActiveWindow(&f);
    skm->setFocus();
    skm->setCurrentIndex(skm->model()->index(2, 0));
    QTest::keyClick(skm, Qt::Key_F2);
    QComboBox* typ = nullptr;
    for (QComboBox* l : skm->findChildren<QComboBox*>())
        if (l->isEnabled() && l->isVisible()) typ = l;
    ASSERT_NE(typ, nullptr);
    QTest::keyClick(typ, Qt::Key_Down);
    QTest::keyClick(typ, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(kord);
    EXPECT_EQ(skm->model()->index(2, 0).data().toString(), "Absorb.");
    QTest::mouseClick(barn<QPushButton>(f, "Button_OK"), Qt::LeftButton);
}

}  // namespace

TEST_F(InmatningTest, TypedProjectIsTheFileTheToolMakesFromItsJson) {
    const QString json = QString(SKENBRUS_EXAMPLES) + "/dubbelspar.json";

    // ---- Train page: project information, options, receiver height ----
    info(0, "Exempel: två spår");
    info(1, "Rak sträcka med skärm, kurva och bro");
    info(2, "Skenbrus");
    EXPECT_EQ(dok().InfoText(0), "Exempel: två spår");

    auto* korr = hitta<QCheckBox>("CheckBox_Korrektion");
    bool kord = false;
    nastaDialog(
        [&](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), "Byggnadsfasad");
            auto* falt = barn<QLineEdit>(d, "Edit_FasadAvstand");
            skrivIn(falt, "2,5");
            QTest::keyClick(falt, Qt::Key_Return);
        },
        &kord);
    QTest::mouseClick(korr, Qt::LeftButton, {}, QPoint(6, korr->height() / 2));
    EXPECT_TRUE(kord);
    EXPECT_TRUE(korr->isChecked());

    auto* inne = hitta<QCheckBox>("CheckBox_Inneniva");
    kord = false;
    nastaDialog(
        [&](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), "Innenivå");
            // The room as the project has it: the program works out the
            // facade insulation from these three.
            for (const auto& [namn, text] : {std::pair{"Edit_Fonsteryta", "2"}, std::pair{"Edit_Ljudabsorption", "10"},
                                             std::pair{"Edit_Rw", "29"}}) {
                auto* falt = barn<QLineEdit>(d, namn);
                skrivIn(falt, text);
                QTest::keyClick(falt, Qt::Key_Return);
            }
            QTest::mouseClick(barn<QPushButton>(d, "BitBtn_OK"), Qt::LeftButton);
        },
        &kord);
    QTest::mouseClick(inne, Qt::LeftButton, {}, QPoint(6, inne->height() / 2));
    EXPECT_TRUE(kord);
    EXPECT_TRUE(inne->isChecked());

    auto* hojd = hitta<QLineEdit>("Edit_Height");
    hojd->setFocus();
    hojd->selectAll();
    QTest::keyClicks(hojd, "2");

    // ---- Segment page: three segments, the third on track 2 ----
    fonster->Sidor()->setCurrentIndex(1);
    auto* upp = hitta<QToolButton>("OvcSpinner2_Upp");
    ASSERT_NE(upp, nullptr);
    QTest::mouseClick(upp, Qt::LeftButton);
    QTest::mouseClick(upp, Qt::LeftButton);
    valj(1, 3, '2');
    EXPECT_EQ(cell(2, 3).data().toString(), "1");

    // ---- Trains: lengths, speeds, types and tracks ----
    fonster->Sidor()->setCurrentIndex(0);
    auto* tagUpp = hitta<QToolButton>("OvcSpinner1_Upp");
    QTest::mouseClick(tagUpp, Qt::LeftButton);
    QTest::mouseClick(tagUpp, Qt::LeftButton);
    ASSERT_EQ(tag->model()->columnCount(), 3);
    ASSERT_EQ(tag->model()->rowCount(), 7);  // five rows and tracks 1 and 2
    const char* tal[3][3] = {{"6000", "200", "200"}, {"3000", "600", "100"}, {"1200", "150", "130"}};
    for (int t = 1; t <= 3; ++t)
        for (int rad = 1; rad <= 3; ++rad) tagTal(rad, t, tal[t - 1][rad - 1]);
    tagTyp(2, 'G', 1);  // GodsDi, then the next: Gods
    tagTyp(3, 'Y');
    const QAbstractItemModel* tm = tag->model();
    EXPECT_EQ(tm->index(3, 0).data().toString(), "X2");
    EXPECT_EQ(tm->index(3, 1).data().toString(), "Gods");
    EXPECT_EQ(tm->index(3, 2).data().toString(), "Y31/32");
    EXPECT_EQ(tm->index(4, 0).data().toString(), "Svenskt");
    tag->GaTill(7, 2);  // train 2 not on track 2
    QTest::keyClick(tag, Qt::Key_Space);
    tag->GaTill(6, 3);  // train 3 not on track 1
    QTest::keyClick(tag, Qt::Key_Space);

    // ---- Segments ----
    fonster->Sidor()->setCurrentIndex(1);
    // 1: straight, 20..120 degrees, 40 m.
    skriv(4, 1, "20");
    skriv(5, 1, "120");
    skriv(6, 1, "40");
    // 2: convex, to 60 degrees, 46,2 m to 120 m with radius 800, hard source
    // part.
    valj(3, 2, 'K');
    skriv(5, 2, "60");
    skriv(7, 2, "46,2");
    skriv(8, 2, "120");
    skriv(9, 2, "800");
    valj(10, 2, 'H');
    // 3: straight, 30..160 degrees, 60 m, receiver part half porous, hard
    // middle part, a bridge with ballast.
    skriv(4, 3, "30");
    skriv(5, 3, "160");
    skriv(6, 3, "60");
    dialoger.inmatningar = {QString("50")};
    valj(11, 3, 'D');
    valj(12, 3, 'H');
    valj(13, 3, Qt::Key_End);
    EXPECT_EQ(cell(13, 3).data().toString(), "Bro m bal");
    EXPECT_EQ(cell(11, 3).data().toString(), "Del. Porös");

    // The cross-section of segment 1 from its row 15.
    kord = false;
    nastaDialog([](QDialog& d) { tvarsektion(d); }, &kord);
    valj(15, 1, 'J');
    EXPECT_TRUE(kord);
    EXPECT_EQ(cell(15, 1).data().toString(), "Ja");
    EXPECT_TRUE(fonster->isVisible());

    // Complete: the calculation may run.
    EXPECT_TRUE(dok().komplett());
    EXPECT_TRUE(hitta<QPushButton>("Button_Berakning")->isEnabled());

    // ---- Save ----
    const QString sparad = sokvag("inmatad.skv");
    dialoger.filer = {sparad};
    ASSERT_TRUE(QTest::qWaitForWindowActive(fonster.get()));
    QTest::keyClick(fonster.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(dok().dataAndrad());
    EXPECT_EQ(dok().aktuellFil(), sparad);

    // Only the percentage box and the save dialog asked anything.
    std::vector<TestDialogtjanst::Post> fragor;
    for (const auto& p : dialoger.logg)
        if (p.typ != "SparaProjekt") fragor.push_back(p);
    EXPECT_EQ(fragor, (std::vector<TestDialogtjanst::Post>{{"Inmatning", "Ange procentuell del porös mark"}}));

    // ---- The tool's file from the JSON ----
    const Korning k = KorProgram({SKENBRUS_CLI, "skapa", json.toStdString(), (mapp / "cli.skv").string()},
                                 mapp.sokvag(), mapp.sokvag(), mapp.sokvag());
    ASSERT_EQ(k.kod, 0) << k;
    const std::string ui = LasFil(mapp / "inmatad.skv");
    const std::string cli = LasFil(mapp / "cli.skv");
    ASSERT_EQ(ui.size(), ProjektRecStorlek);
    ASSERT_EQ(cli.size(), ProjektRecStorlek);

    // Byte for byte the same, the time stamp aside, except for the fields
    // the program works out itself and the JSON gives otherwise or leaves
    // at 0:
    // - Fasadisolering: the indoor-level dialog computes it from window
    //   area, absorption and Rw; the JSON holds the rounded -29,99.
    // - SkarmEffekt*[1]: the cross-section window stores the effective
    //   screen heights it shows; the calculation writes them on every run.
    // - BPAvst[s][2]: the receiver point of a segment without breakpoints
    //   follows its distance (rows 6 and 7) as it is typed.
    std::vector<Skillnad> skillnader;
    std::vector<std::string> falt;
    for (const Skillnad& s : Skillnader(ui, cli)) {
        if (s.falt == "SenasteUppdatering") continue;
        skillnader.push_back(s);
        falt.push_back(s.falt);
    }
    EXPECT_EQ(falt, (std::vector<std::string>{"Fasadisolering", "SkarmEffektEkvMin[1]", "SkarmEffektEkvMax[1]",
                                              "SkarmEffektMaxMin[1]", "SkarmEffektMaxMax[1]", "BPAvst[2][2]",
                                              "BPAvst[3][2]"}))
        << testing::PrintToString(skillnader);
    ProjektRec pu, pc;
    std::memcpy(&pu, ui.data(), sizeof pu);
    std::memcpy(&pc, cli.data(), sizeof pc);
    EXPECT_EQ(pu.Fasadisolering, static_cast<float>(10.0 * std::log10(2.0 / 10.0) + 6.0 - 29));
    EXPECT_EQ(pc.Fasadisolering, -29.99f);
    EXPECT_EQ(pu.BPAvst[2][2], 46.2f);
    EXPECT_EQ(pu.BPAvst[3][2], 60.0f);
    EXPECT_EQ(pc.BPAvst[2][2], 0.0f);
    EXPECT_EQ(pc.BPAvst[3][2], 0.0f);

    // ---- Both calculate to the same results ----
    const Kalkyl a = Berakna(sparad);
    const Kalkyl b = Berakna(QString::fromStdString((mapp / "cli.skv").string()));
    ASSERT_TRUE(a.u.visaResultat);
    ASSERT_TRUE(b.u.visaResultat);
    // Free field, indoor level and facade rows, the simultaneous column.
    EXPECT_EQ(a.u.resultatRader, 4);
    EXPECT_EQ(b.u.resultatRader, 4);
    EXPECT_EQ(a.u.resultatKolumner, 4);
    EXPECT_EQ(b.u.resultatKolumner, 4);
    EXPECT_EQ(a.u.meddelanden, b.u.meddelanden);
    EXPECT_EQ(a.bt.Meddelanden, b.bt.Meddelanden);
    for (int s = 1; s <= 8; ++s) {
        EXPECT_EQ(a.bt.DelResEkv[s], b.bt.DelResEkv[s]) << s;
        EXPECT_EQ(a.bt.DelResMax[s], b.bt.DelResMax[s]) << s;
        EXPECT_EQ(a.bt.DelResMaxHel[s], b.bt.DelResMaxHel[s]) << s;
    }
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(a.bt.SparResEkv[i], b.bt.SparResEkv[i]) << i;
        EXPECT_EQ(a.bt.SparResMax[i], b.bt.SparResMax[i]) << i;
        EXPECT_EQ(a.bt.SparResMaxStracka[i], b.bt.SparResMaxStracka[i]) << i;
        EXPECT_EQ(a.bt.SparResMaxVinkel[i], b.bt.SparResMaxVinkel[i]) << i;
    }
    EXPECT_EQ(a.bt.ResEkv, b.bt.ResEkv);
    EXPECT_EQ(a.bt.ResMax, b.bt.ResMax);
    EXPECT_EQ(a.bt.ResMaxSamv, b.bt.ResMaxSamv);
    EXPECT_EQ(a.bt.ResEkv2, b.bt.ResEkv2);
    EXPECT_EQ(a.bt.ResMax2, b.bt.ResMax2);
    EXPECT_EQ(a.bt.ResMaxSamv2, b.bt.ResMaxSamv2);
    EXPECT_EQ(a.bt.ResEkv3, b.bt.ResEkv3);
    EXPECT_EQ(a.bt.ResMax3, b.bt.ResMax3);
    EXPECT_EQ(a.bt.ResMaxSamv3, b.bt.ResMaxSamv3);
    EXPECT_EQ(a.bt.ResText2, b.bt.ResText2);
    EXPECT_EQ(a.bt.ResText3, b.bt.ResText3);
    EXPECT_EQ(a.bt.FasadKorr, b.bt.FasadKorr);
    EXPECT_EQ(a.bt.BerakningsFel, b.bt.BerakningsFel);
    EXPECT_EQ(a.bt.TagLangreAnSpar, b.bt.TagLangreAnSpar);
    // The runs write the screen effects the window had stored; then only
    // the window-independent differences remain.
    EXPECT_EQ(pu.SkarmEffektEkvMin[1], b.p.SkarmEffektEkvMin[1]);
    EXPECT_EQ(pu.SkarmEffektEkvMax[1], b.p.SkarmEffektEkvMax[1]);
    EXPECT_EQ(pu.SkarmEffektMaxMin[1], b.p.SkarmEffektMaxMin[1]);
    EXPECT_EQ(pu.SkarmEffektMaxMax[1], b.p.SkarmEffektMaxMax[1]);
    falt.clear();
    for (const Skillnad& s : Skillnader(std::string(reinterpret_cast<const char*>(&a.p), sizeof a.p),
                                        std::string(reinterpret_cast<const char*>(&b.p), sizeof b.p)))
        if (s.falt != "SenasteUppdatering") falt.push_back(s.falt);
    EXPECT_EQ(falt, (std::vector<std::string>{"Fasadisolering", "BPAvst[2][2]", "BPAvst[3][2]"}));
}
