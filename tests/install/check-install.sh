#!/bin/sh
# Installs the build tree into a fresh prefix, moves the installed tree and
# starts the game headless from another folder: it must find its library and
# every asset relative to itself, and say nothing is missing.
# usage: check-install.sh CMAKE BUILD_DIR WORK_DIR MANIFEST BINDIR LIBDIR DATADIR
set -u
cmake=$1 build=$2 work=$3 manifest=$4 bindir=$5 libdir=$6 datadir=$7

fail() {
    echo "FAIL: $1" >&2
    exit 1
}

rm -rf "$work"
mkdir -p "$work" || exit 1
prefix="$work/first prefix"
"$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log"; fail "cmake --install failed"; }

for f in "$bindir/mygame" "$libdir/libMyGame.so" "$datadir/applications/mygame.desktop" "$datadir/pixmaps/mygame.png"; do
    [ -s "$prefix/$f" ] || fail "$f was not installed"
done
assets="$prefix/$datadir/mygame/assets"
missing=$(grep -v '^#' "$manifest" | cut -f1 | while IFS= read -r name; do
    [ -z "$name" ] || [ -s "$assets/$name" ] || echo "$name"
done)
[ -z "$missing" ] || fail "assets not installed: $missing"
[ ! -e "$assets/.assets-complete" ] || fail "the build's asset stamp was installed"

entry="$prefix/$datadir/applications/mygame.desktop"
grep -qxF "Exec=\"$prefix/$bindir/mygame\"" "$entry" || { cat "$entry"; fail "the desktop entry runs something else"; }
grep -qxF "Icon=$prefix/$datadir/pixmaps/mygame.png" "$entry" || { cat "$entry"; fail "the desktop entry shows another icon"; }

# Moved and started from elsewhere: nothing may point back into the build.
moved="$work/moved"
mv "$prefix" "$moved" || exit 1
cd "$work" || exit 1
lib=$(ldd "$moved/$bindir/mygame" | sed -n 's/^[[:space:]]*libMyGame\.so => \([^ ]*\) .*/\1/p')
[ "$(realpath "$lib" 2>/dev/null)" = "$(realpath "$moved/$libdir/libMyGame.so")" ] ||
    fail "the installed game loads libMyGame.so from ${lib:-nowhere}"
SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy "$moved/$bindir/mygame" --headless >"$work/run.out" 2>"$work/run.err"
status=$?
cat "$work/run.err"
[ "$status" -eq 0 ] || fail "the installed game exited with status $status"
! grep -q 'warning' "$work/run.err" || fail "the installed game warned"
