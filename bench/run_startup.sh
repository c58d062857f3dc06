#!/usr/bin/env bash
# Prints Huewright's start-up time and peak memory against the floor program,
# on X11 and on the offscreen platform, and the floor with two labels of text
# against the floor.
#
#   bench/run_startup.sh [--display DISPLAY] [RUNS]     (default 20 runs of each program)
#
# BUILD_DIR names the build (default build/default). The X11 figures are taken
# on a private Xvfb unless a display is given, by --display or BENCH_DISPLAY
# (see bench/bench_display.sh). The colour windows of other programs that are
# installed are measured beside Huewright and the text floor, in turns:
# yad's (./setup.sh test installs yad), zenity's, gpick and kcolorchooser.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${BUILD_DIR:-$here/../build/default}
display=${BENCH_DISPLAY:-}
if [ "${1:-}" = --display ]; then
    display=${2:?--display needs a display, such as :0}
    shift 2
fi
runs=${1:-20}

cmake --build "$build" --target huewright huewright_floor huewright_text_floor offscreen_startup \
    offscreen_floor startup_bench >/dev/null

# shellcheck source-path=SCRIPTDIR source=bench_display.sh
. "$here/bench_display.sh"
bench_use_display "$display"
export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}

peers=()
for peer in "yad --color" "zenity --color-selection" gpick kcolorchooser; do
    if command -v "${peer%% *}" >/dev/null; then
        peers+=("--peer=$peer")
    fi
done

"$build/bench/startup_bench" "${peers[@]}" "$runs" "$build/app/huewright" "$build/bench/huewright_floor" \
    "$build/bench/offscreen_startup" "$build/bench/offscreen_floor" \
    "$build/bench/huewright_text_floor"
