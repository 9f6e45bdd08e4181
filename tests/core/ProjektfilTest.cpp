#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/Projektfil.h"
#include "core/Text1252.h"
#include "support/TempMapp.h"

using namespace skenbrus;
using skenbrus::test::LasFil;
using skenbrus::test::SkrivFil;
using skenbrus::test::TempMapp;

namespace {

std::string bytes(const ProjektRec& p) {
    return std::string(reinterpret_cast<const char*>(&p), sizeof p);
}

ProjektRec nytt() {
    ProjektRec p;
    StartVarden(p, "2026-12-15 10:00:00");
    NyttProjekt(p, 1, "2026-12-15 10:00:00");
    return p;
}

// A project that needs none of the read's adjustments, with texts whose bytes
// beyond their lengths are not zero.
ProjektRec vardagsProjekt() {
    ProjektRec p = nytt();
    std::memset(p.Objekt.tecken, 'x', sizeof p.Objekt.tecken);
    p.Objekt.satt(*TillWindows1252("Bangården Åre"));
    p.AntalTag = 2;
    p.TagTyp[1] = 22;
    p.TagTyp[2] = 3;
    p.AntalDelstrackor = 2;
    p.VinkelrattAvstand[1] = 25.5f;
    p.SparHojd[1] = 1.0f;
    p.MottagarMarkHojd[1] = 2.0f;
    p.BPTyp[1][1].satt("SM");
    p.BPHojd[1][1] = 1.0f;
    p.MottagarHojd = Falt1<float, 8>{{3.5f, 3.5f, 3.5f, 3.5f, 3.5f, 3.5f, 3.5f, 3.5f}};
    return p;
}

}  // namespace

TEST(Projektfil, DefaultsOfStartAndNewProject) {
    ProjektRec p;
    StartVarden(p, "2026-12-15 10:11:12 och mer");
    EXPECT_EQ(p.Land, 1);
    EXPECT_EQ(p.SenasteUppdatering.vy(), "2026-12-15 10:11:12");
    EXPECT_EQ(p.Fasadisolering, -30.0f);
    EXPECT_EQ(p.Rw, 29);
    for (int s = 1; s <= 8; ++s) {
        EXPECT_EQ(p.VinkelTill[s], 180);
        EXPECT_EQ(p.BPAntal[s], 2);
        EXPECT_EQ(p.MottagarHojd[s], 2.0f);
        EXPECT_TRUE(p.BPTyp[s][1].lika("SM"));
        EXPECT_TRUE(p.BPTyp[s][2].lika("MT"));
        EXPECT_TRUE(p.BPTyp[s][3].lika(""));
    }
    for (int t = 1; t <= 6; ++t) {
        EXPECT_EQ(p.Nationalitet[t], 1);
        for (int k = 1; k <= 8; ++k) EXPECT_TRUE(p.SparKoppling[t][k]);
    }

    // A new project keeps the country, the orders and the screen effects.
    p.Land = 0;
    p.Ordning[3] = 2;
    p.SkarmEffektMaxMax[4] = 1.25f;
    p.AntalTag = 4;
    p.Reserv[2] = 7;
    p.BPTyp[1][5].satt("BP");
    NyttProjekt(p, 2, "2026-12-16 08:00:00");
    EXPECT_EQ(p.Land, 0);
    EXPECT_EQ(p.Ordning[3], 2);
    EXPECT_EQ(p.SkarmEffektMaxMax[4], 1.25f);
    EXPECT_EQ(p.AntalTag, 1);
    EXPECT_EQ(p.Reserv[2], 0);
    EXPECT_TRUE(p.BPTyp[1][5].lika(""));
    for (int t = 1; t <= 6; ++t) EXPECT_EQ(p.Nationalitet[t], 2);
}

