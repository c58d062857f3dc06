#!/usr/bin/env bash
# Runs huge_paste_bench on a private Xvfb, where xclip offers the digits as
# another program would.
#   BUILD_DIR=build/default bench/run_huge_paste.sh [MEGABYTES]
# shellcheck source=SCRIPTDIR/../tests/lib/session.sh
source "$(dirname "$0")/../tests/lib/session.sh"
build=${BUILD_DIR:-build/default}
e2e_start_display
e2e_private_dir "$E2E_TMP/runtime"
env "${E2E_CLEAN_ENV[@]}" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$E2E_TMP/runtime" \
    "$build/bench/huge_paste_bench" "$@"
