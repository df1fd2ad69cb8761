#!/usr/bin/env bash
# Runs install-deps.sh against a stand-in dpkg-query and apt-get on PATH and
# checks what it asks apt-get for: with nothing installed, every package of
# every group it was asked for, each once; with everything installed (or
# provided by another package, as a node of another origin provides npm),
# nothing.
#
#   check-install-deps.sh SCRIPT WORK_DIR
set -euo pipefail
script=$1 work=$2
rm -rf "$work"
mkdir -p "$work/bin"
fails=0
fail() {
    echo "FAIL: $*" >&2
    fails=$((fails + 1))
}

# dpkg-query -W -f=FORMAT [PACKAGE]: STATE names what is installed, one
# "name|provides" a line, or "*" for everything.
cat >"$work/bin/dpkg-query" <<'SH'
#!/usr/bin/env bash
format= package=
for a in "$@"; do
    case $a in -f=*) format=${a#-f=} ;; -W) ;; -*) ;; *) package=$a ;; esac
done
while IFS='|' read -r name provides; do
    if [[ -z $package ]]; then
        [[ $name == '*' ]] && continue
        out=${format//'${Status}'/install ok installed}
        out=${out//'${Provides}'/$provides}
        printf "${out//'\n'/\\n}"
    elif [[ $name == '*' || $name == "$package" ]]; then
        out=${format//'${Status}'/install ok installed}
        printf "${out//'\n'/\\n}"
        exit 0
    fi
done <"$STANDIN_STATE"
[[ -z $package ]] || { echo "dpkg-query: no packages found matching $package" >&2; exit 1; }
SH
# Notes each call, one line of arguments.
cat >"$work/bin/apt-get" <<'SH'
#!/usr/bin/env bash
echo "$*" >>"$STANDIN_CALLS"
SH
# A user who is not root goes through sudo.
printf '#!/bin/sh\nexec "$@"\n' >"$work/bin/sudo"
chmod +x "$work/bin"/*

# The groups as the script declares them, read by bash itself from the
# table (not by the script's own reading of it).
declare -A groups=()
eval "$(sed -n '/^declare -A groups=(/,/^)/p' "$script")"
[[ ${#groups[@]} -gt 0 ]] || { echo "FAIL: no groups table in $script" >&2; exit 1; }
words() { printf '%s\n' $1; }

# run NAME STATE GROUP... : the packages apt-get was asked to install, one a line
run() {
    local name=$1 state=$2
    shift 2
    printf '%s\n' "$state" >"$work/$name.state"
    : >"$work/$name.calls"
    STANDIN_STATE=$work/$name.state STANDIN_CALLS=$work/$name.calls PATH="$work/bin:$PATH" \
        bash "$script" "$@" >"$work/$name.out" 2>&1 || { cat "$work/$name.out"; fail "$name: exit status $?"; }
    sed -n 's/.* install -y //p' "$work/$name.calls" | tr ' ' '\n' | sed '/^$/d'
}

# expect NAME GROUP... : nothing installed, each package of the groups asked for once
expect() {
    local name=$1 g
    shift
    local want=()
    for g in "$@"; do mapfile -t -O "${#want[@]}" want < <(words "${groups[$g]}"); done
    local got
    got=$(run "$name" "" "$@")
    [[ -z $(sort <<<"$got" | uniq -d) ]] || fail "$name: asked more than once for: $(sort <<<"$got" | uniq -d | tr '\n' ' ')"
    diff <(printf '%s\n' "${want[@]}" | sort -u) <(sort -u <<<"$got") >"$work/$name.diff" ||
        { cat "$work/$name.diff"; fail "$name: not the packages of $*"; }
    grep -Eq '(^| )update$' "$work/$name.calls" || fail "$name: apt-get update was not run"
}

all=(play test fuzz bench browser android package web)
expect all-by-default "${all[@]}"
for g in "${!groups[@]}"; do expect "group-$g" "$g"; done
expect two-groups play web

# What the play command needs beyond its first line.
play=$(run play-named "" play)
for p in libsdl2-dev libsdl2-mixer-dev libpng-dev libpugixml-dev libcairo2-dev sox lame festival fonts-freefont-ttf; do
    grep -qx "$p" <<<"$play" || fail "play: $p not asked for"
done

got=$(run everything-installed '*')
[[ -z $got && ! -s $work/everything-installed.calls ]] || fail "everything installed: apt-get was run: $(cat "$work/everything-installed.calls")"

# Every package installed but npm, which another origin's nodejs provides.
state=$(for g in "${all[@]}"; do words "${groups[$g]}"; done | grep -vx npm | sed 's/$/|/')
state+=$'\n'"nodejs|nodejs-dev, nodejs-doc, npm (= 10.9.0)"
got=$(run npm-provided "$state")
[[ ! -s $work/npm-provided.calls ]] || fail "npm provided by nodejs: apt-get was run: $(cat "$work/npm-provided.calls")"

STANDIN_STATE=/dev/null STANDIN_CALLS=$work/unknown.calls PATH="$work/bin:$PATH" bash "$script" no-such-group \
    >/dev/null 2>&1 && fail "an unknown group was accepted"

if [[ $fails -gt 0 ]]; then
    echo "$fails failed" >&2
    exit 1
fi
echo "install-deps asks for every package once, and for nothing that is there"
