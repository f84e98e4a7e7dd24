#!/usr/bin/env bash
# Configures and builds one flavour of the project.
#   scripts/build.sh            -> build/       (RelWithDebInfo)
#   scripts/build.sh asan       -> build-asan/  (ASan + UBSan)
#   scripts/build.sh fuzz       -> build-fuzz/  (clang, libFuzzer, ASan + UBSan)
#   scripts/build.sh fuzz-campaign -> build-fuzz-campaign/ (the same targets at -O1, for the
#                                  long campaigns of scripts/fuzz.sh)
#   scripts/build.sh windows    -> build-windows/ (mingw-w64 cross build, tests run by ctest
#                                  under Wine: the whole program and its tests against the Qt
#                                  for Windows that scripts/qt-windows.sh built, or the one
#                                  UEGO_QT_DIR names; without one, the core and its unit tests)
#   scripts/build.sh windows-core -> build-windows-core/ (the core and its unit tests for
#                                  Windows only, whatever Qt for Windows there is)
set -euo pipefail
cd "$(dirname "$0")/.."

flavour=${1:-release}
targets=()
case "$flavour" in
release) dir=build; args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo) ;;
asan) dir=build-asan; args=(-DCMAKE_BUILD_TYPE=Debug -DUEGO_SANITIZE=ON -DUEGO_BUILD_BENCH=OFF) ;;
fuzz) dir=build-fuzz; args=(-DCMAKE_BUILD_TYPE=Debug -DUEGO_SANITIZE=ON -DUEGO_FUZZ=ON
        -DUEGO_BUILD_BENCH=OFF -DCMAKE_CXX_COMPILER=clang++)
      targets=(--target fuzz_frame_decoder fuzz_log_reader) ;;
fuzz-campaign) dir=build-fuzz-campaign; args=(-DCMAKE_BUILD_TYPE=Release
        -DCMAKE_CXX_FLAGS_RELEASE="-O1 -g" -DUEGO_SANITIZE=ON -DUEGO_FUZZ=ON
        -DUEGO_BUILD_BENCH=OFF -DCMAKE_CXX_COMPILER=clang++)
      targets=(--target fuzz_frame_decoder fuzz_log_reader) ;;
windows-core) dir=build-windows-core; args=(-DCMAKE_BUILD_TYPE=Release
        -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG"
        -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" -DUEGO_BUILD_BENCH=OFF
        -DUEGO_QT_DIR=) ;;
windows) dir=build-windows; args=(-DCMAKE_BUILD_TYPE=Release
        -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG"
        -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" -DUEGO_BUILD_BENCH=OFF)
      if [ -z "${UEGO_QT_DIR:-}" ] && cached=$(scripts/qt-windows.sh --print 2>/dev/null); then
          # Built from Debian's sources against the host's Qt, whose tools (moc) it uses.
          UEGO_QT_DIR=$cached
          QT_HOST_PATH=${QT_HOST_PATH:-/usr}
          args+=(-DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake)
      fi
      if [ -n "${UEGO_QT_DIR:-}" ]; then args+=(-DUEGO_QT_DIR="$UEGO_QT_DIR"); fi
      if [ -n "${QT_HOST_PATH:-}" ]; then args+=(-DQT_HOST_PATH="$QT_HOST_PATH"); fi ;;
*) echo "usage: $0 [release|asan|fuzz|fuzz-campaign|windows|windows-core]" >&2; exit 2 ;;
esac

# ccache keeps rebuilds of several flavours, work trees and clones cheap.
source scripts/ccache-env.sh
args+=(${ccache_launcher[@]+"${ccache_launcher[@]}"})
cmake -S . -B "$dir" -G Ninja "${args[@]}" >/dev/null
cmake --build "$dir" -j "$(nproc)" "${targets[@]}"
