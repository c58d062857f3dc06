#!/usr/bin/env bash
# A caller that waits for the end of the program's output (`out=$(huewright)`,
# the same with only standard error captured, a launcher reading a log) is
# done within a second of Quit, while the keeper goes on serving the tag: the
# keeper holds its channel on standard input, /dev/null as its output, and
# nothing else of the program's or its caller's (here a stray descriptor the
# caller left open, and the pipe being read). A keeper that refuses the text,
# is missing, cannot be started, or dies before it holds the clipboard is
# reported on the program's standard error instead, in one line.
#   caller_output.sh PROGRAM
source "$(dirname "$0")/../lib/session.sh"
source "$(dirname "$0")/keeper_session.sh"

program=$1
KEEPER_PROGRAM_DIR=$(dirname "$program")

start_program() {
    env "${E2E_CLEAN_ENV[@]}" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$E2E_TMP/runtime" "${1:-$program}"
}

# The targets of a process's descriptors, one "FD TARGET" a line.
descriptors() {
    local fd
    for fd in "/proc/$1/fd/"*; do
        printf '%s %s\n' "${fd##*/}" "$(readlink "$fd" 2>/dev/null)"
    done
}

the_keeper() {
    keeper_pids "$KEEPER_PROGRAM_DIR" | grep -vxF "$1" || true
}

e2e_start_display
e2e_private_dir "$E2E_TMP/runtime"
for captured in "standard output" "standard error"; do
    rm -f "$E2E_TMP/returned"
    e2e_offer_clipboard "before: $captured"
    (
        exec 7>>"$E2E_TMP/stray"
        if [ "$captured" = "standard output" ]; then
            out=$(start_program)
        else
            out=$(start_program 2>&1 >/dev/null)
        fi
        date +%s%N >"$E2E_TMP/returned"
        printf '%s' "$out" >"$E2E_TMP/captured"
    ) &
    caller=$!
    wid=$(e2e_wait_window "$MAIN_TITLE")
    pid=$(timeout 5 xdotool getwindowpid "$wid") || e2e_fail "the window names no process"
    # What the program holds of its own and of its caller's, beside the
    # descriptors that all processes share (/dev/null, anonymous inodes).
    descriptors "$pid" | awk '$2 != "/dev/null" && $2 !~ /^anon_inode:/ { print $2 }' | sort -u \
        >"$E2E_TMP/program-fds"
    grep -qxF "$E2E_TMP/stray" "$E2E_TMP/program-fds" ||
        e2e_fail "the program did not inherit the caller's stray descriptor: $(descriptors "$pid")"
    e2e_keys "$wid" alt+c
    e2e_expect_clipboard "$DEFAULT_TAG"

    keeper_quit_caller_done "$wid" "$caller" "with its $captured captured"
    e2e_expect_clipboard "$DEFAULT_TAG"

    keeper=$(the_keeper "$pid")
    if [ -z "$keeper" ] || [ "$(wc -l <<<"$keeper")" -ne 1 ]; then
        e2e_fail "no single keeper: $keeper"
    fi
    descriptors "$keeper" >"$E2E_TMP/keeper-fds"
    grep -q '^0 socket:\[' "$E2E_TMP/keeper-fds" || e2e_fail "the keeper's input is not its channel: $(cat "$E2E_TMP/keeper-fds")"
    for fd in 1 2; do
        grep -qxF "$fd /dev/null" "$E2E_TMP/keeper-fds" ||
            e2e_fail "the keeper's descriptor $fd is not /dev/null: $(cat "$E2E_TMP/keeper-fds")"
    done
    held=$(awk '{ print $2 }' "$E2E_TMP/keeper-fds" | grep -xF -f "$E2E_TMP/program-fds" || true)
    [ -z "$held" ] || e2e_fail "the keeper holds what the program held: $held; all it holds: $(cat "$E2E_TMP/keeper-fds")"
done

# The program copied beside a keeper that cannot keep the tag: one that
# refuses whatever it is given, none at all, one that cannot be started, one
# killed or crashed before it holds the clipboard, one that ends at once
# with status 0 (silent).
# Each is reported on the program's standard error in one line, and the
# caller is done at once all the same.
# name, the keeper's script (none: no keeper; "-x" first: not executable),
# the report after "huewright: " with KEEPER for the keeper's path
not_kept=": the copied text is not kept"
keeper_cases=(
    "refusing" $'#!/bin/sh\necho "refused" >&2\nexit 1\n' "the clipboard keeper ended with status 1$not_kept"
    "missing" none "no clipboard keeper at KEEPER$not_kept"
    "not executable" $'-x#!/bin/sh\nexit 0\n' "the clipboard keeper KEEPER cannot be started$not_kept"
    "killed" $'#!/bin/sh\nkill -KILL $$\n' "the clipboard keeper ended by signal 9 before it held the clipboard$not_kept"
    "crashed" $'#!/bin/sh\nkill -SEGV $$\n' "the clipboard keeper ended by signal 11 before it held the clipboard$not_kept"
    "silent" $'#!/bin/sh\nexit 0\n' "the clipboard keeper ended before it held the clipboard$not_kept"
)
for ((row = 0; row < ${#keeper_cases[@]}; row += 3)); do
    name=${keeper_cases[row]}
    script=${keeper_cases[row + 1]}
    dir="$E2E_TMP/keeper-$row"
    mkdir "$dir"
    dir=$(cd "$dir" && pwd -P)
    cp "$program" "$dir/huewright"
    if [ "$script" != none ]; then
        printf '%s' "${script#-x}" >"$dir/huewright-clipboard-keeper"
        [ "${script:0:2}" = -x ] || chmod +x "$dir/huewright-clipboard-keeper"
    fi
    rm -f "$E2E_TMP/returned"
    (
        out=$(start_program "$dir/huewright" 2>&1 >/dev/null)
        printf '%s\n' "$out" >"$E2E_TMP/captured"
        date +%s%N >"$E2E_TMP/returned"
    ) &
    caller=$!
    wid=$(e2e_wait_window "$MAIN_TITLE")
    e2e_keys "$wid" alt+c
    e2e_expect_clipboard "$DEFAULT_TAG"
    e2e_keys "$wid" alt+q
    e2e_poll 3 keeper_caller_returned || e2e_fail "with a $name keeper, the caller still waits 3 s after Quit"
    wait "$caller"
    report=${keeper_cases[row + 2]}
    printf 'huewright: %s\n' "${report//KEEPER/$dir/huewright-clipboard-keeper}" >"$E2E_TMP/expected-report"
    cmp -s "$E2E_TMP/captured" "$E2E_TMP/expected-report" ||
        e2e_fail "a $name keeper was reported as: $(cat -A "$E2E_TMP/captured")"
done
