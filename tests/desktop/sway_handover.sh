#!/usr/bin/env bash
# The hand-over to wl-copy on sway (headless, no clipboard manager), seen
# from the program's caller: a caller that waits for the end of the program's
# output (`out=$(huewright)`, or with only standard error captured) is done
# within a second of Quit while the tag can still be pasted; what serves it
# holds nothing of the program's descriptors, and is outside the program's
# process group, which signals after the end leave alone. A Quit after
# another program copied starts nothing: that program's text stays. A slow
# wl-copy is waited for, so that the tag is there right after the end.
#   sway_handover.sh PROGRAM
# shellcheck source=SCRIPTDIR/../lib/session.sh
source "$(dirname "$0")/../lib/session.sh"
# shellcheck source=SCRIPTDIR/wayland_session.sh
source "$(dirname "$0")/wayland_session.sh"

program=$(realpath "$1")
unset DISPLAY
wl_start_sway

main_window_shown() {
    swaymsg -t get_tree | grep -qF "\"name\": \"$MAIN_TITLE\""
}

main_window_gone() {
    ! main_window_shown
}

# As wl_handed_over_processes, in one grep over every process's environment:
# on a busy machine a pipeline for each process takes seconds.
marked_processes() {
    local environ pid
    while read -r environ; do
        pid=${environ#/proc/}
        pid=${pid%/environ}
        e2e_is_running "$pid" && echo "$pid"
    done < <(grep -lszxF "$WL_MARKER" /proc/[0-9]*/environ)
    return 0
}

# The program's id among the processes that carry its marker.
program_pid() {
    local pid
    for pid in $(marked_processes); do
        [ "$(readlink "/proc/$pid/exe" 2>/dev/null)" = "$program" ] && echo "$pid"
    done
    return 0
}

# The targets of a process's descriptors that not every process shares.
own_descriptors() {
    local fd target
    for fd in "/proc/$1/fd/"*; do
        target=$(readlink "$fd" 2>/dev/null) || continue
        case $target in /dev/null | anon_inode:*) ;; *) echo "$target" ;; esac
    done | sort -u
}

returned() {
    [ -s "$E2E_TMP/returned" ]
}

nothing_marked() {
    [ -z "$(marked_processes)" ]
}

# Another program's copy ends whatever served the tag before, so that a tag
# pasted later is the new program's own copy.
start_captured() {
    local captured=$1
    printf 'before: %s' "$captured" | wl-copy
    wl_expect_paste "before: $captured"
    e2e_poll 3 nothing_marked || e2e_fail "still serving after another copy: $(marked_processes)"
    rm -f "$E2E_TMP/returned"
    (
        exec 7>>"$E2E_TMP/stray"
        run() {
            env "${E2E_CLEAN_ENV[@]}" "$WL_MARKER" setsid "$program"
        }
        if [ "$captured" = "standard output" ]; then
            out=$(run)
        else
            out=$(run 2>&1 >/dev/null)
        fi
        date +%s%N >"$E2E_TMP/returned"
        printf '%s' "$out" >"$E2E_TMP/captured"
    ) &
    caller=$!
    e2e_poll 10 main_window_shown || e2e_fail "sway shows no \"$MAIN_TITLE\""
    pid=$(program_pid)
    [ -n "$pid" ] || e2e_fail "no program runs with the marker"
}

for captured in "standard output" "standard error"; do
    start_captured "$captured"
    own_descriptors "$pid" >"$E2E_TMP/program-fds"
    grep -qxF "$E2E_TMP/stray" "$E2E_TMP/program-fds" ||
        e2e_fail "the program did not inherit the caller's stray descriptor"
    wtype -k Return
    wl_expect_paste "$DEFAULT_TAG"

    quit=$(date +%s%N)
    wtype -M alt -k q -m alt
    e2e_poll 3 returned || e2e_fail "with its $captured captured, the caller still waits 3 s after Quit"
    wait "$caller"
    elapsed=$((($(cat "$E2E_TMP/returned") - quit) / 1000000))
    echo "with its $captured captured, the caller was done $elapsed ms after Quit"
    ((elapsed < 1000)) || e2e_fail "with its $captured captured, the caller was done only $elapsed ms after Quit"

    kill -INT -- "-$pid" 2>/dev/null || true
    kill -HUP -- "-$pid" 2>/dev/null || true
    wl_expect_paste "$DEFAULT_TAG"
    serving=$(marked_processes)
    [ -n "$serving" ] || e2e_fail "nothing serves the tag after Quit, yet it was pasted"
    for helper in $serving; do
        held=$(own_descriptors "$helper" | grep -xF -f "$E2E_TMP/program-fds" || true)
        [ -z "$held" ] || e2e_fail "wl-copy ($helper) holds what the program held: $held"
    done
    e2e_poll 5 main_window_gone || e2e_fail "sway still shows the main window"
