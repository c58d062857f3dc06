#!/usr/bin/env bash
# A click on Quit ends the program at once, normally.
#   quit.sh PROGRAM
# shellcheck source=SCRIPTDIR/../lib/session.sh
source "$(dirname "$0")/../lib/session.sh"

e2e_start_huewright "$1"
e2e_click_control Quit
e2e_wait_program_exit 2
((E2E_EXIT_STATUS == 0)) || e2e_fail "the program exited with status $E2E_EXIT_STATUS"
