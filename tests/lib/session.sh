# shellcheck shell=bash disable=SC2034  # the variables set here are for the sourcing scripts
# The shell tests' one library, sourced by every test script, the benches and
# the screenshot script: a private Xvfb, the program started there in a clean
# environment, its windows found and acted on from outside as a user and
# another program would, the clipboard read and written, and, when a test
# fails, every log the session holds printed. The functions keep the e2e_
# prefix they had when the end-to-end tests were their only users.
#
# Displays and processes
#   e2e_start_display             a fresh Xvfb on a free display; exports DISPLAY
#   e2e_start_xvfb NAME [ARG...]  another Xvfb, with Xvfb's ARGs; sets E2E_XVFB_DISPLAY
#                                 (":N"); its log is NAME.log
#   E2E_CLEAN_ENV                 env's options that clear the caller's Qt settings
#                                 (scaling, DPI, platform, theme, style) and XAUTHORITY:
#                                 env "${E2E_CLEAN_ENV[@]}" [VAR=VALUE...] COMMAND
#   e2e_start_program BINARY [VAR=VALUE...]
#                                 starts the program on DISPLAY (xcb); log program.log
#   e2e_stop_process PID          TERM, then KILL after 2 s, and reaps it
#   e2e_is_running PID            true while PID lives and is no zombie
#   e2e_private_dir DIR           makes DIR with mode 0700 unless it is there
#   e2e_process_has_env PID VAR=VALUE
#                                 true if the process's environment holds it
#   e2e_wait_program_exit SECONDS sets E2E_EXIT_STATUS
#   e2e_poll SECONDS COMMAND...   polls COMMAND until it succeeds or SECONDS pass
#   e2e_on_exit COMMAND           runs COMMAND at exit, before the session's clean-up
#                                 (last registered first)
#   e2e_fail MESSAGE              prints MESSAGE and every log, and exits 1
# Windows and input
#   e2e_wait_window TITLE [SECONDS]   waits for a visible top-level window, prints its id
#   e2e_wait_window_gone TITLE [SECONDS]
#   e2e_wait_program_windows COUNT    waits for the program to show COUNT windows
#   e2e_geometry WID              sets X, Y, WIDTH, HEIGHT
#   e2e_measure WID W H           checks a window against its client size in twips
#                                 and records where the client area starts in it
#   e2e_click WID L T W H [BUTTON]    clicks the middle of a control given in twips
#   e2e_centre WID L T W H        sets CENTRE_X, CENTRE_Y, its middle in the window's pixels
#   e2e_hover WID L T W H         moves the pointer there, as for a tooltip
#   e2e_click_point WID X Y       clicks a point given in twips
#   e2e_click_pixels WID X Y      clicks a point given in pixels
#   e2e_keys WID KEY...           presses keys in a window
#   e2e_press KEY...              presses keys wherever the keyboard is
#   e2e_type WID TEXT             types text in a window
#   e2e_expect_centred WID NAME   the window's frame is centred on the screen
# Controls by name, through AT-SPI, as a screen reader finds them
#   a11y_start_buses              a private session and accessibility bus; before
#                                 the program, which then offers its tree
#   a11y_stop                     stops them; fails naming what lives on
#   e2e_click_control NAME [BUTTON]   clicks the centre of the control of that
#                                 accessible name
#   e2e_control_extents NAME      sets CONTROL_LEFT, _TOP, _WIDTH, _HEIGHT (screen
#                                 pixels) and CONTROL_X, CONTROL_Y, its centre
#   e2e_click_screen X Y [BUTTON] clicks a point of the screen
#   e2e_expect_description NAME TEXT [SECONDS]
#                                 waits for its description to be TEXT
#   e2e_expect_role NAME ROLE [SECONDS]
#                                 waits for it to have that role ("dialog")
#   e2e_expect_text NAME LINES [SECONDS]
#                                 waits for its text to hold each line of LINES
#   A11Y_PYTHON                   the Python with the AT-SPI bindings; session.py
#                                 is the Python tests' module
# Clipboard
#   e2e_offer_clipboard TEXT      puts a marker on the clipboard, as another program
#   e2e_expect_clipboard TEXT [SECONDS]
#                                 waits for the clipboard to hold TEXT, byte for byte
#   e2e_offer_selection / e2e_expect_selection SELECTION TEXT   the same, primary too
# The program
#   MAIN_TITLE, ABOUT_TITLE, HELP_TITLE   the windows' captions
#   DEFAULT_CODES, DEFAULT_TAG    the defaults as the program shows and copies them
#   e2e_tag CODE...               the tag Copy Code gives with those codes (- or none:
#                                 the default's)
#   e2e_code_with ATTRIBUTE COMPONENT VALUE [COMPONENT VALUE...]
#                                 a default code with components (red, green,
#                                 blue) changed
#   e2e_start_huewright BINARY    all of it for the main window, the buses too:
#                                 sets MAIN_WID
#   e2e_twips_to_pixels TWIPS     at the display's 96 DPI
#   the controls' twips that screenshots measure, from ../e2e/window_geometry.sh
#
# ctest gives every COMMAND test (huewright_test() in cmake/HuewrightTest.cmake)
# what the library reads of the program's facts: HUEWRIGHT_DEFAULT_CODES (the
# program that prints the defaults), HUEWRIGHT_VERSION and
# HUEWRIGHT_CAPTION_VERSION (project()'s version, whole and as the captions
# show it).
#
# Files go in E2E_TMP, which goes at exit; a file there named *.log is printed
# when the test fails, so a helper that logs there is heard from.
#
# No window manager is involved: the program's top-level windows are plain X
# windows, so a window's geometry is its client geometry plus whatever the
# program draws above the client area (the main window's menu bar). Everything
# started here is stopped when the sourcing script exits.

