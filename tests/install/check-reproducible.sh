#!/bin/sh
# Two package builds of one source in build folders of different names,
# with one SOURCE_DATE_EPOCH, must make the same packages, byte for byte:
# nothing of a build folder (its name, its length) may reach a file. The
# assets come prebuilt, since their generator has a test of its own.
# usage: check-reproducible.sh CMAKE CPACK SOURCE_DIR ASSETS WORK_DIR BUILD_TYPE
set -u
cmake=$1 cpack=$2 source=$3 assets=$4 work=$5 type=$6

fail() {
    echo "FAIL: $1" >&2
    exit 1
}
. "$(dirname "$0")/layout.sh"
need_package_tools dpkg-deb dpkg-shlibdeps file help2man

rm -rf "$work"
mkdir -p "$work" || exit 1
export SOURCE_DATE_EPOCH=1767225600
for dir in b "build folder of a much longer name"; do
    tree="$work/$dir"
    { "$cmake" -S "$source" -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE="$type" -DMYGAME_TESTS=OFF \
          -DMYGAME_PREBUILT_ASSETS="$assets" &&
        "$cmake" --build "$tree" -j "${MYGAME_JOBS:-4}" &&
        "$cpack" --config "$tree/CPackConfig.cmake" -G DEB -B "$tree/out"; } >"$work/build.log" 2>&1 ||
        { tail -n 30 "$work/build.log"; fail "the build in '$dir' failed"; }
done

one="$work/b/out" two="$work/build folder of a much longer name/out"
debs=$(cd "$one" && ls ./*.deb)
[ -n "$debs" ] || fail "cpack wrote no package"
[ "$debs" = "$(cd "$two" && ls ./*.deb)" ] || fail "the builds wrote different packages: $(ls "$one" "$two")"
status=0
for deb in $debs; do
    cmp -s "$one/$deb" "$two/$deb" && continue
    status=1
    # Which files differ, to say where the build folder leaked in.
    for side in one two; do
        eval dir=\$$side
        mkdir -p "$work/x-$side/$deb"
        dpkg-deb -R "$dir/$deb" "$work/x-$side/$deb"
    done
    diff -rq "$work/x-one/$deb" "$work/x-two/$deb" >&2
    echo "FAIL: $deb differs between the two builds" >&2
done
[ "$status" -eq 0 ] && echo "two builds in differently named folders made the same $(echo $debs | wc -w) packages"
exit "$status"
