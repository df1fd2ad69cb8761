#!/bin/sh
# The source release holds the files git tracks at HEAD, under
# mygame-VERSION/, and nothing else (no build folder, no earlier archive).
# usage: check-dist.sh CMAKE SOURCE_DIR VERSION WORK_DIR
set -u
cmake=$1 source=$2 version=$3 work=$4

fail() {
    echo "FAIL: $1" >&2
    exit 1
}
if ! command -v git >/dev/null || ! git -C "$source" rev-parse --verify -q HEAD >/dev/null 2>&1; then
    echo "SKIP: $source is not a git checkout"
    exit 77
fi
rm -rf "$work"
mkdir -p "$work" || exit 1
out="$work/mygame-$version.tar.gz"
"$cmake" -DGIT="$(command -v git)" -DSOURCE="$source" -DPREFIX="mygame-$version/" -DOUT="$out" \
    -P "$source/platform/desktop/WriteDist.cmake" >"$work/dist.log" 2>&1 || { cat "$work/dist.log"; fail "dist failed"; }
tar -tzf "$out" | grep -v '/$' | sort >"$work/release.files" || fail "the release is no gzip'd tar"
git -C "$source" ls-tree -r --name-only HEAD | sed "s|^|mygame-$version/|" | sort >"$work/tracked.files"
diff "$work/tracked.files" "$work/release.files" >"$work/files.diff" ||
    { head -n 20 "$work/files.diff"; fail "the release does not hold the tracked files alone"; }
echo "the release holds the $(wc -l <"$work/tracked.files") tracked files"
