#!/bin/sh
# Runs the test suite of a Windows build folder under Wine, on a private X server and in a
# private Wine prefix inside the build folder, then lists every test function that skipped and
# why.
#   run-windows-tests.sh BUILD_DIR [ctest arguments...]
set -eu
build_dir=$(cd "$1" && pwd)
shift
# The toolchain folder the build was configured with (cmake/mingw-w64-x86_64.cmake keeps it).
toolchain=$(sed -n 's/^ORIN_WINDOWS_PREFIX:[A-Z]*=//p' "$build_dir/CMakeCache.txt")
jobs=${JOBS:-4}
WINEPREFIX="$build_dir/wineprefix"

scratch=$(mktemp -d)
. "$(dirname "$0")/private-xvfb.sh"
cleanup() {
    # Only this run's Wine server (the prefix is ours alone) and X server.
    [ -n "${WINEPREFIX:-}" ] && wineserver -k 2>/dev/null || true
    stop_private_xvfb
    rm -rf "$scratch"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# Wine holds a window to its X server's screen: on the largest common screen every layout test
# can take every size.
private_xvfb_screen=2560x1440
start_private_xvfb "$scratch" run-windows-tests
WINEDEBUG=-all
WINEDLLOVERRIDES="mscoree,mshtml=" # no prompt to install Mono or Gecko
# The test programs find the Qt and MinGW runtime DLLs here; Qt finds its plugins beside its own.
WINEPATH=$(sh "$(dirname "$0")/windows-runtime-path.sh" "$toolchain" wine)
ORIN_WINE_TEST_LOGS="$build_dir/test-logs"
# Qt's offscreen platform on Windows reads its fonts from one folder: the same Liberation and
# DejaVu faces that the Linux tests get through fontconfig.
fonts="$build_dir/test-fonts"
rm -rf "$fonts"
mkdir -p "$fonts"
find /usr/share/fonts/truetype/liberation /usr/share/fonts/truetype/dejavu -name '*.ttf' \
    -exec ln -s {} "$fonts/" \; 2>/dev/null
QT_QPA_FONTDIR="Z:$fonts"
export WINEPREFIX WINEDEBUG WINEDLLOVERRIDES WINEPATH ORIN_WINE_TEST_LOGS QT_QPA_FONTDIR
unset QT_QPA_PLATFORM QT_PLUGIN_PATH

rm -rf "$ORIN_WINE_TEST_LOGS"
wineboot --init >/dev/null 2>&1
status=0
(cd "$build_dir" && ctest --output-on-failure --parallel "$jobs" "$@") || status=$?

# A skip is a pass to ctest; say which functions skipped and why, so none passes silently.
if grep -h "^SKIP " "$ORIN_WINE_TEST_LOGS"/*.txt >"$scratch/skips" 2>/dev/null; then
    echo "Skipped under Wine:"
    sed 's/^SKIP *: */  /' "$scratch/skips"
fi
exit $status
