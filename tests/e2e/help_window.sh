#!/usr/bin/env bash
# F1 where no help file lies beside the program: Huewright's own help window
# opens within a second, centred over the main window; F1 again shows no
# second one; Esc closes it; and the main window takes input after, as before.
#   help_window.sh PROGRAM
# shellcheck source=SCRIPTDIR/../lib/session.sh
source "$(dirname "$0")/../lib/session.sh"

program_folder=$(dirname "$(readlink -f "$1")")
for folder in "$program_folder" "$program_folder/../share/huewright"; do
    [ ! -e "$folder/HUEWRT.HLP" ] || e2e_fail "a help file lies in $folder: F1 would open it instead"
done

# The ids of the visible windows of the help window's title, one a line.
help_windows() {
    timeout 5 xdotool search --onlyvisible --name "$(e2e_title_regex "$HELP_TITLE")" 2>/dev/null || true
}

e2e_start_huewright "$1"
e2e_keys "$MAIN_WID" F1
# Within a second of the key: the window is built on the first F1.
help=$(e2e_wait_window "$HELP_TITLE" 1)
e2e_measure "$help" "${HELP_CLIENT[@]}"
((E2E_MEASURED_TOP == 0)) || e2e_fail "the help window has $E2E_MEASURED_TOP px above its page"
e2e_expect_centred "$help" "help window"

e2e_keys "$MAIN_WID" F1
sleep 0.5
windows=$(help_windows)
[ "$windows" = "$help" ] || e2e_fail "after F1 again the help windows shown are: ${windows:-none}, not $help alone"

e2e_keys "$help" Escape
e2e_wait_window_gone "$HELP_TITLE"
e2e_program_running || e2e_fail "the program ended with the help window"

# The main window takes a typed value and copies it, as if no help had been.
e2e_offer_clipboard "before typing after the help"
e2e_keys "$MAIN_WID" ctrl+a
e2e_type "$MAIN_WID" 16
e2e_keys "$MAIN_WID" Return
e2e_expect_clipboard "$(e2e_tag "$(e2e_code_with BGCOLOR red 16)")"

# F1 once more brings the window back, alone and where it was. (Qt 6.4 maps
# the dialog shown again as a new X window, so it is known by its title.)
e2e_keys "$MAIN_WID" F1
again=$(e2e_wait_window "$HELP_TITLE" 1)
windows=$(help_windows)
[ "$windows" = "$again" ] || e2e_fail "after F1 once more the help windows shown are: $windows"
e2e_expect_centred "$again" "help window shown again"
