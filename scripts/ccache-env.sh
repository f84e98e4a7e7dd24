# Sourced by the build scripts: the compiler cache's settings for this project's builds, when
# ccache is installed (scripts/deps.sh installs it). Sets `ccache_launcher` to the CMake
# arguments that put it in front of the compilers (empty without ccache).
#
# - CCACHE_BASEDIR and CCACHE_NOHASHDIR: paths are hashed relative to the clone, and debug
#   builds do not hash the working folder, so a new clone (CI's among them) or a second work
#   tree is served from the cache.
# - CCACHE_SLOPPINESS: lets ccache serve sources compiled with precompiled headers (CMake's
#   -include of its cmake_pch.hxx; the header's time macros are not used).
# - CCACHE_MAXSIZE: room for the five flavours of the project (release, asan, fuzz, package,
#   windows) and a Qt for Windows built from source, with room to spare (measured: see the
#   README); a limit set in the user's ccache configuration stands.
ccache_launcher=()
if command -v ccache >/dev/null; then
    ccache_launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}
    export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
    export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}
    if [ -z "${CCACHE_MAXSIZE:-}" ] && ccache -p 2>/dev/null | grep -q '^(default) max_size'; then
        export CCACHE_MAXSIZE=5G
    fi
fi
