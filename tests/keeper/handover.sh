#!/usr/bin/env bash
# The copied tag outlives Quit, with no clipboard manager or with one: copy,
# Quit, and the tag can still be pasted while the program itself is gone
# within a second. A second start's copy replaces the keeper, which ends; and
# once another program takes the clipboard, no Huewright process is left.
#   handover.sh PROGRAM none|parcellite|clipman SELECTION_OWNER
source "$(dirname "$0")/../lib/session.sh"
source "$(dirname "$0")/keeper_session.sh"

program=$1
manager=$2
KEEPER_SELECTION_OWNER=$3
KEEPER_PROGRAM_DIR=$(dirname "$program")

start_and_copy() {
    # Each start makes the program's runtime folder afresh.
    rm -rf "$E2E_TMP/runtime"
    e2e_start_program "$program"
    MAIN_WID=$(e2e_wait_window "$MAIN_TITLE")
    e2e_measure "$MAIN_WID" "${MAIN_CLIENT[@]}"
    e2e_click_control "Copy Code"
    e2e_expect_clipboard "$DEFAULT_TAG"
}

# Quit ends the program at once and normally, and the tag stays on the
# clipboard.
quit_keeping_tag() {
    e2e_click_control Quit
    e2e_wait_program_exit 1
    ((E2E_EXIT_STATUS == 0)) || e2e_fail "the program exited with status $E2E_EXIT_STATUS"
    e2e_expect_clipboard "$DEFAULT_TAG"
}

keeper_running() {
    [ -n "$(keeper_pids "$KEEPER_PROGRAM_DIR")" ]
}

program_running_alone() {
    [ "$(keeper_pids "$KEEPER_PROGRAM_DIR")" = "$E2E_PROGRAM_PID" ]
}

e2e_start_display
# The controls are found by name, through AT-SPI.
a11y_start_buses
keeper_start_manager "$manager"

# A selected box text makes the program own PRIMARY too, which alone would
# make Qt's exit wait on xfce4-clipman.
start_and_copy
keeper_double_click "Background red"
e2e_expect_selection primary 255
quit_keeping_tag
# With no manager only a keeper can be serving the tag now.
if [ "$manager" = none ]; then
    keeper_running || e2e_fail "no keeper runs, yet the clipboard was served after Quit"
fi

# The next start's copy takes the clipboard from the keeper, which ends.
start_and_copy
e2e_poll 2 program_running_alone ||
    e2e_fail "a keeper still runs after the program copied again: $(keeper_pids "$KEEPER_PROGRAM_DIR")"
quit_keeping_tag

# Another program takes the clipboard: no Huewright process is left.
e2e_offer_clipboard other
keeper_expect_none_left "$KEEPER_PROGRAM_DIR"
