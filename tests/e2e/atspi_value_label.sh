#!/usr/bin/env bash
# A screen reader reads the code of BGCOLOR through AT-SPI, and reads the new
# code once a typed value has been taken: the program runs with a private
# D-Bus session and accessibility bus of its own, and the accessible called
# "Background code" is read from outside. Then F1 opens the help window,
# which a screen reader finds by its title, and reads its page from the first
# line to the last.
#   atspi_value_label.sh PROGRAM
# shellcheck source=SCRIPTDIR/../lib/session.sh
source "$(dirname "$0")/../lib/session.sh"
HELP_PAGE=$(dirname "$0")/../../ui/windows/help/using_huewright.md

e2e_start_display
a11y_start_buses
e2e_start_program "$1"
MAIN_WID=$(e2e_wait_window "$MAIN_TITLE")
e2e_measure "$MAIN_WID" "${MAIN_CLIENT[@]}"

e2e_expect_description "Background code" "${DEFAULT_CODES[0]}"

# The focus starts in txtBGRed.
e2e_keys "$MAIN_WID" ctrl+a
e2e_type "$MAIN_WID" 16
e2e_keys "$MAIN_WID" Tab
e2e_expect_description "Background code" "$(e2e_code_with BGCOLOR red 16)"

# The page's first and last lines that carry no Markdown marks, as they
# read once set: each is whole in the text a screen reader is given.
mapfile -t plain_lines < <(grep -v '^$' "$HELP_PAGE" | grep -v '[][*|`#<>]')
((${#plain_lines[@]} >= 2)) || e2e_fail "no plain lines in $HELP_PAGE"
e2e_keys "$MAIN_WID" F1
e2e_expect_role "$HELP_TITLE" dialog
e2e_expect_text "Help text" "${plain_lines[0]}"$'\n'"${plain_lines[-1]}"

e2e_stop_process "$E2E_PROGRAM_PID"
E2E_PROGRAM_PID=
a11y_stop || e2e_fail "the buses did not end with the session"
