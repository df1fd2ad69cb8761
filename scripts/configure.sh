#!/usr/bin/env bash
# Configures a build tree from a preset of CMakePresets.json.
#
#   configure.sh PRESET BUILD_DIR [CMAKE-ARGS...]
#
# The presets ask for Ninja; a tree made earlier with another generator keeps
# its own, since CMake cannot switch the generator of an existing tree.
set -euo pipefail

if [[ $# -lt 2 ]]; then
    echo "usage: $0 PRESET BUILD_DIR [CMAKE-ARGS...]" >&2
    exit 2
fi
preset=$1 build=$2
shift 2
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

generator=()
if [[ -f $build/CMakeCache.txt ]]; then
    old=$(sed -n 's/^CMAKE_GENERATOR:INTERNAL=//p' "$build/CMakeCache.txt")
    if [[ -n $old && $old != Ninja ]]; then
        generator=(-G "$old")
    fi
fi
exec cmake --preset "$preset" -B "$build" "${generator[@]}" "$@"
