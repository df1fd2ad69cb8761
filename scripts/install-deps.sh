#!/usr/bin/env bash
# Installs the Debian packages that one or more kinds of work need:
#
#   install-deps.sh [GROUP...]     (no group: everything, as the tests need)
#
# Groups: play (build and play the game), test (the unit, e2e and stress
# tests), fuzz, bench, browser (the checks that open a browser), android (the
# host bridge's Java checks), package (the Debian package, its manual page
# and its checks), web (the browser build and its tests), all; and, asked
# for by name only (no test needs them): art (the contact sheets of
# scene-sheet.sh) and fresh (scripts/fresh-check.sh).
# Does nothing (and needs no network) when every package asked for is there.
set -euo pipefail

declare -A groups=(
    # the game, its engine and its asset generator (pictures, sounds, voice, font)
    [play]="build-essential cmake ninja-build pkg-config
        libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev libpng-dev libpugixml-dev
        libcairo2-dev sox libsox-fmt-mp3 lame festival festvox-us-slt-hts fonts-freefont-ttf"
    # unit tests, and the window smoke test under a virtual display
    [test]="libgtest-dev libgmock-dev xvfb xauth"
    # the fuzz targets: clang with its libFuzzer and sanitizer runtimes
    [fuzz]="clang libclang-rt-dev"
    # bench/run: Google Benchmark, GNU time for peak memory, an X server for the window figures
    [bench]="libbenchmark-dev time xvfb xauth"
    # the demo's gallery, opened in a browser by its test
    [browser]="chromium"
    # the host bridge test (JNI) and its plain Java
    [android]="default-jdk-headless"
    # cpack -G DEB (dpkg-shlibdeps, file), the manual page, and the package's checks
    [package]="dpkg-dev file help2man lintian appstream"
    # scripts/web-build.sh: emscripten, the source packages of the web's
    # libraries (dpkg-source), node and npm for the browser test's driver
    [web]="emscripten dpkg-dev nodejs npm chromium"
    # scripts/scene-sheet.sh lays the demo's screenshots out with montage
    [art]="imagemagick"
    # scripts/fresh-check.sh makes a new Debian root
    [fresh]="debootstrap"
)
order=(play test fuzz bench browser android package web)  # all; art and fresh only when asked for

wanted=("$@")
if [[ ${#wanted[@]} -eq 0 ]]; then
    wanted=(all)
fi
# Each package once, in the order the groups name them; a group's list
# runs over several lines.
packages=()
declare -A listed=()
add_group() {
    local list p
    read -r -d '' -a list <<<"${groups[$1]}" || true
    for p in "${list[@]}"; do
        [[ -n ${listed[$p]+set} ]] || packages+=("$p")
        listed[$p]=1
    done
}
for g in "${wanted[@]}"; do
    if [[ $g == all ]]; then
        for o in "${order[@]}"; do add_group "$o"; done
    elif [[ -n ${groups[$g]+set} ]]; then
        add_group "$g"
    else
        echo "install-deps: unknown group '$g' (groups: ${order[*]} art fresh all)" >&2
        exit 2
    fi
done

# A package another installed one provides is there too (a node of another
# origin provides npm).
declare -A provided=()
while read -r name; do
    [[ -n $name ]] && provided[$name]=1
done < <(dpkg-query -W -f='${Status}|${Provides}\n' 2>/dev/null |
    sed -n 's/^install ok installed|//p' | tr ',' '\n' | sed 's/[[:space:]]*(.*//; s/^[[:space:]]*//')
missing=()
for p in "${packages[@]}"; do
    if [[ -z ${provided[$p]+set} ]] &&
        ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
if [[ ${#missing[@]} -eq 0 ]]; then
    exit 0
fi

if ! command -v apt-get >/dev/null; then
    echo "install-deps: no apt-get here; install these packages by hand: ${missing[*]}" >&2
    exit 1
fi
sudo=()
if [[ $(id -u) -ne 0 ]]; then
    if ! command -v sudo >/dev/null; then
        echo "install-deps: run as root (or install sudo) to install: ${missing[*]}" >&2
        exit 1
    fi
    sudo=(sudo)
fi

# Another install may hold the package lock for a while; wait for it.
apt=(apt-get -o DPkg::Lock::Timeout=900)
echo "install-deps: installing ${missing[*]}"
"${sudo[@]}" "${apt[@]}" update
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive "${apt[@]}" install -y "${missing[@]}"
