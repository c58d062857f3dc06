# shellcheck shell=bash disable=SC2034  # the variables set here are for the sourcing scripts
# Sourced by the tests of GNOME's and KDE's compositors, after
# ../lib/session.sh and wayland_session.sh: runs mutter or KWin as a
# Wayland compositor nested in the Xvfb on DISPLAY, each with its own
# XWayland, and reaches the program through the compositor's window there.
#
#   nw_start_compositor mutter|kwin   exports WAYLAND_DISPLAY; sets NW_XWAYLAND (":N") and
#                                     NW_XAUTHORITY (its cookie, or empty), NW_HOST (the
#                                     Xvfb) and NW_WID (the compositor's window)
#   nw_keys KEY...                    presses keys into the compositor, as a keyboard would
#   nw_capture FILE                   a screenshot of the compositor's output
#
# Its output is E2E_SCREEN_WIDTH x E2E_SCREEN_HEIGHT; everything started here
# is stopped by the sourcing script's clean-up.

NW_SOCKET=huewright-$$

nw_xwayland_named() {
    e2e_is_running "$WL_COMPOSITOR_PID" || e2e_fail "the compositor ended: $(tail -n 20 "$E2E_TMP/compositor.log")"
    grep -q 'Using public X11 display' "$E2E_TMP/compositor.log"
}

nw_start_mutter() {
    env MUTTER_DEBUG_DUMMY_MODE_SPECS="${E2E_SCREEN_WIDTH}x$E2E_SCREEN_HEIGHT" \
        dbus-run-session -- mutter --nested --wayland --wayland-display="$NW_SOCKET" --sm-disable \
        >"$E2E_TMP/compositor.log" 2>&1 &
    WL_COMPOSITOR_PID=$!
    E2E_HELPER_PIDS+=("$WL_COMPOSITOR_PID")
    # mutter takes the first free X display for its XWayland and names it.
    e2e_poll 20 nw_xwayland_named || e2e_fail "mutter named no XWayland display within 20 s"
    NW_XWAYLAND=$(sed -n 's/.*Using public X11 display \(:[0-9]*\).*/\1/p' "$E2E_TMP/compositor.log" | head -n 1)
    # Its XWayland takes only clients with the cookie it writes here.
    NW_XAUTHORITY=$(compgen -G "$WL_RUNTIME/.mutter-Xwaylandauth.*" | head -n 1) ||
        e2e_fail "mutter wrote no XWayland authority file"
    NW_TITLE=mutter
}

# KWin: Debian's kwin_wayland carries a file capability, which a process
# that may not gain it cannot run; a plain copy (cp drops the capability)
# runs. Its XWayland needs listening sockets made beforehand, as
# kwin_wayland_wrapper makes them: the path one and the abstract one on a
# free display number, claimed by its lock file. KWin's scripting, reached
# on a session bus of the test's own, reports what KWin offers each window.
nw_remove_xwayland_socket() {
    rm -f "$(sed -n 2p "$E2E_TMP/xwayland")" "$(sed -n 3p "$E2E_TMP/xwayland")"
}

nw_start_kwin() {
    cp "$(command -v kwin_wayland)" "$E2E_TMP/kwin_wayland"
    dbus-daemon --session --nofork --print-address=3 3>"$E2E_TMP/bus" >"$E2E_TMP/bus.log" 2>&1 &
    E2E_HELPER_PIDS+=($!)
    e2e_poll 5 test -s "$E2E_TMP/bus" || e2e_fail "the session bus did not start"
    DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$E2E_TMP/bus")
    export DBUS_SESSION_BUS_ADDRESS
    QT_LOGGING_RULES='kwin_scripting.debug=true' /usr/bin/python3 - "$E2E_TMP" \
        "$E2E_TMP/kwin_wayland" --x11-display "$DISPLAY" --socket "$NW_SOCKET" \
        --width "$E2E_SCREEN_WIDTH" --height "$E2E_SCREEN_HEIGHT" --xwayland \
        >"$E2E_TMP/compositor.log" 2>&1 <<'PY' &
import os, socket, sys
folder, command = sys.argv[1], sys.argv[2:]
for number in range(150, 400):
    lock = f"/tmp/.X{number}-lock"
    try:
        fd = os.open(lock, os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o444)
    except FileExistsError:
        continue
    os.write(fd, b"%10d\n" % os.getpid())
    os.close(fd)
    path = f"/tmp/.X11-unix/X{number}"
    if os.path.exists(path):
        os.unlink(lock)
        continue
    break
os.makedirs("/tmp/.X11-unix", mode=0o1777, exist_ok=True)
sockets = []
for address in (path, "\0" + path):
    s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    s.bind(address)
    s.listen(64)
    s.set_inheritable(True)
    sockets.append(s)
with open(os.path.join(folder, "xwayland"), "w") as out:
    out.write(f":{number}\n{lock}\n{path}\n")
for s in sockets:
    command += ["--xwayland-fd", str(s.fileno())]
command += ["--xwayland-display", f":{number}"]
os.execv(command[0], command)
PY
    WL_COMPOSITOR_PID=$!
    E2E_HELPER_PIDS+=("$WL_COMPOSITOR_PID")
    e2e_poll 10 test -s "$E2E_TMP/xwayland" || e2e_fail "no display number for KWin's XWayland"
    NW_XWAYLAND=$(sed -n 1p "$E2E_TMP/xwayland")
    NW_XAUTHORITY=
    # The lock and the socket outlive KWin; they go with the test.
    e2e_on_exit nw_remove_xwayland_socket
    NW_TITLE="KDE Wayland Compositor ($NW_SOCKET) - Press right control key to grab input"
}

