#!/usr/bin/env bash
# Every shell script of the project through shellcheck, following what each
# sources: the tests, their library, the benches, the packaging scripts,
# setup.sh and CI's. Any finding fails the test, listed.
#   tests/lint/shellcheck.sh SOURCE_DIR
set -euo pipefail
cd "$1"
command -v shellcheck >/dev/null || {
    echo "shellcheck is missing: ./setup.sh installs it" >&2
    exit 1
}
# Scripts are found by name, and by a bash first line where they have no .sh,
# outside the build folders.
mapfile -t scripts < <(
    find . \( -path ./build -o -path ./.git \) -prune -o -type f -print |
        while read -r file; do
            case $file in
            *.sh) echo "$file" ;;
            *) head -n 1 "$file" 2>/dev/null | grep -q '^#!.*\bbash\b' && echo "$file" ;;
            esac
        done | sort
)
((${#scripts[@]} > 0)) || {
    echo "no scripts found under $1" >&2
    exit 1
}
shellcheck --external-sources --source-path=SCRIPTDIR "${scripts[@]}"
