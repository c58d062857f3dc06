#!/usr/bin/env bash
# Two monitors on one Xvfb screen, side by side, the right one primary, and a
# strip at the right edge that no monitor shows: the main window opens with
# its frame centred on the monitor that holds the pointer, and on the primary
# one when the pointer is on neither; the About window opens centred on the
# main window's monitor, wherever the pointer is by then.
#   two_monitors.sh PROGRAM none|openbox|kwin [small|scaled|mixed]
# With "small", the left monitor is smaller than the main window, which then
# keeps its frame's top-left corner, title bar and all, at that monitor's.
# With "scaled" or "mixed" Qt scales the monitors, and the frame, measured in
# the screen's pixels, is centred all the same.
# shellcheck source=SCRIPTDIR/../lib/session.sh
source "$(dirname "$0")/../lib/session.sh"
# shellcheck source=SCRIPTDIR/x11_manager.sh
source "$(dirname "$0")/x11_manager.sh"
command -v xrandr >/dev/null || e2e_fail "xrandr is missing: ./setup.sh installs it"

program=$1 manager=$2 layout=${3:-}
# "scaled": Qt scales every monitor by 2; "mixed": the primary (RIGHT,
# listed first) by 1 and LEFT by 2, as QT_SCREEN_SCALE_FACTORS names them in
# Qt's order.
# Twice the pixels the frame's middle may be off the monitor's: one lost in
# rounding, two where a logical pixel is two of the screen's.
scale=() slack=2
case $layout in
scaled) scale=(QT_SCALE_FACTOR=2) slack=4 ;;
mixed) scale=("QT_SCREEN_SCALE_FACTORS=1;2") slack=4 ;;
esac
# Each monitor's left edge, width and height; they share the top edge, 0.
declare -A MONITOR_LEFT=([LEFT]=0) MONITOR_WIDTH=([LEFT]=1280 [RIGHT]=1280)
declare -A MONITOR_HEIGHT=([LEFT]=1024 [RIGHT]=1024)
if [ "$layout" = small ]; then
    MONITOR_WIDTH[LEFT]=480 MONITOR_HEIGHT[LEFT]=300
fi
MONITOR_LEFT[RIGHT]=${MONITOR_WIDTH[LEFT]}
E2E_SCREEN_WIDTH=$((MONITOR_WIDTH[LEFT] + MONITOR_WIDTH[RIGHT] + 240)) E2E_SCREEN_HEIGHT=1024

e2e_start_display
# The output's own monitor goes to RIGHT, listed first, which Qt takes as the
# primary screen; LEFT is a monitor of no output. Xvfb runs with -noreset, so
# they stay when the program, the last client, goes.
for monitor in RIGHT LEFT; do
    output=none
    [ "$monitor" = RIGHT ] && output=screen
    width=${MONITOR_WIDTH[$monitor]} height=${MONITOR_HEIGHT[$monitor]}
    xrandr --setmonitor "$monitor" \
        "$width/$((width * 254 / 960))x$height/$((height * 254 / 960))+${MONITOR_LEFT[$monitor]}+0" "$output" ||
        e2e_fail "xrandr could not make the monitor $monitor"
done
[ "$(xrandr --listmonitors | head -n 1)" = "Monitors: 2" ] ||
    e2e_fail "xrandr does not list two monitors: $(xrandr --listmonitors)"
x11_start_manager "$manager"

