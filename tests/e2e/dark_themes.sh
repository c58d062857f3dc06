#!/usr/bin/env bash
# Under dark desktop themes every text of the program reads at least as well
# as under the light look: the program runs under each look in turn, its main
# window, a tooltip, the BGCOLOR list's drop-down, the About window and the
# help window are captured, and look_contrast.py measures the texts' contrast from the pixels.
#   dark_themes.sh PROGRAM
# shellcheck source=SCRIPTDIR/../lib/session.sh
source "$(dirname "$0")/../lib/session.sh"
# shellcheck source=SCRIPTDIR/desktop_looks.sh
source "$(dirname "$0")/desktop_looks.sh"

LOOKS=(light gtk3-dark fusion-dark)

capture_look() {
    local look=$1 dir=$E2E_TMP/$1 before
    mkdir -p "$dir"
    look_prepare "$look"
    # The pointer waits in a corner, over no window.
    pointer_to_corner
    e2e_start_program "$PROGRAM" "${LOOK_ENV[@]}"
    MAIN_WID=$(e2e_wait_window "$MAIN_TITLE")
    e2e_measure "$MAIN_WID" "${MAIN_CLIENT[@]}"
    echo "$E2E_MEASURED_TOP" >"$dir/menu-top"
    shot_window "$MAIN_WID" "$dir/main.png"

    # The main text sample's tooltip, its contrast readout: Qt shows tooltips
    # in the active window only.
    timeout 5 xdotool windowfocus --sync "$MAIN_WID"
    before=$(program_windows)
    e2e_hover "$MAIN_WID" "${LBL_EXAMPLE_TEXT[@]}"
    shot_new_window "$before" "$dir/tooltip.png"
    pointer_to_corner
    shot_wait_gone "$NEW_WID"

    # The BGCOLOR list's drop-down.
    e2e_click "$MAIN_WID" "${NS_COLORS_COMBO[@]}"
    before=$(program_windows)
    e2e_keys "$MAIN_WID" alt+Down
    shot_new_window "$before" "$dir/popup.png"
    e2e_press Escape
    shot_wait_gone "$NEW_WID"

    shot_about_window "$dir/about.png"

    # The help window, F1's where no help file lies beside the program.
    e2e_keys "$MAIN_WID" F1
    shot_window "$(e2e_wait_window "$HELP_TITLE")" "$dir/help.png"

    e2e_stop_process "$E2E_PROGRAM_PID"
    E2E_PROGRAM_PID=
}

PROGRAM=$1
e2e_start_display
for look in "${LOOKS[@]}"; do
    capture_look "$look"
done
"$LOOK_PYTHON" "$(dirname "$0")/look_contrast.py" "$E2E_TMP" "${LOOKS[@]}" ||
    e2e_fail "a text reads worse under a dark look than under the light one"
if [ -n "${HUEWRIGHT_KEEP_SHOTS:-}" ]; then
    mkdir -p "$HUEWRIGHT_KEEP_SHOTS"
    for look in "${LOOKS[@]}"; do
        cp -r "$E2E_TMP/$look" "$HUEWRIGHT_KEEP_SHOTS/"
    done
fi
