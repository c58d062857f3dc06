#!/usr/bin/env bash
# The About menu item opens the About window, centred; its OK button closes
# it, and the main window then takes input again with its colours unchanged.
#   about_window.sh PROGRAM
# shellcheck source=SCRIPTDIR/../lib/session.sh
source "$(dirname "$0")/../lib/session.sh"

e2e_start_huewright "$1"

e2e_click_control About
about=$(e2e_wait_window "$ABOUT_TITLE")
e2e_measure "$about" "${ABOUT_CLIENT[@]}"
((E2E_MEASURED_TOP == 0)) || e2e_fail "the About window has $E2E_MEASURED_TOP px above its client area"
e2e_expect_centred "$about" "About window"

e2e_click_control OK
e2e_wait_window_gone "$ABOUT_TITLE"

e2e_offer_clipboard "before closing About"
e2e_click_control "Copy Code"
e2e_expect_clipboard "$DEFAULT_TAG"
