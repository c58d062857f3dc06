#!/usr/bin/env bash
# The keeper on its own: it serves its text byte for byte, even a text that
# reads like one of Qt's options or ends in NUL; while it waits it sleeps; it ends as soon as
# another program takes the clipboard, or clears it; it leaves alone a
# clipboard that holds another text; and at its bound it ends at once,
# without waiting on xfce4-clipman as Qt's exit would while it still owned
# the clipboard, and answers every request for it that came before.
#   keeper_alone.sh KEEPER SELECTION_OWNER CLEAR_SELECTION X11_TRAFFIC
source "$(dirname "$0")/../lib/session.sh"
source "$(dirname "$0")/keeper_session.sh"

keeper=$1
KEEPER_SELECTION_OWNER=$2
clear_selection=$3
traffic=$4
KEEPER_PROGRAM_DIR=$(dirname "$keeper")
keeper_pid=

keeper_ended() {
    ! e2e_is_running "$keeper_pid"
}

# Waits up to SECONDS for the keeper to end, and checks that it ended normally.
expect_keeper_end() {
    local seconds=$1 status=0
    e2e_poll "$seconds" keeper_ended || e2e_fail "the keeper still ran after $seconds s"
    wait "$keeper_pid" || status=$?
    ((status == 0)) || e2e_fail "the keeper exited with status $status"
}

# The voluntary context switches of all of process $1's threads so far.
keeper_wakes() {
    local total=0 count file
    for file in /proc/"$1"/task/*/status; do
        count=$(awk '/^voluntary_ctxt_switches:/ { print $2 }' "$file" 2>/dev/null) || continue
        total=$((total + ${count:-0}))
    done
    echo "$total"
}

e2e_start_display
e2e_private_dir "$E2E_TMP/runtime"
export XDG_RUNTIME_DIR="$E2E_TMP/runtime"

text='-reverse <BODY TEXT="#FF0000"> café'
keeper_message "$text" | env "${E2E_CLEAN_ENV[@]}" "$keeper" &
keeper_pid=$!
e2e_expect_clipboard "$text"
# Woken by nothing but the server, a waiting keeper's threads stay asleep; a
# keeper that asked the server once a second would have woken a dozen times.
sleep 0.5
wakes=$(keeper_wakes "$keeper_pid")
sleep 3
wakes=$(($(keeper_wakes "$keeper_pid") - wakes))
((wakes <= 2)) || e2e_fail "a waiting keeper woke $wakes times in 3 s"
e2e_offer_clipboard other
expect_keeper_end 2

status=0
keeper_message "$text" | env "${E2E_CLEAN_ENV[@]}" timeout 10 "$keeper" 2>"$E2E_TMP/keeper.err" || status=$?
((status == 1)) || e2e_fail "the keeper exited with status $status over another program's text"
e2e_expect_clipboard other

# A program that clears the clipboard, as some do before they copy: no new
# owner appears, and still the keeper ends. It starts on a clipboard cleared
# the same way, so that only it can serve the text.
"$clear_selection" CLIPBOARD || e2e_fail "could not clear the clipboard"
keeper_message cleared | env "${E2E_CLEAN_ENV[@]}" "$keeper" &
keeper_pid=$!
e2e_expect_clipboard cleared 5
"$clear_selection" CLIPBOARD || e2e_fail "could not clear the clipboard"
expect_keeper_end 2

clipboard_is_file() {
    cp "$1" "$E2E_TMP/expected"
    e2e_selection_is clipboard
}

owner_is_not() {
    local owner
    owner=$("$KEEPER_SELECTION_OWNER" CLIPBOARD) && [ "$owner" != "$1" ]
}

# A text that ends in NUL, as a paste from an owner offering "12\0\0" leaves
# in a box: the keeper takes it over from the owner serving it, as from the
# program, and serves it whole. Qt drops one NUL from the end of what it reads.
printf '12\0\0' >"$E2E_TMP/nul"
xclip -quiet -selection clipboard -i "$E2E_TMP/nul" >/dev/null 2>&1 &
E2E_HELPER_PIDS+=($!)
e2e_poll 2 clipboard_is_file "$E2E_TMP/nul" || e2e_fail "xclip does not serve 12\\0\\0"
offered=$("$KEEPER_SELECTION_OWNER" CLIPBOARD) || e2e_fail "no owner serves 12\\0\\0"
{ printf '4\n'; cat "$E2E_TMP/nul"; } | env "${E2E_CLEAN_ENV[@]}" "$keeper" 2>"$E2E_TMP/keeper.err" &
keeper_pid=$!
e2e_poll 5 owner_is_not "$offered" || e2e_fail "the keeper did not take 12\\0\\0 over: $(cat "$E2E_TMP/keeper.err")"
e2e_is_running "$keeper_pid" || e2e_fail "the keeper ended over 12\\0\\0: $(cat "$E2E_TMP/keeper.err")"
e2e_poll 2 clipboard_is_file "$E2E_TMP/nul" ||
    e2e_fail "the keeper serves \"$(cat -A "$E2E_TMP/selection")\", not 12\\0\\0"
e2e_offer_clipboard other
expect_keeper_end 2

# Requests for the clipboard, 256 in flight at all times, from before the
# keeper's bound until after it: each is answered, by the keeper while it
# serves, or by the server once it has given the clipboard up.
"$clear_selection" CLIPBOARD || e2e_fail "could not clear the clipboard"
keeper_message "in flight" | env "${E2E_CLEAN_ENV[@]}" "$keeper" 2 &
keeper_pid=$!
e2e_expect_clipboard "in flight" 5
answers=$(timeout 20 "$traffic" requests 3) || e2e_fail "requests across the keeper's end: ${answers:-none ran}"
echo "requests across the keeper's end: $answers"
expect_keeper_end 2

# As from the program: the keeper takes over a text another program serves.
keeper_start_manager clipman
e2e_offer_clipboard bounded
started=$(date +%s%N)
keeper_message bounded | env "${E2E_CLEAN_ENV[@]}" "$keeper" 1 &
keeper_pid=$!
e2e_expect_clipboard bounded
e2e_is_running "$keeper_pid" || e2e_fail "the keeper ended before its bound"
expect_keeper_end 3
elapsed_ms=$((($(date +%s%N) - started) / 1000000))
((elapsed_ms >= 1000)) || e2e_fail "the keeper ended after $elapsed_ms ms, before its bound of 1 s"
