#!/usr/bin/env bash
# The screen-height scan as whole processes: `skenbrus-cli skarm` over 61
# crest heights (0 to 6 m in steps of 0,1 m) at 4 floors (1,5 to 10,5 m), 244
# calculations, against `skenbrus-cli berakna` of the same project, the
# median of several runs of each, and the ratio (the aim: at most 15).
#   bench/skarm.sh [SKENBRUS-CLI [VARV]]
# SKENBRUS-CLI defaults to build/skenbrus-cli, VARV (runs of each) to 9. Runs
# with an empty settings folder, so that both take the default settings.
#
# Two scans of the largest example (see bench/SkarmBench.cpp):
# - narspar: the screen a consultant would build for this facade, along
#   track 1 5 m from the receiver (segments 1 and 2, which give the facade
#   most of its level); the example has none there, so both segments get an
#   absorbing screen 2,5 m from the track centre, written to a temporary copy;
# - befintliga: the example's own screens on track 2 (segments 3 and 4),
#   which are also the dearest part of its calculation.
set -euo pipefail
cd "$(dirname "$0")/.."
cli="$(realpath "${1:-build/skenbrus-cli}")"
varv="${2:-9}"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
export XDG_CONFIG_HOME="$tmp/konfig"
mkdir -p "$XDG_CONFIG_HOME"

"$cli" visa examples/storsta.skv --json >"$tmp/storsta.json"
python3 - "$tmp/storsta.json" "$tmp/narspar.json" <<'PY'
import json, sys

p = json.load(open(sys.argv[1], encoding="utf-8"))
for s in (0, 1):
    p["SkarmTyp"][s] = 1
    p["SkarmAvst"][s] = 2.5
    p["SkarmKronHojd"][s] = 2.0
with open(sys.argv[2], "w", encoding="utf-8") as f:
    json.dump(p, f, ensure_ascii=False)
PY
"$cli" skapa "$tmp/narspar.json" "$tmp/narspar.skv"

python3 - "$cli" "$varv" "$tmp/narspar.skv" examples/storsta.skv <<'PY'
import statistics, subprocess, sys, time

cli, varv, narspar, storsta = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4]
skanning = ["--mal-ekv", "60", "--fran", "0", "--till", "6", "--steg", "0.1", "--hojder", "1.5,4.5,7.5,10.5"]

def kor(arg):
    start = time.perf_counter()
    r = subprocess.run([cli] + arg, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    tid = time.perf_counter() - start
    if r.returncode != 0:
        sys.exit("skenbrus-cli %s: slutkod %d\n%s" % (" ".join(arg), r.returncode, r.stderr.decode(errors="replace")))
    return tid

for namn, fil, skarmar in (("narspar", narspar, "1,2"), ("befintliga", storsta, "3,4")):
    berakna = ["berakna", fil]
    skarm = ["skarm", fil, "--skarmar", skarmar] + skanning
    kor(berakna)
    kor(skarm)
    ett, alla = [], []
    # Alternately, so that a change in the machine's load falls on both.
    for _ in range(varv):
        ett.append(kor(berakna))
        alla.append(kor(skarm))
    t1, t244 = statistics.median(ett), statistics.median(alla)
    print("%s (delsträcka %s):" % (namn, skarmar))
    print("  berakna:           %8.1f ms (median av %d)" % (1e3 * t1, varv))
    print("  skarm (244):       %8.1f ms (median av %d)" % (1e3 * t244, varv))
    print("  kvot:              %8.1f (mål: högst 15)" % (t244 / t1))
PY
