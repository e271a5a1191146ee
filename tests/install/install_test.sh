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
