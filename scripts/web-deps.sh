#!/usr/bin/env bash
# Builds the libraries of the web target from Debian's own source packages with emscripten,
# static, into a prefix outside the checkout. The prefix is keyed by the source versions and
# this script, so a later build reuses it and a new Debian version builds afresh.
# Prints the prefix on its last line. TESS_WEB_CACHE moves the cache (default ~/.cache).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive

need=(emscripten binaryen node-acorn tcl dpkg-dev bzip2 xz-utils nlohmann-json3-dev fonttools fonts-dejavu-core)
missing=()
for p in "${need[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "web-deps: installing ${missing[*]}" >&2
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null >&2
fi
# Debian's emscripten finds its acorn only in Debian's module folder.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

sources=(zlib libpng1.6 freetype harfbuzz libsdl2 libsdl2-ttf libsdl2-mixer pugixml sqlite3)
# The source packages need deb-src entries for the machine's own suite.
if [ -z "$(apt-cache showsrc zlib 2>/dev/null | awk '/^Version:/{print $2; exit}')" ]; then
  . /etc/os-release
  echo "web-deps: adding source entries for ${VERSION_CODENAME}" >&2
  printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: %s %s-updates\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
    "$VERSION_CODENAME" "$VERSION_CODENAME" | "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/tessellane-src.sources >/dev/null
  "${sudo_cmd[@]}" apt-get update -qq
fi

versions() { apt-cache showsrc "$1" | awk '/^Version:/{print $2}' | sort -V -r -u; }
# The key: the source versions, the compiler, and the build steps below the recipe line.
key=$( { for s in "${sources[@]}"; do echo "$s $(versions "$s" | head -n1)"; done;
         emcc --version | head -n1; sed -n '/^# recipe:/,$p' "$0"; } | sha256sum | cut -c1-16)
cache=${TESS_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tessellane-web}
prefix=$cache/prefix-$key
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

jobs=${TESS_WEB_JOBS:-$(nproc)}

# recipe: everything from here on decides what the prefix holds.
work=$cache/work-$key
rm -rf "$work" "$prefix"
mkdir -p "$work" "$prefix"
# The page is downloaded before it can start: every library is built for size. CMake's Release
# flags would append -O3 after it, so the CMake builds get only -DNDEBUG from the build type.
opt=-Oz

