#!/usr/bin/env bash
# Builds the libraries the game links in the browser (zlib, libpng, freetype,
# pugixml, SDL2, SDL2_image, SDL2_mixer, SDL2_ttf) with emscripten, static,
# from Debian's source packages, into a prefix outside the checkout. They are
# built for size (-Os) with only what the game uses: the program is part of
# the page's first download.
#
#   build-libs.sh            prints the prefix once it is complete
#
# The prefix is keyed by this file's content, so a second run finds it and
# returns at once. MYGAME_WEB_CACHE picks the cache folder, MYGAME_JOBS the
# number of parallel jobs.
set -Eeuo pipefail

self=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/$(basename "${BASH_SOURCE[0]}")
cache=${MYGAME_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/mygame-web}
jobs=${MYGAME_JOBS:-$(nproc)}
key=$(sha256sum "$self" | cut -c1-16)
prefix=$cache/libs-$key
mkdir -p "$cache"

# Two builds at once share one prefix: the second waits for the first.
exec 9>"$cache/libs-$key.lock"
flock 9
if [[ -f $prefix/.complete ]]; then
    touch "$prefix/.complete"
    echo "$prefix"
    exit 0
fi
rm -rf "$prefix" "$cache/work-$key"
work=$cache/work-$key
mkdir -p "$prefix" "$work/src"
log=$work/build.log
echo "build-libs: building the web libraries into $prefix (log: $log)" >&2

# Debian's emcc runs its JavaScript parts with the machine's node; when that
# node is not Debian's it needs Debian's modules on its path.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
# Only the web's own libraries are seen by these builds, never the machine's.
export PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig
export PKG_CONFIG_PATH=
export EM_PKG_CONFIG_PATH=$prefix/lib/pkgconfig

# The sources: Debian's source packages, through a source list of our own
# (bookworm main, from the same mirror the machine's binary packages come
# from), removed again once they are fetched. The machine's apt setup stays
# as it was.
fetch_sources() {
    local site apt=$work/apt
    site=$(apt-get indextargets --format '$(SITE) $(RELEASE) $(COMPONENT) $(TARGET_OF)' |
        awk '$2 == "bookworm" && $3 == "main" && $4 == "deb" { print $1; exit }')
    if [[ -z $site ]]; then
        echo "build-libs: apt has no bookworm main to take source packages from" >&2
        exit 1
    fi
    mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial"
    echo "deb-src $site bookworm main" >"$apt/sources.list"
    local opts=(-o Dir::Etc::SourceList="$apt/sources.list" -o Dir::Etc::SourceParts=/nonexistent
        -o Dir::State::Lists="$apt/lists" -o Dir::Cache="$apt/cache" -o Debug::NoLocking=1)
    if [[ $(id -u) -eq 0 ]]; then
        opts+=(-o APT::Sandbox::User=root)
    fi
    apt-get "${opts[@]}" -qq update
    (cd "$work/src" && apt-get "${opts[@]}" -qq source --download-only \
        zlib libpng1.6 freetype pugixml libsdl2 libsdl2-image libsdl2-mixer libsdl2-ttf)
    rm -rf "$apt"
}

# Unpacks source package $1 (Debian's patches applied) into $work/src/$1.
unpack() {
    local dsc
    dsc=$(ls "$work/src/$1"_*.dsc)
    rm -rf "$work/src/$1"
    dpkg-source --no-check -x "$dsc" "$work/src/$1" >>"$log" 2>&1
}

# Configures, builds and installs an unpacked CMake project: cmake_lib NAME ARGS...
cmake_lib() {
    local name=$1
    shift
    echo "build-libs: $name" >&2
    emcmake cmake -S "$work/src/$name" -B "$work/build/$name" -G Ninja \
        -DCMAKE_BUILD_TYPE=MinSizeRel -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
        -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >>"$log" 2>&1
    cmake --build "$work/build/$name" -j"$jobs" >>"$log" 2>&1
    cmake --install "$work/build/$name" >>"$log" 2>&1
}

fail() {
    echo "build-libs: failed; the end of $log:" >&2
    tail -40 "$log" >&2
}
trap fail ERR

fetch_sources >>"$log" 2>&1

# Debian's zlib source leaves out what its CMake build asks for; its own
# configure needs nothing more.
echo "build-libs: zlib" >&2
unpack zlib
(cd "$work/src/zlib" && CFLAGS=-Os emconfigure ./configure --static --prefix="$prefix" && emmake make -j"$jobs" install) >>"$log" 2>&1
unpack libpng1.6
cmake_lib libpng1.6 -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DZLIB_ROOT="$prefix" -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
# The game has one TrueType font, hinted by its own instructions: the
# TrueType driver and the anti-aliasing rasteriser are all it needs (the
# module list is the one place freetype's CMake build takes that from).
# Freetype's own copy of zlib would clash with zlib's symbols at the link.
unpack freetype
cat >"$work/src/freetype/include/freetype/config/ftmodule.h" <<'MODULES'
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
MODULES
cmake_lib freetype -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON \
    -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON \
    -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
unpack pugixml
cmake_lib pugixml -DPUGIXML_BUILD_TESTS=OFF
# No threads: the site must run from any static file server, without the
# headers that shared memory needs. No joysticks, haptics, sensors, power,
# locale, URLs or YUV pictures: nothing of the game asks for them.
unpack libsdl2
cmake_lib libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF \
    -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_LOCALE=OFF \
    -DSDL_MISC=OFF -DCMAKE_C_FLAGS=-DSDL_HAVE_YUV=0
sdl=(-DSDL2_DIR="$prefix/lib/cmake/SDL2")
unpack libsdl2-image
cmake_lib libsdl2-image "${sdl[@]}" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF \
    -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_LIBPNG=ON -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_JPG=OFF \
    -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_AVIF=OFF \
    -DPNG_PNG_INCLUDE_DIR="$prefix/include" -DPNG_LIBRARY="$prefix/lib/libpng.a" \
    -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
# MP3 through dr_mp3, which the source carries; nothing else is played.
unpack libsdl2-mixer
cmake_lib libsdl2-mixer "${sdl[@]}" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_OPUS=OFF \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVPACK=OFF \
    -DSDL2MIXER_CMD=OFF
unpack libsdl2-ttf
cmake_lib libsdl2-ttf "${sdl[@]}" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
    -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2"

ls "$work/src"/*.dsc | xargs -n1 basename >"$prefix/sources.txt"
rm -rf "$work"
touch "$prefix/.complete"
# Prefixes of other versions of this script may serve other checkouts on
# the same machine; those no build has used for 30 days go.
for old in "$cache"/libs-*; do
    [[ -d $old && $old != "$prefix" ]] || continue
    if [[ -z $(find "$old/.complete" -mtime -30 2>/dev/null) ]]; then
        rm -rf "$old" "$old.lock"
    fi
done
echo "$prefix"
