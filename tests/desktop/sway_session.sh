#!/usr/bin/env bash
# On sway (wlroots), headless, with no X server and no clipboard manager, the
# program started as a user's session starts it: Enter copies the tag; a
# fullscreen request on either window leaves the program running and copying,
# and a resize leaves the window at its fixed size; Alt+Q ends the program
# within a second, the tag is still there afterwards, and once another program
# copies nothing of Huewright's is left.
#   sway_session.sh PROGRAM
# shellcheck source=SCRIPTDIR/../lib/session.sh
source "$(dirname "$0")/../lib/session.sh"
# shellcheck source=SCRIPTDIR/wayland_session.sh
source "$(dirname "$0")/wayland_session.sh"

unset DISPLAY
wl_start_sway

# The views sway shows, one per line: app_id, title, fullscreen mode, con_id.
sway_views() {
    swaymsg -t get_tree -r | python3 -c '
import json, sys
def walk(node):
    if node.get("type") in ("con", "floating_con") and node.get("pid"):
        print(node.get("app_id"), node.get("name"), node.get("fullscreen_mode"), node.get("id"), sep="\t")
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        walk(child)
walk(json.load(sys.stdin))'
}

# True once sway shows a view with the title, and the fullscreen mode if given.
sway_shows() {
    e2e_program_running || e2e_fail "the program ended while \"$1\" was awaited"
    sway_views | awk -F '\t' -v title="$1" -v mode="${2:-}" \
        '$2 == title && (mode == "" || $3 == mode) { found = 1 } END { exit !found }'
}

sway_view_id() {
    sway_views | awk -F '\t' -v title="$1" '$2 == title { print $4; exit }'
}

# Its side of the protocol logged, for the sizes it gives its windows.
wl_start_program "$1" WAYLAND_DEBUG=client
e2e_poll 10 sway_shows "$MAIN_TITLE" || e2e_fail "sway shows no \"$MAIN_TITLE\": $(sway_views)"
sway_views | grep -q "^org.huewright.Huewright	$MAIN_TITLE	" ||
    e2e_fail "the main window's app_id is not the desktop entry's: $(sway_views)"

wtype -k Return
wl_expect_paste "$DEFAULT_TAG"

# Makes the window fill the screen and gives it back; the program runs on.
fullscreen() {
    local title=$1 id
    id=$(sway_view_id "$title")
    swaymsg "[con_id=$id] fullscreen enable" >/dev/null || e2e_fail "sway refused to make \"$title\" fullscreen"
    e2e_poll 5 sway_shows "$title" 1 || e2e_fail "\"$title\" is not fullscreen: $(sway_views)"
    sleep 0.3
    e2e_program_running || e2e_fail "the program ended when \"$title\" was made fullscreen"
    swaymsg "[con_id=$id] fullscreen disable" >/dev/null
    e2e_poll 5 sway_shows "$title" 0 || e2e_fail "\"$title\" stayed fullscreen: $(sway_views)"
}

# The size the program last gave one of its windows, from its side of the
# protocol: sway reports only the size a window first had.
program_window_size() {
    grep -o 'set_window_geometry(0, 0, [0-9]*, [0-9]*)' "$E2E_TMP/program.log" | tail -n 1 |
        sed 's/.*(0, 0, \([0-9]*\), \([0-9]*\))/\1x\2/'
}

program_window_size_is() {
    [ "$(program_window_size)" = "$1" ]
}

# A resize the compositor asks for: the window goes back to its fixed size.
resize() {
    local title=$1 id size
    id=$(sway_view_id "$title")
    size=$(program_window_size)
    swaymsg "[con_id=$id] resize set 800 600" >/dev/null || e2e_fail "sway refused to resize \"$title\""
    sleep 0.5
    e2e_poll 5 program_window_size_is "$size" ||
        e2e_fail "\"$title\" is $(program_window_size) after a resize, not its $size"
}

sway_about_gone() {
    ! sway_shows "$ABOUT_TITLE"
}

fullscreen "$MAIN_TITLE"
resize "$MAIN_TITLE"
printf other | wl-copy
wl_expect_paste other
wtype -k Return
wl_expect_paste "$DEFAULT_TAG"

wtype -M alt -k a -m alt
e2e_poll 10 sway_shows "$ABOUT_TITLE" || e2e_fail "no About window: $(sway_views)"
fullscreen "$ABOUT_TITLE"
resize "$ABOUT_TITLE"
wtype -k Return
e2e_poll 5 sway_about_gone || e2e_fail "Enter on OK left the About window open: $(sway_views)"

# BGCOLOR's red typed over, so that the tag after Quit is the program's last.
wtype -M ctrl -k a -m ctrl 16 -k Tab -k Return
tag=$(e2e_tag "$(e2e_code_with BGCOLOR red 16)")
wl_expect_paste "$tag"

started=$(date +%s%N)
wtype -M alt -k q -m alt
e2e_wait_program_exit 1
elapsed=$((($(date +%s%N) - started) / 1000000))
((E2E_EXIT_STATUS == 0)) || e2e_fail "the program ended with status $E2E_EXIT_STATUS"
echo "Alt+Q ended the program after $elapsed ms"
wl_expect_paste "$tag"
[ -n "$(wl_handed_over_processes)" ] || e2e_fail "nothing serves the tag after Quit, yet it was pasted"

printf other | wl-copy
wl_expect_paste other
e2e_poll 3 wl_nothing_handed_over_left ||
    e2e_fail "Huewright's processes are left after another copy: $(wl_handed_over_processes)"

# Without wl-copy the program still ends at once, and sway drops the tag
# with it: what the hand-over is for.
mkdir "$E2E_TMP/no-tools"
wl_start_program "$1" PATH="$E2E_TMP/no-tools"
e2e_poll 10 sway_shows "$MAIN_TITLE" || e2e_fail "sway shows no \"$MAIN_TITLE\": $(sway_views)"
wtype -k Return
wl_expect_paste "$DEFAULT_TAG"
wtype -M alt -k q -m alt
e2e_wait_program_exit 1
! wl_read_paste || e2e_fail "sway kept the tag without wl-copy: the test cannot tell a hand-over from none"
wl_nothing_handed_over_left || e2e_fail "processes left without wl-copy: $(wl_handed_over_processes)"
