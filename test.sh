#!/usr/bin/env bash
# Installs what is missing, builds and runs every test.
#   ./test.sh             normal build in build/
#   ./test.sh --sanitize  build with AddressSanitizer and UBSan in build-sanitize/
set -euo pipefail
cd "$(dirname "$0")"
. tools/beroenden.sh
installera_beroenden

katalog=build
flaggor=()
if [ "${1:-}" = "--sanitize" ]; then
    katalog=build-sanitize
    flaggor=(-DSKENBRUS_SANITIZE=ON -DSKENBRUS_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug)
fi

cmake -S . -B "$katalog" "${flaggor[@]}"
cmake --build "$katalog" -j"$(nproc)"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$katalog" --output-on-failure -j"$(nproc)"
