# Installs the Debian packages the build needs, when they are missing.
# Sourced by run.sh and test.sh.

SKENBRUS_PAKET="cmake make g++ pkg-config qt6-base-dev qt6-svg-dev libgl-dev libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev fonts-liberation poppler-utils"
# The installation test: validators of the desktop entry, the AppStream
# metadata and the MIME type, and the MIME database it is looked up in.
SKENBRUS_PAKET="$SKENBRUS_PAKET desktop-file-utils appstream libxml2-utils shared-mime-info libfile-mimeinfo-perl"
# The Debian package (tools/paket.sh) and its check in CI: dpkg-shlibdeps, xdg-mime.
SKENBRUS_PAKET_PAKET="dpkg-dev xdg-utils"
# Qt's own Swedish (qt6-translations-l10n) and the Linguist tools that compile the
# program's catalogue of the rest (qt6-tools-dev, qt6-l10n-tools).
SKENBRUS_PAKET="$SKENBRUS_PAKET qt6-translations-l10n qt6-tools-dev qt6-l10n-tools"
# The fuzz target (./test.sh --fuzz): clang with its libFuzzer and sanitizer runtimes.
SKENBRUS_FUZZ_PAKET="clang libclang-rt-dev"

installera_beroenden() {
    local saknas=()
    for paket in $SKENBRUS_PAKET "$@"; do
        dpkg-query -W -f='${Status}' "$paket" 2>/dev/null | grep -q "install ok installed" \
            || saknas+=("$paket")
    done
    [ ${#saknas[@]} -eq 0 ] && return 0

    echo "Installerar saknade paket: ${saknas[*]}"
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1; then
            echo "(kör apt-get via sudo, eftersom du inte är root)"
            sudo="sudo"
        else
            echo "Du är inte root och sudo saknas. Installera paketen som root:" >&2
            echo "  apt-get install -y ${saknas[*]}" >&2
            exit 1
        fi
    fi
    $sudo apt-get update -qq || true
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${saknas[@]}"
}
