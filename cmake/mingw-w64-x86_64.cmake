# Cross build for 64-bit Windows with MinGW-w64 (Debian's posix-threads GCC) against the Qt,
# libsodium and formats (libxlsxwriter, ReadStat) prefixes that scripts/windows-toolchain.sh
# makes ready. Pass their folder as
# -DORIN_WINDOWS_PREFIX=<dir> (or in the environment variable of the same name).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingw_triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw_triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_triple}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_triple}-windres)

if(NOT ORIN_WINDOWS_PREFIX)
    set(ORIN_WINDOWS_PREFIX "$ENV{ORIN_WINDOWS_PREFIX}")
endif()
if(NOT IS_DIRECTORY "${ORIN_WINDOWS_PREFIX}/qt6-mingw")
    message(FATAL_ERROR "ORIN_WINDOWS_PREFIX (${ORIN_WINDOWS_PREFIX}) holds no qt6-mingw/: "
                        "run scripts/windows-toolchain.sh, which prints the folder")
endif()
set(ORIN_WINDOWS_PREFIX "${ORIN_WINDOWS_PREFIX}" CACHE PATH "Folder of qt6-mingw/ and sodium-mingw/")
# try_compile projects get the prefix too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ORIN_WINDOWS_PREFIX)

set(ORIN_MINGW_SYSROOT /usr/${mingw_triple})
set(CMAKE_FIND_ROOT_PATH ${ORIN_MINGW_SYSROOT} ${ORIN_WINDOWS_PREFIX}/qt6-mingw
                         ${ORIN_WINDOWS_PREFIX}/sodium-mingw ${ORIN_WINDOWS_PREFIX}/formats-mingw)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_PREFIX_PATH ${ORIN_WINDOWS_PREFIX}/qt6-mingw)

# The Qt of the prefix is the same version as Debian's, whose moc, rcc and uic serve it.
set(QT_HOST_PATH /usr)

# libsodium, libxlsxwriter and ReadStat through their own pkg-config files, never the host's.
# The cross build's search rules drop their library folders from the link line, so they are
# named there as well.
set(ENV{PKG_CONFIG_LIBDIR}
    "${ORIN_WINDOWS_PREFIX}/sodium-mingw/lib/pkgconfig:${ORIN_WINDOWS_PREFIX}/formats-mingw/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(CMAKE_EXE_LINKER_FLAGS_INIT
    "-L${ORIN_WINDOWS_PREFIX}/sodium-mingw/lib -L${ORIN_WINDOWS_PREFIX}/formats-mingw/lib")

# ctest starts the test programs through Wine (scripts/wine-test.sh keeps their output).
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-test.sh)
