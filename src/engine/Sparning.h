// Calculation trace files. Off by default; when off, nothing is created and
// the writers cost one test per call site.
#pragma once

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace skenbrus {

enum class SparFil {
    Ekvivalent, EkvLd, EkvLa, EkvLs, EkvLg,   // equivalent-level set
    Maximal, MaxD, MaxA, MaxG, MaxS,          // maximum-level set
};

// The four propagation-term files of whichever set is active.
enum class TermFil { Avstand, Luft, Skarm, Mark };

// A failed create or write of a trace file; ends the calculation.
class SparningsFel : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Sparning {
public:
    // katalog: folder of the files (the current directory in the program).
    // decimal: the user's decimal separator.
    Sparning(bool debugEkv, bool debugMax, char decimal = ',',
             std::filesystem::path katalog = ".");
    ~Sparning();
    Sparning(const Sparning&) = delete;
    Sparning& operator=(const Sparning&) = delete;

    bool DebugEkv() const { return debugEkv_; }
    bool DebugMax() const { return debugMax_; }
    // Set by the driver while the equivalent level of one segment runs.
    bool EkvPagar = false;

    // Creates (truncating) the five files of a set, or closes them. Opening a
    // set whose switch is off does nothing.
    void OppnaEkv();
    void StangEkv();
    void OppnaMax();
    void StangMax();

    // True when the equivalent-level set is open (the integration and driver lines).
    bool EkvOppen() const { return ekvOppen_; }
    bool MaxOppen() const { return maxOppen_; }
    // True when the propagation terms write now, and to which set.
    bool TermerTillEkv() const { return ekvOppen_ && EkvPagar; }
    bool TermerTillMax() const { return maxOppen_ && !EkvPagar; }
    bool TermerAktiva() const { return TermerTillEkv() || TermerTillMax(); }

    // Writes to one file: without and with CR LF. Writing to a closed file
    // does nothing. A failed write closes the file's set and throws SparningsFel.
    void Skriv(SparFil f, std::string_view text);
    void SkrivRad(SparFil f, std::string_view text = {});
    // The same to the term file of the active set.
    void Skriv(TermFil f, std::string_view text);
    void SkrivRad(TermFil f, std::string_view text = {});

    // Number formats of the trace lines, with this writer's decimal separator.
    std::string F(double x) const;   // 7 significant digits, two decimals
    std::string G(double x) const;   // general, up to 15 significant digits
    std::string G7(double x) const;  // general, up to 7 significant digits
    static std::string I(long long n);

    char Decimal() const { return decimal_; }

private:
    static constexpr int antal = 10;
    void stang(int forsta, int sista);  // closes and reports a failure
    void slapp(int forsta, int sista);  // closes quietly
    void oppna(int forsta, int sista);
    std::FILE* fil_[antal] = {};
    bool debugEkv_;
    bool debugMax_;
    bool ekvOppen_ = false;
    bool maxOppen_ = false;
    char decimal_;
    std::filesystem::path katalog_;
};

// Number formats without a writer (the driver's "Totalt: " line and tests).
std::string FormatF(double x, char decimal);
// Fixed notation rounded to siffror significant digits and decimaler decimals.
std::string FormatFast(double x, int siffror, int decimaler, char decimal);
std::string FormatG(double x, int siffror, char decimal);

}  // namespace skenbrus
