#!/usr/bin/env bash
# Builds the plug-in libraries for Windows into build-windows/:
#   win32/sweepkit.vtr, win32/dimkit.vtr   32-bit DLLs (PE32, i386): what a host's
#                                          plug-in folder takes
#   win64/sweepkit.vtr, win64/dimkit.vtr   the same for 64-bit hosts
#   win32/vtrprobe.exe, win64/vtrprobe.exe the test probe
# build-windows.sh [win32|win64]... builds only the lanes named.
set -euo pipefail
cd "$(dirname "$0")/.."
out=build-windows
lanes=("$@")
[ ${#lanes[@]} -gt 0 ] || lanes=(win32 win64)
mkdir -p "$out"

launcher=()
command -v ccache >/dev/null 2>&1 && launcher=(ccache)
# The resource tool runs here, on the build machine.
if [ ! -x "$out/resgen" ] || [ tools/resgen.cpp -nt "$out/resgen" ]; then
  "${launcher[@]}" c++ -std=c++20 -O2 tools/resgen.cpp -o "$out/resgen"
fi

for lane in "${lanes[@]}"; do
  case $lane in
    win32) toolchain=cmake/mingw-i686.cmake ;;
    win64) toolchain=cmake/mingw-x86_64.cmake ;;
    *) echo "build-windows.sh: unknown lane $lane (win32 or win64)" >&2; exit 2 ;;
  esac
  cmake_launcher=()
  [ ${#launcher[@]} -gt 0 ] && cmake_launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  cmake -S . -B "$out/$lane" -G Ninja --toolchain "$toolchain" "${cmake_launcher[@]}" \
    -DVTR_RESGEN="$PWD/$out/resgen" >/dev/null
  cmake --build "$out/$lane"
done
