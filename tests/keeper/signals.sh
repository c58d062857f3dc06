#!/usr/bin/env bash
# SIGTERM, SIGINT (Ctrl+C in the terminal) and SIGHUP (the terminal closed)
# end the program as Quit does: the copied tag is handed to the keeper and
# can still be pasted, byte for byte; then the program ends by the signal,
# within a second, and its shell sees status 128 + the signal's number.
#   signals.sh PROGRAM
source "$(dirname "$0")/../e2e/xvfb_session.sh"
source "$(dirname "$0")/keeper_session.sh"

program=$1
KEEPER_PROGRAM_DIR=$(dirname "$program")

keeper_serving() {
    local pids
    pids=$(keeper_pids "$KEEPER_PROGRAM_DIR")
    [ -n "$pids" ] && [ "$(wc -l <<<"$pids")" -eq 1 ]
}

e2e_start_display

for signal in TERM INT HUP; do
    rm -rf "$E2E_TMP/runtime"
    e2e_offer_clipboard "before $signal"
    e2e_start_program "$program"
    MAIN_WID=$(e2e_wait_window "$MAIN_TITLE")
    e2e_measure "$MAIN_WID" "${MAIN_CLIENT[@]}"
    e2e_click "$MAIN_WID" "${CMD_COPY[@]}"
    e2e_expect_clipboard "$DEFAULT_TAG"

    kill "-$signal" "$E2E_PROGRAM_PID"
    e2e_wait_program_exit 1
    expected=$((128 + $(kill -l "$signal")))
    ((E2E_EXIT_STATUS == expected)) ||
        e2e_fail "after SIG$signal the program exited with status $E2E_EXIT_STATUS, not $expected"
    e2e_expect_clipboard "$DEFAULT_TAG"
    e2e_poll 2 keeper_serving || e2e_fail "after SIG$signal no single keeper serves the tag: $(keeper_pids "$KEEPER_PROGRAM_DIR")"
    # The next window opens where this one was: a pointer already on Copy
    # Code would never move there, and xdotool's --sync would wait for it.
    timeout 5 xdotool mousemove 0 0
done
