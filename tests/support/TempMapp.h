// A temporary folder for one test, removed afterwards.
#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace skenbrus::test {

// Gives a test its own empty folder under the system's temporary path for as long as the object
// lives. The process id keeps parallel test processes apart and the atomic counter keeps objects
// within one process apart. The functions below read and write files as raw bytes.
class TempMapp {
public:
    TempMapp() {
        static std::atomic<int> nummer{0};
        sokvag_ = std::filesystem::temp_directory_path() /
                  ("skenbrus-test-" + std::to_string(::getpid()) + "-" + std::to_string(nummer++));
        // A folder left by an earlier process with the same id would otherwise bring old files
        // into the test.
        std::filesystem::remove_all(sokvag_);
        std::filesystem::create_directories(sokvag_);
    }
    ~TempMapp() {
        std::error_code ec;
        // A test may have taken away write access to the folder, which would stop the removal. The
        // error_code overloads keep file system errors from throwing out of the destructor.
        std::filesystem::permissions(sokvag_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(sokvag_, ec);
    }
    const std::filesystem::path& sokvag() const { return sokvag_; }
    std::filesystem::path operator/(const std::string& namn) const { return sokvag_ / namn; }

private:
    std::filesystem::path sokvag_;
};

// A file that can't be opened gives an empty string, just like an empty file.
inline std::string LasFil(const std::filesystem::path& fil) {
    std::ifstream in(fil, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Lines joined as a trace file holds them, each ended by CR LF.
inline std::string CrLfRader(const std::vector<std::string>& rader) {
    std::string s;
    for (const auto& r : rader) s += r + "\r\n";
    return s;
}

inline void SkrivFil(const std::filesystem::path& fil, const std::string& data) {
    std::ofstream ut(fil, std::ios::binary);
    ut.write(data.data(), static_cast<std::streamsize>(data.size()));
}

}  // namespace skenbrus::test
