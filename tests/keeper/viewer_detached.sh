#!/usr/bin/env bash
# The desktop's viewer that F1 starts for HUEWRT.HLP starts as the keeper
# does: with /dev/null for its input and output and nothing else of the
# program's or its caller's open, in a session of its own, in the root
# folder, with every signal at its default and none blocked, whatever the
# caller ignored or blocked. A caller that waits for the end of the program's
# output (`out=$(huewright)`) is then done within a second of Quit, however
# long the viewer stays open.
#   viewer_detached.sh PROGRAM
# shellcheck source=SCRIPTDIR/../lib/session.sh
source "$(dirname "$0")/../lib/session.sh"
# shellcheck source=SCRIPTDIR/keeper_session.sh
source "$(dirname "$0")/keeper_session.sh"

program=$1

# The viewer ends with the test, so that a caller still waiting on it does not.
viewer_cleanup() {
    [ ! -s "$E2E_TMP/viewer.pid" ] || kill "$(cat "$E2E_TMP/viewer.pid")" 2>/dev/null || true
}
e2e_on_exit viewer_cleanup

viewer_started() {
    [ -s "$E2E_TMP/viewer.pid" ] && e2e_is_running "$(cat "$E2E_TMP/viewer.pid")"
}

e2e_start_display
e2e_private_dir "$E2E_TMP/runtime"

# The program beside its help file, and a viewer that stays open long after
# the program has ended, as a desktop's viewer does.
mkdir "$E2E_TMP/installed" "$E2E_TMP/bin"
cp "$program" "$E2E_TMP/installed/huewright"
printf 'Huewright help\n' >"$E2E_TMP/installed/HUEWRT.HLP"
cat >"$E2E_TMP/bin/xdg-open" <<'EOF'
#!/bin/sh
printf '%s\n' "$1" >"$HUEWRIGHT_VIEWER_LOG"
printf '%s' "$$" >"$HUEWRIGHT_VIEWER_PID"
exec sleep 30
EOF
chmod +x "$E2E_TMP/bin/xdg-open"
KEEPER_PROGRAM_DIR=$E2E_TMP/installed

(
    exec 7>>"$E2E_TMP/stray"
    cd "$E2E_TMP"
    out=$(env "${E2E_CLEAN_ENV[@]}" --ignore-signal=USR1,ALRM --block-signal=USR2 \
        QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$E2E_TMP/runtime" PATH="$E2E_TMP/bin:$PATH" \
        HUEWRIGHT_VIEWER_LOG="$E2E_TMP/viewer.log" HUEWRIGHT_VIEWER_PID="$E2E_TMP/viewer.pid" \
        "$E2E_TMP/installed/huewright" 2>&1)
    date +%s%N >"$E2E_TMP/returned"
    printf '%s' "$out" >"$E2E_TMP/captured"
) &
caller=$!
wid=$(e2e_wait_window "$MAIN_TITLE")
e2e_keys "$wid" F1
e2e_poll 5 viewer_started || e2e_fail "F1 started no viewer within 5 s"
viewer=$(cat "$E2E_TMP/viewer.pid")
[ "$(cat "$E2E_TMP/viewer.log")" = "file://$E2E_TMP/installed/HUEWRT.HLP" ] ||
    e2e_fail "the viewer was given \"$(cat "$E2E_TMP/viewer.log")\""

held=
for fd in "/proc/$viewer/fd/"*; do
    target=$(readlink "$fd" 2>/dev/null) || continue
    case ${fd##*/} in
    0 | 1 | 2) [ "$target" = /dev/null ] || held+=" ${fd##*/}:$target" ;;
    *) held+=" ${fd##*/}:$target" ;;
    esac
done
[ -z "$held" ] || e2e_fail "the viewer holds what is not its own:$held"
[ "$(readlink "/proc/$viewer/cwd")" = / ] || e2e_fail "the viewer runs in $(readlink "/proc/$viewer/cwd")"
[ "$(ps -o sid= -p "$viewer" | tr -d ' ')" = "$viewer" ] || e2e_fail "the viewer does not lead a session of its own"
# Signals 32 and 33 are glibc's own, below the SIGRTMIN it gives programs:
# posix_spawn leaves them ignored in every child, and no program uses them.
glibc_own=$(((1 << 31) | (1 << 32)))
for field in SigIgn SigBlk; do
    mask=$(awk -v field="$field:" '$1 == field { print $2 }' "/proc/$viewer/status")
    (((16#$mask & ~glibc_own) == 0)) || e2e_fail "the viewer's $field is $mask"
done

keeper_quit_caller_done "$wid" "$caller" "with the help viewer still open"
[ ! -s "$E2E_TMP/captured" ] || e2e_fail "the program wrote: $(cat "$E2E_TMP/captured")"
e2e_is_running "$viewer" || e2e_fail "the viewer ended with the program"
