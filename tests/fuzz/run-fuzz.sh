#!/usr/bin/env bash
# Runs one fuzz target for a bounded time. Builds tests/fuzz with clang's
# libFuzzer into BUILD_DIR first (one build for all targets, made by whichever
# test comes first), then fuzzes NAME from its seed corpus, tests/fuzz/corpus/NAME,
# keeping what it learns in BUILD_DIR/corpus/NAME. A crash, a sanitizer
# report, a leak or an input that runs past 10 s fails it, with that input
# in BUILD_DIR/artifacts. Where clang or its libFuzzer is missing it says so
# and exits 77, which CTest counts as skipped.
#
#   run-fuzz.sh SOURCE_DIR BUILD_DIR NAME SECONDS [LIBFUZZER-OPTIONS...]
set -euo pipefail
if [[ $# -lt 4 ]]; then
    echo "usage: $0 SOURCE_DIR BUILD_DIR NAME SECONDS [LIBFUZZER-OPTIONS...]" >&2
    exit 2
fi
src=$1 build=$2 name=$3 seconds=$4
shift 4
cc=${MYGAME_FUZZ_CC:-clang}
cxx=${MYGAME_FUZZ_CXX:-clang++}
mkdir -p "$build"

probe="$build/probe-$name"
if ! command -v "$cxx" >/dev/null 2>&1 ||
    ! printf 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }\n' |
    "$cxx" -x c++ -fsanitize=fuzzer - -o "$probe" >/dev/null 2>&1; then
    echo "fuzz.$name skipped: no $cxx with libFuzzer (-fsanitize=fuzzer) here; Debian's clang package has it"
    exit 77
fi
rm -f "$probe"

# One configure and build at a time; the other targets' tests wait here.
(
    flock 9
    # A configure that failed wrote no build file: it runs again.
    if [[ ! -f $build/build.ninja && ! -f $build/Makefile ]]; then
        generator=()
        if command -v ninja >/dev/null 2>&1; then generator=(-G Ninja); fi
        cmake -S "$src/tests/fuzz" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
            -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" >"$build/configure.log" ||
            { cat "$build/configure.log"; exit 1; }
    fi
    cmake --build "$build" --target "fuzz_$name" --parallel "${MYGAME_FUZZ_JOBS:-4}"
) 9>"$build/.lock"

corpus="$build/corpus/$name"
mkdir -p "$corpus" "$build/artifacts"
# Leaks are reported when the target exits; every input gets 10 s at most.
# libFuzzer's own status for a crash is 77, CTest's skip: every finding ends
# with 1.
exec "$build/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -error_exitcode=1 -timeout_exitcode=1 \
    -artifact_prefix="$build/artifacts/$name-" "$@" "$corpus" "$src/tests/fuzz/corpus/$name"
