#!/usr/bin/env bash
# Builds the Debian package with CPack into a temporary folder, checks its
# contents and control data, has lintian check it against Debian's policy
# (any error or warning fails, and so does any tag on hardening), unpacks it
# into a throw-away root, checks that both binaries carry Debian's hardening
# and starts the program installed there on a private Xvfb display until its
# main window shows.
#
#   deb.sh BUILD_DIR APP_ID XVFB_SESSION_SCRIPT [unfortified]
#
# With "unfortified" (the sanitize build, whose sanitizers stand in for
# _FORTIFY_SOURCE's checks) lintian's fortify tag alone is let through.
set -euo pipefail

build=$1
id=$2
allowed='^$'
[ "${4:-}" = unfortified ] && allowed=' hardening-no-fortify-functions '
# Gives e2e_start_display, e2e_start_program, e2e_wait_window and e2e_fail,
# and removes E2E_TMP, with everything below, when the script exits.
# shellcheck source=../lib/session.sh
source "$3"

for tool in cpack dpkg-deb dpkg-shlibdeps dpkg-parsechangelog file readelf lintian; do
    command -v "$tool" >/dev/null || e2e_fail "$tool is missing: ./setup.sh installs it"
done

out=$E2E_TMP/package
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$E2E_TMP/cpack.log" 2>&1 ||
    e2e_fail "cpack failed: $(cat "$E2E_TMP/cpack.log")"
debs=("$out"/*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
    e2e_fail "cpack made no single .deb: ${debs[*]}"
fi
deb=${debs[0]}
arch=$(dpkg --print-architecture)
version=${HUEWRIGHT_VERSION:?run by ctest, which sets HUEWRIGHT_VERSION}
[ "$(basename "$deb")" = "huewright_${version}_$arch.deb" ] ||
    e2e_fail "the package is named $(basename "$deb"), not huewright_${version}_$arch.deb"

# Contents.
dpkg-deb -c "$deb" | awk '{ print $NF }' >"$E2E_TMP/contents"
for path in ./usr/bin/huewright ./usr/libexec/huewright/huewright-clipboard-keeper \
    ./usr/share/man/man1/huewright.1.gz \
    ./usr/share/doc/huewright/copyright ./usr/share/doc/huewright/changelog.gz \
    "./usr/share/applications/$id.desktop" \
    "./usr/share/metainfo/$id.metainfo.xml" \
    "./usr/share/icons/hicolor/"{32x32,48x48,64x64,128x128,256x256}"/apps/$id.png"; do
    grep -qxF "$path" "$E2E_TMP/contents" || e2e_fail "the package lacks $path; it holds: $(cat "$E2E_TMP/contents")"
done
outside=$(grep -v -e '^\./$' -e '^\./usr/' "$E2E_TMP/contents" || true)
[ -z "$outside" ] || e2e_fail "the package installs outside /usr: $outside"

# Control data.
field() {
    dpkg-deb -f "$deb" "$1"
}
expect_field() {
    [ "$(field "$1")" = "$2" ] || e2e_fail "the package's $1 is \"$(field "$1")\", not \"$2\""
}
expect_field Package huewright
expect_field Version "$version"
expect_field Architecture "$arch"
expect_field Section web
# The project's placeholder, never an address picked up from the machine
# that builds it.
expect_field Maintainer "Huewright maintainers <maintainers@huewright.org>"
[ "$(field Description | wc -l)" -gt 1 ] || e2e_fail "the package has no extended description"
# Depends, one package a line without its version, as dpkg-shlibdeps derives
# it from the program plus the fonts.
field Depends | tr ',' '\n' | sed 's/^ *//; s/ .*//' >"$E2E_TMP/depends"
# qt6-wayland is the toolkit's Wayland plugin, loaded at run time.
for package in libqt6widgets6 libqt6gui6 libc6 fonts-liberation2 qt6-wayland; do
    grep -qxF "$package" "$E2E_TMP/depends" ||
        e2e_fail "the package does not depend on $package; Depends: $(field Depends)"
done
# wl-copy keeps the tag after Quit on some Wayland compositors; the program
# runs without it.
expect_field Recommends wl-clipboard

# Debian's checker, with the checks of Debian's own archive and no user's
# configuration. Info and pedantic tags are shown, and only errors and
# warnings fail.
lintian --no-cfg --profile debian --display-info --pedantic --fail-on error,warning \
    "$deb" >"$E2E_TMP/lintian.log" 2>&1 ||
    e2e_fail "lintian rejects the package: $(cat "$E2E_TMP/lintian.log")"
# lintian tells of a binary built without Debian's hardening flags in info
# tags (hardening-no-bindnow, hardening-no-fortify-functions, ...), which
# --fail-on lets through.
unhardened=$(grep -E ' hardening-' "$E2E_TMP/lintian.log" | grep -vE -- "$allowed" || true)
[ -z "$unhardened" ] || e2e_fail "lintian finds binaries without Debian's hardening: $unhardened"
# lintian reads the changelog's format, not whether it tells of this version.
root=$E2E_TMP/root
dpkg-deb -x "$deb" "$root"
changelog_version=$(dpkg-parsechangelog -l "$root/usr/share/doc/huewright/changelog.gz" -S Version)
[ "$changelog_version" = "$(field Version)" ] ||
    e2e_fail "the changelog's latest entry is $changelog_version, the package $(field Version)"

# The hardening read from both binaries as well: lintian 2.116 has tags for
# RELRO, bind-now, PIE and fortify, and none for the stack protector.
for binary in usr/bin/huewright usr/libexec/huewright/huewright-clipboard-keeper; do
    readelf -d "$root/$binary" >"$E2E_TMP/dynamic"
    readelf -lW "$root/$binary" >"$E2E_TMP/segments"
    readelf --dyn-syms -W "$root/$binary" >"$E2E_TMP/symbols"
    grep -q 'GNU_RELRO' "$E2E_TMP/segments" || e2e_fail "$binary has no RELRO segment"
    grep -qE 'FLAGS.*BIND_NOW' "$E2E_TMP/dynamic" || e2e_fail "$binary binds lazily"
    grep -qE 'FLAGS_1.*PIE' "$E2E_TMP/dynamic" || e2e_fail "$binary is not a PIE"
    grep -q '__stack_chk_fail' "$E2E_TMP/symbols" || e2e_fail "$binary has no stack protector"
done

# The installed program: stripped, and with no run path (into the build
# folder or elsewhere) for its libraries.
program=$root/usr/bin/huewright
file -b "$program" | grep -q ', stripped' || e2e_fail "the packaged program is not stripped: $(file -b "$program")"
runpath=$(readelf -d "$program" | grep -E '\((RPATH|RUNPATH)\)' || true)
[ -z "$runpath" ] || e2e_fail "the packaged program has a run path: $runpath"

# Its start, on a display of its own.
e2e_start_display
e2e_start_program "$program"
e2e_wait_window "$MAIN_TITLE" 10 >/dev/null
e2e_stop_process "$E2E_PROGRAM_PID"
E2E_PROGRAM_PID=
echo "packaged and started from the package: $(basename "$deb")"
