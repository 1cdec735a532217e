#!/bin/sh
# Makes the Windows cross toolchain ready and prints the folder that holds it (qt6-mingw/,
# sodium-mingw/ and formats-mingw/) on standard output, and what it did on standard error:
#   1. installs the Debian packages of windows-packages.txt that are missing;
#   2. unpacks the shared archive of Qt and libsodium for MinGW-w64 into a cache folder outside
#      the repository, once, after checking it against scripts/windows-toolchain.sha256;
#   3. without that archive, rebuilds both from Debian's own source packages instead (25-30 min);
#   4. builds the researcher's formats, libxlsxwriter and ReadStat, static for MinGW-w64 from
#      Debian's source packages into formats-mingw/ of that folder, once per recipe (about 15 s).
#
# Where the archive is looked for, first found wins:
#   $ORIN_WINDOWS_TOOLCHAIN (the archive itself or its folder), <repo>/../shared/toolchains,
#   /work/shared/toolchains.
# Where it is unpacked: $ORIN_CACHE_DIR, else ${XDG_CACHE_HOME:-$HOME/.cache}/orin-station.
# `windows-toolchain.sh --find` only prints the archive it would use (nothing when none), and
# changes nothing.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
read -r want_sum archive_name <"$here/scripts/windows-toolchain.sha256"
cache=${ORIN_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/orin-station}

say() { echo "windows-toolchain: $*" >&2; }
die() {
    say "$*"
    exit 1
}

find_archive() {
    for place in ${ORIN_WINDOWS_TOOLCHAIN:+"$ORIN_WINDOWS_TOOLCHAIN"} \
        "$here/../shared/toolchains" /work/shared/toolchains; do
        if [ -f "$place" ]; then
            echo "$place"
            return 0
        elif [ -f "$place/$archive_name" ]; then
            echo "$(cd "$place" && pwd)/$archive_name"
            return 0
        fi
    done
    return 1
}

if [ "${1:-}" = "--find" ]; then
    find_archive || true
    exit 0
fi

# The packages go first: the rebuild needs the cross compiler as much as the build does.
sh "$here/scripts/install-deps.sh" "$here/windows-packages.txt" >&2

unpack() {
    archive=$1
    target=$2
    got_sum=$(sha256sum "$archive" | cut -d' ' -f1)
    [ "$got_sum" = "$want_sum" ] ||
        die "$archive has SHA-256 $got_sum, not $want_sum (scripts/windows-toolchain.sha256); not using it"
    mkdir -p "$cache"
    # Unpacked beside the target and renamed into place, so that a build started at the same
    # time never sees half a toolchain.
    scratch=$(mktemp -d "$cache/.unpack.XXXXXX")
    tar -xJf "$archive" -C "$scratch"
    [ -d "$scratch/qt6-mingw" ] && [ -d "$scratch/sodium-mingw" ] ||
        die "$archive holds no qt6-mingw/ and sodium-mingw/"
    if ! mv -T "$scratch" "$target" 2>/dev/null; then
        rm -rf "$scratch" # another build got there first
    fi
}

# Debian's source packages into the current folder. Where the apt sources have no deb-src line,
# a private apt configuration adds one for each Debian archive the machine already uses, and
# leaves the machine's own configuration as it is.
fetch_sources() {
    if grep -rqs '^deb-src\|^Types:.*deb-src' /etc/apt/sources.list /etc/apt/sources.list.d/; then
        apt-get source "$@" >&2
        return
    fi
    apt_dir=$(pwd)/apt
    mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/parts"
    # `apt-cache policy` names each archive ("500 URI SUITE/COMPONENT ...") with its origin below.
    apt-cache policy | awk '
        /^ *[0-9]+ [a-z]+:\/\// { uri = $2; split($3, at, "/"); suite = at[1]; part = at[2]; next }
        /release .*o=Debian,/ && uri != "" { print "deb-src " uri " " suite " " part; uri = "" }
    ' | sort -u >"$apt_dir/sources.list"
    [ -s "$apt_dir/sources.list" ] || die "the apt sources name no Debian archive to fetch source packages from"
    cat >"$apt_dir/apt.conf" <<EOF
Dir::Etc::SourceList "$apt_dir/sources.list";
Dir::Etc::SourceParts "$apt_dir/parts";
Dir::State::Lists "$apt_dir/lists";
Dir::Cache "$apt_dir/cache";
EOF
    APT_CONFIG="$apt_dir/apt.conf" apt-get -q update >&2
    APT_CONFIG="$apt_dir/apt.conf" apt-get -q source "$@" >&2
}

