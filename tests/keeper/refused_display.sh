#!/usr/bin/env bash
# A display that is there but cannot be used ends the program and the keeper
# with one line naming the problem and status 1, instead of Qt's abort: an X
# server that refuses the connection for want of the right cookie or of any,
# a DISPLAY naming a live server's socket by its path, which libxcb cannot
# use, and a screen the server does not have: past its last, negative, or
# past what libxcb's int holds (which it reads as negative, or as screen 0).
#   refused_display.sh PROGRAM KEEPER
set -euo pipefail

program=$1
keeper=$2
tmp=$(mktemp -d "${TMPDIR:-/tmp}/huewright-refused-display.XXXXXX")
xvfb_pid=
cleanup() {
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
    [ -z "$xvfb_pid" ] || wait "$xvfb_pid" 2>/dev/null || true
    rm -rf "$tmp"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

for tool in Xvfb xauth mcookie; do
    command -v "$tool" >/dev/null || fail "$tool is missing: ./setup.sh installs it"
done

# The server accepts only its own cookie; the client's authority file holds
# another one for the same display.
xauth -q -f "$tmp/server-auth" add :0 . "$(mcookie)" 2>/dev/null
Xvfb -displayfd 3 -auth "$tmp/server-auth" -nolisten tcp 3>"$tmp/display" >"$tmp/xvfb.log" 2>&1 &
xvfb_pid=$!
for ((i = 0; i < 200; i++)); do
    grep -q '^[0-9][0-9]*$' "$tmp/display" 2>/dev/null && break
    kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb ended: $(cat "$tmp/xvfb.log")"
    sleep 0.05
done
number=$(cat "$tmp/display")
[ -n "$number" ] || fail "Xvfb did not start within 10 s"
xauth -q -f "$tmp/wrong-auth" add ":$number" . "$(mcookie)" 2>/dev/null
xauth -q -f "$tmp/right-auth" add ":$number" . "$(xauth -f "$tmp/server-auth" list | awk '{print $3; exit}')" 2>/dev/null
mkdir -m 700 "$tmp/runtime"

# Runs BINARY with DISPLAY and XAUTHORITY as given, and checks that it wrote
# EXPECTED, one line, to standard error and exited with status 1.
expect_line() {
    local binary=$1 display=$2 authority=$3 expected=$4 status=0
    local name
    name=$(basename "$binary")
    env -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u QT_QPA_PLATFORM DISPLAY="$display" \
        XAUTHORITY="$authority" XDG_RUNTIME_DIR="$tmp/runtime" \
        timeout 10 "$binary" >"$tmp/out" 2>"$tmp/err" </dev/null || status=$?
    printf '%s: %s\n' "$name" "$expected" >"$tmp/expected"
    ((status == 1)) || fail "$name on $display: status $status, not 1: $(cat "$tmp/err")"
    cmp -s "$tmp/err" "$tmp/expected" ||
        fail "$name on $display wrote $(cat -A "$tmp/err"), not $(cat -A "$tmp/expected")"
    [ ! -s "$tmp/out" ] || fail "$name on $display wrote to standard output: $(cat "$tmp/out")"
}

for binary in "$program" "$keeper"; do
    expect_line "$binary" ":$number" "$tmp/wrong-auth" \
        "the X server at :$number refused the connection: Invalid MIT-MAGIC-COOKIE-1 key"
    expect_line "$binary" ":$number" "$tmp/no-auth" \
        "the X server at :$number refused the connection: Authorization required, but no authorization protocol specified"
    expect_line "$binary" "/tmp/.X11-unix/X$number:0" "$tmp/right-auth" \
        "cannot open a display: set DISPLAY or WAYLAND_DISPLAY"
    for screen in 1 3 -1 -2 2147483647 2147483648 4294967295 4294967296 18446744073709551617; do
        expect_line "$binary" ":$number.$screen" "$tmp/right-auth" \
            "the X server at :$number.$screen has no screen $screen"
    done
done
