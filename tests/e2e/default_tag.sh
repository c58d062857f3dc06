#!/usr/bin/env bash
# Start-up: the main window comes up centred, and Copy Code puts the default
# tag on the clipboard, byte for byte, as plain text.
#   default_tag.sh PROGRAM
# shellcheck source=SCRIPTDIR/../lib/session.sh
source "$(dirname "$0")/../lib/session.sh"

e2e_start_huewright "$1"
e2e_expect_centred "$MAIN_WID" "main window"

e2e_offer_clipboard "text of another program"
e2e_click_control "Copy Code"
e2e_expect_clipboard "$DEFAULT_TAG"

timeout 5 xclip -o -selection clipboard -t TARGETS | grep -qx 'text/plain' ||
    e2e_fail "the clipboard does not offer the tag as text/plain"
