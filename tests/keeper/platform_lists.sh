#!/usr/bin/env bash
# Platform lists and names, and compositors that do not answer: where Qt
# would abort (a misspelt name, a list whose entries are all unreachable) or
# wait for ever (a compositor that takes the connection and never answers),
# the program and the keeper write one line and exit with status 1 within a
# few seconds; where the list, or the session, also offers a live X server,
# they start on it, without Qt's warnings about the entries before it. The
# program reads -display too, with or without DISPLAY.
#   platform_lists.sh PROGRAM KEEPER
# shellcheck source=SCRIPTDIR/../lib/session.sh
source "$(dirname "$0")/../lib/session.sh"

program=$1
keeper=$2
e2e_start_display
live=$DISPLAY
unset DISPLAY

# A display number with no X server behind it.
absent=
for ((number = 4342; number < 4442; number++)); do
    if [ ! -e "/tmp/.X11-unix/X$number" ] && [ ! -e "/tmp/.X$number-lock" ]; then
        absent=":$number"
        break
    fi
done
[ -n "$absent" ] || e2e_fail "no free display number found"

# Compositors that do not answer: one takes every connection and never reads
# from it, one never takes them (they wait in its listen queue); and a socket
# left behind that nobody listens on.
runtime=$E2E_TMP/runtime
mkdir -m 700 "$runtime"
python3 - "$runtime" >"$E2E_TMP/listeners.log" 2>&1 <<'PYTHON' &
import os, socket, sys, time
runtime = sys.argv[1]
silent = socket.socket(socket.AF_UNIX)
silent.bind(os.path.join(runtime, "wayland-0"))
silent.listen(16)
queued = socket.socket(socket.AF_UNIX)
queued.bind(os.path.join(runtime, "wayland-queued"))
queued.listen(16)
socket.socket(socket.AF_UNIX).bind(os.path.join(runtime, "wayland-dead"))
held = []
while True:
    connection, _ = silent.accept()
    held.append(connection)
PYTHON
E2E_HELPER_PIDS+=($!)
listening() {
    [ -S "$runtime/wayland-0" ] && [ -S "$runtime/wayland-queued" ] && [ -S "$runtime/wayland-dead" ]
}
e2e_poll 10 listening || e2e_fail "the silent compositors did not start: $(cat "$E2E_TMP/listeners.log")"
# Compositors that answer the check and then misbehave: one offers no globals,
# one no shell, one falls silent on the process's second connection, the
# toolkit's.
python3 "$(dirname "$0")/lying_compositor.py" "$runtime" >"$E2E_TMP/lying.log" 2>&1 &
E2E_HELPER_PIDS+=($!)
lying() {
    [ -S "$runtime/wayland-bare" ] && [ -S "$runtime/wayland-shell-less" ] &&
        [ -S "$runtime/wayland-once" ]
}
e2e_poll 10 lying || e2e_fail "the lying compositors did not start: $(cat "$E2E_TMP/lying.log")"

