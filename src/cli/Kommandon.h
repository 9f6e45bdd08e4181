// The subcommands of skenbrus-cli. Each returns the exit code: 0 done, 1 an
// input that cannot be used (message on err), 2 wrong usage.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace skenbrus::cli {

using Argument = std::vector<std::string>;

int Visa(const Argument& arg, std::ostream& ut, std::ostream& err);
int Skapa(const Argument& arg, std::ostream& ut, std::ostream& err);
// "utredning ny": a study of project files.
int UtredningsKommando(const Argument& arg, std::ostream& ut, std::ostream& err);
int Emission(const Argument& arg, std::ostream& ut, std::ostream& err);
int Berakna(const Argument& arg, std::ostream& ut, std::ostream& err);
// "bedom": the levels judged against guideline values.
int BedomKommando(const Argument& arg, std::ostream& ut, std::ostream& err);
int Export(const Argument& arg, std::ostream& ut, std::ostream& err);
// "export": of a study the summary table; otherwise Export.
int ExportMedUtredning(const Argument& arg, std::ostream& ut, std::ostream& err);
int Rapport(const Argument& arg, std::ostream& ut, std::ostream& err);
// "skarm": the screen height that meets the targets.
int Skarm(const Argument& arg, std::ostream& ut, std::ostream& err);

}  // namespace skenbrus::cli