# The README of the shared toolchain tells how it was made; this is that recipe.
rebuild_from_source() {
    target=$1
    sh "$here/scripts/install-deps.sh" /dev/stdin >&2 <<'EOF'
dpkg-dev
cmake
ninja-build
perl
python3
qt6-base-dev
qt6-base-dev-tools
qt6-shadertools-dev
EOF
    work=$(mktemp -d "${TMPDIR:-/tmp}/orin-toolchain.XXXXXX")
    stage="$work/stage"
    # The toolchain file wants both prefixes to exist; they fill up as the parts install.
    mkdir -p "$stage/qt6-mingw" "$stage/sodium-mingw"
    toolchain="$here/cmake/mingw-w64-x86_64.cmake"
    (
        cd "$work"
        fetch_sources qt6-base qt6-shadertools qt6-multimedia libsodium
        mingw=/usr/x86_64-w64-mingw32
        qt="$stage/qt6-mingw"

        # qt6-base: Debian's repacked source has no wintab, hence no tablet events.
        cmake -S qt6-base-*/ -B build-base -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
            -DORIN_WINDOWS_PREFIX="$stage" -DQT_HOST_PATH=/usr -DCMAKE_BUILD_TYPE=Release \
            -DCMAKE_INSTALL_PREFIX="$qt" -DFEATURE_tabletevent=OFF -DQT_BUILD_EXAMPLES=OFF \
            -DQT_BUILD_TESTS=OFF >&2
        cmake --build build-base >&2 && cmake --install build-base >&2

        cmake -S qt6-shadertools-*/ -B build-shadertools -G Ninja \
            -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DORIN_WINDOWS_PREFIX="$stage" \
            -DQT_HOST_PATH=/usr -DCMAKE_PREFIX_PATH="$qt" -DCMAKE_INSTALL_PREFIX="$qt" >&2
        cmake --build build-shadertools >&2 && cmake --install build-shadertools >&2

        # qt6-multimedia includes some Windows headers with capitals the MinGW headers do not
        # have: a folder of links under those names; and FindWMF looks for the libraries by
        # other cases, so they are named here.
        mkdir -p include-case
        for header in Mferror Mfidl Mfreadwrite Wmcodecdsp Dbt InitGuid \
            Functiondiscoverykeys_devpkey QUrl; do
            lower=$(echo "$header" | tr 'A-Z' 'a-z')
            ln -sf "$mingw/include/$lower.h" "include-case/$header.h"
        done
        wmf=""
        for lib in mf mfuuid mfplat mfcore propsys strmiids amstrmid dmoguids evr mfreadwrite \
            wmcodecdspuuid; do
            name=$(echo "$lib" | tr 'a-z' 'A-Z')
            [ -f "$mingw/lib/lib$lib.a" ] && wmf="$wmf -DWMF_${name}_LIBRARY=$mingw/lib/lib$lib.a"
        done
        # shellcheck disable=SC2086
        cmake -S qt6-multimedia-*/ -B build-multimedia -G Ninja \
            -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DORIN_WINDOWS_PREFIX="$stage" \
            -DQT_HOST_PATH=/usr -DCMAKE_PREFIX_PATH="$qt" -DCMAKE_INSTALL_PREFIX="$qt" \
            -DFEATURE_ffmpeg=OFF -DCMAKE_CXX_FLAGS="-I$work/include-case" $wmf >&2
        cmake --build build-multimedia >&2 && cmake --install build-multimedia >&2

        cd libsodium-*/
        ./configure --host=x86_64-w64-mingw32 --disable-shared \
            --prefix="$stage/sodium-mingw" >&2
        make -j"$(nproc)" >&2 && make install >&2
        # The .pc file names its prefix; make it relative to itself so the folder can move.
        sed -i 's|^prefix=.*|prefix=${pcfiledir}/../..|' "$stage/sodium-mingw/lib/pkgconfig/libsodium.pc"
    ) || die "the rebuild from source failed; its work folder is $work"
    mkdir -p "$cache"
    mv -T "$stage" "$target" || die "cannot move the rebuilt toolchain to $target"
    rm -rf "$work"
}