TEST(Projektfil, FileLengths) {
    TempMapp mapp;
    const ProjektRec fil = vardagsProjekt();
    struct Fall {
        std::size_t langd;
        bool last;
    } fall[] = {{4212, true}, {4211, false}, {5000, true}, {0, false}};
    for (const auto& f : fall) {
        SCOPED_TRACE(f.langd);
        std::string data = bytes(fil);
        data.resize(f.langd, '\x7f');
        SkrivFil(mapp / "p.skv", data);
        ProjektRec p = nytt();
        const ProjektRec fore = p;
        const LasResultat r = LasProjekt(mapp / "p.skv", p);
        if (f.last) {
            EXPECT_EQ(r.status, LasResultat::Status::Ok);
            EXPECT_EQ(bytes(p), bytes(fil));
        } else {
            EXPECT_EQ(r.status, LasResultat::Status::Ogiltig);
            EXPECT_EQ(r.meddelande, "p.skv är ingen giltig skenbrusfil!");
            EXPECT_EQ(bytes(p), bytes(fore));
        }
    }
}

TEST(Projektfil, ReadAndWriteBackIsByteIdentical) {
    TempMapp mapp;
    const std::string original = bytes(vardagsProjekt());
    SkrivFil(mapp / "a.skv", original);
    ProjektRec p = nytt();
    ASSERT_EQ(LasProjekt(mapp / "a.skv", p).status, LasResultat::Status::Ok);
    ASSERT_TRUE(SkrivProjekt(mapp / "b.skv", p).ok);
    EXPECT_EQ(LasFil(mapp / "b.skv"), original);
}

TEST(Projektfil, FacadeAndIndoorBoxes) {
    TempMapp mapp;
    struct Fall {
        int korrektion;
        float avstand;
        bool ikryssad;
        int korrektionEfter;
    } fall[] = {{1, 0.4f, false, 0}, {1, 25.0f, false, 0}, {1, 0.5f, true, 1},
                {1, 20.0f, true, 1}, {0, 5.0f, false, 0}};
    for (const auto& f : fall) {
        SCOPED_TRACE(f.avstand);
        ProjektRec fil = vardagsProjekt();
        fil.FasadKorrektion = f.korrektion;
        fil.FasadAvstand = f.avstand;
        fil.InnenivaVald = f.ikryssad ? 1 : 0;
        SkrivFil(mapp / "f.skv", bytes(fil));
        ProjektRec p = nytt();
        const LasResultat r = LasProjekt(mapp / "f.skv", p);
        EXPECT_EQ(r.fasadIkryssad, f.ikryssad);
        EXPECT_EQ(p.FasadKorrektion, f.korrektionEfter);
        EXPECT_EQ(p.FasadAvstand, f.avstand);
        EXPECT_EQ(r.innenivaIkryssad, f.ikryssad);
    }
}

TEST(Projektfil, ReadFixUps) {
    TempMapp mapp;
    ProjektRec fil = vardagsProjekt();
    // Screen point of an older file, with and without a stored screen ground level.
    fil.BPAntal[1] = 4;
    fil.BPTyp[1][3].satt("SK");
    fil.BPHojd[1][3] = 1.5f;
    fil.BPTyp[2][3].satt("SK");
    fil.BPHojd[2][3] = 1.5f;
    fil.SkarmMarkHojd[2] = 0.8f;
    // Track and receiver ground levels from the point kinds of segment 3 (unused).
    fil.BPHojd[3][1] = 4.0f;
    fil.BPHojd[3][2] = 6.0f;
    // Train types beyond the table, or negative, become the first type.
    fil.AntalTag = 3;
    fil.Nationalitet[1] = 2;
    fil.TagTyp[1] = 10;
    fil.Nationalitet[2] = 1;
    fil.TagTyp[2] = 22;
    fil.TagTyp[3] = -1;
    fil.TagTyp[4] = 99;  // unused train: left as it is
    // Receiver height of segment 1 goes to all segments.
    fil.MottagarHojd[1] = 4.5f;
    fil.MottagarHojd[6] = 1.0f;
    SkrivFil(mapp / "g.skv", bytes(fil));

    ProjektRec p = nytt();
    const LasResultat r = LasProjekt(mapp / "g.skv", p);
    ASSERT_EQ(r.status, LasResultat::Status::Ok);
    EXPECT_EQ(p.SkarmMarkHojd[1], 1.5f);
    EXPECT_TRUE(p.BPTyp[1][3].lika("BP"));
    EXPECT_EQ(p.SkarmMarkHojd[2], 0.8f);
    EXPECT_TRUE(p.BPTyp[2][3].lika("BP"));
    EXPECT_EQ(p.SparHojd[3], 4.0f);
    EXPECT_EQ(p.MottagarMarkHojd[3], 6.0f);
    EXPECT_EQ(p.SparHojd[1], 1.0f);  // already set: kept
    EXPECT_EQ(p.TagTyp[1], 0);
    EXPECT_EQ(p.TagTyp[2], 22);
    EXPECT_EQ(p.TagTyp[3], 0);
    EXPECT_EQ(p.TagTyp[4], 99);
    for (int s = 1; s <= 8; ++s) EXPECT_EQ(p.MottagarHojd[s], 4.5f);
    EXPECT_EQ(r.mottagarHojd, 4.5f);
}

