#!/usr/bin/env bash
# The keeper's text travels on its standard input, never its command line:
# the longest text it takes, 256 KiB, arrives whole, and the process table
# shows none of it; a text that arrives short is not put on the clipboard;
# a length line that is too long or not a length, or an input that goes on
# past its length, is refused with one line,
# before any memory is taken for the text; of eight keepers started at once
# with the same text, one stays; and the program hands over the longest text
# a box can hold, copied from the box, past Quit, as it does a text that ends
# in NUL.
#   channel.sh PROGRAM KEEPER
source "$(dirname "$0")/../lib/session.sh"
source "$(dirname "$0")/keeper_session.sh"

program=$1
keeper=$2
[ -x /usr/bin/time ] || e2e_fail "GNU time is missing: ./setup.sh installs it"
KEEPER_PROGRAM_DIR=$(dirname "$keeper")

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
# The controls are found by name, through AT-SPI.
a11y_start_buses
mkdir -m 700 "$E2E_TMP/keeper-runtime"
export XDG_RUNTIME_DIR="$E2E_TMP/keeper-runtime"

# The longest text the keeper takes: 256 KiB, lines of digits and some
# letters beyond ASCII.
longest=262144
for ((line = 0; line < longest / 64; line++)); do
    printf '%05d café <BODY> 0123456789abcdefghijklmnopqrstuvwxyz-ABCDEFG\n' "$line"
done >"$E2E_TMP/big"
[ "$(wc -c <"$E2E_TMP/big")" -eq "$longest" ] || e2e_fail "the big text is $(wc -c <"$E2E_TMP/big") bytes"
message_for "$E2E_TMP/big" "$E2E_TMP/big.message"
"$keeper" <"$E2E_TMP/big.message" &
big_pid=$!
expect_clipboard_file "$E2E_TMP/big"
expect_bare_command_line "$big_pid" "$keeper"

