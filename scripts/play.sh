#!/usr/bin/env bash
# Installs what is missing, builds the game and plays it in a window.
# Without a display it plays the demo headless and says where its pictures
# are; the arguments that make sense there go on to it.
# Extra arguments go to the game (e.g. --frame-size 600x800).
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
. scripts/play-args.sh

bash scripts/install-deps.sh play

# Only what playing needs: the game and its assets, not the tests (whose
# tools only scripts/test.sh installs). A tree already built with its tests
# keeps them.
preset=play
if [[ -f build/build.ninja ]] && grep -qx 'MYGAME_TESTS:BOOL=ON' build/CMakeCache.txt 2>/dev/null; then
    preset=release
fi
bash scripts/configure.sh "$preset" build
cmake --build build --target mygame -j "${MYGAME_JOBS:-$(nproc 2>/dev/null || echo 2)}"

demo() {
    headless_demo_args "$@"
    echo "No display found: the game plays its demo headless instead (a few seconds)."
    [[ ${#dropped[@]} -eq 0 ]] || echo "(The demo plays from the title screen by itself: ${dropped[*]} left out.)"
    set +e
    build/mygame --headless --demo "${demo_args[@]}"
    local status=$?
    set -e
    [[ $status -eq 0 ]] || return "$status"
    case $demo_shots in
        /*) ;;
        *) demo_shots=$root/$demo_shots ;;
    esac
    echo "The demo's gallery, a picture of every step: $demo_shots/index.html"
}

# Asked for the text or the headless runner: no window to fall back from.
for arg in "$@"; do
    case $arg in
        --help | -h | --version | --headless | --headless=*) exec build/mygame "$@" ;;
    esac
done

if [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} ]]; then
    demo "$@"
    exit
fi
set +e
build/mygame "$@"
status=$?
set -e
# 3: the game found no display after all.
if [[ $status -eq 3 ]]; then
    demo "$@"
    exit
fi
exit "$status"
