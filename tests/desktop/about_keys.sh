#!/usr/bin/env bash
# The main window's keys after the About window, under a real X11 window
# manager: with the About window open the user clicks the blocked main
# window, then closes the About window by Alt+O or by Enter; the main window
# is active again with the focus where it was (the red box of BGCOLOR, which
# has it at start-up), and its access keys press its buttons: Alt+C copies,
# Alt+Q quits. Keys are pressed wherever the keyboard is, as a user types.
#   about_keys.sh PROGRAM kwin|herbstluftwm
# shellcheck source=SCRIPTDIR/../lib/session.sh
source "$(dirname "$0")/../lib/session.sh"
# shellcheck source=SCRIPTDIR/x11_manager.sh
source "$(dirname "$0")/x11_manager.sh"

program=$1 manager=$2
e2e_start_display
x11_start_manager "$manager"
e2e_start_program "$program"
main=$(e2e_wait_window "$MAIN_TITLE")

active_is() {
    [ "$(timeout 5 xdotool getactivewindow 2>/dev/null)" = "$1" ]
}

# CLOSE_KEY closes the About window; the red box of BGCOLOR is then given
# CODE as a user types it, and Copy Code copies the tag with it. The click
# lands elsewhere in each round: xdotool waits for the pointer to move.
round() {
    local close_key=$1 code=$2 about
    e2e_poll 5 active_is "$main" || e2e_fail "under $manager the main window is not active before About ($CASE)"
    e2e_press alt+a
    about=$(e2e_wait_window "$ABOUT_TITLE")
    e2e_poll 5 active_is "$about" || e2e_fail "under $manager the About window did not become active ($CASE)"
    # Anywhere in the blocked main window: the manager makes it active, and
    # the About window comes back over it.
    e2e_click_pixels "$main" $((60 + code)) 90
    e2e_poll 5 active_is "$about" ||
        e2e_fail "under $manager the About window did not come back after a click on the main window ($CASE)"
    e2e_press "$close_key"
    e2e_wait_window_gone "$ABOUT_TITLE"
    e2e_press End BackSpace BackSpace BackSpace "$code" alt+c
    e2e_expect_clipboard "$(e2e_tag "$(e2e_code_with BGCOLOR red "$code")")" ||
        e2e_fail "$CASE"
}

CASE="About closed by Alt+O" round alt+o 0
CASE="About closed by Enter" round Return 1
e2e_press alt+q
e2e_wait_program_exit 5
