#!/bin/sh
# Installs the build tree into a fresh prefix, checks the layout, moves the
# installed tree and starts the game headless from another folder: it must
# find its library and every asset relative to itself, and say nothing is
# missing.
# usage: check-install.sh CMAKE BUILD_DIR WORK_DIR MANIFEST BINDIR LIBDIR DATADIR APP_ID
set -u
cmake=$1 build=$2 work=$3 manifest=$4 bindir=$5 libdir=$6 datadir=$7 id=$8

fail() {
    echo "FAIL: $1" >&2
    exit 1
}

rm -rf "$work"
mkdir -p "$work" || exit 1
prefix="$work/first prefix"
"$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log"; fail "cmake --install failed"; }

. "$(dirname "$0")/layout.sh"
check_layout "$prefix" "$bindir" "$libdir" "$datadir" "$id" "$manifest"

# Moved and started from elsewhere: nothing may point back into the build.
moved="$work/moved"
mv "$prefix" "$moved" || exit 1
cd "$work" || exit 1
check_own_library "$moved/$bindir/mygame" "$moved/$libdir/libMyGame.so"
SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy "$moved/$bindir/mygame" --headless >"$work/run.out" 2>"$work/run.err"
status=$?
cat "$work/run.err"
[ "$status" -eq 0 ] || fail "the installed game exited with status $status"
! grep -q 'warning' "$work/run.err" || fail "the installed game warned"
