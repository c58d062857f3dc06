#!/usr/bin/env bash
# The keeper sleeps through what is not its business: 500 changes of a root
# window property and 500 new owners of PRIMARY wake it hardly at all (Qt's
# own selections woke its two threads for each); it starts with every signal
# at its default and none blocked whatever its caller ignored or blocked; and
# its bound is armed on the monotonic clock, an hour when none is given.
#   keeper_quiet.sh KEEPER X11_TRAFFIC SELECTION_OWNER
# shellcheck source=SCRIPTDIR/../lib/session.sh
source "$(dirname "$0")/../lib/session.sh"
# shellcheck source=SCRIPTDIR/keeper_session.sh
source "$(dirname "$0")/keeper_session.sh"

keeper=$1
traffic=$2
owner_tool=$3
KEEPER_PROGRAM_DIR=$(dirname "$keeper")
keeper_pid=

# The voluntary context switches of all of process $1's threads so far.
keeper_wakes() {
    local total=0 count file
    for file in /proc/"$1"/task/*/status; do
        count=$(awk '/^voluntary_ctxt_switches:/ { print $2 }' "$file" 2>/dev/null) || continue
        total=$((total + ${count:-0}))
    done
    echo "$total"
}

# Starts a keeper serving TEXT with the keeper's ARGS..., in the clean
# environment and then through the env options in KEEPER_ENV (for a signal
# both name, the later option wins), and waits until it serves it. Another
# program serves TEXT first, as the program does when it starts a keeper.
start_keeper() {
    local text=$1 offered
    shift
    e2e_offer_clipboard "$text"
    offered=$("$owner_tool" CLIPBOARD) || e2e_fail "no owner serves \"$text\""
    keeper_message "$text" | env "${E2E_CLEAN_ENV[@]}" "${KEEPER_ENV[@]}" "$keeper" "$@" &
    keeper_pid=$!
    e2e_poll 5 owner_is_not "$offered" || e2e_fail "the keeper did not take the clipboard within 5 s"
    e2e_is_running "$keeper_pid" || e2e_fail "the keeper ended"
    e2e_expect_clipboard "$text"
}

owner_is_not() {
    local owner
    owner=$("$owner_tool" CLIPBOARD) && [ "$owner" != "$1" ]
}

keeper_ended() {
    ! e2e_is_running "$keeper_pid"
}

stop_keeper() {
    e2e_offer_clipboard "other $RANDOM"
    e2e_poll 3 keeper_ended || e2e_fail "the keeper did not end on losing the clipboard"
    wait "$keeper_pid" 2>/dev/null || true
}

e2e_start_display
e2e_private_dir "$E2E_TMP/runtime"
export XDG_RUNTIME_DIR="$E2E_TMP/runtime"

KEEPER_ENV=()
start_keeper "asleep"
sleep 0.5
for traffic_kind in property primary; do
    before=$(keeper_wakes "$keeper_pid")
    timeout 30 "$traffic" "$traffic_kind" 500 || e2e_fail "x11_traffic $traffic_kind failed"
    sleep 0.3
    wakes=$(($(keeper_wakes "$keeper_pid") - before))
    echo "500 events of $traffic_kind traffic woke the keeper $wakes times"
    ((wakes <= 50)) || e2e_fail "500 events of $traffic_kind traffic woke the keeper $wakes times"
done
e2e_expect_clipboard "asleep"
stop_keeper

# What the caller leaves to the keeper: env's option, the signal. The masks
# in /proc are of the process (ignored) and of its first thread (blocked).
signal_cases=(
    --ignore-signal USR1
    --ignore-signal TERM
    --ignore-signal HUP
    --block-signal USR1
    --block-signal TERM
)
for ((row = 0; row < ${#signal_cases[@]}; row += 2)); do
    option=${signal_cases[row]}
    signal=${signal_cases[row + 1]}
    KEEPER_ENV=("$option=$signal")
    start_keeper "signals $option $signal"
    for field in SigIgn SigBlk; do
        mask=$(awk -v field="$field:" '$1 == field { print $2 }' "/proc/$keeper_pid/status")
        ((16#$mask == 0)) || e2e_fail "started by a caller with $option=$signal, the keeper's $field is $mask"
    done
    stop_keeper
done
KEEPER_ENV=()

# The keeper's bound as the kernel holds it: the clock of its timer and the
# seconds left on it, read just after it took the clipboard.
bound_cases=(
    "" 3600
    3 3
    86400 86400
)
for ((row = 0; row < ${#bound_cases[@]}; row += 2)); do
    argument=${bound_cases[row]}
    seconds=${bound_cases[row + 1]}
    start_keeper "bound ${argument:-none}" ${argument:+"$argument"}
    # Qt's event loop holds timers of its own: the bound is the one whose
    # seconds left are about those given.
    found=
    timers=
    for fd in "/proc/$keeper_pid/fd/"*; do
        [ "$(readlink "$fd" 2>/dev/null)" = "anon_inode:[timerfd]" ] || continue
        info=/proc/$keeper_pid/fdinfo/${fd##*/}
        clock=$(awk '$1 == "clockid:" { print $2 }' "$info")
        remaining=$(sed -n 's/^it_value: (\([0-9]*\),.*/\1/p' "$info")
        timers+=" (clock $clock, $remaining s left)"
        # CLOCK_MONOTONIC is clock 1.
        ((clock == 1 && remaining <= seconds && remaining >= seconds - 5)) && found=yes
    done
    echo "bound ${argument:-none}: the keeper's timers:${timers:- none}"
    [ -n "$found" ] || e2e_fail "bound ${argument:-none}: no timer of the keeper's on the monotonic clock has about $seconds s left:${timers:- none}"
    if ((seconds == 3)); then
        e2e_poll 8 keeper_ended || e2e_fail "the keeper outlived its bound of 3 s"
        wait "$keeper_pid" || e2e_fail "the keeper ended at its bound with status $?"
    else
        stop_keeper
    fi
done
