#!/usr/bin/env bash
# Both windows look the same to the pixel whatever the desktop font, while
# the tooltips and a box's context menu follow it: the program runs under the
# GTK 3 platform theme with the desktop font DejaVu Sans at 9, 11 and 14
# points (gtk-font-name in a settings.ini of the test's own), and
# desktop_fonts.py compares what it shows.
#   desktop_fonts.sh PROGRAM
# shellcheck source=SCRIPTDIR/../lib/session.sh
source "$(dirname "$0")/../lib/session.sh"
# shellcheck source=SCRIPTDIR/desktop_looks.sh
source "$(dirname "$0")/desktop_looks.sh"

SIZES=(9 11 14)

capture_size() {
    local points=$1 dir=$E2E_TMP/font-$1 before
    mkdir -p "$dir"
    gtk_font_prepare "$points"
    pointer_to_corner
    e2e_start_program "$PROGRAM" "${LOOK_ENV[@]}"
    MAIN_WID=$(e2e_wait_window "$MAIN_TITLE")
    e2e_measure "$MAIN_WID" "${MAIN_CLIENT[@]}"
    shot_window "$MAIN_WID" "$dir/main.png"

    timeout 5 xdotool windowfocus --sync "$MAIN_WID"
    before=$(program_windows)
    e2e_hover "$MAIN_WID" "${LBL_EXAMPLE_TEXT[@]}"
    shot_new_window "$before" "$dir/tooltip.png"
    pointer_to_corner
    shot_wait_gone "$NEW_WID"

    before=$(program_windows)
    e2e_click "$MAIN_WID" "${TXT_BG_RED[@]}" 3
    shot_new_window "$before" "$dir/menu.png"
    e2e_keys "$NEW_WID" Escape
    shot_wait_gone "$NEW_WID"
    pointer_to_corner

    shot_about_window "$dir/about.png"

    e2e_stop_process "$E2E_PROGRAM_PID"
    E2E_PROGRAM_PID=
}

PROGRAM=$1
e2e_start_display
names=()
for points in "${SIZES[@]}"; do
    capture_size "$points"
    names+=("font-$points")
done
"$LOOK_PYTHON" "$(dirname "$0")/desktop_fonts.py" "$E2E_TMP" "${names[@]}" ||
    e2e_fail "a window changes with the desktop font, or a tooltip or context menu does not"
