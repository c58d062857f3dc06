#!/usr/bin/env bash
# Prints Huewright's start-up time and peak memory against the floor program,
# on a private Xvfb and on the offscreen platform, and the floor with two labels
# of text against the floor.
#
#   bench/run_startup.sh [RUNS]     (default 20 runs of each program)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${BUILD_DIR:-$here/../build/default}
runs=${1:-20}

cmake --build "$build" --target huewright huewright_floor huewright_text_floor offscreen_startup \
    offscreen_floor startup_bench >/dev/null

displayfd=$(mktemp)
Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1280x1024x24 3>"$displayfd" 2>/dev/null &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; rm -f "$displayfd"' EXIT
for _ in $(seq 100); do [ -s "$displayfd" ] && break; sleep 0.05; done
export DISPLAY=":$(cat "$displayfd")" QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}

"$build/bench/startup_bench" "$runs" "$build/app/huewright" "$build/bench/huewright_floor" \
    "$build/bench/offscreen_startup" "$build/bench/offscreen_floor" \
    "$build/bench/huewright_text_floor"
