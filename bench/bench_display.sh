# shellcheck shell=bash
# Sourced by the start-up scripts: sets DISPLAY for the X11 figures.
#
# With a display given (the scripts' --display option, or BENCH_DISPLAY), the
# programs run there. Under a window manager a window's map is its frame's,
# so the time to the map includes the manager's part, and any other window
# mapped meanwhile is taken for the program's: use a quiet session.
# Without one, a private Xvfb with no window manager is started, and stopped
# when the script exits.
# shellcheck source=SCRIPTDIR/../tests/lib/session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../tests/lib/session.sh"

bench_use_display() {
    local chosen=$1
    if [ -n "$chosen" ]; then
        export DISPLAY=$chosen
        return
    fi
    e2e_start_xvfb bench-xvfb -screen 0 1280x1024x24
    DISPLAY=$E2E_XVFB_DISPLAY
    export DISPLAY
}
