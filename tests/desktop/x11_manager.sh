# shellcheck shell=bash disable=SC2034  # the variables set here are for the sourcing scripts
# Sourced by the X11 desktop tests, after ../lib/session.sh: starts a
# real window manager on the Xvfb on DISPLAY and measures the frames it puts
# round the program's windows.
#
#   x11_start_manager NAME        openbox, xfwm4, kwin, mutter, awesome, fluxbox, twm,
#                                 herbstluftwm or none; waits until it runs
#   x11_manager_supports ATOM     whether the manager lists ATOM in _NET_SUPPORTED
#   x11_frame_geometry WID        sets FRAME_X, FRAME_Y, FRAME_WIDTH, FRAME_HEIGHT
#   x11_expect_frame_centred WID NAME
#                                 the frame within a pixel of the screen's middle, and
#                                 still where it was half a second later
#   x11_window_opaque WID         whether the window is fully opaque
#   x11_copy_then_quit WID        Copy Code in the main window WID, then Quit: the tag
#                                 is on the clipboard after each
#
# The manager is stopped by the sourcing script's clean-up.

declare -A X11_MANAGER_COMMAND=([openbox]=openbox [xfwm4]=xfwm4 [kwin]=kwin_x11 [mutter]=mutter)
X11_MANAGER=none
# Managers that publish no _NET_FRAME_EXTENTS: their frame is the window's
# ancestor just below the root window.
X11_UNPUBLISHED_FRAMES=" twm "
# Managers that name the frame only once they have mapped the window (KWin,
# awesome, and fluxbox, which answers the request for it only then), or
# never (twm).
X11_FRAMED_AFTER_MAPPING=" kwin awesome fluxbox twm "

# A running manager names a window of its own on the root window, and that
# window names itself. twm names none: it runs once it has taken the root
# window's substructure redirection, which a probe window then sees as its
# own reparenting into a frame.
x11_manager_running() {
    local check
    if [ "$X11_MANAGER" = twm ]; then
        x11_probe_framed
        return
    fi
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
    awesome | fluxbox | twm)
        # Each with its own default configuration, in a home folder of the
        # test's own where it writes one there (fluxbox).
        mkdir -p "$E2E_TMP/home"
        HOME="$E2E_TMP/home" "$X11_MANAGER" >"$E2E_TMP/wm.log" 2>&1 &
        ;;
    herbstluftwm)
        # Debian's default configuration binds Alt+C and Alt+O itself; this
        # one binds the same on the Super key (Mod4) and nothing on Alt, and
        # starts no panel.
        sed 's/^Mod=Mod1\b/Mod=Mod4/; /^# find the panel/,$d' /etc/xdg/herbstluftwm/autostart >"$E2E_TMP/autostart"
        grep -q '^Mod=Mod4' "$E2E_TMP/autostart" || e2e_fail "herbstluftwm's autostart sets no Mod=Mod1 to change"
        # Each of its herbstclient calls is an X client with a window of its
        # own, which xdotool's searches trip over as it goes: the test
        # starts once the last has run.
        printf '\n: >"%s"\n' "$E2E_TMP/autostart.done" >>"$E2E_TMP/autostart"
        chmod +x "$E2E_TMP/autostart"
        herbstluftwm --autostart "$E2E_TMP/autostart" >"$E2E_TMP/wm.log" 2>&1 &
        ;;
    *) e2e_fail "no such window manager here: $X11_MANAGER" ;;
    esac
    E2E_HELPER_PIDS+=($!)
    e2e_poll 20 x11_manager_running ||
        e2e_fail "$X11_MANAGER did not start within 20 s: $(cat "$E2E_TMP/wm.log")"
    if [ "$X11_MANAGER" = herbstluftwm ]; then
        e2e_poll 20 test -e "$E2E_TMP/autostart.done" ||
            e2e_fail "herbstluftwm's autostart did not end within 20 s: $(cat "$E2E_TMP/wm.log")"
    fi
}

