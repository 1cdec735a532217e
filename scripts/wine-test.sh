#!/bin/sh
# Runs one Windows test program under Wine for ctest (the cross build's emulator) and prints what
# it reported. A Qt test program's console output is lost when piped under Wine, so it writes
# its log to a file (-o FILE,txt), printed here once it ends; the exit code is Wine's, which is
# the program's. The log stays in $ORIN_WINE_TEST_LOGS when that is set, for the SKIP summary.
set -u
program=$1
shift
name=$(basename "$program" .exe)
logs=${ORIN_WINE_TEST_LOGS:-}
if [ -n "$logs" ]; then
    mkdir -p "$logs"
    log="$logs/$name.txt"
else
    log=$(mktemp)
fi
rm -f "$log"
# Wine keeps the Unix variables named QT_* (and a few others) from Windows programs and hands
# them WINEQT_* under the plain name instead: so the tests' QT_QPA_PLATFORM and the like reach Qt.
for var in $(env | sed -n 's/^\(QT_[A-Za-z0-9_]*\)=.*/\1/p'); do
    eval "export WINE$var=\"\$$var\""
done
wine "$program" "$@" -o "Z:$log,txt"
status=$?
[ -f "$log" ] && cat "$log"
[ -n "$logs" ] || rm -f "$log"
exit $status
