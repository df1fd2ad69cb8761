#!/usr/bin/env bash
# Configures a build tree from a preset of CMakePresets.json.
#
#   configure.sh [--if-unconfigured] PRESET BUILD_DIR [CMAKE-ARGS...]
#
# --if-unconfigured leaves a tree alone that has a build file (build.ninja,
# or Makefile for another generator): ninja or make configures it again
# when its CMake files change. A configure that failed (a package missing)
# wrote none, so it runs again.
# The presets ask for Ninja; a tree made earlier with another generator keeps
# its own, since CMake cannot switch the generator of an existing tree.
set -euo pipefail

if_unconfigured=0
if [[ ${1:-} == --if-unconfigured ]]; then
    if_unconfigured=1
    shift
fi
if [[ $# -lt 2 ]]; then
    echo "usage: $0 [--if-unconfigured] PRESET BUILD_DIR [CMAKE-ARGS...]" >&2
    exit 2
fi
preset=$1 build=$2
shift 2
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
if ((if_unconfigured)) && [[ -f $build/build.ninja || -f $build/Makefile ]]; then
    exit 0
fi

generator=()
if [[ -f $build/CMakeCache.txt ]]; then
    old=$(sed -n 's/^CMAKE_GENERATOR:INTERNAL=//p' "$build/CMakeCache.txt")
    if [[ -n $old && $old != Ninja ]]; then
        generator=(-G "$old")
    fi
fi
exec cmake --preset "$preset" -B "$build" "${generator[@]}" "$@"