x11_probe_framed() {
    if [ -z "${X11_PROBE_PID:-}" ]; then
        xmessage -name huewright-probe -geometry +0+0 probe >/dev/null 2>&1 &
        X11_PROBE_PID=$!
        E2E_HELPER_PIDS+=("$X11_PROBE_PID")
    fi
    local probe
    probe=$(timeout 5 xdotool search --name '^huewright-probe$' 2>/dev/null | head -n 1)
    [ -n "$probe" ] && [ "$(x11_frame_window "$probe")" != "$probe" ] || return 1
    e2e_stop_process "$X11_PROBE_PID"
}

# The window's ancestor just below the root window: the manager's frame, or
# the window itself where nothing reparents it.
x11_frame_window() {
    local wid=$1 parent root
    root=$(xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')
    for _ in 1 2 3 4 5 6 7 8; do
        parent=$(xwininfo -tree -id "$wid" | sed -n 's/.*Parent window id: \(0x[0-9a-f]*\).*/\1/p')
        if [ -z "$parent" ] || [ "$((parent))" = "$((root))" ]; then
            break
        fi
        wid=$parent
    done
    printf '%s\n' "$wid"
}

# Whether the running manager lists ATOM in _NET_SUPPORTED.
x11_manager_supports() {
    xprop -root _NET_SUPPORTED 2>/dev/null | grep -qw "$1"
}

# The outer frame: the client's place on the screen widened by
# _NET_FRAME_EXTENTS, the frame window itself under a manager that publishes
# none, or the client's own place where no manager runs.
x11_frame_geometry() {
    local wid=$1 info x y width height left=0 right=0 top=0 bottom=0
    if [[ $X11_UNPUBLISHED_FRAMES == *" $X11_MANAGER "* ]]; then
        local frame border
        frame=$(x11_frame_window "$wid")
        [ "$frame" != "$wid" ] || e2e_fail "$X11_MANAGER did not frame window $wid"
        # xwininfo's upper-left corner is the border's; its size is within it.
        info=$(xwininfo -id "$frame")
        border=$(sed -n 's/^ *Border width: *//p' <<<"$info")
        FRAME_X=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
        FRAME_Y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
        FRAME_WIDTH=$(($(sed -n 's/^ *Width: *//p' <<<"$info") + 2 * border))
        FRAME_HEIGHT=$(($(sed -n 's/^ *Height: *//p' <<<"$info") + 2 * border))
        return 0
    fi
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

x11_frame_centred() {
    x11_frame_geometry "$1"
    local dx=$((2 * FRAME_X + FRAME_WIDTH - E2E_SCREEN_WIDTH))
    local dy=$((2 * FRAME_Y + FRAME_HEIGHT - E2E_SCREEN_HEIGHT))
    ((dx >= -2 && dx <= 2 && dy >= -2 && dy <= 2))
}

# Qt writes _NET_WM_WINDOW_OPACITY only where the window was kept
# transparent until its frame was known.
x11_window_opaque() {
    local opacity
    opacity=$(xprop -id "$1" _NET_WM_WINDOW_OPACITY | sed -n 's/.* = //p')
    [ -z "$opacity" ] || [ "$opacity" = 4294967295 ]
}

x11_expect_frame_centred() {
    local wid=$1 name=$2 first
    # Where the manager names the frame only once it has mapped the window,
    # or names none, the program places the window again then: under a
    # compositing manager before the window shows (it is transparent until
    # then), under the others it moves once, within a moment.
    if [[ $X11_FRAMED_AFTER_MAPPING == *" $X11_MANAGER "* ]]; then
        e2e_poll 2 x11_window_opaque "$wid" ||
            e2e_fail "under $X11_MANAGER the $name stayed transparent for 2 s"
        e2e_poll 1 x11_frame_centred "$wid" || true
    fi
    x11_frame_centred "$wid" ||
        e2e_fail "under $X11_MANAGER the $name's frame ($FRAME_WIDTH x $FRAME_HEIGHT) is at $FRAME_X, $FRAME_Y, not centred on the $E2E_SCREEN_WIDTH x $E2E_SCREEN_HEIGHT screen"
    first="$FRAME_X,$FRAME_Y"
    sleep 0.5
    x11_frame_geometry "$wid"
    [ "$FRAME_X,$FRAME_Y" = "$first" ] ||
        e2e_fail "under $X11_MANAGER the $name's frame moved from $first to $FRAME_X,$FRAME_Y after it appeared"
}
