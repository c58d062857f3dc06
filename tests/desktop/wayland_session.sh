# shellcheck shell=bash disable=SC2034  # the variables set here are for the sourcing scripts
# Sourced by the Wayland tests, after ../lib/session.sh (its waits,
# clean-up and window data): runs a compositor without a GPU in a runtime
# folder of its own, and the program on it.
#
#   wl_start_sway                 sway, headless; exports WAYLAND_DISPLAY, SWAYSOCK
#   wl_start_weston [SHELL]       weston nested in the Xvfb on DISPLAY; sets WESTON_WID
#   wl_weston_keys KEY...         presses keys into Weston
#   wl_await_keyboard COUNT       waits for the program's windows to have had the
#                                 keyboard COUNT times (run with WAYLAND_DEBUG=client)
#   wl_start_program BINARY       the program on the compositor, no platform named
#   wl_expect_paste TEXT          waits for the clipboard to hold TEXT, byte for byte
#   wl_handed_over_processes      lists processes started by the program
#
# Everything started here is stopped by the sourcing script's clean-up.

for tool in sway weston wtype wl-copy wl-paste swaymsg; do
    command -v "$tool" >/dev/null || e2e_fail "$tool is missing: ./setup.sh installs it"
done

# A runtime folder of its own (mode 0700), which the compositor's socket and
# everything it starts share; a marker in the program's environment finds
# what the program started, as no other process has it.
WL_RUNTIME=$E2E_TMP/wayland
WL_MARKER=HUEWRIGHT_TEST_SESSION=$E2E_TMP
mkdir -m 700 "$WL_RUNTIME"
export XDG_RUNTIME_DIR=$WL_RUNTIME

wl_socket() {
    local socket
    for socket in "$WL_RUNTIME"/wayland-*; do
        [ -S "$socket" ] && basename "$socket" && return 0
    done
    return 1
}

wl_socket_ready() {
    e2e_is_running "$WL_COMPOSITOR_PID" || e2e_fail "the compositor ended: $(cat "$E2E_TMP/compositor.log")"
    wl_socket >/dev/null
}

wl_await_socket() {
    e2e_poll 20 wl_socket_ready || e2e_fail "the compositor offered no socket within 20 s: $(cat "$E2E_TMP/compositor.log")"
    WAYLAND_DISPLAY=$(wl_socket)
    export WAYLAND_DISPLAY
}

# sway refuses to run as root: there it runs as nobody, in a runtime folder
# nobody owns, and the test reaches its socket as root. No input devices: the
# only keyboard is the one a long-lived wtype holds on the seat, so that each
# later wtype reaches the program whole (each wtype adds a keyboard only while
# it runs, and the first key of a new keyboard is lost).
wl_start_sway() {
    local run=()
    if [ "$(id -u)" -eq 0 ]; then
        chown nobody "$WL_RUNTIME"
        chmod 755 "$E2E_TMP"
        run=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    fi
    printf 'output * resolution %sx%s\n' "$E2E_SCREEN_WIDTH" "$E2E_SCREEN_HEIGHT" >"$E2E_TMP/sway.config"
    chmod 644 "$E2E_TMP/sway.config"
    "${run[@]}" env -i HOME="$WL_RUNTIME" PATH="$PATH" XDG_RUNTIME_DIR="$WL_RUNTIME" \
        WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
        sway -c "$E2E_TMP/sway.config" >"$E2E_TMP/compositor.log" 2>&1 &
    WL_COMPOSITOR_PID=$!
    E2E_HELPER_PIDS+=("$WL_COMPOSITOR_PID")
    wl_await_socket
    local ipc
    e2e_poll 10 compgen -G "$WL_RUNTIME/sway-ipc.*" >/dev/null || e2e_fail "sway offered no IPC socket"
    ipc=$(compgen -G "$WL_RUNTIME/sway-ipc.*" | head -n 1)
    export SWAYSOCK=$ipc
    wtype -s 3600000 >/dev/null 2>&1 &
    E2E_HELPER_PIDS+=($!)
}