constexpr float ejTal = std::numeric_limits<float>::quiet_NaN();
constexpr float oandlig = std::numeric_limits<float>::infinity();

TEST(Projektfil, DamagedFilesAreRefusedWithoutChangingTheProject) {
    struct Fall {
        const char* namn;
        void (*skada)(ProjektRec&);
    } fall[] = {
        {"AntalTag 0", [](ProjektRec& p) { p.AntalTag = 0; }},
        {"AntalTag 7", [](ProjektRec& p) { p.AntalTag = 7; }},
        {"AntalDelstrackor 0", [](ProjektRec& p) { p.AntalDelstrackor = 0; }},
        {"AntalDelstrackor 9", [](ProjektRec& p) { p.AntalDelstrackor = 9; }},
        {"BPAntal 1", [](ProjektRec& p) { p.BPAntal[2] = 1; }},
        {"BPAntal 34", [](ProjektRec& p) { p.BPAntal[1] = 34; }},
        {"Spar 0", [](ProjektRec& p) { p.Spar[2] = 0; }},
        {"Spar 5", [](ProjektRec& p) { p.Spar[1] = 5; }},
        {"text length", [](ProjektRec& p) { p.Handlaggare.langd = 40; }},
        {"stamp length", [](ProjektRec& p) { p.SenasteUppdatering.langd = 20; }},
        {"point kind length", [](ProjektRec& p) { p.BPTyp[8][33].langd = 3; }},
        {"NaN distance", [](ProjektRec& p) { p.VinkelrattAvstand[2] = ejTal; }},
        {"inf point", [](ProjektRec& p) { p.BPHojd[1][2] = oandlig; }},
        {"NaN facade", [](ProjektRec& p) { p.FasadAvstand = ejTal; }},
        {"NaN receiver", [](ProjektRec& p) { p.MottagarHojd[1] = ejTal; }},
        {"inf insulation, indoor level chosen",
         [](ProjektRec& p) { p.InnenivaVald = 1; p.Fasadisolering = -oandlig; }},
    };
    TempMapp mapp;
    for (const auto& f : fall) {
        SCOPED_TRACE(f.namn);
        ProjektRec fil = vardagsProjekt();
        f.skada(fil);
        SkrivFil(mapp / "skadad.skv", bytes(fil));
        ProjektRec p = nytt();
        p.Objekt.satt("Nuvarande");
        const std::string fore = bytes(p);
        const LasResultat r = LasProjekt(mapp / "skadad.skv", p);
        EXPECT_EQ(r.status, LasResultat::Status::Ogiltig);
        EXPECT_EQ(r.meddelande, "skadad.skv är ingen giltig skenbrusfil!");
        EXPECT_EQ(bytes(p), fore);
    }

    // Values outside the used counts are not judged: an unused segment may
    // hold anything a valid file could.
    ProjektRec fil = vardagsProjekt();
    fil.Spar[5] = 0;
    fil.BPAntal[7] = 0;
    fil.Radie[8] = ejTal;
    fil.Fasadisolering = -oandlig;  // a room without window area; indoor level not chosen
    SkrivFil(mapp / "ok.skv", bytes(fil));
    ProjektRec p = nytt();
    EXPECT_EQ(LasProjekt(mapp / "ok.skv", p).status, LasResultat::Status::Ok);
}

