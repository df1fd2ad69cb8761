#!/usr/bin/env bash
# The headless demo as a first run sees it, without --trace or --verbose: it
# exits 0 and says at most three lines on stderr, none of them about ads.
#
#   check-quiet.sh MYGAME OUTDIR
set -uo pipefail
mygame=$1 out=$2
rm -rf "$out"
mkdir -p "$out"
status=0
"$mygame" --headless --demo --shots "$out/shots" >"$out/stdout" 2>"$out/stderr" || status=$?
lines=$(wc -l <"$out/stderr")
cat "$out/stderr"
fail() {
    echo "FAIL quiet demo: $1" >&2
    exit 1
}
[[ $status -eq 0 ]] || fail "exit status $status"
[[ $lines -le 3 ]] || fail "$lines lines on stderr (at most 3)"
! grep -qiE '\bads?\b|advert|interstitial' "$out/stderr" || fail "a line speaks of ads"
[[ -s $out/shots/index.html ]] || fail "no gallery"
exit 0
