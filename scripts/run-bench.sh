#!/bin/sh
# Runs the benchmarks built in the given build folder on a private X server and prints one
# table: each figure of the station, of the floor (the least Qt program that shows the same
# screens, measured in the same run, interleaved with it) and their ratio, against its mark.
#   BENCH_START_RUNS, BENCH_MEMORY_RUNS, BENCH_LATENCY_ROUNDS, BENCH_RESPONSE_RUNS change how
#   often each is measured.
set -eu
build_dir=${1:-build}
bin="$build_dir/bin"

for program in ORINMotiv orin-bench-floor orin-bench-startup orin-bench-latency orin-bench-core \
    orin-bench-journal orin-bench-response; do
    if [ ! -x "$bin/$program" ]; then
        echo "run-bench: $bin/$program is missing; build first (make bench builds it)" >&2
        exit 1
    fi
done
if ! command -v Xvfb >/dev/null 2>&1; then
    echo "run-bench: Xvfb is needed (Debian package xvfb)" >&2
    exit 1
fi

scratch=$(mktemp -d)
. "$(dirname "$0")/private-xvfb.sh"
cleanup() {
    stop_private_xvfb
    rm -rf "$scratch"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

start_private_xvfb "$scratch" run-bench
QT_QPA_PLATFORM=xcb
XDG_RUNTIME_DIR="$scratch/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM XDG_RUNTIME_DIR

# The station writes its report beside its executable, so it runs from a copy here.
cp "$bin/ORINMotiv" "$scratch/ORINMotiv"

rows="$scratch/rows"
log="$scratch/log"
measure() {
    echo "  $1" >&2
    shift
    if ! "$@" >>"$rows" 2>>"$log"; then
        echo "run-bench: $1 failed:" >&2
        cat "$log" >&2
        exit 1
    fi
}
echo "Measuring (a few minutes):" >&2
measure "cold start and memory" "$bin/orin-bench-startup" "$scratch/ORINMotiv" \
    "$bin/orin-bench-floor" "${BENCH_START_RUNS:-15}" "${BENCH_MEMORY_RUNS:-3}"
measure "answer latency" "$bin/orin-bench-latency" "${BENCH_LATENCY_ROUNDS:-10}"
measure "response-time error" "$bin/orin-bench-response" "${BENCH_RESPONSE_RUNS:-2}"
measure "core whole runs" "$bin/orin-bench-core"
measure "run journal" "$bin/orin-bench-journal" "$scratch"

awk -F '\t' '
$1 != "FIGURE" { next }
{
    name = $2; unit = $3; station = $4; floor = $5; maxRatio = $6; maxStation = $7
    ratio = "-"; mark = ""; verdict = ""
    if (floor != "-" && floor + 0 > 0)
        ratio = sprintf("%.2f", station / floor)
    if (maxRatio != "-") {
        mark = sprintf("<= %.1fx", maxRatio)
        verdict = (ratio != "-" && ratio + 0 <= maxRatio + 0) ? "ok" : "MISSED"
    }
    if (maxStation != "-") {
        mark = mark (mark == "" ? "" : ", ") sprintf("<= %s %s", maxStation + 0, unit)
        if (station + 0 > maxStation + 0)
            verdict = "MISSED"
        else if (verdict == "")
            verdict = "ok"
    }
    n++
    names[n] = name " (" unit ")"; st[n] = station; fl[n] = floor; ra[n] = ratio
    ma[n] = mark; ve[n] = verdict
    if (length(names[n]) > width)
        width = length(names[n])
}
END {
    format = "%-" width "s  %12s  %10s  %6s  %-20s %s\n"
    printf format, "figure", "station", "floor", "ratio", "mark", ""
    rule = sprintf("%" (width + 64) "s", ""); gsub(/ /, "-", rule); print rule
    for (i = 1; i <= n; i++)
        printf format, names[i], st[i], fl[i], ra[i], ma[i], ve[i]
}' "$rows"
