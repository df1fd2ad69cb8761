#!/bin/sh
# Builds the Debian package of a build tree and checks it as a packager
# would: its name and control fields, lintian (no error and no warning),
# the layout (the same as cmake --install gives under a prefix), the
# AppStream metainfo, and that the unpacked program plays level 1 headless.
# usage: check-package.sh CPACK CMAKE BUILD_DIR WORK_DIR SOURCE_DIR VERSION BINDIR LIBDIR DATADIR APP_ID
set -u
cpack=$1 cmake=$2 build=$3 work=$4 source=$5 version=$6 bindir=$7 libdir=$8 datadir=$9
shift 9
id=$1

fail() {
    echo "FAIL: $1" >&2
    exit 1
}

for tool in dpkg-deb dpkg-shlibdeps lintian appstreamcli file; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: no $tool (scripts/install-deps.sh package installs it)"
        exit 77
    fi
done

rm -rf "$work"
mkdir -p "$work" || exit 1
"$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "cpack failed"; }
deb="$work/out/mygame_${version}_$(dpkg --print-architecture).deb"
[ -s "$deb" ] || { ls "$work/out"; fail "cpack wrote no $(basename "$deb")"; }

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = mygame ] || fail "the package is named $(field Package)"
[ "$(field Version)" = "$version" ] || fail "the package's version is $(field Version)"
[ "$(field Section)" = games ] || fail "the package's section is $(field Section)"
for lib in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0 libsdl2-ttf-2.0-0 libpugixml1v5 libc6; do
    field Depends | tr ',' '\n' | grep -q "^ *$lib " || fail "Depends lacks $lib: $(field Depends)"
done
[ "$(field Description | wc -l)" -gt 2 ] || fail "the package has no long description"
dpkg-deb --ctrl-tarfile "$deb" | tar -t | grep -Eq 'post|pre' && fail "the package has maintainer scripts"

# lintian as root says so on stderr; its findings go to stdout.
lintian --fail-on error,warning "$deb" >"$work/lintian.txt" 2>"$work/lintian.err"
status=$?
cat "$work/lintian.txt"
[ "$status" -eq 0 ] || fail "lintian found errors or warnings (status $status)"

root="$work/root"
dpkg-deb -x "$deb" "$root" || fail "dpkg-deb -x failed"
. "$(dirname "$0")/layout.sh"
check_layout "$root/usr" "$bindir" "$libdir" "$datadir" "$id" "$source/assets/manifest.txt"

# cmake --install under any prefix gives the package's tree.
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