set -euo pipefail

# Xvfb offers 96 DPI and nothing here sets Xft.dpi, so the program's layout
# converts 15 twips to a pixel.
E2E_DPI=96
E2E_SCREEN_WIDTH=1024
E2E_SCREEN_HEIGHT=768
# Every wait polls at this interval and gives up after its own bound.
E2E_POLL=0.05

for tool in Xvfb xdotool xclip; do
    command -v "$tool" >/dev/null || {
        echo "$tool is missing: ./setup.sh installs it" >&2
        exit 1
    }
done

E2E_LIB=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/huewright-e2e.XXXXXX")
# Marks every process this session starts, the program's helpers included,
# which inherit it: a keeper left by another test on a display of the same
# number is then told apart from this session's own.
export HUEWRIGHT_E2E_SESSION=$E2E_TMP
E2E_XVFB_PIDS=()
E2E_PROGRAM_PID=
E2E_HELPER_PIDS=()
E2E_EXIT_HOOKS=()
E2E_LOGS_SHOWN=false
declare -A E2E_CLIENT_TOP=()

# Everything the caller may have set that changes how Qt starts or draws the
# program: its scaling, DPI, platform, theme and style, Qt Wayland's
# decorations, and the X authority (a test that needs one names it). Every
# start of the program or its helpers is env "${E2E_CLEAN_ENV[@]}" [VAR=VALUE...]
# COMMAND, which also sets the signals to their defaults, as from a terminal:
# a script's background job would otherwise start with SIGINT ignored. (env
# itself, not a function around it, so that $! of a background start is the
# program's own process.)
# shellcheck disable=SC2054  # the commas are env's, in one argument
E2E_CLEAN_ENV=(
    --default-signal=HUP,INT,TERM
    -u QT_QPA_PLATFORM -u QT_QPA_PLATFORMTHEME -u QT_STYLE_OVERRIDE
    -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS -u QT_FONT_DPI
    -u QT_ENABLE_HIGHDPI_SCALING -u QT_AUTO_SCREEN_SCALE_FACTOR
    -u QT_WAYLAND_DISABLE_WINDOWDECORATION -u XAUTHORITY
)

