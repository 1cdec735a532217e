#!/bin/sh
# Installs the Debian packages of a list file (debian-packages.txt unless another is given)
# that are not installed yet.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
list=${1:-"$here/debian-packages.txt"}

missing=""
for pkg in $(grep -v '^#' "$list" | grep -v '^[[:space:]]*$'); do
    status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
    case "$status" in
        *"install ok installed"*) ;;
        *) missing="$missing $pkg" ;;
    esac
done
[ -z "$missing" ] && exit 0

if ! command -v apt-get >/dev/null 2>&1; then
    echo "Missing packages:$missing" >&2
    echo "This machine has no apt-get; install them by hand." >&2
    exit 1
fi

if [ "$(id -u)" -eq 0 ]; then
    as_root=""
elif command -v sudo >/dev/null 2>&1; then
    as_root="sudo"
else
    echo "Missing packages:$missing" >&2
    echo "Run as root or install sudo to let the build install them." >&2
    exit 1
fi

echo "Installing:$missing"
export DEBIAN_FRONTEND=noninteractive
$as_root apt-get update -q </dev/null
# shellcheck disable=SC2086
$as_root apt-get install -y -q --no-install-recommends $missing </dev/null
