#!/bin/sh
# Makes the station's Windows packages from a Windows build: the portable folder ORIN-ZK/ (the
# four programs, exactly the Qt and MinGW DLLs they import and the plugins Qt loads for them,
# a qt.conf, a Russian README.txt), zipped, and an NSIS installer of the same folder. Given a
# certificate (ORIN_SIGN_CERT and ORIN_SIGN_PASSWORD, see scripts/windows-sign.sh) it signs every
# program, the installer and the uninstaller; without one it says so in one line.
#   windows-package.sh BIN_DIR TOOLCHAIN_DIR OUT_DIR VERSION FACTS.nsh
set -eu
bin=$1
toolchain=$2
out=$3
version=$4
facts=$5
here=$(cd "$(dirname "$0")/.." && pwd)
objdump=x86_64-w64-mingw32-objdump
strip=x86_64-w64-mingw32-strip
qt="$toolchain/qt6-mingw"
dll_dirs=$(sh "$here/scripts/windows-runtime-path.sh" "$toolchain")

stage="$out/ORIN-ZK"
rm -rf "$out"
mkdir -p "$stage"

# The plugins Qt loads for the station: the Windows platform, the style it picks there and the
# sound backend. Pictures are PNG, which Qt reads without a plugin.
for plugin in platforms/qwindows.dll styles/qwindowsvistastyle.dll \
    multimedia/windowsmediaplugin.dll; do
    mkdir -p "$stage/$(dirname "$plugin")"
    cp "$qt/plugins/$plugin" "$stage/$plugin"
done
for program in ORINMotiv orin-operator orin-collect orin-results; do
    cp "$bin/$program.exe" "$stage/"
done
# The captions' face, a file of its own beside the programs, with its licence.
mkdir -p "$stage/fonts"
cp "$bin/fonts/LiberationSansNarrow-Regular.ttf" "$stage/fonts/"
cp /usr/share/doc/fonts-liberation/copyright "$stage/fonts/LiberationSansNarrow-LICENSE.txt"

# Every DLL that a file of the folder imports and that comes from Qt or the MinGW runtime,
# then theirs in turn; the system's own DLLs are on every Windows.
imports() { "$objdump" -p "$1" | sed -n 's/^[[:space:]]*DLL Name: //p'; }
pending=$(find "$stage" -name '*.exe' -o -name '*.dll')
while [ -n "$pending" ]; do
    next=""
    for file in $pending; do
        for dll in $(imports "$file"); do
            [ -e "$stage/$dll" ] && continue
            for dir in $dll_dirs; do
                if [ -f "$dir/$dll" ]; then
                    cp "$dir/$dll" "$stage/$dll"
                    next="$next $stage/$dll"
                    break
                fi
            done
        done
    done
    pending=$next
done
find "$stage" \( -name '*.exe' -o -name '*.dll' \) -exec "$strip" --strip-unneeded {} +
sign=""
if [ -n "${ORIN_SIGN_CERT:-}" ]; then
    sign="sh $here/scripts/windows-sign.sh"
    for program in "$stage"/*.exe; do
        $sign "$program"
    done
else
    echo "windows-package: not signing (no certificate given in ORIN_SIGN_CERT)"
fi

# Plugins beside the programs; the prefix Qt was built with means nothing on a lab PC.
printf '[Paths]\r\nPrefix = .\r\nPlugins = .\r\n' >"$stage/qt.conf"
# UTF-8 with its byte-order mark and CR LF, as Notepad reads it everywhere.
printf '\357\273\277' >"$stage/README.txt"
sed -e "s/@VERSION@/$version/g" -e 's/$/\r/' "$here/packaging/windows/README.txt" >>"$stage/README.txt"

name="ORIN-ZK-$version-windows-x64"
(cd "$out" && zip -qr "$name.zip" ORIN-ZK)

# What the uninstaller removes: the files and folders the installer put there, no more.
files="$out/uninstall-files.nsh"
(
    cd "$stage"
    find . -type f | sed 's|^\./||; s|/|\\|g; s|.*|    Delete "$INSTDIR\\&"|'
    find . -mindepth 1 -type d | sort -r | sed 's|^\./||; s|/|\\|g; s|.*|    RMDir "$INSTDIR\\&"|'
) >"$files"
# makensis signs the installer and the uninstaller it writes by the same command.
makensis -V2 -INPUTCHARSET UTF8 -DFACTS="$facts" -DSTAGE="$stage" -DFILES="$files" \
    -DOUTFILE="$out/ORIN-ZK-$version-setup.exe" ${sign:+"-DSIGN=$sign \"%1\""} \
    "$here/packaging/windows/installer.nsi" >&2
echo "windows-package: $out/$name.zip and $out/ORIN-ZK-$version-setup.exe"
