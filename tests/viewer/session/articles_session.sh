#!/bin/bash
# "Maddəyə keç" and a search hit's article as a user meets them: on a virtual display with a window
# manager and its own D-Bus session and AT-SPI bus, the viewer alone (karvenik_viewer_host) on the full
# Labour Code of the sample tree. OUT then holds a screenshot of each step (box-open.png, box-11.png,
# box-list-focus.png, article-11.png, hit-find.png) and the AT-SPI trees of the viewer with the box open
# (atspi-box.txt, every unnamed control marked) and of the search hit (atspi-hit.txt). Not part of CTest:
# it needs dbus, at-spi2-core, python3-pyatspi, xdotool, imagemagick and openbox.
#   tests/viewer/session/articles_session.sh BUILD OUT [DISPLAY]
#   tests/viewer/session/articles_session.sh build /tmp/articles 101
set -u
build="$(cd "$1" && pwd)"
out="$2"
display=":${3:-101}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
dump="$here/../../app/session/atspi_dump.py"

if [ -z "${KARVENIK_SESSION_INNER:-}" ]; then
    exec env KARVENIK_SESSION_INNER=1 dbus-run-session -- "$0" "$@"
fi

mkdir -p "$out"
export XDG_RUNTIME_DIR="$out/run"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
. "$here/../../common/session/desktop.sh"
start_desktop "$display"
viewer=
trap 'kill $viewer $bus $wm $xvfb 2>/dev/null || true' EXIT
sleep 1

start() {
    env QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$build/tests/viewer/karvenik_viewer_host" "$build/Karvenik/program/" \
        'file\EM\15.htm' "$@" >>"$out/viewer.log" 2>&1 &
    viewer=$!
    sleep 8
}
shot() {
    import -window root "$out/$1.png"
}

# The box: open, the number typed, the list reached with Tab, Enter on the article.
start
xdotool key ctrl+g
sleep 2
shot box-open
xdotool type --delay 150 11
sleep 1
shot box-11
/usr/bin/python3 "$dump" >"$out/atspi-box.txt" 2>&1 || true
xdotool key Tab
sleep 1
shot box-list-focus
echo "focus in the list: $(/usr/bin/python3 "$dump" --focus 2>/dev/null)" >>"$out/atspi-box.txt"
xdotool key Return
sleep 2
shot article-11
kill $viewer 2>/dev/null
wait $viewer 2>/dev/null

# A search hit: its article in the window's description and in the find box's count line.
start 'bir nüsxə'
xdotool key ctrl+f
sleep 2
shot hit-find
/usr/bin/python3 "$dump" >"$out/atspi-hit.txt" 2>&1 || true
/usr/bin/python3 - >>"$out/atspi-hit.txt" 2>&1 <<'PY' || true
import pyatspi
for app in pyatspi.Registry.getDesktop(0):
    if app is not None and (app.name or '').lower().startswith('karvenik'):
        for window in app:
            if window is not None:
                print('window "%s" description="%s"' % (window.name, window.description))
PY
echo "$out: $(ls "$out"/*.png | wc -l) screenshots"
