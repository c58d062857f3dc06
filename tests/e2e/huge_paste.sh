#!/usr/bin/env bash
# Pastes far larger than a box holds, from another program, as a user makes
# them: 50 MiB of digits on the clipboard by Ctrl+V and by the context menu,
# and a long non-ASCII text on the X11 selection by the middle button. Each
# box keeps its first 32767 characters, cut on a character's edge; the
# program's peak memory stays below twice its own peak before the pastes, a
# figure of the machine and the build (the fonts installed, the sanitizers),
# where a box that took in one whole paste would grow by three times the
# paste's size; the other program
# still serves its text whole afterwards (the transfer ran to its end); and
# the window goes on answering, with the right code, also after pastes from
# a program that never answers (PASTE_OWNER, tests/ui/paste_owner.cpp).
#   huge_paste.sh PROGRAM PASTE_OWNER
source "$(dirname "$0")/../lib/session.sh"

offered() {
    timeout 5 xclip -o -selection "$1" -t TARGETS >/dev/null 2>&1
}

# Offers the file on SELECTION through xclip, which stays to serve it.
offer_file() {
    xclip -quiet -selection "$1" -i "$2" >/dev/null 2>&1 &
    E2E_HELPER_PIDS+=($!)
    e2e_poll 5 offered "$1" || e2e_fail "xclip did not take the $1 selection"
}

# xclip serves one transfer at a time, and a long one can still be going to
# the program when the test asks; each try gets ten seconds.
serves_whole() {
    timeout 10 xclip -o -selection "$1" >"$E2E_TMP/served" 2>/dev/null && cmp -s "$E2E_TMP/served" "$2"
}

PASTE_MIB=50

peak_mib() {
    echo $(($(awk '/^VmHWM:/ {print $2}' "/proc/$E2E_PROGRAM_PID/status") / 1024))
}

e2e_start_huewright "$1"
before=$(peak_mib)

head -c $((PASTE_MIB * 1024 * 1024)) /dev/zero | tr '\0' '7' >"$E2E_TMP/digits"
offer_file clipboard "$E2E_TMP/digits"
e2e_click_control "Text red"
e2e_keys "$MAIN_WID" ctrl+a ctrl+v Tab
# Into the next box through its context menu, by Paste's access key: had it
# pasted nothing, the emptied box would get its 0 back.
e2e_keys "$MAIN_WID" ctrl+a BackSpace
e2e_click_control "Text green" 3
e2e_wait_program_windows 2
e2e_press p
e2e_keys "$MAIN_WID" Tab
peak=$(peak_mib)
echo "peak memory: $before MiB before the pastes, $peak MiB after two $PASTE_MIB MiB pastes"
((peak < 2 * before)) ||
    e2e_fail "the program's peak memory grew from $before to $peak MiB with two $PASTE_MIB MiB pastes"
e2e_poll 15 serves_whole clipboard "$E2E_TMP/digits" || e2e_fail "xclip no longer serves its 50 MiB whole"
e2e_click_control "Copy Code"
e2e_expect_clipboard "$(e2e_tag - "$(e2e_code_with TEXT red 255 green 255)")"

# 40000 euro signs of three bytes each on PRIMARY, into an emptied box.
for ((i = 0; i < 40000; i++)); do printf '€'; done >"$E2E_TMP/euros"
head -c $((32767 * 3)) "$E2E_TMP/euros" >"$E2E_TMP/kept"
# Selecting the box's text puts it on PRIMARY, so the box is emptied first.
e2e_click_control "Text green"
e2e_keys "$MAIN_WID" ctrl+a BackSpace
offer_file primary "$E2E_TMP/euros"
e2e_click_control "Text green" 2
# The paste left the transfer whole: xclip still serves all of its text.
e2e_poll 15 serves_whole primary "$E2E_TMP/euros" || e2e_fail "xclip no longer serves its whole text on PRIMARY"
e2e_keys "$MAIN_WID" ctrl+a ctrl+c
cp "$E2E_TMP/kept" "$E2E_TMP/expected"
e2e_poll 3 e2e_selection_is clipboard ||
    e2e_fail "the box does not hold the first 32767 euro signs: $(wc -c <"$E2E_TMP/selection") bytes"

# The euro signs are no number: leaving the box gives back its 255, and a
# typed value still counts.
e2e_keys "$MAIN_WID" Tab shift+Tab ctrl+a 1 6 Tab
e2e_click_control "Copy Code"
e2e_expect_clipboard "$(e2e_tag - "$(e2e_code_with TEXT red 255 green 16)")"

# Five pastes in a row from a program that holds the clipboard and never
# answers: the first waits less than a second and the others not at all, so
# the keys and the click queued behind them are handled at once (the
# toolkit's own paste held the window 5 s each). The owner goes before the
# clipboard is read, as xclip too would wait on it.
"$2" silent CLIPBOARD 7 1 </dev/null >"$E2E_TMP/owner.out" 2>&1 &
owner=$!
E2E_HELPER_PIDS+=("$owner")
e2e_poll 5 grep -q ready "$E2E_TMP/owner.out" || e2e_fail "paste_owner did not take the clipboard"
e2e_click_control "Text red"
e2e_keys "$MAIN_WID" ctrl+a ctrl+v ctrl+v shift+Insert ctrl+v ctrl+v 2 0 Tab
e2e_click_control "Copy Code"
e2e_stop_process "$owner"
e2e_expect_clipboard "$(e2e_tag - "$(e2e_code_with TEXT red 20 green 16)")" 3
