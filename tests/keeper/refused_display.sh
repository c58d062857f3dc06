#!/usr/bin/env bash
# A display that is there but cannot be used ends the program and the keeper
# with one line naming the problem and status 1, instead of Qt's abort: an X
# server that refuses the connection for want of the right cookie or of any,
# a DISPLAY naming a live server's socket by its path, which libxcb cannot
# use, and a screen the server does not have: past its last, negative, or
# past what libxcb's int holds (which it reads as negative, or as screen 0).
#   refused_display.sh PROGRAM KEEPER
# shellcheck source=SCRIPTDIR/../lib/session.sh
source "$(dirname "$0")/../lib/session.sh"

program=$1
keeper=$2
tmp=$E2E_TMP

for tool in xauth mcookie; do
    command -v "$tool" >/dev/null || e2e_fail "$tool is missing: ./setup.sh installs it"
done

# The server accepts only its own cookie; the client's authority file holds
# another one for the same display.
xauth -q -f "$tmp/server-auth" add :0 . "$(mcookie)" 2>/dev/null
e2e_start_xvfb xvfb -auth "$tmp/server-auth"
number=${E2E_XVFB_DISPLAY#:}
xauth -q -f "$tmp/wrong-auth" add ":$number" . "$(mcookie)" 2>/dev/null
xauth -q -f "$tmp/right-auth" add ":$number" . "$(xauth -f "$tmp/server-auth" list | awk '{print $3; exit}')" 2>/dev/null
mkdir -m 700 "$tmp/runtime"

# Runs BINARY with DISPLAY and XAUTHORITY as given, and checks that it wrote
# EXPECTED, one line, to standard error and exited with status 1.
expect_line() {
    local binary=$1 display=$2 authority=$3 expected=$4 status=0
    local name
    name=$(basename "$binary")
    env "${E2E_CLEAN_ENV[@]}" -u WAYLAND_DISPLAY -u WAYLAND_SOCKET DISPLAY="$display" \
        XAUTHORITY="$authority" XDG_RUNTIME_DIR="$tmp/runtime" \
        timeout 10 "$binary" >"$tmp/out" 2>"$tmp/err" </dev/null || status=$?
    printf '%s: %s\n' "$name" "$expected" >"$tmp/expected"
    ((status == 1)) || e2e_fail "$name on $display: status $status, not 1: $(cat "$tmp/err")"
    cmp -s "$tmp/err" "$tmp/expected" ||
        e2e_fail "$name on $display wrote $(cat -A "$tmp/err"), not $(cat -A "$tmp/expected")"
    [ ! -s "$tmp/out" ] || e2e_fail "$name on $display wrote to standard output: $(cat "$tmp/out")"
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
