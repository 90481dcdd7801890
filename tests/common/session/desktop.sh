# A desktop for the sessions that look at the program as a user would: a virtual screen, a window
# manager and the accessibility bus, in the D-Bus session the caller runs in. Sourced, not run:
#   . tests/common/session/desktop.sh
#   start_desktop :164 [1280x1024]   # sets DISPLAY and the pids xvfb, wm, bus for the caller's trap
start_desktop() {
    Xvfb "$1" -screen 0 "${2:-1280x1024}x24" -nolisten tcp -noreset >/dev/null 2>&1 &
    xvfb=$!
    export DISPLAY="$1"
    sleep 1
    openbox >/dev/null 2>&1 &
    wm=$!
    /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
    bus=$!
}
