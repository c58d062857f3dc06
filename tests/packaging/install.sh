#!/usr/bin/env bash
# Installs the build into a throw-away root, as a package would lay it out
# under /usr, and checks what a Linux desktop looks for there: the program,
# its desktop entry, its icon in every size of the hicolor theme and its
# AppStream metainfo, each valid and each naming the others rightly.
#
#   install.sh BUILD_DIR APP_ID
set -euo pipefail

build=$1
id=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/huewright-install.XXXXXX")
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

for tool in desktop-file-validate appstreamcli file; do
    command -v "$tool" >/dev/null || fail "$tool is missing: ./setup.sh installs it"
done

DESTDIR="$work/root" cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1 ||
    fail "cmake --install failed: $(cat "$work/install.log")"
usr=$work/root/usr

# The program.
[ -x "$usr/bin/huewright" ] || fail "no program at bin/huewright"
# The program starts its clipboard keeper from its own folder.
[ -x "$usr/bin/huewright-clipboard-keeper" ] || fail "no keeper beside the program"
file -b "$usr/bin/huewright" | grep -q '^ELF .* executable' ||
    fail "bin/huewright is no executable: $(file -b "$usr/bin/huewright")"

# The desktop entry: valid, with nothing for the validator to remark on.
desktop=$usr/share/applications/$id.desktop
[ -f "$desktop" ] || fail "no desktop entry at share/applications/$id.desktop"
remarks=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $remarks"
[ -z "$remarks" ] || fail "desktop-file-validate remarks: $remarks"

desktop_value() {
    sed -n "s/^$1=//p" "$desktop"
}
expect_desktop_value() {
    local key=$1 expected=$2 actual
    actual=$(desktop_value "$key")
    [ "$actual" = "$expected" ] || fail "the desktop entry's $key is \"$actual\", not \"$expected\""
}
expect_desktop_value Type Application
expect_desktop_value Name Huewright
expect_desktop_value Icon "$id"
expect_desktop_value Terminal false
categories=";$(desktop_value Categories)"
for category in Development WebDevelopment; do
    [[ $categories == *";$category;"* ]] ||
        fail "the desktop entry's Categories \"${categories#;}\" lack $category"
done
[ -n "$(desktop_value GenericName)$(desktop_value Comment)" ] ||
    fail "the desktop entry has neither GenericName nor Comment"
# Exec runs the program installed in bin/ by its name.
exec_program=$(desktop_value Exec)
exec_program=${exec_program%% *}
[ "$exec_program" = huewright ] || fail "the desktop entry runs \"$exec_program\", not huewright"

# The icon the entry names, in every size, as PNGs of that size.
for size in 32 48 64 128 256; do
    icon=$usr/share/icons/hicolor/${size}x${size}/apps/$id.png
    [ -f "$icon" ] || fail "no icon at share/icons/hicolor/${size}x${size}/apps/$id.png"
    kind=$(file -b "$icon")
    case $kind in
    "PNG image data, $size x $size,"*) ;;
    *) fail "the ${size}x$size icon is: $kind" ;;
    esac
done

# The metainfo: valid offline, and naming the entry it describes.
metainfo=$usr/share/metainfo/$id.metainfo.xml
[ -f "$metainfo" ] || fail "no metainfo at share/metainfo/$id.metainfo.xml"
appstreamcli validate --no-net --pedantic "$metainfo" >"$work/validate.log" 2>&1 ||
    fail "appstreamcli validate: $(cat "$work/validate.log")"
grep -q "<id>$id</id>" "$metainfo" || fail "the metainfo's id is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "the metainfo does not launch $id.desktop"
grep -q '<image>https://[^<]*/docs/screenshot\.png</image>' "$metainfo" ||
    fail "the metainfo has no screenshot docs/screenshot.png"
grep -q '<release version="1\.0\.0"' "$metainfo" || fail "the metainfo has no release 1.0.0"

# The tree as a whole, as a software centre's indexer reads it: the metainfo
# with its desktop entry and its icon.
appstreamcli validate-tree --no-net "$work/root" >"$work/tree.log" 2>&1 ||
    fail "appstreamcli validate-tree: $(cat "$work/tree.log")"

echo "installed and valid: bin/huewright, $id.desktop, its icons and metainfo"
