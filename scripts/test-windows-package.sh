#!/bin/sh
# Tries the Windows packages of a build folder under Wine, on a private X server and in a Wine
# prefix of their own:
#   1. the portable zip, unzipped into an empty folder: the station runs from there with
#      nothing of the build on its PATH and no Qt variables, a whole run writes its report into
#      Results beside it, and orin-collect.exe of the same folder reads that report into a
#      table, a workbook, an SPSS and a Stata file, which openpyxl and R's haven read back on
#      the host;
#   2. the installer: a silent install into Program Files, its Start menu, uninstall entry,
#      icon, manifest and version texts, a whole run writing into ProgramData, the operator's
#      setting there, a second installation folder refused, a silent uninstall that leaves
#      Results and ORINMotiv.ini;
#   3. an installation of 1.0 in C:\ORIN-ZK upgraded, its reports and setting moved;
#   4. the packages made again with a certificate made for the test, every signature verified.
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
for format in sav dta; do
    collect --format $format -o "Z:$scratch/table.$format"
    /usr/bin/python3 "$here/scripts/compare-windows-formats.py" stats "$scratch/table.$format" \
        "$scratch/table.csv" || fail "the Windows collector's .$format file does not read back as its table"
done
# Its imports all found in the folder: the researcher's window starts as far as its version.
deployed "$folder/orin-results.exe" --version 2>&1 | grep -q "^orin-results " ||
    fail "portable folder: orin-results.exe does not run"
echo "portable zip: the station ran from an empty folder, wrote its report, orin-collect read it"
echo "portable zip: orin-collect.exe wrote a workbook, an SPSS and a Stata file that openpyxl and R's haven read back as its table"

# 2. The installer, silent, where Windows programs go: the programs in Program Files, the
# setting and the reports in ProgramData.
programs="$WINEPREFIX/drive_c/Program Files/ORIN-ZK"
data="$WINEPREFIX/drive_c/ProgramData/ORIN-ZK"
menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/ORIN-ZK"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\ORIN-ZK'
# The uninstaller runs a copy of itself and returns at once: wait for it to be done.
uninstall() {
    deployed "$1/uninstall.exe" /S || fail "the silent uninstall failed"
    tries=0
    while [ -e "$1/ORINMotiv.exe" ] || [ -e "$1/uninstall.exe" ]; do
        tries=$((tries + 1))
        [ $tries -le 300 ] || fail "the uninstaller left the programs in $1"
        sleep 0.1
    done
}
# One value of the uninstall entry, as `reg query` prints it ("    Name    REG_SZ    value").
entry() {
    deployed reg query "$uninstall_key" /v "$1" 2>/dev/null | tr -d '\r' |
        sed -n "s/^ *$1 *REG_[A-Z_]* *//p"
}

# Wine 8 tells its programs it is Windows 7, on which the installer refuses to run.
wine winecfg -v win7 >/dev/null 2>&1
status=0
deployed "$setup" /S || status=$?
[ $status -eq 2 ] && [ ! -e "$programs" ] || fail "the installer ran on Windows 7 (exit code $status)"
wine winecfg -v win10 >/dev/null 2>&1
deployed "$setup" /S || fail "the silent install failed"
[ -f "$programs/ORINMotiv.exe" ] || fail "the installer put no ORINMotiv.exe into Program Files"
[ -d "$data/Results" ] || fail "the installer made no Results in ProgramData"
[ ! -e "$programs/Results" ] || fail "the installer made a Results folder beside the programs"
for link in "ORIN-Мотивация работой" "Отчёты (Results)" "Прочтите (README)" \
    "Командная строка ORIN-ZK" "Удалить ORIN-ZK"; do
    [ -f "$menu/$link.lnk" ] || fail "no Start-menu entry \"$link\""
done
if [ -f "$programs/orin-results.exe" ]; then
    [ -f "$menu/ORIN-ZK — результаты.lnk" ] || fail "no Start-menu entry for orin-results.exe"
fi
[ "$(entry DisplayVersion)" = "$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$build_dir/CMakeCache.txt")" ] ||
    fail "the uninstall entry's version is \"$(entry DisplayVersion)\""
entry DisplayIcon | grep -q 'ORINMotiv.exe' || fail "the uninstall entry has no icon"
[ -n "$(entry Publisher)" ] || fail "the uninstall entry names no publisher"
size=$(entry EstimatedSize)
[ -n "$size" ] && [ $((size)) -gt 1000 ] || fail "the uninstall entry's size is \"$size\" KB"
/usr/bin/python3 "$here/scripts/check-windows-programs.py" --admin \
    --version "$(entry DisplayVersion)" "$setup" "$programs/uninstall.exe" ||
    fail "the installer or the uninstaller lacks its icon, manifest or version texts"
echo "installer: refused on Windows 7; on Windows 10 the programs in Program Files, Results in ProgramData, Start menu, uninstall entry"

ORIN_INSTALLED_RESULTS='C:\ProgramData\ORIN-ZK\Results'
export ORIN_INSTALLED_RESULTS
road 'C:\Program Files\ORIN-ZK\ORINMotiv.exe' "installed station"
unset ORIN_INSTALLED_RESULTS
[ -f "$data/Results/E2E-7.ZK.txt" ] || fail "installed station: no report in ProgramData's Results"
# The operator as a lab sets it, the password piped in (UTF-8): into ProgramData's setting.
printf 'Пароль-1\n' | deployed "$programs/orin-operator.exe" set ivanova >/dev/null 2>&1 ||
    fail "installed station: orin-operator.exe set failed"