# Sets COMMAND to run BINARY with every display variable cleared, then
# SETTING=VALUE... up to "--", then the binary's arguments. Run in the
# background, the process started is the one that then runs the binary
# (env and timeout pass a signal on), so that stopping it stops the binary.
command_for() {
    local binary=$1 settings=()
    shift
    while (($#)) && [ "$1" != -- ]; do
        settings+=("$1")
        shift
    done
    (($#)) && shift
    COMMAND=(env "${E2E_CLEAN_ENV[@]}" -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET
             -u XDG_SESSION_TYPE XDG_RUNTIME_DIR="$runtime" "${settings[@]}"
             timeout "$case_timeout" "$binary" "$@")
}

# The longest a refusal may take: the two seconds given a compositor, and
# the start of the process on a slow machine; and the longest any case runs.
refusal_bound_ms=4500
case_timeout=10

# expect_refusal BINARY CASE LINE [SETTING=VALUE...] [-- ARGUMENT...]
expect_refusal() {
    local binary=$1 case=$2 line=$3 status=0 started elapsed name
    shift 3
    name=$(basename "$binary")
    started=$(date +%s%N)
    command_for "$binary" "$@"
    printf '3\ntag' | "${COMMAND[@]}" >"$E2E_TMP/out" 2>"$E2E_TMP/err" || status=$?
    elapsed=$((($(date +%s%N) - started) / 1000000))
    printf '%s: %s\n' "$name" "$line" >"$E2E_TMP/expected"
    ((status == 1)) || e2e_fail "$case: $name exited with status $status, not 1: $(cat "$E2E_TMP/err")"
    cmp -s "$E2E_TMP/err" "$E2E_TMP/expected" ||
        e2e_fail "$case: $name wrote $(cat -A "$E2E_TMP/err"), not $(cat -A "$E2E_TMP/expected")"
    [ ! -s "$E2E_TMP/out" ] || e2e_fail "$case: $name wrote to standard output: $(cat "$E2E_TMP/out")"
    ((elapsed < refusal_bound_ms)) || e2e_fail "$case: $name took $elapsed ms to refuse"
}

platforms="the platforms are xcb, wayland, wayland-egl, eglfs, linuxfb, minimal, minimalegl, offscreen, vkkhrdisplay, vnc"
no_display="cannot open a display: set DISPLAY or WAYLAND_DISPLAY"
silent() {
    printf 'the Wayland compositor at %s did not answer within 2 seconds' "$1"
}

for binary in "$program" "$keeper"; do
    expect_refusal "$binary" "a misspelt name" "\"xbc\" names no platform: $platforms" \
        QT_QPA_PLATFORM=xbc DISPLAY="$live"
    expect_refusal "$binary" "a name with a space" "\" xcb\" names no platform: $platforms" \
        QT_QPA_PLATFORM=" xcb" DISPLAY="$live"
    expect_refusal "$binary" "only unknown names" "\"xbc;wayx:opt\" names no platform: $platforms" \
        QT_QPA_PLATFORM="xbc;wayx:opt" DISPLAY="$live"
    expect_refusal "$binary" "the program's own list, neither there" "$no_display" \
        QT_QPA_PLATFORM="xcb;wayland" DISPLAY="$absent" WAYLAND_DISPLAY=wayland-absent
    expect_refusal "$binary" "Wayland first, neither there" "\"nowhere\" is not a display name" \
        QT_QPA_PLATFORM="wayland;xcb" DISPLAY=nowhere WAYLAND_DISPLAY=wayland-dead
    expect_refusal "$binary" "a misspelt name, then no X server" "$no_display" \
        QT_QPA_PLATFORM="xbc;xcb" DISPLAY="$absent"
    expect_refusal "$binary" "the program's own list, a missing screen" \
        "the X server at $live.-1 has no screen -1" \
        QT_QPA_PLATFORM="xcb;wayland" DISPLAY="$live.-1" WAYLAND_DISPLAY=wayland-absent
    expect_refusal "$binary" "a silent compositor" "$(silent wayland-0)" WAYLAND_DISPLAY=wayland-0
    expect_refusal "$binary" "a compositor that takes no connection" "$(silent wayland-queued)" \
        WAYLAND_DISPLAY=wayland-queued
    expect_refusal "$binary" "a silent compositor named twice" "$(silent wayland-0)" \
        QT_QPA_PLATFORM="wayland-egl;wayland" WAYLAND_DISPLAY=wayland-0
    expect_refusal "$binary" "a Wayland session with a silent wayland-0" "$(silent wayland-0)" \
        XDG_SESSION_TYPE=wayland
    expect_refusal "$binary" "no X server, then a silent compositor" "$(silent wayland-0)" \
        QT_QPA_PLATFORM="xcb;wayland" DISPLAY="$absent" WAYLAND_DISPLAY=wayland-0
    expect_refusal "$binary" "a silent compositor by its path" "$(silent "$runtime/wayland-0")" \
        WAYLAND_DISPLAY="$runtime/wayland-0" XDG_RUNTIME_DIR=
    expect_refusal "$binary" "a Wayland session without a runtime folder" "$no_display" \
        XDG_SESSION_TYPE=wayland XDG_RUNTIME_DIR=
    expect_refusal "$binary" "a compositor that offers nothing" \
        "the Wayland compositor at wayland-bare offers no wl_compositor" WAYLAND_DISPLAY=wayland-bare
    expect_refusal "$binary" "a compositor that offers nothing, then no X server" \
        "the Wayland compositor at wayland-bare offers no wl_compositor" \
        QT_QPA_PLATFORM="wayland;xcb" DISPLAY="$absent" WAYLAND_DISPLAY=wayland-bare
    expect_refusal "$binary" "a compositor that offers no shell" \
        "the Wayland compositor at wayland-shell-less offers no window shell (xdg_wm_base)" \
        WAYLAND_DISPLAY=wayland-shell-less
done
# The toolkit's own connection unanswered: the program's bound on its start
# (ToolkitStartBound::kBound, 8 s) instead of a hang.
refusal_bound_ms=$((8000 + 4500)) case_timeout=20 expect_refusal "$program" \
    "a compositor silent on the second connection" \
    "the Wayland compositor at wayland-once did not answer within 8 seconds" \
    WAYLAND_DISPLAY=wayland-once
expect_refusal "$program" "-platform misspelt" "\"xbc\" names no platform: $platforms" \
    DISPLAY="$live" -- -platform xbc
expect_refusal "$program" "-platform over a good QT_QPA_PLATFORM" "\"xbc\" names no platform: $platforms" \
    DISPLAY="$live" QT_QPA_PLATFORM=xcb -- -platform xbc
expect_refusal "$program" "-display with a missing screen" "the X server at $live.4294967295 has no screen 4294967295" \
    -- -display "$live.4294967295"

# Names libxcb cannot parse, and a number it would wrap, refused as such;
# the program is given the name by -display too.
for binary in "$program" "$keeper"; do
    for name in "$live.abc" "$live." "$live.0.0" "${live}x" nowhere; do
        expect_refusal "$binary" "the name \"$name\"" "\"$name\" is not a display name" \
            DISPLAY="$name" QT_QPA_PLATFORM=xcb
    done
    expect_refusal "$binary" "a number past an int" \
        "\":4294967438\" is not a display name: its number is out of range" DISPLAY=:4294967438
done
expect_refusal "$program" "-display naming no display" "\"$live.abc\" is not a display name" \
    DISPLAY="$live" -- -display "$live.abc"

# Options that take a value, as the toolkit reads them: the value is no
# -display, and the display is DISPLAY's. CASE | DISPLAY | ARGUMENTS...
while IFS='|' read -r case variable arguments; do
    line="the X server at $live.-1 has no screen -1"
    [ "$variable" = :dead ] && line='":dead" is not a display name'
    # shellcheck disable=SC2086 # the arguments are words
    expect_refusal "$program" "$case" "$line" DISPLAY="$variable" -- ${arguments//LIVE/$live}
done <<TABLE
-name takes -display|$live.-1|-name -display LIVE
-name takes -display, DISPLAY no name|:dead|-name -display LIVE
-visual takes -display|$live.-1|-visual -display LIVE
-qwindowtitle takes -display|$live.-1|-qwindowtitle -display LIVE
-qwindowgeometry takes -display|:dead|--qwindowgeometry -display LIVE
-title takes -display on X11|$live.-1|-platform xcb -title -display LIVE
-platformtheme takes -display|$live.-1|-platformtheme -display LIVE
TABLE

# expect_start CASE [SETTING=VALUE...] [-- ARGUMENT...]: the main window on
# the live server, and no word from Qt about a platform it passed over.
expect_start() {
    local case=$1
    shift
    export DISPLAY=$live
    command_for "$program" "$@"
    "${COMMAND[@]}" >"$E2E_TMP/program.log" 2>&1 </dev/null &
    E2E_PROGRAM_PID=$!
    e2e_poll 10 e2e_window_shown "$MAIN_TITLE" || e2e_fail "$case: no main window on $live within 10 s"
    ! grep -q 'qt\.qpa\.\(plugin\|xcb\)\|wl_display' "$E2E_TMP/program.log" ||
        e2e_fail "$case: Qt tried another platform first: $(cat "$E2E_TMP/program.log")"
    e2e_stop_process "$E2E_PROGRAM_PID"
    E2E_PROGRAM_PID=
    # The next case must show a window of its own.
    e2e_wait_window_gone "$MAIN_TITLE"
    unset DISPLAY
}

expect_start "-display without DISPLAY" -- -display "$live"
expect_start "-display over DISPLAY" DISPLAY="$absent" -- --display "$live"
expect_start "X11 beside a silent compositor" DISPLAY="$live" WAYLAND_DISPLAY=wayland-0
expect_start "Wayland first, the compositor silent" \
    QT_QPA_PLATFORM="wayland;xcb" DISPLAY="$live" WAYLAND_DISPLAY=wayland-0
expect_start "-platform, Wayland first, the compositor silent" \
    DISPLAY="$live" WAYLAND_DISPLAY=wayland-queued -- -platform "wayland-egl;xcb"
expect_start "a Wayland session with a silent wayland-0" XDG_SESSION_TYPE=wayland DISPLAY="$live"
expect_start "a misspelt name, then xcb with an option" QT_QPA_PLATFORM="xbc;xcb:nograb" DISPLAY="$live"
expect_start "a name in capitals" QT_QPA_PLATFORM=XCB DISPLAY="$live"
expect_start "Wayland first, the compositor offering nothing" \
    QT_QPA_PLATFORM="wayland;xcb" DISPLAY="$live" WAYLAND_DISPLAY=wayland-bare
expect_start "Wayland first, the compositor offering no shell" \
    QT_QPA_PLATFORM="wayland;xcb" DISPLAY="$live" WAYLAND_DISPLAY=wayland-shell-less
expect_start "-name takes a -display with a missing screen" DISPLAY="$live" -- -name -display "$live.-1"
expect_start "-style takes no -display from the X11 plugin" DISPLAY="$absent" -- -style -display "$live"

# The keeper passed over the silent compositor too: it holds the text on X11.
export DISPLAY=$live
command_for "$keeper" QT_QPA_PLATFORM="wayland;xcb" DISPLAY="$live" WAYLAND_DISPLAY=wayland-0 -- 5
printf '3\ntag' | "${COMMAND[@]}" >"$E2E_TMP/keeper.log" 2>&1 &
E2E_HELPER_PIDS+=($!)
e2e_expect_clipboard tag 5