done

# Another program copies after the program did: Quit leaves its text alone.
start_captured "standard output"
wtype -k Return
wl_expect_paste "$DEFAULT_TAG"
printf other | wl-copy
wl_expect_paste other
[ "$(marked_processes)" = "$pid" ] ||
    e2e_fail "before Quit, more than the program carries the marker: $(marked_processes | xargs -r ps -o pid=,args= -p)"
wtype -M alt -k q -m alt
e2e_poll 3 returned || e2e_fail "the program still runs 3 s after Quit"
wait "$caller"
lingering=$(marked_processes)
if [ -n "$lingering" ]; then
    pasted=nothing
    wl_read_paste && pasted="\"$(cat "$E2E_TMP/pasted")\""
    e2e_fail "the program started a helper although another program had copied: $(xargs -r ps -o pid=,args= -p <<<"$lingering"); wl-paste reads $pasted"
fi
wl_expect_paste other

# A slow wl-copy, one that takes a fifth of a second before it starts (half
# of what the program waits for it to serve, kServeWait in
# ui/exit/wayland_clipboard_handover.cpp): the program ends only once wl-copy
# serves the tag, so that it is pasted right after the program ends, where
# sway would otherwise have dropped it with the program's copy.
mkdir "$E2E_TMP/slow"
printf '#!/bin/sh\nsleep 0.2\nexec %s "$@"\n' "$(command -v wl-copy)" >"$E2E_TMP/slow/wl-copy"
chmod +x "$E2E_TMP/slow/wl-copy"
wl_start_program "$program" PATH="$E2E_TMP/slow:$PATH"
e2e_poll 10 main_window_shown || e2e_fail "sway shows no \"$MAIN_TITLE\""
wtype -k Return
wl_expect_paste "$DEFAULT_TAG"
quit=$(date +%s%N)
wtype -M alt -k q -m alt
e2e_wait_program_exit 3
echo "with a slow wl-copy, the program ended $((($(date +%s%N) - quit) / 1000000)) ms after Quit"
if ! wl_read_paste || [ "$(cat "$E2E_TMP/pasted")" != "$DEFAULT_TAG" ]; then
    pasted="nothing ($(timeout 5 wl-paste --no-newline 2>&1 >/dev/null || true))"
    [ -s "$E2E_TMP/pasted" ] && pasted="\"$(cat "$E2E_TMP/pasted")\""
    e2e_fail "with a slow wl-copy, wl-paste right after the program ended reads $pasted, not the tag"
fi

# The compositor stops answering just before a SIGTERM: the hand-over cannot
# finish (its question to the compositor goes unanswered, and is given up
# after its own bound), and the program still ends by the signal, within the
# bound on the hand-over.
wl_start_program "$program"
e2e_poll 10 main_window_shown || e2e_fail "sway shows no \"$MAIN_TITLE\""
wtype -k Return
wl_expect_paste "$DEFAULT_TAG"
resume_compositor() {
    kill -CONT "$WL_COMPOSITOR_PID" 2>/dev/null || true
}
E2E_ON_FAIL=resume_compositor
kill -STOP "$WL_COMPOSITOR_PID"
signalled=$(date +%s%N)
kill -TERM "$E2E_PROGRAM_PID"
e2e_wait_program_exit 5
elapsed=$((($(date +%s%N) - signalled) / 1000000))
resume_compositor
echo "with the compositor stopped, SIGTERM ended the program after $elapsed ms"
((E2E_EXIT_STATUS == 143)) || e2e_fail "with the compositor stopped, the program exited with status $E2E_EXIT_STATUS, not 143"
((elapsed < 3500)) || e2e_fail "with the compositor stopped, the program took $elapsed ms to end"
