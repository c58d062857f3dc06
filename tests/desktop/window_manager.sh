#!/usr/bin/env bash
# Both windows under a real X11 window manager, on Xvfb: their outer frames
# (title bar and borders) are centred from the moment they appear and do not
# move afterwards; neither offers maximise, in the Motif hints or in what the
# manager allows; the main window may be closed; the About window's hints
# offer no minimise either; both end fully opaque; WM_CLASS names the
# desktop entry; and the tag Copy Code copies can still be pasted after Quit.
#   window_manager.sh PROGRAM DESKTOP_ENTRY openbox|xfwm4|kwin|mutter
#   window_manager.sh PROGRAM DESKTOP_ENTRY openbox|none small
# With "small", the screen is smaller than the main window, which then keeps
# its top-left corner, title bar and all, on the screen.
# shellcheck source=SCRIPTDIR/../lib/session.sh
source "$(dirname "$0")/../lib/session.sh"
# shellcheck source=SCRIPTDIR/x11_manager.sh
source "$(dirname "$0")/x11_manager.sh"

program=$1 entry=$2 manager=$3 screen=${4:-}
if [ "$screen" = small ]; then
    E2E_SCREEN_WIDTH=480 E2E_SCREEN_HEIGHT=300
fi

e2e_start_display
x11_start_manager "$manager"

# _MOTIF_WM_HINTS: flags, functions, decorations, ... Functions: 8 minimise,
# 16 maximise; decorations: 32 minimise, 64 maximise; bit 1 of either means
# "all but those listed".
motif_offers() {
    local wid=$1 function=$2 decoration=$3 hints flags functions decorations
    hints=$(xprop -id "$wid" _MOTIF_WM_HINTS | sed -n 's/.* = //p')
    [ -n "$hints" ] || e2e_fail "window $wid has no Motif hints"
    IFS=', ' read -r flags functions decorations _ <<<"$hints"
    (((flags & 1) && (functions & 1) == 0 && (functions & function) == 0)) || return 0
    (((flags & 2) && (decorations & 1) == 0 && (decorations & decoration) == 0)) || return 0
    return 1
}

allowed_actions() {
    xprop -id "$1" _NET_WM_ALLOWED_ACTIONS | sed -n 's/.* = //p'
}

expect_not_offered() {
    local wid=$1 name=$2 what=$3 function=$4 decoration=$5 action=$6 check_actions=${7:-yes}
    ! motif_offers "$wid" "$function" "$decoration" ||
        e2e_fail "the $name's Motif hints offer $what: $(xprop -id "$wid" _MOTIF_WM_HINTS)"
    if [ "$check_actions" = yes ]; then
        ! grep -q "$action" <<<"$(allowed_actions "$wid")" ||
            e2e_fail "$manager allows the $name to $what: $(allowed_actions "$wid")"
    fi
}

# Qt writes _NET_WM_WINDOW_OPACITY only where the window was made
# transparent until its frame was known; it must end fully opaque.
expect_opaque() {
    local wid=$1 name=$2 opacity
    opacity=$(xprop -id "$wid" _NET_WM_WINDOW_OPACITY | sed -n 's/.* = //p')
    [ -z "$opacity" ] || [ "$opacity" = 4294967295 ] ||
        e2e_fail "under $manager the $name stays at opacity $opacity of 4294967295"
}

expect_desktop_class() {
    local wid=$1 name=$2 class wanted
    wanted=$(basename "$entry" .desktop)
    class=$(xprop -id "$wid" WM_CLASS | sed -n 's/.* = //p')
    [ "$class" = "\"$wanted\", \"$wanted\"" ] ||
        e2e_fail "the $name's WM_CLASS is $class, not the desktop entry's $wanted"
    local startup
    startup=$(sed -n 's/^StartupWMClass=//p' "$entry")
    [ -z "$startup" ] || [ "$startup" = "$wanted" ] ||
        e2e_fail "the desktop entry's StartupWMClass $startup does not match WM_CLASS $class"
}

e2e_start_program "$program"
main=$(e2e_wait_window "$MAIN_TITLE")

if [ "$screen" = small ]; then
    x11_frame_geometry "$main"
    [ "$FRAME_X,$FRAME_Y" = "0,0" ] ||
        e2e_fail "on a $E2E_SCREEN_WIDTH x $E2E_SCREEN_HEIGHT screen ($manager) the main window's frame is at $FRAME_X,$FRAME_Y, not at the top-left corner"
    exit 0
fi
e2e_poll 5 allowed_actions "$main" >/dev/null || e2e_fail "$manager set no allowed actions on the main window"
x11_expect_frame_centred "$main" "main window"
expect_not_offered "$main" "main window" maximise 16 64 _NET_WM_ACTION_MAXIMIZE
motif_offers "$main" 8 32 || e2e_fail "the main window's Motif hints offer no minimise"
grep -q _NET_WM_ACTION_CLOSE <<<"$(allowed_actions "$main")" ||
    e2e_fail "$manager does not let the main window be closed: $(allowed_actions "$main")"
expect_opaque "$main" "main window"
expect_desktop_class "$main" "main window"

e2e_keys "$main" alt+a
about=$(e2e_wait_window "$ABOUT_TITLE")
e2e_poll 5 allowed_actions "$about" >/dev/null || e2e_fail "$manager set no allowed actions on the About window"
x11_expect_frame_centred "$about" "About window"
expect_not_offered "$about" "About window" maximise 16 64 _NET_WM_ACTION_MAXIMIZE
expect_opaque "$about" "About window"
# openbox and KWin let every dialog that takes the keyboard be minimised
# whatever its hints say (their own policies, measured with openbox 3.6.1 and
# KWin 5.27); the hints are what the program says.
about_minimise_actions=yes
case $manager in openbox | kwin) about_minimise_actions=no ;; esac
expect_not_offered "$about" "About window" minimise 8 32 _NET_WM_ACTION_MINIMIZE "$about_minimise_actions"
expect_desktop_class "$about" "About window"

# Minimised where the manager allows it, then the blocked main window made
# active, as from the taskbar: the About window comes back and takes the
# keyboard, so that the main window is never left blocked behind it.
timeout 5 xdotool windowminimize "$about" || e2e_fail "could not ask $manager to minimise the About window"
sleep 0.5
wmctrl -i -a "$main" || e2e_fail "could not ask $manager to activate the main window"
about_back() {
    xwininfo -id "$about" | grep -q 'Map State: IsViewable' &&
        [ "$(timeout 5 xdotool getactivewindow 2>/dev/null)" = "$about" ]
}
e2e_poll 3 about_back ||
    e2e_fail "under $manager the About window did not come back over the main window: active $(xdotool getactivewindow), About $(xprop -id "$about" _NET_WM_STATE)"

e2e_keys "$about" Return
e2e_wait_window_gone "$ABOUT_TITLE"
x11_copy_then_quit "$main"
