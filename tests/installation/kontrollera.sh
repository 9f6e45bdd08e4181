#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks the tree: every file in
# its place, the desktop entry, AppStream metadata and MIME type valid, the
# programs answering --version without a display, the tool calculating an
# installed example, and the project and study types known by their names.
#   tests/installation/kontrollera.sh BYGGMAPP APP-ID
set -euo pipefail
bygg="$1"
id="$2"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
fel=0
brist() { echo "FEL: $*" >&2; fel=1; }

cmake --install "$bygg" --prefix "$prefix" >/dev/null

forvantade=(
    bin/skenbrus
    bin/skenbrus-cli
    bin/skenbrus-rapport
    "share/applications/$id.desktop"
    "share/metainfo/$id.metainfo.xml"
    share/mime/packages/skenbrus.xml
    share/icons/hicolor/scalable/apps/skenbrus.svg
    share/man/man1/skenbrus.1.gz
    share/man/man1/skenbrus-cli.1.gz
    share/doc/skenbrus/LICENSE
    share/doc/skenbrus/README.md
    share/doc/skenbrus/examples/enkel.skv
    share/doc/skenbrus/examples/dubbelspar.skv
    share/doc/skenbrus/examples/storsta.skv
    share/doc/skenbrus/examples/enkel.json
    share/doc/skenbrus/examples/dubbelspar.json
    share/doc/skenbrus/examples/storsta.json
)
for storlek in 16 22 24 32 48 64 128 256; do
    forvantade+=("share/icons/hicolor/${storlek}x${storlek}/apps/skenbrus.png")
done
for fil in "${forvantade[@]}"; do
    [ -s "$prefix/$fil" ] || brist "$fil saknas"
done
# Nothing else: no tests, benchmarks or build tools in the installed tree.
antal=$(find "$prefix" -type f | wc -l)
[ "$antal" -eq ${#forvantade[@]} ] || { brist "$antal filer installerade:"; find "$prefix" -type f >&2; }
for program in skenbrus skenbrus-cli skenbrus-rapport; do
    [ -x "$prefix/bin/$program" ] || brist "bin/$program är inte körbar"
done

# The PNG icons have the size their folder names.
for storlek in 16 48 256; do
    fil="$prefix/share/icons/hicolor/${storlek}x${storlek}/apps/skenbrus.png"
    matt=$(od -An -tu1 -j16 -N8 "$fil" | awk '{print $3*256+$4 "x" $7*256+$8}')
    [ "$matt" = "${storlek}x${storlek}" ] || brist "$fil är $matt"
done

desktop-file-validate "$prefix/share/applications/$id.desktop" || brist "desktop-file-validate"
grep -qx 'Exec=skenbrus %f' "$prefix/share/applications/$id.desktop" || brist "Exec"
grep -qx 'MimeType=application/x-skenbrus-projekt;application/x-skenbrus-utredning;' \
    "$prefix/share/applications/$id.desktop" || brist "MimeType"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >/dev/null \
    || { appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >&2; brist "appstreamcli"; }
xmllint --noout "$prefix/share/mime/packages/skenbrus.xml" || brist "xmllint"
xmllint --noout "$prefix/share/icons/hicolor/scalable/apps/skenbrus.svg" || brist "xmllint (ikon)"
for sida in skenbrus skenbrus-cli; do
    gzip -t "$prefix/share/man/man1/$sida.1.gz" || brist "$sida.1.gz"
    zcat "$prefix/share/man/man1/$sida.1.gz" | grep -q '^\.SH BESKRIVNING' || brist "$sida.1 har ingen beskrivning"
done

# The versions, with no display and no platform asked for.
version=$(sed -n 's/.*VersionNummer = "\(.*\)";/\1/p' "$bygg/genererat/version/Version.h")
[ -n "$version" ] || brist "ingen version i Version.h"
utan_skarm=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)
ut=$("${utan_skarm[@]}" "$prefix/bin/skenbrus" --version) || brist "skenbrus --version: slutkod $?"
[ "$ut" = "skenbrus $version" ] || brist "skenbrus --version gav '$ut'"
ut=$("${utan_skarm[@]}" "$prefix/bin/skenbrus-cli" --version) || brist "skenbrus-cli --version: slutkod $?"
[ "$ut" = "skenbrus-cli $version" ] || brist "skenbrus-cli --version gav '$ut'"
"${utan_skarm[@]}" "$prefix/bin/skenbrus" --help | grep -q '^Användning: skenbrus' || brist "skenbrus --help"
kod=0
"${utan_skarm[@]}" "$prefix/bin/skenbrus" --okand >/dev/null 2>"$prefix/fel.txt" || kod=$?
[ "$kod" -eq 2 ] && grep -q 'okänd flagga: --okand' "$prefix/fel.txt" || brist "skenbrus --okand: slutkod $kod"
rm -f "$prefix/fel.txt"

# The installed tool calculates an installed example.
konfig="$(mktemp -d)"
ut=$(XDG_CONFIG_HOME="$konfig" "${utan_skarm[@]}" "$prefix/bin/skenbrus-cli" berakna \
      "$prefix/share/doc/skenbrus/examples/enkel.skv") || brist "skenbrus-cli berakna: slutkod $?"
[ -n "$ut" ] || brist "skenbrus-cli berakna skrev inget"
# The report: the tool hands over to skenbrus-rapport installed beside it.
XDG_CONFIG_HOME="$konfig" "${utan_skarm[@]}" "$prefix/bin/skenbrus-cli" rapport \
    "$prefix/share/doc/skenbrus/examples/enkel.skv" "$konfig/enkel.pdf" || brist "skenbrus-cli rapport: slutkod $?"
[ "$(head -c 5 "$konfig/enkel.pdf" 2>/dev/null)" = "%PDF-" ] || brist "skenbrus-cli rapport skrev ingen PDF"
rm -rf "$konfig"

# The project and study types, by name, from the installed MIME package.
if command -v update-mime-database >/dev/null && command -v mimetype >/dev/null; then
    update-mime-database "$prefix/share/mime" >/dev/null 2>&1 || brist "update-mime-database"
    filtyp() { XDG_DATA_HOME="$prefix/share" XDG_DATA_DIRS="$prefix/share:/usr/share" mimetype --brief "$1"; }
    typ=$(filtyp "$prefix/share/doc/skenbrus/examples/enkel.skv")
    [ "$typ" = "application/x-skenbrus-projekt" ] || brist "filtypen för enkel.skv är '$typ'"
    utredning="$(mktemp -d)"
    printf '{\n  "Format": "skenbrus-utredning",\n  "Version": 1,\n  "Punkter": []\n}\n' >"$utredning/kv.skvu"
    typ=$(filtyp "$utredning/kv.skvu")
    [ "$typ" = "application/x-skenbrus-utredning" ] || brist "filtypen för kv.skvu är '$typ'"
    rm -rf "$utredning"
fi

[ "$fel" -eq 0 ] && echo "Installationen i $prefix är hel."
exit "$fel"
