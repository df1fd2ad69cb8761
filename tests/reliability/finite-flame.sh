#!/usr/bin/env bash
# The laser's flame is made to burn forever and the scene keeps it, moving it
# with the laser. A copy of the asset folder whose Bluw_Fire.plist burns for a
# while (or not at all) instead must leave the laser scene playable: the flame
# burns out, stays in the scene, and the whole route still plays to the next
# scene, at a 3:4 and a 9:16 frame.
#
#   finite-flame.sh MYGAME ASSET_DIR ROUTE_DIR WORK_DIR
set -euo pipefail
mygame=$1 assets=$2 routes=$3 work=$4
rm -rf "$work"
mkdir -p "$work"
status=0
for duration in 1 0; do
    copy="$work/assets-$duration"
    cp -r "$assets" "$copy"
    sed -i "s|<key>duration</key><real>-1</real>|<key>duration</key><real>$duration</real>|" "$copy/Bluw_Fire.plist"
    if ! grep -q "<key>duration</key><real>$duration</real>" "$copy/Bluw_Fire.plist"; then
        echo "Bluw_Fire.plist does not burn forever: nothing to change" >&2
        exit 1
    fi
    script="$work/flame-$duration.script"
    # The flame is over long before the laser is picked up and moved.
    printf 'wait 3\ninclude %s\nexpect scene Level_Sence_2_3\n' "$(realpath "$routes/Level_Sence_2_2.steps")" >"$script"
    for frame in 768x1024 720x1280; do
        run="$work/flame-$duration-$frame"
        if ! "$mygame" --headless --scene Level_Sence_2_2 --assets "$copy" --script "$script" --frame-size "$frame" \
            --shots "$run" --trace >"$run.trace" 2>"$run.stderr"; then
            echo "duration $duration at $frame: the laser scene did not play through (stderr: $run.stderr)" >&2
            tail -n 20 "$run.stderr" >&2
            status=1
        elif grep -q "warning" "$run.stderr"; then
            echo "duration $duration at $frame: a warning for a well-formed file:" >&2
            grep "warning" "$run.stderr" >&2
            status=1
        fi
    done
done
exit "$status"
