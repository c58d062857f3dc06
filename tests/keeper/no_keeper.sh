#!/usr/bin/env bash
# No keeper starts when the program does not own the clipboard at Quit:
# neither when it never copied nor when another program took the clipboard
# after its copy. What the other program put there stays.
#   no_keeper.sh PROGRAM
source "$(dirname "$0")/../lib/session.sh"
source "$(dirname "$0")/keeper_session.sh"

program=$1
KEEPER_PROGRAM_DIR=$(dirname "$program")

start() {
    rm -rf "$E2E_TMP/runtime"
    e2e_start_program "$program"
    MAIN_WID=$(e2e_wait_window "$MAIN_TITLE")
    e2e_measure "$MAIN_WID" "${MAIN_CLIENT[@]}"
}

quit_leaving() {
    e2e_click_control Quit
    e2e_wait_program_exit 1
    ((E2E_EXIT_STATUS == 0)) || e2e_fail "the program exited with status $E2E_EXIT_STATUS"
    keeper_expect_none_left "$KEEPER_PROGRAM_DIR"
    e2e_expect_clipboard "$1"
}

e2e_start_display
# The controls are found by name, through AT-SPI.
a11y_start_buses

e2e_offer_clipboard before
start
quit_leaving before

start
e2e_click_control "Copy Code"
e2e_expect_clipboard "$DEFAULT_TAG"
e2e_offer_clipboard after
quit_leaving after
