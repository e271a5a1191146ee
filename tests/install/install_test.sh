#!/usr/bin/env bash
# Installs the build into a fresh folder and uses it as outsiders do, with
# no environment variables: the installed vtrhost, and a tiny host built
# once through pkg-config and once through CMake's find_package.
#   install_test.sh BUILD_DIR SOURCE_DIR CXX
set -euo pipefail
build=$1 source=$2 cxx=$3
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
unset VTR_PLUGIN_DIR LD_LIBRARY_PATH PKG_CONFIG_PATH CMAKE_PREFIX_PATH

cmake --install "$build" --prefix "$root/installed" >/dev/null
# Moved after installing: nothing may depend on where it was put.
mv "$root/installed" "$root/moved"
prefix=$root/moved

"$prefix/bin/vtrhost" list sweepkit | grep -q "Diamond Wipe Out"
"$prefix/bin/vtrhost" list dimkit | grep -q "Linear cross fade"

pc=$(dirname "$(find "$prefix" -name transition-pack.pc)")
flags=$(PKG_CONFIG_PATH=$pc pkg-config --cflags --libs transition-pack)
libdir=$(PKG_CONFIG_PATH=$pc pkg-config --variable=libdir transition-pack)
plugindir=$(PKG_CONFIG_PATH=$pc pkg-config --variable=plugindir transition-pack)
# shellcheck disable=SC2086
"$cxx" -std=c++17 "$source/tests/install/tinyhost.cpp" $flags -ldl -Wl,-rpath,"$libdir" \
  -o "$root/tinyhost-pc"
"$root/tinyhost-pc" "$plugindir"

cmake -S "$source/tests/install" -B "$root/cmake-host" -DCMAKE_CXX_COMPILER="$cxx" \
  -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$root/cmake-host" >/dev/null
"$root/cmake-host/tinyhost"

# The plug-ins where MLT and GStreamer look under a prefix, and Kdenlive's
# descriptions of them.
test -f "$prefix/lib/frei0r-1/sweepkit_clock_wipe.so"
test -f "$prefix/share/kdenlive/transitions/frei0r.sweepkit_clock_wipe.xml"
test -f "$prefix/share/kdenlive/effects/frei0r.dimkit_linear_fade_in.xml"
# The luma maps, each at the size of its folder.
test "$(head -n 3 "$prefix/share/kdenlive/lumas/HD/clock_wipe.pgm" | tr '\n' ' ')" = "P5 1920 1080 65535 "
test "$(head -n 3 "$prefix/share/kdenlive/lumas/PAL/clock_wipe.pgm" | tr '\n' ' ')" = "P5 720 576 65535 "

# The frei0r plug-ins, moved with the tree: melt finds them through
# FREI0R_PATH, and a transition of ours changes the picture along its run.
if command -v melt >/dev/null 2>&1; then
  plugins=$(dirname "$(find "$prefix" -name sweepkit_clock_wipe.so)")
  FREI0R_PATH=$plugins melt -query transitions >"$root/services.txt" 2>/dev/null
  grep -q "frei0r.sweepkit_clock_wipe" "$root/services.txt"
  FREI0R_PATH=$plugins melt color:red out=2 -track color:blue out=2 \
    -transition frei0r.sweepkit_clock_wipe in=0 out=2 a_track=0 b_track=1 \
    'position=0=0;-1=1' needles=0.5 \
    -consumer "avformat:$root/clock%d.png" vcodec=png start_number=0 width=64 height=48 \
    >"$root/melt.log" 2>&1 || { cat "$root/melt.log"; exit 1; }
  for k in 1 2; do
    if cmp -s "$root/clock$((k - 1)).png" "$root/clock$k.png"; then
      echo "melt: frame $k of the clock wipe equals frame $((k - 1))" >&2
      exit 1
    fi
  done
fi
