#!/usr/bin/env bash
# Pairs two builds of Huewright, typically one with a start-up step and one
# without it, on what a step is kept for: the instructions of an offscreen
# start up to the first paint (bench/offscreen_startup under callgrind, every
# thread), and the peak resident memory and time to the map of the real
# program on X11 (bench/startup_bench, runs alternating between the builds).
#
#   bench/pair_startup.sh [--display DISPLAY] WITH_BUILD WITHOUT_BUILD [RUNS]
#
# WITH_BUILD and WITHOUT_BUILD are build folders, such as build/default and
# a second folder configured from a tree where the step is taken out. RUNS
# (default 20) is the number of X11 and offscreen runs of each build;
# CALLGRIND_RUNS (default 5) the number of callgrind runs of each. The X11
# figures are taken on a private Xvfb unless a display is given, by --display
# or BENCH_DISPLAY (see bench/bench_display.sh).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
display=${BENCH_DISPLAY:-}
if [ "${1:-}" = --display ]; then
    display=${2:?--display needs a display, such as :0}
    shift 2
fi
if [ $# -lt 2 ]; then
    echo "usage: $0 [--display DISPLAY] WITH_BUILD WITHOUT_BUILD [RUNS]" >&2
    exit 2
fi
builds=("$1" "$2")
names=(with without)
runs=${3:-20}
callgrind_runs=${CALLGRIND_RUNS:-5}

for build in "${builds[@]}"; do
    cmake --build "$build" --target huewright offscreen_startup startup_bench >/dev/null
done

median() {
    sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# Instructions of one offscreen start, every thread, as callgrind counts them.
instructions() {
    QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind --callgrind-out-file=/dev/null "$1" 2>&1 |
        sed -n 's/^==[0-9]*== Collected : \([0-9]*\)$/\1/p'
}

counts=("$(mktemp)" "$(mktemp)")
for _ in $(seq "$callgrind_runs"); do
    for i in 0 1; do
        instructions "${builds[$i]}/bench/offscreen_startup" >>"${counts[$i]}"
    done
done
echo "== instructions to the first paint (offscreen, callgrind), $callgrind_runs runs each =="
for i in 0 1; do
    printf '  %-8s median %8.2f M   range %.2f..%.2f M\n' "${names[$i]}" \
        "$(median <"${counts[$i]}" | awk '{ print $1 / 1e6 }')" \
        "$(sort -n "${counts[$i]}" | head -1 | awk '{ print $1 / 1e6 }')" \
        "$(sort -n "${counts[$i]}" | tail -1 | awk '{ print $1 / 1e6 }')"
done
with=$(median <"${counts[0]}")
without=$(median <"${counts[1]}")
awk -v a="$with" -v b="$without" 'BEGIN { printf "  the step saves %.2f M instructions\n", (b - a) / 1e6 }'
rm -f "${counts[@]}"

# shellcheck source-path=SCRIPTDIR source=bench_display.sh
. "$here/bench_display.sh"
bench_use_display "$display"
export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
"${builds[0]}/bench/startup_bench" --names=with,without "$runs" \
    "${builds[0]}/app/huewright" "${builds[1]}/app/huewright" \
    "${builds[0]}/bench/offscreen_startup" "${builds[1]}/bench/offscreen_startup"