# Length lines the program never writes. Each is refused with its one line
# and status 1, and the keeper's peak memory stays that of a keeper that read
# nothing at all (refused for its arguments), with a margin far below a 2 GB
# text and the largest 256 KiB one.
too_long="the text is longer than the $longest bytes Huewright ever hands over"
not_length="the first line is not a length of 1 to $longest bytes in decimal digits"
cut="the text did not arrive whole on standard input"
past="the input goes on past the length on its first line"
nines=$(head -c 100000 /dev/zero | tr '\0' 9)
zeros=$(head -c 20 /dev/zero | tr '\0' 0)
# name, the input (printf's %b escapes), the refusal
bad_lengths=(
    "2 to the 63" '9223372036854775808\nabc' "$too_long"
    "30 GB" '30000000000\nabc' "$too_long"
    "2 GB" '2000000000\nabc' "$too_long"
    "one byte over" "$((longest + 1))\\n$(head -c $((longest + 1)) /dev/zero | tr '\0' a)" "$too_long"
    "100000 digits" "$nines\\nabc" "$too_long"
    "junk after the length" '3x\nabc' "$not_length"
    "junk before the length" 'x3\nabc' "$not_length"
    "a plus sign" '+3\nabc' "$not_length"
    "a minus sign" '-3\nabc' "$not_length"
    "a space before" ' 3\nabc' "$not_length"
    "a space after" '3 \nabc' "$not_length"
    "hexadecimal" '0x3\nabc' "$not_length"
    "a carriage return" '3\r\nabc' "$not_length"
    "zero" '0\n' "$not_length"
    "an empty line" '\nabc' "$not_length"
    "21 digits of a small length" "${zeros}3\\nabc" "$not_length"
    "no input" '' "$cut"
    "no line break" '3' "$cut"
    "bytes past the length" '3\nabcdef' "$past"
    "a line past the length" '3\nabc\n' "$past"
)
# Prints the keeper's peak resident memory in KiB for input file $1, its
# status and what it wrote to standard error; ARGS after the file are the
# keeper's.
peak_of() {
    local input=$1 status=0
    shift
    timeout 10 /usr/bin/time -f %M -o "$E2E_TMP/peak" "$keeper" "$@" <"$input" \
        2>"$E2E_TMP/refusal" || status=$?
    printf '%s %s\n' "$(tail -n 1 "$E2E_TMP/peak")" "$status"
}
: >"$E2E_TMP/empty"
read -r floor floor_status < <(peak_of "$E2E_TMP/empty" 0)
((floor_status == 2)) || e2e_fail "a keeper given the argument 0 exited with status $floor_status"
margin=$((8 * 1024))
for ((row = 0; row < ${#bad_lengths[@]}; row += 3)); do
    name=${bad_lengths[row]}
    printf '%b' "${bad_lengths[row + 1]}" >"$E2E_TMP/bad.message"
    read -r peak status < <(peak_of "$E2E_TMP/bad.message")
    ((status == 1)) || e2e_fail "$name: the keeper exited with status $status: $(head -c 300 "$E2E_TMP/refusal")"
    expected="huewright-clipboard-keeper: ${bad_lengths[row + 2]}"
    [ "$(cat "$E2E_TMP/refusal")" = "$expected" ] ||
        e2e_fail "$name: the keeper wrote \"$(head -c 300 "$E2E_TMP/refusal")\", not the one line \"$expected\""
    ((peak <= floor + margin)) ||
        e2e_fail "$name: the keeper's peak was $peak KiB, above the $floor KiB of one that read nothing"
done
expect_clipboard_file "$E2E_TMP/big"

# A text cut short: the keeper ends with one line and leaves the clipboard.
status=0
printf '100\nshort' | timeout 10 "$keeper" 2>"$E2E_TMP/keeper.err" || status=$?
((status == 1)) || e2e_fail "a keeper given a short text exited with status $status"
grep -qxF "huewright-clipboard-keeper: the text did not arrive whole on standard input" \
    "$E2E_TMP/keeper.err" || e2e_fail "a keeper given a short text wrote: $(cat "$E2E_TMP/keeper.err")"
expect_clipboard_file "$E2E_TMP/big"

# Eight keepers at once with the same text, which another program serves as
# the program would: one stays, and serves it; three rounds, since which
# keeper wins differs from run to run.
e2e_stop_process "$big_pid"
keeper_expect_none_left "$KEEPER_PROGRAM_DIR"
for round in 1 2 3; do
    printf 'shared text %s' "$round" >"$E2E_TMP/shared"
    e2e_offer_clipboard "$(cat "$E2E_TMP/shared")"
    message_for "$E2E_TMP/shared" "$E2E_TMP/shared.message"
    for ((i = 0; i < 8; i++)); do
        "$keeper" <"$E2E_TMP/shared.message" &
    done
    # Each keeper beaten to the clipboard ends right after its take-over.
    # Eight seconds: on a machine with one or two free cores, a keeper asking
    # one that is ending what the clipboard holds can still, rarely, wait out
    # Qt's five-second clipboard timeout.
    e2e_poll 8 keeper_count_is 1 ||
        e2e_fail "round $round: $(keeper_pids "$KEEPER_PROGRAM_DIR" | wc -l) keepers still run after 8 s"
    sleep 1.2
    keeper_count_is 1 ||
        e2e_fail "round $round: $(keeper_pids "$KEEPER_PROGRAM_DIR" | wc -l) keepers run, not one"
    expect_clipboard_file "$E2E_TMP/shared"
    e2e_offer_clipboard other
    keeper_expect_none_left "$KEEPER_PROGRAM_DIR"
done

# The longest text a box holds, 32767 characters of three UTF-8 bytes each,
# pasted, copied from the box, and handed over at Quit.
for ((i = 0; i < 32767; i++)); do printf '€'; done >"$E2E_TMP/box"
e2e_offer_clipboard "$(cat "$E2E_TMP/box")"
e2e_start_program "$program"
MAIN_WID=$(e2e_wait_window "$MAIN_TITLE")
e2e_measure "$MAIN_WID" "${MAIN_CLIENT[@]}"
e2e_click_control "Background red"
e2e_keys "$MAIN_WID" ctrl+a ctrl+v ctrl+a ctrl+c
e2e_poll 3 clipboard_is_file "$E2E_TMP/box" || e2e_fail "the box's copy is not on the clipboard"
e2e_click_control Quit
e2e_wait_program_exit 1
((E2E_EXIT_STATUS == 0)) || e2e_fail "the program exited with status $E2E_EXIT_STATUS"
expect_clipboard_file "$E2E_TMP/box"
keeper=$(keeper_pids "$KEEPER_PROGRAM_DIR")
[ "$(wc -l <<<"$keeper")" -eq 1 ] || e2e_fail "keepers after Quit: $keeper"
expect_bare_command_line "$keeper" "$(cd "$KEEPER_PROGRAM_DIR" && pwd -P)/huewright-clipboard-keeper"

# A text that ends in NUL, pasted into a box from an owner offering "12\0\0",
# copied from the box and handed over at Quit: whatever the box copied stays
# on the clipboard after Quit, byte for byte, and nothing is reported.
offer_withdrawn() {
    ! e2e_is_running "$offering"
}
printf '12\0\0' >"$E2E_TMP/nul"
xclip -quiet -selection clipboard -i "$E2E_TMP/nul" >/dev/null 2>&1 &
offering=$!
E2E_HELPER_PIDS+=("$offering")
expect_clipboard_file "$E2E_TMP/nul"
keeper_expect_none_left "$KEEPER_PROGRAM_DIR"
e2e_start_program "$program"
MAIN_WID=$(e2e_wait_window "$MAIN_TITLE")
e2e_measure "$MAIN_WID" "${MAIN_CLIENT[@]}"
e2e_click_control "Background red"
e2e_keys "$MAIN_WID" ctrl+a ctrl+v ctrl+a ctrl+c
# What the box copied, once the program serves it: xclip ends when it loses
# the clipboard.
e2e_poll 3 offer_withdrawn || e2e_fail "the box's copy did not take the clipboard"
e2e_read_selection clipboard || e2e_fail "nothing on the clipboard after the box's copy"
cp "$E2E_TMP/selection" "$E2E_TMP/copied"
echo "the box copied $(od -An -c "$E2E_TMP/copied" | tr -s ' ')"
e2e_click_control Quit
e2e_wait_program_exit 1
((E2E_EXIT_STATUS == 0)) || e2e_fail "the program exited with status $E2E_EXIT_STATUS"
[ ! -s "$E2E_TMP/program.log" ] || e2e_fail "the program wrote: $(cat "$E2E_TMP/program.log")"
expect_clipboard_file "$E2E_TMP/copied"
