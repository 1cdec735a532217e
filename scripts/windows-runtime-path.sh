#!/bin/sh
# The folders that the Windows programs load their DLLs from when they run here: Qt's (whose
# plugins sit beside it) and the MinGW runtime's, as the cross compiler finds its own DLLs.
#   windows-runtime-path.sh TOOLCHAIN_DIR [wine]
# prints one folder a line, or with `wine` one WINEPATH value (Z:\... joined by ';').
set -eu
toolchain=$1
dirs="$toolchain/qt6-mingw/bin"
for dll in libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll; do
    file=$(x86_64-w64-mingw32-g++-posix -print-file-name="$dll")
    [ -f "$file" ] || { echo "windows-runtime-path: the cross compiler has no $dll" >&2; exit 1; }
    dir=$(cd "$(dirname "$file")" && pwd -P)
    case " $dirs " in *" $dir "*) ;; *) dirs="$dirs $dir" ;; esac
done
if [ "${2:-}" = wine ]; then
    printf '%s\n' $dirs | sed 's|^|Z:|; s|/|\\|g' | paste -sd';'
else
    printf '%s\n' $dirs
fi
