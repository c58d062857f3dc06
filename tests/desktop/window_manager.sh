#!/usr/bin/env bash
# Both windows under a real X11 window manager, on Xvfb: their outer frames
# (title bar and borders) are centred from the moment they appear and do not
# move afterwards; neither offers maximise, in the Motif hints or in what the
# manager allows; the main window may be closed; the About window's hints
# offer no minimise either; both end fully opaque; WM_CLASS names the
# desktop entry; the help window that F1 opens is centred, opaque and of that
# class too; and the tag Copy Code copies can still be pasted after Quit.
#   window_manager.sh PROGRAM DESKTOP_ENTRY openbox|xfwm4|kwin|mutter|awesome|fluxbox|twm
#   window_manager.sh PROGRAM DESKTOP_ENTRY openbox|none small
#   window_manager.sh PROGRAM DESKTOP_ENTRY openbox panel
# With "small", the screen is smaller than the main window, which then keeps
# its top-left corner, title bar and all, on the screen; with "panel" as well
# a panel reserves the screen's top 30 pixels (_NET_WM_STRUT_PARTIAL), and
# the frame's top-left corner is just below it.
# shellcheck source=SCRIPTDIR/../lib/session.sh
source "$(dirname "$0")/../lib/session.sh"
# shellcheck source=SCRIPTDIR/x11_manager.sh
source "$(dirname "$0")/x11_manager.sh"

program=$1 entry=$2 manager=$3 screen=${4:-}
if [ "$screen" = small ] || [ "$screen" = panel ]; then
    E2E_SCREEN_WIDTH=480 E2E_SCREEN_HEIGHT=300
fi
PANEL_HEIGHT=30

e2e_start_display
x11_start_manager "$manager"

workarea_below_panel() {
    xprop -root _NET_WORKAREA | grep -q "= 0, $PANEL_HEIGHT, "
}

# A panel as any program may be one: a window that reserves the top of the
# screen, which the manager then leaves out of the work area.
start_panel() {
    xmessage -name huewright-panel -geometry "${E2E_SCREEN_WIDTH}x$PANEL_HEIGHT+0+0" panel >/dev/null 2>&1 &
    E2E_HELPER_PIDS+=($!)
    local panel
    panel=$(e2e_wait_window huewright-panel)
    xprop -id "$panel" -f _NET_WM_STRUT_PARTIAL 32c \
        -set _NET_WM_STRUT_PARTIAL "0, 0, $PANEL_HEIGHT, 0, 0, 0, 0, 0, 0, $((E2E_SCREEN_WIDTH - 1)), 0, 0"
    e2e_poll 5 workarea_below_panel ||
        e2e_fail "$manager did not leave the panel out of the work area: $(xprop -root _NET_WORKAREA)"
}
[ "$screen" != panel ] || start_panel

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

# What the manager allows a window is checked where it says (awesome and twm
# do not).
actions_published=yes
x11_manager_supports _NET_WM_ALLOWED_ACTIONS || actions_published=no

expect_not_offered() {
    local wid=$1 name=$2 what=$3 function=$4 decoration=$5 action=$6 check_actions=${7:-yes}
    ! motif_offers "$wid" "$function" "$decoration" ||
        e2e_fail "the $name's Motif hints offer $what: $(xprop -id "$wid" _MOTIF_WM_HINTS)"
    if [ "$check_actions" = yes ]; then
        ! grep -q "$action" <<<"$(allowed_actions "$wid")" ||
            e2e_fail "$manager allows the $name to $what: $(allowed_actions "$wid")"
    fi
}

