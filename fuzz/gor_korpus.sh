#!/usr/bin/env bash
# Makes the seed corpus in fuzz/korpus: the bundled example projects, the
# projects made from their JSON and from fuzz/korpus-json/*.json, and a few
# variants with the run-choosing bytes after the record (see LasOchBerakna.cpp).
#   fuzz/gor_korpus.sh [path of skenbrus-cli]
set -euo pipefail
cd "$(dirname "$0")/.."
cli="${1:-build/skenbrus-cli}"
ut=fuzz/korpus
mkdir -p "$ut"
for f in examples/*.skv; do cp "$f" "$ut/$(basename "$f")"; done
for f in examples/*.json fuzz/korpus-json/*.json; do
    namn="$(basename "$f" .json)"
    "$cli" skapa "$f" "$ut/$namn-json.skv"
done
# Facade and indoor options flipped, and segment steps of 2, 7 and 1000 m.
for f in "$ut"/dubbelspar.skv "$ut"/skarm-tvarsektion-json.skv; do
    namn="$(basename "$f" .skv)"
    { cat "$f"; printf '\003\001\000'; } >"$ut/$namn-val3-steg2.skv"
    { cat "$f"; printf '\001\006\000'; } >"$ut/$namn-val1-steg7.skv"
done
{ cat "$ut/storsta.skv"; printf '\000\347\003'; } >"$ut/storsta-steg1000.skv"