# Fetches and unpacks a source package; some versions are gone from the mirror, so it falls
# back through every version apt knows.
unpack() {
  local pkg=$1 dir=$work/$1
  mkdir -p "$dir"
  for v in $(versions "$pkg"); do
    if (cd "$dir" && apt-get source -qq --download-only "$pkg=$v" >/dev/null 2>&1); then
      local dsc
      dsc=$(ls "$dir"/*.dsc | head -n1)
      dpkg-source -x --no-check "$dsc" "$dir/src" >/dev/null
      echo "$dir/src"
      return 0
    fi
    rm -f "$dir"/*
  done
  echo "web-deps: cannot fetch the source of $pkg" >&2
  return 1
}

cmake_build() {
  local src=$1
  shift
  emcmake cmake -S "$src" -B "$src/build-web" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_C_FLAGS="$opt ${extra_flags:-}" -DCMAKE_CXX_FLAGS="$opt ${extra_flags:-}" \
    -DCMAKE_C_FLAGS_RELEASE=-DNDEBUG -DCMAKE_CXX_FLAGS_RELEASE=-DNDEBUG "$@" >"$src/configure.log" 2>&1 ||
    { tail -n 30 "$src/configure.log" >&2; return 1; }
  cmake --build "$src/build-web" -j"$jobs" >"$src/build.log" 2>&1 || { tail -n 30 "$src/build.log" >&2; return 1; }
  cmake --install "$src/build-web" >/dev/null
}

step() { echo "web-deps: $1" >&2; }

step "zlib"
src=$(unpack zlib)
(cd "$src" && CFLAGS=$opt emconfigure ./configure --static --prefix="$prefix" >configure.log 2>&1 &&
  emmake make -j"$jobs" libz.a >build.log 2>&1 && emmake make install >>build.log 2>&1) ||
  { tail -n 30 "$src/build.log" "$src/configure.log" >&2; exit 1; }

zlib_args=(-DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include")

step "libpng"
src=$(unpack libpng1.6)
cmake_build "$src" "${zlib_args[@]}" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
  -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DPNG_EXECUTABLES=OFF

step "freetype (TrueType only)"
src=$(unpack freetype)
# The game draws two TrueType fonts: the TrueType driver, its tables, the auto-hinter and the
# anti-aliased rasterizer are all it needs. It asks for light hinting, which FreeType does with
# the auto-hinter for TrueType fonts, so the bytecode interpreter never runs; nor are glyph names,
# font variations, embedded bitmaps, colour layers, SVG glyphs, Mac resource forks or LCD filters
# ever asked for.
cat >"$src/include/freetype/config/ftmodule.h" <<'MODULES'
FT_USE_MODULE( FT_Module_Class, autofit_module_class )
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
MODULES
for option in FT_CONFIG_OPTION_POSTSCRIPT_NAMES FT_CONFIG_OPTION_ADOBE_GLYPH_LIST FT_CONFIG_OPTION_MAC_FONTS \
    FT_CONFIG_OPTION_GUESSING_EMBEDDED_RFORK FT_CONFIG_OPTION_INCREMENTAL FT_CONFIG_OPTION_SVG \
    FT_CONFIG_OPTION_SUBPIXEL_RENDERING TT_CONFIG_OPTION_EMBEDDED_BITMAPS TT_CONFIG_OPTION_COLOR_LAYERS \
    TT_CONFIG_OPTION_POSTSCRIPT_NAMES TT_CONFIG_OPTION_BYTECODE_INTERPRETER TT_CONFIG_OPTION_SUBPIXEL_HINTING \
    TT_CONFIG_OPTION_GX_VAR_SUPPORT TT_CONFIG_OPTION_BDF; do
  grep -q "^#define $option\b" "$src/include/freetype/config/ftoption.h" ||
    { echo "web-deps: freetype has no option $option" >&2; exit 1; }
  sed -i "s/^#define $option\b.*/\/* $option left out *\//" "$src/include/freetype/config/ftoption.h"
done
cmake_build "$src" "${zlib_args[@]}" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON

step "harfbuzz (tiny)"
src=$(unpack harfbuzz)
# The page's fonts hold only Latin letters, punctuation and signs, which HarfBuzz shapes with
# its default shaper: the script-specific shapers (Arabic, Indic, Khmer, Myanmar, Thai, ...) can
# never be chosen and are left out. The traces' function names are never printed either.
sed -i 's|^hb_ot_shaper_categorize (const hb_ot_shape_planner_t \*planner)$|&\n{ return \&_hb_ot_shaper_default; }\nstatic inline const hb_ot_shaper_t *\nhb_ot_shaper_categorize_all (const hb_ot_shape_planner_t *planner)|' \
  "$src/src/hb-ot-shaper.hh"
sed -i 's|^#define HB_FUNC __PRETTY_FUNCTION__$|#define HB_FUNC ""|' "$src/src/hb.hh"
grep -q "hb_ot_shaper_categorize_all" "$src/src/hb-ot-shaper.hh" && grep -q '^#define HB_FUNC ""' "$src/src/hb.hh" ||
  { echo "web-deps: harfbuzz's shaper choice or HB_FUNC moved" >&2; exit 1; }
# HB_TINY: OpenType shaping of plain fonts, without AAT, colour, variations or the rarely used API.
extra_flags=-DHB_TINY cmake_build "$src" -DHB_HAVE_FREETYPE=ON -DHB_BUILD_TESTS=OFF -DHB_BUILD_UTILS=OFF -DHB_BUILD_SUBSET=OFF \
  -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF -DCMAKE_DISABLE_FIND_PACKAGE_Threads=ON \
  -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2"

step "SDL2 (video, render, events, audio, timers)"
src=$(unpack libsdl2)
# SDL's own iconv covers the UTF-8 it converts; the C library's would bring its tables of every
# legacy East Asian code page. The offscreen video and disk audio drivers are never chosen, and
# the game has no YUV textures, run-length encoded colour keys, RGB565 or palette surfaces.
extra_flags="-DSDL_HAVE_YUV=0 -DSDL_HAVE_RLE=0 -DSDL_HAVE_BLIT_N_RGB565=0 -DSDL_HAVE_BLIT_0=0 -DSDL_HAVE_BLIT_1=0" cmake_build "$src" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF \
  -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_LOCALE=OFF \
  -DSDL_MISC=OFF -DSDL_FILESYSTEM=OFF -DSDL_LOADSO=OFF -DSDL_OPENGL=OFF -DSDL_SYSTEM_ICONV=OFF \
  -DSDL_OFFSCREEN=OFF -DSDL_DISKAUDIO=OFF

step "SDL2_ttf"
src=$(unpack libsdl2-ttf)
cmake_build "$src" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON -DSDL2TTF_SAMPLES=OFF \
  -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2" \
  -Dharfbuzz_DIR="$prefix/lib/cmake/harfbuzz"

step "SDL2_mixer (WAVE only)"
src=$(unpack libsdl2-mixer)
cmake_build "$src" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF \
  -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_CMD=OFF

step "pugixml"
src=$(unpack pugixml)
cmake_build "$src" -DPUGIXML_BUILD_TESTS=OFF

step "SQLite (amalgamation)"
src=$(unpack sqlite3)
# The store runs a handful of statements on one table: what they never use is left out. The
# grammar and the keywords are generated with the same options, as SQLite requires for them.
sqlite_flags="-DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_OMIT_DEPRECATED -DSQLITE_DEFAULT_MEMSTATUS=0 \
  -DSQLITE_OMIT_JSON -DSQLITE_OMIT_UTF16 -DSQLITE_OMIT_COMPLETE -DSQLITE_OMIT_GET_TABLE -DSQLITE_OMIT_DECLTYPE \
  -DSQLITE_OMIT_SHARED_CACHE -DSQLITE_OMIT_PROGRESS_CALLBACK -DSQLITE_OMIT_TRACE -DSQLITE_OMIT_DESERIALIZE \
  -DSQLITE_OMIT_ALTERTABLE -DSQLITE_OMIT_ANALYZE -DSQLITE_OMIT_AUTHORIZATION \
  -DSQLITE_OMIT_AUTOVACUUM -DSQLITE_OMIT_CHECK -DSQLITE_OMIT_COMPILEOPTION_DIAGS -DSQLITE_OMIT_CTE \
  -DSQLITE_OMIT_DATETIME_FUNCS -DSQLITE_OMIT_EXPLAIN -DSQLITE_OMIT_FOREIGN_KEY -DSQLITE_OMIT_GENERATED_COLUMNS \
  -DSQLITE_OMIT_INCRBLOB -DSQLITE_OMIT_INTROSPECTION_PRAGMAS -DSQLITE_OMIT_REINDEX -DSQLITE_OMIT_TCL_VARIABLE \
  -DSQLITE_OMIT_TRIGGER -DSQLITE_OMIT_VIEW -DSQLITE_OMIT_WINDOWFUNC -DSQLITE_OMIT_XFER_OPT \
  -DSQLITE_OMIT_AUTOINCREMENT -DSQLITE_OMIT_BLOB_LITERAL \
  -DSQLITE_OMIT_CAST -DSQLITE_OMIT_COMPOUND_SELECT -DSQLITE_OMIT_AUTOMATIC_INDEX -DSQLITE_OMIT_BETWEEN_OPTIMIZATION \
  -DSQLITE_OMIT_LIKE_OPTIMIZATION -DSQLITE_OMIT_OR_OPTIMIZATION -DSQLITE_OMIT_LOCALTIME -DSQLITE_OMIT_HEX_INTEGER \
  -DSQLITE_OMIT_CASE_SENSITIVE_LIKE_PRAGMA -DSQLITE_OMIT_TRUNCATE_OPTIMIZATION -DSQLITE_UNTESTABLE -DSQLITE_MAX_MMAP_SIZE=0"
(cd "$src" && ./configure >configure.log 2>&1 && make sqlite3.c OPT_FEATURE_FLAGS="$sqlite_flags" >build.log 2>&1 &&
  emcc $opt $sqlite_flags -c sqlite3.c -o sqlite3.o >>build.log 2>&1 && emar rcs "$prefix/lib/libsqlite3.a" sqlite3.o &&
  cp sqlite3.h "$prefix/include/") || { tail -n 30 "$src/build.log" "$src/configure.log" >&2; exit 1; }

# nlohmann-json is headers only; Debian's package is the same source for every target.
cp -r /usr/include/nlohmann "$prefix/include/"
cp /usr/share/cmake/nlohmann_json/*.cmake "$prefix/lib/cmake/" 2>/dev/null || true

touch "$prefix/.complete"
rm -rf "$work"
step "done"
echo "$prefix"
