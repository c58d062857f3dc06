#!/usr/bin/env bash
# A Wayland session that also offers X11 (DISPLAY and WAYLAND_DISPLAY both
# set, QT_QPA_PLATFORM not): the program runs on X11, as the README says, and
# on Wayland should the X server not answer.
#   platform_rule.sh PROGRAM
# shellcheck source=SCRIPTDIR/../lib/session.sh
source "$(dirname "$0")/../lib/session.sh"
# shellcheck source=SCRIPTDIR/wayland_session.sh
source "$(dirname "$0")/wayland_session.sh"

e2e_start_display
wl_start_sway

sway_view_count() {
    swaymsg -t get_tree | grep -c '"pid":' || true
}

wl_start_program "$1"
main=$(e2e_wait_window "$MAIN_TITLE")
[ "$(sway_view_count)" -eq 0 ] || e2e_fail "the program showed a window on sway as well as on X11"
e2e_offer_clipboard "before copying"
e2e_keys "$main" Return
e2e_expect_clipboard "$DEFAULT_TAG"
e2e_stop_process "$E2E_PROGRAM_PID"
E2E_PROGRAM_PID=

# A display no X server serves (a socket path that does not exist, rather
# than a display number some other test's Xvfb may take meanwhile): the
# program falls back to Wayland.
dead_display=$E2E_TMP/no-x-server:0
wl_start_program "$1" DISPLAY="$dead_display"
shows_on_sway() {
    e2e_program_running || e2e_fail "the program ended with DISPLAY=$dead_display: $(cat "$E2E_TMP/program.log")"
    swaymsg -t get_tree | grep -q "\"name\": \"$MAIN_TITLE\""
}
e2e_poll 10 shows_on_sway || e2e_fail "the program showed no window on sway with DISPLAY=$dead_display"
# The display check passed the list on from its Wayland entry, so Qt did not
# try the X server first.
! grep -q 'qt\.qpa\.xcb' "$E2E_TMP/program.log" ||
    e2e_fail "Qt tried X11 first with DISPLAY=$dead_display: $(cat "$E2E_TMP/program.log")"
e2e_stop_process "$E2E_PROGRAM_PID"
E2E_PROGRAM_PID=
no_views() {
    [ "$(sway_view_count)" -eq 0 ]
}
e2e_poll 5 no_views || e2e_fail "the program's window stayed on sway after it ended"

# A misspelt name before Wayland in a list the user gives: Qt skips it, and
# so does the check.
wl_start_program "$1" DISPLAY="$dead_display" QT_QPA_PLATFORM="xbc;wayland"
e2e_poll 10 shows_on_sway || e2e_fail "the program showed no window on sway with QT_QPA_PLATFORM=xbc;wayland"
