#!/usr/bin/env bash
# Sets a Debian 12 machine up for Huewright and builds it.
#
#   ./setup.sh        install what building and running need, then build the program
#   ./setup.sh run    ... and start Huewright
#   ./setup.sh test   install the test tools too, build everything, run every test
#                     (the command CI runs)
set -euo pipefail

# What building and running the program needs.
run_packages=(
    cmake ninja-build g++ pkg-config     # the build
    qt6-base-dev fonts-liberation2       # the windows, the preview font
    qt6-wayland wl-clipboard             # running on Wayland; wl-copy keeps the tag after Quit
    libxcb1-dev libwayland-dev           # the display check, the frame, the keeper and the compositor's clipboard
                                         # (libxcb, libwayland-client); also a selection's owner in tests,
                                         # and bench/'s map timing
    libx11-dev                           # the name of the display the toolkit opened, for the keeper (Xlib's header)
    libxcb-xfixes0-dev                   # the keeper hears nothing of PRIMARY's owners (libxcb's XFixes)
)

# What the tests and benchmarks need besides.
test_packages=(
    libgtest-dev                         # core tests
    clang libclang-rt-14-dev             # the fuzz target
    clang-tidy                           # tests/lint: the checks of .clang-tidy, with run-clang-tidy
    shellcheck                           # ... and every shell script through shellcheck
    xvfb xauth xdotool xclip x11-utils   # end-to-end tests on a virtual display
    desktop-file-utils appstream         # checks of the desktop entry and the metainfo
    dpkg-dev file                        # the Debian package: dpkg-shlibdeps, and CPack's check of binaries
    lintian man-db                       # ... Debian's checker of the package, and man for the manual page
    parcellite xfce4-clipman dbus-daemon # clipboard managers the clipboard keeper is tested with
    time                                 # ... and GNU time, the keeper's peak memory on refused input
    libbenchmark-dev                     # bench/: the focus-leave benchmark
    yad                                  # ... and yad, a peer the start-up bench measures beside it
    at-spi2-core python3-pyatspi         # the AT-SPI tests: accessibility bus, a screen reader's view
    qt6-gtk-platformtheme                # screenshot tests: the GTK 3 platform theme, dark and with desktop fonts,
    imagemagick python3-pil              # ... windows captured with import, their pixels read with Pillow
    fonts-dejavu-core                    # ... the desktop font they set
    valgrind                             # tests/valgrind: the program under memcheck
    openbox xfwm4 xfconf                 # tests/desktop: real X11 window managers (xfwm4 reads xfconf)
    sway weston wtype                    # ... Wayland compositors without a GPU, keys typed on Wayland
    mutter kwin-x11 kwin-wayland         # ... GNOME's and KDE's window managers, on X11 and Wayland,
    kwin-style-breeze xwayland           # ... KDE's own decoration, and the X server of both on Wayland
    x11-xserver-utils wmctrl grim        # ... two monitors (xrandr), a forced fullscreen on X11,
                                         # and a screenshot on sway
    awesome fluxbox twm herbstluftwm     # ... managers that frame late or publish no frame, and
                                         # herbstluftwm, whose focus the About window's keys test
)

install_missing() {
    local missing=()
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -q --no-install-recommends "${missing[@]}"
}

configure_and_build() {
    local preset=$1
    shift
    local options=()
    # CI keeps the build free of warnings.
    [ -n "${CI:-}" ] && options+=(-DCMAKE_COMPILE_WARNING_AS_ERROR=ON)
    cmake --preset "$preset" "${options[@]}" "$@" >/dev/null
    cmake --build --preset "$preset"
}

# Only sourcing is wanted by scripts that reuse install_missing.
[ "${BASH_SOURCE[0]}" != "$0" ] && return 0

cd "$(dirname "$0")"

case "${1:-}" in
"" | run)
    install_missing "${run_packages[@]}"
    # Without the tests, which need the test tools.
    configure_and_build default -DBUILD_TESTING=OFF
    if [ "${1:-}" = run ]; then
        exec build/default/app/huewright
    fi
    ;;
test)
    install_missing "${run_packages[@]}" "${test_packages[@]}"
    configure_and_build default -DBUILD_TESTING=ON
    ctest --preset default
    configure_and_build sanitize
    ctest --preset sanitize
    configure_and_build fuzz
    ctest --preset fuzz
    ;;
*)
    echo "usage: $0 [run|test]" >&2
    exit 2
    ;;
esac
