#!/usr/bin/env bash
# Checks run-e2e.sh itself against a stand-in for mygame that prints a fixed
# trace, so a checker that passes everything cannot go unnoticed.
#
#   check-runner.sh RUN_E2E WORKDIR
set -euo pipefail
runner=$1 work=$2
rm -rf "$work"
mkdir -p "$work"

# The stand-in: echoes its arguments, then a fixed trace; "shot NAME" lines of
# the script become PNG files unless FAKE_NO_SHOTS is set; exits FAKE_STATUS.
cat >"$work/fake-mygame" <<'FAKE'
#!/usr/bin/env bash
script= shots=
args=("$@")
while [[ $# -gt 0 ]]; do
    case $1 in
        --script) script=$2; shift ;;
        --shots) shots=$2; shift ;;
    esac
    shift
done
echo "0.000 log args ${args[*]}"
echo "0.000 scene HelloWorld"
echo "0.500 log tap one"
echo "1.000 replace Level_Screen fade=1"
echo "1.000 scene Level_Screen"
echo "1.250 host showInterstitial"
echo "2.000 log tap two"
mkdir -p "$shots"
if [[ -z ${FAKE_NO_SHOTS:-} ]]; then
    sed -n 's/^shot \(.*\)/\1/p' "$script" | while read -r name; do
        printf '\x89PNG\r\n\x1a\n' >"$shots/$name.png"
    done
fi
exit "${FAKE_STATUS:-0}"
FAKE
chmod +x "$work/fake-mygame"

failures=0
# check NAME WANT(pass|fail) EXPECT-TEXT [ENV...]; $extra is appended to the script
check() {
    local name=$1 want=$2 expect=$3
    shift 3
    local script="$work/$name.script"
    printf '#! --scene HelloWorld --seed 3\n# a comment\nwait 1\nshot first\n' >"$script"
    printf '%b' "${extra:-}" >>"$script"
    if [[ -n $expect ]]; then printf '%b' "$expect" >"$script.expect"; fi
    local got=pass
    env "$@" bash "$runner" "$work/fake-mygame" "$script" "$work/out/$name" 768x1024 >/dev/null 2>"$work/$name.log" ||
        got=fail
    if [[ $got != "$want" ]]; then
        echo "runner case $name: wanted $want, got $got" >&2
        cat "$work/$name.log" >&2
        failures=$((failures + 1))
    fi
}

check no-expect-file pass ''
check in-order pass 'scene HelloWorld\n\n# comment\nlog tap one\nscene Level_Screen\nhost showInterstitial\n'
check args-from-header pass 'log args --headless --script\nscene HelloWorld\n'
check args-at-the-end pass '--frame-size 768x1024 --scene HelloWorld --seed 3\n'
check pinned-times pass '@0.500 log tap one\n@1.000 scene Level_Screen\n@2 log tap two\n'
check absent-between pass 'scene HelloWorld\n!host\nlog tap one\n!tap two\nhost showInterstitial\n'
check absent-after-last pass 'host showInterstitial\n!scene HelloWorld\n'
check out-of-order fail 'log tap two\nlog tap one\n'
check same-line-twice fail 'scene Level_Screen\nscene Level_Screen\n'
check wrong-time fail '@0.600 log tap one\n'
check missing-line fail 'scene HelloWorld\nlog tap three\n'
check time-stamp-is-not-text fail '0.500 log\n'
check present-between fail 'scene HelloWorld\n!replace\nhost showInterstitial\n'
check present-after-last fail 'log tap one\n!tap two\n'
check exit-status fail '' FAKE_STATUS=1
check shot-missing fail '' FAKE_NO_SHOTS=1
# The stand-in writes only the main script's shots: one in an include is missed.
printf 'shot second\n' >"$work/steps.inc"
extra='include steps.inc\n' check included-shot fail ''

if [[ $failures -ne 0 ]]; then
    echo "$failures runner case(s) went wrong" >&2
    exit 1
fi
