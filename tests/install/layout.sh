# The installed layout, shared by the install and the package checks (sourced;
# `fail` is the caller's).
#   check_layout ROOT BINDIR LIBDIR DATADIR APP_ID MANIFEST
# ROOT is the prefix (or the package's usr/).
#   check_own_library PROGRAM LIBRARY
# PROGRAM must load LIBRARY (its libMyGame.so), not one elsewhere.
#   need_package_tools TOOL...
# exits 77 (skipped) when a tool of the package group is missing.

# The width and height of a PNG, from its header.
png_size() {
    od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d", (($1*256+$2)*256+$3)*256+$4, (($5*256+$6)*256+$7)*256+$8 }'
}

check_layout() {
    l_root=$1 l_bin=$2 l_lib=$3 l_data=$4 l_id=$5 l_manifest=$6
    for l_f in "$l_bin/mygame" "$l_lib/libMyGame.so" "$l_data/applications/$l_id.desktop" \
        "$l_data/metainfo/$l_id.metainfo.xml" "$l_data/man/man6/mygame.6.gz" \
        "$l_data/doc/mygame/copyright" "$l_data/doc/mygame/changelog.gz" \
        "$l_data/doc/mygame-data/copyright" "$l_data/doc/mygame-data/changelog.gz"; do
        [ -s "$l_root/$l_f" ] || fail "$l_f was not installed"
    done
    [ -x "$l_root/$l_bin/mygame" ] || fail "$l_bin/mygame cannot be run"
    [ ! -x "$l_root/$l_lib/libMyGame.so" ] || fail "$l_lib/libMyGame.so is executable"

    l_assets="$l_root/$l_data/mygame/assets"
    l_missing=$(grep -v '^#' "$l_manifest" | cut -f1 | while IFS= read -r name; do
        [ -z "$name" ] || [ -s "$l_assets/$name" ] || echo "$name"
    done)
    [ -z "$l_missing" ] || fail "assets not installed: $l_missing"
    [ -s "$l_root/$l_data/mygame/demo/whole_game.steps" ] || fail "the demo's route was not installed"
    for l_f in .assets-complete contact_sheet_01.png Sansation-BoldItalic.LICENSE.txt; do
        [ ! -e "$l_assets/$l_f" ] || fail "$l_f of the build was installed with the assets"
    done
    grep -q '^License: GPL-3+ with Special Font Exception$' "$l_root/$l_data/doc/mygame/copyright" ||
        fail "the copyright file lacks the font's licence"

    # The desktop entry names the program and the icon, never a path.
    l_entry="$l_root/$l_data/applications/$l_id.desktop"
    for l_line in "Exec=mygame" "Icon=$l_id" "Type=Application"; do
        grep -qxF "$l_line" "$l_entry" || { cat "$l_entry"; fail "the desktop entry has no line $l_line"; }
    done
    grep -q '^Keywords=.' "$l_entry" || fail "the desktop entry has no keywords"
    for l_size in 48 64 128 256; do
        l_icon="$l_root/$l_data/icons/hicolor/${l_size}x$l_size/apps/$l_id.png"
        [ -s "$l_icon" ] || fail "no icon of $l_size pixels"
        [ "$(png_size "$l_icon")" = "${l_size}x$l_size" ] || fail "$l_icon is $(png_size "$l_icon")"
    done
    [ ! -e "$l_root/$l_data/pixmaps" ] || fail "an icon was installed outside the icon theme"

    l_page=$(gzip -dc "$l_root/$l_data/man/man6/mygame.6.gz") || fail "the manual page does not unpack"
    printf '%s\n' "$l_page" | grep -q '^\.TH MYGAME "6"' || fail "the manual page is not of section 6"
    printf '%s\n' "$l_page" | grep -qF '\-\-version' || fail "the manual page does not list --version"
}

check_own_library() {
    l_lib=$(ldd "$1" | sed -n 's/^[[:space:]]*libMyGame\.so => \([^ ]*\) .*/\1/p')
    [ "$(realpath "$l_lib" 2>/dev/null)" = "$(realpath "$2")" ] || fail "$1 loads libMyGame.so from ${l_lib:-nowhere}"
}

need_package_tools() {
    for l_tool in "$@"; do
        if ! command -v "$l_tool" >/dev/null; then
            echo "SKIP: no $l_tool (scripts/install-deps.sh package installs it)"
            exit 77
        fi
    done
}
