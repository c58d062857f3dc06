# shellcheck shell=bash disable=SC2034  # the variables set here are for the sourcing scripts
# Sourced by the AT-SPI tests, after ../lib/session.sh: a private D-Bus session
# and accessibility bus for the program, and a screen reader's view of it
# through pyatspi.
#
#   a11y_start_buses     starts both buses; exports DBUS_SESSION_BUS_ADDRESS
#   a11y_stop            stops them and everything started under them
#
# A11Y_PYTHON is the Python that has pyatspi.

A11Y_LAUNCHER=/usr/libexec/at-spi-bus-launcher
# Debian's pyatspi is for the system's Python, whatever python3 is first on PATH.
A11Y_PYTHON=/usr/bin/python3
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
}
e2e_on_exit a11y_cleanup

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