e2e_stop_process() {
    local pid=$1 i
    [ -n "$pid" ] || return 0
    kill "$pid" 2>/dev/null || return 0
    for ((i = 0; i < 40; i++)); do
        e2e_is_running "$pid" || break
        sleep "$E2E_POLL"
    done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

# Every log of the session, each under its name, once: on e2e_fail, and at an
# exit with another status than 0 (a command that failed under set -e).
e2e_show_logs() {
    local log
    $E2E_LOGS_SHOWN && return 0
    E2E_LOGS_SHOWN=true
    for log in "$E2E_TMP"/*.log; do
        [ -s "$log" ] || continue
        echo "--- $(basename "$log"):" >&2
        cat "$log" >&2
    done
}

e2e_on_exit() {
    E2E_EXIT_HOOKS=("$1" "${E2E_EXIT_HOOKS[@]}")
}

e2e_cleanup() {
    local status=$? pid hook
    ((status == 0)) || e2e_show_logs
    for hook in "${E2E_EXIT_HOOKS[@]}"; do
        "$hook" || true
    done
    e2e_stop_process "$E2E_PROGRAM_PID"
    for pid in "${E2E_HELPER_PIDS[@]}"; do
        e2e_stop_process "$pid"
    done
    for pid in "${E2E_XVFB_PIDS[@]}"; do
        e2e_stop_process "$pid"
    done
    rm -rf "$E2E_TMP"
    exit "$status"
}
trap e2e_cleanup EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

# E2E_ON_FAIL may name a command that prints more of what went wrong.
e2e_fail() {
    echo "FAIL: $*" >&2
    e2e_show_logs
    [ -z "${E2E_ON_FAIL:-}" ] || "$E2E_ON_FAIL"
    exit 1
}

# True while the process exists and has not ended; a child that has ended but
# has not been waited for is a zombie and counts as ended.
e2e_is_running() {
    local stat
    stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
    stat=${stat##*) }
    [ "${stat%% *}" != Z ]
}

# Polls COMMAND... until it succeeds or SECONDS have passed.
e2e_poll() {
    local seconds=$1 deadline
    shift
    deadline=$(($(date +%s%N) + seconds * 1000000000))
    until "$@"; do
        [ "$(date +%s%N)" -lt "$deadline" ] || return 1
        sleep "$E2E_POLL"
    done
}

# Makes DIR, mode 0700, as a runtime folder must be, unless it is there.
e2e_private_dir() {
    [ -d "$1" ] || mkdir -m 700 "$1"
}

# True if process PID has VAR=VALUE in its environment; quietly false for a
# process that has gone (or was never ours to read).
e2e_process_has_env() {
    grep -qszxF "$2" "/proc/$1/environ"
}

e2e_xvfb_ready() {
    e2e_is_running "$1" || e2e_fail "Xvfb ended"
    grep -q '^[0-9][0-9]*$' "$2" 2>/dev/null
}

# Xvfb picks a free display number itself and writes it to -displayfd once it
# accepts connections. -noreset keeps the server as it is when the program,
# its last client, goes. The server is stopped at exit.
e2e_start_xvfb() {
    local name=$1 pid
    shift
    Xvfb -displayfd 3 -noreset -nolisten tcp "$@" \
        3>"$E2E_TMP/$name.display" >"$E2E_TMP/$name.log" 2>&1 &
    pid=$!
    E2E_XVFB_PIDS+=("$pid")
    e2e_poll 10 e2e_xvfb_ready "$pid" "$E2E_TMP/$name.display" ||
        e2e_fail "Xvfb ($name) did not start within 10 s"
    E2E_XVFB_DISPLAY=":$(cat "$E2E_TMP/$name.display")"
}

# The display the program runs on, at 96 DPI and of the size above.
e2e_start_display() {
    e2e_start_xvfb xvfb -dpi "$E2E_DPI" -screen 0 "${E2E_SCREEN_WIDTH}x${E2E_SCREEN_HEIGHT}x24"
    DISPLAY=$E2E_XVFB_DISPLAY
    export DISPLAY
}

# The program runs with the environment it would have on a plain X11 desktop:
# no scaling, no DPI or platform overrides from the caller. NAME=VALUE
# arguments after the binary add to that environment (a desktop's theme).
e2e_start_program() {
    local binary=$1
    shift
    [ -x "$binary" ] || e2e_fail "no program at $binary"
    e2e_private_dir "$E2E_TMP/runtime"
    env "${E2E_CLEAN_ENV[@]}" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$E2E_TMP/runtime" "$@" \
        "$binary" >"$E2E_TMP/program.log" 2>&1 &
    E2E_PROGRAM_PID=$!
}

e2e_program_running() {
    e2e_is_running "$E2E_PROGRAM_PID"
}

e2e_program_ended() {
    ! e2e_program_running
}

# Waits up to SECONDS for the program to end and sets E2E_EXIT_STATUS to its
# exit status; fails if it is still running then.
e2e_wait_program_exit() {
    local seconds=$1
    e2e_poll "$seconds" e2e_program_ended ||
        e2e_fail "the program was still running after $seconds s"
    E2E_EXIT_STATUS=0
    wait "$E2E_PROGRAM_PID" || E2E_EXIT_STATUS=$?
    E2E_PROGRAM_PID=
}

# xdotool matches names as regular expressions; the titles are matched whole
# and literally.
e2e_title_regex() {
    printf '^%s$' "$(printf '%s' "$1" | sed 's/[][\.*^$+?(){}|/]/\\&/g')"
}

e2e_find_window() {
    timeout 5 xdotool search --onlyvisible --name "$(e2e_title_regex "$1")" 2>/dev/null | head -n 1
}

e2e_window_shown() {
    if [ -n "$E2E_PROGRAM_PID" ] && ! e2e_program_running; then
        e2e_fail "the program ended while a window \"$1\" was awaited"
    fi
    [ -n "$(e2e_find_window "$1")" ]
}

# Prints the id of the visible window with caption TITLE, waiting up to
# SECONDS (10 by default) for it to appear.
e2e_wait_window() {
    local title=$1 seconds=${2:-10}
    e2e_poll "$seconds" e2e_window_shown "$title" ||
        e2e_fail "no window \"$title\" within $seconds s"
    e2e_find_window "$title"
}

e2e_program_window_count() {
    timeout 5 xdotool search --onlyvisible --pid "$E2E_PROGRAM_PID" 2>/dev/null | wc -l
}

e2e_program_shows_windows() {
    [ "$(e2e_program_window_count)" -ge "$1" ]
}

# Waits for the program to show COUNT windows at once, counting drop-down lists
# and other untitled windows.
e2e_wait_program_windows() {
    e2e_poll 5 e2e_program_shows_windows "$1" ||
        e2e_fail "the program shows $(e2e_program_window_count) windows, not $1, after 5 s"
}

e2e_window_gone() {
    [ -z "$(e2e_find_window "$1")" ]
}

e2e_wait_window_gone() {
    local title=$1 seconds=${2:-5}
    e2e_poll "$seconds" e2e_window_gone "$title" ||
        e2e_fail "the window \"$title\" was still shown after $seconds s"
}

# Twips to pixels, rounded half up; TWICE is twice the twips, so that the middle
# of a control of odd width converts exactly.
e2e_half_twips_to_pixels() {
    local twice=$1
    echo $(((twice * E2E_DPI + 1440) / 2880))
}

e2e_twips_to_pixels() {
    e2e_half_twips_to_pixels $((2 * $1))
}

# Sets X, Y, WIDTH and HEIGHT to the window's geometry on the screen.
e2e_geometry() {
    local key value
    X='' Y='' WIDTH='' HEIGHT=
    while IFS='=' read -r key value; do
        case $key in X | Y | WIDTH | HEIGHT) printf -v "$key" '%s' "$value" ;; esac
    done < <(timeout 5 xdotool getwindowgeometry --shell "$1")
    [ -n "$HEIGHT" ] || e2e_fail "no geometry for window $1"
}

# Checks that the window has the client width given in twips and records the
# height above the client area (the menu bar) as what the window is taller
# than its client height, also in E2E_MEASURED_TOP.
e2e_measure() {
    local wid=$1 client_width client_height
    client_width=$(e2e_twips_to_pixels "$2")
    client_height=$(e2e_twips_to_pixels "$3")
    e2e_geometry "$wid"
    [ "$WIDTH" -eq "$client_width" ] ||
        e2e_fail "window $wid is $WIDTH px wide, not the $client_width px of its client area"
    local top=$((HEIGHT - client_height))
    ((top >= 0 && top < 60)) ||
        e2e_fail "window $wid is $HEIGHT px high: no room for a client area of $client_height px"
    E2E_CLIENT_TOP[$wid]=$top
    E2E_MEASURED_TOP=$top
}

# Clicks the middle of the control at LEFT, TOP, WIDTH, HEIGHT twips in the
# window's client area, with BUTTON (1 unless given).
e2e_click() {
    e2e_centre "$@"
    timeout 5 xdotool mousemove --sync --window "$1" "$CENTRE_X" "$CENTRE_Y" click "${6:-1}" ||
        e2e_fail "could not click at $CENTRE_X, $CENTRE_Y in window $1"
}

# Sets CENTRE_X, CENTRE_Y to the middle, in pixels from the window's own
# top-left corner, of the control at LEFT, TOP, WIDTH, HEIGHT twips in its
# client area.
e2e_centre() {
    local wid=$1 left=$2 top=$3 width=$4 height=$5
    [ -n "${E2E_CLIENT_TOP[$wid]:-}" ] || e2e_fail "window $wid was not measured"
    CENTRE_X=$(e2e_half_twips_to_pixels $((2 * left + width)))
    CENTRE_Y=$(($(e2e_half_twips_to_pixels $((2 * top + height))) + E2E_CLIENT_TOP[$wid]))
}

# Moves the pointer to the middle of that control, as for its tooltip, and
# waits for it to arrive (so the pointer must be elsewhere before).
e2e_hover() {
    e2e_centre "$@"
    timeout 5 xdotool mousemove --sync --window "$1" "$CENTRE_X" "$CENTRE_Y" ||
        e2e_fail "could not move the pointer to $CENTRE_X, $CENTRE_Y in window $1"
}

# Clicks the point X, Y twips in the window's client area.
e2e_click_point() {
    local wid=$1 x y
    [ -n "${E2E_CLIENT_TOP[$wid]:-}" ] || e2e_fail "window $wid was not measured"
    x=$(e2e_twips_to_pixels "$2")
    y=$(($(e2e_twips_to_pixels "$3") + E2E_CLIENT_TOP[$wid]))
    e2e_click_pixels "$wid" "$x" "$y"
}

# Clicks at a point given in pixels from the window's own top-left corner.
e2e_click_pixels() {
    timeout 5 xdotool mousemove --sync --window "$1" "$2" "$3" click 1 ||
        e2e_fail "could not click at $2, $3 in window $1"
}

e2e_keys() {
    local wid=$1
    shift
    timeout 10 xdotool windowfocus --sync "$wid" key --delay 40 "$@" ||
        e2e_fail "could not press $* in window $wid"
}

# Presses keys wherever the keyboard is now, such as an open drop-down list
# that has grabbed it.
e2e_press() {
    timeout 10 xdotool key --delay 40 "$@" || e2e_fail "could not press $*"
}

e2e_type() {
    timeout 10 xdotool windowfocus --sync "$1" type --delay 40 "$2" ||
        e2e_fail "could not type $2 in window $1"
}

e2e_read_selection() {
    timeout 5 xclip -o -selection "$1" >"$E2E_TMP/selection" 2>/dev/null
}

e2e_selection_is() {
    e2e_read_selection "$1" && cmp -s "$E2E_TMP/selection" "$E2E_TMP/expected"
}

# Waits up to SECONDS (two unless given) for SELECTION (clipboard or primary)
# to hold exactly TEXT, and fails with what it holds otherwise.
e2e_expect_selection() {
    local selection=$1 text=$2 seconds=${3:-2}
    printf '%s' "$text" >"$E2E_TMP/expected"
    e2e_poll "$seconds" e2e_selection_is "$selection" && return 0
    local actual="nothing"
    e2e_read_selection "$selection" &&
        actual="\"$(cat -A "$E2E_TMP/selection")\" ($(wc -c <"$E2E_TMP/selection") bytes; cat -A marks a line break with \$)"
    e2e_fail "the $selection selection does not hold \"$text\" (${#text} bytes); it holds $actual"
}

e2e_expect_clipboard() {
    e2e_expect_selection clipboard "$@"
}

e2e_offer_selection() {
    local selection=$1 text=$2
    printf '%s' "$text" >"$E2E_TMP/offered-$selection"
    xclip -quiet -selection "$selection" -i "$E2E_TMP/offered-$selection" >/dev/null 2>&1 &
    E2E_HELPER_PIDS+=($!)
    e2e_expect_selection "$selection" "$text"
}

# Takes the clipboard as another program would and puts TEXT on it, so that a
# later copy is seen to replace it.
e2e_offer_clipboard() {
    e2e_offer_selection clipboard "$1"
}

# --- A screen reader's view: a private D-Bus session and accessibility bus -
A11Y_LAUNCHER=/usr/libexec/at-spi-bus-launcher
# Debian's pyatspi is for the system's Python, whatever python3 is first on PATH.
A11Y_PYTHON=/usr/bin/python3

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
    [ -n "$A11Y_BUS_PID" ] || return 0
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
    [ -z "$A11Y_BUS_PID" ] || return 0
    [ -x "$A11Y_LAUNCHER" ] || e2e_fail "at-spi2-core is missing: ./setup.sh installs it"
    "$A11Y_PYTHON" -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null ||
        e2e_fail "the AT-SPI bindings are missing: ./setup.sh installs python3-pyatspi"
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
    # Qt offers its accessibility tree only when a screen reader is said to
    # run, unless told to always.
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
}

# The screen rectangle of the program's control called NAME (its accessible
# name), as AT-SPI reports its extents, in pixels: sets CONTROL_LEFT,
# CONTROL_TOP, CONTROL_WIDTH, CONTROL_HEIGHT, and CONTROL_X, CONTROL_Y to its
# centre.
e2e_control_extents() {
    local name=$1 box
    [ -n "$A11Y_BUS_PID" ] || e2e_fail "no accessibility bus: start it with a11y_start_buses before the program"
    box=$("$A11Y_PYTHON" "$E2E_LIB/session.py" extents "$E2E_PROGRAM_PID" "$name") ||
        e2e_fail "no control called \"$name\" found through AT-SPI"
    read -r CONTROL_LEFT CONTROL_TOP CONTROL_WIDTH CONTROL_HEIGHT <<<"$box"
    CONTROL_X=$((CONTROL_LEFT + CONTROL_WIDTH / 2))
    CONTROL_Y=$((CONTROL_TOP + CONTROL_HEIGHT / 2))
}

# Clicks the screen point X, Y with BUTTON (1 unless given). xdotool's --sync
# waits for the pointer to arrive, and so forever when it is there already.
e2e_click_screen() {
    local sync=(--sync)
    [ "$(timeout 5 xdotool getmouselocation | sed 's/ screen.*//')" != "x:$1 y:$2" ] || sync=()
    timeout 5 xdotool mousemove "${sync[@]}" "$1" "$2" click "${3:-1}" ||
        e2e_fail "could not click at $1, $2 on the screen"
}

# Clicks the middle of the program's control called NAME, found by name
# through AT-SPI wherever the layout puts it; BUTTON 1 unless given.
e2e_click_control() {
    e2e_control_extents "$1"
    e2e_click_screen "$CONTROL_X" "$CONTROL_Y" "${2:-1}"
}

# Waits up to SECONDS (10 unless given) for the control called NAME to have
# the description EXPECTED, as a screen reader reads it.
e2e_expect_description() {
    "$A11Y_PYTHON" "$E2E_LIB/session.py" description "$E2E_PROGRAM_PID" "$1" "$2" "${3:-10}" ||
        e2e_fail "the screen reader does not read \"$2\" for \"$1\""
}

# Waits up to SECONDS (10 unless given) for the accessible called NAME to have
# the role ROLE (its role's name, as "dialog").
e2e_expect_role() {
    "$A11Y_PYTHON" "$E2E_LIB/session.py" role "$E2E_PROGRAM_PID" "$1" "$2" "${3:-10}" ||
        e2e_fail "the screen reader finds no $2 called \"$1\""
}

# Waits up to SECONDS (10 unless given) for the text of the accessible called
# NAME, as a screen reader is given a page, to hold each line of LINES.
e2e_expect_text() {
    "$A11Y_PYTHON" "$E2E_LIB/session.py" text "$E2E_PROGRAM_PID" "$1" "$2" "${3:-10}" ||
        e2e_fail "the screen reader is not given the text of \"$1\""
}

# Huewright's windows: their captions here, their client sizes and the
# controls the tests use in window_geometry.sh.
# The version in them is project()'s, which ctest gives every COMMAND test;
# a script run by hand gives it as HUEWRIGHT_CAPTION_VERSION (v1.0).
MAIN_TITLE="Tagora Huewright ${HUEWRIGHT_CAPTION_VERSION:-}"
ABOUT_TITLE="About the Huewright ${HUEWRIGHT_CAPTION_VERSION:-}"
HELP_TITLE="Huewright Help"
# shellcheck source=SCRIPTDIR/../e2e/window_geometry.sh
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/window_geometry.sh"

# The default codes of BGCOLOR, TEXT, LINK, ALINK and VLINK, as the program
# shows and copies them, printed from the core's defaults by the program that
# HUEWRIGHT_DEFAULT_CODES names (every COMMAND test is given it), so that no
# test writes a default down. Without it (a script run by hand) there are none,
# and a test that asks for them fails saying so.
DEFAULT_CODES=()
if [ -n "${HUEWRIGHT_DEFAULT_CODES:-}" ]; then
    read -r -a DEFAULT_CODES < <("$HUEWRIGHT_DEFAULT_CODES")
fi
E2E_ATTRIBUTES=(BGCOLOR TEXT LINK ALINK VLINK)

e2e_need_defaults() {
    ((${#DEFAULT_CODES[@]} == 5)) ||
        e2e_fail "no default codes: HUEWRIGHT_DEFAULT_CODES names no program that prints them (ctest sets it)"
}

# The default code of ATTRIBUTE with each COMPONENT (red, green or blue) put
# to its VALUE: "e2e_code_with TEXT red 255" is the default TEXT with its red
# at FF.
e2e_code_with() {
    local attribute=$1 i code
    shift
    e2e_need_defaults
    for ((i = 0; i < 5; i++)); do
        [ "${E2E_ATTRIBUTES[i]}" = "$attribute" ] && break
    done
    ((i < 5)) || e2e_fail "no attribute $attribute"
    code=${DEFAULT_CODES[i]}
    while (($# >= 2)); do
        case $1 in
        red) code=$(printf '%02X%s' "$2" "${code:2}") ;;
        green) code=$(printf '%s%02X%s' "${code:0:2}" "$2" "${code:4}") ;;
        blue) code=$(printf '%s%02X' "${code:0:4}" "$2") ;;
        *) e2e_fail "no component $1" ;;
        esac
        shift 2
    done
    printf '%s' "$code"
}

# The tag Copy Code gives with the codes given, BGCOLOR's first; a code left
# out, or given as -, is the default's.
e2e_tag() {
    e2e_need_defaults
    local codes=("${DEFAULT_CODES[@]}") given=("$@") i
    for ((i = 0; i < ${#given[@]}; i++)); do
        [ "${given[i]}" = - ] || codes[i]=${given[i]}
    done
    printf '<BODY BGCOLOR="#%s" TEXT="#%s" LINK="#%s" ALINK="#%s" VLINK="#%s">' "${codes[@]}"
}

DEFAULT_TAG=
((${#DEFAULT_CODES[@]} != 5)) || DEFAULT_TAG=$(e2e_tag -)

# Starts a display, the accessibility buses (so that controls are found by
# name) and Huewright on it, waits for the main window and sets MAIN_WID to
# it, measured.
e2e_start_huewright() {
    [ -n "${HUEWRIGHT_CAPTION_VERSION:-}" ] ||
        e2e_fail "no HUEWRIGHT_CAPTION_VERSION: the windows' captions are not known (ctest sets it)"
    e2e_start_display
    a11y_start_buses
    e2e_start_program "$1"
    MAIN_WID=$(e2e_wait_window "$MAIN_TITLE")
    e2e_measure "$MAIN_WID" "${MAIN_CLIENT[@]}"
    ((E2E_MEASURED_TOP > 0)) || e2e_fail "the main window has no menu bar above its client area"
}

# Fails unless the window's outer frame is centred on the screen, give or take
# the pixel lost in rounding.
e2e_expect_centred() {
    local wid=$1 name=$2
    e2e_geometry "$wid"
    local dx=$((2 * X + WIDTH - E2E_SCREEN_WIDTH)) dy=$((2 * Y + HEIGHT - E2E_SCREEN_HEIGHT))
    ((dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1)) ||
        e2e_fail "the $name ($WIDTH x $HEIGHT) is at $X, $Y, not centred on the $E2E_SCREEN_WIDTH x $E2E_SCREEN_HEIGHT screen"
}
