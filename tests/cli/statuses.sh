#!/usr/bin/env bash
# What the host says and returns for each kind of command line: the exit
# status, how many lines reach stderr, and what they must (or must not) say.
#
#   statuses.sh MYGAME ROUTE_DIR OUTDIR
set -uo pipefail
mygame=$1 routes=$2 out=$3
rm -rf "$out"
mkdir -p "$out/pics"
: >"$out/a-file"
printf 'shot first   # the title screen\nwait 0.1\nshot second\n' >"$out/shots.script"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

failures=0
n=0
# row STATUS LINES MUST MUST_NOT -- ARGS...
#   LINES: N exactly, or <=N, >=N; MUST / MUST_NOT: extended regexps over
#   stderr ("" for none).
row() {
    local status=$1 lines=$2 must=$3 mustNot=$4
    shift 5
    n=$((n + 1))
    local err=$out/$n.stderr got=0
    "$mygame" "$@" >"$out/$n.stdout" 2>"$err" || got=$?
    local count
    count=$(wc -l <"$err")
    local why=()
    [[ $got -eq $status ]] || why+=("status $got, not $status")
    case $lines in
        '<='*) [[ $count -le ${lines#<=} ]] || why+=("$count lines on stderr, not $lines") ;;
        '>='*) [[ $count -ge ${lines#>=} ]] || why+=("$count lines on stderr, not $lines") ;;
        *) [[ $count -eq $lines ]] || why+=("$count lines on stderr, not $lines") ;;
    esac
    [[ -z $must ]] || grep -qE -- "$must" "$err" || why+=("stderr lacks /$must/")
    [[ -z $mustNot ]] || ! grep -qiE -- "$mustNot" "$err" || why+=("stderr has /$mustNot/")
    if [[ ${#why[@]} -gt 0 ]]; then
        failures=$((failures + 1))
        echo "FAIL mygame $*: ${why[*]}"
        sed 's/^/    /' "$err" | head -n 8
    else
        echo "ok   mygame $*"
    fi
}

ads='\bads?\b|advert|interstitial'

# The window host refuses the headless runner's options in one line, before
# any window; the runner refuses the window's.
row 2 1 '--script' '' -- --script "$out/shots.script"
row 2 1 '--trace' '' -- --trace
row 2 1 '--shots' '' -- --demo --shots "$out/pics"
row 2 1 '--monkey' '' -- --monkey 5
row 2 1 '--quit-after' '' -- --headless --quit-after 1
# Bad values and unknown options: the message, then the usage.
row 2 '>=2' 'at most 16384' '' -- --headless --frame-size 16385x1024
row 2 '>=2' 'unknown option --bogus' '' -- --bogus
row 0 0 '' '' -- --help
# Shots: written, or a failed run that names the path in the way.
row 0 0 '' '' -- --headless --script "$out/shots.script" --shots "$out/pics"
row 1 1 "shots.script:1: shot first: .*$out/a-file" '' -- --headless --script "$out/shots.script" --shots "$out/a-file"
row 1 1 'shot first' '' -- --headless --script "$out/shots.script" --shots "$out/a-file/below"
# Quiet unless asked: a level's route logs every touch and press, and the map
# asks the host for what a phone shows between levels, but only --verbose
# puts those lines on the terminal; none speaks of ads.
row 0 0 '' '' -- --headless --scene Level_Scene_1 --script "$routes/Level_Scene_1.steps" --shots "$out/pics"
row 0 '>=10' 'int_Injection = 5' '' -- --headless --verbose --scene Level_Scene_1 \
    --script "$routes/Level_Scene_1.steps" --shots "$out/pics"
row 0 0 '' '' -- --headless --scene Level_Screen
row 0 '>=2' 'host: ' "$ads" -- --headless --verbose --scene Level_Screen
# With a trace the game's lines go to it, not to stderr.
row 0 0 '' '' -- --headless --verbose --trace --scene Level_Scene_1 --script "$routes/Level_Scene_1.steps" \
    --shots "$out/pics"
grep -q ' log int_Injection = 5$' "$out/$n.stdout" || { failures=$((failures + 1)); echo "FAIL: the trace lacks the log lines"; }
[[ -s $out/pics/first.png && -s $out/pics/second.png ]] || { failures=$((failures + 1)); echo "FAIL: shots missing"; }

echo "$failures of $n command lines failed"
[[ $failures -eq 0 ]]
