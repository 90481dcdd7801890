#!/bin/bash
# The viewer with a screen reader, as a blind user meets it: on a virtual display with a window manager,
# its own D-Bus session and AT-SPI bus, Orca (speech not sent to a synthesizer but written to its log)
# and the viewer alone (karvenik_viewer_host) on one page of the sample tree, opened as a search hit.
# OUT then holds atspi.txt (the window as AT-SPI shows it, every object, hidden ones included),
# spoken.txt (what Orca said, one utterance a line), screen.png and orca.log. Not part of CTest:
# it needs dbus, at-spi2-core, orca, python3-pyatspi, xdotool, imagemagick and openbox.
#   tests/viewer/session/screenreader_session.sh BUILD OUT [PAGE [PHRASE [DISPLAY]]]
#   tests/viewer/session/screenreader_session.sh build /tmp/reader 'file\EM\3.htm' nüsxə 165
set -u
build="$(cd "$1" && pwd)"
out="$2"
page="${3:-file\\EM\\3.htm}"
phrase="${4:-}"
display=":${5:-165}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

if [ -z "${KARVENIK_SESSION_INNER:-}" ]; then
    exec env KARVENIK_SESSION_INNER=1 dbus-run-session -- "$0" "$@"
fi

mkdir -p "$out"
rm -f "$out"/atspi.txt "$out"/spoken.txt "$out"/screen.png "$out"/orca.log
# Orca's settings of its own, in a folder of this session.
export HOME="$out/home"
export XDG_RUNTIME_DIR="$out/run"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
. "$here/../../common/session/desktop.sh"
start_desktop "$display"
sleep 1
# Speech off: what Orca would say goes to its log ("SPEECH OUTPUT"), not to a synthesizer.
orca -d speech -d braille -d main-window -d splash-window --debug-file="$out/orca.log" >/dev/null 2>&1 &
reader=$!
viewer=
trap 'kill $viewer $reader $bus $wm $xvfb 2>/dev/null || true' EXIT
sleep 6
# Started with no switch of accessibility of its own: the screen reader running is what turns it on.
"$build/tests/viewer/karvenik_viewer_host" "$build/Karvenik/program/" "$page" $phrase >"$out/viewer.log" 2>&1 &
viewer=$!
sleep 10
/usr/bin/python3 "$here/../../app/session/atspi_dump.py" >"$out/atspi-shown.txt" 2>&1 || true
/usr/bin/python3 - >"$out/atspi.txt" 2>&1 <<'PY' || true
import pyatspi
def walk(node, depth):
    try:
        text = ''
        try:
            t = node.queryText()
            text = t.getText(0, min(t.characterCount, 80))
        except Exception:
            pass
        line = '%s%s "%s"' % ('  ' * depth, node.getRoleName(), node.name or '')
        if node.description:
            line += ' description="%s"' % node.description
        if text and text != node.name:
            line += ' text="%s"' % text.replace('\n', ' ')
        print(line)
        for i in range(node.childCount):
            child = node.getChildAtIndex(i)
            if child is not None:
                walk(child, depth + 1)
    except Exception as e:
        print('%s(%s)' % ('  ' * depth, e))
for app in pyatspi.Registry.getDesktop(0):
    if app is not None and 'karvenik' in (app.name or '').lower():
        walk(app, 0)
PY
# The reader's keys over the page: the next lines, Tab to the toolbar.
for key in Down Down Tab; do
    xdotool key "$key"
    sleep 2
done
import -window root "$out/screen.png"
grep -a "SPEECH OUTPUT" "$out/orca.log" | sed "s/.*SPEECH OUTPUT: //" >"$out/spoken.txt"
echo "$out: $(wc -l <"$out/spoken.txt") utterances"
