#!/bin/sh
# The window host on a machine without a sound card: ALSA finds no device and
# the player sees our one warning line, none of libasound's own errors.
# An empty ALSA configuration stands in for the missing card (it has no
# default device), so the test means the same with or without one.
# usage: quiet_audio.sh MYGAME OUTDIR
mygame=$1
out=$2
mkdir -p "$out" || exit 1
: >"$out/empty-alsa.conf"
env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=alsa ALSA_CONFIG_PATH="$out/empty-alsa.conf" \
    "$mygame" --quit-after 1 >"$out/stdout" 2>"$out/stderr"
status=$?
cat "$out/stderr"
if [ "$status" -ne 0 ]; then
    echo "the window host exited with status $status"
    exit 1
fi
if ! grep -q '^warning: no audio device (ALSA' "$out/stderr"; then
    echo "SDL did not try ALSA here: test skipped"
    exit 77
fi
if grep -q 'ALSA lib' "$out/stderr"; then
    echo "libasound's own errors reached the player"
    exit 1
fi
if [ "$(grep -c '^warning:' "$out/stderr")" -ne 1 ]; then
    echo "expected exactly one warning line"
    exit 1
fi
