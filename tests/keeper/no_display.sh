#!/usr/bin/env bash
# Started where no display can be reached, the program and the keeper print
# one line naming the problem and exit with status 1, instead of Qt's abort:
# with neither DISPLAY nor WAYLAND_DISPLAY, with either naming a server that
# does not exist, with a DISPLAY that names nothing, and with a Wayland
# socket nobody listens on. A platform
# named through QT_QPA_PLATFORM is Qt's to judge, and the keeper then runs.
#   no_display.sh PROGRAM KEEPER
# shellcheck source=SCRIPTDIR/../lib/session.sh
source "$(dirname "$0")/../lib/session.sh"

program=$1
keeper=$2
tmp=$E2E_TMP

# A display number with no X server behind it.
absent_display=
for ((number = 4242; number < 4342; number++)); do
    if [ ! -e "/tmp/.X11-unix/X$number" ] && [ ! -e "/tmp/.X$number-lock" ]; then
        absent_display=":$number"
        break
    fi
done
[ -n "$absent_display" ] || e2e_fail "no free display number found"
mkdir -m 700 "$tmp/runtime"
# A compositor's socket left behind with nobody listening on it.
python3 -c 'import socket, sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])' "$tmp/runtime/wayland-dead"

# Runs BINARY with ARGS in an environment cleared of every display variable
# plus SETTINGS..., and checks its one line (that no display can be opened,
# or the variable line's) and its status.
expect_refusal() {
    local binary=$1 name=$2 case=$3
    shift 3
    local status=0
    env "${E2E_CLEAN_ENV[@]}" -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET \
        XDG_RUNTIME_DIR="$tmp/runtime" "$@" \
        timeout 10 "$binary" >"$tmp/out" 2>"$tmp/err" <"$tmp/$name" || status=$?
    printf '%s: %s\n' "$(basename "$binary")" \
        "${line:-cannot open a display: set DISPLAY or WAYLAND_DISPLAY}" >"$tmp/expected"
    ((status == 1)) || e2e_fail "$case: $(basename "$binary") exited with status $status, not 1: $(cat "$tmp/err")"
    cmp -s "$tmp/err" "$tmp/expected" ||
        e2e_fail "$case: $(basename "$binary") wrote to standard error: $(cat -A "$tmp/err")"
    [ ! -s "$tmp/out" ] || e2e_fail "$case: $(basename "$binary") wrote to standard output: $(cat "$tmp/out")"
}

# What the keeper would read on its standard input; the program reads none.
printf '3\ntag' >"$tmp/keeper-input"
: >"$tmp/program-input"
for binary in "$program" "$keeper"; do
    text="program-input"
    [ "$binary" = "$keeper" ] && text="keeper-input"
    expect_refusal "$binary" "$text" "no display variable"
    expect_refusal "$binary" "$text" "DISPLAY=$absent_display" DISPLAY="$absent_display"
    line='"nowhere" is not a display name' expect_refusal "$binary" "$text" "a malformed DISPLAY" \
        DISPLAY=nowhere
    expect_refusal "$binary" "$text" "WAYLAND_DISPLAY of no compositor" WAYLAND_DISPLAY=wayland-absent
    expect_refusal "$binary" "$text" "a dead Wayland socket" WAYLAND_DISPLAY=wayland-dead
    expect_refusal "$binary" "$text" "both absent" DISPLAY="$absent_display" WAYLAND_DISPLAY=wayland-absent
done

# A platform named in QT_QPA_PLATFORM is Qt's to judge: the keeper gets past
# the check and reaches Qt, whose offscreen clipboard it cannot own.
status=0
env "${E2E_CLEAN_ENV[@]}" -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$tmp/runtime" \
    timeout 10 "$keeper" 1 >"$tmp/out" 2>"$tmp/err" <"$tmp/keeper-input" || status=$?
printf 'huewright-clipboard-keeper: could not take the clipboard\n' >"$tmp/expected"
if ((status != 1)) || ! cmp -s "$tmp/err" "$tmp/expected"; then
    e2e_fail "the keeper on offscreen exited with status $status and wrote: $(cat -A "$tmp/err")"
fi
