#!/usr/bin/env bash
# A session with the keyboard alone, as a user without a mouse would have it, on a virtual display with
# a window manager: xdotool presses the keys, each step leaves a screenshot of the whole screen, the
# title the window manager shows (xprop) and the control that has the focus, and each window met is
# dumped as a screen reader sees it (atspi_dump.py). The program runs first (keyboard_steps.sh), then
# the calculator over the main window (calculator_steps.sh), which the program never offers. Not part
# of CTest: it needs a D-Bus session, the AT-SPI bus and a window manager (Debian: dbus, at-spi2-core,
# python3-pyatspi, xdotool, imagemagick, x11-utils, openbox).
#   tests/app/session/keyboard_session.sh BUILD_DIR OUT_DIR [DISPLAY_NUMBER]
# CALCULATOR_ONLY=1 runs the calculator's steps alone.
# OUT_DIR then holds NN-step.png, steps.txt (keys, window, focused control), titles.txt and atspi-*.txt.
set -euo pipefail
build="$(cd "$1" && pwd)"
out="$(mkdir -p "$2" && cd "$2" && pwd)"
display=":${3:-164}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

if [ -z "${KARVENIK_SESSION_INNER:-}" ]; then
    exec env KARVENIK_SESSION_INNER=1 dbus-run-session -- "$0" "$@"
fi

rm -f "$out"/*.png "$out"/*.txt
. "$here/../../common/session/desktop.sh"
start_desktop "$display"
program=
trap 'kill $program $bus $wm $xvfb 2>/dev/null || true' EXIT
sleep 1

# start PROGRAM: runs it from the program folder with the screen reader's bridge on, as installed.
start() {
    (cd "$build/Karvenik/program" && exec env QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$1" >>"$out/program.log" 2>&1) &
    program=$!
    sleep 4
}

# ended: whether the program started last has ended, within a few seconds.
ended() {
    for _ in 1 2 3 4 5 6 7 8 9 10; do
        kill -0 "$program" 2>/dev/null || return 0
        sleep 0.5
    done
    return 1
}

n=0
# focused: the focused control as a screen reader names it: "role 'name'".
focused() {
    /usr/bin/python3 "$here/atspi_dump.py" --focus 2>/dev/null || true
}
# step NAME KEYS...: presses the keys, waits, and records the screen. A key type:TEXT types TEXT;
# to:NAME presses Tab until the control named NAME has the focus (at most 60 times) and notes how
# many Tabs that took.
step() {
    local name="$1"
    shift
    local keys=()
    for key in "$@"; do
        if [[ "$key" == type:* ]]; then
            xdotool type --delay 60 "${key#type:}"
            keys+=("$key")
        elif [[ "$key" == to:* ]]; then
            local tabs=0
            while [ $tabs -lt 60 ]; do
                xdotool key Tab
                tabs=$((tabs + 1))
                sleep 0.15
                [[ "$(focused)" == *"'${key#to:}'" ]] && break
            done
            keys+=("Tab×$tabs")
        else
            xdotool key "$key"
            keys+=("$key")
        fi
        sleep 0.3
    done
    sleep "${PAUSE:-1}"
    n=$((n + 1))
    local file window title focus
    file="$(printf '%s/%02d-%s' "$out" "$n" "$name")"
    import -window root "$file.png"
    window="$(xdotool getactivewindow 2>/dev/null || true)"
    title=
    if [ -n "$window" ]; then
        title="$(xprop -id "$window" _NET_WM_NAME 2>/dev/null | sed -n 's/^[^=]*= //p' || true)"
    fi
    focus="$(focused)"
    printf '%02d %s: %s -> window %s, focus %s\n' "$n" "$name" "${keys[*]:-}" "${title:-none}" "${focus:-none}" \
        >>"$out/steps.txt"
    if [ -n "$title" ]; then
        printf '%s\t%s\n' "$(xprop -id "$window" WM_NAME | sed -n 's/^[^=]*= //p')" "$title" >>"$out/titles.txt"
    fi
}
# dump NAME: the active window as a screen reader sees it.
dump() {
    /usr/bin/python3 "$here/atspi_dump.py" >"$out/atspi-$1.txt" 2>&1 || true
    tail -n 1 "$out/atspi-$1.txt" | sed "s/^/   atspi-$1: /" >>"$out/steps.txt"
}

if [ -z "${CALCULATOR_ONLY:-}" ]; then
    start ./karvenik
    . "$here/keyboard_steps.sh"
    if ended; then echo "the program ended on Ctrl+Q" >>"$out/steps.txt"; else
        echo "the program is still running" >>"$out/steps.txt"
        kill "$program"
    fi
fi

start ./karvenik_session_calculator
. "$here/calculator_steps.sh"
if ended; then echo "the calculator closed from the keyboard" >>"$out/steps.txt"; else
    echo "the calculator is still open" >>"$out/steps.txt"
fi
sort -u "$out/titles.txt" >"$out/titles-seen.txt"
