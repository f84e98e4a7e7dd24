#!/bin/sh
# wine-run.sh WINE PREFIX PROGRAM [ARGS...]: runs a Windows program under Wine in the build's
# own prefix, quietly. The cross build's test emulator (cmake/mingw-w64-x86_64.cmake).
#
# Root is no Windows user: Wine keeps a file's read-only attribute as its Unix mode, which root
# ignores. Run as root, the programs therefore run as the user nobody when setpriv is there and
# nobody can reach the program; otherwise as root (tests that need the attribute then skip).
set -eu
wine=$1
prefix=$2
shift 2
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

nobody=65534
if [ "$(id -u)" = 0 ] && command -v setpriv >/dev/null 2>&1 &&
    { [ ! -e "$1" ] || setpriv --reuid=$nobody --regid=$nobody --clear-groups test -r "$1"; }; then
    mkdir -p "$prefix"
    if [ "$(stat -c %u "$prefix")" != $nobody ]; then
        chown -R $nobody:$nobody "$prefix"
    fi
    HOME="$prefix" exec setpriv --reuid=$nobody --regid=$nobody --clear-groups -- "$wine" "$@"
fi
exec "$wine" "$@"
