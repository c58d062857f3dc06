#!/usr/bin/env bash
# Runs a Qt Test executable on the xcb platform of a private Xvfb, for the
# window tests that need a real X server and other X11 programs beside it.
# With --display-option the display is named by -display alone, DISPLAY
# unset, as a user may start the program; HUEWRIGHT_OWNER_DISPLAY names it
# for the programs the test starts.
#   on_xvfb.sh [--display-option] TEST [ARGUMENT...]
source "$(dirname "$0")/../lib/session.sh"

by_option=false
if [ "${1:-}" = --display-option ]; then
    by_option=true
    shift
fi
e2e_start_display
e2e_private_dir "$E2E_TMP/runtime"
unset=()
option=()
if $by_option; then
    unset=(-u DISPLAY)
    option=(-display "$DISPLAY")
fi
env "${E2E_CLEAN_ENV[@]}" "${unset[@]}" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$E2E_TMP/runtime" \
    HUEWRIGHT_OWNER_DISPLAY="$DISPLAY" "$@" "${option[@]}"
