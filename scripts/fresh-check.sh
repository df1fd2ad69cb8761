#!/usr/bin/env bash
# Proves the README's two commands on a machine that never saw the project:
# a new Debian 12 (bookworm) root made with debootstrap, holding git and
# nothing else, in which a clone of this checkout runs them as root, with no
# display and a clean environment.
#
#   fresh-check.sh [play|test|all]      (default: all)
#
#   play  scripts/play.sh exits 0 and writes the headless demo's gallery,
#         shots/demo/index.html, with a picture of every step of the route
#   test  scripts/test.sh passes
#   all   both, one after the other in the same root, as a newcomer would
#
# The root comes from the archive this machine's own apt uses (its sources,
# read at run time) and is kept, once made, in a cache outside the checkout
# (MYGAME_FRESH_CACHE, default ${XDG_CACHE_HOME:-~/.cache}/mygame-fresh),
# keyed by what it is made from; every check runs in a new copy of it, next
# to the cache, removed afterwards (MYGAME_FRESH_KEEP=1 keeps it). What is
# committed is what is checked: the clone takes HEAD, not the work tree.
# Of this machine the root gets only what its network needs: resolv.conf,
# the certificate file named by NODE_EXTRA_CA_CERTS (with the variable) and
# the proxy variables, when set. Each command's output goes to a log beside
# the copies; the end of it is shown when the command fails.
# Needs root (debootstrap, chroot, mount) and debootstrap
# (scripts/install-deps.sh fresh).
set -euo pipefail

usage() {
    echo "usage: $0 [play|test|all]" >&2
    exit 2
}
die() {
    echo "fresh-check: $*" >&2
    exit 1
}
say() {
    echo "fresh-check: $*"
}

mode=${1:-all}
[[ $# -le 1 ]] || usage
case $mode in play | test | all) ;; *) usage ;; esac
[[ $(id -u) -eq 0 ]] || die "needs root: debootstrap, chroot and mount do"