# libxlsxwriter and ReadStat, static, into formats-mingw/ of the toolchain folder. ReadStat's
# files include <iconv.h>, which MinGW has not: scripts/windows-iconv/ is a small one on the Win32
# code-page functions, checked under Wine before the library is kept. Both link zlib statically
# (Debian's libz-mingw-w64-dev), so that the programs need no zlib1.dll.
formats_recipe() {
    # Raise the number when the steps below change.
    { echo "formats recipe 1"; cat "$here/scripts/windows-iconv/"*; } | sha256sum | cut -c1-12
}
build_formats() {
    toolchain_dir=$1
    recipe=$2
    work=$(mktemp -d "${TMPDIR:-/tmp}/orin-formats.XXXXXX")
    prefix="$work/formats-mingw"
    iconv_dir="$here/scripts/windows-iconv"
    (
        cd "$work"
        fetch_sources libxlsxwriter readstat
        zlib=/usr/x86_64-w64-mingw32/lib/libz.a
        [ -f "$zlib" ] || die "no $zlib (Debian package libz-mingw-w64-dev)"

        # libxlsxwriter with the zip and MD5 code it carries.
        cmake -S libxlsxwriter-*/ -B build-xlsxwriter -G Ninja \
            -DCMAKE_TOOLCHAIN_FILE="$here/cmake/mingw-w64-x86_64.cmake" \
            -DORIN_WINDOWS_PREFIX="$toolchain_dir" -DCMAKE_BUILD_TYPE=Release \
            -DBUILD_SHARED_LIBS=OFF -DZLIB_LIBRARY="$zlib" -DCMAKE_INSTALL_PREFIX="$prefix" >&2
        cmake --build build-xlsxwriter >&2 && cmake --install build-xlsxwriter >&2
        sed -i -e 's|^prefix=.*|prefix=${pcfiledir}/../..|' -e 's|-lz$|-l:libz.a|' \
            "$prefix/lib/pkgconfig/xlsxwriter.pc"

        # ReadStat: the library's files as its Makefile.am lists them, and the iconv.
        cd readstat-*/
        sources=$(sed -n '/^libreadstat_la_SOURCES *+*= *\\/,/^$/p' Makefile.am | grep -o 'src/[^ ]*\.c')
        version=$(sed -n 's/^AC_INIT(\[ReadStat\], *\[\([0-9.]*\)\].*/\1/p' configure.ac)
        mkdir -p objects
        for source in $sources "$iconv_dir/iconv.c"; do
            x86_64-w64-mingw32-gcc-posix -O2 -std=c99 -DHAVE_ZLIB=1 -I"$iconv_dir" -c "$source" \
                -o "objects/$(echo "$source" | tr / _).o" || exit 1
        done
        mkdir -p "$prefix/include" "$prefix/lib/pkgconfig"
        x86_64-w64-mingw32-ar rcs "$prefix/lib/libreadstat.a" objects/*.o
        cp src/readstat.h "$prefix/include/"
        cat >"$prefix/lib/pkgconfig/readstat.pc" <<EOF
prefix=\${pcfiledir}/../..
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: ReadStat
Description: reads and writes the files of statistics programs (static, for MinGW-w64)
Version: $version
Cflags: -I\${includedir}
Libs: -L\${libdir} -lreadstat -l:libz.a
EOF
        cd "$work"
        x86_64-w64-mingw32-gcc-posix -O2 -std=c99 -I"$iconv_dir" -o iconv-test.exe \
            "$iconv_dir/iconv-test.c" "$iconv_dir/iconv.c"
        WINEPREFIX="$work/wine" WINEDEBUG=-all wine iconv-test.exe >&2 2>/dev/null ||
            die "the iconv for MinGW failed its check under Wine"
        echo "$recipe" >"$prefix/recipe"
    ) || die "the build of libxlsxwriter and ReadStat failed; its work folder is $work"
    # Swapped in whole, so that a build started at the same time never sees half of it.
    scratch=$(mktemp -d "$toolchain_dir/.formats.XXXXXX")
    mv "$prefix" "$scratch/formats-mingw"
    if [ -d "$toolchain_dir/formats-mingw" ]; then
        mv -T "$toolchain_dir/formats-mingw" "$scratch/old" 2>/dev/null || true
    fi
    mv -T "$scratch/formats-mingw" "$toolchain_dir/formats-mingw" 2>/dev/null || true
    rm -rf "$scratch" "$work"
}
ensure_formats() {
    recipe=$(formats_recipe)
    if [ "$(cat "$1/formats-mingw/recipe" 2>/dev/null)" = "$recipe" ]; then
        return
    fi
    say "building libxlsxwriter and ReadStat for MinGW-w64 from Debian's source packages"
    build_formats "$1" "$recipe"
    say "built libxlsxwriter and ReadStat into $1/formats-mingw"
}

if archive=$(find_archive); then
    target="$cache/windows-toolchain-$(echo "$want_sum" | cut -c1-12)"
    if [ -d "$target/qt6-mingw" ]; then
        say "using $target (unpacked before from $archive_name)"
    else
        unpack "$archive" "$target"
        say "unpacked $archive into $target (SHA-256 checked)"
    fi
else
    target="$cache/windows-toolchain-from-source"
    if [ -d "$target/qt6-mingw" ]; then
        say "no shared archive; using $target, rebuilt before from Debian's source packages"
    else
        say "no shared archive ($archive_name); rebuilding it from Debian's source packages (25-30 min)"
        rebuild_from_source "$target"
        say "rebuilt Qt and libsodium for MinGW-w64 from Debian's source packages into $target"
    fi
fi
ensure_formats "$target"
echo "$target"
