#!/usr/bin/env bash
# Builds the Windows packages (run as scripts/package.sh windows): Qt for Windows
# (scripts/qt-windows.sh, once), the program (scripts/build.sh windows), then from build-windows/
#   build-windows/package/uego-monitor-<version>/       the program's folder, stripped
#   build-windows/uego-monitor-<version>-setup.exe       NSIS installer of that folder
#   build-windows/uego-monitor-<version>-windows.zip     the same folder, zipped
# The last two lines of the output are the installer's and the zip's paths.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

scripts/qt-windows.sh >/dev/null
scripts/build.sh windows
qt=$(scripts/qt-windows.sh --print)

dir=build-windows
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$dir/CMakeCache.txt")
[ -n "$version" ] || { echo "no version in $dir/CMakeCache.txt" >&2; exit 1; }
[ -f "$dir/windows-deploy.txt" ] || { echo "$dir is no build of the whole program" >&2; exit 1; }

name=uego-monitor-$version
app=$dir/package/$name
rm -rf "$dir/package"
mkdir -p "$app/licenses"

# The program and what it loads (cmake/WindowsRuntime.cmake lists them), stripped.
while IFS= read -r file; do
    [ -n "$file" ] || continue
    install -D -m 644 "$dir/bin/$file" "$app/$file"
    x86_64-w64-mingw32-strip --strip-unneeded "$app/$file"
done <"$dir/windows-deploy.txt"
chmod 755 "$app/uego-monitor.exe"
cp packaging/windows/uego-monitor.ico "$app/"

# Licences, with Windows line ends: the program's (GPL-3.0-or-later) and Qt's (LGPL-3, which
# adds to the GPL-3's text, and Debian's record of Qt's and its bundled libraries' licences).
crlf() { sed 's/\r*$/\r/' "$1" >"$2"; }
crlf /usr/share/common-licenses/GPL-3 "$app/licenses/uego-monitor-GPL-3.txt"
crlf /usr/share/common-licenses/LGPL-3 "$app/licenses/Qt-LGPL-3.txt"
crlf /usr/share/common-licenses/GPL-3 "$app/licenses/Qt-GPL-3.txt"
crlf "$qt/share/doc/qt6-base/copyright" "$app/licenses/Qt-copyright.txt"
cat >"$app/licenses/README.txt.tmp" <<EOF
uego-monitor $version is free software under the GNU General Public License, version 3 or
(at your option) any later version: uego-monitor-GPL-3.txt.

It uses Qt $(sed -n 1p "$qt/uego-build-key.txt") (Qt6Core.dll, Qt6Gui.dll, Qt6Widgets.dll and the
plugins in platforms\\ and styles\\) under the GNU Lesser General Public License, version 3:
Qt-LGPL-3.txt, which adds to Qt-GPL-3.txt. Qt's sources are Debian's qt6-base source package
of that version, built unchanged; Qt-copyright.txt lists the licences of Qt and of the libraries
it bundles. You may replace these DLLs with your own build of Qt.

libstdc++-6.dll, libgcc_s_seh-1.dll and libwinpthread-1.dll come from Debian's mingw-w64
compilers (GCC Runtime Library Exception; winpthreads: MIT licence).
EOF
crlf "$app/licenses/README.txt.tmp" "$app/licenses/README.txt"
rm "$app/licenses/README.txt.tmp"

# The installer's file lists: every file and folder of the program's folder, so that the
# uninstaller removes exactly those.
lists=$dir/package/nsis
mkdir -p "$lists"
(
    cd "$app"
    find . -mindepth 1 -type d | sed 's|^\./||' | sort | while IFS= read -r d; do
        printf 'SetOutPath "$INSTDIR\\%s"\n' "${d//\//\\}"
        find "$d" -maxdepth 1 -type f | sort | while IFS= read -r f; do
            printf 'File "%s\\%s"\n' "$root/$app" "${f//\//\\}"
        done
    done
    printf 'SetOutPath "$INSTDIR"\n'
    find . -maxdepth 1 -type f | sed 's|^\./||' | sort | while IFS= read -r f; do
        printf 'File "%s\\%s"\n' "$root/$app" "$f"
    done
) >"$lists/install-files.nsh"
(
    cd "$app"
    find . -type f | sed 's|^\./||' | sort | while IFS= read -r f; do
        printf 'Delete "$INSTDIR\\%s"\n' "${f//\//\\}"
    done
    find . -mindepth 1 -type d | sed 's|^\./||' | sort -r | while IFS= read -r d; do
        printf 'RMDir "$INSTDIR\\%s"\n' "${d//\//\\}"
    done
) >"$lists/uninstall-files.nsh"

setup=$root/$dir/$name-setup.exe
zip=$root/$dir/$name-windows.zip
rm -f "$setup" "$zip"
makensis -V2 -DVERSION="$version" -DAPPDIR="$root/$app" -DFILES="$root/$lists" \
    -DOUTFILE="$setup" packaging/windows/installer.nsi
(cd "$dir/package" && cmake -E tar cf "$zip" --format=zip "$name")

echo "$name: folder $(du -sh "$app" | cut -f1), installer $(du -h "$setup" | cut -f1)," \
    "zip $(du -h "$zip" | cut -f1)" >&2
echo "$setup"
echo "$zip"
