#!/usr/bin/env bash
# A screen reader reads the code of BGCOLOR through AT-SPI, and reads the new
# code once a typed value has been taken: the program runs with a private
# D-Bus session and accessibility bus of its own, and the accessible called
# "Background code" is read from outside with pyatspi.
#   atspi_value_label.sh PROGRAM
# shellcheck source=SCRIPTDIR/../lib/session.sh
source "$(dirname "$0")/../lib/session.sh"

# shellcheck source=SCRIPTDIR/atspi_session.sh
source "$(dirname "$0")/atspi_session.sh"
A11Y_READ=$(dirname "$0")/atspi_read.py

e2e_start_display
a11y_start_buses
# Qt offers its accessibility tree only when a screen reader is said to run,
# unless told to always.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
e2e_start_program "$1"
MAIN_WID=$(e2e_wait_window "$MAIN_TITLE")
e2e_measure "$MAIN_WID" "${MAIN_CLIENT[@]}"

"$A11Y_PYTHON" "$A11Y_READ" "$E2E_PROGRAM_PID" "Background code" "${DEFAULT_CODES[0]}" ||
    e2e_fail "the default code of BGCOLOR is not read through AT-SPI"

# The focus starts in txtBGRed.
e2e_keys "$MAIN_WID" ctrl+a
e2e_type "$MAIN_WID" 16
e2e_keys "$MAIN_WID" Tab
"$A11Y_PYTHON" "$A11Y_READ" "$E2E_PROGRAM_PID" "Background code" 10FFFF ||
    e2e_fail "the new code of BGCOLOR is not read through AT-SPI"

e2e_stop_process "$E2E_PROGRAM_PID"
E2E_PROGRAM_PID=
a11y_stop || e2e_fail "the buses did not end with the session"
