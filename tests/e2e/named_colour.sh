#!/usr/bin/env bash
# A named colour picked from a list, by keyboard or with the mouse, is applied
# when the focus leaves the list, and only to that list's attribute.
#   named_colour.sh PROGRAM
# shellcheck source=SCRIPTDIR/../lib/session.sh
source "$(dirname "$0")/../lib/session.sh"

e2e_start_huewright "$1"

# From txtBGRed the keyboard order passes the fifteen boxes and the three
# buttons, then reaches NSCOLORSCombo, the BGCOLOR list. Position 1, the entry
# below "Default Colour", is Aliceblue; Tab leaves the list.
tabs=()
for ((i = 0; i < 18; i++)); do tabs+=(Tab); done
e2e_keys "$MAIN_WID" "${tabs[@]}" alt+Down Down Return Tab
e2e_offer_clipboard "before Aliceblue"
e2e_click_control "Copy Code"
e2e_expect_clipboard "$(e2e_tag F0F8FF)"

# A click on the TEXT list's arrow, at its right end, opens its drop-down;
# position 3 is "Aqua *". The click on Copy Code that follows takes the focus
# out of the list.
e2e_control_extents "Text named colour"
e2e_click_screen $((CONTROL_LEFT + CONTROL_WIDTH - 8)) "$CONTROL_Y"
e2e_wait_program_windows 2
e2e_press Down Down Down Return
e2e_offer_clipboard "before Aqua"
e2e_click_control "Copy Code"
e2e_expect_clipboard "$(e2e_tag F0F8FF 00FFFF)"