TEST(Projektfil, MissingFileIsAnIoError) {
    TempMapp mapp;
    ProjektRec p = nytt();
    const std::string fore = bytes(p);
    const LasResultat r = LasProjekt(mapp / "saknas.skv", p);
    EXPECT_EQ(r.status, LasResultat::Status::IoFel);
    EXPECT_NE(r.meddelande.find("saknas.skv"), std::string::npos);
    EXPECT_EQ(bytes(p), fore);
}

TEST(Projektfil, FailedSaveLeavesTheOldFileIntact) {
    TempMapp mapp;
    const ProjektRec gammal = vardagsProjekt();
    ASSERT_TRUE(SkrivProjekt(mapp / "p.skv", gammal).ok);
    ProjektRec ny = gammal;
    ny.AntalTag = 5;

    // A folder that cannot be written to: the save fails and is reported.
    if (::geteuid() != 0) {
        std::filesystem::permissions(mapp.sokvag(), std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::remove);
        const SkrivResultat r = SkrivProjekt(mapp / "p.skv", ny);
        std::filesystem::permissions(mapp.sokvag(), std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::add);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(LasFil(mapp / "p.skv"), bytes(gammal));
    }

    // A target that is not a plain file is refused, its content untouched and
    // no temporary file left behind.
    std::filesystem::create_directory(mapp / "mapp.skv");
    SkrivFil(mapp / "mapp.skv" / "inne", "kvar");
    const SkrivResultat r = SkrivProjekt(mapp / "mapp.skv", ny);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.meddelande.find("mapp.skv"), std::string::npos);
    EXPECT_EQ(LasFil(mapp / "mapp.skv" / "inne"), "kvar");
    int filer = 0;
    for (const auto& e : std::filesystem::directory_iterator(mapp.sokvag())) {
        (void)e;
        ++filer;
    }
    EXPECT_EQ(filer, 2);  // p.skv and mapp.skv only

    EXPECT_EQ(LasFil(mapp / "p.skv"), bytes(gammal));
}

namespace {

// Every name under mapp, links not followed.
std::set<std::string> namnI(const std::filesystem::path& mapp, const std::string& prefix = "") {
    std::set<std::string> namn;
    for (const auto& e : std::filesystem::directory_iterator(mapp)) {
        const std::string n = prefix + e.path().filename().string();
        namn.insert(n);
        if (std::filesystem::is_directory(std::filesystem::symlink_status(e.path())))
            namn.merge(namnI(e.path(), n + "/"));
    }
    return namn;
}

// Saves as an ordinary user: directly when the tests do not run as the
// superuser, else in a child process that has become "nobody" and owns the
// folder. Nothing when there is no such user.
std::optional<SkrivResultat> sparaSomVanligAnvandare(const TempMapp& mapp, const std::string& namn,
                                                     const ProjektRec& p) {
    if (::geteuid() != 0) return SkrivProjekt(mapp / namn, p);
    const passwd* pw = ::getpwnam("nobody");
    if (!pw) return std::nullopt;
    const uid_t uid = pw->pw_uid;
    const gid_t gid = pw->pw_gid;
    if (::lchown(mapp.sokvag().c_str(), uid, gid) != 0) return std::nullopt;
    for (const auto& n : namnI(mapp.sokvag()))
        if (::lchown((mapp / n).c_str(), uid, gid) != 0) return std::nullopt;
    int ror[2];
    if (::pipe(ror) != 0) return std::nullopt;
    const pid_t barn = ::fork();
    if (barn == 0) {
        ::close(ror[0]);
        if (::setgid(gid) != 0 || ::setuid(uid) != 0) ::_exit(3);
        const SkrivResultat r = SkrivProjekt(mapp / namn, p);
        const std::string svar = (r.ok ? "1" : "0") + r.meddelande;
        const bool skrivet = ::write(ror[1], svar.data(), svar.size()) == static_cast<ssize_t>(svar.size());
        ::_exit(skrivet ? 0 : 4);
    }
    ::close(ror[1]);
    std::string svar;
    char buf[256];
    for (ssize_t n; (n = ::read(ror[0], buf, sizeof buf)) > 0;) svar.append(buf, static_cast<std::size_t>(n));
    ::close(ror[0]);
    int status = 0;
    ::waitpid(barn, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || svar.empty()) return std::nullopt;
    return SkrivResultat{svar[0] == '1', svar.substr(1)};
}

}  // namespace