# Runs a script in KWin's scripting engine and prints what it printed.
nw_kwin_script() {
    local file=$E2E_TMP/script-$RANDOM.js name id before
    printf '%s\n' "$1" >"$file"
    name=$(basename "$file" .js)
    before=$(wc -l <"$E2E_TMP/compositor.log")
    id=$(dbus-send --session --print-reply --dest=org.kde.KWin /Scripting \
        org.kde.kwin.Scripting.loadScript "string:$file" "string:$name" | sed -n 's/.*int32 //p')
    [ -n "$id" ] || e2e_fail "KWin did not load a script"
    dbus-send --session --print-reply --dest=org.kde.KWin /Scripting org.kde.kwin.Scripting.start >/dev/null ||
        e2e_fail "KWin did not start its scripts"
    sleep 0.3
    dbus-send --session --print-reply --dest=org.kde.KWin /Scripting \
        org.kde.kwin.Scripting.unloadScript "string:$name" >/dev/null || true
    tail -n +"$((before + 1))" "$E2E_TMP/compositor.log" | sed -n 's/.*huewright|//p'
}

# Named in _NET_WM_NAME alone, which xdotool 3.20160805 does not search.
nw_window() {
    timeout 5 xwininfo -root -children | grep -F "\"$NW_TITLE\"" | grep -o '0x[0-9a-f]*' | head -n 1
}
nw_window_shown() {
    [ -n "$(nw_window)" ]
}

nw_start_compositor() {
    command -v "$1" >/dev/null || command -v "${1}_wayland" >/dev/null ||
        e2e_fail "$1 is missing: ./setup.sh installs it"
    NW_HOST=$DISPLAY
    case $1 in
    mutter) nw_start_mutter ;;
    kwin) nw_start_kwin ;;
    *) e2e_fail "no such compositor here: $1" ;;
    esac
    e2e_poll 20 test -S "$WL_RUNTIME/$NW_SOCKET" || e2e_fail "$1 offered no Wayland socket within 20 s"
    export WAYLAND_DISPLAY=$NW_SOCKET
    e2e_poll 10 nw_window_shown || e2e_fail "$1 showed no window on Xvfb"
    NW_WID=$(nw_window)
    timeout 5 xdotool mousemove --window "$NW_WID" 1 1 >/dev/null 2>&1 || true
}

# Through XTEST on the Xvfb, as a real keyboard would: the compositors take
# no keys from events sent to their window.
nw_keys() {
    DISPLAY=$NW_HOST timeout 5 xdotool windowfocus --sync "$NW_WID" ||
        e2e_fail "could not focus the compositor's window"
    DISPLAY=$NW_HOST timeout 10 xdotool key --delay 60 "$@" || e2e_fail "could not press $*"
}

nw_click() {
    DISPLAY=$NW_HOST timeout 5 xdotool mousemove --window "$NW_WID" "$1" "$2" click 1 ||
        e2e_fail "could not click at $1, $2 in the compositor"
}

nw_capture() {
    DISPLAY=$NW_HOST import -window "$NW_WID" "$1" || e2e_fail "could not capture the compositor's window"
}
