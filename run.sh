#!/usr/bin/env bash
# Installs what is missing, builds and starts the program, with the project
# file given as argument (if any). Without a display the command-line tool
# shows and calculates the project instead.
set -euo pipefail
cd "$(dirname "$0")"
. tools/beroenden.sh
installera_beroenden

cmake -S . -B build
# Only the program and the tool: the tests are built by ./test.sh.
cmake --build build -j"$(nproc)" --target skenbrus skenbrus-cli
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ] || [ -n "${QT_QPA_PLATFORM:-}" ]; then
    exec ./build/skenbrus "$@"
fi
fil="${1:-examples/dubbelspar.skv}"
echo "Ingen bildskärm (DISPLAY saknas): visar och beräknar $fil med kommandoradsverktyget i stället."
./build/skenbrus-cli visa "$fil"
echo
./build/skenbrus-cli berakna "$fil"