# Weston in a window of the Xvfb on DISPLAY, so that xdotool's keys reach it
# and, through it, its clients. No input method: its on-screen keyboard would
# cover the program. SHELL is Weston's desktop shell unless named
# (kiosk-shell.so). Sets WESTON_WID to Weston's window, which has the keyboard.
wl_start_weston() {
    local shell=${1:-desktop-shell.so}
    printf '[core]\nidle-time=0\n[input-method]\npath=\n[shell]\nlocking=false\n' >"$E2E_TMP/weston.ini"
    weston --backend=x11-backend.so --use-pixman --config="$E2E_TMP/weston.ini" --shell="$shell" \
        --width="$E2E_SCREEN_WIDTH" --height="$E2E_SCREEN_HEIGHT" >"$E2E_TMP/compositor.log" 2>&1 &
    WL_COMPOSITOR_PID=$!
    E2E_HELPER_PIDS+=("$WL_COMPOSITOR_PID")
    wl_await_socket
    e2e_poll 10 wl_weston_window >/dev/null || e2e_fail "Weston showed no window on Xvfb"
    WESTON_WID=$(wl_weston_window)
    timeout 5 xdotool mousemove --window "$WESTON_WID" 1 1
    timeout 5 xdotool windowfocus --sync "$WESTON_WID" || e2e_fail "could not focus Weston's window"
}

wl_weston_window() {
    timeout 5 xdotool search --class weston 2>/dev/null | head -n 1
}

# Presses keys into Weston, which passes them to the window that has the
# keyboard or acts on them itself. Through XTEST, as a real keyboard would:
# Weston takes no bindings from events sent to its window.
wl_weston_keys() {
    timeout 5 xdotool windowfocus --sync "$WESTON_WID" || e2e_fail "could not focus Weston's window"
    timeout 10 xdotool key --delay 40 "$@" || e2e_fail "could not press $* in Weston"
}

# With the program started with WAYLAND_DEBUG=client: how often one of its
# windows has had the keyboard, and a wait for the count to reach COUNT.
wl_keyboard_entries() {
    grep -c 'wl_keyboard@[0-9]*\.enter(' "$E2E_TMP/program.log" || true
}

wl_keyboard_entered() {
    e2e_program_running || e2e_fail "the program ended: $(grep -m 3 -i error "$E2E_TMP/program.log")"
    (($(wl_keyboard_entries) >= $1))
}

wl_await_keyboard() {
    e2e_poll 10 wl_keyboard_entered "$1" || e2e_fail "the program's window did not get the keyboard (entry $1)"
}

# As a user's session starts it: the platform left for the program to choose.
wl_start_program() {
    local binary=$1
    shift
    env "${E2E_CLEAN_ENV[@]}" "$WL_MARKER" "$@" "$binary" >"$E2E_TMP/program.log" 2>&1 &
    E2E_PROGRAM_PID=$!
}

wl_read_paste() {
    timeout 5 wl-paste --no-newline >"$E2E_TMP/pasted" 2>/dev/null
}

wl_paste_is() {
    wl_read_paste && cmp -s "$E2E_TMP/pasted" "$E2E_TMP/expected"
}

wl_expect_paste() {
    local text=$1 seconds=${2:-3}
    printf '%s' "$text" >"$E2E_TMP/expected"
    e2e_poll "$seconds" wl_paste_is && return 0
    local actual=nothing
    wl_read_paste && actual="\"$(cat -A "$E2E_TMP/pasted")\""
    e2e_fail "wl-paste does not read \"$text\"; it reads $actual"
}

# Processes that carry the program's marker: the program and whatever it
# started.
wl_handed_over_processes() {
    local environ pid
    for environ in /proc/[0-9]*/environ; do
        pid=${environ#/proc/}
        pid=${pid%/environ}
        e2e_process_has_env "$pid" "$WL_MARKER" || continue
        e2e_is_running "$pid" && echo "$pid"
    done
    return 0
}

wl_nothing_handed_over_left() {
    [ -z "$(wl_handed_over_processes)" ]
}
