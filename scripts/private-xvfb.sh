# Sourced by the scripts that need a private X server (sh). start_private_xvfb SCRATCH NAME starts
# one on the first free display, waits until it is ready, sets DISPLAY and sets xvfb to its
# process id; stop_private_xvfb ends it. NAME prefixes the error message. The screen is
# $private_xvfb_screen when set (WIDTHxHEIGHT), else 1280x1024.
xvfb=
start_private_xvfb() {
    # The server writes the display's number when it is ready.
    Xvfb -displayfd 3 -screen 0 ${private_xvfb_screen:-1280x1024}x24 -nolisten tcp 3>"$1/display" >/dev/null 2>&1 &
    xvfb=$!
    tries=0
    while [ ! -s "$1/display" ]; do
        tries=$((tries + 1))
        if [ $tries -gt 100 ] || ! kill -0 "$xvfb" 2>/dev/null; then
            echo "$2: Xvfb did not start" >&2
            exit 1
        fi
        sleep 0.1
    done
    DISPLAY=:$(cat "$1/display")
    export DISPLAY
}
stop_private_xvfb() {
    if [ -n "$xvfb" ]; then
        kill "$xvfb" 2>/dev/null || true
        wait "$xvfb" 2>/dev/null || true
        xvfb=
    fi
}
