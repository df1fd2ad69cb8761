#!/usr/bin/env bash
# The headless runner built for the web, under node, plays a script; its
# trace must equal the native runner's line for line.
#
#   node-trace.sh NATIVE_MYGAME WEB_MYGAME_JS SCRIPT WxH OUTDIR
#
# A difference in what the game does in the browser build (a scene the static
# link dropped, a picture decoded differently, an input mapped otherwise)
# shows as the first line where the traces part.
set -euo pipefail

if [[ $# -ne 5 ]]; then
    echo "usage: $0 NATIVE_MYGAME WEB_MYGAME_JS SCRIPT WxH OUTDIR" >&2
    exit 2
fi
native=$1 web=$2 script=$3 frame=$4 out=$5
if [[ ! -f $web ]]; then
    echo "FAIL: $web is missing: build the web version first (scripts/web-build.sh)" >&2
    exit 1
fi
# The web build packages the native build's assets; both runners read them.
assets=$(dirname "$native")/assets
rm -rf "$out"
mkdir -p "$out"
"$native" --headless --script "$script" --trace --shots "$out/native" --frame-size "$frame" \
    >"$out/native.trace" 2>"$out/native.stderr"
status=0
node "$web" --headless --script "$script" --trace --shots "$out/web" --frame-size "$frame" --assets "$assets" \
    >"$out/web.trace" 2>"$out/web.stderr" || status=$?
if [[ $status -ne 0 ]]; then
    echo "FAIL: the web runner exited with status $status; its stderr:" >&2
    tail -c 3000 "$out/web.stderr" >&2
    exit 1
fi
lines=$(wc -l <"$out/native.trace")
if ! diff -u "$out/native.trace" "$out/web.trace" >"$out/trace.diff"; then
    echo "FAIL: the traces differ (native $lines lines, web $(wc -l <"$out/web.trace")); first differences:" >&2
    head -n 30 "$out/trace.diff" >&2
    exit 1
fi
# The same shots were taken; a trace of nothing would also be equal.
native_shots=$(ls "$out/native" | wc -l)
web_shots=$(ls "$out/web" | wc -l)
if [[ $lines -lt 10 || $native_shots -ne $web_shots ]]; then
    echo "FAIL: $lines trace lines, $native_shots native shots and $web_shots web shots" >&2
    exit 1
fi
echo "the web runner's trace equals the native one: $lines lines, $web_shots shots"
