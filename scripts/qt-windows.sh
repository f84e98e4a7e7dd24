#!/usr/bin/env bash
# Builds Qt 6 (qtbase only) for 64-bit Windows from Debian's own qt6-base source with the
# mingw-w64 compilers, once, into a cache outside the repository, and prints its prefix:
#   scripts/qt-windows.sh            -> ${XDG_CACHE_HOME:-~/.cache}/uego-monitor/qt-<ver>-mingw64-<key>
#   scripts/qt-windows.sh --print    -> the prefix it would use, built or not (exit 1 if not built)
#   scripts/qt-windows.sh --archive DIR
#                                    -> builds the prefix if need be, then writes it to
#                                       DIR/qt-<ver>-mingw64-<key>.tar.xz (the prefix folder,
#                                       owner root) and prints the archive's path
# Prepared archives: when UEGO_QT_ARCHIVE_DIR names a folder holding the archive of this very
# key (qt-<ver>-mingw64-<key>.tar.xz, as --archive writes it), the prefix is unpacked from it
# instead of built: about a minute rather than an hour of CPU. Its recorded build options must
# match the script's; the absolute paths some of its files record (the prefix where it was
# built) are rewritten to the prefix here, so it works in any cache folder. An archive of
# another key is not used, and without one Qt is built as before.
# The key is a hash of the host Qt's version (the cross build uses the host's moc, rcc and uic,
# which must match), the configure options, the patches in scripts/qt-windows/ and the
# compiler's version: change any of them and the next run builds a new prefix beside the old.
# A second run with the same key does nothing. Concurrent runs wait on a lock; the build goes
# to a build folder in the cache and the finished prefix is renamed into place, so a
# prefix that exists is complete. The build tree is deleted afterwards.
#
# Environment: UEGO_QT_JOBS (default 2) parallel compile jobs; heavy links always run one at a
# time. Needs deb-src entries (added to the machine's Debian sources when missing) and the
# packages of scripts/deps.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD

mode=build
archive_out=""
case "${1:-}" in
"") ;;
--print) mode=print ;;
--archive)
    [ -n "${2:-}" ] || { echo "usage: $0 [--print | --archive DIR]" >&2; exit 2; }
    mode=archive
    archive_out=$(realpath -m "$2") ;;
*) echo "usage: $0 [--print | --archive DIR]" >&2; exit 2 ;;
esac

triplet=x86_64-w64-mingw32
cxx=$triplet-g++-posix
host_qt=$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null || true)
if [ -z "$host_qt" ] || ! command -v "$cxx" >/dev/null; then
    echo "qt-windows: needs qt6-base-dev and g++-mingw-w64-x86-64-posix (scripts/deps.sh)" >&2
    exit 2
fi
upstream=${host_qt%%+*} # 6.4.2+dfsg-10 -> 6.4.2

# A small feature set: Core, Gui, Widgets, Test and the windows and offscreen platform plugins.
# Debian's repack drops 3rdparty/wintab, hence no tablet events; FreeType stays, or the
# windows plugin does not link and the offscreen one (for the widget tests) is not built.
options=(
    -release -shared -nomake examples -nomake tests
    -no-pkg-config -no-icu -no-dbus -no-opengl
    -qt-zlib -qt-pcre -qt-libpng -no-libjpeg -qt-harfbuzz -qt-freetype -no-zstd
    -no-feature-network -no-feature-sql -no-feature-printsupport -no-feature-concurrent
    -no-feature-xml -no-feature-vulkan -no-feature-tabletevent
)
# -O1 rather than Qt's -O2: less CPU time to compile (the build is the longest step of CI), and
# a window that redraws a few times a second needs no faster code.
cmake_options=(
    -DQT_USE_DEFAULT_CMAKE_OPTIMIZATION_FLAGS=ON
    "-DCMAKE_C_FLAGS_RELEASE=-O1 -DNDEBUG" "-DCMAKE_CXX_FLAGS_RELEASE=-O1 -DNDEBUG"
)
patches=()
if [ -d scripts/qt-windows ]; then
    while IFS= read -r p; do patches+=("$p"); done < <(find scripts/qt-windows -name '*.patch' | sort)
