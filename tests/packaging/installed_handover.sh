#!/usr/bin/env bash
# Installs the build into a throw-away root under the prefix the README names
# and checks that the installed program still hands the copied tag over at
# Quit: to the keeper installed in libexec/huewright/, never to one in the
# build tree, and that keeper ends once another program copies.
#
#   installed_handover.sh BUILD_DIR XVFB_SESSION_SCRIPT
set -euo pipefail

build=$1
# Gives e2e_start_huewright, e2e_click_control, e2e_expect_clipboard, e2e_fail and the
# rest, and removes E2E_TMP, with everything below, when the script exits.
# shellcheck source=../lib/session.sh
source "$2"

root=$E2E_TMP/root
DESTDIR="$root" cmake --install "$build" --prefix /usr/local >"$E2E_TMP/install.log" 2>&1 ||
    e2e_fail "cmake --install failed: $(cat "$E2E_TMP/install.log")"
program=$root/usr/local/bin/huewright
keeper=$root/usr/local/libexec/huewright/huewright-clipboard-keeper
[ -x "$keeper" ] || e2e_fail "no keeper at libexec/huewright/huewright-clipboard-keeper"
keeper=$(readlink -f "$keeper")

# The ids of the running keepers started from KEEPER on this test's display,
# so that keepers of tests running side by side are never counted.
installed_keeper_pids() {
    local pid exe
    for pid in $(pgrep -f huewright-clipboard-keeper || true); do
        exe=$(readlink "/proc/$pid/exe" 2>/dev/null) || continue
        [ "$exe" = "$keeper" ] || continue
        e2e_process_has_env "$pid" "DISPLAY=$DISPLAY" || continue
        e2e_is_running "$pid" && echo "$pid"
    done
}

installed_keeper_gone() {
    [ -z "$(installed_keeper_pids)" ]
}

stop_installed_keepers() {
    local pid
    if [ -n "${DISPLAY:-}" ]; then
        for pid in $(installed_keeper_pids); do
            kill "$pid" 2>/dev/null || true
        done
    fi
}
e2e_on_exit stop_installed_keepers

e2e_start_huewright "$program"
e2e_click_control "Copy Code"
e2e_expect_clipboard "$DEFAULT_TAG"
e2e_click_control Quit
e2e_wait_program_exit 1
((E2E_EXIT_STATUS == 0)) || e2e_fail "the installed program exited with status $E2E_EXIT_STATUS"

# No clipboard manager runs on this display: once the program has gone, only
# a keeper can be serving the tag.
e2e_expect_clipboard "$DEFAULT_TAG"
[ -n "$(installed_keeper_pids)" ] ||
    e2e_fail "the tag outlived Quit, but no keeper from $keeper serves it"

e2e_offer_clipboard other
e2e_poll 2 installed_keeper_gone ||
    e2e_fail "the installed keeper still runs after another program copied: $(installed_keeper_pids)"
echo "the installed program handed the tag to libexec/huewright/huewright-clipboard-keeper"
