#!/usr/bin/env bash
# The monkey's events and the game's answers repeat exactly for a seed: two
# runs of one seed give the same trace byte for byte, another seed another.
#
#   monkey-repeat.sh MYGAME OUT_DIR
set -euo pipefail
mygame=$1 out=$2
rm -rf "$out"
mkdir -p "$out"
run() {
    "$mygame" --headless --monkey 400 --seed "$1" --scene Level_Scene_3 --trace >"$out/$2.trace" 2>"$out/$2.err"
}
run 5 first
run 5 again
run 6 other
if ! cmp "$out/first.trace" "$out/again.trace"; then
    echo "seed 5 gave two different traces: $out/first.trace, $out/again.trace" >&2
    exit 1
fi
if cmp -s "$out/first.trace" "$out/other.trace"; then
    echo "seeds 5 and 6 gave the same trace" >&2
    exit 1
fi
# Every event is in the trace, the last one too.
if ! grep -q '^[0-9.]* monkey 400 ' "$out/first.trace"; then
    echo "the trace lacks the monkey's events: $out/first.trace" >&2
    exit 1
fi
echo "seed 5 twice: the same $(wc -l <"$out/first.trace") trace lines; seed 6: others"
