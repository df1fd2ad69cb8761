#!/bin/sh
# Builds the Debian packages of a build tree and checks them as a packager
# would: mygame (the program) and mygame-data (its assets, architecture
# all), their names and control fields, lintian on both (no error and no
# warning), what each holds, the layout of both together (the same as cmake
# --install gives under a prefix), the AppStream metainfo, and that the
# unpacked program plays level 1 headless.
# usage: check-package.sh CPACK CMAKE BUILD_DIR WORK_DIR SOURCE_DIR VERSION BINDIR LIBDIR DATADIR APP_ID
set -u
cpack=$1 cmake=$2 build=$3 work=$4 source=$5 version=$6 bindir=$7 libdir=$8 datadir=$9
shift 9
id=$1

fail() {
    echo "FAIL: $1" >&2
    exit 1
}

. "$(dirname "$0")/layout.sh"
need_package_tools dpkg-deb dpkg-shlibdeps lintian appstreamcli file

rm -rf "$work"
mkdir -p "$work" || exit 1
"$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "cpack failed"; }
deb="$work/out/mygame_${version}_$(dpkg --print-architecture).deb"
data="$work/out/mygame-data_${version}_all.deb"
for f in "$deb" "$data"; do
    [ -s "$f" ] || { ls "$work/out"; fail "cpack wrote no $(basename "$f")"; }
done

field() { dpkg-deb -f "$1" "$2"; }
for f in "$deb" "$data"; do
    [ "$(field "$f" Version)" = "$version" ] || fail "$(basename "$f"): the version is $(field "$f" Version)"
    [ "$(field "$f" Section)" = games ] || fail "$(basename "$f"): the section is $(field "$f" Section)"
    [ "$(field "$f" Description | wc -l)" -gt 2 ] || fail "$(basename "$f") has no long description"
    dpkg-deb --ctrl-tarfile "$f" | tar -t | grep -Eq 'post|pre' && fail "$(basename "$f") has maintainer scripts"
done
[ "$(field "$deb" Package)" = mygame ] || fail "the program's package is named $(field "$deb" Package)"
[ "$(field "$data" Package)" = mygame-data ] || fail "the data package is named $(field "$data" Package)"
[ "$(field "$data" Architecture)" = all ] || fail "mygame-data is of architecture $(field "$data" Architecture)"
depends=$(field "$deb" Depends | tr ',' '\n' | sed 's/^ *//')
printf '%s\n' "$depends" | grep -qxF "mygame-data (= $version)" || fail "mygame does not depend on mygame-data (= $version): $depends"
for lib in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0 libsdl2-ttf-2.0-0 libpugixml1v5 libc6; do
    printf '%s\n' "$depends" | grep -q "^$lib " || fail "Depends lacks $lib: $depends"
done
[ -z "$(field "$data" Depends)" ] || fail "mygame-data depends on $(field "$data" Depends)"

# lintian as root says so on stderr; its findings go to stdout.
lintian --fail-on error,warning "$deb" "$data" >"$work/lintian.txt" 2>"$work/lintian.err"
status=$?
cat "$work/lintian.txt"
[ "$status" -eq 0 ] || fail "lintian found errors or warnings (status $status)"

# The data package holds the assets, the demo's route and its own papers;
# the program's holds none of them.
dpkg-deb -c "$data" | awk '{ print $6 }' | grep -v '/$' |
    grep -Ev "^\./usr/$datadir/(mygame/(assets|demo)|doc/mygame-data)/" && fail "mygame-data holds the files above"
dpkg-deb -c "$deb" | awk '{ print $6 }' | grep "^\./usr/$datadir/mygame/" && fail "mygame holds the files above"

root="$work/root"
for f in "$deb" "$data"; do
    dpkg-deb -x "$f" "$root" || fail "dpkg-deb -x $(basename "$f") failed"
done
check_layout "$root/usr" "$bindir" "$libdir" "$datadir" "$id" "$source/assets/manifest.txt"

# cmake --install under any prefix gives the packages' tree.
"$cmake" --install "$build" --prefix "$work/prefix" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log"; fail "cmake --install failed"; }
(cd "$root/usr" && find . ! -type d | sort) >"$work/package.files"
(cd "$work/prefix" && find . ! -type d | sort) >"$work/install.files"
diff "$work/package.files" "$work/install.files" >"$work/layout.diff" ||
    { cat "$work/layout.diff"; fail "the package and cmake --install lay out different files"; }

# The metainfo with the desktop entry it launches.
appstreamcli validate-tree --no-net --pedantic "$root" || fail "appstreamcli rejects the metainfo"

# The unpacked program finds its own library and assets and plays level 1.
mygame="$root/usr/$bindir/mygame"
check_own_library "$mygame" "$root/usr/$libdir/libMyGame.so"
[ "$("$mygame" --version)" = "mygame $version" ] || fail "the unpacked program says $("$mygame" --version)"
cd "$work" || exit 1
bash "$source/tests/e2e/run-e2e.sh" "$mygame" "$source/tests/e2e/level1_full.script" "$work/level1" 768x1024 ||
    fail "the unpacked program did not play level 1"