# Within a pixel (two where scaled) of the middle of the monitor named; a frame larger than the
# monitor at the monitor's top-left corner instead.
expect_centred_on() {
    local wid=$1 name=$2 monitor=$3 left width height dx dy
    left=${MONITOR_LEFT[$monitor]} width=${MONITOR_WIDTH[$monitor]} height=${MONITOR_HEIGHT[$monitor]}
    x11_frame_geometry "$wid"
    if ((FRAME_WIDTH > width || FRAME_HEIGHT > height)); then
        [ "$FRAME_X,$FRAME_Y" = "$left,0" ] ||
            e2e_fail "$CASE ($manager): the $name's frame ($FRAME_WIDTH x $FRAME_HEIGHT) is at $FRAME_X, $FRAME_Y, not at the top-left corner of the smaller $monitor ($left, 0, $width x $height)"
        return 0
    fi
    dx=$((2 * (FRAME_X - left) + FRAME_WIDTH - width))
    dy=$((2 * FRAME_Y + FRAME_HEIGHT - height))
    ((dx >= -slack && dx <= slack && dy >= -slack && dy <= slack)) ||
        e2e_fail "$CASE ($manager${layout:+, $layout}): the $name's frame ($FRAME_WIDTH x $FRAME_HEIGHT) is at $FRAME_X, $FRAME_Y, not centred on $monitor (left edge $left, $width x $height)"
}

centred_quietly() {
    (expect_centred_on "$@") >/dev/null 2>&1
}

# Centred on the monitor from the moment it shows (framed, and opaque where
# the program kept it transparent until then), and still there a moment later.
expect_placed_on() {
    local wid=$1 name=$2 monitor=$3 first
    # A manager frames a window a moment after it is mapped.
    [ "$manager" = none ] || e2e_poll 5 xprop -id "$wid" -notype _NET_FRAME_EXTENTS >/dev/null
    e2e_poll 2 x11_window_opaque "$wid" || e2e_fail "$CASE ($manager): the $name stayed transparent"
    # Where the manager names the frame only once it has mapped the window,
    # the program places it again and then makes it opaque, and the manager
    # may take the move in a moment after the test sees the opacity.
    if [[ $X11_FRAMED_AFTER_MAPPING == *" $manager "* ]]; then
        e2e_poll 1 centred_quietly "$wid" "$name" "$monitor" || true
    fi
    x11_frame_geometry "$wid"
    first="$FRAME_X,$FRAME_Y"
    sleep 0.3
    expect_centred_on "$wid" "$name" "$monitor"
    [ "$FRAME_X,$FRAME_Y" = "$first" ] ||
        e2e_fail "$CASE ($manager${layout:+, $layout}): the $name's frame moved from $first to $FRAME_X,$FRAME_Y after it appeared"
}

# Pointer at X, then the program; the monitor the main window must open on,
# and a place for the pointer before the About window opens.
open_with_pointer() {
    local pointer_x=$1 expected=$2 about_pointer_x=$3
    timeout 5 xdotool mousemove "$pointer_x" 150 || e2e_fail "could not move the pointer"
    e2e_start_program "$program" "${scale[@]}"
    local main about
    main=$(e2e_wait_window "$MAIN_TITLE")
    expect_placed_on "$main" "main window" "$expected"
    timeout 5 xdotool mousemove "$about_pointer_x" 150 || e2e_fail "could not move the pointer"
    e2e_keys "$main" alt+a
    about=$(e2e_wait_window "$ABOUT_TITLE")
    expect_placed_on "$about" "About window" "$expected"
    e2e_keys "$about" Return
    e2e_wait_window_gone "$ABOUT_TITLE"
    e2e_keys "$main" alt+q
    e2e_wait_program_exit 5
}

on_left=$((MONITOR_WIDTH[LEFT] / 2)) on_right=$((MONITOR_LEFT[RIGHT] + MONITOR_WIDTH[RIGHT] / 2))
if [ "$layout" = small ]; then
    CASE="pointer on the small monitor" open_with_pointer "$on_left" LEFT "$on_right"
    exit 0
fi
CASE="pointer on the primary monitor" open_with_pointer "$on_right" RIGHT "$on_left"
CASE="pointer on the other monitor" open_with_pointer "$on_left" LEFT "$on_right"
CASE="pointer on no monitor" open_with_pointer $((E2E_SCREEN_WIDTH - 100)) RIGHT "$on_left"
