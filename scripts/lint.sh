#!/usr/bin/env bash
# Checks the project's C++ (src/, tests/, tools/, fuzz/, bench/) against its style:
#   - clang-format --dry-run -Werror with the committed .clang-format, on every file;
#   - clang-tidy's readability-identifier-naming with the committed .clang-tidy, on every
#     source file in a compile database, and through them on the project's headers.
# Exits non-zero on any finding.
#
#   scripts/lint.sh         check only
#   scripts/lint.sh --fix   apply the renames clang-tidy proposes, then clang-format -i
#
# Compile databases: build/ (scripts/build.sh, the release build; configured here when
# missing) for everything built on Linux. The Windows-only sources (src/platform/win32,
# src/app/win32, the Win32 tests) are checked through build-windows/ or build-windows-core/
# when one of them has been built (scripts/build.sh windows | windows-core); a Windows-only
# file in neither gets clang-format only, and is named.
#
# With --fix, the fixes of every translation unit of both databases are gathered first and
# applied once (clang-apply-replacements drops the duplicates a header shared by many units
# gets), so a header renamed for the Linux sources is renamed for the Windows ones in the same
# step. Run it on a tree that builds, then build and run the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

fix=0
case "${1:-}" in
"") ;;
--fix) fix=1 ;;
*) echo "usage: $0 [--fix]" >&2; exit 2 ;;
esac
jobs=2

for tool in clang-format clang-tidy clang-apply-replacements; do
    if ! command -v "$tool" >/dev/null; then
        echo "lint: $tool is missing (scripts/deps.sh installs it)" >&2
        exit 2
    fi
done

mapfile -t files < <(git ls-files -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' \
    'tools/*.cpp' 'tools/*.h' 'fuzz/*.cpp' 'fuzz/*.h' 'bench/*.cpp' 'bench/*.h')
mapfile -t sources < <(printf '%s\n' "${files[@]}" | grep '\.cpp$')

status=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The sources a compile database lists, of those given on stdin, one a line.
in_database() {
    python3 -c '
import json, os, sys
root, db = sys.argv[1], sys.argv[2]
listed = {os.path.realpath(os.path.join(e["directory"], e["file"])) for e in json.load(open(db))}
for line in sys.stdin:
    path = line.strip()
    if path and os.path.realpath(os.path.join(root, path)) in listed:
        print(path)
' "$root" "$1/compile_commands.json"
}

# The Linux database: the release build's. Its generated files (moc) must exist for the Qt
# sources to parse, so it is built when missing.
if [ ! -f build/compile_commands.json ]; then
    echo "lint: no build/compile_commands.json, building the release flavour first"
    scripts/build.sh release
fi
printf '%s\n' "${sources[@]}" | in_database build >"$work/linux"

# The Windows database, for the sources the Linux one does not have.
printf '%s\n' "${sources[@]}" | grep -vxF -f "$work/linux" >"$work/rest" || true
: >"$work/windows"
windows_db=""
for dir in build-windows build-windows-core; do
    if [ -f "$dir/compile_commands.json" ]; then
        windows_db=$dir
        in_database "$dir" <"$work/rest" >"$work/windows"
        break
    fi
done
grep -vxF -f "$work/windows" "$work/rest" >"$work/none" || true
if [ -s "$work/none" ]; then
    echo "lint: in no compile database (clang-format only):"
    sed 's/^/    /' "$work/none"
fi

# clang (under clang-tidy) for a mingw database: the target, and the C++ library's folders of
# the database's own compiler, which clang does not find by itself for Debian's "12-posix".
mingw_args() {
    local compiler
    compiler=$(python3 -c 'import json, sys
print(json.load(open(sys.argv[1]))[0]["command"].split()[0])' "$1/compile_commands.json")
    printf ' --extra-arg=--target=x86_64-w64-mingw32'
    echo | "$compiler" -xc++ -E -v - 2>&1 | sed -n '/search starts here/,/End of search/p' |
        grep '/c++' | while read -r d; do printf ' --extra-arg=-isystem%s' "$d"; done
}

# clang-tidy: one process a file, $jobs at a time, each one's fixes in a file of its own. With
# --fix only compile errors are shown (the findings are what gets fixed). It reads a copy of the
# database without the precompiled header, and skips the sources that are unchanged, with all
# they include, since it last found them clean (scripts/lint-cache.py).
tidy() {
    local db=$1 list=$2 n=0
    [ -s "$list" ] || return 0
    local extra=""
    [ "$db" = build ] || extra=$(mingw_args "$db")
    local fixes="$work/fixes-$db"
    mkdir -p "$fixes"
    python3 scripts/lint-cache.py prepare "$root" "$db" "$work/db-$db" "$extra" <"$list" \
        >"$work/todo-$db"
    while IFS=$'\t' read -r f key; do
        n=$((n + 1))
        printf '%s\0%s\0%s\0' "$f" "$fixes/$n.yaml" "${key:--}"
    done <"$work/todo-$db" |
        LINT_DB=$work/db-$db LINT_EXTRA=$extra LINT_FIX=$fix xargs -0 -r -n 3 -P "$jobs" sh -c '
        clang-tidy --quiet -p "$LINT_DB" $LINT_EXTRA --export-fixes="$1" "$0" >"$1.out" 2>/dev/null
        rc=$?
        if [ "$LINT_FIX" = 1 ]; then grep -A3 "clang-diagnostic-error" "$1.out"; else cat "$1.out"; fi
        if [ $rc -eq 0 ] && [ "$LINT_FIX" = 0 ] && [ "$2" != - ] && [ ! -s "$1.out" ]; then
            python3 scripts/lint-cache.py clean "$2"
        fi
        [ $rc -eq 0 ]' || return 1
}

tidy_status=0
tidy build "$work/linux" || tidy_status=1
if [ -n "$windows_db" ]; then
    tidy "$windows_db" "$work/windows" || tidy_status=1
fi

if [ $fix -eq 1 ]; then
    # All the fixes at once, duplicates (a header seen by many units) applied once.
    shopt -s nullglob
    yamls=("$work"/fixes-*/*.yaml)
    if [ ${#yamls[@]} -gt 0 ]; then
        mkdir -p "$work/all"
        for y in "${yamls[@]}"; do
            cp "$y" "$work/all/$(basename "$(dirname "$y")")-$(basename "$y")"
        done
        clang-apply-replacements --remove-change-desc-files=false "$work/all"
    fi
    clang-format -i "${files[@]}"
    echo "lint: renames applied and files formatted; build and test before committing"
    exit 0
fi
[ $tidy_status -eq 0 ] || { echo "lint: clang-tidy found names against the style" >&2; status=1; }

if ! clang-format --dry-run -Werror "${files[@]}"; then
    echo "lint: clang-format would change the files above (clang-format -i, or $0 --fix)" >&2
    status=1
fi
exit $status
