#!/usr/bin/env bash
# A short user session with the real program on Xvfb: typed values of several
# kinds left by Tab, by a click and by Enter, a named colour picked from a
# list, Reset Defaults, Copy Code after each step, the About window opened and
# closed, and Quit. Every copied tag is checked, so the session is seen to have
# done what it meant to; the run's verdict on memory comes from the launcher.
#
#   session.sh memcheck PROGRAM SUPPRESSIONS LOG
#       runs PROGRAM under valgrind memcheck, which writes LOG, and fails on
#       any error it reports (invalid reads and writes, uses of undefined
#       values, bad frees) and on any definitely lost block, except those in
#       SUPPRESSIONS, which cover Qt and the system's libraries only
#   session.sh direct PROGRAM
#       runs PROGRAM as it was built, for a sanitized build: fails on a
#       sanitizer's report or a non-zero exit, where LeakSanitizer's check at
#       the normal exit is what the other end-to-end tests never reach
# shellcheck source=SCRIPTDIR/../lib/session.sh
source "$(dirname "$0")/../lib/session.sh"

mode=${1:-}
program=${2:-}
# valgrind's exit status when it has reported an error.
memcheck_status=99
# Bounds for what the program does under memcheck, ten to fifty times slower
# than a plain run; a plain run takes well under a second for each.
start_seconds=120
step_seconds=30
exit_seconds=120

case $mode in
memcheck)
    suppressions=$3
    log=$4
    command -v valgrind >/dev/null || e2e_fail "valgrind is missing: ./setup.sh installs it"
    [ -f "$suppressions" ] || e2e_fail "no suppressions at $suppressions"
    rm -f "$log"
    # Only the definitely lost blocks are errors: Qt keeps its plugins, fonts
    # and caches reachable until exit. The clipboard keeper that Quit starts
    # is a program of its own and runs outside valgrind.
    launcher=$E2E_TMP/under-memcheck
    {
        echo '#!/bin/sh'
        printf 'exec valgrind --tool=memcheck --error-exitcode=%d' "$memcheck_status"
        printf ' --leak-check=full --show-leak-kinds=definite --errors-for-leak-kinds=definite'
        printf ' --track-origins=yes --num-callers=40 --gen-suppressions=all'
        printf ' --child-silent-after-fork=yes --suppressions=%q --log-file=%q' "$suppressions" "$log"
        printf ' %q\n' "$program"
    } >"$launcher"
    chmod +x "$launcher"
    ;;
direct)
    launcher=$program
    start_seconds=20
    step_seconds=10
    exit_seconds=20
    ;;
*)
    echo "usage: $0 memcheck PROGRAM SUPPRESSIONS LOG | direct PROGRAM" >&2
    exit 2
    ;;
esac

print_memcheck_log() {
    if [ "$mode" = memcheck ] && [ -s "$log" ]; then
        echo "--- memcheck's log, $log:" >&2
        cat "$log" >&2
    fi
}
E2E_ON_FAIL=print_memcheck_log

# Takes the clipboard away with a marker, runs COMMAND... (a click on Copy
# Code, Enter, Alt+C) and waits for the clipboard to hold TAG.
expect_copy() {
    local tag=$1
    shift
    e2e_offer_clipboard "before $tag"
    "$@"
    e2e_expect_clipboard "$tag" "$step_seconds"
}

wait_windows() {
    e2e_poll "$step_seconds" e2e_program_shows_windows "$1" ||
        e2e_fail "the program shows $(e2e_program_window_count) windows, not $1"
}

program_shows_only_main_window() {
    [ "$(e2e_program_window_count)" -eq 1 ]
}

e2e_start_display
e2e_start_program "$launcher"
MAIN_WID=$(e2e_wait_window "$MAIN_TITLE" "$start_seconds")
e2e_measure "$MAIN_WID" "${MAIN_CLIENT[@]}"
main_top=${E2E_CLIENT_TOP[$MAIN_WID]}

# The focus starts in txtBGRed; Tab walks the BGCOLOR row. 12.5 rounds to 13,
# 300 is taken as 255.
e2e_keys "$MAIN_WID" ctrl+a
e2e_type "$MAIN_WID" 16
e2e_keys "$MAIN_WID" Tab ctrl+a
e2e_type "$MAIN_WID" 12.5
e2e_keys "$MAIN_WID" Tab ctrl+a
e2e_type "$MAIN_WID" 300
e2e_keys "$MAIN_WID" Tab
# An exponent, left by the click on Copy Code.
e2e_click "$MAIN_WID" "${TXT_TEXT_RED[@]}"
e2e_keys "$MAIN_WID" ctrl+a
e2e_type "$MAIN_WID" 1e2
text_red_100=$(e2e_code_with TEXT red 100)
expect_copy "$(e2e_tag 100DFF "$text_red_100")" e2e_click "$MAIN_WID" "${CMD_COPY[@]}"

