# shellcheck shell=bash
# Sourced by the start-up scripts: sets DISPLAY for the X11 figures.
#
# With a display given (the scripts' --display option, or BENCH_DISPLAY), the
# programs run there. Under a window manager a window's map is its frame's,
# so the time to the map includes the manager's part, and any other window
# mapped meanwhile is taken for the program's: use a quiet session.
# Without one, a private Xvfb with no window manager is started, and stopped
# when the script exits.
bench_use_display() {
    local given=$1
    if [ -n "$given" ]; then
        export DISPLAY=$given
        return
    fi
    bench_displayfd=$(mktemp)
    Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1280x1024x24 3>"$bench_displayfd" \
        2>/dev/null &
    bench_xvfb=$!
    trap 'kill "$bench_xvfb" 2>/dev/null; rm -f "$bench_displayfd"' EXIT
    for _ in $(seq 100); do
        [ -s "$bench_displayfd" ] && break
        sleep 0.05
    done
    DISPLAY=":$(cat "$bench_displayfd")"
    export DISPLAY
}
