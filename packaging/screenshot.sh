#!/usr/bin/env bash
# Makes docs/screenshot.png, the picture of the main window that the README
# shows: runs Huewright on a private Xvfb display and captures just its window.
#
#   packaging/screenshot.sh [PROGRAM]    PROGRAM: build/default/app/huewright
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=$(realpath -m "${1:-$root/build/default/app/huewright}")

# ImageMagick makes the picture (setup.sh installs it for the tests too).
# shellcheck source=SCRIPTDIR/../setup.sh
source "$root/setup.sh"
install_missing imagemagick xvfb xdotool xclip

[ -x "$program" ] || {
    echo "no program at $program: build it first (./setup.sh)" >&2
    exit 1
}

# The captions' version, from the build's generated header.
HUEWRIGHT_CAPTION_VERSION=$(sed -n 's/^#define HUEWRIGHT_CAPTION_VERSION "\(.*\)"$/\1/p' \
    "$(dirname "$(dirname "$program")")/generated/version/version.h")
export HUEWRIGHT_CAPTION_VERSION
# shellcheck source=SCRIPTDIR/../tests/lib/session.sh
source "$root/tests/lib/session.sh"

e2e_start_huewright "$program"

# The window has been painted once two captures a moment apart agree. With no
# window manager nothing gives the window the keyboard, so no text cursor
# blinks and the picture is the same on every run.
capture() {
    import -window "$MAIN_WID" "$E2E_TMP/$1.png"
}
settled() {
    capture later
    if cmp -s "$E2E_TMP/earlier.png" "$E2E_TMP/later.png"; then
        return 0
    fi
    mv "$E2E_TMP/later.png" "$E2E_TMP/earlier.png"
    return 1
}
capture earlier
sleep 0.2
e2e_poll 10 settled || e2e_fail "the window did not settle within 10 s"

# No time stamps or other metadata, so that the file changes only when the
# window does.
mkdir -p "$root/docs"
convert "$E2E_TMP/later.png" -strip -define png:exclude-chunks=date,time \
    "png:$root/docs/screenshot.png"
echo "wrote $root/docs/screenshot.png ($(identify -format '%w x %h' "$root/docs/screenshot.png"))"
