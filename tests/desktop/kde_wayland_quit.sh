#!/usr/bin/env bash
# Plasma's Wayland session: KWin nested in Xvfb with its XWayland, the
# program on XWayland as it chooses there. After Quit by Alt+Q, by the close
# button KWin draws and by SIGTERM, both a Wayland program (wl-paste) and an
# X11 one (xclip on the XWayland display) read the tag, round after round on
# one compositor. KWin passes an X11 selection on to Wayland only while an
# X11 window is active, so this fails where the hand-over waits until the
# program's windows have closed.
#   kde_wayland_quit.sh PROGRAM [ROUNDS]
# shellcheck source=SCRIPTDIR/../lib/session.sh
source "$(dirname "$0")/../lib/session.sh"
# shellcheck source=SCRIPTDIR/wayland_session.sh
source "$(dirname "$0")/wayland_session.sh"
# shellcheck source=SCRIPTDIR/nested_wayland.sh
source "$(dirname "$0")/nested_wayland.sh"

program=$1 rounds=${2:-3}
E2E_SCREEN_WIDTH=1280 E2E_SCREEN_HEIGHT=800

round=0 way=
print_compositor_log() {
    echo "--- in round $round, ending by ${way:-nothing yet}; the compositor's log:" >&2
    cat "$E2E_TMP/compositor.log" >&2
}

e2e_start_display
nw_start_compositor kwin
E2E_ON_FAIL=print_compositor_log
export DISPLAY=$NW_XWAYLAND XAUTHORITY=$NW_XAUTHORITY

# KWin's close button, at the right end of the title bar it draws.
click_close_button() {
    local wid=$1 extents right top info x y width
    extents=$(xprop -id "$wid" _NET_FRAME_EXTENTS | sed -n 's/.* = //p')
    [ -n "$extents" ] || e2e_fail "KWin set no _NET_FRAME_EXTENTS on the main window"
    IFS=', ' read -r _ right top _ <<<"$extents"
    info=$(xwininfo -id "$wid")
    x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
    y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
    width=$(sed -n 's/^ *Width: *//p' <<<"$info")
    nw_click $((x + width + right - top / 2)) $((y - top / 2))
}

declare -A expected_status=([alt+q]=0 [close]=0 [SIGTERM]=143)
value=0
for ((round = 1; round <= rounds; round++)); do
    for way in alt+q close SIGTERM; do
        # A tag of each program's own, so that what an earlier one left on
        # the clipboard is told apart.
        value=$((value + 1))
        tag=$(e2e_tag "$(e2e_code_with BGCOLOR red "$value")")
        wl_start_program "$program"
        main=$(e2e_wait_window "$MAIN_TITLE")
        e2e_poll 5 xprop -id "$main" -notype _NET_FRAME_EXTENTS >/dev/null
        # The focus starts in the background's red box; Enter copies.
        e2e_keys "$main" ctrl+a
        e2e_type "$main" "$value"
        e2e_keys "$main" Return
        # While the program runs, with its window active, KWin passes its
        # copy on to Wayland.
        e2e_expect_clipboard "$tag"
        wl_expect_paste "$tag"
        case $way in
        alt+q) e2e_keys "$main" alt+q ;;
        close) click_close_button "$main" ;;
        SIGTERM) kill -TERM "$E2E_PROGRAM_PID" ;;
        esac
        e2e_wait_program_exit 5
        ((E2E_EXIT_STATUS == expected_status[$way])) ||
            e2e_fail "after $way the program exited with status $E2E_EXIT_STATUS"
        wl_expect_paste "$tag"
        e2e_expect_clipboard "$tag"
        echo "round $round: after $way, wl-paste and xclip read the tag"
    done
done
