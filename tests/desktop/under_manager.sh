#!/usr/bin/env bash
# Runs a Qt Test executable on the xcb platform of a private Xvfb under a real
# X11 window manager, with Qt scaling the monitors, for the placement tests
# that need one.
#   under_manager.sh MANAGER scaled|mixed TEST
# "scaled": one monitor, scaled by 2 (QT_SCALE_FACTOR). "mixed": two monitors
# side by side, the right one primary and listed first, as two_monitors.sh
# makes them, scaled by 1 and the left one by 2 (QT_SCREEN_SCALE_FACTORS).
# The pointer is on the primary monitor.
# shellcheck source=SCRIPTDIR/../lib/session.sh
source "$(dirname "$0")/../lib/session.sh"
# shellcheck source=SCRIPTDIR/x11_manager.sh
source "$(dirname "$0")/x11_manager.sh"

manager=$1 scaling=$2 test=$3
case $scaling in
scaled) scale=(QT_SCALE_FACTOR=2) ;;
mixed) scale=("QT_SCREEN_SCALE_FACTORS=1;2") E2E_SCREEN_WIDTH=2560 E2E_SCREEN_HEIGHT=1024 ;;
*) e2e_fail "no such scaling: $scaling" ;;
esac
e2e_start_display
if [ "$scaling" = mixed ]; then
    { xrandr --setmonitor RIGHT 1280/338x1024/270+1280+0 screen &&
        xrandr --setmonitor LEFT 1280/338x1024/270+0+0 none; } >/dev/null ||
        e2e_fail "xrandr could not make two monitors"
fi
timeout 5 xdotool mousemove $((E2E_SCREEN_WIDTH * 3 / 4)) 300 || e2e_fail "could not move the pointer"
x11_start_manager "$manager"
e2e_private_dir "$E2E_TMP/runtime"
env "${E2E_CLEAN_ENV[@]}" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$E2E_TMP/runtime" "${scale[@]}" "$test"
