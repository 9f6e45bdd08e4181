#!/usr/bin/env bash
# Installs what is missing, builds and starts the program. Until the desktop
# window exists this shows and calculates a bundled example project with the
# command-line tool.
set -euo pipefail
cd "$(dirname "$0")"
. tools/beroenden.sh
installera_beroenden

cmake -S . -B build
cmake --build build -j"$(nproc)"
fil="${1:-examples/dubbelspar.skv}"
./build/skenbrus-cli visa "$fil"
echo
./build/skenbrus-cli berakna "$fil"
