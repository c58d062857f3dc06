#!/usr/bin/env bash
# The copied tag stays on the display the program ran on, also when that
# display came from -display: with DISPLAY unset, and with DISPLAY naming
# another live server. After Quit the tag is served on the program's display
# and nothing at all on the other, where no keeper runs.
#   display_option.sh PROGRAM
source "$(dirname "$0")/../lib/session.sh"
source "$(dirname "$0")/keeper_session.sh"

program=$1
KEEPER_PROGRAM_DIR=$(dirname "$program")

# The other server; it stays empty throughout.
e2e_start_xvfb other-xvfb -screen 0 640x480x24
other=$E2E_XVFB_DISPLAY

e2e_start_display
# The controls are found by name, through AT-SPI.
a11y_start_buses
own=$DISPLAY

nothing_on_other() {
    ! DISPLAY=$other timeout 5 xclip -o -selection clipboard >/dev/null 2>&1 ||
        e2e_fail "the other display $other serves a clipboard: $(DISPLAY=$other xclip -o -selection clipboard)"
    [ -z "$(DISPLAY=$other keeper_pids "$KEEPER_PROGRAM_DIR")" ] ||
        e2e_fail "a keeper serves the other display $other"
}

# Runs the program with -display and env's OPTIONS or SETTINGS... (DISPLAY's).
run_case() {
    local description=$1
    shift
    rm -rf "$E2E_TMP/runtime"
    e2e_private_dir "$E2E_TMP/runtime"
    e2e_offer_clipboard "before: $description"
    env "${E2E_CLEAN_ENV[@]}" "$@" QT_QPA_PLATFORM=xcb \
        XDG_RUNTIME_DIR="$E2E_TMP/runtime" "$program" -display "$own" \
        >"$E2E_TMP/program.log" 2>&1 &
    E2E_PROGRAM_PID=$!
    MAIN_WID=$(e2e_wait_window "$MAIN_TITLE")
    e2e_measure "$MAIN_WID" "${MAIN_CLIENT[@]}"
    e2e_click_control "Copy Code"
    e2e_expect_clipboard "$DEFAULT_TAG"
    e2e_click_control Quit
    e2e_wait_program_exit 1
    ((E2E_EXIT_STATUS == 0)) || e2e_fail "$description: the program exited with status $E2E_EXIT_STATUS"
    e2e_expect_clipboard "$DEFAULT_TAG"
    [ "$(keeper_pids "$KEEPER_PROGRAM_DIR" | wc -l)" -eq 1 ] ||
        e2e_fail "$description: no single keeper on $own: $(keeper_pids "$KEEPER_PROGRAM_DIR")"
    nothing_on_other
    timeout 5 xdotool mousemove 0 0
}

run_case "DISPLAY unset" -u DISPLAY
run_case "DISPLAY naming another server" DISPLAY="$other"
