#!/bin/sh
# Tries the Windows packages of a build folder under Wine, on a private X server and in a Wine
# prefix of their own:
#   1. the portable zip, unzipped into an empty folder: the station runs from there with
#      nothing of the build on its PATH and no Qt variables, a whole run writes its report into
#      Results beside it, and orin-collect.exe of the same folder reads that report into a
#      table and a workbook, which openpyxl reads back on the host;
#   2. the installer: a silent install into a folder given by /D=, a whole run, a silent
#      uninstall that leaves Results and ORINMotiv.ini.
# The runs are the Windows road test's, pointed at the deployed station.
#   test-windows-package.sh BUILD_DIR
set -eu
build_dir=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")/.." && pwd)
toolchain=$(sed -n 's/^ORIN_WINDOWS_PREFIX:[A-Z]*=//p' "$build_dir/CMakeCache.txt")
package="$build_dir/package"
zip=$(ls "$package"/ORIN-ZK-*-windows-x64.zip)
setup=$(ls "$package"/ORIN-ZK-*-setup.exe)
road="$build_dir/tests/test_e2e_windows.exe"
[ -f "$road" ] || { echo "test-windows-package: build $road first (make windows)" >&2; exit 1; }

scratch=$(mktemp -d)
WINEPREFIX="$scratch/wineprefix"
. "$here/scripts/private-xvfb.sh"
cleanup() {
    wineserver -k 2>/dev/null || true
    stop_private_xvfb
    rm -rf "$scratch"
}
trap cleanup EXIT
trap 'exit 130' INT TERM
start_private_xvfb "$scratch" test-windows-package

WINEDEBUG=-all
WINEDLLOVERRIDES="mscoree,mshtml="
export WINEPREFIX WINEDEBUG WINEDLLOVERRIDES
unset QT_QPA_PLATFORM QT_PLUGIN_PATH
wineboot --init >/dev/null 2>&1

fail() {
    echo "test-windows-package: $*" >&2
    exit 1
}
# A deployed program, run as on a lab PC: none of the build's DLL folders on its PATH.
deployed() { env -u WINEPATH wine "$@"; }
# The road test itself needs the build's DLLs; the station it starts gets a bare PATH.
road() {
    ORIN_INSTALLED_STATION="$1" WINEQT_QPA_PLATFORM=windows \
        WINEPATH=$(sh "$here/scripts/windows-runtime-path.sh" "$toolchain" wine) \
        wine "$road" wholeRoadByKeys -o "Z:$scratch/road.txt,txt" >/dev/null 2>&1 || {
        cat "$scratch/road.txt" >&2
        fail "$2: the whole run failed"
    }
}

# 1. The portable folder.
portable="$scratch/portable"
mkdir "$portable"
(cd "$portable" && unzip -q "$zip")
folder="$portable/ORIN-ZK"
road "Z:$folder/ORINMotiv.exe" "portable folder"
report="$folder/Results/E2E-7.ZK.txt"
[ -f "$report" ] || fail "portable folder: no report in Results beside the station"
deployed "$folder/orin-operator.exe" show >/dev/null 2>&1 ||
    fail "portable folder: orin-operator.exe does not run"
collect() {
    deployed "$folder/orin-collect.exe" "$@" "Z:$folder/Results" >"$scratch/collect.txt" 2>&1 ||
        { cat "$scratch/collect.txt" >&2; fail "orin-collect.exe $1 $2 failed"; }
}
collect --no-formula-guard -o "Z:$scratch/table.csv"
grep -q "E2E-7" "$scratch/table.csv" || fail "orin-collect.exe did not read the station's report"
# The researcher's formats, read back on the host by independent readers against the table.
collect --format xlsx -o "Z:$scratch/book.xlsx"
/usr/bin/python3 "$here/scripts/compare-windows-formats.py" workbook "$scratch/book.xlsx" \
    "$scratch/table.csv" || fail "the Windows collector's workbook does not read back as its table"
# Its imports all found in the folder: the researcher's window starts as far as its version.
deployed "$folder/orin-results.exe" --version 2>&1 | grep -q "^orin-results " ||
    fail "portable folder: orin-results.exe does not run"
echo "portable zip: the station ran from an empty folder, wrote its report, orin-collect read it"
echo "portable zip: orin-collect.exe wrote a workbook that openpyxl reads back as its table"

# 2. The installer, silent.
target='C:\ORIN-ZK-test'
unix_target="$WINEPREFIX/drive_c/ORIN-ZK-test"
deployed "$setup" /S "/D=$target" || fail "the silent install failed"
[ -f "$unix_target/ORINMotiv.exe" ] || fail "the installer put no ORINMotiv.exe into $target"
menu=$(find "$WINEPREFIX/drive_c" -path '*Start Menu*' -name 'ORIN-*.lnk' | head -n 1)
[ -n "$menu" ] || fail "the installer made no Start-menu shortcut"
road "$target\\ORINMotiv.exe" "installed station"
[ -f "$unix_target/Results/E2E-7.ZK.txt" ] || fail "installed station: no report in Results"
# The operator as a lab sets it, the password piped in (UTF-8).
printf 'Пароль-1\n' | deployed "$unix_target/orin-operator.exe" set ivanova >/dev/null 2>&1 ||
    fail "installed station: orin-operator.exe set failed"
[ -f "$unix_target/ORINMotiv.ini" ] || fail "orin-operator.exe wrote no ORINMotiv.ini"
# The uninstaller runs a copy of itself and returns at once: wait for it to be done.
deployed "$unix_target/uninstall.exe" /S || fail "the silent uninstall failed"
tries=0
while [ -e "$unix_target/ORINMotiv.exe" ] || [ -e "$unix_target/uninstall.exe" ]; do
    tries=$((tries + 1))
    [ $tries -le 300 ] || fail "the uninstaller left the programs in $target"
    sleep 0.1
done
[ -f "$unix_target/Results/E2E-7.ZK.txt" ] || fail "the uninstaller removed the reports"
[ -f "$unix_target/ORINMotiv.ini" ] || fail "the uninstaller removed ORINMotiv.ini"
[ -z "$(find "$WINEPREFIX/drive_c" -path '*Start Menu*' -name 'ORIN-*.lnk')" ] ||
    fail "the uninstaller left the Start-menu shortcut"
echo "installer: silent install, a whole run, silent uninstall; Results and ORINMotiv.ini kept"
