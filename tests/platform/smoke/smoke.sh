#!/bin/sh
# The window host under a virtual X server: it starts on the title screen,
# draws a real picture (compared with the headless runner's picture of the
# same moment) and closes by itself with status 0.
# usage: smoke.sh MYGAME SHOT_COMPARE OUTDIR
mygame=$1
compare=$2
out=$3
if ! command -v Xvfb >/dev/null 2>&1; then
    echo "Xvfb not found: smoke test skipped"
    exit 77
fi
mkdir -p "$out" || exit 1
rm -f "$out/window.png" "$out/headless.png" "$out/display"

# The X server takes a free display itself and says which (-displayfd): a
# number picked from the lock files in /tmp, as xvfb-run -a does, may be
# taken by a server those files do not show (one of a chroot, or one that
# started a moment later).
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$out/display" >"$out/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null' EXIT
tries=0
until [ -s "$out/display" ] && grep -q '^[0-9][0-9]*$' "$out/display"; do
    tries=$((tries + 1))
    if [ "$tries" -gt 100 ] || ! kill -0 "$xvfb" 2>/dev/null; then
        cat "$out/xvfb.log"
        echo "Xvfb did not start"
        exit 1
    fi
    sleep 0.1
done

# The picture is taken by the host itself once the game clock reaches 2 s.
env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy MYGAME_SHOT_AT="2:$out/window.png" DISPLAY=":$(cat "$out/display")" \
    "$mygame" --frame-size 540x960 --seed 1 --quit-after 4
status=$?
kill "$xvfb"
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