// Saving never turns a read-only file or a symbolic link into a plain file of
// new content; a link to an existing file saves to that file.
TEST(Projektfil, SaveRespectsReadOnlyFilesAndLinks) {
    namespace fs = std::filesystem;
    const ProjektRec gammal = vardagsProjekt();
    ProjektRec ny = gammal;
    ny.AntalTag = 5;
    const std::string G = bytes(gammal), N = bytes(ny);

    struct Fall {
        const char* namn;
        std::function<void(const TempMapp&)> fore;
        const char* spara;     // the name saved to
        bool ok;
        const char* textDel;   // part of the refusal
        std::map<std::string, std::string> innehall;  // file -> content afterwards
        std::vector<std::string> lankar;             // still symbolic links afterwards
    };
    const std::vector<Fall> fall = {
        {"read-only file",
         [&](const TempMapp& m) {
             SkrivFil(m / "p.skv", G);
             fs::permissions(m / "p.skv", fs::perms(0444));
         },
         "p.skv", false, "skrivskyddad", {{"p.skv", G}}, {}},
        {"link through a link into another folder",
         [&](const TempMapp& m) {
             fs::create_directory(m / "under");
             SkrivFil(m / "under" / "mal.skv", G);
             fs::permissions(m / "under" / "mal.skv", fs::perms(0640));
             fs::create_symlink("under/mal.skv", m / "l1.skv");
             fs::create_symlink("l1.skv", m / "l2.skv");
         },
         "l2.skv", true, "", {{"under/mal.skv", N}}, {"l1.skv", "l2.skv"}},
        {"dangling link",
         [&](const TempMapp& m) { fs::create_symlink("saknas.skv", m / "lank.skv"); },
         "lank.skv", false, "saknas.skv, som inte finns", {}, {"lank.skv"}},
        {"link to a read-only file",
         [&](const TempMapp& m) {
             SkrivFil(m / "mal.skv", G);
             fs::permissions(m / "mal.skv", fs::perms(0444));
             fs::create_symlink("mal.skv", m / "lank.skv");
         },
         "lank.skv", false, "skrivskyddad", {{"mal.skv", G}}, {"lank.skv"}},
        {"link loop",
         [&](const TempMapp& m) {
             fs::create_symlink("b.skv", m / "a.skv");
             fs::create_symlink("a.skv", m / "b.skv");
         },
         "a.skv", false, "a.skv", {}, {"a.skv", "b.skv"}},
    };
    for (const bool vanlig : {false, true}) {
        for (const Fall& f : fall) {
            SCOPED_TRACE(std::string(f.namn) + (vanlig ? ", ordinary user" : ", this user"));
            TempMapp mapp;
            f.fore(mapp);
            const auto fore = namnI(mapp.sokvag());
            struct stat st {};
            const bool fanns = ::stat((mapp / f.spara).c_str(), &st) == 0;
            SkrivResultat r;
            if (vanlig) {
                const auto svar = sparaSomVanligAnvandare(mapp, f.spara, ny);
                if (!svar) GTEST_SKIP() << "no ordinary user to save as";
                r = *svar;
            } else {
                r = SkrivProjekt(mapp / f.spara, ny);
            }
            EXPECT_EQ(r.ok, f.ok) << r.meddelande;
            if (!f.ok) {
                EXPECT_NE(r.meddelande.find(f.textDel), std::string::npos) << r.meddelande;
                EXPECT_NE(r.meddelande.find(f.spara), std::string::npos) << r.meddelande;
            }
            for (const auto& [fil, innehall] : f.innehall) EXPECT_TRUE(LasFil(mapp / fil) == innehall) << fil;
            for (const auto& l : f.lankar) EXPECT_TRUE(fs::is_symlink(mapp / l)) << l;
            // Nothing created or left behind, and the saved file keeps its mode and owner.
            EXPECT_EQ(namnI(mapp.sokvag()), fore);
            struct stat efter {};
            if (fanns && ::stat((mapp / f.spara).c_str(), &efter) == 0) {
                EXPECT_EQ(efter.st_mode & 07777, st.st_mode & 07777);
                if (!vanlig) {
                    EXPECT_EQ(efter.st_uid, st.st_uid);
                }
            }
        }
    }
}