fi

# The toolchain Qt is configured with. Its qt.toolchain.cmake records this file's absolute
# path, so the prefix keeps its own copy (lib/cmake/uego-mingw-w64-x86_64.cmake).
toolchain_text="# Written by uego-monitor's scripts/qt-windows.sh: the compilers Qt was built with.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER $triplet-gcc-posix)
set(CMAKE_CXX_COMPILER $triplet-g++-posix)
set(CMAKE_RC_COMPILER $triplet-windres)
set(CMAKE_FIND_ROOT_PATH /usr/$triplet)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
"

key=$({
    echo "host-qt $host_qt"
    echo "options ${options[*]} ${cmake_options[*]}"
    for p in ${patches[@]+"${patches[@]}"}; do echo "patch $(basename "$p")"; cat "$p"; done
    "$cxx" --version | head -1
    echo "$toolchain_text"
} | sha256sum | cut -c1-12)

cache=${XDG_CACHE_HOME:-$HOME/.cache}/uego-monitor
prefix=$cache/qt-$upstream-mingw64-$key

name=qt-$upstream-mingw64-$key
recorded_key=$(printf '%s\n' "$host_qt" "${options[*]} ${cmake_options[*]}")

if [ "$mode" = print ]; then
    echo "$prefix"
    [ -f "$prefix/lib/cmake/Qt6/Qt6Config.cmake" ]
    exit
fi

# Writes the archive of the finished prefix into $archive_out.
write_archive() {
    mkdir -p "$archive_out"
    local out=$archive_out/$name.tar.xz
    tar -C "$cache" --sort=name --owner=0 --group=0 --numeric-owner -cf - "$name" |
        xz -T0 -6 >"$out.part"
    mv -f "$out.part" "$out"
    echo "qt-windows: wrote $out ($(du -k "$out" | cut -f1) KiB)" >&2
    echo "$out"
}

# Unpacks the prepared archive $1 into $prefix. Fails (leaving nothing behind) when the
# archive holds anything but this key's prefix folder or records other build options.
unpack_archive() {
    local archive=$1 stage=$cache/.qt-unpack-$key
    rm -rf "$stage"
    mkdir -p "$stage"
    # Every member inside the one folder of this key: no absolute paths, no way out of it.
    if tar -tJf "$archive" | grep -v -E "^$name(/|\$)" | grep -q . ||
        tar -tJf "$archive" | grep -q -E '(^|/)\.\.(/|$)'; then
        echo "qt-windows: $archive holds files outside $name/; not used" >&2
        rm -rf "$stage"
        return 1
    fi
    tar -C "$stage" --no-same-owner -xJf "$archive"
    local unpacked=$stage/$name
    if [ ! -f "$unpacked/lib/cmake/Qt6/Qt6Config.cmake" ] ||
        [ "$(cat "$unpacked/uego-build-key.txt" 2>/dev/null)" != "$recorded_key" ]; then
        echo "qt-windows: $archive was built with other options; not used" >&2
        rm -rf "$stage"
        return 1
    fi
    python3 "$repo/scripts/qt-windows-relocate.py" "$unpacked" "$prefix" >&2
    mv -T "$unpacked" "$prefix"
    rm -rf "$stage"
}

mkdir -p "$cache"
exec 9>"$cache/.qt-$upstream-mingw64-$key.lock"
if ! flock -n 9; then
    echo "qt-windows: another build of $prefix is running; waiting for it" >&2
    flock 9
fi
if [ -f "$prefix/lib/cmake/Qt6/Qt6Config.cmake" ]; then
    [ "$mode" = archive ] && write_archive && exit 0
    echo "$prefix"
    exit 0
fi

archive=${UEGO_QT_ARCHIVE_DIR:+$UEGO_QT_ARCHIVE_DIR/$name.tar.xz}
if [ -n "$archive" ] && [ -f "$archive" ]; then
    echo "qt-windows: unpacking the prepared $archive" >&2
    if unpack_archive "$archive"; then
        [ "$mode" = archive ] && write_archive && exit 0
        echo "$prefix"
        exit 0
    fi
    echo "qt-windows: building from source instead" >&2
