#!/usr/bin/env bash
# Typed component values reach the copied tag once the focus leaves the box,
# whether by Tab, by a click on Copy Code or by Enter on the default button;
# a value above 255 is taken as 255 and the box shows it so.
#   typed_values.sh PROGRAM
# shellcheck source=SCRIPTDIR/../lib/session.sh
source "$(dirname "$0")/../lib/session.sh"

e2e_start_huewright "$1"
# BGCOLOR's code once 16 is typed into its red box.
bg_red_16=$(e2e_code_with BGCOLOR red 16)

# The focus starts in txtBGRed.
e2e_keys "$MAIN_WID" ctrl+a
e2e_type "$MAIN_WID" 16
e2e_keys "$MAIN_WID" Tab
e2e_offer_clipboard "before 16"
e2e_click_control "Copy Code"
e2e_expect_clipboard "$(e2e_tag "$bg_red_16")"

# The click on Copy Code is what takes the focus out of the box here.
e2e_click_control "Text red"
e2e_keys "$MAIN_WID" ctrl+a
e2e_type "$MAIN_WID" 300
e2e_offer_clipboard "before 300"
e2e_click_control "Copy Code"
e2e_expect_clipboard "$(e2e_tag "$bg_red_16" "$(e2e_code_with TEXT red 255)")"

# Selected text in a box is what X offers as the primary selection.
e2e_offer_selection primary "before selecting"
e2e_click_control "Text red"
e2e_keys "$MAIN_WID" ctrl+a
e2e_expect_selection primary 255

# Enter copies from the box that has the focus, with what was typed into it.
e2e_type "$MAIN_WID" 0
e2e_offer_clipboard "before Enter"
e2e_keys "$MAIN_WID" Return
e2e_expect_clipboard "$(e2e_tag "$bg_red_16" "$(e2e_code_with TEXT red 0)")"
