#!/usr/bin/env bash
# GNOME's compositor (mutter) or KDE's (KWin) as a Wayland session, nested
# in Xvfb with its own XWayland, as their desktops run them.
#   gnome_kde_wayland.sh PROGRAM mutter|kwin
# Native Wayland (QT_QPA_PLATFORM=wayland): the About window is the main
# window's dialog (its parent set) and shows, under KWin over it; making the
# blocked main window active brings the About window back and gives it the
# keys (under mutter, a click on the About window does); the tag copied is
# pasted with wl-paste after Quit. Under KWin, which reports
# what it offers each window, the main window may be closed and minimised
# but not maximised, the About window neither maximised nor left minimised.
# XWayland, which the program prefers in such a session: both windows'
# frames centred on the output within a pixel, no maximise offered, the tag
# on the X11 clipboard after Copy Code, and after Quit.
# shellcheck source=SCRIPTDIR/../lib/session.sh
source "$(dirname "$0")/../lib/session.sh"
# shellcheck source=SCRIPTDIR/wayland_session.sh
source "$(dirname "$0")/wayland_session.sh"
# shellcheck source=SCRIPTDIR/nested_wayland.sh
source "$(dirname "$0")/nested_wayland.sh"
# shellcheck source=SCRIPTDIR/x11_manager.sh
source "$(dirname "$0")/x11_manager.sh"

program=$1 desktop=$2
E2E_SCREEN_WIDTH=1280 E2E_SCREEN_HEIGHT=800
LAYOUT_PYTHON=/usr/bin/python3
"$LAYOUT_PYTHON" -c 'import PIL' 2>/dev/null || e2e_fail "python3-pil is missing: ./setup.sh installs it"

e2e_start_display
nw_start_compositor "$desktop"

# --- Native Wayland -------------------------------------------------------
wl_start_program "$program" QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client

# The xdg_toplevel that carries a caption.
toplevel_of() {
    grep -o "xdg_toplevel@[0-9]*\.set_title(\"$1\")" "$E2E_TMP/program.log" | tail -n 1 | sed 's/\..*//'
}

