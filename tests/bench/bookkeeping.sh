#!/usr/bin/env bash
# bench/run's bookkeeping on figures made up for it, with nothing measured:
# a run with every figure passes; one with a figure missing or without a
# number ends with status 1 and names it; a naive program or our heaviest
# frame that fails or gives no time, or a benchmark's output without the
# result asked of it, fails the run with the reason.
#
#   bookkeeping.sh SOURCE_DIR
set -uo pipefail
root=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Every figure a run reports (the table of docs/benchmarks.md).
names=(draw_vs_floor update_build_no_raster dressup_frame_growth heaviest_vs_naive
       launch_headless launch_window launch_window_xvfb window_xvfb_fps
       scene_change_frame scene_change_cpu scene_change_no_raster playthrough_peak
       dense_playthrough_peak dense_scene_change_ratio phone_frame_median phone_frame_p99
       phone_scene_change_cpu tallest_playthrough_peak burst_cost asset_generation playthroughs_growth)

failures=0
checks=0
# check STATUS MUST_SAY WHAT COMMANDS: runs the commands in a shell of their
# own after sourcing the bookkeeping; its status must be STATUS and its
# stderr match MUST_SAY (an extended regexp; "" for anything).
check() {
    local want=$1 must=$2 what=$3 commands=$4
    checks=$((checks + 1))
    local got=0
    (source "$root/bench/figures.sh" && eval "$commands") >"$work/out" 2>"$work/err" || got=$?
    local why=()
    [[ $got -eq $want ]] || why+=("status $got, not $want")
    [[ -z $must ]] || grep -qE -- "$must" "$work/err" || why+=("stderr lacks /$must/")
    if ((${#why[@]})); then
        failures=$((failures + 1))
        echo "FAIL $what: ${why[*]}"
        sed 's/^/    /' "$work/err" | head -n 5
    fi
}

# Writes a run's figure lines: every figure with a number, but SKIP left
# out and BAD given the value BAD_VALUE.
figures() {  # SKIP BAD BAD_VALUE
    local name value
    for name in "${names[@]}"; do
        [[ $name == "$1" ]] && continue
        value=1.25
        [[ $name == "$2" ]] && value=$3
        echo "$name $value ms <2 met"
    done >"$work/figures.txt"
}
noted="while read -r line; do figure \"\$line\"; done <'$work/figures.txt'; report_figures"

figures "" "" ""
check 0 "" "every figure with a number" "$noted"
for name in "${names[@]}"; do
    figures "$name" "" ""
    check 1 "not measured: $name( |$)" "$name missing" "$noted"
    figures "" "$name" nan
    check 1 "not measured: $name=nan" "$name nan" "$noted"
done
# Other values that are no number, each once.
for value in -nan inf . 1.2.3 12ms; do
    figures "" launch_window "$value"
    check 1 "not measured: launch_window=" "launch_window $value" "$noted"
done
# Why a figure could not be measured comes with its name.
figures launch_window_xvfb "" ""
check 1 "not measured: launch_window_xvfb \(Xvfb is not installed\)" "a reason" \
    "not_measured 'Xvfb is not installed'; $noted"

# Stand-ins for the naive program: one that fails, one that gives no time,
# one that gives 120.5 us.
printf '#!/bin/sh\necho "cannot read $1" >&2\nexit 2\n' >"$work/failing"
printf '#!/bin/sh\necho "naive-us nan (3 sprites, 1 pictures)"\n' >"$work/no-time"
printf '#!/bin/sh\necho "naive-us 120.5 (3 sprites, 1 pictures)"\n' >"$work/working"
chmod +x "$work/failing" "$work/no-time" "$work/working"
check 1 "the naive program failed" "a failing naive program" "run_naive '$work/failing' sprites assets"
check 1 "the naive program gave no time" "a naive program without a time" "run_naive '$work/no-time' sprites assets"
check 0 "" "a working naive program" \
    "run_naive '$work/working' sprites assets && [[ \$naive_us == 120.5 && \$naive_rest == '(3 sprites, 1 pictures)' ]]"

# Our heaviest frame in rounds with the naive program: stand-ins for our
# benchmark (60.25 us, one that fails, one without a time) beside the
# working naive program; the ratio is the median of the rounds'.
printf '#!/bin/sh\necho "scene $2 frame 9: 3 sprites"\necho "ours-us 60.25"\n' >"$work/ours"
printf '#!/bin/sh\necho "no route plays scene $2" >&2\nexit 2\n' >"$work/ours-failing"
printf '#!/bin/sh\necho "ours-us"\n' >"$work/ours-no-time"
chmod +x "$work/ours" "$work/ours-failing" "$work/ours-no-time"
check 0 "" "rounds of ours and the naive program" \
    "heaviest_rounds '$work/ours' Scene '$work/working' sprites assets 3 && awk \"BEGIN { exit !(\$heaviest_ratio == 0.5) }\" &&
     [[ \$heaviest_rest == *'ours 60.25 us, naive 120.5 us; '*'(3 sprites, 1 pictures)' ]]"
check 1 "our heaviest frame failed" "our heaviest frame failing" \
    "heaviest_rounds '$work/ours-failing' Scene '$work/working' sprites assets 3"
check 1 "our heaviest frame gave no time" "our heaviest frame without a time" \
    "heaviest_rounds '$work/ours-no-time' Scene '$work/working' sprites assets 3"
check 1 "the naive program gave no time" "the naive program without a time, in rounds" \
    "heaviest_rounds '$work/ours' Scene '$work/no-time' sprites assets 3"

# A benchmark's result by its key; one missing ends the run and says which.
printf 'fade a b\nresult: peak_mb 151.5\nresult: phone_frames 10 over 0 median_ms 3.1\n' >"$work/results.txt"
check 0 "" "a result that is there" \
    "[[ \$(result_of '$work/results.txt' peak_mb) == 151.5 && \$(result_of '$work/results.txt' phone_frames) == '10 over 0 median_ms 3.1' ]]"
check 1 "results.txt gave no burst_ms" "a result that is not there" "result_of '$work/results.txt' burst_ms"

echo "$checks checks, $failures failed"
((failures == 0))
