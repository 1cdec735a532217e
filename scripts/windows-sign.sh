#!/bin/sh
# Signs one Windows program in place with osslsigncode (Authenticode, SHA-256), with the
# certificate and key of a PKCS#12 file:
#   ORIN_SIGN_CERT       the .pfx/.p12 file
#   ORIN_SIGN_PASSWORD   its password (may be empty)
#   ORIN_SIGN_TIMESTAMP  a time-stamping server's URL (optional: without one the signature holds
#                        only while the certificate is valid)
#   windows-sign.sh FILE.exe
set -eu
file=$1
say() { echo "windows-sign: $*" >&2; }
command -v osslsigncode >/dev/null || { say "osslsigncode is missing (Debian package osslsigncode)"; exit 1; }
[ -f "${ORIN_SIGN_CERT:-}" ] || { say "ORIN_SIGN_CERT (${ORIN_SIGN_CERT:-}) names no file"; exit 1; }
# The password reaches osslsigncode in a file only this user reads, never on a command line.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
(umask 077 && printf '%s' "${ORIN_SIGN_PASSWORD:-}" >"$scratch/password")
set -- -pkcs12 "$ORIN_SIGN_CERT" -readpass "$scratch/password" -h sha256 -n "ORIN-ZK"
if [ -n "${ORIN_SIGN_TIMESTAMP:-}" ]; then
    set -- "$@" -ts "$ORIN_SIGN_TIMESTAMP"
fi
osslsigncode sign "$@" -in "$file" -out "$scratch/signed" >"$scratch/log" 2>&1 ||
    { cat "$scratch/log" >&2; say "could not sign $file"; exit 1; }
# Written over in place: makensis and the zip take the file under its own name.
cat "$scratch/signed" >"$file"
