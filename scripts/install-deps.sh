#!/usr/bin/env bash
# Installs the Debian packages that building, testing and playing the game
# need. Does nothing (and needs no network) when all of them are there.
set -euo pipefail

packages=(
    # build
    build-essential cmake ninja-build pkg-config
    # engine
    libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev libpng-dev libpugixml-dev
    # tests
    libgtest-dev libgmock-dev
    # benchmarks (bench/run): Google Benchmark, and GNU time for peak memory
    libbenchmark-dev time
    # asset generator: pictures, sounds, voice, font
    libcairo2-dev sox libsox-fmt-mp3 lame espeak-ng fonts-freefont-ttf
    # the host bridge test (JNI) and the window smoke test
    default-jdk-headless xvfb xauth
    # the demo's gallery, opened in a browser by its test
    chromium
    # the fuzz targets: clang with its libFuzzer and sanitizer runtimes
    clang libclang-rt-dev
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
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

echo "install-deps: installing ${missing[*]}"
"${sudo[@]}" apt-get update
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