// The superuser keeps the owner of a file saved over.
TEST(Projektfil, SaveKeepsTheOwner) {
    if (::geteuid() != 0) GTEST_SKIP() << "only the superuser can save another user's file";
    const passwd* pw = ::getpwnam("nobody");
    if (!pw) GTEST_SKIP() << "no user nobody";
    TempMapp mapp;
    ProjektRec p = vardagsProjekt();
    ASSERT_TRUE(SkrivProjekt(mapp / "p.skv", p).ok);
    ASSERT_EQ(::chown((mapp / "p.skv").c_str(), pw->pw_uid, pw->pw_gid), 0);
    p.AntalTag = 4;
    ASSERT_TRUE(SkrivProjekt(mapp / "p.skv", p).ok);
    struct stat st {};
    ASSERT_EQ(::stat((mapp / "p.skv").c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, pw->pw_uid);
    EXPECT_EQ(st.st_gid, pw->pw_gid);
    EXPECT_EQ(LasFil(mapp / "p.skv"), bytes(p));
}

TEST(Text1252, Conversion) {
    EXPECT_EQ(FranWindows1252("\xC5\xE4\xF6 \x80"), "Åäö €");
    EXPECT_EQ(FranWindows1252(std::string("a\x81z")), "a\xC2\x81z");
    EXPECT_EQ(TillWindows1252("Åäö €"), std::string("\xC5\xE4\xF6 \x80"));
    EXPECT_FALSE(TillWindows1252("Ω").has_value());
    EXPECT_FALSE(TillWindows1252("\xFF\xFE").has_value());
    EXPECT_EQ(TillWindows1252(""), std::string());
    // Every byte comes back, the five undefined ones included.
    std::string alla;
    for (int b = 0; b < 256; ++b) alla.push_back(static_cast<char>(b));
    EXPECT_EQ(TillWindows1252(FranWindows1252(alla)), alla);
    EXPECT_EQ(TillWindows1252("\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"), std::string("\x81\x8D\x8F\x90\x9D"));
    // Other C1 controls have no byte: 0x80 to 0x9F stand for printable characters.
    EXPECT_FALSE(TillWindows1252("\xC2\x80").has_value());
    EXPECT_FALSE(TillWindows1252("\xC2\x9E").has_value());
    EXPECT_FALSE(TillWindows1252("\xC2").has_value());
}

// An index outside a record array, or a text too long for its field, ends the
// operation instead of reaching beside the record, in release builds too.
TEST(Projektfil, IndexOutsideARecordArrayIsRefused) {
    ProjektRec p{};
    const ProjektRec& q = p;
    for (int i : {0, -1, 9, 1 << 30}) {
        EXPECT_THROW(p.Spar[i] = 1, IndexFel) << i;
        EXPECT_THROW((void)q.Spar[i], IndexFel) << i;
    }
    EXPECT_NO_THROW(p.Spar[8] = 1);
    EXPECT_THROW(p.SparKoppling[1][9], IndexFel);
    const std::string lang(p.Objekt.max + 1, 'x');
    EXPECT_THROW(p.Objekt.satt(lang), IndexFel);
    EXPECT_EQ(p.Objekt.langd, 0);
}

namespace {

// Runs f in a child process that is stopped after tidsgrans seconds, so that
// a read that blocks fails the test instead of hanging it. Returns what f
// returned, or nothing when the child did not finish.
std::optional<std::string> UtanAttHanga(const std::function<std::string()>& f, unsigned tidsgrans = 20) {
    int ror[2];
    if (::pipe(ror) != 0) return std::nullopt;
    const pid_t barn = ::fork();
    if (barn == 0) {
        ::close(ror[0]);
        ::alarm(tidsgrans);
        const std::string svar = f();
        const bool skrivet = ::write(ror[1], svar.data(), svar.size()) == static_cast<ssize_t>(svar.size());
        ::_exit(skrivet ? 0 : 4);
    }
    ::close(ror[1]);
    std::string svar;
    char buf[256];
    for (ssize_t n; (n = ::read(ror[0], buf, sizeof buf)) > 0;) svar.append(buf, static_cast<std::size_t>(n));
    ::close(ror[0]);
    int status = 0;
    ::waitpid(barn, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return svar;
}

}  // namespace

// Only a plain file is read: a pipe (which would block until some program
// writes to it) and a folder are refused at once with a message, and the
// project stays as it was.
TEST(Projektfil, OnlyPlainFilesAreRead) {
    TempMapp mapp;
    ASSERT_EQ(::mkfifo((mapp / "ror.skv").c_str(), 0600), 0);
    std::filesystem::create_directory(mapp / "mapp.skv");
    for (const char* namn : {"ror.skv", "mapp.skv"}) {
        SCOPED_TRACE(namn);
        const auto svar = UtanAttHanga([&] {
            ProjektRec p = nytt();
            const std::string fore = bytes(p);
            const LasResultat r = LasProjekt(mapp / namn, p);
            return std::to_string(static_cast<int>(r.status)) + (bytes(p) == fore ? "=" : "!") + r.meddelande;
        });
        ASSERT_TRUE(svar.has_value()) << "the read blocked";
        EXPECT_EQ(*svar, std::to_string(static_cast<int>(LasResultat::Status::IoFel)) + "=" +
                             (mapp / namn).string() + " är ingen vanlig fil");
        // Nor is a fingerprint taken of it.
        const auto avtryck = UtanAttHanga([&] { return LasAvtryck(mapp / namn) ? "ja" : "nej"; });
        EXPECT_EQ(avtryck, std::optional<std::string>("nej"));
    }
}

// The system's errors are told in Swedish.
TEST(Projektfil, SystemErrorsInSwedish) {
    TempMapp mapp;
    ProjektRec p = nytt();
    EXPECT_EQ(LasProjekt(mapp / "saknas.skv", p).meddelande,
              "Kan inte öppna filen " + (mapp / "saknas.skv").string() + ": filen finns inte");
    const SkrivResultat r = SkrivProjekt(mapp / "saknas" / "p.skv", p);
    EXPECT_EQ(r.meddelande, "Kan inte skapa filen " + (mapp / "saknas" / "p.skv").string() + ": filen finns inte");
}

// A name of the longest length a folder allows is saved and read: the
// temporary file beside it has a short name of its own.
TEST(Projektfil, LongestLegalNameIsSaved) {
    TempMapp mapp;
    const ProjektRec p = vardagsProjekt();
    for (const std::size_t langd : {247u, 248u, 255u}) {
        SCOPED_TRACE(langd);
        const std::string namn = std::string(langd - 4, 'n') + ".skv";
        const SkrivResultat r = SkrivProjekt(mapp / namn, p);
        ASSERT_TRUE(r.ok) << r.meddelande;
        ProjektRec last = nytt();
        ASSERT_EQ(LasProjekt(mapp / namn, last).status, LasResultat::Status::Ok);
        EXPECT_EQ(LasFil(mapp / namn), bytes(p));
        // Saved over again: the earlier file is replaced, nothing left beside it.
        ASSERT_TRUE(SkrivProjekt(mapp / namn, p).ok);
        std::filesystem::remove(mapp / namn);
        EXPECT_TRUE(namnI(mapp.sokvag()).empty());
    }
    // One byte more than the folder allows is refused with the reason.
    const SkrivResultat r = SkrivProjekt(mapp / (std::string(252, 'n') + ".skv"), p);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.meddelande.find("filnamnet är för långt"), std::string::npos) << r.meddelande;
}

// A file that may be written in a folder that may not: the save is refused
// naming the folder as the cause, and nothing changes.
TEST(Projektfil, ReadOnlyFolderIsNamedAsTheCause) {
    TempMapp mapp;
    const ProjektRec gammal = vardagsProjekt();
    ProjektRec ny = gammal;
    ny.AntalTag = 5;
    SkrivFil(mapp / "p.skv", bytes(gammal));
    std::filesystem::permissions(mapp / "p.skv", std::filesystem::perms(0666));
    const auto svar = [&]() -> std::optional<SkrivResultat> {
        // The folder loses its write permission once it belongs to whoever saves.
        if (::geteuid() == 0) {
            const passwd* pw = ::getpwnam("nobody");
            if (!pw) return std::nullopt;
            if (::chown(mapp.sokvag().c_str(), pw->pw_uid, pw->pw_gid) != 0) return std::nullopt;
        }
        std::filesystem::permissions(mapp.sokvag(), std::filesystem::perms(0555));
        auto r = sparaSomVanligAnvandare(mapp, "p.skv", ny);
        std::filesystem::permissions(mapp.sokvag(), std::filesystem::perms(0755));
        return r;
    }();
    if (!svar) GTEST_SKIP() << "no ordinary user to save as";
    EXPECT_FALSE(svar->ok);
    EXPECT_EQ(svar->meddelande, "Kan inte spara filen " + (mapp / "p.skv").string() + ": mappen " +
                                    mapp.sokvag().string() + " är skrivskyddad");
    EXPECT_EQ(LasFil(mapp / "p.skv"), bytes(gammal));
    EXPECT_EQ(namnI(mapp.sokvag()), std::set<std::string>{"p.skv"});
}

// The fingerprint of a file follows what a read and a save saw, and tells a
// file another program wrote since, even at the same size and time.
TEST(Projektfil, FingerprintTellsAnotherProgramsSave) {
    TempMapp mapp;
    const ProjektRec p = vardagsProjekt();
    const SkrivResultat s = SkrivProjekt(mapp / "p.skv", p);
    ASSERT_TRUE(s.ok);
    EXPECT_EQ(LasAvtryck(mapp / "p.skv"), s.avtryck);
    ProjektRec last = nytt();
    const LasResultat l = LasProjekt(mapp / "p.skv", last);
    EXPECT_EQ(l.avtryck, s.avtryck);
    EXPECT_EQ(s.avtryck.storlek, sizeof(ProjektRec));

    const auto tid = std::filesystem::last_write_time(mapp / "p.skv");
    ProjektRec annat = p;
    annat.AntalTag = 3;
    SkrivFil(mapp / "p.skv", bytes(annat));
    EXPECT_NE(LasAvtryck(mapp / "p.skv"), s.avtryck);
    std::filesystem::last_write_time(mapp / "p.skv", tid);
    const auto samma = LasAvtryck(mapp / "p.skv");
    ASSERT_TRUE(samma.has_value());
    EXPECT_EQ(samma->storlek, s.avtryck.storlek);
    EXPECT_EQ(samma->andrad, s.avtryck.andrad);
    EXPECT_NE(samma->kontroll, s.avtryck.kontroll);
    EXPECT_FALSE(LasAvtryck(mapp / "saknas.skv").has_value());
}
