# shellcheck shell=bash disable=SC2034  # the variables set here are for the sourcing scripts
# Sourced by the X11 desktop tests, after ../lib/session.sh: starts a
# real window manager on the Xvfb on DISPLAY and measures the frames it puts
# round the program's windows.
#
#   x11_start_manager NAME        openbox, xfwm4, kwin, mutter or none; waits until it runs
#   x11_frame_geometry WID        sets FRAME_X, FRAME_Y, FRAME_WIDTH, FRAME_HEIGHT
#   x11_expect_frame_centred WID NAME
#                                 the frame within a pixel of the screen's middle, and
#                                 still where it was half a second later
#   x11_copy_then_quit WID        Copy Code in the main window WID, then Quit: the tag
#                                 is on the clipboard after each
#
# The manager is stopped by the sourcing script's clean-up.

declare -A X11_MANAGER_COMMAND=([openbox]=openbox [xfwm4]=xfwm4 [kwin]=kwin_x11 [mutter]=mutter)
X11_MANAGER=none

# A running manager names a window of its own on the root window, and that
# window names itself.
x11_manager_running() {
    local check
    check=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -o '0x[0-9a-f]*') || return 1
    xprop -id "$check" _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "$check"
}

x11_start_manager() {
    X11_MANAGER=$1
    [ "$X11_MANAGER" = none ] && return 0
    command -v "${X11_MANAGER_COMMAND[$X11_MANAGER]:-$X11_MANAGER}" >/dev/null ||
        e2e_fail "$X11_MANAGER is missing: ./setup.sh installs it"
    case $X11_MANAGER in
    openbox)
        openbox --sm-disable >"$E2E_TMP/wm.log" 2>&1 &
        ;;
    xfwm4)
        # xfwm4 reads its settings through xfconfd, reached on a session bus.
        dbus-run-session -- xfwm4 --compositor=off --sm-client-disable >"$E2E_TMP/wm.log" 2>&1 &
        ;;
    kwin)
        # KDE's manager, compositing (OpenGL through llvmpipe on Xvfb); it
        # takes its settings from a session bus too.
        dbus-run-session -- kwin_x11 --replace >"$E2E_TMP/wm.log" 2>&1 &
        ;;
    mutter)
        # GNOME's manager, as GNOME on Xorg runs it.
        dbus-run-session -- mutter --x11 --replace --sm-disable >"$E2E_TMP/wm.log" 2>&1 &
        ;;
    *) e2e_fail "no such window manager here: $X11_MANAGER" ;;
    esac
    E2E_HELPER_PIDS+=($!)
    e2e_poll 20 x11_manager_running ||
        e2e_fail "$X11_MANAGER did not start within 20 s: $(cat "$E2E_TMP/wm.log")"
}

# The outer frame: the client's place on the screen widened by
# _NET_FRAME_EXTENTS, or the client's own place where no manager runs.
x11_frame_geometry() {
    local wid=$1 info x y width height left=0 right=0 top=0 bottom=0
    if [ "$X11_MANAGER" != none ]; then
        local extents
        extents=$(xprop -id "$wid" _NET_FRAME_EXTENTS | sed -n 's/.* = //p')
        [ -n "$extents" ] || e2e_fail "$X11_MANAGER set no _NET_FRAME_EXTENTS on window $wid"
        IFS=', ' read -r left right top bottom <<<"$extents"
        ((top > 0)) || e2e_fail "$X11_MANAGER gave window $wid no title bar (extents $extents)"
    fi
    info=$(xwininfo -id "$wid")
    x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
    y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
    width=$(sed -n 's/^ *Width: *//p' <<<"$info")
    height=$(sed -n 's/^ *Height: *//p' <<<"$info")
    FRAME_X=$((x - left)) FRAME_Y=$((y - top))
    FRAME_WIDTH=$((width + left + right)) FRAME_HEIGHT=$((height + top + bottom))
}

x11_copy_then_quit() {
    local main=$1
    e2e_offer_clipboard "before copying"
    e2e_keys "$main" Return
    e2e_expect_clipboard "$DEFAULT_TAG"
    e2e_keys "$main" alt+q
    e2e_wait_program_exit 5
    e2e_expect_clipboard "$DEFAULT_TAG"
}

x11_expect_frame_centred() {
    local wid=$1 name=$2 first dx dy
    x11_frame_geometry "$wid"
    first="$FRAME_X,$FRAME_Y"
    dx=$((2 * FRAME_X + FRAME_WIDTH - E2E_SCREEN_WIDTH))
    dy=$((2 * FRAME_Y + FRAME_HEIGHT - E2E_SCREEN_HEIGHT))
    ((dx >= -2 && dx <= 2 && dy >= -2 && dy <= 2)) ||
        e2e_fail "under $X11_MANAGER the $name's frame ($FRAME_WIDTH x $FRAME_HEIGHT) is at $FRAME_X, $FRAME_Y, not centred on the $E2E_SCREEN_WIDTH x $E2E_SCREEN_HEIGHT screen"
    sleep 0.5
    x11_frame_geometry "$wid"
    [ "$FRAME_X,$FRAME_Y" = "$first" ] ||
        e2e_fail "under $X11_MANAGER the $name's frame moved from $first to $FRAME_X,$FRAME_Y after it appeared"
}