checkout=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$checkout"
git rev-parse --verify -q HEAD >/dev/null || die "$checkout is not a git checkout with a commit"
cache=${MYGAME_FRESH_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/mygame-fresh}
mkdir -p "$cache"
cache=$(cd "$cache" && pwd -P)
case $cache/ in "$(pwd -P)"/*) die "the cache $cache must lie outside the checkout" ;; esac

suite=bookworm
arch=$(dpkg --print-architecture)
start=$EPOCHREALTIME
elapsed() {  # seconds since START
    awk -v a="$1" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.0f", b - a }'
}

# The mount points at or below a tree (/proc/self/mounts writes a space in
# a path as \040).
mounts_under() {
    awk -v t="$(realpath -m -- "$1")" '{ p = $2; gsub(/\\040/, " ", p); gsub(/\\011/, "\t", p); gsub(/\\134/, "\\", p)
                                       if (p == t || index(p, t "/") == 1) print p }' /proc/self/mounts
}
# Removes a tree, never one with a mount inside it (a mount left behind
# would take the machine's own /proc, /sys or /dev/pts with it).
remove_tree() {
    local tree mounted
    tree=$(realpath -m -- "$1")
    [[ -e $tree ]] || return 0
    case $tree in "$cache"/?*) ;; *) die "refusing to remove $tree: not inside $cache" ;; esac
    mounted=$(mounts_under "$tree")
    [[ -z $mounted ]] || die "refusing to remove $tree: mounted inside it: $mounted"
    rm -rf --one-file-system -- "$tree"
}

# --- The base: a root of git alone, from the machine's own archive ---------
bash scripts/install-deps.sh fresh >/dev/null
# What apt would fetch for bookworm, its updates and its security fixes:
# the archive's address for each (the machine's sources, whatever their
# format), main only, as a new install has.
declare -A site=()
while read -r s release component kind; do
    [[ $kind == deb && $component == main ]] || continue
    case $release in "$suite" | "$suite-updates" | "$suite-security") : "${site[$release]:=$s}" ;; esac
done < <(apt-get indextargets --format '$(SITE) $(RELEASE) $(COMPONENT) $(TARGET_OF)')
[[ -n ${site[$suite]:-} ]] || die "this machine's apt has no $suite main to make the root from"
sources=()
for release in "$suite" "$suite-updates" "$suite-security"; do
    [[ -z ${site[$release]:-} ]] || sources+=("deb ${site[$release]} $release main")
done

recipe=$(printf '%s\n' "debootstrap $(dpkg-query -W -f='${Version}' debootstrap)" "$suite $arch" \
    "--variant=minbase --include=git" "${sources[@]}")
key=$(sha256sum <<<"$recipe" | cut -c1-16)
base=$cache/base-$key
exec 9>"$cache/base-$key.lock"
flock 9
if [[ ! -f $base.complete ]]; then
    say "making the base root $base from ${site[$suite]} (once)"
    t=$EPOCHREALTIME
    remove_tree "$base.new"
    remove_tree "$base"
    debootstrap --variant=minbase --include=git --arch="$arch" "$suite" "$base.new" "${site[$suite]}" \
        >"$cache/base-$key.log" 2>&1 || { tail -n 30 "$cache/base-$key.log" >&2; die "debootstrap failed"; }
    [[ -z $(mounts_under "$base.new") ]] || die "debootstrap left mounts in $base.new: $(mounts_under "$base.new")"
    printf '%s\n' "${sources[@]}" >"$base.new/etc/apt/sources.list"
    rm -f "$base.new"/var/cache/apt/archives/*.deb "$base.new"/var/lib/apt/lists/*_Packages
    mv "$base.new" "$base"
    printf '%s\n' "$recipe" >"$base.complete"
    say "base made in $(elapsed "$t") s"
fi
exec 9>&-

# --- A fresh copy, with what the network needs ------------------------------
run=$(mktemp -d "$cache/run-$mode.XXXXXX")
logs=$run.logs
mkdir -p "$logs"
mounts=()
cleanup() {
    local status=$?
    set +e
    # Whatever the commands left running in the root (an X server, a
    # browser) goes first, or the mounts stay busy.
    local p pids=()
    for p in /proc/[0-9]*; do
        [[ $(readlink "$p/root" 2>/dev/null) == "$run" ]] && pids+=("${p#/proc/}")
    done
    if ((${#pids[@]})); then
        kill "${pids[@]}" 2>/dev/null
        sleep 1
        kill -9 "${pids[@]}" 2>/dev/null
    fi
    local i
    for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
        umount "${mounts[i]}" 2>/dev/null || umount -l "${mounts[i]}" ||
            echo "fresh-check: could not unmount ${mounts[i]}" >&2
    done
    if [[ ${MYGAME_FRESH_KEEP:-0} == 1 ]]; then
        echo "fresh-check: the root is kept in $run" >&2
    else
        remove_tree "$run"
    fi
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

cp -a --reflink=auto "$base/." "$run/"
cp -L /etc/resolv.conf "$run/etc/resolv.conf"
envs=(PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8)
for v in http_proxy https_proxy no_proxy HTTP_PROXY HTTPS_PROXY NO_PROXY; do
    [[ -z ${!v:-} ]] || envs+=("$v=${!v}")
done
if [[ -n ${NODE_EXTRA_CA_CERTS:-} ]]; then
    [[ -f $NODE_EXTRA_CA_CERTS && $NODE_EXTRA_CA_CERTS == /* ]] ||
        die "NODE_EXTRA_CA_CERTS names no file: $NODE_EXTRA_CA_CERTS"
    # At the same path for node; among the local certificates, so that the
    # bundle ca-certificates writes when it is installed holds them too.
    mkdir -p "$run$(dirname "$NODE_EXTRA_CA_CERTS")" "$run/usr/local/share/ca-certificates"
    cp -L "$NODE_EXTRA_CA_CERTS" "$run$NODE_EXTRA_CA_CERTS"
    cp -L "$NODE_EXTRA_CA_CERTS" "$run/usr/local/share/ca-certificates/fresh-check-extra.crt"
    envs+=("NODE_EXTRA_CA_CERTS=$NODE_EXTRA_CA_CERTS")
fi
mount_in() {  # TYPE TARGET OPTIONS
    mkdir -p "$run$2"
    mount -t "$1" -o "$3" "$1" "$run$2"
    mounts+=("$run$2")
}
mount_in proc /proc nosuid,nodev,noexec
mount_in sysfs /sys ro,nosuid,nodev,noexec
mount_in devpts /dev/pts newinstance,gid=5,mode=620,ptmxmode=666

git clone -q --no-hardlinks "$checkout" "$run/root/mygame"
say "root $run, clone of $(git rev-parse --short HEAD); logs in $logs"

installed_mib() {  # what dpkg has installed in the root
    chroot "$run" dpkg-query -W -f='${Installed-Size}\n' | awk '{ s += $1 } END { printf "%.0f", s / 1024 }'
}
# Runs a command of the README in the root: inside_root NAME COMMAND...
declare -A took=() grew=()
inside_root() {
    local name=$1 before t status=0
    shift
    before=$(installed_mib)
    t=$EPOCHREALTIME
    say "$name: $* ..."
    chroot "$run" /usr/bin/env -i "${envs[@]}" /bin/bash -c 'cd /root/mygame && exec "$@"' bash "$@" \
        </dev/null >"$logs/$name.log" 2>&1 || status=$?
    took[$name]=$(elapsed "$t")
    grew[$name]=$(($(installed_mib) - before))
    if [[ $status -ne 0 ]]; then
        tail -n 60 "$logs/$name.log" >&2
        die "$name: '$*' exited with status $status after ${took[$name]} s (log: $logs/$name.log)"
    fi
    say "$name: passed in ${took[$name]} s; installed packages grew by ${grew[$name]} MiB"
}

# The gallery names a picture of every shot of the route, each a PNG.
check_gallery() {
    local clone=$run/root/mygame shots=$run/root/mygame/shots/demo
    [[ -s $shots/index.html ]] || die "play: no gallery at shots/demo/index.html"
    local want=0 file
    want=$(grep -c '^[[:space:]]*shot[[:space:]]' "$clone/demo/whole_game.steps" || true)
    while read -r file; do
        [[ -f $clone/demo/$file ]] || die "play: the route includes a missing $file"
        want=$((want + $(grep -c '^[[:space:]]*shot[[:space:]]' "$clone/demo/$file" || true)))
    done < <(sed -n 's/^[[:space:]]*include[[:space:]]\{1,\}//p' "$clone/demo/whole_game.steps")
    local pics=() pic
    mapfile -t pics < <(grep -o '<img src="[^"]*"' "$shots/index.html" | sed 's/^<img src="//; s/"$//')
    [[ ${#pics[@]} -eq $want ]] || die "play: the gallery shows ${#pics[@]} pictures for the route's $want shots"
    for pic in "${pics[@]}"; do
        [[ $pic != */* && -s $shots/$pic ]] || die "play: the gallery names $pic, which is not there"
        [[ $(head -c 8 "$shots/$pic" | od -An -tx1 | tr -d ' \n') == 89504e470d0a1a0a ]] ||
            die "play: $pic is not a PNG"
    done
    say "play: the gallery shows all $want pictures of the route"
}

if [[ $mode == play || $mode == all ]]; then
    inside_root play scripts/play.sh
    check_gallery
fi
if [[ $mode == test || $mode == all ]]; then
    inside_root test scripts/test.sh
fi
summary="fresh-check $mode passed in $(elapsed "$start") s:"
for name in play test; do
    [[ -z ${took[$name]:-} ]] || summary+=" $name ${took[$name]} s (+${grew[$name]} MiB of packages);"
done
echo "${summary%;}"
