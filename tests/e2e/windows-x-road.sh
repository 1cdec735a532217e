#!/bin/sh
# The Windows road by a person's keyboard: the real ORINMotiv.exe under Wine, in a folder of its
# own, driven by X key presses (xdotool's XTest), the way a keyboard reaches Wine, through its
# system menu, the About box, the identification and a whole questionnaire; its report is the
# one the other roads write (tests/e2e/fixtures/E2E-7.masked.txt), but for the clock's lines and
# the name, typed in Latin.
# Run by make test-windows on the suite's X server and Wine prefix (their variables set).
# With no window manager there, X gives the keyboard to the window under the pointer, and the
# station parks the pointer at (0, 0) when the questionnaire starts: the test then clicks on the
# instruction text, as a person would, before answering. Windows itself keeps the focus.
#   windows-x-road.sh ORINMotiv.exe FIXTURE
# Exit status 77 (a skip) without xdotool or an X server.
set -eu
station=$1
fixture=$2
command -v xdotool >/dev/null || { echo "SKIP: xdotool is missing (Debian package xdotool)"; exit 77; }
[ -n "${DISPLAY:-}" ] || { echo "SKIP: no X server (DISPLAY)"; exit 77; }

scratch=$(mktemp -d)
pid=""
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT
fail() {
    echo "windows-x-road: $*" >&2
    [ -f "$scratch/station.txt" ] && sed 's/^/  station: /' "$scratch/station.txt" >&2
    exit 1
}
# Waits up to 30 s for a condition (a command).
until_true() {
    tries=0
    until "$@" >/dev/null 2>&1; do
        tries=$((tries + 1))
        [ $tries -le 150 ] || return 1
        sleep 0.2
    done
}
visible() { xdotool search --onlyvisible --name "$1"; }
hidden() { ! xdotool search --onlyvisible --name "$1"; }
pointer_parked() { xdotool getmouselocation | grep -q '^x:0 y:0 '; }

cp "$station" "$scratch/ORINMotiv.exe"
(
    cd "$scratch"
    unset QT_QPA_PLATFORM QT_PLUGIN_PATH
    exec wine ORINMotiv.exe >station.txt 2>&1
) &
pid=$!
title='Отношение к деятельности'
until_true visible "$title" || fail "the main window did not appear"
main=$(visible "$title" | head -n 1)
# X gives the keyboard to the window under the pointer, which an earlier test may have left in
# a corner: it goes over the station's window, as a person's hand would put it.
eval "$(xdotool getwindowgeometry --shell "$main")"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
sleep 1 # the window takes the keyboard once it is shown

# Alt+Space opens the system menu, one more window of the station's; its last item, reached
# from the first by Up, is the About box. On a busy machine the first Alt+Space can come before
# the window takes the keyboard: it is pressed again then.
windows_shown() { xdotool search --onlyvisible --classname 'orinmotiv' 2>/dev/null | wc -l; }
shown=$(windows_shown)
menu_open() { [ "$(windows_shown)" -gt "$shown" ]; }
for attempt in 1 2 3; do
    xdotool key alt+space
    tries=0
    until menu_open || [ $tries -ge 25 ]; do
        tries=$((tries + 1))
        sleep 0.2
    done
    menu_open && break
done
menu_open || fail "Alt+Space opened no system menu"
xdotool key --delay 100 Up Return
until_true visible '^О программе$' || fail "Alt+Space, Up, Enter opened no About box"
xdotool key Return
until_true hidden '^О программе$' || fail "Enter did not close the About box"

xdotool type --delay 60 "E2E-7"
xdotool key Tab
# Latin: xdotool types a letter the X keyboard map lacks on a spare key it maps for the moment,
# and Wine, which reads the map once at its start, takes every such letter for the first one.
xdotool type --delay 60 "Sidorova V.G."
xdotool key Return
until_true pointer_parked || fail "the questionnaire did not start (the pointer was not parked)"
# The pointer in the corner gives the keyboard to no window: a click on the instruction text,
# the upper part of the station's window, brings it back.
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 8)) click 1
sleep 0.5

# The points of the example and the 36 steps, as the other roads answer; then the personal
# data, left as they are.
for point in 4 1 2 3 4 5 7 7 6 6 6 2 2 2 2 3 4 4 4 4 4 1 2 3 4 5 6 3 1 1 1 1 1 2 3 2 2; do
    xdotool key --delay 80 "$point" Return
done
xdotool key Return
report="$scratch/Results/E2E-7.ZK.txt"
until_true test -f "$report" || fail "no report in the station's Results"
sleep 1 # written whole before it takes its name; the names' journal may still be closing

# The clock's lines (the first, fourth, fifth and sixth) masked as the other roads mask them,
# and the name, typed in Latin here, as the fixture has it.
sed -n 3p "$report" | grep -qx "Sidorova V.G.$(printf '\r')" || fail "the report does not name Sidorova V.G."
name=$(sed -n 3p "$fixture")
awk -v name="$name" '{
    if (NR == 1 || NR == 4 || NR == 5 || NR == 6) print (/\r$/ ? "#\r" : "#")
    else if (NR == 3) print name
    else print
}' "$report" >"$scratch/masked.txt"
# awk ends the last line with a line end that the report may not have.
if [ "$(tail -c 1 "$report" | od -An -c | tr -d ' ')" != '\n' ]; then
    head -c -1 "$scratch/masked.txt" >"$scratch/masked.cut" && mv "$scratch/masked.cut" "$scratch/masked.txt"
fi
cmp -s "$scratch/masked.txt" "$fixture" || {
    diff "$fixture" "$scratch/masked.txt" | head -n 20 >&2
    fail "the report differs from the road's fixture"
}
echo "windows-x-road: a whole run by X key presses wrote the road's report"
