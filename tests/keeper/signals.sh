#!/usr/bin/env bash
# SIGTERM, SIGINT (Ctrl+C in the terminal) and SIGHUP (the terminal closed)
# end the program as Quit does: the copied tag is handed to the keeper and
# can still be pasted, byte for byte; then the program ends by the signal,
# within a second, and its shell sees status 128 + the signal's number. Only
# the first signal counts: more of them, of any kind, in a row or in a storm
# through the hand-over, change nothing. The keeper is in neither the
# program's session nor its process group: signals to that group after the
# end (a terminal's, a shell's) leave the tag where it is. A launcher that
# blocks the signal does not keep the program from ending by it.
#   signals.sh PROGRAM
source "$(dirname "$0")/../lib/session.sh"
source "$(dirname "$0")/keeper_session.sh"

program=$1
KEEPER_PROGRAM_DIR=$(dirname "$program")

keeper_serving() {
    local pids
    pids=$(keeper_pids "$KEEPER_PROGRAM_DIR")
    [ -n "$pids" ] && [ "$(wc -l <<<"$pids")" -eq 1 ]
}

storm() {
    local pid=$1
    shift
    while e2e_is_running "$pid"; do
        for signal in "$@"; do
            kill "-$signal" "$pid" 2>/dev/null || return 0
        done
        sleep 0.01
    done
}

# True once SIGNAL sent to PID is no longer pending: the program has taken
# it. Standard signals pending together are delivered lowest number first,
# whatever order they were sent in, so the rest wait for the first to be
# taken for it to be the first the program sees.
signal_taken() {
    local pid=$1 bit pending
    bit=$((1 << ($(kill -l "$2") - 1)))
    pending=$(awk '$1 == "ShdPnd:" || $1 == "SigPnd:" { print $2 }' "/proc/$pid/status" 2>/dev/null) ||
        return 0
    for mask in $pending; do
        (((16#$mask & bit) == 0)) || return 1
    done
}

mixed=()
for ((i = 0; i < 100; i++)); do
    mixed+=("$(printf '%s\n' TERM INT HUP | sed -n "$((i % 3 + 1))p")")
done

e2e_start_display
# The controls are found by name, through AT-SPI.
a11y_start_buses

# SIGNALS... sent in a row, the first of which ends the program; "storm"
# among them goes on sending the ones after it until the program has ended;
# "blocked" first: the program's launcher blocks the first signal.
cases=(
    "blocked TERM"
    "blocked INT"
    "blocked HUP"
    "TERM"
    "INT"
    "HUP"
    "HUP HUP"
    "TERM HUP"
    "INT TERM HUP INT"
    "${mixed[*]}"
    "HUP storm TERM INT HUP"
)
for signals in "${cases[@]}"; do
    read -r -a list <<<"$signals"
    launcher=()
    if [ "${list[0]}" = blocked ]; then
        list=("${list[@]:1}")
        launcher=(env "--block-signal=${list[0]}")
    fi
    first=${list[0]}
    label="SIG${signals:0:40}"
    rm -rf "$E2E_TMP/runtime"
    e2e_offer_clipboard "before $label"
    # In a session and process group of its own, as a shell's job is.
    e2e_start_program "$program" setsid "${launcher[@]}"
    MAIN_WID=$(e2e_wait_window "$MAIN_TITLE")
    [ "$(ps -o pgid= -p "$E2E_PROGRAM_PID" | tr -d ' ')" = "$E2E_PROGRAM_PID" ] ||
        e2e_fail "the program does not lead a process group of its own"
    e2e_measure "$MAIN_WID" "${MAIN_CLIENT[@]}"
    e2e_click_control "Copy Code"
    e2e_expect_clipboard "$DEFAULT_TAG"

    storm_pid=
    for ((i = 0; i < ${#list[@]}; i++)); do
        if [ "${list[i]}" = storm ]; then
            storm "$E2E_PROGRAM_PID" "${list[@]:i+1}" &
            storm_pid=$!
            break
        fi
        kill "-${list[i]}" "$E2E_PROGRAM_PID" 2>/dev/null || break
        ((i > 0)) || e2e_poll 1 signal_taken "$E2E_PROGRAM_PID" "$first" ||
            e2e_fail "the program did not take SIG$first within a second"
    done
    group=$E2E_PROGRAM_PID
    e2e_wait_program_exit 1
    [ -z "$storm_pid" ] || wait "$storm_pid"
    expected=$((128 + $(kill -l "$first")))
    ((E2E_EXIT_STATUS == expected)) ||
        e2e_fail "after $label the program exited with status $E2E_EXIT_STATUS, not $expected"
    kill -INT -- "-$group" 2>/dev/null || true
    kill -HUP -- "-$group" 2>/dev/null || true
    e2e_expect_clipboard "$DEFAULT_TAG"
    e2e_poll 2 keeper_serving || e2e_fail "after $label no single keeper serves the tag: $(keeper_pids "$KEEPER_PROGRAM_DIR")"
    # The next window opens where this one was: a pointer already on Copy
    # Code would never move there, and xdotool's --sync would wait for it.
    timeout 5 xdotool mousemove 0 0
done
