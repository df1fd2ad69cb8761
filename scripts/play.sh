#!/bin/sh
# Installs what is missing, builds the game and plays it in a window.
# Without a display it plays the demo headless and says where its pictures are.
# Extra arguments go to the game (e.g. --frame-size 600x800).
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

bash scripts/install-deps.sh play

# Only what playing needs: the game and its assets, not the tests.
bash scripts/configure.sh release build
cmake --build --preset game -j "$(nproc 2>/dev/null || echo 2)"

demo() {
    echo "No display found: the game plays its demo headless instead (about a minute)."
    build/mygame --headless --demo --shots shots/demo
    echo "The demo's gallery, a picture of every step: $root/shots/demo/index.html"
}

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    demo
    exit 0
fi
set +e
build/mygame "$@"
status=$?
set -e
# 3: the game found no display after all.
if [ "$status" -eq 3 ]; then
    demo
    exit 0
fi
exit "$status"
