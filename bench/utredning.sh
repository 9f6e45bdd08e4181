#!/usr/bin/env bash
# The study as whole processes: writes a study of 8 points (each the largest
# example with its receiver distances i/2 m longer), today's traffic and a
# forecast with longer and faster trains, at 4 floors (64 results) to a
# temporary folder, then times `skenbrus-cli berakna STUDIE.skvu` against
# `skenbrus-cli berakna examples/storsta.skv`, the median of several runs of
# each, and prints the ratio (the aim: at most 30).
#   bench/utredning.sh [SKENBRUS-CLI [VARV]]
# SKENBRUS-CLI defaults to build/skenbrus-cli, VARV (runs of each) to 9. Runs
# with an empty settings folder, so that both take the default settings.
set -euo pipefail
cd "$(dirname "$0")/.."
cli="$(realpath "${1:-build/skenbrus-cli}")"
varv="${2:-9}"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
export XDG_CONFIG_HOME="$tmp/konfig"
mkdir -p "$XDG_CONFIG_HOME"

"$cli" visa examples/storsta.skv --json >"$tmp/storsta.json"

python3 - "$tmp/storsta.json" "$tmp/studie.skvu" <<'EOF'
import json, sys

projekt = json.load(open(sys.argv[1], encoding="utf-8"))
punkter = []
for i in range(8):
    p = json.loads(json.dumps(projekt))
    d = 0.5 * i
    for s in range(p["AntalDelstrackor"]):
        if p["StrackForm"][s] == 0:
            p["VinkelrattAvstand"][s] += d
            avstand = p["VinkelrattAvstand"][s]
        else:
            p["AvstandStart"][s] += d
            p["AvstandSlut"][s] += d
            avstand = p["AvstandStart"][s]
        # The profile's receiver point stands at the receiver distance.
        if "MT" in p["BPTyp"][s]:
            p["BPAvst"][s][p["BPTyp"][s].index("MT")] = avstand
    punkter.append({"Namn": "Punkt %d" % (i + 1), "Hojder": [1.5, 4.5, 7.5, 10.5], "Projekt": p})
studie = {
    "Format": "skenbrus-utredning",
    "Version": 1,
    "Namn": "Största exemplet",
    "Scenarier": [
        {"Namn": "Nuläge"},
        {"Namn": "Prognos 2040",
         "Andringar": {"TagLangd": [25000, 15000, 2500, 10000, 20000, 12500], "Hastighet": [250, 200]}},
    ],
    "Punkter": punkter,
}
with open(sys.argv[2], "w", encoding="utf-8") as f:
    json.dump(studie, f, ensure_ascii=False, indent=2)
    f.write("\n")
EOF

python3 - "$cli" "$tmp/studie.skvu" examples/storsta.skv "$varv" <<'EOF'
import statistics, subprocess, sys, time

cli, studie, projekt, varv = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])

def kor(fil):
    start = time.perf_counter()
    r = subprocess.run([cli, "berakna", fil], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    tid = time.perf_counter() - start
    if r.returncode != 0:
        sys.exit("skenbrus-cli berakna %s: slutkod %d\n%s" % (fil, r.returncode, r.stderr.decode(errors="replace")))
    return tid

kor(projekt)
kor(studie)
ett, alla = [], []
# Alternately, so that a change in the machine's load falls on both.
for _ in range(varv):
    ett.append(kor(projekt))
    alla.append(kor(studie))
t1, t64 = statistics.median(ett), statistics.median(alla)
print("berakna storsta.skv:       %7.1f ms (median av %d)" % (1e3 * t1, varv))
print("berakna studie.skvu (64):  %7.1f ms (median av %d)" % (1e3 * t64, varv))
print("kvot:                      %7.1f (mål: högst 30)" % (t64 / t1))
EOF
