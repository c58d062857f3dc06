#!/usr/bin/env bash
# The keeper's text travels on its standard input, never its command line:
# a text of 1 MB arrives whole, and the process table shows none of it; a
# text that arrives short is not put on the clipboard; of five keepers
# started at once with the same text, one stays within the stated second;
# and the program hands over the longest text a box can hold, copied from
# the box, past Quit.
#   channel.sh PROGRAM KEEPER
source "$(dirname "$0")/../e2e/xvfb_session.sh"
source "$(dirname "$0")/keeper_session.sh"

program=$1
keeper=$2
KEEPER_PROGRAM_DIR=$(dirname "$keeper")
# txtBGRed in twips: frameRed's corner (3360, 0) plus the box's place in it.
txt_bg_red=(3480 240 495 375)

# Writes the keeper's input for the text in file $1 to file $2.
message_for() {
    { wc -c <"$1"; cat "$1"; } >"$2"
}

clipboard_is_file() {
    cp "$1" "$E2E_TMP/expected"
    e2e_selection_is clipboard
}

expect_clipboard_file() {
    e2e_poll 3 clipboard_is_file "$1" ||
        e2e_fail "the clipboard does not hold the $(wc -c <"$1") bytes of $1 (it holds $(wc -c <"$E2E_TMP/selection") bytes)"
}

# The process's command line is its program's path and nothing more.
expect_bare_command_line() {
    local pid=$1 expected=$2 actual
    actual=$(tr '\0' '\n' <"/proc/$pid/cmdline")
    [ "$actual" = "$expected" ] || e2e_fail "process $pid runs as \"${actual:0:200}\", not \"$expected\""
}

keeper_count_is() {
    [ "$(keeper_pids "$KEEPER_PROGRAM_DIR" | wc -l)" -eq "$1" ]
}

e2e_start_display
mkdir -m 700 "$E2E_TMP/keeper-runtime"
export XDG_RUNTIME_DIR="$E2E_TMP/keeper-runtime"

# 1 MiB of text, lines of digits and some letters beyond ASCII.
for ((line = 0; line < 16384; line++)); do
    printf '%05d café <BODY> 0123456789abcdefghijklmnopqrstuvwxyz-ABCDEFG\n' "$line"
done >"$E2E_TMP/big"
[ "$(wc -c <"$E2E_TMP/big")" -eq 1048576 ] || e2e_fail "the big text is $(wc -c <"$E2E_TMP/big") bytes"
message_for "$E2E_TMP/big" "$E2E_TMP/big.message"
"$keeper" <"$E2E_TMP/big.message" &
big_pid=$!
expect_clipboard_file "$E2E_TMP/big"
expect_bare_command_line "$big_pid" "$keeper"

# A text cut short: the keeper ends with one line and leaves the clipboard.
status=0
printf '100\nshort' | timeout 10 "$keeper" 2>"$E2E_TMP/keeper.err" || status=$?
((status == 1)) || e2e_fail "a keeper given a short text exited with status $status"
grep -qxF "huewright-clipboard-keeper: the text did not arrive whole on standard input" \
    "$E2E_TMP/keeper.err" || e2e_fail "a keeper given a short text wrote: $(cat "$E2E_TMP/keeper.err")"
expect_clipboard_file "$E2E_TMP/big"

# Five keepers at once with the same text, which another program serves as
# the program would: one stays, and serves it.
e2e_offer_clipboard "shared text"
e2e_stop_process "$big_pid"
keeper_expect_none_left "$KEEPER_PROGRAM_DIR"
printf 'shared text' >"$E2E_TMP/shared"
message_for "$E2E_TMP/shared" "$E2E_TMP/shared.message"
for ((i = 0; i < 5; i++)); do
    "$keeper" <"$E2E_TMP/shared.message" &
done
# One second after each took the clipboard, and a second for five starts on
# a busy machine.
e2e_poll 2 keeper_count_is 1 ||
    e2e_fail "$(keeper_pids "$KEEPER_PROGRAM_DIR" | wc -l) keepers still run after 2 s"
sleep 1.2
keeper_count_is 1 || e2e_fail "$(keeper_pids "$KEEPER_PROGRAM_DIR" | wc -l) keepers run, not one"
expect_clipboard_file "$E2E_TMP/shared"
e2e_offer_clipboard other
keeper_expect_none_left "$KEEPER_PROGRAM_DIR"

# The longest text a box holds, 32767 characters of three UTF-8 bytes each,
# pasted, copied from the box, and handed over at Quit.
for ((i = 0; i < 32767; i++)); do printf '€'; done >"$E2E_TMP/box"
e2e_offer_clipboard "$(cat "$E2E_TMP/box")"
e2e_start_program "$program"
MAIN_WID=$(e2e_wait_window "$MAIN_TITLE")
e2e_measure "$MAIN_WID" "${MAIN_CLIENT[@]}"
e2e_click "$MAIN_WID" "${txt_bg_red[@]}"
e2e_keys "$MAIN_WID" ctrl+a ctrl+v ctrl+a ctrl+c
e2e_poll 3 clipboard_is_file "$E2E_TMP/box" || e2e_fail "the box's copy is not on the clipboard"
e2e_click "$MAIN_WID" "${CMD_QUIT[@]}"
e2e_wait_program_exit 1
((E2E_EXIT_STATUS == 0)) || e2e_fail "the program exited with status $E2E_EXIT_STATUS"
expect_clipboard_file "$E2E_TMP/box"
keeper=$(keeper_pids "$KEEPER_PROGRAM_DIR")
[ "$(wc -l <<<"$keeper")" -eq 1 ] || e2e_fail "keepers after Quit: $keeper"
expect_bare_command_line "$keeper" "$(cd "$KEEPER_PROGRAM_DIR" && pwd -P)/huewright-clipboard-keeper"
