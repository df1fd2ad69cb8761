#!/usr/bin/env bash
# Runs one headless script and checks what it left behind.
#
#   run-e2e.sh MYGAME SCRIPT OUTDIR WxH
#
# - Extra command-line arguments come from lines "#! ARGS" at the top of SCRIPT.
# - The run must exit 0; its trace is kept in OUTDIR.trace, stderr in OUTDIR.stderr.
# - Every "shot NAME" of SCRIPT, and of the scripts it includes, must have
#   written OUTDIR/NAME.png.
# - When SCRIPT.expect exists, each of its non-empty lines must match a trace
#   line, in order: the text is a substring of the line after its time stamp;
#   "@T TEXT" also pins the time (seconds); "!TEXT" must not appear between the
#   previous match and the next one. Lines starting with "#" are comments.
set -euo pipefail

if [[ $# -ne 4 ]]; then
    echo "usage: $0 MYGAME SCRIPT OUTDIR WxH" >&2
    exit 2
fi
mygame=$1 script=$2 outdir=$3 frame=$4
expect="$script.expect"
trace="$outdir.trace"
errors="$outdir.stderr"

# "#!" lines before the first command hold extra arguments.
extra=()
while IFS= read -r line; do
    [[ $line =~ ^[[:space:]]*$ ]] && continue
    if [[ $line == '#!'* ]]; then
        read -r -a words <<<"${line#\#!}"
        extra+=("${words[@]}")
        continue
    fi
    [[ $line == '#'* ]] && continue
    break
done <"$script"

rm -rf "$outdir"
mkdir -p "$(dirname "$outdir")"
status=0
"$mygame" --headless --script "$script" --trace --shots "$outdir" --frame-size "$frame" "${extra[@]}" \
    >"$trace" 2>"$errors" || status=$?

fail() {
    echo "FAIL $(basename "$script") at $frame: $1" >&2
    if [[ -s $errors ]]; then
        echo "--- stderr of the run ($errors):" >&2
        head -n 40 "$errors" >&2
    fi
    echo "--- trace: $trace" >&2
    exit 1
}

if [[ $status -ne 0 ]]; then
    fail "mygame exited with status $status (args: ${extra[*]:-none})"
fi

# Shot names of a script and of the scripts it includes (the run has already
# rejected bad and cyclic includes).
shots_of() {
    local dir word arg _
    dir=$(dirname "$1")
    while read -r word arg _; do
        case $word in
            shot) echo "$arg" ;;
            include) shots_of "$dir/$arg" ;;
        esac
    done < <(sed 's/#.*//' "$1")
}

# Screenshots: each must exist and be a PNG.
while read -r name; do
    png="$outdir/$name.png"
    [[ -s $png ]] || fail "shot $name wrote no $png"
    sig=$(head -c 8 "$png" | od -An -tx1 | tr -d ' \n')
    [[ $sig == 89504e470d0a1a0a ]] || fail "$png is not a PNG"
done < <(shots_of "$script")

[[ -f $expect ]] || exit 0

# Ordered matching of the expect lines against the trace.
awk -v expectFile="$expect" -v traceFile="$trace" '
function describe(i) { return "line " eLine[i] " of " expectFile ": " eRaw[i] }
function matches(i, stamp, text) {
    if (eTimed[i] && (stamp + 0 < eTime[i] - 0.0005 || stamp + 0 > eTime[i] + 0.0005)) return 0
    return index(text, eText[i]) > 0
}
BEGIN {
    n = 0
    while ((getline raw < expectFile) > 0) {
        ++lineNo
        sub(/\r$/, "", raw)
        if (raw ~ /^[ \t]*$/ || raw ~ /^#/) continue
        ++n
        eLine[n] = lineNo; eRaw[n] = raw; eNeg[n] = 0; eTimed[n] = 0
        text = raw
        if (substr(text, 1, 1) == "!") { eNeg[n] = 1; text = substr(text, 2) }
        if (match(text, /^@[0-9.]+ /)) {
            eTimed[n] = 1
            eTime[n] = substr(text, 2, RLENGTH - 2) + 0
            text = substr(text, RLENGTH + 1)
        }
        eText[n] = text
    }
    # next: the positive line to find; negatives between the previous
    # positive and it are in force meanwhile.
    next_ = 1
    while (next_ <= n && eNeg[next_]) ++next_
    lastTrace = 0
    t = 0
    while ((getline line < traceFile) > 0) {
        ++t
        traceLine[t] = line
        stamp = line; sub(/ .*/, "", stamp)
        text = line; sub(/^[^ ]* /, "", text)
        if (next_ <= n && matches(next_, stamp, text)) {
            matched[next_] = t
            lastTrace = t
            ++next_
            while (next_ <= n && eNeg[next_]) ++next_
            continue
        }
        for (i = prevPositive(next_) + 1; i < next_; ++i) {
            if (eNeg[i] && matches(i, stamp, text)) {
                printf "trace line %d breaks %s\n  %s\n", t, describe(i), line
                exit 1
            }
        }
    }
    if (next_ <= n) {
        print "missing " describe(next_)
        for (i = 1; i < next_; ++i) if (!eNeg[i]) printf "  matched  %s  <- trace line %d\n", eRaw[i], matched[i]
        printf "- missing  %s\n", eRaw[next_]
        printf "trace after line %d (%d lines in all):\n", lastTrace, t
        for (i = lastTrace + 1; i <= t && i <= lastTrace + 25; ++i) printf "  %s\n", traceLine[i]
        exit 1
    }
}
# Index of the last positive line before `k`, 0 when none.
function prevPositive(k,    i) {
    for (i = k - 1; i >= 1; --i) if (!eNeg[i]) return i
    return 0
}
' >"$outdir.expect-report" 2>&1 || { cat "$outdir.expect-report" >&2; fail "the trace does not match $(basename "$expect")"; }
exit 0
