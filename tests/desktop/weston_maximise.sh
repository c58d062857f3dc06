#!/usr/bin/env bash
# On Weston, nested in Xvfb, where Qt draws the title bars itself: Weston's
# own key bindings maximise each window (Super+Shift+M) and make it fill the
# screen (Super+Shift+F), and the program runs on and still copies. Weston
# ends a client whose maximised window keeps a size other than the one given.
#   weston_maximise.sh PROGRAM
# shellcheck source=SCRIPTDIR/../lib/session.sh
source "$(dirname "$0")/../lib/session.sh"
# shellcheck source=SCRIPTDIR/wayland_session.sh
source "$(dirname "$0")/wayland_session.sh"

e2e_start_display
wl_start_weston desktop-shell.so

# The program's side of the protocol, logged, tells when one of its windows
# has the keyboard and what Weston asked of it.
wl_start_program "$1" DISPLAY= WAYLAND_DEBUG=client

configures() {
    grep -c 'xdg_toplevel@[0-9]*\.configure(' "$E2E_TMP/program.log" || true
}

# Presses a binding of Weston's until Weston asks something of the program's
# window: now and then Xvfb's first keys after a focus change do not reach
# Weston's bindings.
weston_binding() {
    local keys=$1 name=$2 before
    before=$(configures)
    for _ in 1 2 3; do
        wl_weston_keys "$keys"
        e2e_poll 2 configured_since "$before" && return 0
    done
    e2e_fail "Weston did not answer $keys on the $name"
}

# A binding of Weston's, twice: into the state and out of it again.
weston_state_round_trip() {
    local keys=$1 name=$2
    weston_binding "$keys" "$name"
    sleep 0.5
    e2e_program_running ||
        e2e_fail "the program ended after $keys on the $name: $(grep -m 3 -i 'error' "$E2E_TMP/program.log")"
    weston_binding "$keys" "$name"
    sleep 0.5
    e2e_program_running || e2e_fail "the program ended after $keys again on the $name"
}
configured_since() {
    (($(configures) > $1))
}

wl_await_keyboard 1
weston_state_round_trip super+shift+m "main window"
weston_state_round_trip super+shift+f "main window"

entries=$(wl_keyboard_entries)
wl_weston_keys alt+a
wl_await_keyboard $((entries + 1))
weston_state_round_trip super+shift+m "About window"
weston_state_round_trip super+shift+f "About window"
entries=$(wl_keyboard_entries)
wl_weston_keys Return
wl_await_keyboard $((entries + 1))

wl_weston_keys Return
# Last: under Weston wl-paste takes the keyboard and keeps it.
wl_expect_paste "$DEFAULT_TAG"
e2e_program_running || e2e_fail "the program ended"
