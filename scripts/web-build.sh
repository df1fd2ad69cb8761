#!/usr/bin/env bash
# Builds the game for the browser: installs what is missing, builds the web
# libraries once (platform/web/build-libs.sh, cached outside the checkout),
# then the game with emscripten into build-web/:
#
#   build-web/site/     the static site: index.html and its files
#   build-web/mygame.js the headless runner, for node
#
#   web-build.sh [CMAKE-ARGS...]
#
# The assets come from the native build tree (MYGAME_BUILD_DIR, default
# build/), whose asset generator is built first if need be; MYGAME_ASSETS
# names a folder of generated assets instead. MYGAME_WEB_BUILD_DIR picks
# another folder than build-web/, MYGAME_JOBS the number of parallel jobs,
# MYGAME_WEB_CACHE where the libraries are kept.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
web=${MYGAME_WEB_BUILD_DIR:-$root/build-web}
jobs=${MYGAME_JOBS:-$(nproc)}
cd "$root"

scripts/install-deps.sh play web
# Debian's emcc runs its JavaScript parts with the machine's node; when that
# node is not Debian's it needs Debian's modules on its path.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

prefix=$(platform/web/build-libs.sh | tail -n 1)

assets=${MYGAME_ASSETS:-}
icons=
if [[ -z $assets ]]; then
    native=${MYGAME_BUILD_DIR:-$root/build}
    # The web's pkg-config folder must not reach the native configure.
    env -u PKG_CONFIG_LIBDIR scripts/configure.sh --if-unconfigured release "$native"
    cmake --build "$native" -j"$jobs" --target mygame_assets mygame_demo mygame_icons
    assets=$native/assets
    # The installed game's icon, drawn from the title's art at the web app's sizes.
    icons=$native/package/web-icons
fi

# Only the web's own libraries: none of the machine's may be found.
PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig emcmake cmake -S "$root" -B "$web" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release -DMYGAME_TESTS=OFF -DMYGAME_WEB_PREFIX="$prefix" \
    -DMYGAME_PREBUILT_ASSETS="$assets" -DMYGAME_SITE_ICONS="$icons" "$@"
cmake --build "$web" -j"$jobs"

# The browser test's driver, pinned by its lock file; it never downloads a
# browser (the test runs the machine's chromium).
npm_dir=$web/browser-test
mkdir -p "$npm_dir"
for f in package.json package-lock.json .npmrc; do
    cp "$root/tests/web/$f" "$npm_dir/$f"
done
# Installed again only when the lock file changed.
stamp=$npm_dir/node_modules/.installed-from-lock
if ! cmp -s "$npm_dir/package-lock.json" "$stamp" 2>/dev/null; then
    (cd "$npm_dir" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
    cp "$npm_dir/package-lock.json" "$stamp"
fi

echo "web-build: the site is in $web/site (version $(cat "$web/site.staged"))"
