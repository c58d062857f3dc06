#!/usr/bin/env bash
# A desktop forces the fixed-size main window to fill the screen: KWin on X11
# (a fullscreen request, which it grants to fixed-size windows) and sway on
# Wayland. The window takes the whole screen, its controls stay where they
# were, at its top left, and the rest shows the window's background, all
# measured from screenshots; the program still copies afterwards.
#   forced_fullscreen.sh PROGRAM kwin|sway
# shellcheck source=SCRIPTDIR/../lib/session.sh
source "$(dirname "$0")/../lib/session.sh"

program=$1 desktop=$2
here=$(dirname "$0")
# Debian's Pillow is for the system's Python, whatever python3 is first on PATH.
LAYOUT_PYTHON=/usr/bin/python3
"$LAYOUT_PYTHON" -c 'import PIL' 2>/dev/null || e2e_fail "python3-pil is missing: ./setup.sh installs it"
compare_layout() {
    "$LAYOUT_PYTHON" "$here/forced_size_layout.py" "$E2E_TMP/before.png" "$E2E_TMP/after.png" \
        "${E2E_SCREEN_WIDTH}x$E2E_SCREEN_HEIGHT" "$1" || e2e_fail "under $desktop the forced size moved the layout"
}

case $desktop in
kwin)
    # shellcheck source=SCRIPTDIR/x11_manager.sh
    source "$here/x11_manager.sh"
    e2e_start_display
    x11_start_manager kwin
    e2e_start_program "$program"
    main=$(e2e_wait_window "$MAIN_TITLE")
    e2e_measure "$main" "${MAIN_CLIENT[@]}"
    sleep 0.5
    import -window "$main" "$E2E_TMP/before.png" || e2e_fail "could not capture the main window"
    wmctrl -i -r "$main" -b add,fullscreen || e2e_fail "wmctrl could not ask for fullscreen"
    fills_screen() {
        e2e_geometry "$main"
        [ "$WIDTH" -eq "$E2E_SCREEN_WIDTH" ] && [ "$HEIGHT" -eq "$E2E_SCREEN_HEIGHT" ]
    }
    e2e_poll 5 fills_screen || e2e_fail "KWin made the main window $WIDTH x $HEIGHT, not the screen's size"
    sleep 0.5
    import -window "$main" "$E2E_TMP/after.png" || e2e_fail "could not capture the main window"
    compare_layout "$E2E_MEASURED_TOP"
    e2e_offer_clipboard "before copying"
    e2e_keys "$main" Return
    e2e_expect_clipboard "$DEFAULT_TAG"
    ;;
sway)
    # shellcheck source=SCRIPTDIR/wayland_session.sh
    source "$here/wayland_session.sh"
    command -v grim >/dev/null || e2e_fail "grim is missing: ./setup.sh installs it"
    unset DISPLAY
    wl_start_sway
    wl_start_program "$program"
    # The window's content on the output, from sway's tree: x, y, width,
    # height, and whether it fills the output.
    main_content() {
        swaymsg -t get_tree -r | python3 -c '
import json, sys
def walk(node):
    if node.get("name") == sys.argv[1] and node.get("pid"):
        r, w = node["rect"], node["window_rect"]
        print(r["x"] + w["x"], r["y"] + w["y"], w["width"], w["height"], node.get("fullscreen_mode"))
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        walk(child)
walk(json.load(sys.stdin))' "$MAIN_TITLE"
    }
    main_shown() {
        e2e_program_running || e2e_fail "the program ended"
        [ -n "$(main_content)" ]
    }
    e2e_poll 10 main_shown || e2e_fail "sway shows no \"$MAIN_TITLE\""
    sleep 0.5
    read -r x y width height _ <<<"$(main_content)"
    menu_height=$((height - $(e2e_twips_to_pixels "${MAIN_CLIENT[1]}")))
    grim -g "$x,$y ${width}x$height" "$E2E_TMP/before.png" || e2e_fail "grim could not capture the window"
    swaymsg "[title=\"^$MAIN_TITLE\$\"] fullscreen enable" >/dev/null || e2e_fail "sway refused the fullscreen"
    fullscreen() {
        read -r x y width height mode <<<"$(main_content)"
        [ "$mode" = 1 ] && [ "$width" -eq "$E2E_SCREEN_WIDTH" ] && [ "$height" -eq "$E2E_SCREEN_HEIGHT" ]
    }
    e2e_poll 5 fullscreen || e2e_fail "sway shows the main window at $width x $height, mode $mode"
    sleep 0.5
    # The whole output: a window that kept its own size would leave the
    # compositor's black around it.
    grim "$E2E_TMP/after.png" || e2e_fail "grim could not capture the output"
    compare_layout "$menu_height"
    wtype -k Return
    wl_expect_paste "$DEFAULT_TAG"
    ;;
*) e2e_fail "no such desktop here: $desktop" ;;
esac
