// Runs a program as a separate process for the tool's tests: its exit code
// and what it wrote to stdout and stderr.
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "support/TempMapp.h"

namespace skenbrus::test {

struct Korning {
    int kod = -1;
    std::string ut;
    std::string fel;
};

inline std::ostream& operator<<(std::ostream& os, const Korning& k) {
    return os << "exit " << k.kod << "\n--- stdout ---\n" << k.ut << "\n--- stderr ---\n" << k.fel;
}

// Runs alla (the program, found on PATH unless a path, and its arguments) in
// katalog with the settings under konfig and the C locale; stdout and stderr
// are captured in files under fanga. With a tidsgrans, a program still
// running after that many seconds is stopped (its exit code stays -1), so
// that one that blocks fails its test instead of hanging it. miljo sets
// variables after the locale (an empty value removes the variable).
inline Korning KorProgram(std::vector<std::string> alla, const std::filesystem::path& katalog,
                          const std::filesystem::path& konfig, const std::filesystem::path& fanga,
                          unsigned tidsgrans = 0,
                          const std::vector<std::pair<std::string, std::string>>& miljo = {}) {
    static int nummer = 0;
    const std::filesystem::path utFil = fanga / ("ut" + std::to_string(nummer) + ".txt");
    const std::filesystem::path felFil = fanga / ("fel" + std::to_string(nummer) + ".txt");
    ++nummer;
    std::vector<char*> argv;
    for (auto& a : alla) argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int ut = ::open(utFil.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int fel = ::open(felFil.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (ut < 0 || fel < 0 || ::dup2(ut, 1) < 0 || ::dup2(fel, 2) < 0 || ::chdir(katalog.c_str()) != 0)
            ::_exit(127);
        ::setenv("XDG_CONFIG_HOME", konfig.c_str(), 1);
        ::setenv("LC_ALL", "C", 1);
        if (tidsgrans > 0) ::alarm(tidsgrans);  // kept across exec
        for (const auto& [namn, varde] : miljo) {
            if (varde.empty())
                ::unsetenv(namn.c_str());
            else
                ::setenv(namn.c_str(), varde.c_str(), 1);
        }
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    Korning k;
    int status = 0;
    if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) k.kod = WEXITSTATUS(status);
    k.ut = LasFil(utFil);
    k.fel = LasFil(felFil);
    return k;
}

inline bool Innehaller(const std::string& text, const std::string& del) {
    return text.find(del) != std::string::npos;
}

}  // namespace skenbrus::test
