#!/usr/bin/env bash
# Every Tab stop of every window with the keyboard alone, on a virtual display with a window manager and
# a screen reader: xdotool presses the keys of focus_steps.sh (the program) and then those of the
# calculator's steps (through karvenik_session_calculator), each step leaves a screenshot, and each
# focused control is named as the screen reader names it and its focus ring measured on the screenshots
# before and after the key (karvenik_session_ringcontrast). Orca runs beside it with its speech written
# to a file. Not part of CTest: it needs a D-Bus session, the AT-SPI bus, a window manager and Orca
# (Debian: dbus, at-spi2-core, python3-pyatspi, xdotool, imagemagick, openbox, orca).
#   tests/app/session/focus_session.sh BUILD_DIR OUT_DIR [DISPLAY_NUMBER]
# OUT_DIR then holds NN-step.png, focus.txt (key, window, focused control, its ring's contrast),
# atspi-*.txt (each window as the screen reader sees it) and orca.txt (what Orca said). ORCA=0 leaves
# Orca out.
set -euo pipefail
build="$(cd "$1" && pwd)"
out="$(mkdir -p "$2" && cd "$2" && pwd)"
display=":${3:-165}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

if [ -z "${KARVENIK_SESSION_INNER:-}" ]; then
    exec env KARVENIK_SESSION_INNER=1 dbus-run-session -- "$0" "$@"
fi

rm -rf "$out"/*.png "$out"/*.txt "$out/orca"
. "$here/../../common/session/desktop.sh"
start_desktop "$display"
program=
screenreader=
trap 'kill $program $screenreader $bus $wm $xvfb 2>/dev/null || true' EXIT
sleep 1
if [ "${ORCA:-1}" != 0 ]; then
    # Orca with preferences of its own, so that nothing of the user's is read or changed.
    mkdir -p "$out/orca/config" "$out/orca/data"
    XDG_CONFIG_HOME="$out/orca/config" XDG_DATA_HOME="$out/orca/data" \
        orca --replace --debug-file="$out/orca/debug.txt" >/dev/null 2>&1 &
    screenreader=$!
    sleep 5
fi

# start PROGRAM: runs it from the program folder with the screen reader's bridge on, as installed.
start() {
    (cd "$build/Karvenik/program" && exec env QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$1" >>"$out/program.log" 2>&1) &
    program=$!
    sleep 5
}

n=0
opening=
was=
atspi() {
    /usr/bin/python3 "$here/atspi_dump.py" "$@" 2>/dev/null || true
}
# shot NAME: the screen now, as NN-NAME.png, in $file.
file=
shot() {
    n=$((n + 1))
    file="$(printf '%s/%02d-%s.png' "$out" "$n" "$1")"
    import -window root "$file"
}
# step NAME KEY...: presses the keys one by one; after each, a screenshot, the focused control and its
# ring measured against the screen just before that key and as the window opened. A key type:TEXT
# types TEXT.
step() {
    local name="$1"
    shift
    for key in "$@"; do
        # The screen as it stands before the key, whatever came before it.
        import -window root "$out/before.png"
        last="$out/before.png"
        if [[ "$key" == type:* ]]; then
            xdotool type --delay 60 "${key#type:}"
        else
            xdotool key "$key"
        fi
        sleep "${PAUSE:-0.8}"
        local focus extents ring window
        shot "$name"
        focus="$(atspi --focus)"
        extents="$(atspi --extents)"
        ring="no control focused"
        if [ -n "$extents" ] && [ "$focus $extents" == "$was" ]; then
            ring="the focus stays"
        elif [ -n "$extents" ]; then
            # shellcheck disable=SC2086
            ring="$("$build/tests/app/karvenik_session_ringcontrast" "$file" $extents "$last" "$opening" || true)"
        fi
        window="$(xdotool getactivewindow getwindowname 2>/dev/null || true)"
        printf '%02d %-28s %-10s window "%s", focus %s: %s\n' "$n" "$name" "$key" "$window" "${focus:-none}" \
            "$ring" >>"$out/focus.txt"
        was="$focus $extents"
    done
}
# opened NAME: a window has just opened: its screenshot and how the screen reader sees it.
opened() {
    sleep "${PAUSE:-0.8}"
    shot "$1"
    opening="$file"
    was="$(atspi --focus) $(atspi --extents)"
    atspi >"$out/atspi-$1.txt"
    printf '%02d %s: window "%s" opens, focus %s\n' "$n" "$1" "$(xdotool getactivewindow getwindowname)" \
        "$(atspi --focus)" >>"$out/focus.txt"
}

start ./karvenik
. "$here/focus_steps.sh"
kill "$program" 2>/dev/null || true
start ./karvenik_session_calculator
opened TFOpen_calc
# Round the plain calculation from the mode, then the privileged one, its article boxes and the
# minimum wage unlocked.
step calculator Tab Tab Tab Tab Tab Tab
step calculator-privileged shift+Tab Down Tab Tab Tab Tab Tab Tab Tab Tab
step calculator-minimum-wage-unlocked space shift+Tab Tab
xdotool key Escape
sleep 1
rm -f "$out/before.png"
if [ -n "$screenreader" ]; then
    kill "$screenreader" 2>/dev/null || true
    sleep 1
    # What Orca said, without the keys it echoed.
    sed -n "s/^.*SPEECH OUTPUT: '\(.*\)' *{.*$/\1/p" "$out/orca/debug.txt" | grep -v ' $' >"$out/orca.txt" || true
fi
