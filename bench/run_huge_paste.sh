#!/usr/bin/env bash
# Runs huge_paste_bench on a private Xvfb, where xclip offers the digits as
# another program would.
#   BUILD_DIR=build/default bench/run_huge_paste.sh [MEGABYTES]
set -euo pipefail
build=${BUILD_DIR:-build/default}
tmp=$(mktemp -d "${TMPDIR:-/tmp}/huewright-paste.XXXXXX")
Xvfb -displayfd 3 -noreset -nolisten tcp 3>"$tmp/display" >"$tmp/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -rf "$tmp"' EXIT
for ((i = 0; i < 200; i++)); do
    grep -q '^[0-9][0-9]*$' "$tmp/display" 2>/dev/null && break
    sleep 0.05
done
mkdir -m 700 "$tmp/runtime"
DISPLAY=":$(cat "$tmp/display")" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$tmp/runtime" \
    "$build/bench/huge_paste_bench" "$@"
