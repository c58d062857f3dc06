#!/usr/bin/env bash
# The main window's five frames carry their captions in their top edge, the
# line broken behind them, under the light look and under dark themes alike:
# the window is captured under each look and read by frame_captions.py.
#   frame_captions.sh PROGRAM
# shellcheck source=SCRIPTDIR/../lib/session.sh
source "$(dirname "$0")/../lib/session.sh"
# shellcheck source=SCRIPTDIR/desktop_looks.sh
source "$(dirname "$0")/desktop_looks.sh"

e2e_start_display
for look in light gtk3-dark fusion-dark; do
    look_prepare "$look"
    e2e_start_program "$1" "${LOOK_ENV[@]}"
    MAIN_WID=$(e2e_wait_window "$MAIN_TITLE")
    e2e_measure "$MAIN_WID" "${MAIN_CLIENT[@]}"
    shot_window "$MAIN_WID" "$E2E_TMP/$look.png"
    echo "under $look:"
    "$LOOK_PYTHON" "$(dirname "$0")/frame_captions.py" "$E2E_TMP/$look.png" "$E2E_MEASURED_TOP" ||
        e2e_fail "a frame's caption is not in its top edge under $look"
    e2e_stop_process "$E2E_PROGRAM_PID"
    E2E_PROGRAM_PID=
done
