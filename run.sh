#!/usr/bin/env bash
# Installs what is missing, builds and starts the program. Until the desktop
# window exists this runs the command-line tool on a bundled example project.
set -euo pipefail
cd "$(dirname "$0")"
. tools/beroenden.sh
installera_beroenden

cmake -S . -B build
cmake --build build -j"$(nproc)"
fil="${1:-examples/dubbelspar.skv}"
./build/skenbrus-cli visa "$fil"
echo
./build/skenbrus-cli emission "$fil"
