#!/usr/bin/env bash
# Screenshots of the program at a system scale of 2 on a virtual display large enough for its windows
# at that scale (2560×1600), to look at whether the pictures are as sharp as the live text: the main
# window, the Labour Code screen, the maker-info window and the search window, each reached with keys,
# and each window's size in device pixels (xwininfo). Another scale and screen show whether the
# windows fit (1.5 on 1920x1080 rounds down). Needs Xvfb, openbox, xdotool, imagemagick and x11-utils.
#   tests/app/session/scaled_screens.sh BUILD_DIR OUT_DIR [DISPLAY_NUMBER] [SCALE] [SCREEN]
set -euo pipefail
build="$(cd "$1" && pwd)"
out="$(mkdir -p "$2" && cd "$2" && pwd)"
display=":${3:-165}"
scale="${4:-2}"
screen="${5:-2560x1600}"

Xvfb "$display" -screen 0 "${screen}x24" -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb=$!
export DISPLAY="$display"
sleep 1
openbox >/dev/null 2>&1 &
wm=$!
sleep 1
cd "$build/Karvenik/program"
QT_SCALE_FACTOR="$scale" ./karvenik >"$out/program-scale-$scale.log" 2>&1 &
program=$!
trap 'kill $program $wm $xvfb 2>/dev/null || true' EXIT
sleep 4

# shot NAME KEYS...: presses the keys, then keeps the screen and the active window's size.
shot() {
    local name="$1"
    shift
    for key in "$@"; do
        xdotool key "$key"
        sleep 0.3
    done
    sleep 2
    import -window root "$out/scale-$scale-$name.png"
    local window
    window="$(xdotool getactivewindow)"
    printf '%s: "%s" %s\n' "$name" "$(xdotool getwindowname "$window")" \
        "$(xwininfo -id "$window" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')" \
        >>"$out/scale-$scale-windows.txt"
}

rm -f "$out/scale-$scale-windows.txt"
echo "screen $screen, QT_SCALE_FACTOR=$scale" >"$out/scale-$scale-windows.txt"
shot main-window
shot labour-code-screen Tab Return
# The developer logo is the screen's last Tab stop.
shot maker-info shift+Tab Return
shot labour-code-screen-again Escape
shot search-window Tab Tab Return
shot search-window-closed Escape
xdotool key Escape
sleep 1
xdotool key ctrl+q
