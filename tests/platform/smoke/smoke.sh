#!/bin/sh
# The window host under a virtual X server: it starts on the title screen,
# draws a real picture (compared with the headless runner's picture of the
# same moment) and closes by itself with status 0.
# usage: smoke.sh MYGAME SHOT_COMPARE OUTDIR
mygame=$1
compare=$2
out=$3
if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "xvfb-run not found: smoke test skipped"
    exit 77
fi
mkdir -p "$out" || exit 1
rm -f "$out/window.png" "$out/headless.png"

# The picture is taken by the host itself once the game clock reaches 2 s.
env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy MYGAME_SHOT_AT="2:$out/window.png" \
    xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$mygame" --frame-size 540x960 --seed 1 --quit-after 4
status=$?
if [ "$status" -ne 0 ]; then
    echo "the window host exited with status $status"
    exit 1
fi
if [ ! -s "$out/window.png" ]; then
    echo "the window host saved no picture"
    exit 1
fi

printf 'wait 2\nshot headless\n' >"$out/smoke.script"
env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy \
    "$mygame" --headless --frame-size 540x960 --seed 1 --script "$out/smoke.script" --shots "$out" || exit 1
exec "$compare" "$out/window.png" "$out/headless.png"
