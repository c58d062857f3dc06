#!/usr/bin/env bash
# A screen reader reads the code of BGCOLOR through AT-SPI, and reads the new
# code once a typed value has been taken: the program runs with a private
# D-Bus session and accessibility bus of its own, and the accessible called
# "Background code" is read from outside with pyatspi.
#   atspi_value_label.sh PROGRAM
# shellcheck source=SCRIPTDIR/xvfb_session.sh
source "$(dirname "$0")/xvfb_session.sh"

A11Y_LAUNCHER=/usr/libexec/at-spi-bus-launcher
# Debian's pyatspi is for the system's Python, whatever python3 is first on PATH.
A11Y_PYTHON=/usr/bin/python3
A11Y_READ=$(dirname "$0")/atspi_read.py
[ -x "$A11Y_LAUNCHER" ] || e2e_fail "at-spi2-core is missing: ./setup.sh installs it"
"$A11Y_PYTHON" -c 'import pyatspi' 2>/dev/null || e2e_fail "python3-pyatspi is missing: ./setup.sh installs it"

# The session bus and the bus launcher. The launcher starts the accessibility
# bus, and that bus the registry, detached; every process started under the
# session bus has its address, in a folder of this test's own, in its
# environment, which is how they are all found when the time comes to stop them.
A11Y_BUS_PID=
A11Y_LAUNCHER_PID=
A11Y_RUNTIME=$E2E_TMP/a11y

# Prints the processes started under the session bus, bar the launcher.
a11y_started_processes() {
    local environ pid
    for environ in /proc/[0-9]*/environ; do
        pid=${environ#/proc/}
        pid=${pid%/environ}
        [ "$pid" != "$A11Y_LAUNCHER_PID" ] &&
            grep -qsaF "DBUS_SESSION_BUS_ADDRESS=unix:path=$A11Y_RUNTIME/" "$environ" &&
            echo "$pid"
    done
    return 0
}

# Stops the buses and everything started under them, the launcher's children
# before the launcher, so that it can reap them; returns 1, naming them, if
# any of it lives on.
a11y_stop() {
    local pids pid left=()
    [ -n "$A11Y_BUS_PID" ] || return 0
    mapfile -t pids < <(a11y_started_processes)
    [ -z "$A11Y_LAUNCHER_PID" ] || pids+=("$A11Y_LAUNCHER_PID")
    pids+=("$A11Y_BUS_PID")
    A11Y_BUS_PID=''
    A11Y_LAUNCHER_PID=''
    for pid in "${pids[@]}"; do
        e2e_stop_process "$pid"
    done
    for pid in "${pids[@]}"; do
        e2e_is_running "$pid" && left+=("$pid: $(tr '\0' ' ' <"/proc/$pid/cmdline")")
    done
    [ ${#left[@]} -eq 0 ] && return 0
    echo "left running: ${left[*]}" >&2
    return 1
}

a11y_cleanup() {
    # The program first, while its buses are still there to leave.
    e2e_stop_process "$E2E_PROGRAM_PID"
    E2E_PROGRAM_PID=
    a11y_stop || true
    e2e_cleanup
}
trap a11y_cleanup EXIT

a11y_bus_address_written() {
    grep -q '^unix:' "$E2E_TMP/bus-address" 2>/dev/null
}

a11y_bus_launched() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true'
}

a11y_start_buses() {
    local runtime=$A11Y_RUNTIME
    mkdir -m 700 "$runtime"
    unset AT_SPI_BUS_ADDRESS
    dbus-daemon --session --nofork --nopidfile --address="unix:dir=$runtime" \
        --print-address=3 3>"$E2E_TMP/bus-address" >"$E2E_TMP/bus.log" 2>&1 &
    A11Y_BUS_PID=$!
    e2e_poll 5 a11y_bus_address_written || e2e_fail "no session bus within 5 s: $(cat "$E2E_TMP/bus.log")"
    DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$E2E_TMP/bus-address")
    export DBUS_SESSION_BUS_ADDRESS

    XDG_RUNTIME_DIR=$runtime "$A11Y_LAUNCHER" --launch-immediately --a11y=1 \
        >"$E2E_TMP/launcher.log" 2>&1 &
    A11Y_LAUNCHER_PID=$!
    e2e_poll 5 a11y_bus_launched ||
        e2e_fail "no accessibility bus within 5 s: $(cat "$E2E_TMP/launcher.log")"
}

e2e_start_display
a11y_start_buses
# Qt offers its accessibility tree only when a screen reader is said to run,
# unless told to always.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
e2e_start_program "$1"
MAIN_WID=$(e2e_wait_window "$MAIN_TITLE")
e2e_measure "$MAIN_WID" "${MAIN_CLIENT[@]}"

"$A11Y_PYTHON" "$A11Y_READ" "$E2E_PROGRAM_PID" "Background code" FFFFFF ||
    e2e_fail "the default code of BGCOLOR is not read through AT-SPI"

# The focus starts in txtBGRed.
e2e_keys "$MAIN_WID" ctrl+a
e2e_type "$MAIN_WID" 16
e2e_keys "$MAIN_WID" Tab
"$A11Y_PYTHON" "$A11Y_READ" "$E2E_PROGRAM_PID" "Background code" 10FFFF ||
    e2e_fail "the new code of BGCOLOR is not read through AT-SPI"

e2e_stop_process "$E2E_PROGRAM_PID"
E2E_PROGRAM_PID=
a11y_stop || e2e_fail "the buses did not end with the session"