elif [ -n "${UEGO_QT_ARCHIVE_DIR:-}" ]; then
    echo "qt-windows: no prepared $name.tar.xz in $UEGO_QT_ARCHIVE_DIR; building from source" >&2
fi

# The build folder is named by the key, not made up afresh: a build that was interrupted and is
# run again compiles in the same paths, so the compiler cache serves what was already built.
work=$cache/.qt-build-$key
rm -rf "$work"
mkdir -p "$work"
trap 'rm -rf "$work"' EXIT
echo "qt-windows: building Qt $host_qt for Windows in $work (key $key)" >&2

# Debian's source package. apt-get source needs deb-src entries: add them beside the
# machine's deb entries when there are none.
sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
if ! apt-get indextargets --format '$(TARGET_OF)' 2>/dev/null | grep -qx deb-src; then
    sources=/etc/apt/sources.list.d/debian.sources
    if [ -f "$sources" ]; then
        sed -n '/^Types:.*\bdeb\b/,/^$/p' "$sources" | sed 's/^Types:.*/Types: deb-src/' |
            $sudo tee /etc/apt/sources.list.d/uego-deb-src.sources >/dev/null
    else
        grep -h '^deb ' /etc/apt/sources.list 2>/dev/null | sed 's/^deb /deb-src /' |
            $sudo tee /etc/apt/sources.list.d/uego-deb-src.list >/dev/null
    fi
    $sudo apt-get update -q >&2
fi
(cd "$work" && apt-get source -q --only-source "qt6-base=$host_qt" >&2)
src=$(find "$work" -maxdepth 1 -type d -name 'qt6-base-*' | head -1)
[ -n "$src" ] || { echo "qt-windows: apt-get source gave no qt6-base folder" >&2; exit 1; }
for p in ${patches[@]+"${patches[@]}"}; do
    echo "qt-windows: applying $(basename "$p")" >&2
    patch -d "$src" -p1 --batch <"$repo/$p" >&2
done

# Configured with the final prefix, installed into a staging root beside it, then renamed.
stage=$work/stage
staged_prefix=$stage$prefix
printf '%s' "$toolchain_text" >"$work/toolchain.cmake"
source "$repo/scripts/ccache-env.sh"
launcher=(${ccache_launcher[@]+"${ccache_launcher[@]}"})
mkdir "$work/build"
(
    cd "$work/build"
    "$src/configure" -prefix "$prefix" -xplatform win32-g++ -qt-host-path /usr "${options[@]}" -- \
        -G Ninja -DCMAKE_TOOLCHAIN_FILE="$work/toolchain.cmake" \
        -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DCMAKE_JOB_POOLS=link=1 -DCMAKE_JOB_POOL_LINK=link "${cmake_options[@]}" \
        ${launcher[@]+"${launcher[@]}"}
    cmake --build . --parallel "${UEGO_QT_JOBS:-2}"
    DESTDIR=$stage cmake --install .
) >&2

# The prefix's own toolchain copy, and every recorded path to the temporary one pointed at it.
install -m 644 "$work/toolchain.cmake" "$staged_prefix/lib/cmake/uego-mingw-w64-x86_64.cmake"
grep -rlF "$work/toolchain.cmake" "$staged_prefix" | while IFS= read -r f; do
    sed -i "s|$work/toolchain.cmake|$prefix/lib/cmake/uego-mingw-w64-x86_64.cmake|g" "$f"
done
if grep -rqF "$work" "$staged_prefix"; then
    echo "qt-windows: warning: these installed files still name the build folder:" >&2
    grep -rlF "$work" "$staged_prefix" >&2
fi
# Debian's record of Qt's licences, the bundled libraries' (FreeType, HarfBuzz, PCRE2, libpng,
# zlib) among them: it goes into the installer beside the LGPL's text.
install -D -m 644 "$src/debian/copyright" "$staged_prefix/share/doc/qt6-base/copyright"
printf '%s\n' "$recorded_key" >"$staged_prefix/uego-build-key.txt"
mv -T "$staged_prefix" "$prefix"
[ "$mode" = archive ] && write_archive && exit 0
echo "$prefix"
