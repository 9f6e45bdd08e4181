#!/usr/bin/env bash
# Builds the Debian package build/skenbrus_VERSION_ARCH.deb with CPack's DEB
# generator from the build in build/ (the same install rules as
# `cmake --install`); the library dependencies come from dpkg-shlibdeps.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/beroenden.sh
installera_beroenden $SKENBRUS_PAKET_PAKET

cmake -S . -B build
cmake --build build -j"$(nproc)"
rm -f build/skenbrus_*.deb
(cd build && cpack -G DEB >/dev/null)
paket=$(ls build/skenbrus_*.deb)
echo "$paket"