expect_opaque() {
    x11_window_opaque "$1" ||
        e2e_fail "under $manager the $2 stays at opacity $(xprop -id "$1" _NET_WM_WINDOW_OPACITY)"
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
if [ "$screen" = panel ]; then
    x11_frame_geometry "$main"
    [ "$FRAME_X,$FRAME_Y" = "0,$PANEL_HEIGHT" ] ||
        e2e_fail "on a $E2E_SCREEN_WIDTH x $E2E_SCREEN_HEIGHT screen with a $PANEL_HEIGHT px panel at the top ($manager) the main window's frame is at $FRAME_X,$FRAME_Y, not just below the panel at 0,$PANEL_HEIGHT"
    exit 0
fi
if [ "$actions_published" = yes ]; then
    e2e_poll 5 allowed_actions "$main" >/dev/null || e2e_fail "$manager set no allowed actions on the main window"
fi
x11_expect_frame_centred "$main" "main window"
expect_not_offered "$main" "main window" maximise 16 64 _NET_WM_ACTION_MAXIMIZE "$actions_published"
motif_offers "$main" 8 32 || e2e_fail "the main window's Motif hints offer no minimise"
if [ "$actions_published" = yes ]; then
    grep -q _NET_WM_ACTION_CLOSE <<<"$(allowed_actions "$main")" ||
        e2e_fail "$manager does not let the main window be closed: $(allowed_actions "$main")"
fi
expect_opaque "$main" "main window"
expect_desktop_class "$main" "main window"

e2e_keys "$main" alt+a
about=$(e2e_wait_window "$ABOUT_TITLE")
if [ "$actions_published" = yes ]; then
    e2e_poll 5 allowed_actions "$about" >/dev/null || e2e_fail "$manager set no allowed actions on the About window"
fi
x11_expect_frame_centred "$about" "About window"
expect_not_offered "$about" "About window" maximise 16 64 _NET_WM_ACTION_MAXIMIZE "$actions_published"
expect_opaque "$about" "About window"
# openbox and KWin let every dialog that takes the keyboard be minimised
# whatever its hints say (their own policies, measured with openbox 3.6.1 and
# KWin 5.27); the hints are what the program says.
about_minimise_actions=$actions_published
case $manager in openbox | kwin) about_minimise_actions=no ;; esac
expect_not_offered "$about" "About window" minimise 8 32 _NET_WM_ACTION_MINIMIZE "$about_minimise_actions"
expect_desktop_class "$about" "About window"

# Minimised where the manager allows it, then the blocked main window made
# active, as from the taskbar: the About window comes back and takes the
# keyboard, so that the main window is never left blocked behind it. Where
# the manager takes no activation requests (twm) there is no taskbar to do so;
# awesome 4.3, asked to activate the main window while the About window is
# minimised, makes it active without giving it the keyboard: the program sees
# no focus event at all (measured), so has nothing to answer.
if x11_manager_supports _NET_ACTIVE_WINDOW && [ "$manager" != awesome ]; then
    timeout 5 xdotool windowminimize "$about" || e2e_fail "could not ask $manager to minimise the About window"
    sleep 0.5
    wmctrl -i -a "$main" || e2e_fail "could not ask $manager to activate the main window"
    about_back() {
        xwininfo -id "$about" | grep -q 'Map State: IsViewable' &&
            [ "$(timeout 5 xdotool getactivewindow 2>/dev/null)" = "$about" ]
    }
    e2e_poll 3 about_back ||
        e2e_fail "under $manager the About window did not come back over the main window: active $(xdotool getactivewindow), About $(xprop -id "$about" _NET_WM_STATE)"
fi

e2e_keys "$about" Return
e2e_wait_window_gone "$ABOUT_TITLE"

# F1, where no help file lies beside the program: the help window's frame
# centred from the moment it appears, as the About window's, and opaque, of
# the desktop entry's class; Esc closes it.
e2e_keys "$main" F1
help=$(e2e_wait_window "$HELP_TITLE")
x11_expect_frame_centred "$help" "help window"
expect_opaque "$help" "help window"
expect_desktop_class "$help" "help window"
e2e_keys "$help" Escape
e2e_wait_window_gone "$HELP_TITLE"
x11_copy_then_quit "$main"
