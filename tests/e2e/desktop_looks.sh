# shellcheck shell=bash disable=SC2034  # the variables set here are for the sourcing scripts
# Sourced by the screenshot tests, after ../lib/session.sh: the desktop settings
# the program is tried under, and captures of what it shows.
#
#   look_prepare LOOK            sets LOOK_ENV to the environment of a desktop look:
#                                light (no platform theme), gtk3-dark (the GTK 3
#                                platform theme, Adwaita:dark), fusion-dark (a dark
#                                Fusion palette from a KDE colour scheme)
#   gtk_font_prepare POINTS      sets LOOK_ENV to the GTK 3 platform theme with the
#                                desktop font DejaVu Sans at POINTS
#   shot_window WID FILE         captures a window once its picture has settled
#   shot_about_window FILE       opens the About window from the main window
#                                (MAIN_WID), captures it and closes it
#   shot_new_window BEFORE FILE  waits for a window of the program's that is not
#                                among the ids in BEFORE, captures it, sets NEW_WID
#   program_windows              prints the ids of the program's visible windows
#   shot_wait_gone WID           waits for a window of the program's to be hidden
#   pointer_to_corner            moves the mouse pointer to the screen's corner, over
#                                no window of the program's
#
# Every setting lives in a configuration folder of the test's own; no session
# bus is reached (the themes would otherwise talk to the caller's desktop).

for tool in import convert; do
    command -v "$tool" >/dev/null || e2e_fail "$tool is missing: ./setup.sh installs imagemagick"
done
LOOK_PYTHON=/usr/bin/python3
# The scripts share pixels.py; its compiled copy stays out of the source tree.
export PYTHONDONTWRITEBYTECODE=1
"$LOOK_PYTHON" -c 'import PIL' 2>/dev/null || e2e_fail "python3-pil is missing: ./setup.sh installs it"

# Environment shared by every themed run: no session bus, no GTK accessibility bridge.
LOOK_COMMON_ENV=(DBUS_SESSION_BUS_ADDRESS="unix:path=$E2E_TMP/no-session-bus" NO_AT_BRIDGE=1)

look_prepare() {
    local look=$1 config=$E2E_TMP/config-$1
    mkdir -p "$config"
    case $look in
    light)
        LOOK_ENV=("${LOOK_COMMON_ENV[@]}" XDG_CONFIG_HOME="$config")
        ;;
    gtk3-dark)
        LOOK_ENV=("${LOOK_COMMON_ENV[@]}" XDG_CONFIG_HOME="$config"
            QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark)
        ;;
    fusion-dark)
        # Breeze Dark's colours, with Fusion as the widget style and a desktop
        # font of 11 points, read by Qt's KDE platform theme.
        cat >"$config/kdeglobals" <<'EOF'
[General]
font=DejaVu Sans,11,-1,5,50,0,0,0,0,0

[KDE]
widgetStyle=Fusion

[Colors:Button]
BackgroundNormal=49,54,59
ForegroundNormal=239,240,241

[Colors:Selection]
BackgroundNormal=61,174,233
ForegroundNormal=239,240,241

[Colors:Tooltip]
BackgroundNormal=49,54,59
ForegroundNormal=239,240,241

[Colors:View]
BackgroundNormal=35,38,41
ForegroundNormal=239,240,241

[Colors:Window]
BackgroundNormal=49,54,59
ForegroundNormal=239,240,241
EOF
        LOOK_ENV=("${LOOK_COMMON_ENV[@]}" XDG_CONFIG_HOME="$config"
            QT_QPA_PLATFORMTHEME=kde KDE_SESSION_VERSION=5)
        ;;
    *)
        e2e_fail "no look called $look"
        ;;
    esac
}

gtk_font_prepare() {
    local points=$1 config=$E2E_TMP/config-font-$1
    mkdir -p "$config/gtk-3.0"
    printf '[Settings]\ngtk-font-name=DejaVu Sans %s\n' "$points" >"$config/gtk-3.0/settings.ini"
    LOOK_ENV=("${LOOK_COMMON_ENV[@]}" XDG_CONFIG_HOME="$config" QT_QPA_PLATFORMTHEME=gtk3)
}

pointer_in_corner() {
    timeout 5 xdotool getmouselocation 2>/dev/null | grep -q '^x:0 y:0 '
}

# mousemove --sync waits for the pointer to move, and so for ever when it is
# there already.
pointer_to_corner() {
    timeout 5 xdotool mousemove 0 0 || e2e_fail "could not move the pointer"
    e2e_poll 5 pointer_in_corner || e2e_fail "the pointer did not reach the corner"
}

program_windows() {
    timeout 5 xdotool search --onlyvisible --pid "$E2E_PROGRAM_PID" 2>/dev/null | sort || true
}

shot_take() {
    import -window "$1" "png:$2" 2>/dev/null
}

shot_settled() {
    local wid=$1 file=$2
    shot_take "$wid" "$file.later" || return 1
    if cmp -s "$file.earlier" "$file.later"; then
        return 0
    fi
    mv "$file.later" "$file.earlier"
    return 1
}

# A window has been painted once two captures a moment apart agree; without
# a window manager no window has the keyboard unless given it, so no text
# cursor blinks.
shot_window() {
    local wid=$1 file=$2
    shot_take "$wid" "$file.earlier" || true
    sleep 0.1
    e2e_poll 10 shot_settled "$wid" "$file" || e2e_fail "window $wid did not settle within 10 s"
    mv "$file.later" "$file"
    rm -f "$file.earlier"
}

shot_about_window() {
    e2e_keys "$MAIN_WID" alt+a
    local about
    about=$(e2e_wait_window "$ABOUT_TITLE")
    shot_window "$about" "$1"
    e2e_keys "$about" alt+o
    e2e_wait_window_gone "$ABOUT_TITLE"
}

shot_new_window_shown() {
    NEW_WID=$(comm -13 <(printf '%s\n' "$1") <(program_windows) | head -n 1)
    [ -n "$NEW_WID" ]
}

shot_window_hidden() {
    ! program_windows | grep -qx "$1"
}

shot_wait_gone() {
    e2e_poll 5 shot_window_hidden "$1" || e2e_fail "window $1 stayed shown for 5 s"
}

shot_new_window() {
    local before=$1 file=$2
    e2e_poll 10 shot_new_window_shown "$before" || e2e_fail "no new window of the program within 10 s"
    shot_window "$NEW_WID" "$file"
}
