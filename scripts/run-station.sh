#!/bin/sh
# Starts the station built in the given build folder on the current desktop.
set -eu
build_dir=${1:-build}
station="$build_dir/bin/ORINMotiv"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    cat >&2 <<'MSG'
The station is a desktop program and needs a graphical session: no DISPLAY (X11) or
WAYLAND_DISPLAY is set here. Run `make run` from a terminal of your desktop, or on a machine
without one try a virtual screen:  xvfb-run -s "-screen 0 1280x800x24" make run
MSG
    exit 1
fi

"$build_dir/bin/orin-operator" results
exec "$station"
