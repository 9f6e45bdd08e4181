#include "core/Projektfil.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <ctime>
#include <fstream>

#include "core/Katalogstorlek.h"
#include "core/Systemfel.h"
#include "core/Vardekontroll.h"

namespace skenbrus {

namespace {

std::string filnamn(const std::filesystem::path& fil) { return fil.filename().string(); }

std::string systemfel(int fel) { return SystemFeltext(fel); }

// FNV-1a over the bytes.
std::uint64_t kontrollsumma(const char* data, std::size_t n) {
    std::uint64_t h = 14695981039346656037ULL;
    for (std::size_t i = 0; i < n; ++i) {
        h ^= static_cast<unsigned char>(data[i]);
        h *= 1099511628211ULL;
    }
    return h;
}

std::int64_t andrad(const struct stat& st) {
    return static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
}

// An open file descriptor, closed when it goes out of scope.
struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

// Opens fil for reading without ever blocking on a pipe or a device, and
// checks that it is a plain file. On failure returns the errno, or -1 for
// a file that is not plain.
int oppnaVanligFil(const std::filesystem::path& fil, Fd& f, struct stat& st) {
    f.fd = ::open(fil.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (f.fd < 0) return errno;
    if (::fstat(f.fd, &st) != 0) return errno;
    if (!S_ISREG(st.st_mode)) return -1;
    return 0;
}

// Reads up to n bytes; the count read, or -1 with errno set.
ssize_t lasUpptill(int fd, char* data, std::size_t n) {
    std::size_t last = 0;
    while (last < n) {
        const ssize_t r = ::read(fd, data + last, n - last);
        if (r < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        if (r == 0) break;
        last += static_cast<std::size_t>(r);
    }
    return static_cast<ssize_t>(last);
}

// A folder as a message names it: absolute, without a trailing separator.
std::string mappNamn(const std::filesystem::path& mapp) {
    std::error_code ec;
    std::filesystem::path m = std::filesystem::absolute(mapp, ec);
    if (ec) m = mapp;
    m = m.lexically_normal();
    if (!m.has_filename() && m.has_relative_path()) m = m.parent_path();
    return m.string();
}

// The file-creation mask, read without changing it (umask() can only be read
// by setting it, which would race with other threads creating files).
mode_t processensUmask() {
    std::ifstream status("/proc/self/status");
    std::string rad;
    while (std::getline(status, rad))
        if (rad.rfind("Umask:", 0) == 0) return static_cast<mode_t>(std::strtoul(rad.c_str() + 6, nullptr, 8));
    return 022;
}

}  // namespace

bool GiltigtProjekt(const ProjektRec& p) { return !ForstaStrukturfel(p); }

std::optional<FilAvtryck> LasAvtryck(const std::filesystem::path& fil) {
    Fd f;
    struct stat st {};
    if (oppnaVanligFil(fil, f, st) != 0) return std::nullopt;
    char data[sizeof(ProjektRec)];
    const ssize_t last = lasUpptill(f.fd, data, sizeof data);
    if (last < 0) return std::nullopt;
    return FilAvtryck{static_cast<std::uint64_t>(st.st_size), andrad(st),
                      kontrollsumma(data, static_cast<std::size_t>(last))};
}

void KopieraMottagarHojd(ProjektRec& p) {
    const float h = p.MottagarHojd[1];
    for (int s = 1; s <= 8; ++s) p.MottagarHojd[s] = h;
}

LasResultat LasProjekt(const std::filesystem::path& fil, ProjektRec& projekt) {
    LasResultat res;
    auto avsluta = [&]() -> LasResultat {
        KopieraMottagarHojd(projekt);
        res.mottagarHojd = projekt.MottagarHojd[1];
        res.fasadIkryssad = false;
        res.innenivaIkryssad = false;
        return res;
    };

    Fd f;
    struct stat st {};
    if (const int e = oppnaVanligFil(fil, f, st); e != 0) {
        res.status = LasResultat::Status::IoFel;
        res.meddelande = e < 0 ? fil.string() + " är ingen vanlig fil"
                               : "Kan inte öppna filen " + fil.string() + ": " + systemfel(e);
        return avsluta();
    }
    ProjektRec buffert;
    const ssize_t last = lasUpptill(f.fd, reinterpret_cast<char*>(&buffert), sizeof buffert);
    if (last < 0) {
        res.status = LasResultat::Status::IoFel;
        res.meddelande = "Kan inte läsa filen " + fil.string() + ": " + systemfel(errno);
        return avsluta();
    }
    const bool kort = last != static_cast<ssize_t>(sizeof buffert);
    // A short file, or one whose counts, indexes, text lengths or numbers
    // cannot belong to a project, is not a project file. Such a record must
    // never reach the rest of the program: every later step indexes with it.
    if (kort || !GiltigtProjekt(buffert)) {
        res.status = LasResultat::Status::Ogiltig;
        res.meddelande = filnamn(fil) + " är ingen giltig skenbrusfil!";
        return avsluta();
    }

    projekt = buffert;
    ProjektRec& p = projekt;
    res.avtryck = {static_cast<std::uint64_t>(st.st_size), andrad(st),
                   kontrollsumma(reinterpret_cast<const char*>(&buffert), sizeof buffert)};

    // Facade correction only with a usable distance; indoor level as stored.
    bool fasad = false;
    if (p.FasadKorrektion == 1) {
        if (p.FasadAvstand >= 0.5f && p.FasadAvstand <= 20.0f)
            fasad = true;
        else
            p.FasadKorrektion = 0;
    }
    const bool inneniva = p.InnenivaVald == 1;

    // A train type outside its country's table becomes the first type.
    for (int t = 1; t <= p.AntalTag; ++t)
        if (p.TagTyp[t] < 0 || p.TagTyp[t] >= AntalTagTyper(p.Nationalitet[t])) p.TagTyp[t] = 0;

    // Older files keep the ground levels in the point kinds; screen points
    // become ordinary breakpoints.
    for (int s = 1; s <= 8; ++s)
        for (int q = 1; q <= 33; ++q) {
            const auto& typ = p.BPTyp[s][q];
            if (typ.lika("SM") && p.SparHojd[s] == 0)
                p.SparHojd[s] = p.BPHojd[s][q];
            else if (typ.lika("SK") && p.SkarmMarkHojd[s] == 0)
                p.SkarmMarkHojd[s] = p.BPHojd[s][q];
            else if (typ.lika("MT") && p.MottagarMarkHojd[s] == 0)
                p.MottagarMarkHojd[s] = p.BPHojd[s][q];
        }
    for (int s = 1; s <= 8; ++s)
        for (int q = 1; q <= 33; ++q)
            if (p.BPTyp[s][q].lika("SK")) p.BPTyp[s][q].satt("BP");

    avsluta();
    res.fasadIkryssad = fasad;
    res.innenivaIkryssad = inneniva;
    return res;
}

SkrivResultat SkrivProjekt(const std::filesystem::path& fil, const ProjektRec& projekt) {
    return SkrivFil(fil, reinterpret_cast<const char*>(&projekt), sizeof projekt);
}

SkrivResultat SkrivFil(const std::filesystem::path& malfil, const char* innehall, std::size_t storlek) {
    SkrivResultat res;
    auto fel = [&](const std::string& text) {
        res.ok = false;
        res.meddelande = text;
        return res;
    };
    // A link is followed to the file it names, which is replaced while the
    // link is kept. A link to nothing is refused: replacing it by a plain file
    // would silently cut the link, and creating its target could write far
    // from where the user looks.
    std::error_code ec;
    std::filesystem::path fil = malfil;
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(malfil, ec))) {
        fil = std::filesystem::canonical(malfil, ec);
        if (ec == std::errc::no_such_file_or_directory) {
            std::error_code ec2;
            const auto mal = std::filesystem::read_symlink(malfil, ec2);
            return fel("Kan inte spara filen " + malfil.string() +
                       ": det är en symbolisk länk till " + (ec2 ? std::string("?") : mal.string()) +
                       ", som inte finns");
        }
        if (ec) return fel("Kan inte spara filen " + malfil.string() + ": " + SystemFeltext(ec));
    }
    const auto status = std::filesystem::status(fil, ec);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        return fel("Kan inte skriva filen " + malfil.string() + ": det är ingen vanlig fil");

