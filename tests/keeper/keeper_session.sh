# shellcheck shell=bash
# Sourced by the clipboard keeper's tests, after tests/lib/session.sh:
# clipboard managers on the test's own display, and the Huewright processes
# (program and keeper) that run on it.
#
#   keeper_start_manager NAME   none, parcellite or clipman, running and ready;
#                               KEEPER_SELECTION_OWNER names the selection_owner tool
#   keeper_double_click NAME      double-clicks the middle of the control of that name
#   keeper_pids DIR             the ids of Huewright processes from DIR on DISPLAY
#   keeper_expect_none_left DIR waits up to two seconds for there to be none
#   keeper_message TEXT         prints what the keeper reads on its standard input
#   keeper_quit_caller_done WID CALLER CASE
#                               Alt+Q, then the caller that waits on the program's
#                               output must be done within a second
#
# Everything started here, and any keeper left on the display, is stopped when
# the sourcing script exits.

KEEPER_MANAGER_GROUP=
KEEPER_PROGRAM_DIR=
KEEPER_SELECTION_OWNER=${KEEPER_SELECTION_OWNER:-}

for tool in parcellite xfce4-clipman dbus-run-session setsid; do
    command -v "$tool" >/dev/null || {
        echo "$tool is missing: ./setup.sh installs it" >&2
        exit 1
    }
done

# CALLER, in the background, runs the program inside $(...) and then writes
# the time in nanoseconds to $E2E_TMP/returned; CASE names the case in what
# is printed.
keeper_caller_returned() {
    [ -s "$E2E_TMP/returned" ]
}

keeper_quit_caller_done() {
    local wid=$1 caller=$2 case=$3 quit elapsed
    quit=$(date +%s%N)
    e2e_keys "$wid" alt+q
    e2e_poll 3 keeper_caller_returned || e2e_fail "$case, the caller still waits 3 s after Quit"
    wait "$caller"
    elapsed=$((($(cat "$E2E_TMP/returned") - quit) / 1000000))
    echo "$case, the caller was done $elapsed ms after Quit"
    ((elapsed < 1000)) || e2e_fail "$case, the caller was done only $elapsed ms after Quit"
}

keeper_double_click() {
    e2e_control_extents "$1"
    timeout 5 xdotool mousemove "$CONTROL_X" "$CONTROL_Y" click --repeat 2 --delay 80 1 ||
        e2e_fail "could not double-click \"$1\" at $CONTROL_X, $CONTROL_Y"
}

# The ids of the running processes whose executable is DIR/huewright or
# DIR/huewright-clipboard-keeper, whose DISPLAY is this test's and which this
# session started, so that tests running side by side on other displays, or
# a keeper an earlier test left on a display of the same number, are never
# counted or touched.
keeper_pids() {
    local dir pid exe
    dir=$(cd "$1" && pwd -P)
    for pid in $(pgrep -f huewright || true); do
        exe=$(readlink "/proc/$pid/exe" 2>/dev/null) || continue
        case $exe in
        "$dir/huewright" | "$dir/huewright-clipboard-keeper") ;;
        *) continue ;;
        esac
        e2e_process_has_env "$pid" "DISPLAY=$DISPLAY" || continue
        e2e_process_has_env "$pid" "HUEWRIGHT_E2E_SESSION=$HUEWRIGHT_E2E_SESSION" || continue
        e2e_is_running "$pid" && echo "$pid"
    done
}

keeper_message() {
    printf '%s\n%s' "$(printf '%s' "$1" | wc -c)" "$1"
}

keeper_none_left() {
    [ -z "$(keeper_pids "$1")" ]
}

keeper_expect_none_left() {
    local dir=$1
    e2e_poll 2 keeper_none_left "$dir" && return 0
    e2e_fail "Huewright processes still run on $DISPLAY: $(keeper_pids "$dir" |
        xargs -r ps -o pid=,args= -p)"
}

keeper_clipboard_is() {
    printf '%s' "$1" >"$E2E_TMP/expected"
    e2e_selection_is clipboard
}

# parcellite keeps a text when the program that offered it has gone. It reads
# the clipboard on a timer, so the probe stays offered for half a second
# before xclip ends; then the probe must come back.
keeper_parcellite_ready() {
    local probe="probe $RANDOM" pid
    printf '%s' "$probe" >"$E2E_TMP/probe"
    xclip -quiet -selection clipboard -i "$E2E_TMP/probe" >/dev/null 2>&1 &
    pid=$!
    e2e_poll 2 keeper_clipboard_is "$probe" && sleep 0.5
    e2e_stop_process "$pid"
    e2e_poll 2 keeper_clipboard_is "$probe"
}

# xfce4-clipman announces itself by owning CLIPBOARD_MANAGER, which is what
# makes Qt's exit wait on it.
keeper_clipman_ready() {
    "$KEEPER_SELECTION_OWNER" CLIPBOARD_MANAGER >/dev/null
}

# Starts NAME in a process group of its own, with a home of its own under the
# test's folder. xfce4-clipman keeps its settings through xfconf, which needs a
# D-Bus session bus; it gets a private one.
keeper_start_manager() {
    local name=$1
    [ "$name" = none ] && return 0
    mkdir -p "$E2E_TMP/home"
    local environment=(HOME="$E2E_TMP/home" XDG_CONFIG_HOME="$E2E_TMP/home/config"
        XDG_DATA_HOME="$E2E_TMP/home/data" XDG_CACHE_HOME="$E2E_TMP/home/cache"
        XDG_RUNTIME_DIR="$E2E_TMP/manager-runtime" NO_AT_BRIDGE=1)
    e2e_private_dir "$E2E_TMP/manager-runtime"
    case $name in
    parcellite)
        env "${environment[@]}" setsid parcellite -n >"$E2E_TMP/manager.log" 2>&1 &
        ;;
    clipman)
        env "${environment[@]}" setsid dbus-run-session -- xfce4-clipman \
            >"$E2E_TMP/manager.log" 2>&1 &
        ;;
    *)
        e2e_fail "no clipboard manager \"$name\""
        ;;
    esac
    KEEPER_MANAGER_GROUP=$!
    e2e_poll 10 "keeper_${name}_ready" ||
        e2e_fail "$name was not ready within 10 s: $(cat "$E2E_TMP/manager.log")"
}

keeper_group_gone() {
    [ -z "$(pgrep -g "$1" || true)" ]
}

keeper_cleanup() {
    local pid
    if [ -n "$KEEPER_PROGRAM_DIR" ] && [ -n "${DISPLAY:-}" ]; then
        for pid in $(keeper_pids "$KEEPER_PROGRAM_DIR"); do
            kill "$pid" 2>/dev/null || true
        done
    fi
    if [ -n "$KEEPER_MANAGER_GROUP" ]; then
        kill -TERM -- "-$KEEPER_MANAGER_GROUP" 2>/dev/null || true
        e2e_poll 2 keeper_group_gone "$KEEPER_MANAGER_GROUP" ||
            kill -KILL -- "-$KEEPER_MANAGER_GROUP" 2>/dev/null || true
        wait "$KEEPER_MANAGER_GROUP" 2>/dev/null || true
    fi
}
e2e_on_exit keeper_cleanup
