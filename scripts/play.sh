#!/bin/sh
# Installs what is missing, builds the game and plays it in a window.
# Without a display it plays the demo headless and says where its pictures are.
# Extra arguments go to the game (e.g. --frame-size 600x800).
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

bash scripts/install-deps.sh

# Only what playing needs: the game and its assets, not the tests.
bash scripts/configure.sh release build
cmake --build --preset game -j "$(nproc 2>/dev/null || echo 2)"

demo() {
    echo "No display found: playing the demo headless instead."
    mkdir -p shots/demo
    build/mygame --headless --script scripts/demo.script --shots shots/demo
    echo "The demo's screenshots are in $root/shots/demo"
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
