#!/usr/bin/env bash
# Installs what is missing, builds everything (the release preset) into build/
# and the browser build into build-web/ (scripts/web-build.sh), and runs every
# test. Exits non-zero on any failure. Arguments go to CMake's
# configure step (e.g. -DMYGAME_WERROR=ON); MYGAME_BUILD_DIR and
# MYGAME_WEB_BUILD_DIR pick other build folders, MYGAME_JOBS the number of
# parallel jobs (default: one a core).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${MYGAME_BUILD_DIR:-$root/build}
web=${MYGAME_WEB_BUILD_DIR:-$root/build-web}
jobs=${MYGAME_JOBS:-$(nproc)}
cd "$root"

scripts/install-deps.sh
scripts/configure.sh release "$build" -DMYGAME_WEB_BUILD_DIR="$web" "$@"
cmake --build "$build" -j"$jobs"
# The browser build, which the tests labelled web play (its libraries are
# built once and cached outside the checkout); warnings are errors there
# too when they are here.
web_args=()
for arg in "$@"; do
    [[ $arg != -DMYGAME_WERROR=* ]] || web_args+=("$arg")
done
MYGAME_BUILD_DIR=$build MYGAME_WEB_BUILD_DIR=$web MYGAME_JOBS=$jobs scripts/web-build.sh "${web_args[@]}"
ctest --preset release --test-dir "$build" -j"$jobs"
