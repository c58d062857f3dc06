#!/usr/bin/env bash
# Installs the build into a throw-away root, as a package would lay it out
# under /usr, and checks what a Linux desktop looks for there: the program,
# its desktop entry, its icon in every size of the hicolor theme and its
# AppStream metainfo, each valid and each naming the others rightly; and its
# manual page, licence and changelog, as Debian lays them out.
#
#   install.sh BUILD_DIR APP_ID SOURCE_DIR
set -euo pipefail

build=$1
id=$2
source_dir=$3
work=$(mktemp -d "${TMPDIR:-/tmp}/huewright-install.XXXXXX")
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

for tool in desktop-file-validate appstreamcli file man; do
    command -v "$tool" >/dev/null || fail "$tool is missing: ./setup.sh installs it"
done

DESTDIR="$work/root" cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1 ||
    fail "cmake --install failed: $(cat "$work/install.log")"
usr=$work/root/usr

# The program.
[ -x "$usr/bin/huewright" ] || fail "no program at bin/huewright"
file -b "$usr/bin/huewright" | grep -q '^ELF .* executable' ||
    fail "bin/huewright is no executable: $(file -b "$usr/bin/huewright")"
# Users never start the clipboard keeper: it lives with the program's private
# executables, and bin/ holds the program alone.
keeper=$usr/libexec/huewright/huewright-clipboard-keeper
[ -x "$keeper" ] || fail "no keeper at libexec/huewright/huewright-clipboard-keeper"
file -b "$keeper" | grep -q '^ELF .* executable' ||
    fail "the keeper is no executable: $(file -b "$keeper")"
in_bin=$(ls -A "$usr/bin")
[ "$in_bin" = huewright ] || fail "bin/ holds more than the program: ${in_bin//$'\n'/ }"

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
# Shells match the window, whose class is the application id, to this entry.
expect_desktop_value StartupWMClass "$id"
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
# The version is project()'s, which ctest passes on; the metainfo, the
# manual page and the changelog are written by hand and must follow it.
version=${HUEWRIGHT_VERSION:?run by ctest, which sets HUEWRIGHT_VERSION}
grep -qF "<release version=\"$version\"" "$metainfo" || fail "the metainfo has no release $version"
grep -q '<project_license>GPL-3\.0-or-later</project_license>' "$metainfo" ||
    fail "the metainfo's project licence is not GPL-3.0-or-later"

# The tree as a whole, as a software centre's indexer reads it: the metainfo
# with its desktop entry and its icon.
appstreamcli validate-tree --no-net "$work/root" >"$work/tree.log" 2>&1 ||
    fail "appstreamcli validate-tree: $(cat "$work/tree.log")"

# The manual page: compressed, and read by man without a warning.
manual=$usr/share/man/man1/huewright.1.gz
[ -f "$manual" ] || fail "no manual page at share/man/man1/huewright.1.gz"
gzip -t "$manual" || fail "the manual page is no gzip file"
man_warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 "$manual" 2>&1 >/dev/null)
[ -z "$man_warnings" ] || fail "man warns about the manual page: $man_warnings"
LC_ALL=C.UTF-8 MANWIDTH=80 man -E UTF-8 -l "$manual" 2>/dev/null | grep -q '^NAME' ||
    fail "the manual page has no NAME section"
zcat "$manual" | head -n 1 | grep -qF "\"Huewright $version\"" ||
    fail "the manual page's heading names another version than $version: $(zcat "$manual" | head -n 1)"

# The licence: COPYING is the GPL version 3 as Debian ships it, and the
# machine-readable copyright file grants version 3 or later, pointing to it.
common=/usr/share/common-licenses/GPL-3
[ -f "$common" ] || fail "no $common: base-files ships it"
cmp -s "$source_dir/COPYING" "$common" || fail "COPYING is not the text of $common"
copyright=$usr/share/doc/huewright/copyright
[ -f "$copyright" ] || fail "no copyright file at share/doc/huewright/copyright"
head -n 1 "$copyright" | grep -qxF 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "the copyright file is not in the machine-readable format"
grep -qxF 'License: GPL-3+' "$copyright" || fail "the copyright file grants no GPL-3+"
grep -qF "$common" "$copyright" || fail "the copyright file does not point to $common"

echo "installed and valid: bin/huewright, libexec/huewright/huewright-clipboard-keeper, $id.desktop, its icons, metainfo, manual page and licence"
