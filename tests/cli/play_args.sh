#!/usr/bin/env bash
# The play command without a display: which of its arguments go on to the
# headless demo, which are left out, and where the gallery is said to be.
#
#   play_args.sh SCRIPTS_DIR
set -uo pipefail
. "$1/play-args.sh"

failures=0
# row 'DEMO ARGS' 'DROPPED' SHOTS -- ARGS...
row() {
    local want_args=$1 want_dropped=$2 want_shots=$3
    shift 4
    headless_demo_args "$@"
    local got_args got_dropped
    got_args=$(printf '[%s]' "${demo_args[@]}")
    got_dropped=$(printf '[%s]' "${dropped[@]}")
    [[ ${#dropped[@]} -gt 0 ]] || got_dropped=
    if [[ $got_args != "$want_args" || $got_dropped != "$want_dropped" || $demo_shots != "$want_shots" ]]; then
        failures=$((failures + 1))
        echo "FAIL play.sh $*: demo gets $got_args (not $want_args), drops $got_dropped (not $want_dropped)," \
            "gallery in $demo_shots (not $want_shots)"
    else
        echo "ok   play.sh $*"
    fi
}

row '[--shots][shots/demo]' '' shots/demo --
row '[--frame-size][540x960][--shots][shots/demo]' '' shots/demo -- --frame-size 540x960
row '[--frame-size=540x960][--seed][7][--verbose][--shots][shots/demo]' '' shots/demo -- \
    --frame-size=540x960 --seed 7 --verbose
row '[--assets][my assets][--shots][shots/demo]' '' shots/demo -- --assets 'my assets'
row '[--shots][out dir]' '' 'out dir' -- --shots 'out dir'
row '[--shots=pics]' '' pics -- --shots=pics
row '[--shots][shots/demo]' '[--demo]' shots/demo -- --demo
row '[--seed][3][--shots][shots/demo]' '[--scene][Level_Scene_1][--quit-after][5]' shots/demo -- \
    --scene Level_Scene_1 --seed 3 --quit-after 5
row '[--shots][shots/demo]' '[--scene=LevelScene6][--quit-after=2]' shots/demo -- --scene=LevelScene6 --quit-after=2
# Anything else goes on for the game to judge (and refuse).
row '[--bogus][--shots][shots/demo]' '' shots/demo -- --bogus

[[ $failures -eq 0 ]]