# Letters and an empty box are no number and change nothing; forty nines are
# taken as 255. Enter copies from txtALINKRed, where the last Tab left the
# focus.
e2e_click "$MAIN_WID" "${TXT_LINK_RED[@]}"
e2e_keys "$MAIN_WID" ctrl+a
e2e_type "$MAIN_WID" abc
e2e_keys "$MAIN_WID" Tab ctrl+a
e2e_type "$MAIN_WID" 9999999999999999999999999999999999999999
e2e_keys "$MAIN_WID" Tab ctrl+a BackSpace Tab
link_green_255=$(e2e_code_with LINK green 255)
expect_copy "$(e2e_tag 100DFF "$text_red_100" "$link_green_255")" e2e_keys "$MAIN_WID" Return

# From txtBGRed, 18 Tabs pass the fifteen boxes and the three buttons to the
# BGCOLOR list, whose position 1 is Aliceblue. The click on Copy Code leaves
# the list (a Tab would enter the TEXT list, and leaving that one would apply
# its position 0, TEXT's default).
tabs=()
for ((i = 0; i < 18; i++)); do tabs+=(Tab); done
e2e_click "$MAIN_WID" "${TXT_BG_RED[@]}"
e2e_keys "$MAIN_WID" "${tabs[@]}" alt+Down
wait_windows 2
e2e_press Down Return
e2e_poll "$step_seconds" program_shows_only_main_window ||
    e2e_fail "the BGCOLOR list's drop-down stayed open"
expect_copy "$(e2e_tag F0F8FF "$text_red_100" "$link_green_255")" e2e_click "$MAIN_WID" "${CMD_COPY[@]}"

# Reset Defaults, then Copy Code by its access key.
e2e_click "$MAIN_WID" "${CMD_DEFAULT[@]}"
expect_copy "$DEFAULT_TAG" e2e_keys "$MAIN_WID" alt+c

# A negative number (typed as keys: xdotool would read "-5" as an option) is
# taken as 0; the About window opens over it and closes.
e2e_click "$MAIN_WID" "${TXT_VLINK_BLUE[@]}"
e2e_keys "$MAIN_WID" ctrl+a
e2e_keys "$MAIN_WID" minus 5
e2e_keys "$MAIN_WID" Tab
e2e_click_pixels "$MAIN_WID" 12 $((main_top / 2))
about=$(e2e_wait_window "$ABOUT_TITLE" "$step_seconds")
e2e_measure "$about" "${ABOUT_CLIENT[@]}"
e2e_click "$about" "${CMD_OK[@]}"
e2e_wait_window_gone "$ABOUT_TITLE" "$step_seconds"
expect_copy "$(e2e_tag - - - - "$(e2e_code_with VLINK blue 0)")" e2e_click "$MAIN_WID" "${CMD_COPY[@]}"

# Quit while the program owns the clipboard, so that the hand-off to the
# clipboard keeper runs too.
e2e_click "$MAIN_WID" "${CMD_QUIT[@]}"
e2e_wait_program_exit "$exit_seconds"

case $mode in
memcheck)
    [ "$E2E_EXIT_STATUS" -ne "$memcheck_status" ] ||
        e2e_fail "memcheck reported errors or definitely lost blocks"
    [ "$E2E_EXIT_STATUS" -eq 0 ] || e2e_fail "the program exited with status $E2E_EXIT_STATUS"
    grep -q 'ERROR SUMMARY: 0 errors' "$log" ||
        e2e_fail "memcheck's log has no error summary of 0 errors"
    grep -q 'definitely lost: 0 bytes' "$log" || grep -q 'All heap blocks were freed' "$log" ||
        e2e_fail "memcheck's log has no leak summary without definitely lost blocks"
    grep -E 'ERROR SUMMARY|definitely lost|suppressed:' "$log"
    ;;
direct)
    ! grep -E 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$E2E_TMP/program.log" >/dev/null ||
        e2e_fail "a sanitizer reported an error"
    [ "$E2E_EXIT_STATUS" -eq 0 ] || e2e_fail "the program exited with status $E2E_EXIT_STATUS"
    ;;
esac
