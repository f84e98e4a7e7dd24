#!/usr/bin/env bash
# Configures and builds one flavour of the project.
#   scripts/build.sh            -> build/       (RelWithDebInfo)
#   scripts/build.sh asan       -> build-asan/  (ASan + UBSan)
#   scripts/build.sh fuzz       -> build-fuzz/  (clang, libFuzzer, ASan + UBSan)
set -euo pipefail
cd "$(dirname "$0")/.."

flavour=${1:-release}
targets=()
case "$flavour" in
release) dir=build; args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo) ;;
asan) dir=build-asan; args=(-DCMAKE_BUILD_TYPE=Debug -DUEGO_SANITIZE=ON -DUEGO_BUILD_BENCH=OFF) ;;
fuzz) dir=build-fuzz; args=(-DCMAKE_BUILD_TYPE=Debug -DUEGO_SANITIZE=ON -DUEGO_FUZZ=ON
        -DUEGO_BUILD_BENCH=OFF -DCMAKE_CXX_COMPILER=clang++)
      targets=(--target fuzz_frame_decoder) ;;
*) echo "usage: $0 [release|asan|fuzz]" >&2; exit 2 ;;
esac

# ccache, where installed, keeps rebuilds of several flavours and work trees cheap.
if command -v ccache >/dev/null; then
    args+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}
fi
cmake -S . -B "$dir" -G Ninja "${args[@]}" >/dev/null
cmake --build "$dir" -j "$(nproc)" "${targets[@]}"