# What KWin offers a window: closeable|minimizable|maximizable|minimized|active.
kwin_offers() {
    nw_kwin_script "const cs = workspace.clientList();
for (var i = 0; i < cs.length; i++) {
    var c = cs[i];
    if (c.caption == \"$1\") {
        print(\"huewright|\" + [c.closeable, c.minimizable, c.maximizable, c.minimized, workspace.activeClient === c].join(\"|\"));
    }
}"
}
expect_kwin_offers() {
    local title=$1 name=$2 pattern=$3 offers
    offers=$(kwin_offers "$title")
    # shellcheck disable=SC2053  # the pattern may hold a * for "either"
    [[ "$offers" == $pattern ]] ||
        e2e_fail "KWin offers the $name closeable|minimizable|maximizable|minimized|active = $offers, not $pattern"
}

wl_await_keyboard 1
if [ "$desktop" = kwin ]; then
    expect_kwin_offers "$MAIN_TITLE" "main window" 'true|true|false|false|true'
fi
main_toplevel=$(toplevel_of "$MAIN_TITLE")
[ -n "$main_toplevel" ] || e2e_fail "no toplevel with the main window's caption"
# Pressed again if need be: now and then the first keys after the
# compositor's window takes Xvfb's focus do not reach the compositor.
entries=$(wl_keyboard_entries)
for attempt in 1 2 3; do
    nw_keys alt+a
    e2e_poll 4 wl_keyboard_entered $((entries + 1)) && break
    ((attempt < 3)) || e2e_fail "under $desktop alt+a opened no About window that took the keyboard"
done
about_toplevel=$(toplevel_of "$ABOUT_TITLE")
[ -n "$about_toplevel" ] || e2e_fail "alt+a opened no About window under $desktop"
grep -q "$about_toplevel\\.set_parent($main_toplevel)" "$E2E_TMP/program.log" ||
    e2e_fail "the About window ($about_toplevel) is not the main window's ($main_toplevel) dialog: $(grep set_parent "$E2E_TMP/program.log")"
sleep 0.5
nw_capture "$E2E_TMP/about.png"
# The About window is seen (about_window_shown.py says how it is found);
# under KWin, which places a dialog over its parent, within the main
# window's rows. mutter 43 places it as any other window (see the README).
placement=anywhere
[ "$desktop" = kwin ] && placement=over
main_point=$("$LAYOUT_PYTHON" "$(dirname "$0")/about_window_shown.py" "$E2E_TMP/about.png" "$placement") ||
    e2e_fail "under $desktop the About window is not shown (placed $placement the main window)"
read -r main_x main_y about_x about_y <<<"$main_point"

if [ "$desktop" = kwin ]; then
    # KWin lets every dialog be minimised (its own policy in 5.27); once it
    # is, KWin makes the blocked main window active, and the About window
    # must come back over it with the keyboard.
    expect_kwin_offers "$ABOUT_TITLE" "About window" 'true|*|false|false|true'
    nw_kwin_script "const cs = workspace.clientList();
for (var i = 0; i < cs.length; i++) {
    if (cs[i].caption == \"$ABOUT_TITLE\") { cs[i].minimized = true; }
}" >/dev/null
    about_back() {
        [ "$(kwin_offers "$ABOUT_TITLE")" = 'true|true|false|false|true' ]
    }
    e2e_poll 3 about_back ||
        e2e_fail "the minimised About window stayed hidden behind the blocked main window: $(kwin_offers "$ABOUT_TITLE")"
fi

# A click on the blocked main window, away from the About window, as a user
# would make to get back to it: the About window takes the keyboard again,
# so Enter closes it, Enter then copies and Alt+Q quits. mutter 43 leaves
# the keyboard with the main window, whose keys go nowhere, until the About
# window is clicked (see the README), as the user then does.
nw_click "$main_x" "$main_y"
sleep 0.5
if [ "$desktop" = mutter ]; then
    nw_click "$about_x" "$about_y"
    sleep 0.5
fi
nw_keys Return
sleep 0.5
nw_keys Return
sleep 0.3
nw_keys alt+q
e2e_poll 5 e2e_program_ended ||
    e2e_fail "under $desktop the keys after a click on the blocked main window did not reach the About window: the program still runs"
wait "$E2E_PROGRAM_PID" || e2e_fail "the program ended with status $? under $desktop"
E2E_PROGRAM_PID=
wl_expect_paste "$DEFAULT_TAG"

# --- XWayland --------------------------------------------------------------
export DISPLAY=$NW_XWAYLAND XAUTHORITY=$NW_XAUTHORITY
X11_MANAGER=$desktop
# The clean environment clears the caller's authority: this one is named.
wl_start_program "$program" XAUTHORITY="$XAUTHORITY"
main=$(e2e_wait_window "$MAIN_TITLE")

# Centred once XWayland's manager has named the frame.
expect_frame_centred() {
    e2e_poll 5 xprop -id "$1" -notype _NET_FRAME_EXTENTS >/dev/null
    sleep 0.3
    x11_expect_frame_centred "$@"
}
expect_no_maximise() {
    ! xprop -id "$1" _NET_WM_ALLOWED_ACTIONS | grep -q _NET_WM_ACTION_MAXIMIZE ||
        e2e_fail "under $desktop's XWayland the $2 may be maximised: $(xprop -id "$1" _NET_WM_ALLOWED_ACTIONS)"
}

expect_frame_centred "$main" "main window"
expect_no_maximise "$main" "main window"
e2e_keys "$main" alt+a
about=$(e2e_wait_window "$ABOUT_TITLE")
expect_frame_centred "$about" "About window"
expect_no_maximise "$about" "About window"
e2e_keys "$about" Return
e2e_wait_window_gone "$ABOUT_TITLE"
x11_copy_then_quit "$main"