[ -f "$data/ORINMotiv.ini" ] || fail "orin-operator.exe wrote no ORINMotiv.ini into ProgramData"
[ ! -e "$programs/ORINMotiv.ini" ] || fail "orin-operator.exe wrote ORINMotiv.ini beside the programs"

# A second installation folder is refused, and the first one's entry left as it was.
status=0
deployed "$setup" /S '/D=C:\ORIN-ZK-second' || status=$?
[ $status -eq 2 ] || fail "a second installation folder was not refused (exit code $status)"
[ ! -e "$WINEPREFIX/drive_c/ORIN-ZK-second/ORINMotiv.exe" ] || fail "the second folder got programs"
entry InstallLocation | grep -q 'Program Files' || fail "the refused install changed the entry"

uninstall "$programs"
[ -f "$data/Results/E2E-7.ZK.txt" ] || fail "the uninstaller removed the reports"
[ -f "$data/ORINMotiv.ini" ] || fail "the uninstaller removed ORINMotiv.ini"
[ ! -e "$menu" ] || fail "the uninstaller left the Start-menu folder"
[ -z "$(entry DisplayName)" ] || fail "the uninstaller left its uninstall entry"
echo "installer: a whole run, the setting in ProgramData, a second folder refused; silent uninstall kept Results and ORINMotiv.ini"

# 3. An installation of 1.0 (programs, Results and ORINMotiv.ini in C:\ORIN-ZK), upgraded.
earlier="$WINEPREFIX/drive_c/ORIN-ZK"
mv "$data" "$scratch/kept-data"
makensis -V2 -INPUTCHARSET UTF8 -DVERSION=1.0 -DSTAGE="$package/ORIN-ZK" \
    -DFILES="$package/uninstall-files.nsh" -DOUTFILE="$scratch/ORIN-ZK-1.0-setup.exe" \
    "$here/tests/install/fixtures/installer-1.0.nsi" >/dev/null
deployed "$scratch/ORIN-ZK-1.0-setup.exe" /S '/D=C:\ORIN-ZK' || fail "1.0's installer failed"
cp "$scratch/kept-data/Results/E2E-7.ZK.txt" "$earlier/Results/"
cp "$scratch/kept-data/ORINMotiv.ini" "$earlier/"
deployed "$setup" /S || fail "the upgrade from 1.0 failed"
cmp -s "$scratch/kept-data/Results/E2E-7.ZK.txt" "$data/Results/E2E-7.ZK.txt" ||
    fail "the upgrade did not move 1.0's reports into ProgramData"
cmp -s "$scratch/kept-data/ORINMotiv.ini" "$data/ORINMotiv.ini" ||
    fail "the upgrade did not move 1.0's setting into ProgramData"
[ ! -e "$earlier/ORINMotiv.exe" ] && [ ! -e "$earlier/uninstall.exe" ] ||
    fail "the upgrade left 1.0's programs in C:\\ORIN-ZK"
[ -f "$programs/ORINMotiv.exe" ] || fail "the upgrade put no programs into Program Files"
entry DataFolder | grep -q 'ProgramData' || fail "the upgraded entry names no data folder"
uninstall "$programs"
echo "installer: 1.0 in C:\\ORIN-ZK upgraded, its reports and setting moved into ProgramData"

# 4. Signed: the packages made again with a certificate made for the test; every program, the
# installer and the uninstaller it writes carry a signature that osslsigncode verifies.
signing="$scratch/signing"
mkdir -p "$signing"
openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=ORIN-ZK test signing" \
    -addext "keyUsage=critical,digitalSignature" -addext "extendedKeyUsage=codeSigning" \
    -keyout "$signing/key.pem" -out "$signing/cert.pem" 2>/dev/null
openssl pkcs12 -export -inkey "$signing/key.pem" -in "$signing/cert.pem" \
    -out "$signing/cert.p12" -passout "pass:проба-1"
ORIN_SIGN_CERT="$signing/cert.p12" ORIN_SIGN_PASSWORD="проба-1" sh "$here/scripts/windows-package.sh" \
    "$build_dir/bin" "$toolchain" "$signing/package" \
    "$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$build_dir/CMakeCache.txt")" \
    "$build_dir/packaging/windows/facts.nsh" >/dev/null 2>"$signing/log" ||
    { cat "$signing/log" >&2; fail "the signed packages could not be made"; }
signed_setup=$(ls "$signing/package"/ORIN-ZK-*-setup.exe)
deployed "$signed_setup" /S || fail "the signed installer failed"
verified=0
for file in "$signing/package/ORIN-ZK"/*.exe "$signed_setup" "$programs/uninstall.exe"; do
    osslsigncode verify -CAfile "$signing/cert.pem" -in "$file" >"$signing/verify" 2>&1 ||
        { cat "$signing/verify" >&2; fail "$(basename "$file") is not signed by the test's certificate"; }
    verified=$((verified + 1))
done
uninstall "$programs"
echo "signing: $verified files (the programs, the installer, the uninstaller it wrote) signed, verified by osslsigncode"
