#!/usr/bin/env bash
# Installs what is missing, builds and runs every test.
#   ./test.sh             normal build in build/
#   ./test.sh --sanitize  build with AddressSanitizer and UBSan in build-sanitize/
#   ./test.sh --fuzz SEKUNDER
#                         build the fuzz target with clang in build-fuzz/ and run
#                         it for SEKUNDER seconds from the corpus in fuzz/korpus
set -euo pipefail
cd "$(dirname "$0")"
. tools/beroenden.sh
installera_beroenden

if [ "${1:-}" = "--fuzz" ]; then
    sekunder="${2:-60}"
    installera_beroenden $SKENBRUS_FUZZ_PAKET
    cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DSKENBRUS_FUZZ=ON -DSKENBRUS_UI=OFF \
        -DSKENBRUS_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cmake --build build-fuzz -j"$(nproc)" --target skenbrus_fuzz
    # New inputs go to build-fuzz/korpus; fuzz/korpus stays as checked in.
    # A crash or finding is written to build-fuzz/ and ends the run with an error.
    mkdir -p build-fuzz/korpus
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    build-fuzz/skenbrus_fuzz -max_total_time="$sekunder" -timeout=20 -rss_limit_mb=2048 \
        -max_len=4215 -print_final_stats=1 -artifact_prefix=build-fuzz/ \
        build-fuzz/korpus fuzz/korpus
    exit 0
fi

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