    // A file the user may not write is left alone, as an editor leaves it,
    // although the folder would let the rename below replace it. The
    // superuser may write every file, so for the superuser a file without
    // any write permission counts as read-only.
    struct stat st {};
    const bool fanns = ::stat(fil.c_str(), &st) == 0;
    if (fanns) {
        const bool skrivbar = ::geteuid() == 0
                                  ? (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0
                                  : ::faccessat(AT_FDCWD, fil.c_str(), W_OK, AT_EACCESS) == 0;
        if (!skrivbar) return fel("Kan inte skriva filen " + malfil.string() + ": filen är skrivskyddad");
    }

    // The temporary file has a short name of its own, so that a target name
    // of the longest length the folder allows still leaves room for it.
    const std::filesystem::path mapp = fil.has_parent_path() ? fil.parent_path() : ".";
    std::string mall = (mapp / ".skenbrus-XXXXXX").string();
    const int fd = ::mkstemp(mall.data());
    if (fd < 0) {
        const int e = errno;
        // The file itself may be writable, but a new one cannot be made
        // beside it: the folder is the cause.
        if (e == EACCES || e == EPERM || e == EROFS)
            return fel("Kan inte spara filen " + malfil.string() + ": mappen " + mappNamn(mapp) +
                       " är skrivskyddad");
        return fel("Kan inte skapa filen " + fil.string() + ": " + systemfel(e));
    }
    const std::string tillfallig = mall;
    auto stad = [&](int felkod, const char* vad) {
        ::close(fd);
        ::unlink(tillfallig.c_str());
        return fel(std::string(vad) + fil.string() + ": " + systemfel(felkod));
    };

    // Keep the owner (when allowed) and the permissions of an existing file;
    // a new one gets the usual ones.
    mode_t lage;
    if (fanns) {
        if (::fchown(fd, st.st_uid, st.st_gid) != 0) {
            // Only the superuser may give a file away; others keep their own.
        }
        lage = st.st_mode & 07777;
    } else {
        lage = 0666 & ~processensUmask();
    }
    if (::fchmod(fd, lage) != 0) return stad(errno, "Kan inte skapa filen ");

    const char* data = innehall;
    std::size_t kvar = storlek;
    while (kvar > 0) {
        const ssize_t n = ::write(fd, data, kvar);
        if (n < 0) {
            if (errno == EINTR) continue;
            return stad(errno, "Kan inte skriva filen ");
        }
        data += n;
        kvar -= static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) return stad(errno, "Kan inte skriva filen ");
    // The rename below keeps the modification time.
    struct stat skriven {};
    if (::fstat(fd, &skriven) != 0) return stad(errno, "Kan inte skriva filen ");
    res.avtryck = {static_cast<std::uint64_t>(skriven.st_size), andrad(skriven),
                   kontrollsumma(innehall, std::min(storlek, sizeof(ProjektRec)))};
    if (::close(fd) != 0) {
        const int e = errno;
        ::unlink(tillfallig.c_str());
        return fel("Kan inte stänga filen " + fil.string() + ": " + systemfel(e));
    }
    if (::rename(tillfallig.c_str(), fil.c_str()) != 0) {
        const int e = errno;
        ::unlink(tillfallig.c_str());
        return fel("Kan inte skriva filen " + fil.string() + ": " + systemfel(e));
    }
    return res;
}

namespace {

void sattText19(PText<19>& t, std::string_view s) { t.satt(s.substr(0, 19)); }

}  // namespace

void StartVarden(ProjektRec& p, std::string_view datumTid) {
    std::memset(&p, 0, sizeof p);
    p.Land = 1;
    sattText19(p.SenasteUppdatering, datumTid);
    p.AntalTag = 1;
    p.AntalDelstrackor = 1;
    p.Fonsteryta = 2.0f;
    p.Ljudabsorption = 10.0f;
    p.Rw = 29;
    p.Fasadisolering = -30.0f;
    for (int s = 1; s <= 8; ++s) {
        p.VinkelTill[s] = 180;
        p.Spar[s] = 1;
        p.Ordning[s] = 1;
        p.MarkKalla[s] = 1.0f;
        p.MarkMottagare[s] = 1.0f;
        p.MarkMellan[s] = 1.0f;
        p.BPAntal[s] = 2;
        p.MottagarHojd[s] = 2.0f;
        p.BPTyp[s][1].satt("SM");
        p.BPTyp[s][2].satt("MT");
    }
    for (int t = 1; t <= 6; ++t) {
        p.Nationalitet[t] = 1;
        for (int k = 1; k <= 8; ++k) p.SparKoppling[t][k] = 1;
    }
}

void NyttProjekt(ProjektRec& p, int nationalitet, std::string_view datumTid) {
    const ProjektRec gammal = p;
    StartVarden(p, datumTid);
    p.Land = gammal.Land;
    p.Ordning = gammal.Ordning;
    p.SkarmEffektEkvMin = gammal.SkarmEffektEkvMin;
    p.SkarmEffektEkvMax = gammal.SkarmEffektEkvMax;
    p.SkarmEffektMaxMin = gammal.SkarmEffektMaxMin;
    p.SkarmEffektMaxMax = gammal.SkarmEffektMaxMax;
    for (int t = 1; t <= 6; ++t) p.Nationalitet[t] = nationalitet;
}

std::string DatumTidNu() {
    const std::time_t nu = std::time(nullptr);
    std::tm lokal{};
    ::localtime_r(&nu, &lokal);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &lokal);
    return std::string(text).substr(0, 19);
}

}  // namespace skenbrus
