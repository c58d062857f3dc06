#!/usr/bin/env bash
# What a screen reader is told as the user goes round the main window with
# Tab, and while the About window is open, read through AT-SPI on a private
# D-Bus session and accessibility bus (see atspi_focus_walk.py).
#   atspi_focus_walk.sh PROGRAM
# shellcheck source=SCRIPTDIR/../lib/session.sh
source "$(dirname "$0")/../lib/session.sh"

e2e_start_display
a11y_start_buses
e2e_start_program "$1"
MAIN_WID=$(e2e_wait_window "$MAIN_TITLE")

"$A11Y_PYTHON" "$(dirname "$0")/atspi_focus_walk.py" "$E2E_PROGRAM_PID" "$MAIN_WID" "$MAIN_TITLE" ||
    e2e_fail "a screen reader is not told what the user reaches"
e2e_wait_window_gone "$ABOUT_TITLE"

e2e_stop_process "$E2E_PROGRAM_PID"
E2E_PROGRAM_PID=
a11y_stop || e2e_fail "the buses did not end with the session"
