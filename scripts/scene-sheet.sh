#!/usr/bin/env bash
# Contact sheets of the game as a player sees it: the headless demo plays
# every level and the sheets lay its screenshots side by side.
#
#   scene-sheet.sh [BUILD_DIR] [OUT_DIR] [WxH]
#
# Writes OUT_DIR/scenes.png (the first picture of every scene, in play
# order) and OUT_DIR/steps-N.png (every step of level N; 0 is the title
# screen). Defaults: build, BUILD_DIR/sheets, 720x1280 (9:16). Needs
# ImageMagick's montage (install-deps.sh art).
set -euo pipefail

build=${1:-build}
out=${2:-$build/sheets}
size=${3:-720x1280}
if ! [[ $size =~ ^[1-9][0-9]*x[1-9][0-9]*$ ]]; then
    echo "scene-sheet: the frame size must be WxH, e.g. 720x1280" >&2
    exit 2
fi
if ! command -v montage >/dev/null; then
    echo "scene-sheet: needs ImageMagick's montage (scripts/install-deps.sh art)" >&2
    exit 1
fi
[[ -x $build/mygame ]] || { echo "scene-sheet: no $build/mygame; build the game first" >&2; exit 1; }

shots=$(mktemp -d)
trap 'rm -rf -- "$shots"' EXIT
"$build/mygame" --headless --demo --shots "$shots" --frame-size "$size" --assets "$build/assets" >/dev/null
mkdir -p -- "$out"

# The gallery page lists the pictures in play order, in one section per
# level and a section per scene within it.
declare -a firsts=()
declare -A seen=() steps=()
level='' scene=''
while IFS= read -r row; do
    if [[ $row =~ data-level=\"([0-9]+)\" ]]; then
        level=${BASH_REMATCH[1]}
    elif [[ $row =~ data-scene=\"([^\"]+)\" ]]; then
        scene=${BASH_REMATCH[1]}
    elif [[ $row =~ \<img\ src=\"([^\"]+)\" ]]; then
        pic=${BASH_REMATCH[1]}
        steps[$level]+="$shots/$pic"$'\n'
        if [[ -z ${seen[$scene]+set} ]]; then
            seen[$scene]=1
            firsts+=("$shots/$pic")
        fi
    fi
done < <(sed 's/<figure>/\n<figure>/g; s/<section/\n<section/g' "$shots/index.html")

sheet() {  # OUT TITLE PICTURES...
    local file=$1 title=$2
    shift 2
    montage -label '%t' -pointsize 14 -tile 6x -geometry 240x427+6+6 -background '#eef2f7' \
        -title "$title" "$@" "$file"
    echo "scene-sheet: $file"
}
sheet "$out/scenes.png" "Every scene at $size" "${firsts[@]}"
for l in $(printf '%s\n' "${!steps[@]}" | sort -n); do
    mapfile -t pics < <(printf '%s' "${steps[$l]}")
    sheet "$out/steps-$l.png" "Level $l, every step, at $size" "${pics[@]}"
done
