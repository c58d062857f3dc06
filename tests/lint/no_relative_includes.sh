#!/usr/bin/env bash
# The build finds a header of another folder only through a library the
# includer links; an include that climbs out of its own folder ("../") would
# reach any header unchecked. Fails listing every such include.
#   no_relative_includes.sh SOURCE_DIR
set -euo pipefail
cd "$1"
if found=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]*\.\./' core ui app); then
    echo "includes that climb out of their folder, past the build's arrows:" >&2
    echo "$found" >&2
    exit 1
fi
