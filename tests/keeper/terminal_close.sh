#!/usr/bin/env bash
# The program started from an interactive bash on a terminal, in the
# foreground; the tag copied; the terminal closed. bash then sends the program
# SIGHUP, and the kernel sends it another when bash has gone: the tag must
# outlive both, in every one of RUNS runs (20 unless given). Each run's copy
# ends the keeper of the run before, so the tag can only come from this one.
#   terminal_close.sh PROGRAM [RUNS]
source "$(dirname "$0")/../lib/session.sh"
source "$(dirname "$0")/keeper_session.sh"

program=$1
runs=${2:-20}
KEEPER_PROGRAM_DIR=$(dirname "$program")
terminal=$(dirname "$0")/terminal.py
command -v python3 >/dev/null || e2e_fail "python3 is missing: ./setup.sh installs it"

keeper_serving_alone() {
    [ "$(keeper_pids "$KEEPER_PROGRAM_DIR" | wc -l)" -eq 1 ]
}

report_run() {
    echo "in run $run of $runs" >&2
}
E2E_ON_FAIL=report_run

program_gone() {
    ! e2e_is_running "$1"
}

e2e_start_display
mkfifo "$E2E_TMP/control"
e2e_private_dir "$E2E_TMP/runtime"
helpers=("${E2E_HELPER_PIDS[@]}")
started=$(date +%s%N)
for ((run = 1; run <= runs; run++)); do
    python3 "$terminal" env "${E2E_CLEAN_ENV[@]}" \
        QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$E2E_TMP/runtime" "$program" \
        <"$E2E_TMP/control" >"$E2E_TMP/program.log" 2>&1 &
    terminal_pid=$!
    E2E_HELPER_PIDS=("${helpers[@]}" "$terminal_pid")
    exec {control}>"$E2E_TMP/control"
    wid=$(e2e_wait_window "$MAIN_TITLE")
    pid=$(timeout 5 xdotool getwindowpid "$wid") || e2e_fail "the window names no process"
    e2e_keys "$wid" alt+c
    e2e_expect_clipboard "$DEFAULT_TAG"

    echo close >&"$control"
    exec {control}>&-
    wait "$terminal_pid" || e2e_fail "the terminal did not close cleanly"
    E2E_HELPER_PIDS=("${helpers[@]}")
    e2e_poll 3 program_gone "$pid" || e2e_fail "the program still runs 3 s after its terminal closed"
    e2e_expect_clipboard "$DEFAULT_TAG"
done
e2e_poll 2 keeper_serving_alone || e2e_fail "no single keeper is left: $(keeper_pids "$KEEPER_PROGRAM_DIR")"
echo "$runs runs in $((($(date +%s%N) - started) / 1000000)) ms"
