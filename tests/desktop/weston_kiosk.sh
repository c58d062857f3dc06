#!/usr/bin/env bash
# On Weston's kiosk shell, nested in Xvfb, which shows one application's
# window at a time: the About window opens over the main window and closes
# by Enter, the keyboard then comes back to the main window, where the red
# box of BGCOLOR takes a code as typed, Alt+C copies the tag and Alt+Q quits;
# a Wayland program pastes the tag after Quit.
#   weston_kiosk.sh PROGRAM
# shellcheck source=SCRIPTDIR/../lib/session.sh
source "$(dirname "$0")/../lib/session.sh"
# shellcheck source=SCRIPTDIR/wayland_session.sh
source "$(dirname "$0")/wayland_session.sh"

e2e_start_display
wl_start_weston kiosk-shell.so
wl_start_program "$1" DISPLAY= WAYLAND_DEBUG=client

wl_await_keyboard 1
entries=$(wl_keyboard_entries)
wl_weston_keys alt+a
wl_await_keyboard $((entries + 1))
entries=$(wl_keyboard_entries)
wl_weston_keys Return
wl_await_keyboard $((entries + 1))

wl_weston_keys End BackSpace BackSpace BackSpace 0 alt+c alt+q
e2e_wait_program_exit 5
# Last: under Weston wl-paste takes the keyboard and keeps it.
wl_expect_paste "$(e2e_tag "$(e2e_code_with BGCOLOR red 0)")"
